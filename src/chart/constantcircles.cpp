#include "chart/constantcircles.h"

#include "chart/chartsurface.h"
#include "chart/sweeps.h"
#include "kernel/appstate.h"

namespace chart {

namespace {

constexpr int kArcSteps = 400;

// The Zo a curve was drawn with, for drawing it again later.
AppState withZo(rf::Complex zo)
{
    AppState state;
    state.zo = zo;
    return state;
}

} // namespace

void drawConstantCurve(ChartSurface &surface, rf::Complex zo, ConstantCurve curve, double value,
                       PaletteIndex colour)
{
    const double zoRe = zo.re;
    const double maxOhms = 50.0 * zoRe;
    const double maxSiemens = (1.0 / zoRe) * 50.0;
    const double minSiemens = (-1.0 / zoRe) * 50.0;
    // Drawn with this Zo now and whenever the picture is drawn again for a page.
    ChartSurface::Figure figure;
    switch (curve) {
    case ConstantCurve::R:
        figure = [=](ChartSurface &s) { sweepX(s, withZo(zo), value, -maxOhms, maxOhms, colour); };
        break;
    case ConstantCurve::G:
        figure = [=](ChartSurface &s) {
            sweepB(s, withZo(zo), value, minSiemens, maxSiemens, colour);
        };
        break;
    case ConstantCurve::X:
        figure = [=](ChartSurface &s) {
            sweepR(s, withZo(zo), 0.0, maxOhms, value, kArcSteps, colour);
        };
        break;
    case ConstantCurve::B:
        figure = [=](ChartSurface &s) {
            sweepG(s, withZo(zo), 0.0, maxSiemens, value, kArcSteps, colour);
        };
        break;
    case ConstantCurve::Swr: {
        const float radius = surfaceUnit(value);
        figure = [=](ChartSurface &s) { s.circle(0.0f, 0.0f, radius, colour); };
        break;
    }
    }
    figure(surface);
    surface.keepFigure(std::move(figure));
}

} // namespace chart
