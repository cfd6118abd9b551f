// Sweeps: one plotZ at the start value, then one line per step to values
// reached by adding the step again and again (not start + k * step), so a
// sweep and the sweep that erases it land on the same points. The steps go
// to the surface together: the same points as one lineToZ each, without a
// call and its checks per point.
#include "chart/sweeps.h"

#include "chart/chartsurface.h"
#include "kernel/appstate.h"
#include "rf/blockconversions.h"
#include "rf/conversions.h"
#include "rf/lineimpedance.h"

#include <algorithm>

namespace {

// The steps of a sweep: advance() adds the step once more, value() gives
// the pair the sweep has reached, an impedance or, where kAdmittance, an
// admittance to invert.
struct RSteps
{
    static constexpr bool kAdmittance = false;
    double r, x, step;
    void advance() { r += step; }
    rf::Complex value() const { return {r, x}; }
};
struct XSteps
{
    static constexpr bool kAdmittance = false;
    double r, x, step;
    void advance() { x += step; }
    rf::Complex value() const { return {r, x}; }
};
struct GSteps
{
    static constexpr bool kAdmittance = true;
    double g, b, step;
    void advance() { g += step; }
    rf::Complex value() const { return {g, b}; }
};
struct BSteps
{
    static constexpr bool kAdmittance = true;
    double g, b, step;
    void advance() { b += step; }
    rf::Complex value() const { return {g, b}; }
};
struct ZSteps
{
    static constexpr bool kAdmittance = false;
    rf::Complex z, step;
    void advance()
    {
        z.re += step.re;
        z.im += step.im;
    }
    rf::Complex value() const { return z; }
};
struct YSteps
{
    static constexpr bool kAdmittance = true;
    rf::Complex y, step;
    void advance()
    {
        y.re += step.re;
        y.im += step.im;
    }
    rf::Complex value() const { return y; }
};
// Steps with a tangent() have the section's value at it: the tangents are
// taken one by one, the rest of the line formula in blocks.
struct LineSteps
{
    static constexpr bool kAdmittance = false;
    rf::LineSection section;
    double l, step;
    void advance() { l += step; }
    double tangent() const { return section.tangent(l); }
    rf::Complex value() const { return section.inputImpedance(l); }
};

template <typename Steps> rf::Complex impedanceOf(const Steps &steps)
{
    const rf::Complex v = steps.value();
    return Steps::kAdmittance ? rf::invertPair(v.re, v.im) : v;
}

// The points of `count` steps after `from`, in blocks: the steps one after
// another, then each block's conversions together (the same bits as one
// point at a time).
template <typename Steps> void fillSteps(Steps from, rf::Complex zo, int count, float *xy)
{
    constexpr int kBlock = 64;
    double re[kBlock];
    double im[kBlock];
    double gre[kBlock];
    double gim[kBlock];
    for (int k = 0; k < count; k += kBlock) {
        const int n = std::min(kBlock, count - k);
        if constexpr (requires { from.tangent(); }) {
            double t[kBlock];
            for (int j = 0; j < n; ++j) {
                from.advance();
                t[j] = from.tangent();
            }
            from.section.atTangents(t, std::size_t(n), re, im);
        } else {
            for (int j = 0; j < n; ++j) {
                from.advance();
                const rf::Complex v = from.value();
                re[j] = v.re;
                im[j] = v.im;
            }
        }
        if constexpr (Steps::kAdmittance)
            rf::invertPairs(re, im, std::size_t(n));
        rf::impedancesToGamma(re, im, std::size_t(n), zo, gre, gim);
        for (int j = 0; j < n; ++j, xy += 2) {
            xy[0] = chart::surfaceUnit(gre[j]);
            xy[1] = chart::surfaceUnit(gim[j]);
        }
    }
}

// Lines from the current point to the reflection coefficients of `count`
// steps after `from`. The last point is worked out here, the rest where the
// surface wants them (in a full redraw on whichever thread is free); both
// step alike, so the last is the same bits either way. Gives the impedance
// of the last step.
template <typename Steps>
rf::Complex linesToSteps(ChartSurface &surface, rf::Complex zo, Steps from, int count,
                         PaletteIndex colour)
{
    Steps last = from;
    for (int k = 0; k < count; ++k)
        last.advance();
    const rf::Complex end = impedanceOf(last);
    const rf::Complex g = rf::impedanceToGamma(end.re, end.im, zo);
    surface.linesTo(count, chart::surfaceUnit(g.re), chart::surfaceUnit(g.im), colour,
                    [from, zo, count](float *xy) { fillSteps(from, zo, count, xy); });
    return end;
}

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

void lineToZ(ChartSurface &surface, const CurveBasis &basis, double r, double x,
             PaletteIndex colour)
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
    plotZ(surface, basis, startR, x, colour);
    if (steps <= 0)
        return;
    linesToSteps(surface, basis.zo, RSteps{startR, x, (endR - startR) / steps}, steps, colour);
}

