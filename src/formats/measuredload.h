// A measurement as a load on the chart: the impedance looking into one port
// with the others terminated in their references, and its reflection
// coefficient against the chart's Zo. Renormalisation goes through that
// impedance, so a 75 ohm file lands where it belongs on a 50 ohm chart (and
// on one whose Zo is complex). Ports count from 0: port 0 is S11, 1 is S22.
#pragma once

#include "formats/network.h"
#include "rf/complex.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace formats {

rf::Complex loadImpedance(const Network &network, int port, std::size_t k);
std::vector<rf::Complex> loadImpedances(const Network &network, int port);
std::vector<rf::Complex> loadGammas(const Network &network, int port, rf::Complex chartZo);

// The index of the frequency nearest to `hz` (the lower one of a tie);
// `frequencies` is increasing and not empty.
std::size_t nearestFrequency(std::span<const double> frequencies, double hz);

// Γ at `hz`, linear in Γ between the two measured frequencies around it,
// exact at a measured one; none outside the measured band.
std::optional<rf::Complex> interpolatedGamma(std::span<const double> frequencies,
                                             std::span<const rf::Complex> gammas, double hz);

// A one-port network of the given impedances, as S against `reference`
// ohms: what a band response is written out as.
Network networkFromImpedances(std::vector<double> frequencies,
                              std::span<const rf::Complex> impedances, double reference);

} // namespace formats
