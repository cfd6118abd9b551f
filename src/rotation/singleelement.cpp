#include "rotation/singleelement.h"

#include "kernel/appstate.h"
#include "rf/conversions.h"
#include "rotation/locus.h"
#include "rotation/scales.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace rotation {

SingleElementSetup singleElementSetup(const QString &code)
{
    constexpr int kLinear = 10000;
    using rf::TypedUnit;
    const auto linear = [](const QString &caption, const QString &unit, bool parallel) {
        return SingleElementSetup{-kLinear,
                                  kLinear,
                                  0,
                                  10,
                                  1,
                                  SingleScale::Linear,
                                  caption,
                                  unit,
                                  parallel,
                                  parallel ? TypedUnit::Siemens : TypedUnit::Ohm};
    };
    const auto e12 = [](int position, SingleScale scale, const QString &caption,
                        const QString &unit, bool parallel) {
        const TypedUnit typed = unit == u"H"_s   ? TypedUnit::Henry
                                : unit == u"F"_s ? TypedUnit::Farad
                                                 : TypedUnit::Ohm;
        return SingleElementSetup{0,       kE12Positions, position, 3,       1,
                                  scale,   caption,       unit,     parallel, typed};
    };
    if (code == u"SC"_s)
        return e12(0, SingleScale::Capacitor, u"Plus serial capacitance C"_s, u"F"_s, false);
    if (code == u"SL"_s)
        return e12(72, SingleScale::Capacitor, u"Plus serial inductance L"_s, u"H"_s, false);
    if (code == u"SR"_s)
        return e12(72, SingleScale::Resistor, u"Plus serial resistance R"_s, u"Ω"_s, false);
    if (code == u"PX"_s)
        return linear(u"Plus Parallel reactance X"_s, u"S"_s, true);
    if (code == u"PC"_s)
        return e12(0, SingleScale::Capacitor, u"Plus Parallel capacitance C"_s, u"F"_s, true);
    if (code == u"PL"_s)
        return e12(0, SingleScale::Capacitor, u"Plus Parallel inductance L"_s, u"H"_s, true);
    if (code == u"PR"_s)
        return e12(72, SingleScale::Resistor, u"Plus Parallel resistance R"_s, u"Ω"_s, true);
    return linear(u"Plus serial reactance X"_s, u"Ω"_s, false);
}

double singleScrollValue(const AppState &state, const QString &code, int position)
{
    switch (singleElementSetup(code).scale) {
    case SingleScale::Capacitor:
        return scaleValueLC(position);
    case SingleScale::Resistor:
        return scaleValueR(position);
    case SingleScale::Linear:
        break;
    }
    return position * scrollStep(state, code);
}

std::optional<double> singleScrollPosition(const AppState &state, const QString &code, double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    switch (singleElementSetup(code).scale) {
    case SingleScale::Capacitor:
        return value > 0.0 ? std::optional(scalePositionLC(value)) : std::nullopt;
    case SingleScale::Resistor:
        return value > 0.0 ? std::optional(scalePositionR(value)) : std::nullopt;
    case SingleScale::Linear:
        break;
    }
    const double step = scrollStep(state, code);
    if (step == 0.0 || !std::isfinite(step))
        return std::nullopt;
    // Halves go to the even neighbour under the default rounding mode.
    return std::nearbyint(value / step);
}

bool singleValueRefused(const QString &code, double value)
{
    if (!std::isfinite(value))
        return true;
    if (singleElementSetup(code).scale == SingleScale::Linear)
        return false;
    if (value == 0.0)
        return code == u"SC"_s || code == u"PL"_s || code == u"PR"_s;
    return value < 0.0;
}

bool previewSingleElement(ChartSurface &surface, AppState &state, const QString &code, double value)
{
    if (singleValueRefused(code, value))
        return false;
    const rf::Complex start = state.rotationCells[0];
    const double pi = state.piValue;
    const double f = state.frequencyHz;
    if (code == u"SC"_s)
        return previewSeriesX(surface, state, start.im + rf::capacitiveReactance(value, pi, f));
    if (code == u"SL"_s)
        return previewSeriesX(surface, state, start.im + rf::inductiveReactance(value, pi, f));
    if (code == u"SR"_s)
        return previewSeriesR(surface, state, start.re + value);
    if (code == u"PX"_s)
        return previewParallelB(surface, state, start.im + value);
    // The susceptance of a capacitor has the form of an inductor's reactance,
    // and an inductor's that of a capacitor's.
    if (code == u"PC"_s)
        return previewParallelB(surface, state, start.im + rf::inductiveReactance(value, pi, f));
    if (code == u"PL"_s)
        return previewParallelB(surface, state, start.im + rf::capacitiveReactance(value, pi, f));
    if (code == u"PR"_s)
        return previewParallelG(surface, state, start.re + 1.0 / value);
    return previewSeriesX(surface, state, start.im + value);
}

} // namespace rotation
