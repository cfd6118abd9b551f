/*
 * Turns a curve request into a drawing function holding its own values, runs it once on the
 * surface and hands it over to be kept. The redraw functions take such kept figures across a full
 * redraw and give them back to the surface afterwards.
 */
#include "chart/constantcircles.h"

#include "chart/chartbench.h"
#include "chart/chartsurface.h"
#include "chart/sweeps.h"

namespace chart {

namespace {

constexpr int kArcSteps = 400;

} // namespace

void drawConstantCurve(ChartSurface &surface, rf::Complex zo, ConstantCurve curve, double value,
                       PaletteIndex colour)
{
    const double zoRe = zo.re;
    // Zo's real part is a divisor below, so it must not be 0. For 50 ohms the sweeps end at 2500
    // ohms and at plus or minus 1 siemens.
    const double maxOhms = 50.0 * zoRe;
    const double maxSiemens = (1.0 / zoRe) * 50.0;
    const double minSiemens = (-1.0 / zoRe) * 50.0;
    // Drawn with this Zo now and whenever the picture is drawn again for a page.
    ChartSurface::Figure figure;
    switch (curve) {
    case ConstantCurve::R:
        // The captures are copies because the kept function runs again after this call has
        // returned.
        figure = [=](ChartSurface &s) {
            sweepX(s, CurveBasis(zo), value, -maxOhms, maxOhms, colour);
        };
        break;
    case ConstantCurve::G:
        figure = [=](ChartSurface &s) {
            sweepB(s, CurveBasis(zo), value, minSiemens, maxSiemens, colour);
        };
        break;
    case ConstantCurve::X:
        figure = [=](ChartSurface &s) {
            sweepR(s, CurveBasis(zo), 0.0, maxOhms, value, kArcSteps, colour);
        };
        break;
    case ConstantCurve::B:
        figure = [=](ChartSurface &s) {
            sweepG(s, CurveBasis(zo), 0.0, maxSiemens, value, kArcSteps, colour);
        };
        break;
    case ConstantCurve::Swr: {
        // The value is already a reflection magnitude, unlike the argument of drawSwrCircle(): SWR
        // 3 has to arrive here as 0.5.
        const float radius = surfaceUnit(value);
        figure = [=](ChartSurface &s) { s.circle(0.0f, 0.0f, radius, colour); };
        break;
    }
    }
    figure(surface);
    surface.keepFigure(std::move(figure));
}

void redrawKeepingCurves(ChartBench &bench, double ratio,
                         const std::vector<ChartSurface::Figure> &curves)
{
    // Taken before the redraw, so that a redraw that was skipped can be told from one that started
    // the picture afresh.
    const std::uint64_t starts = bench.surface.starts();
    bench.shell.redrawAtRatio(ratio);
    bench.surface.keepFiguresAfterRedraw(starts, curves);
}

void redrawKeepingCurves(ChartBench &bench)
{
    const std::vector<ChartSurface::Figure> curves = bench.surface.keptFigures();
    redrawKeepingCurves(bench, 0.0, curves);
}

} // namespace chart
