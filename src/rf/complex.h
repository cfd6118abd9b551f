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

namespace detail {

// Squares of components between these bounds neither overflow nor lose
// precision to underflow, so the direct formulas are exact to rounding.
inline constexpr double kSafeLow = 0x1p-450;
inline constexpr double kSafeHigh = 0x1p+450;

inline bool isSafe(double m)
{
    return m == 0.0 || (m >= kSafeLow && m <= kSafeHigh);
}

// std::fmax of the magnitudes, NaN handling included, written out: fmax is
// a library call unless NaNs are ruled out, and this runs in every division.
inline double largerPart(Complex z)
{
    const double a = std::fabs(z.re);
    const double b = std::fabs(z.im);
    return a < b || a != a ? b : a;
}

// The quotient of a and b with both scaled by powers of two first, so that
// no intermediate square or product can overflow or underflow.
Complex scaledDivision(Complex a, Complex b);

} // namespace detail

// Ordinary values take the direct formula, which is cheap and gives the
// same bits as ever (the guard and everything near the 1e30 cap rely on
// that); only components too large or too small to square safely take the
// scaled path.
inline double cAbs(Complex z)
{
    const double m = detail::largerPart(z);
    if (detail::isSafe(m))
        return std::sqrt(z.re * z.re + z.im * z.im);
    return std::hypot(z.re, z.im);
}

inline Complex cAdd(Complex a, Complex b)
{
    return {a.re + b.re, a.im + b.im};
}

inline Complex cSub(Complex a, Complex b)
{
    return {a.re - b.re, a.im - b.im};
}

inline Complex cMul(Complex a, Complex b)
{
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

namespace detail {

// cDiv for what the inline path leaves: the guard, and operands to scale.
Complex guardedDivision(Complex a, Complex b);

} // namespace detail

// The direct quotient inline where the guard cannot apply (operands safe to
// square, the divisor's square sum well above 1e-60), the rest out of line:
// the same branches as ever in the same order, so the same bits.
inline Complex cDiv(Complex a, Complex b)
{
    const bool safe = detail::isSafe(detail::largerPart(a)) && detail::isSafe(detail::largerPart(b));
    const double d = b.re * b.re + b.im * b.im;
    if (safe && d > 1.000001e-60) [[likely]]
        return {(a.re * b.re + a.im * b.im) / d, (a.im * b.re - a.re * b.im) / d};
    return detail::guardedDivision(a, b);
}

inline Complex cInv(Complex z)
{
    return cDiv({1.0, 0.0}, z);
}

} // namespace rf
