/*
 * Converts between a scroll bar's integer position and the value it stands for. The logarithmic
 * scales combine a table of twelve mantissas with a power of ten, and go back through a logarithm;
 * the linear ones need only a step, which the caller multiplies or divides by. Nothing is stored,
 * so a step follows the current Zo and frequency.
 */
#include "rotation/scales.h"

#include "kernel/appstate.h"
#include "rf/conversions.h"

#include <array>
#include <cmath>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace rotation {

namespace {

constexpr std::array<double, 12> kE12{1.0, 1.2, 1.5, 1.8, 2.2, 2.7, 3.3, 3.9, 4.7, 5.6, 6.8, 8.2};

// Position 77 with offset 6 leaves remainder 5 and decade 77 / 12 - 6 = 0, hence 2.7.
double scaleValue(int position, int offset)
{
    // div cuts toward zero, as C++ integer division does.
    return kE12[std::size_t(std::abs(position) % 12)] * std::pow(10.0, position / 12 - offset);
}

} // namespace

double scaleValueR(int position)
{
    return scaleValue(position, 6);
}
double scaleValueLC(int position)
{
    return scaleValue(position, 15);
}

double scalePositionR(double value)
{
    // For 4.7 ohm: 12 * (0.672 + 6) = 80.07, floored to 80.
    return std::floor(12.0 * (std::log10(value) + 6.0));
}
double scalePositionLC(double value)
{
    return std::floor(12.0 * (std::log10(value) + 15.0));
}

double scrollStep(const AppState &state, ElementScale scale)
{
    switch (scale) {
    case ElementScale::Ohms:
        return state.zo.re / 10.0;
    case ElementScale::Siemens:
        return 0.0001;
    case ElementScale::Metres:
        return rf::wavelengthOf(state.frequencyHz) / 1000.0;
    case ElementScale::Wavelengths:
        return 0.005;
    case ElementScale::Degrees:
        return 1.0;
    case ElementScale::CapacitorE12:
    case ElementScale::ResistorE12:
        // No constant step exists here; RotationWindow::checkBox takes the 0 as "no place on the
        // scale".
        break;
    }
    return 0.0;
}

double scrollStep(const AppState &state, const QString &code)
{
    if (code == u"SX"_s || code == u"PZ"_s || code == u"LNZ"_s)
        return scrollStep(state, ElementScale::Ohms);
    if (code == u"PX"_s || code == u"SY"_s)
        return scrollStep(state, ElementScale::Siemens);
    if (code == u"LNL"_s)
        return scrollStep(state, ElementScale::Metres);
    if (code == u"LNLw"_s)
        return scrollStep(state, ElementScale::Wavelengths);
    if (code == u"LNLp"_s)
        return scrollStep(state, ElementScale::Degrees);
    return 0.0;
}

} // namespace rotation
