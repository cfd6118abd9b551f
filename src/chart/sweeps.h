// Curves of the impedance plane drawn as polylines of many short lines: the
// grid arcs, rotation loci, constant curves and replayed paths. Every point
// goes through plotZ / lineToZ against the Zo of the curve's basis: the
// state's for points and paths, 1 + j0 for the normalised grid, the one a
// constant curve was first drawn with when it is drawn again.
#pragma once

#include "chart/palette.h"
#include "rf/complex.h"

#include <algorithm>
#include <limits>

class ChartSurface;
struct AppState;

namespace chart {

inline constexpr int kSweepSteps = 800; // sweepX and sweepB

// What a curve is drawn against: Zo, and for a line section the frequency
// and the program's value of pi.
struct CurveBasis
{
    rf::Complex zo;
    double frequencyHz = 0.0;
    double piValue = 0.0;

    constexpr CurveBasis(rf::Complex zo, double frequencyHz = 0.0, double piValue = 0.0)
        : zo(zo), frequencyHz(frequencyHz), piValue(piValue)
    {
    }
    // The state's own Zo, frequency and pi: the usual basis, so a state
    // stands for one.
    CurveBasis(const AppState &state);
};

// A computed coordinate as the surface takes it (32-bit float). Values past
// the float range stay at its edge instead of overflowing; NaN stays NaN and
// the surface skips it.
inline float surfaceUnit(double v)
{
    constexpr double kMax = std::numeric_limits<float>::max();
    return float(std::clamp(v, -kMax, kMax));
}

// The reflection coefficient of r + jx against the basis' Zo.
void plotZ(ChartSurface &surface, const CurveBasis &basis, double r, double x, PaletteIndex colour);
void lineToZ(ChartSurface &surface, const CurveBasis &basis, double r, double x, PaletteIndex colour);
// A small circle (radius 0.01 units) at a reflection coefficient, unconverted.
void dotAt(ChartSurface &surface, double gre, double gim, PaletteIndex colour);

// Each sweep sets the start with plotZ and draws `steps` lines to values
// reached by repeated addition of one step. A step count of 0 or less draws
// only the start.
void sweepR(ChartSurface &surface, const CurveBasis &basis, double startR, double endR, double x,
            int steps, PaletteIndex colour);
void sweepX(ChartSurface &surface, const CurveBasis &basis, double r, double startX, double endX,
            PaletteIndex colour);
void sweepG(ChartSurface &surface, const CurveBasis &basis, double startG, double endG, double b,
            int steps, PaletteIndex colour);
void sweepB(ChartSurface &surface, const CurveBasis &basis, double g, double startB, double endB,
            PaletteIndex colour);
void sweepZ(ChartSurface &surface, const CurveBasis &basis, rf::Complex fromZ, rf::Complex toZ,
            int steps, PaletteIndex colour);
void sweepY(ChartSurface &surface, const CurveBasis &basis, rf::Complex fromY, rf::Complex toY,
            int steps, PaletteIndex colour);
// Input impedances of `length` metres of line zLine terminated in zLoad, at
// the basis' frequency; gives back the impedance at the full length (zLoad when
// there are no steps).
rf::Complex sweepLine(ChartSurface &surface, const CurveBasis &basis, rf::Complex zLoad,
                      rf::Complex zLine, double length, int steps, PaletteIndex colour);

} // namespace chart
