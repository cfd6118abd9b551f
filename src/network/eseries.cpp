/*
 * Finds the preferred value nearest to a given one in ratio. Each table holds one decade;
 * roundToSeries gets its table through seriesValues, rebuilds every entry in three neighbouring
 * decades and keeps the closest. An empty table stands for no series and makes the rounding return
 * its input unchanged.
 */
#include "network/eseries.h"

#include <array>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace network {

namespace {

constexpr std::array<double, 6> kE6{1.0, 1.5, 2.2, 3.3, 4.7, 6.8};
constexpr std::array<double, 12> kE12{1.0, 1.2, 1.5, 1.8, 2.2, 2.7, 3.3, 3.9, 4.7, 5.6, 6.8, 8.2};
constexpr std::array<double, 24> kE24{1.0, 1.1, 1.2, 1.3, 1.5, 1.6, 1.8, 2.0, 2.2, 2.4, 2.7, 3.0,
                                      3.3, 3.6, 3.9, 4.3, 4.7, 5.1, 5.6, 6.2, 6.8, 7.5, 8.2, 9.1};
constexpr std::array<double, 48> kE48{
    1.00, 1.05, 1.10, 1.15, 1.21, 1.27, 1.33, 1.40, 1.47, 1.54, 1.62, 1.69, 1.78, 1.87, 1.96, 2.05,
    2.15, 2.26, 2.37, 2.49, 2.61, 2.74, 2.87, 3.01, 3.16, 3.32, 3.48, 3.65, 3.83, 4.02, 4.22, 4.42,
    4.64, 4.87, 5.11, 5.36, 5.62, 5.90, 6.19, 6.49, 6.81, 7.15, 7.50, 7.87, 8.25, 8.66, 9.09, 9.53};
constexpr std::array<double, 96> kE96{
    1.00, 1.02, 1.05, 1.07, 1.10, 1.13, 1.15, 1.18, 1.21, 1.24, 1.27, 1.30, 1.33, 1.37, 1.40, 1.43,
    1.47, 1.50, 1.54, 1.58, 1.62, 1.65, 1.69, 1.74, 1.78, 1.82, 1.87, 1.91, 1.96, 2.00, 2.05, 2.10,
    2.15, 2.21, 2.26, 2.32, 2.37, 2.43, 2.49, 2.55, 2.61, 2.67, 2.74, 2.80, 2.87, 2.94, 3.01, 3.09,
    3.16, 3.24, 3.32, 3.40, 3.48, 3.57, 3.65, 3.74, 3.83, 3.92, 4.02, 4.12, 4.22, 4.32, 4.42, 4.53,
    4.64, 4.75, 4.87, 4.99, 5.11, 5.23, 5.36, 5.49, 5.62, 5.76, 5.90, 6.04, 6.19, 6.34, 6.49, 6.65,
    6.81, 6.98, 7.15, 7.32, 7.50, 7.68, 7.87, 8.06, 8.25, 8.45, 8.66, 8.87, 9.09, 9.31, 9.53, 9.76};

// The digits a value of the series is written with: 10 to 91 or 100 to 976.
int scaleOf(ESeries series)
{
    return series == ESeries::E48 || series == ESeries::E96 ? 100 : 10;
}

// digits x 10^exponent, as near the decimal value as a double gets.
double decimal(double digits, int exponent)
{
    if (exponent >= 0)
        return digits * std::pow(10.0, exponent);
    // Dividing by a positive power avoids 10^-n, which has no exact double: 47 / 10^7 rounds once,
    // whereas 47 x 10^-7 would start from an inexact factor.
    return digits / std::pow(10.0, -exponent);
}

} // namespace

std::span<const double> seriesValues(ESeries series)
{
    switch (series) {
    case ESeries::E6:
        return kE6;
    case ESeries::E12:
        return kE12;
    case ESeries::E24:
        return kE24;
    case ESeries::E48:
        return kE48;
    case ESeries::E96:
        return kE96;
    case ESeries::None:
        break;
    }
    return {};
}

QString seriesName(ESeries series)
{
    switch (series) {
    case ESeries::E6:
        return u"E6"_s;
    case ESeries::E12:
        return u"E12"_s;
    case ESeries::E24:
        return u"E24"_s;
    case ESeries::E48:
        return u"E48"_s;
    case ESeries::E96:
        return u"E96"_s;
    case ESeries::None:
        break;
    }
    return u"none"_s;
}

double roundToSeries(double value, ESeries series)
{
    const std::span<const double> values = seriesValues(series);
    // Written as !(value > 0.0) so that NaN is caught along with 0 and negatives, before log10 is
    // taken.
    if (values.empty() || !(value > 0.0) || !std::isfinite(value))
        return value;
    const int scale = scaleOf(series);
    // The decade is only a starting point: the neighbours on either side
    // are tried too, so a mantissa of 9.99 can go to the next decade's 1.0.
    const int decade = int(std::floor(std::log10(value)));
    double best = value;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int d = decade - 1; d <= decade + 1; ++d) {
        for (const double v : values) {
            // v * scale may miss the whole number by a rounding error, so std::round restores the
            // digits. For 4.7 in E24 with d = -6 this is decimal(47, -7), or 4.7e-6; E48 and E96
            // carry one more digit, hence the 2.
            const double candidate = decimal(std::round(v * scale), d - (scale == 100 ? 2 : 1));
            // The log makes equal ratios up and down equally far. For 9.99 in E24, 10 is about
            // 0.001 away and 9.1 about 0.093, so 10 wins.
            const double distance = std::fabs(std::log(candidate / value));
            // Candidates come in ascending order, so on a tie the strict comparison keeps the
            // smaller. A candidate that overflows to infinity or underflows to 0 has infinite
            // distance and is not taken.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = candidate;
            }
        }
    }
    return best;
}

} // namespace network
