// The one complex type of the program: impedances, admittances, reflection
// coefficients and Zo all travel as Complex. Division is guarded: a divisor
// of magnitude 1e-30 or less yields the fixed "infinite" value 1e30 + j0,
// which the rest of the program reads as an open circuit or total reflection.
//
// The operations are inline: every sweep step of the chart runs several.
#pragma once

#include <cmath>

namespace rf {

struct Complex
{
    double re = 0.0;
    double im = 0.0;

    friend bool operator==(const Complex &, const Complex &) = default;
};

inline constexpr Complex kInfinite{1e30, 0.0};

// Deliberately unscaled (no hypot): values near the 1e30 cap behave as the
// rest of the program expects.
inline double cAbs(Complex z) { return std::sqrt(z.re * z.re + z.im * z.im); }

inline Complex cAdd(Complex a, Complex b) { return {a.re + b.re, a.im + b.im}; }

inline Complex cSub(Complex a, Complex b) { return {a.re - b.re, a.im - b.im}; }

inline Complex cMul(Complex a, Complex b)
{
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

inline Complex cDiv(Complex a, Complex b)
{
    if (cAbs(b) <= 1e-30)
        return kInfinite;
    const double d = b.re * b.re + b.im * b.im;
    return {(a.re * b.re + a.im * b.im) / d, (a.im * b.re - a.re * b.im) / d};
}

inline Complex cInv(Complex z) { return cDiv({1.0, 0.0}, z); }

} // namespace rf
