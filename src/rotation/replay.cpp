#include "rotation/replay.h"

#include "app/appstate.h"
#include "chart/sweeps.h"
#include "points/plotpoint.h"

#include <algorithm>

namespace rotation {

namespace {

// A plain marker: its dot in the colour of its index, and its number.
void replayMarker(ChartSurface &surface, const AppState &state, int i)
{
    const ChartPoint &p = state.points[i];
    chart::dotAt(surface, p.gamma.re, p.gamma.im, PaletteIndex(i % 16));
    points::printPointNumber(surface, state, p.gamma, i, false);
}

} // namespace

void replayPaths(ChartSurface &surface, const AppState &state)
{
    const int last = std::min<int>(state.lastPoint, kPointSlots - 1);
    // Markers placed by value or by mouse ("  ") and points whose parent was
    // erased ("MK") are plain markers; the rotation codes add their paths
    // when the element windows exist, and until then draw as markers too.
    for (int i = 0; i <= last; ++i)
        replayMarker(surface, state, i);
}

} // namespace rotation
