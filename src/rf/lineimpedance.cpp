// Input impedance of a lossless line section: Z0 (ZL + j Z0 t) / (Z0 + j ZL t)
// with t = tan(beta l), built from the guarded complex operations so that a
// vanishing denominator reads as the infinite value.
#include "rf/lineimpedance.h"

#include "rf/conversions.h"

#include <cmath>

namespace rf {

namespace {

// tan(beta l); the exact poles get a large finite stand-in.
double lineTangent(double lengthMetres, double frequencyHz, double piValue)
{
    const double beta = phaseConstant(frequencyHz, 1.0);
    const double wavelengths = beta * lengthMetres / (2.0 * piValue);
    const double fraction = wavelengths - std::floor(wavelengths);
    if (fraction == 0.25)
        return 1e9;
    if (fraction == 0.75)
        return -1e9;
    return std::tan(beta * lengthMetres);
}

Complex inputImpedance(Complex zLoad, Complex zLine, double t)
{
    const Complex j{0.0, 1.0};
    const Complex tc{t, 0.0};
    const Complex numerator = cAdd(zLoad, cMul(j, cMul(zLine, tc)));
    const Complex denominator = cAdd(zLine, cMul(j, cMul(zLoad, tc)));
    return cMul(zLine, cDiv(numerator, denominator));
}

} // namespace

Complex lineInputImpedance(Complex zLoad, Complex zLine, double lengthMetres, double frequencyHz,
                           double piValue)
{
    return inputImpedance(zLoad, zLine, lineTangent(lengthMetres, frequencyHz, piValue));
}

Complex lineEndImpedance(Complex zLoad, double zLine, double lengthMetres, double frequencyHz,
                         double piValue)
{
    const double t = lineTangent(lengthMetres, frequencyHz, piValue);
    Complex z = inputImpedance(zLoad, {zLine, 0.0}, t);
    // The denominator Z0 + j ZL t; at the guard the quotient is the
    // infinite value and stays so.
    const double d = std::hypot(zLine - zLoad.im * t, zLoad.re * t);
    if (!(d > 1e-30) || !std::isfinite(d))
        return z;
    // Z0 (Z0 / |D|) (R / |D|) (1 + t^2), in an order that neither overflows
    // nor underflows for the sizes a point can have.
    const double a = zLine / d;
    const double b = zLoad.re / d;
    z.re = zLine * a * (b * (1.0 + t * t));
    return z;
}

} // namespace rf
