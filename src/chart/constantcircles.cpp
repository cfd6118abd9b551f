#include "chart/constantcircles.h"

#include "app/appstate.h"
#include "chart/chartsurface.h"
#include "chart/sweeps.h"
#include "points/pointlist.h"

using namespace Qt::StringLiterals;

namespace chart {

namespace {

constexpr int kArcSteps = 400;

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
    const int active = state.activePoint;
    if (curve == u"R"_s) {
        const points::PointValues z = points::readPoint(state, active, ValueKind::Impedance);
        sweepX(surface, state, z.first, -maxOhms, maxOhms, colour);
    } else if (curve == u"G"_s) {
        const points::PointValues y = points::readPoint(state, active, ValueKind::Admittance);
        sweepB(surface, state, y.first, (-1.0 / zoRe) * 50.0, maxSiemens, colour);
    } else if (curve == u"X"_s) {
        const points::PointValues z = points::readPoint(state, active, ValueKind::Impedance);
        sweepR(surface, state, 0.0, maxOhms, z.second, kArcSteps, colour);
    } else if (curve == u"B"_s) {
        const points::PointValues y = points::readPoint(state, active, ValueKind::Admittance);
        sweepG(surface, state, 0.0, maxSiemens, y.second, kArcSteps, colour);
    } else if (curve == u"SWR"_s) {
        const points::PointValues g = points::readPoint(state, active, ValueKind::ReflectionRect);
        const double radius = rf::cAbs({g.first, g.second});
        surface.circle(0.0f, 0.0f, surfaceUnit(radius), colour);
    }
}

} // namespace chart
