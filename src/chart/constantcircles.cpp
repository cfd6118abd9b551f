#include "chart/constantcircles.h"

#include "app/appstate.h"
#include "chart/chartsurface.h"
#include "chart/sweeps.h"
#include "points/pointlist.h"

using namespace Qt::StringLiterals;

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

void constantCircle(ChartSurface &surface, const AppState &state, const QString &key)
{
    PaletteIndex colour = 0;
    QString curve;
    if (key.startsWith(u"Const"_s)) {
        colour = kLightGrey;
        curve = key.mid(5);
    } else if (key.startsWith(u"Erase"_s)) {
        colour = kWhite;
        curve = key.mid(5);
    } else {
        return;
    }
    // The ranges follow Zo's real part, not the point: the circles stop at
    // 50 times (or one fiftieth of) the characteristic values.
    const double zoRe = state.zo.re;
    const double maxOhms = 50.0 * zoRe;
    const double maxSiemens = (1.0 / zoRe) * 50.0;
    const double minSiemens = (-1.0 / zoRe) * 50.0;
    const int active = state.activePoint;
    const rf::Complex zo = state.zo;
    // Worked out from the active point now, drawn with this Zo now and
    // whenever the picture is drawn again for a page.
    ChartSurface::Figure figure;
    if (curve == u"R"_s) {
        const double r = points::readPoint(state, active, ValueKind::Impedance).first;
        figure = [=](ChartSurface &s) { sweepX(s, withZo(zo), r, -maxOhms, maxOhms, colour); };
    } else if (curve == u"G"_s) {
        const double g = points::readPoint(state, active, ValueKind::Admittance).first;
        figure = [=](ChartSurface &s) { sweepB(s, withZo(zo), g, minSiemens, maxSiemens, colour); };
    } else if (curve == u"X"_s) {
        const double x = points::readPoint(state, active, ValueKind::Impedance).second;
        figure = [=](ChartSurface &s) {
            sweepR(s, withZo(zo), 0.0, maxOhms, x, kArcSteps, colour);
        };
    } else if (curve == u"B"_s) {
        const double b = points::readPoint(state, active, ValueKind::Admittance).second;
        figure = [=](ChartSurface &s) {
            sweepG(s, withZo(zo), 0.0, maxSiemens, b, kArcSteps, colour);
        };
    } else if (curve == u"SWR"_s) {
        const points::PointValues g = points::readPoint(state, active, ValueKind::ReflectionRect);
        const float radius = surfaceUnit(rf::cAbs({g.first, g.second}));
        figure = [=](ChartSurface &s) { s.circle(0.0f, 0.0f, radius, colour); };
    } else {
        return;
    }
    figure(surface);
    surface.keepFigure(std::move(figure));
}

} // namespace chart
