// Rotate ▸ Match to Zo: the command and its row of the menu table, in a
// group of its own below the Rotate menu's items.
#pragma once

#include "kernel/command.h"

struct Workbench;

namespace match {

// Commits the conditions panel and opens the match window on the active
// point, modally.
void matchToZo(Workbench &bench);

CommandTable commands(Workbench &bench);

} // namespace match
