#include "network/bandedges.h"

#include "network/numbertext.h"
#include "network/response.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace network {

namespace {

// Scan offsets from the centre: from 1e-6 of the centre frequency on, each
// 10^(1/50) times the one before (about 4.7 %), up to the limit.
constexpr double kFirstOffset = 1e-6;
constexpr double kOffsetRatio = 1.0471285480508996; // 10^(1/50)
constexpr int kMaxBisections = 200;

struct Probe
{
    const Network &network;
    rf::Complex zo;
    double threshold;

    bool meets(const Sample &s) const
    {
        return s.valid && s.swr <= threshold * (1.0 + kThresholdSlack);
    }
    bool meetsAt(double hz) const { return meets(evaluateAt(network, zo, hz)); }
};

struct Side
{
    std::optional<double> edge;
    double reached = 0.0; // the limit, or the last frequency with a value
};

// From the centre (which meets the threshold) towards `limit`: the first
// scanned frequency that does not meet it, or has no value, brackets the
// edge with the one before; bisection narrows the bracket, and the value
// just outside it says which it was. A network without a value beyond (a
// measured load that ends) has no edge there: the search ends where its
// values do.
Side searchSide(const Probe &probe, double centre, double limit, double tolerance)
{
    const double distance = std::fabs(limit - centre);
    const double direction = limit < centre ? -1.0 : 1.0;
    std::vector<double> hz;
    // Near the bottom of the doubles (a centre below about 1e-300 Hz) the
    // first offset rounds to nothing and growing it by the ratio changes
    // nothing either: every step then moves on by at least one double.
    double offset = std::max(kFirstOffset * centre, std::numeric_limits<double>::denorm_min());
    while (offset < distance) {
        hz.push_back(centre + direction * offset);
        offset = std::max(offset * kOffsetRatio,
                          std::nextafter(offset, std::numeric_limits<double>::infinity()));
    }
    hz.push_back(limit);
    const std::vector<Sample> samples = evaluate(probe.network, probe.zo, hz);
    const auto first = std::find_if(samples.begin(), samples.end(),
                                    [&](const Sample &s) { return !probe.meets(s); });
    if (first == samples.end())
        return {std::nullopt, limit};
    const std::size_t k = std::size_t(first - samples.begin());
    double inside = k == 0 ? centre : hz[k - 1];
    double outside = hz[k];
    // Halves first, so that a sum next to the largest double stays finite;
    // the bracket is as narrow as it gets when its middle is one of its ends.
    const auto middleOf = [](double a, double b) { return 0.5 * a + 0.5 * b; };
    for (int i = 0; i < kMaxBisections; ++i) {
        if (std::fabs(outside - inside) <= tolerance * std::fabs(middleOf(inside, outside)))
            break;
        const double middle = middleOf(inside, outside);
        if (middle == inside || middle == outside)
            break;
        (probe.meetsAt(middle) ? inside : outside) = middle;
    }
    if (!evaluateAt(probe.network, probe.zo, outside).valid)
        return {std::nullopt, inside};
    return {middleOf(inside, outside), limit};
}

QString swrText(double swr)
{
    return swr >= 1e30 ? u"∞"_s : significantText(swr, 3);
}

} // namespace

std::optional<double> BandEdges::fractionalBandwidth() const
{
    if (!lowerHz || !upperHz)
        return std::nullopt;
    return (*upperHz - *lowerHz) / centreHz;
}

BandEdges findBandEdges(const Network &network, rf::Complex zo, double centreHz,
                        double thresholdSwr, double lowLimitHz, double highLimitHz,
                        double relativeTolerance)
{
    // A limit beyond the doubles (ten times a centre near their top) is as
    // far as the search can go: the largest double.
    highLimitHz = std::min(highLimitHz, std::numeric_limits<double>::max());
    BandEdges edges;
    edges.centreHz = centreHz;
    edges.thresholdSwr = thresholdSwr;
    edges.lowLimitHz = lowLimitHz;
    edges.highLimitHz = highLimitHz;
    const Probe probe{network, zo, thresholdSwr};
    const Sample centre = evaluateAt(network, zo, centreHz);
    if (!centre.valid || !(centreHz > 0.0))
        return edges;
    edges.centreSwr = centre.swr;
    if (!probe.meets(centre)) {
        edges.centre = BandEdges::Centre::NotMet;
        return edges;
    }
    edges.centre = BandEdges::Centre::Met;
    if (lowLimitHz < centreHz) {
        const Side low = searchSide(probe, centreHz, std::max(lowLimitHz, 0.0), relativeTolerance);
        edges.lowerHz = low.edge;
        edges.lowLimitHz = low.reached;
    }
    if (highLimitHz > centreHz) {
        const Side high = searchSide(probe, centreHz, highLimitHz, relativeTolerance);
        edges.upperHz = high.edge;
        edges.highLimitHz = high.reached;
    }
    return edges;
}

QString bandEdgesText(const BandEdges &e)
{
    const QString head = u"SWR ≤ "_s + significantText(e.thresholdSwr, 6) + u": "_s;
    switch (e.centre) {
    case BandEdges::Centre::NoValue:
        return head + u"no value at "_s + frequencyText(e.centreHz);
    case BandEdges::Centre::NotMet:
        return head + u"not met at "_s + frequencyText(e.centreHz) + u" (SWR "_s +
               swrText(e.centreSwr) + u")"_s;
    case BandEdges::Centre::Met:
        break;
    }
    if (e.lowerHz && e.upperHz)
        return head + frequencyText(*e.lowerHz) + u" – "_s + frequencyText(*e.upperHz) + u", "_s +
               significantText(*e.fractionalBandwidth() * 100.0, 3) + u" %"_s;
    if (e.upperHz)
        return head + u"up to "_s + frequencyText(*e.upperHz) + u", no lower edge down to "_s +
               frequencyText(e.lowLimitHz);
    if (e.lowerHz)
        return head + u"from "_s + frequencyText(*e.lowerHz) + u", no upper edge up to "_s +
               frequencyText(e.highLimitHz);
    return head + u"no edge from "_s + frequencyText(e.lowLimitHz) + u" to "_s +
           frequencyText(e.highLimitHz);
}

} // namespace network
