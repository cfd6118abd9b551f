// Sweeps: one plotZ at the start value, then one line per step to values
// reached by adding the step again and again (not start + k * step), so a
// sweep and the sweep that erases it land on the same points. The steps go
// to the surface in blocks: the same points as one lineToZ each, without a
// call and its checks per point.
#include "chart/sweeps.h"

#include "app/appstate.h"
#include "chart/chartsurface.h"
#include "rf/conversions.h"
#include "rf/lineimpedance.h"

#include <algorithm>

namespace {

constexpr int kBlock = 256; // points handed to the surface at a time

// Lines to the reflection coefficients of `steps` impedances, next() giving
// each in turn.
template <typename Next>
void linesToImpedances(ChartSurface &surface, rf::Complex zo, int steps, PaletteIndex colour,
                       Next next)
{
    float xy[2 * kBlock];
    for (int done = 0; done < steps;) {
        const int n = std::min(kBlock, steps - done);
        for (int i = 0; i < n; ++i) {
            const rf::Complex z = next();
            const rf::Complex g = rf::impedanceToGamma(z.re, z.im, zo);
            xy[2 * i] = chart::surfaceUnit(g.re);
            xy[2 * i + 1] = chart::surfaceUnit(g.im);
        }
        surface.linesTo(xy, n, colour);
        done += n;
    }
}

} // namespace

namespace chart {

void plotZ(ChartSurface &surface, const AppState &state, double r, double x, PaletteIndex colour)
{
    const rf::Complex g = rf::impedanceToGamma(r, x, state.zo);
    surface.setPoint(surfaceUnit(g.re), surfaceUnit(g.im), colour);
}

void lineToZ(ChartSurface &surface, const AppState &state, double r, double x, PaletteIndex colour)
{
    const rf::Complex g = rf::impedanceToGamma(r, x, state.zo);
    surface.lineTo(surfaceUnit(g.re), surfaceUnit(g.im), colour);
}

void dotAt(ChartSurface &surface, double gre, double gim, PaletteIndex colour)
{
    surface.circle(surfaceUnit(gre), surfaceUnit(gim), 0.01f, colour);
}

void sweepR(ChartSurface &surface, const AppState &state, double startR, double endR, double x,
            int steps, PaletteIndex colour)
{
    double r = startR;
    plotZ(surface, state, r, x, colour);
    if (steps <= 0)
        return;
    const double step = (endR - startR) / steps;
    linesToImpedances(surface, state.zo, steps, colour, [&] {
        r += step;
        return rf::Complex{r, x};
    });
}

void sweepX(ChartSurface &surface, const AppState &state, double r, double startX, double endX,
            PaletteIndex colour)
{
    const double step = (endX - startX) / kSweepSteps;
    double x = startX;
    plotZ(surface, state, r, x, colour);
    linesToImpedances(surface, state.zo, kSweepSteps, colour, [&] {
        x += step;
        return rf::Complex{r, x};
    });
}

void sweepG(ChartSurface &surface, const AppState &state, double startG, double endG, double b,
            int steps, PaletteIndex colour)
{
    double g = startG;
    const rf::Complex z = rf::invertPair(g, b);
    plotZ(surface, state, z.re, z.im, colour);
    if (steps <= 0)
        return;
    const double step = (endG - startG) / steps;
    linesToImpedances(surface, state.zo, steps, colour, [&] {
        g += step;
        return rf::invertPair(g, b);
    });
}

void sweepB(ChartSurface &surface, const AppState &state, double g, double startB, double endB,
            PaletteIndex colour)
{
    const double step = (endB - startB) / kSweepSteps;
    double b = startB;
    const rf::Complex z = rf::invertPair(g, b);
    plotZ(surface, state, z.re, z.im, colour);
    linesToImpedances(surface, state.zo, kSweepSteps, colour, [&] {
        b += step;
        return rf::invertPair(g, b);
    });
}

void sweepZ(ChartSurface &surface, const AppState &state, rf::Complex fromZ, rf::Complex toZ,
            int steps, PaletteIndex colour)
{
    rf::Complex z = fromZ;
    plotZ(surface, state, z.re, z.im, colour);
    if (steps <= 0)
        return;
    const double stepRe = (toZ.re - fromZ.re) / steps;
    const double stepIm = (toZ.im - fromZ.im) / steps;
    linesToImpedances(surface, state.zo, steps, colour, [&] {
        z.re += stepRe;
        z.im += stepIm;
        return z;
    });
}

void sweepY(ChartSurface &surface, const AppState &state, rf::Complex fromY, rf::Complex toY,
            int steps, PaletteIndex colour)
{
    rf::Complex y = fromY;
    const rf::Complex z = rf::invertPair(y.re, y.im);
    plotZ(surface, state, z.re, z.im, colour);
    if (steps <= 0)
        return;
    const double stepRe = (toY.re - fromY.re) / steps;
    const double stepIm = (toY.im - fromY.im) / steps;
    linesToImpedances(surface, state.zo, steps, colour, [&] {
        y.re += stepRe;
        y.im += stepIm;
        return rf::invertPair(y.re, y.im);
    });
}

rf::Complex sweepLine(ChartSurface &surface, const AppState &state, rf::Complex zLoad,
                      rf::Complex zLine, double length, int steps, PaletteIndex colour)
{
    plotZ(surface, state, zLoad.re, zLoad.im, colour);
    if (steps <= 0)
        return zLoad;
    // The lengths add up step by step as in every sweep. The line formula
    // (a tangent and a complex quotient a step) stays on the calling
    // thread: shared out in chunks it measured slower than one thread.
    const double step = length / steps;
    const rf::LineSection section(zLoad, zLine, state.frequencyHz, state.piValue);
    double l = 0.0;
    rf::Complex zIn = zLoad;
    linesToImpedances(surface, state.zo, steps, colour, [&] {
        l += step;
        zIn = section.inputImpedance(l);
        return zIn;
    });
    return zIn;
}

} // namespace chart
