// A cache of one cleared chart. Only a cleared surface can be
// served from it: the grid drawn over other figures (a chart switch) cuts
// gaps into them, which no copy of the bare grid reproduces.
#include "chart/clearedchart.h"

#include "chart/grid.h"
#include "kernel/appstate.h"

#include <bit>

namespace chart {

ClearedChartCache::Key ClearedChartCache::keyFor(const ChartSurface &surface, const AppState &state,
                                                 ChartType type)
{
    // Read without drawing what is pending: the redraw paints over it.
    Key key{surface.devicePixels(), surface.frame().pixelSize, surface.devicePixelRatio(), type, {},
            surface.drawWidth};
    for (std::size_t i = 0; i < key.gridBits.size(); ++i)
        key.gridBits[i] = std::bit_cast<std::uint64_t>(state.gridValues[i]);
    return key;
}

const ChartSurface::Snapshot *ClearedChartCache::find(const Key &key) const
{
    return key_ && *key_ == key ? &snapshot_ : nullptr;
}

void ClearedChartCache::store(const Key &key, ChartSurface::Snapshot snapshot)
{
    key_ = key;
    snapshot_ = std::move(snapshot);
}

bool ClearedChartCache::drawnBefore(const Key &key)
{
    const bool again = lastDrawn_ && *lastDrawn_ == key;
    lastDrawn_ = key;
    return again;
}

void ClearedChartCache::followPicture(std::uint64_t pictureGeneration)
{
    if (pictureGeneration == pictureGeneration_)
        return;
    *this = ClearedChartCache();
    pictureGeneration_ = pictureGeneration;
}

bool drawClearedChart(ChartSurface &surface, ClearedChartCache &cache, AppState &state,
                      ChartType type)
{
    cache.followPicture(surface.pictureGeneration());
    if (type != ChartType::Impedance && type != ChartType::Admittance &&
        type != ChartType::Immittance) {
        surface.clear();
        return drawChartOfType(surface, state, type); // draws nothing, gives false
    }

    const ClearedChartCache::Key key = ClearedChartCache::keyFor(surface, state, type);
    // A cached picture would bring the grid back without its figures.
    if (const ChartSurface::Snapshot *cached = surface.reportsFigures() ? nullptr : cache.find(key);
        cached && surface.restore(*cached)) {
        state.chartType = type;
        return true;
    }
    surface.clear();
    drawChartOfType(surface, state, type);
    // Every step of a resize has a new size, so a copy kept at once would
    // only cost time there. Keep one when the same chart comes a second
    // time: "Clear", and redraws at a size that stays.
    if (cache.drawnBefore(key))
        cache.store(key, surface.snapshot());
    return true;
}

} // namespace chart
