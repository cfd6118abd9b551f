// Sweeps: one plotZ at the start value, then one lineToZ per step to values
// reached by adding the step again and again (not start + k * step), so a
// sweep and the sweep that erases it land on the same points.
#include "chart/sweeps.h"

#include "chart/chartsurface.h"
#include "chart/workers.h"
#include "kernel/appstate.h"
#include "rf/conversions.h"
#include "rf/lineimpedance.h"

#include <vector>

namespace {

// A line section's steps per worker, and the most workers one sweep takes:
// waking a thread costs about as much as a hundred steps of the formula.
constexpr int kLineStepsPerWorker = 200;
constexpr int kLineWorkers = 4;

} // namespace

namespace chart {

CurveBasis::CurveBasis(const AppState &state)
    : zo(state.zo), frequencyHz(state.frequencyHz), piValue(state.piValue)
{
}

void plotZ(ChartSurface &surface, const CurveBasis &basis, double r, double x, PaletteIndex colour)
{
    const rf::Complex g = rf::impedanceToGamma(r, x, basis.zo);
    surface.setPoint(surfaceUnit(g.re), surfaceUnit(g.im), colour);
}

void lineToZ(ChartSurface &surface, const CurveBasis &basis, double r, double x, PaletteIndex colour)
{
    const rf::Complex g = rf::impedanceToGamma(r, x, basis.zo);
    surface.lineTo(surfaceUnit(g.re), surfaceUnit(g.im), colour);
}

void dotAt(ChartSurface &surface, double gre, double gim, PaletteIndex colour)
{
    surface.circle(surfaceUnit(gre), surfaceUnit(gim), 0.01f, colour);
}

void sweepR(ChartSurface &surface, const CurveBasis &basis, double startR, double endR, double x,
            int steps, PaletteIndex colour)
{
    double r = startR;
    plotZ(surface, basis, r, x, colour);
    if (steps <= 0)
        return;
    const double step = (endR - startR) / steps;
    for (int k = 1; k <= steps; ++k) {
        r += step;
        lineToZ(surface, basis, r, x, colour);
    }
}

void sweepX(ChartSurface &surface, const CurveBasis &basis, double r, double startX, double endX,
            PaletteIndex colour)
{
    const double step = (endX - startX) / kSweepSteps;
    double x = startX;
    plotZ(surface, basis, r, x, colour);
    for (int k = 1; k <= kSweepSteps; ++k) {
        x += step;
        lineToZ(surface, basis, r, x, colour);
    }
}

void sweepG(ChartSurface &surface, const CurveBasis &basis, double startG, double endG, double b,
            int steps, PaletteIndex colour)
{
    double g = startG;
    rf::Complex z = rf::invertPair(g, b);
    plotZ(surface, basis, z.re, z.im, colour);
    if (steps <= 0)
        return;
    const double step = (endG - startG) / steps;
    for (int k = 1; k <= steps; ++k) {
        g += step;
        z = rf::invertPair(g, b);
        lineToZ(surface, basis, z.re, z.im, colour);
    }
}

void sweepB(ChartSurface &surface, const CurveBasis &basis, double g, double startB, double endB,
            PaletteIndex colour)
{
    const double step = (endB - startB) / kSweepSteps;
    double b = startB;
    rf::Complex z = rf::invertPair(g, b);
    plotZ(surface, basis, z.re, z.im, colour);
    for (int k = 1; k <= kSweepSteps; ++k) {
        b += step;
        z = rf::invertPair(g, b);
        lineToZ(surface, basis, z.re, z.im, colour);
    }
}

void sweepZ(ChartSurface &surface, const CurveBasis &basis, rf::Complex fromZ, rf::Complex toZ,
            int steps, PaletteIndex colour)
{
    rf::Complex z = fromZ;
    plotZ(surface, basis, z.re, z.im, colour);
    if (steps <= 0)
        return;
    const double stepRe = (toZ.re - fromZ.re) / steps;
    const double stepIm = (toZ.im - fromZ.im) / steps;
    for (int k = 1; k <= steps; ++k) {
        z.re += stepRe;
        z.im += stepIm;
        lineToZ(surface, basis, z.re, z.im, colour);
    }
}

void sweepY(ChartSurface &surface, const CurveBasis &basis, rf::Complex fromY, rf::Complex toY,
            int steps, PaletteIndex colour)
{
    rf::Complex y = fromY;
    rf::Complex z = rf::invertPair(y.re, y.im);
    plotZ(surface, basis, z.re, z.im, colour);
    if (steps <= 0)
        return;
    const double stepRe = (toY.re - fromY.re) / steps;
    const double stepIm = (toY.im - fromY.im) / steps;
    for (int k = 1; k <= steps; ++k) {
        y.re += stepRe;
        y.im += stepIm;
        z = rf::invertPair(y.re, y.im);
        lineToZ(surface, basis, z.re, z.im, colour);
    }
}

rf::Complex sweepLine(ChartSurface &surface, const CurveBasis &basis, rf::Complex zLoad,
                      rf::Complex zLine, double length, int steps, PaletteIndex colour)
{
    plotZ(surface, basis, zLoad.re, zLoad.im, colour);
    if (steps <= 0)
        return zLoad;
    // The lengths add up step by step as in every sweep; the line formula
    // (a tangent and a complex quotient per step) is the costly part, and
    // each step stands alone, so it is shared out between threads unless the
    // surface is to draw on the calling thread only.
    const double step = length / steps;
    std::vector<double> lengths(static_cast<std::size_t>(steps));
    double l = 0.0;
    for (double &each : lengths) {
        l += step;
        each = l;
    }
    std::vector<rf::Complex> gammas(static_cast<std::size_t>(steps));
    rf::Complex zIn = zLoad;
    const int workers = surface.bandThreads() == 1 ? 1 : kLineWorkers;
    forEachChunk(steps, kLineStepsPerWorker, workers, [&](int begin, int end) {
        for (int k = begin; k < end; ++k) {
            const rf::Complex z = rf::lineInputImpedance(zLoad, zLine, lengths[std::size_t(k)],
                                                         basis.frequencyHz, basis.piValue);
            gammas[std::size_t(k)] = rf::impedanceToGamma(z.re, z.im, basis.zo);
            if (k == steps - 1)
                zIn = z;
        }
    });
    for (const rf::Complex &g : gammas)
        surface.lineTo(surfaceUnit(g.re), surfaceUnit(g.im), colour);
    return zIn;
}

} // namespace chart
