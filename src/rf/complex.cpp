#include "rf/complex.h"

#include <cmath>

namespace rf {

double cAbs(Complex z)
{
    // Deliberately unscaled (no hypot): values near the 1e30 cap behave as
    // the rest of the program expects.
    return std::sqrt(z.re * z.re + z.im * z.im);
}

Complex cAdd(Complex a, Complex b)
{
    return {a.re + b.re, a.im + b.im};
}

Complex cSub(Complex a, Complex b)
{
    return {a.re - b.re, a.im - b.im};
}

Complex cMul(Complex a, Complex b)
{
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

Complex cDiv(Complex a, Complex b)
{
    if (cAbs(b) <= 1e-30)
        return kInfinite;
    const double d = b.re * b.re + b.im * b.im;
    return {(a.re * b.re + a.im * b.im) / d, (a.im * b.re - a.re * b.im) / d};
}

Complex cInv(Complex z)
{
    return cDiv({1.0, 0.0}, z);
}

} // namespace rf
