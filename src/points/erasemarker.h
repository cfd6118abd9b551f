// Erasing the active point: the confirmation, the removal from the table
// (points derived from it become plain markers), and the rebuild of the
// chart and the marker list that follows (the main window's rebuildPoints,
// which the full redraw shares).
#pragma once

struct AppState;
struct Workbench;

namespace points {

// The "Erace marker" command.
void eraseMarkerCommand(Workbench &bench);

// Removes the active point from the table, without drawing: its children
// lose their path ("MK", no parent, no label), later records move down one
// slot, and the point that followed becomes active.
void eraseActivePoint(AppState &state);

// Lists every point again in its own notation, the active one selected.
void relistPoints(Workbench &bench);

} // namespace points
