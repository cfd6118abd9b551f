// The full redraw starts from a cleared surface with the grid of the chart
// type on it. That picture depends only on the surface's size and pixel
// ratio, the chart type, the grid values and the pen width it starts with,
// so it is drawn once and copied back while those stay the same.
#pragma once

#include "chart/chartsurface.h"

#include <QSize>
#include <QSizeF>

#include <array>
#include <cstdint>
#include <optional>

struct AppState;
enum class ChartType : std::int16_t;

namespace chart {

// One cleared chart, kept by whoever redraws a surface (the main window
// keeps one for its surface).
class ClearedChartCache
{
public:
    struct Key
    {
        QSize devicePixels;
        QSizeF logicalPixels;
        qreal devicePixelRatio = 0;
        ChartType type{};
        std::array<std::uint64_t, 3> gridBits{}; // bit patterns: exact, NaN included
        int drawWidth = 0;
        friend bool operator==(const Key &, const Key &) = default;
    };

    // What a cleared chart of `type` on this surface would be drawn for.
    static Key keyFor(const ChartSurface &surface, const AppState &state, ChartType type);
    const ChartSurface::Snapshot *find(const Key &key) const;
    void store(const Key &key, ChartSurface::Snapshot snapshot);
    // Whether the last chart drawn afresh had this key; records it.
    bool drawnBefore(const Key &key);
    // Forgets everything when the surface has had a new picture since the
    // last call (ChartSurface::pictureGeneration).
    void followPicture(std::uint64_t pictureGeneration);

private:
    std::uint64_t pictureGeneration_ = 0;
    std::optional<Key> key_;
    std::optional<Key> lastDrawn_;
    ChartSurface::Snapshot snapshot_;
};

// clear() followed by drawChartOfType(), leaving the surface and state as
// that would: the picture, the current point at the end of the real axis,
// drawWidth 1, state.chartType set and state.zo as it was; served from
// `cache` when it holds this chart. A type outside 0..2 only clears and
// gives false.
bool drawClearedChart(ChartSurface &surface, ClearedChartCache &cache, AppState &state,
                      ChartType type);

} // namespace chart
