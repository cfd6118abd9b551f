/*
 * Picks round tick positions and a round upper limit for a plot axis, both through one rounding
 * step.
 */
#include "band/plotaxis.h"

#include <cmath>

namespace band {

namespace {

double roundStep(double rough)
{
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double m : {1.0, 2.0, 5.0}) {
        // The slack keeps a rounding error just above 2 from giving 5.
        if (m * power >= rough * (1.0 - 1e-12))
            return m * power;
    }
    return 10.0 * power;
}

} // namespace

std::vector<double> axisTicks(double low, double high, int wanted)
{
    std::vector<double> ticks;
    if (!std::isfinite(low) || !std::isfinite(high) || !(low < high) || wanted < 1)
        return ticks;
    // From 0 to 10 with 4 wanted, 2.5 becomes 5: ticks 0, 5, 10.
    const double step = roundStep((high - low) / wanted);
    if (!(step > 0.0) || !std::isfinite(step))
        return ticks;
    const double first = std::ceil(low / step - 1e-9);
    // The cap also ends the loop where k is too large for adding 1 to change it.
    for (double k = first; k * step <= high + step * 1e-9 && ticks.size() < 100; k += 1.0)
        ticks.push_back(k * step == 0.0 ? 0.0 : k * step);
    return ticks;
}

double roundUp(double value)
{
    // The logarithm needs a positive, finite value.
    if (!(value > 0.0) || !std::isfinite(value))
        return 1.0;
    return roundStep(value);
}

} // namespace band
