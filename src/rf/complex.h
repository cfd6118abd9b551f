// The one complex type of the program: impedances, admittances, reflection
// coefficients and Zo all travel as Complex. Division is guarded: a divisor
// of magnitude 1e-30 or less yields the fixed "infinite" value 1e30 + j0,
// which the rest of the program reads as an open circuit or total reflection.
#pragma once

namespace rf {

struct Complex
{
    double re = 0.0;
    double im = 0.0;

    friend bool operator==(const Complex &, const Complex &) = default;
};

inline constexpr Complex kInfinite{1e30, 0.0};

double cAbs(Complex z);
Complex cAdd(Complex a, Complex b);
Complex cSub(Complex a, Complex b);
Complex cMul(Complex a, Complex b);
Complex cDiv(Complex a, Complex b);
Complex cInv(Complex z);

} // namespace rf
