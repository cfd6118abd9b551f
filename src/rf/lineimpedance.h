// Input impedance of a lossless line section, evaluated along line loci.
#pragma once

#include "rf/complex.h"
#include "rf/conversions.h"

#include <cmath>

namespace rf {

// One section of line `zLine` terminated in `zLoad` at one frequency, for
// many lengths: what does not depend on the length is worked out once.
class LineSection
{
public:
    LineSection(Complex zLoad, Complex zLine, double frequencyHz, double piValue)
        : zLoad_(zLoad), zLine_(zLine), beta_(phaseConstant(frequencyHz, 1.0)),
          twoPi_(2.0 * piValue)
    {
    }
    // Z0 (ZL + j Z0 t) / (Z0 + j ZL t) with t = tan(beta l), from the guarded
    // complex operations, so that a vanishing denominator reads as the
    // infinite value. Exact quarter and three-quarter wave lengths use
    // t = +/-1e9 instead of the pole.
    Complex inputImpedance(double lengthMetres) const;

private:
    Complex zLoad_;
    Complex zLine_;
    double beta_;
    double twoPi_;
};

inline Complex LineSection::inputImpedance(double lengthMetres) const
{
    const double wavelengths = beta_ * lengthMetres / twoPi_;
    const double fraction = wavelengths - std::floor(wavelengths);
    // The exact poles of the tangent get a large finite stand-in.
    double t = 0.0;
    if (fraction == 0.25)
        t = 1e9;
    else if (fraction == 0.75)
        t = -1e9;
    else
        t = std::tan(beta_ * lengthMetres);

    const Complex j{0.0, 1.0};
    const Complex tc{t, 0.0};
    const Complex numerator = cAdd(zLoad_, cMul(j, cMul(zLine_, tc)));
    const Complex denominator = cAdd(zLine_, cMul(j, cMul(zLoad_, tc)));
    return cMul(zLine_, cDiv(numerator, denominator));
}

// Impedance at the input of a section of `lengthMetres` of line `zLine`
// terminated in `zLoad`, at `frequencyHz`.
inline Complex lineInputImpedance(Complex zLoad, Complex zLine, double lengthMetres,
                                  double frequencyHz, double piValue)
{
    return LineSection(zLoad, zLine, frequencyHz, piValue).inputImpedance(lengthMetres);
}

} // namespace rf
