// What the band response is evaluated over: a span around the operating
// frequency (± a percentage) or from a start to a stop frequency, a number
// of frequencies, and the SWR threshold whose band edges are shown.
#pragma once

#include <vector>

namespace band {

inline constexpr int kDefaultPoints = 201;
inline constexpr int kMinPoints = 2;
inline constexpr int kMaxPoints = 10001;
inline constexpr double kDefaultSpanPercent = 20.0;
inline constexpr double kMaxSpanPercent = 100.0;
inline constexpr double kDefaultThreshold = 2.0;

// What the plot shows against frequency.
enum class Quantity { Swr, ReturnLoss, GammaMagnitude };

struct BandSpan
{
    bool startStop = false; // false: centre ± spanPercent
    double spanPercent = kDefaultSpanPercent;
    double startHz = 0.0; // startStop only
    double stopHz = 0.0;  // startStop only
    int points = kDefaultPoints;
    double thresholdSwr = kDefaultThreshold;
    Quantity quantity = Quantity::Swr;

    friend bool operator==(const BandSpan &, const BandSpan &) = default;
};

struct FrequencyRange
{
    double startHz = 0.0;
    double stopHz = 0.0;
};

// The range the span covers around `centreHz`; the start never below 0 Hz,
// the stop never beyond the largest double.
FrequencyRange rangeOf(const BandSpan &span, double centreHz);

// Whether a span can be evaluated: finite numbers, a span of more than 0
// and at most kMaxSpanPercent, start at or above 0 and below the stop, a
// point count within kMinPoints..kMaxPoints, a threshold above 1.
bool isValid(const BandSpan &span);

// The frequencies of the span around `centreHz`.
std::vector<double> frequenciesOf(const BandSpan &span, double centreHz);

// A threshold SWR as the plot's quantity: |Γ| = (s - 1) / (s + 1), and the
// return loss of that |Γ| in dB.
double thresholdIn(Quantity quantity, double thresholdSwr);

} // namespace band
