// The ticks of a plot axis: a round step (1, 2 or 5 times a power of ten)
// that puts a few ticks between the two ends.
#pragma once

#include <vector>

namespace band {

// Tick values from `low` to `high` (both finite, low < high), about
// `wanted` of them, each a multiple of the step; empty otherwise.
std::vector<double> axisTicks(double low, double high, int wanted);

// The smallest round value (1, 2 or 5 times a power of ten, or a multiple of
// 10 of those) at or above `value` > 0.
double roundUp(double value);

} // namespace band
