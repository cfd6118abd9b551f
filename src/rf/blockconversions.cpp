// Four lanes of the guarded quotient's common path: operands safe to square
// and a divisor well away from the guard. A lane outside it is done again
// by the one-value form, which then takes its own branches; so is a tail
// shorter than four. Each is built twice, for baseline x86-64 and for AVX2,
// the AVX2 build chosen where the processor has it; neither build
// contracts multiplies and adds.
#include "rf/blockconversions.h"

#include "rf/conversions.h"
#include "rf/lineimpedance.h"

#include <atomic>

namespace rf {
namespace {

using Lanes = double __attribute__((vector_size(32)));
using Mask = long long __attribute__((vector_size(32)));
constexpr int kLanes = 4;

[[gnu::always_inline]] inline Lanes loadLanes(const double *from)
{
    Lanes v;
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

std::atomic<bool> baselineOnly{false};

#if defined(__x86_64__) && defined(__GNUC__)
#define TARQUIL_AVX2 __attribute__((target("avx2")))
bool hasAvx2()
{
    static const bool yes = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return yes && !baselineOnly.load(std::memory_order_relaxed);
}
#else
#define TARQUIL_AVX2
bool hasAvx2()
{
    return false;
}
#endif

[[gnu::always_inline]] inline void toGamma(const double *re, const double *im, std::size_t n,
                                           Complex zo, double *gre, double *gim)
{
    std::size_t k = 0;
    for (; k + kLanes <= n; k += kLanes) {
        const Lanes zr = loadLanes(re + k);
        const Lanes zi = loadLanes(im + k);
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

[[gnu::always_inline]] inline void invert(double *re, double *im, std::size_t n)
{
    std::size_t k = 0;
    const Lanes one = Lanes{} + 1.0;
    const Lanes zero = Lanes{};
    for (; k + kLanes <= n; k += kLanes) {
        const Lanes br = loadLanes(re + k);
        const Lanes bi = loadLanes(im + k);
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
[[gnu::always_inline]] inline void lineAt(const LineSection &section, Complex zLoad, Complex zLine,
                                          const double *t, std::size_t n, double *re, double *im)
{
    std::size_t k = 0;
    const Lanes zero = Lanes{};
    const Lanes one = zero + 1.0;
    for (; k + kLanes <= n; k += kLanes) {
        const Lanes tr = loadLanes(t + k);
        // cMul(zLine, {t, 0}) and cMul(zLoad, {t, 0})
        const Lanes lineRe = zLine.re * tr - zLine.im * zero;
        const Lanes lineIm = zLine.re * zero + zLine.im * tr;
        const Lanes loadRe = zLoad.re * tr - zLoad.im * zero;
        const Lanes loadIm = zLoad.re * zero + zLoad.im * tr;
        // cAdd(zLoad, cMul(j, ...)) and cAdd(zLine, cMul(j, ...))
        const Lanes numRe = zLoad.re + (zero * lineRe - one * lineIm);
        const Lanes numIm = zLoad.im + (zero * lineIm + one * lineRe);
        const Lanes denRe = zLine.re + (zero * loadRe - one * loadIm);
        const Lanes denIm = zLine.im + (zero * loadIm + one * loadRe);
        Lanes qr;
        Lanes qi;
        const Mask ok = divideLanes(numRe, numIm, denRe, denIm, qr, qi);
        // cMul(zLine, q)
        storeLanes(re + k, zLine.re * qr - zLine.im * qi);
        storeLanes(im + k, zLine.re * qi + zLine.im * qr);
        if (!allLanes(ok))
            for (std::size_t j = k; j < k + kLanes; ++j)
                if (!ok[j - k]) {
                    const Complex z = section.atTangent(t[j]);
                    re[j] = z.re;
                    im[j] = z.im;
                }
    }
    for (; k < n; ++k) {
        const Complex z = section.atTangent(t[k]);
        re[k] = z.re;
        im[k] = z.im;
    }
}

void toGammaBaseline(const double *re, const double *im, std::size_t n, Complex zo, double *gre,
                     double *gim)
{
    toGamma(re, im, n, zo, gre, gim);
}
TARQUIL_AVX2 void toGammaAvx2(const double *re, const double *im, std::size_t n, Complex zo,
                              double *gre, double *gim)
{
    toGamma(re, im, n, zo, gre, gim);
}
void invertBaseline(double *re, double *im, std::size_t n)
{
    invert(re, im, n);
}
TARQUIL_AVX2 void invertAvx2(double *re, double *im, std::size_t n)
{
    invert(re, im, n);
}
void lineAtBaseline(const LineSection &section, Complex zLoad, Complex zLine, const double *t,
                    std::size_t n, double *re, double *im)
{
    lineAt(section, zLoad, zLine, t, n, re, im);
}
TARQUIL_AVX2 void lineAtAvx2(const LineSection &section, Complex zLoad, Complex zLine,
                             const double *t, std::size_t n, double *re, double *im)
{
    lineAt(section, zLoad, zLine, t, n, re, im);
}

} // namespace

void useBaselineBlocks(bool baseline)
{
    baselineOnly.store(baseline, std::memory_order_relaxed);
}

void impedancesToGamma(const double *re, const double *im, std::size_t n, Complex zo, double *gre,
                       double *gim)
{
    (hasAvx2() ? toGammaAvx2 : toGammaBaseline)(re, im, n, zo, gre, gim);
}

void invertPairs(double *re, double *im, std::size_t n)
{
    (hasAvx2() ? invertAvx2 : invertBaseline)(re, im, n);
}

void LineSection::atTangents(const double *t, std::size_t n, double *re, double *im) const
{
    (hasAvx2() ? lineAtAvx2 : lineAtBaseline)(*this, zLoad_, zLine_, t, n, re, im);
}

} // namespace rf
