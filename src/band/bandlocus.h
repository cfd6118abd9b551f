// The band on the chart: the end of a network across the frequencies of the
// span, a thin polyline of reflection coefficients drawn with the chart's
// own calls, broken where a frequency has no value. Drawn again in white it
// leaves no trace of itself, as a preview locus does.
#pragma once

#include "chart/palette.h"
#include "network/response.h"

#include <span>
#include <vector>

class ChartSurface;

namespace band {

struct LocusPoint
{
    float x = 0.0f; // Γ, as the surface takes it
    float y = 0.0f;
    bool valid = false;
    friend bool operator==(const LocusPoint &, const LocusPoint &) = default;
};

struct BandLocus
{
    std::vector<LocusPoint> points;
    PaletteIndex colour = chart::kBlack;
    bool empty() const { return points.empty(); }
    friend bool operator==(const BandLocus &, const BandLocus &) = default;
};

BandLocus locusOf(std::span<const network::Sample> samples, PaletteIndex colour);

// Draws the locus in its colour, or in white to erase it.
void drawLocus(ChartSurface &surface, const BandLocus &locus);
void eraseLocus(ChartSurface &surface, const BandLocus &locus);

} // namespace band
