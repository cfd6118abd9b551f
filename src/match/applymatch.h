// Apply: a solution's elements committed as ordinary rotation points, one
// after the other from the active point, with the codes and labels their
// element windows give, each listed as a rotation lists its point. One call
// adds them all, so whatever is kept around it (an undo step) covers the
// whole network.
#pragma once

#include "network/rotationsteps.h"

#include <span>

struct Workbench;

namespace match {

// Whether the point table has a slot for each of `count` new points; if
// not, beeps and shows the table's limit message, as a rotation does.
bool hasRoomFor(const Workbench &bench, int count);

// Adds the points (after the room check) and returns how many it added:
// none when the room check refuses; else all of them, unless an element's
// Set refuses its texts, which ends the chain there (the match window offers
// Apply only when its preview drew every element from the same texts).
int applySolution(Workbench &bench, std::span<const network::RotationEntry> entries);

} // namespace match
