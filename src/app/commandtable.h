// The menu bar's table: every menu and command of the main window, in the
// order the menus show them, each with what it does. The window builds its
// menus from it and wires each item to its row (app/menubar.h).
#pragma once

#include "kernel/command.h"

class ChartWindow;
struct Workbench;
namespace measure {
class Measurement;
}

namespace document {
class DesignDocument;
}

namespace app {

CommandTable commandTable(ChartWindow &window, Workbench &bench,
                          measure::Measurement &measurement,
                          document::DesignDocument &document);

} // namespace app
