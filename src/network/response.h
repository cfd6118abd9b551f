// The response of a network across frequency: at each frequency the input
// impedance, its reflection coefficient against Zo, SWR, return loss and
// |Z|, or no value at all.
//
// Open and short circuits are values like any other (an open carries the
// program's stand-in impedance 1e30 + j0): a series capacitor at 0 Hz is an
// open circuit, a parallel inductor at 0 Hz a short. A frequency has no
// value only where nothing can be said: a negative or non-finite frequency,
// a load without a value there, an element that cannot be evaluated, or an
// input impedance of -Zo, whose reflection coefficient is infinite. Such a
// sample is a gap in a curve, and its numbers are all 0, never NaN.
#pragma once

#include "network/network.h"
#include "rf/complex.h"

#include <span>
#include <vector>

namespace network {

// Return loss of a perfect match: |Γ| is taken as at least 1e-30, the
// program's smallest quantity.
inline constexpr double kMaxReturnLossDb = 600.0;

struct Sample
{
    bool valid = false;
    rf::Complex impedance;     // ohms; 1e30 + j0 for an open circuit
    rf::Complex gamma;         // against Zo
    double swr = 0.0;          // as the program reads it: 1e30 from |Γ| = 1 on
    double returnLossDb = 0.0; // -20 log10 |Γ|, at most kMaxReturnLossDb
    double impedanceMagnitude = 0.0;
};

// The network at each of `frequenciesHz` into `out` (same size).
void evaluate(const Network &network, rf::Complex zo, std::span<const double> frequenciesHz,
              std::span<Sample> out);
std::vector<Sample> evaluate(const Network &network, rf::Complex zo,
                             std::span<const double> frequenciesHz);
Sample evaluateAt(const Network &network, rf::Complex zo, double hz);

// `count` frequencies evenly from `startHz` to `stopHz`, both included
// (one frequency: the start).
std::vector<double> linearFrequencies(double startHz, double stopHz, int count);

} // namespace network
