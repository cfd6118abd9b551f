// Rotate ▸ Match to Zo: the command and its row of the menu table, in a
// group of its own below the Rotate menu's items.
#pragma once

#include "kernel/command.h"
#include "rotation/pointnetwork.h"

struct Workbench;

namespace match {

// Commits the conditions panel and opens the match window on the active
// point, modally; `loadOf` gives the markers that have one their load
// across frequency, for the bands.
void matchToZo(Workbench &bench, const rotation::LoadOf &loadOf = {});

CommandTable commands(Workbench &bench, rotation::LoadOf loadOf = {});

} // namespace match
