/*
 * Turns evaluated samples into surface points and strokes them through one routine for both
 * drawing and erasing, so an erase covers the old line only when given the very locus that was
 * drawn.
 */
#include "band/bandlocus.h"

#include "chart/chartsurface.h"
#include "chart/sweeps.h"

namespace band {

namespace {

void stroke(ChartSurface &surface, const BandLocus &locus, PaletteIndex colour)
{
    // Thin whatever the last figure was drawn with.
    const int width = surface.drawWidth;
    surface.drawWidth = 1;
    // Samples valid, valid, invalid, valid give setPoint, lineTo, nothing, setPoint: no line
    // bridges the gap.
    bool penDown = false;
    for (const LocusPoint &p : locus.points) {
        if (!p.valid) {
            penDown = false;
            continue;
        }
        if (penDown)
            surface.lineTo(p.x, p.y, colour);
        else
            surface.setPoint(p.x, p.y, colour);
        penDown = true;
    }
    surface.drawWidth = width;
}

} // namespace

BandLocus locusOf(std::span<const network::Sample> samples, PaletteIndex colour)
{
    BandLocus locus;
    locus.colour = colour;
    locus.points.reserve(samples.size());
    for (const network::Sample &s : samples) {
        // An invalid sample keeps its place with zero coordinates, so its gamma cannot make two
        // loci compare unequal.
        if (s.valid)
            locus.points.push_back(
                {chart::surfaceUnit(s.gamma.re), chart::surfaceUnit(s.gamma.im), true});
        else
            locus.points.push_back({});
    }
    return locus;
}

void drawLocus(ChartSurface &surface, const BandLocus &locus)
{
    stroke(surface, locus, locus.colour);
}

void eraseLocus(ChartSurface &surface, const BandLocus &locus)
{
    stroke(surface, locus, chart::kWhite);
}

} // namespace band
