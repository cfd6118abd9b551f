// Erasing the active point: the confirmation, the removal from the table
// (points derived from it become plain markers), and the rebuild of the
// chart and the marker list that follows. The rebuild also serves the full
// redraw.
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

// Draws every stored point and path again and lists every point in its own
// notation, the active one selected.
void rebuildPoints(Workbench &bench);

} // namespace points
