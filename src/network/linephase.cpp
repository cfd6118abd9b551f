#include "network/linephase.h"

#include "network/lanes.h"

#include <algorithm>
#include <cmath>

namespace network {

namespace {

using lanes::Lanes;

constexpr std::size_t kFewest = 4;
constexpr std::size_t kMost = 64;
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

// As many frequencies to a group as keep the differences from its middle
// within the series' reach, going by the mean spacing: fewer sine and
// cosine calls where frequencies are close, fewer misses where they are not.
std::size_t groupSize(const double *hz, double radPerHz, std::size_t n)
{
    const auto [low, high] = std::minmax_element(hz, hz + n);
    const double step =
        std::fabs(radPerHz) * (*high - *low) / double(std::max<std::size_t>(n, 2) - 1);
    std::size_t size = kMost;
    while (size > kFewest && step * double(size) > 2.0 * kSmall)
        size /= 2;
    return size;
}

} // namespace

void cosSinOf(const double *hz, double radPerHz, double *cosOut, double *sinOut, std::size_t n)
{
    if (n == 0)
        return;
    const std::size_t group = groupSize(hz, radPerHz, n);
    for (std::size_t start = 0; start < n; start += group) {
        const std::size_t end = std::min(n, start + group);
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