void sweepX(ChartSurface &surface, const CurveBasis &basis, double r, double startX, double endX,
            PaletteIndex colour)
{
    plotZ(surface, basis, r, startX, colour);
    linesToSteps(surface, basis.zo, XSteps{r, startX, (endX - startX) / kSweepSteps}, kSweepSteps,
                 colour);
}

void sweepG(ChartSurface &surface, const CurveBasis &basis, double startG, double endG, double b,
            int steps, PaletteIndex colour)
{
    const rf::Complex z = rf::invertPair(startG, b);
    plotZ(surface, basis, z.re, z.im, colour);
    if (steps <= 0)
        return;
    linesToSteps(surface, basis.zo, GSteps{startG, b, (endG - startG) / steps}, steps, colour);
}

void sweepB(ChartSurface &surface, const CurveBasis &basis, double g, double startB, double endB,
            PaletteIndex colour)
{
    const rf::Complex z = rf::invertPair(g, startB);
    plotZ(surface, basis, z.re, z.im, colour);
    linesToSteps(surface, basis.zo, BSteps{g, startB, (endB - startB) / kSweepSteps}, kSweepSteps,
                 colour);
}

void sweepZ(ChartSurface &surface, const CurveBasis &basis, rf::Complex fromZ, rf::Complex toZ,
            int steps, PaletteIndex colour)
{
    plotZ(surface, basis, fromZ.re, fromZ.im, colour);
    if (steps <= 0)
        return;
    const rf::Complex step{(toZ.re - fromZ.re) / steps, (toZ.im - fromZ.im) / steps};
    linesToSteps(surface, basis.zo, ZSteps{fromZ, step}, steps, colour);
}

void sweepY(ChartSurface &surface, const CurveBasis &basis, rf::Complex fromY, rf::Complex toY,
            int steps, PaletteIndex colour)
{
    const rf::Complex z = rf::invertPair(fromY.re, fromY.im);
    plotZ(surface, basis, z.re, z.im, colour);
    if (steps <= 0)
        return;
    const rf::Complex step{(toY.re - fromY.re) / steps, (toY.im - fromY.im) / steps};
    linesToSteps(surface, basis.zo, YSteps{fromY, step}, steps, colour);
}

rf::Complex sweepLine(ChartSurface &surface, const CurveBasis &basis, rf::Complex zLoad,
                      rf::Complex zLine, double length, int steps, PaletteIndex colour)
{
    plotZ(surface, basis, zLoad.re, zLoad.im, colour);
    if (steps <= 0)
        return zLoad;
    // The lengths add up step by step as in every sweep. Outside a full
    // redraw the line formula (a tangent and a complex quotient a step)
    // runs on the calling thread: shared out in chunks it measured slower.
    const rf::LineSection section(zLoad, zLine, basis.frequencyHz, basis.piValue);
    return linesToSteps(surface, basis.zo, LineSteps{section, 0.0, length / steps}, steps, colour);
}

} // namespace chart
