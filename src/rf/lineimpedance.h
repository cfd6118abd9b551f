// Input impedance of a lossless line section, evaluated along line loci.
#pragma once

#include "rf/complex.h"
#include "rf/conversions.h"

#include <cmath>
#include <cstddef>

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
    // infinite value.
    Complex inputImpedance(double lengthMetres) const { return atTangent(tangent(lengthMetres)); }
    // tan(beta l); exact quarter and three-quarter wave lengths give +/-1e9
    // instead of the pole.
    double tangent(double lengthMetres) const;
    Complex atTangent(double t) const;
    // atTangent(t[k]) into re[k], im[k], the same bits, several at a time.
    void atTangents(const double *t, std::size_t n, double *re, double *im) const;

private:
    Complex zLoad_;
    Complex zLine_;
    double beta_;
    double twoPi_;
};

inline double LineSection::tangent(double lengthMetres) const
{
    const double wavelengths = beta_ * lengthMetres / twoPi_;
    const double fraction = wavelengths - std::floor(wavelengths);
    if (fraction == 0.25)
        return 1e9;
    if (fraction == 0.75)
        return -1e9;
    return std::tan(beta_ * lengthMetres);
}

inline Complex LineSection::atTangent(double t) const
{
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

// The same impedance for a real line impedance, its resistance worked out
// in closed form: R Z0^2 (1 + t^2) / ((Z0 - X t)^2 + (R t)^2). The complex
// quotient adds R Z0 - R X t + R X t, which for a load near the open circuit
// cancels to noise and can come out below 0; no lossless line turns a load
// of R >= 0 into a negative resistance.
Complex lineEndImpedance(Complex zLoad, double zLine, double lengthMetres, double frequencyHz,
                         double piValue);

} // namespace rf
