// Input impedance of a lossless line section: Z0 (ZL + j Z0 t) / (Z0 + j ZL t)
// with t = tan(beta l), built from the guarded complex operations so that a
// vanishing denominator reads as the infinite value.
#include "rf/lineimpedance.h"

#include "rf/conversions.h"

#include <cmath>

namespace rf {

Complex lineInputImpedance(Complex zLoad, Complex zLine, double lengthMetres, double frequencyHz,
                           double piValue)
{
    const double beta = phaseConstant(frequencyHz, 1.0);
    const double wavelengths = beta * lengthMetres / (2.0 * piValue);
    const double fraction = wavelengths - std::floor(wavelengths);
    // The exact poles of the tangent get a large finite stand-in.
    double t = 0.0;
    if (fraction == 0.25)
        t = 1e9;
    else if (fraction == 0.75)
        t = -1e9;
    else
        t = std::tan(beta * lengthMetres);

    const Complex j{0.0, 1.0};
    const Complex tc{t, 0.0};
    const Complex numerator = cAdd(zLoad, cMul(j, cMul(zLine, tc)));
    const Complex denominator = cAdd(zLine, cMul(j, cMul(zLoad, tc)));
    return cMul(zLine, cDiv(numerator, denominator));
}

} // namespace rf
