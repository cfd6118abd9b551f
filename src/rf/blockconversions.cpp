// Four lanes of the guarded quotient's common path: operands safe to square
// and a divisor well away from the guard. A lane outside it is done again
// by the one-value form, which then takes its own branches; so is a tail
// shorter than four. Built for AVX2 beside the baseline where the compiler
// can choose at run time; neither build contracts multiplies and adds.
#include "rf/blockconversions.h"

#include "rf/conversions.h"
#include "rf/lineimpedance.h"

namespace rf {
namespace {

using Lanes = double __attribute__((vector_size(32)));
using Mask = long long __attribute__((vector_size(32)));
constexpr int kLanes = 4;

template <typename V> [[gnu::always_inline]] inline V loadLanes(const double *from)
{
    V v;
    __builtin_memcpy(&v, from, sizeof v);
    return v;
}

[[gnu::always_inline]] inline void storeLanes(double *to, Lanes v)
{
    __builtin_memcpy(to, &v, sizeof v);
}

[[gnu::always_inline]] inline Lanes lanesAbs(Lanes v)
{
    return reinterpret_cast<Lanes>(reinterpret_cast<Mask>(v) & 0x7fffffffffffffffLL);
}

// detail::isSafe(detail::largerPart({re, im})), lane by lane.
[[gnu::always_inline]] inline Mask safeLanes(Lanes re, Lanes im)
{
    const Lanes a = lanesAbs(re);
    const Lanes b = lanesAbs(im);
    const Mask pickB = (a < b) | (a != a);
    const Lanes m = reinterpret_cast<Lanes>((pickB & reinterpret_cast<Mask>(b)) |
                                            (~pickB & reinterpret_cast<Mask>(a)));
    return (m == 0.0) | ((m >= detail::kSafeLow) & (m <= detail::kSafeHigh));
}

// cDiv(a, b) for four lanes into q; false where a lane left the common path.
[[gnu::always_inline]] inline Mask divideLanes(Lanes ar, Lanes ai, Lanes br, Lanes bi, Lanes &qr,
                                               Lanes &qi)
{
    const Lanes d = br * br + bi * bi;
    qr = (ar * br + ai * bi) / d;
    qi = (ai * br - ar * bi) / d;
    return safeLanes(ar, ai) & safeLanes(br, bi) & (d > 1.000001e-60);
}

[[gnu::always_inline]] inline bool allLanes(Mask m)
{
    return (m[0] & m[1] & m[2] & m[3]) != 0;
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) &&                             \
    !defined(__SANITIZE_ADDRESS__)
#define TARQUIL_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define TARQUIL_CLONES
#endif

} // namespace

TARQUIL_CLONES
void impedancesToGamma(const double *re, const double *im, std::size_t n, Complex zo, double *gre,
                       double *gim)
{
    std::size_t k = 0;
    for (; k + kLanes <= n; k += kLanes) {
        const Lanes zr = loadLanes<Lanes>(re + k);
        const Lanes zi = loadLanes<Lanes>(im + k);
        Lanes qr;
        Lanes qi;
        const Mask ok = divideLanes(zr - zo.re, zi - zo.im, zr + zo.re, zi + zo.im, qr, qi);
        storeLanes(gre + k, qr);
        storeLanes(gim + k, qi);
        if (!allLanes(ok))
            for (std::size_t j = k; j < k + kLanes; ++j)
                if (!ok[j - k]) {
                    const Complex g = impedanceToGamma(re[j], im[j], zo);
                    gre[j] = g.re;
                    gim[j] = g.im;
                }
    }
    for (; k < n; ++k) {
        const Complex g = impedanceToGamma(re[k], im[k], zo);
        gre[k] = g.re;
        gim[k] = g.im;
    }
}

TARQUIL_CLONES
void invertPairs(double *re, double *im, std::size_t n)
{
    std::size_t k = 0;
    const Lanes one = Lanes{} + 1.0;
    const Lanes zero = Lanes{};
    for (; k + kLanes <= n; k += kLanes) {
        const Lanes br = loadLanes<Lanes>(re + k);
        const Lanes bi = loadLanes<Lanes>(im + k);
        Lanes qr;
        Lanes qi;
        const Mask ok = divideLanes(one, zero, br, bi, qr, qi);
        if (!allLanes(ok))
            for (std::size_t j = 0; j < kLanes; ++j)
                if (!ok[j]) {
                    const Complex z = invertPair(br[j], bi[j]);
                    qr[j] = z.re;
                    qi[j] = z.im;
                }
        storeLanes(re + k, qr);
        storeLanes(im + k, qi);
    }
    for (; k < n; ++k) {
        const Complex z = invertPair(re[k], im[k]);
        re[k] = z.re;
        im[k] = z.im;
    }
}

// atTangent's operations on four lanes: the products with j and with the
// real tangent written out as cMul does them, zeros and ones included, so
// that signed zeros and infinities come out as they do there.
TARQUIL_CLONES
void LineSection::atTangents(const double *t, std::size_t n, double *re, double *im) const
{
    std::size_t k = 0;
    const Lanes zero = Lanes{};
    const Lanes one = zero + 1.0;
    for (; k + kLanes <= n; k += kLanes) {
        const Lanes tr = loadLanes<Lanes>(t + k);
        // cMul(zLine_, {t, 0}) and cMul(zLoad_, {t, 0})
        const Lanes lineRe = zLine_.re * tr - zLine_.im * zero;
        const Lanes lineIm = zLine_.re * zero + zLine_.im * tr;
        const Lanes loadRe = zLoad_.re * tr - zLoad_.im * zero;
        const Lanes loadIm = zLoad_.re * zero + zLoad_.im * tr;
        // cAdd(zLoad_, cMul(j, ...)) and cAdd(zLine_, cMul(j, ...))
        const Lanes numRe = zLoad_.re + (zero * lineRe - one * lineIm);
        const Lanes numIm = zLoad_.im + (zero * lineIm + one * lineRe);
        const Lanes denRe = zLine_.re + (zero * loadRe - one * loadIm);
        const Lanes denIm = zLine_.im + (zero * loadIm + one * loadRe);
        Lanes qr;
        Lanes qi;
        const Mask ok = divideLanes(numRe, numIm, denRe, denIm, qr, qi);
        // cMul(zLine_, q)
        storeLanes(re + k, zLine_.re * qr - zLine_.im * qi);
        storeLanes(im + k, zLine_.re * qi + zLine_.im * qr);
        if (!allLanes(ok))
            for (std::size_t j = k; j < k + kLanes; ++j)
                if (!ok[j - k]) {
                    const Complex z = atTangent(t[j]);
                    re[j] = z.re;
                    im[j] = z.im;
                }
    }
    for (; k < n; ++k) {
        const Complex z = atTangent(t[k]);
        re[k] = z.re;
        im[k] = z.im;
    }
}

} // namespace rf
