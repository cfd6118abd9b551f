// The band of a network: around the design frequency, where its SWR stays
// at or below a threshold, and the text a window shows for it
// ("SWR ≤ 2: 912.3 MHz – 1.094 GHz, 18.2 %").
#pragma once

#include "network/network.h"
#include "rf/complex.h"

#include <QString>

#include <optional>

namespace network {

// An SWR this close to the threshold (relative) counts as meeting it: where
// the curve only touches the threshold (a load of twice Zo reads exactly
// SWR 2 at 0 Hz) rounding must not make up an edge.
inline constexpr double kThresholdSlack = 1e-9;

struct BandEdges
{
    enum class Centre {
        Met,     // the SWR at the centre meets the threshold: edges searched
        NotMet,  // no band around the centre
        NoValue, // the network has no value at the centre
    };

    Centre centre = Centre::NoValue;
    double centreHz = 0.0;
    double thresholdSwr = 0.0;
    double centreSwr = 0.0;
    // The edges, found to the asked relative tolerance; none where the SWR
    // stays within the threshold down to lowLimitHz (up to highLimitHz).
    std::optional<double> lowerHz;
    std::optional<double> upperHz;
    // How far the search went on each side: the limits asked for, or less
    // where the network has no value beyond (a measured load ends there).
    double lowLimitHz = 0.0;
    double highLimitHz = 0.0;

    // (upper - lower) / centre, when both edges exist.
    std::optional<double> fractionalBandwidth() const;
};

// Searches from `centreHz` down to `lowLimitHz` (0 for all the way to 0 Hz)
// and up to `highLimitHz` (an infinite one: the largest double): a scan
// whose steps grow geometrically with the distance from the centre (finest
// next to it, where narrow bands end), then bisection of the first step
// that leaves the threshold, to `relativeTolerance` of the edge.
BandEdges findBandEdges(const Network &network, rf::Complex zo, double centreHz,
                        double thresholdSwr, double lowLimitHz, double highLimitHz,
                        double relativeTolerance = 1e-6);

// "SWR ≤ 2: 912.3 MHz – 1.094 GHz, 18.2 %"; with one edge missing
// "SWR ≤ 2: up to 1.094 GHz, no lower edge down to 0 Hz" (or "from ...,
// no upper edge up to ..."); "SWR ≤ 2: no edge from 0 Hz to 3 GHz";
// "SWR ≤ 2: not met at 1 GHz (SWR 3.21)"; "SWR ≤ 2: no value at 1 GHz".
QString bandEdgesText(const BandEdges &edges);

} // namespace network
