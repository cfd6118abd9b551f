/*
 * Holds a value to its range and rounds halves to even; a NaN fails both range tests and passes
 * unchanged.
 */
#include "kernel/scalecheck.h"

#include "kernel/platform.h"

#include <cmath>

namespace scales {

bool clamp(double &value, double max, double min, Platform &platform)
{
    if (value > max) {
        platform.beep();
        value = max;
        return true;
    }
    if (value < min) {
        platform.beep();
        value = min;
        return true;
    }
    return false;
}

double roundHalfEven(double v)
{
    const double r = std::round(v);
    // std::round takes halves away from zero, so 2.5 is redone as 2 * round(1.25) = 2.
    if (std::fabs(v - std::trunc(v)) == 0.5)
        return 2.0 * std::round(v / 2.0);
    return r;
}

} // namespace scales
