// Conversions of many values at once, for the chart's sweeps: each gives
// every element the same bits as its one-value form (the same operations in
// the same order, lane by lane), several lanes at a time.
#pragma once

#include "rf/complex.h"

#include <cstddef>

namespace rf {

// impedanceToGamma(re[k], im[k], zo) into gre[k], gim[k].
void impedancesToGamma(const double *re, const double *im, std::size_t n, Complex zo, double *gre,
                       double *gim);
// invertPair(re[k], im[k]), in place.
void invertPairs(double *re, double *im, std::size_t n);
// The AVX2 build of these runs where the processor has it; true here keeps
// to the baseline build, for comparing the two.
void useBaselineBlocks(bool baseline);

} // namespace rf
