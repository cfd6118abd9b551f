/*
 * Turns a span into its frequency range and list, tells whether it can be evaluated, and converts
 * its SWR threshold to the plotted quantity.
 */
#include "band/bandspan.h"

#include "network/response.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace band {

FrequencyRange rangeOf(const BandSpan &span, double centreHz)
{
    if (span.startStop)
        return {span.startHz, span.stopHz};
    // The share first, and the stop at most the largest double: around a
    // centre near the top of the doubles neither may overflow.
    const double half = centreHz * (span.spanPercent / 100.0);
    // The percentage counts to each side: 20 percent around 1 GHz makes half 200 MHz and the range
    // 800 MHz to 1.2 GHz.
    return {std::max(0.0, centreHz - half),
            std::min(centreHz + half, std::numeric_limits<double>::max())};
}

bool isValid(const BandSpan &span)
{
    if (span.points < kMinPoints || span.points > kMaxPoints)
        return false;
    // NaN would pass the comparison with 1, hence the finiteness test.
    if (!std::isfinite(span.thresholdSwr) || span.thresholdSwr <= 1.0)
        return false;
    // Only the frequency fields of the chosen mode are checked.
    if (span.startStop)
        return std::isfinite(span.startHz) && std::isfinite(span.stopHz) && span.startHz >= 0.0 &&
               span.startHz < span.stopHz;
    return std::isfinite(span.spanPercent) && span.spanPercent > 0.0 &&
           span.spanPercent <= kMaxSpanPercent;
}

std::vector<double> frequenciesOf(const BandSpan &span, double centreHz)
{
    const FrequencyRange r = rangeOf(span, centreHz);
    return network::linearFrequencies(r.startHz, r.stopHz, span.points);
}

double thresholdIn(Quantity quantity, double thresholdSwr)
{
    // Needs a threshold above 1, as isValid requires: at 1 gamma is 0 and has no finite logarithm.
    // A threshold of 2 gives 1/3, or about 9.54 dB.
    const double gamma = (thresholdSwr - 1.0) / (thresholdSwr + 1.0);
    switch (quantity) {
    case Quantity::Swr:
        return thresholdSwr;
    case Quantity::GammaMagnitude:
        return gamma;
    case Quantity::ReturnLoss:
        return -20.0 * std::log10(gamma);
    }
    return thresholdSwr;
}

} // namespace band
