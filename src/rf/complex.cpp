// The guarded complex quotient out of line: the 1e-30 guard and the scaled
// quotient for operands whose squares would overflow or underflow in the
// direct formula.
#include "rf/complex.h"

#include <cmath>

namespace rf::detail {

namespace {

// The binary exponent of the larger component; 0 for zero, and for a part
// that is not finite (whose exponent is no number to negate), which then
// goes through the quotient unscaled as it would through the direct one.
int scaleOf(Complex z)
{
    const double m = largerPart(z);
    return m == 0.0 || !std::isfinite(m) ? 0 : std::ilogb(m);
}

Complex scaled(Complex z, int exponent)
{
    return {std::ldexp(z.re, exponent), std::ldexp(z.im, exponent)};
}

} // namespace

Complex scaledDivision(Complex a, Complex b)
{
    // Both operands brought to a larger component in [1, 2): the quotient of
    // the scaled values is safe, and the scale goes back on exactly at the
    // end (overflowing or underflowing only where the true quotient does).
    const int ea = scaleOf(a);
    const int eb = scaleOf(b);
    const Complex as = scaled(a, -ea);
    const Complex bs = scaled(b, -eb);
    const double d = bs.re * bs.re + bs.im * bs.im;
    const Complex q{(as.re * bs.re + as.im * bs.im) / d, (as.im * bs.re - as.re * bs.im) / d};
    return scaled(q, ea - eb);
}

Complex guardedDivision(Complex a, Complex b)
{
    const bool safe = isSafe(largerPart(a)) && isSafe(largerPart(b));
    const double d = b.re * b.re + b.im * b.im;
    // The guard is cAbs(b) <= 1e-30. A safe divisor whose square sum is well
    // above 1e-60 passes it without the square root.
    if (!(safe && d > 1.000001e-60) && cAbs(b) <= 1e-30)
        return kInfinite;
    if (!safe)
        return scaledDivision(a, b);
    return {(a.re * b.re + a.im * b.im) / d, (a.im * b.re - a.re * b.im) / d};
}

} // namespace rf::detail
