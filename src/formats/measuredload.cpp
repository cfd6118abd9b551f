/*
 * Turns one port's diagonal S entry at each frequency into an impedance through that port's own
 * reference, and then into gamma against the chart's Zo. The lookups bisect a list of frequencies,
 * and the interpolation needs its gammas parallel to that list. The last function goes the
 * opposite way, from impedances to a network.
 */
#include "formats/measuredload.h"

#include "rf/conversions.h"

#include <algorithm>
#include <cmath>

namespace formats {

rf::Complex loadImpedance(const Network &network, int port, std::size_t k)
{
    const rf::Complex s = network.sAt(k, port, port);
    return rf::gammaToImpedance(s.re, s.im, {network.references[std::size_t(port)], 0.0});
}

std::vector<rf::Complex> loadImpedances(const Network &network, int port)
{
    std::vector<rf::Complex> z(network.size());
    for (std::size_t k = 0; k < z.size(); ++k)
        z[k] = loadImpedance(network, port, k);
    return z;
}

std::vector<rf::Complex> loadGammas(const Network &network, int port, rf::Complex chartZo)
{
    std::vector<rf::Complex> g(network.size());
    for (std::size_t k = 0; k < g.size(); ++k) {
        const rf::Complex z = loadImpedance(network, port, k);
        g[k] = rf::impedanceToGamma(z.re, z.im, chartZo);
    }
    return g;
}

std::size_t nearestFrequency(std::span<const double> frequencies, double hz)
{
    const auto above = std::lower_bound(frequencies.begin(), frequencies.end(), hz);
    if (above == frequencies.begin())
        return 0;
    if (above == frequencies.end())
        return frequencies.size() - 1;
    const auto below = above - 1;
    // Both neighbours exist here. For 150 between 100 and 200 the distances are 50 and 50, and <=
    // takes the lower.
    return std::size_t((hz - *below <= *above - hz ? below : above) - frequencies.begin());
}

std::optional<rf::Complex> interpolatedGamma(std::span<const double> frequencies,
                                             std::span<const rf::Complex> gammas, double hz)
{
    // Negated so that a NaN `hz` fails the test as well and gives none.
    if (frequencies.empty() || !(hz >= frequencies.front() && hz <= frequencies.back()))
        return std::nullopt;
    const auto above = std::lower_bound(frequencies.begin(), frequencies.end(), hz);
    const auto k = std::size_t(above - frequencies.begin());
    // At the first frequency k is 0, so returning here also keeps k - 1 below from wrapping round.
    if (*above == hz)
        return gammas[k];
    const double t = (hz - frequencies[k - 1]) / (frequencies[k] - frequencies[k - 1]);
    const rf::Complex a = gammas[k - 1];
    const rf::Complex b = gammas[k];
    return rf::Complex{a.re + t * (b.re - a.re), a.im + t * (b.im - a.im)};
}

Network networkFromImpedances(std::vector<double> frequencies,
                              std::span<const rf::Complex> impedances, double reference)
{
    Network network;
    network.frequencies = std::move(frequencies);
    network.references = {reference};
    // `ports` stays at its default of 1, so sAt reads one value per frequency: `impedances` must
    // be as long as `frequencies`.
    network.s.reserve(impedances.size());
    for (const rf::Complex z : impedances)
        network.s.push_back(rf::impedanceToGamma(z.re, z.im, {reference, 0.0}));
    return network;
}

} // namespace formats
