/*
 * Turns the active point's stored values into the one number that fixes a constant curve, then has
 * the chart draw that curve for the current Zo.
 */
#include "points/constantcurves.h"

#include "kernel/appstate.h"
#include "points/pointlist.h"
#include "points/workbench.h"
#include "rf/complex.h"

namespace points {

void constantCurveCommand(Workbench &bench, chart::ConstantCurve curve, bool erase)
{
    bench.shell.rereadConditions();
    // Busy starts only after the re-read, which may open a message box.
    const BusyScope busy(bench.shell);
    const AppState &state = bench.state;
    const int active = state.activePoint;
    // Worked out from the active point now.
    double value = 0.0;
    switch (curve) {
    case chart::ConstantCurve::R:
        value = readPoint(state, active, ValueKind::Impedance).first;
        break;
    case chart::ConstantCurve::G:
        value = readPoint(state, active, ValueKind::Admittance).first;
        break;
    case chart::ConstantCurve::X:
        value = readPoint(state, active, ValueKind::Impedance).second;
        break;
    case chart::ConstantCurve::B:
        value = readPoint(state, active, ValueKind::Admittance).second;
        break;
    // The curve is passed as the reflection magnitude, not the SWR ratio: 0.3 + j0.4 gives 0.5,
    // where the SWR is 3.
    case chart::ConstantCurve::Swr: {
        const PointValues g = readPoint(state, active, ValueKind::ReflectionRect);
        value = rf::cAbs({g.first, g.second});
        break;
    }
    }
    // No drawn curve is remembered, so erasing retraces the one through the point active now.
    chart::drawConstantCurve(bench.surface, state.zo, curve, value,
                             erase ? chart::kWhite : chart::kLightGrey);
}

} // namespace points
