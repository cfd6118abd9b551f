#include "network/linephase.h"

#include "network/lanes.h"

#include <algorithm>
#include <cmath>

namespace network {

namespace {

using lanes::Lanes;

constexpr std::size_t kGroup = 16;
// Up to this difference the series below are exact to rounding: the first
// term left out is below 1e-19 of the result.
constexpr double kSmall = 0.05;

// Taylor series of cos and sin about 0, up to d^8 and d^9.
template <typename T> void smallCosSin(T d, T &c, T &s)
{
    const T d2 = d * d;
    c = 1.0 + d2 * (-1.0 / 2 + d2 * (1.0 / 24 + d2 * (-1.0 / 720 + d2 * (1.0 / 40320))));
    s = d * (1.0 + d2 * (-1.0 / 6 + d2 * (1.0 / 120 + d2 * (-1.0 / 5040 + d2 * (1.0 / 362880)))));
}

} // namespace

void cosSinOf(const double *hz, double radPerHz, double *cosOut, double *sinOut, std::size_t n)
{
    for (std::size_t start = 0; start < n; start += kGroup) {
        const std::size_t end = std::min(n, start + kGroup);
        // The middle of the group: the differences are half as large.
        const double anchor = hz[(start + end) / 2];
        const double ca = std::cos(radPerHz * anchor);
        const double sa = std::sin(radPerHz * anchor);
        bool far = false;
        std::size_t k = start;
        for (; k + lanes::kWidth <= end; k += lanes::kWidth) {
            const Lanes d = radPerHz * (lanes::load(hz + k) - anchor);
            Lanes cd, sd;
            smallCosSin(d, cd, sd);
            lanes::store(cosOut + k, ca * cd - sa * sd);
            lanes::store(sinOut + k, sa * cd + ca * sd);
            const auto beyond = lanes::absOf(d) > kSmall;
            far = far || beyond[0] || beyond[1];
        }
        for (; k < end; ++k) {
            const double d = radPerHz * (hz[k] - anchor);
            double cd, sd;
            smallCosSin(d, cd, sd);
            cosOut[k] = ca * cd - sa * sd;
            sinOut[k] = sa * cd + ca * sd;
            far = far || std::fabs(d) > kSmall;
        }
        if (!far)
            continue;
        for (k = start; k < end; ++k) {
            if (std::fabs(radPerHz * (hz[k] - anchor)) <= kSmall)
                continue;
            cosOut[k] = std::cos(radPerHz * hz[k]);
            sinOut[k] = std::sin(radPerHz * hz[k]);
        }
    }
}

} // namespace network
