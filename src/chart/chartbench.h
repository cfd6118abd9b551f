// What a command of the chart's own (the SWR cursors and Q lines) works
// with: the state record, the platform seam, the chart surface and view,
// the main window as the parent of its windows, and the window's switches.
#pragma once

#include "kernel/windowshell.h"

struct AppState;
class ChartSurface;
class ChartView;
class Platform;
class QWidget;

struct ChartBench
{
    AppState &state;
    Platform &platform;
    ChartSurface &surface;
    ChartView &view;
    QWidget &window; // parent of dialogs; element windows align with it
    WindowShell &shell;
};
