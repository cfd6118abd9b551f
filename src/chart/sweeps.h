// Curves of the impedance plane drawn as polylines of many short lines: the
// grid arcs, rotation loci, constant curves and replayed paths. Every point
// goes through plotZ / lineToZ with the Zo the state holds at that moment
// (the grid swaps in 1 + j0 while it draws).
#pragma once

#include "chart/palette.h"
#include "rf/complex.h"

#include <algorithm>
#include <limits>

class ChartSurface;
struct AppState;

namespace chart {

inline constexpr int kSweepSteps = 800; // sweepX and sweepB

// A computed coordinate as the surface takes it (32-bit float). Values past
// the float range stay at its edge instead of overflowing; NaN stays NaN and
// the surface skips it.
inline float surfaceUnit(double v)
{
    constexpr double kMax = std::numeric_limits<float>::max();
    return float(std::clamp(v, -kMax, kMax));
}

// The reflection coefficient of r + jx against state.zo.
void plotZ(ChartSurface &surface, const AppState &state, double r, double x, PaletteIndex colour);
void lineToZ(ChartSurface &surface, const AppState &state, double r, double x, PaletteIndex colour);
// A small circle (radius 0.01 units) at a reflection coefficient, unconverted.
void dotAt(ChartSurface &surface, double gre, double gim, PaletteIndex colour);

// Each sweep sets the start with plotZ and draws `steps` lines to values
// reached by repeated addition of one step. A step count of 0 or less draws
// only the start.
void sweepR(ChartSurface &surface, const AppState &state, double startR, double endR, double x,
            int steps, PaletteIndex colour);
void sweepX(ChartSurface &surface, const AppState &state, double r, double startX, double endX,
            PaletteIndex colour);
void sweepG(ChartSurface &surface, const AppState &state, double startG, double endG, double b,
            int steps, PaletteIndex colour);
void sweepB(ChartSurface &surface, const AppState &state, double g, double startB, double endB,
            PaletteIndex colour);
void sweepZ(ChartSurface &surface, const AppState &state, rf::Complex fromZ, rf::Complex toZ,
            int steps, PaletteIndex colour);
void sweepY(ChartSurface &surface, const AppState &state, rf::Complex fromY, rf::Complex toY,
            int steps, PaletteIndex colour);
// Input impedances of `length` metres of line zLine terminated in zLoad, at
// state.frequencyHz; gives back the impedance at the full length (zLoad when
// there are no steps).
rf::Complex sweepLine(ChartSurface &surface, const AppState &state, rf::Complex zLoad,
                      rf::Complex zLine, double length, int steps, PaletteIndex colour);

} // namespace chart
