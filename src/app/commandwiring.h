// Connects each menu item of the main window to the command of its
// subsystem. The main window builds the menus; what an item does is here.
#pragma once

class ChartWindow;
struct Workbench;

void wireCommands(ChartWindow &window, Workbench &bench);
