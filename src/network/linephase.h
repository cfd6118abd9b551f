// cos θ and sin θ of a line's electrical length θ = radPerHz · f at many
// frequencies, the costly part of evaluating a line across a band.
#pragma once

#include <cstddef>

namespace network {

// Frequencies come in groups (of 4 to 64, by their spacing); the middle one
// of each group is worked out with std::cos and std::sin, and the others as
// that angle plus the small difference a(f - f0), whose sine and cosine a
// short series gives to full precision. A difference too large for the
// series (frequencies far apart) takes std::cos and std::sin too, so any
// list of frequencies is right to the last bit or two; close ones, as
// across a band, cost a fraction.
void cosSinOf(const double *hz, double radPerHz, double *cosOut, double *sinOut, std::size_t n);

} // namespace network
