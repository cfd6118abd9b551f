// Drawing every stored point again after the chart has been cleared: the
// replay that keeps markers (and, with the rotations, their paths) on the
// chart across a full redraw.
#pragma once

class ChartSurface;
struct AppState;

namespace rotation {

// Draws points 0 to lastPoint in ascending order, later over earlier.
void replayPaths(ChartSurface &surface, const AppState &state);

} // namespace rotation
