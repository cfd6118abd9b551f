#include "rf/conversions.h"

#include <cmath>
#include <limits>

namespace rf {

Complex gammaToImpedance(double gre, double gim, Complex zo)
{
    const Complex one{1.0, 0.0};
    const Complex g{gre, gim};
    return cMul(zo, cDiv(cAdd(one, g), cSub(one, g)));
}

// A coefficient typed as 1 ∠ 90° is stored as the cos and sin of the angle,
// an ulp or so off the unit circle, and Re (1 + Γ) / (1 - Γ) =
// (1 - |Γ|²) / |1 - Γ|² magnifies that: 1 ∠ 90° would list R = -2.8 fΩ
// beside X = 50 Ω, 1 ∠ 1° R = 7.7 pΩ beside 5.7 kΩ. A normalised real part
// whose numerator is within a few ulps of 0 is 0, when the imaginary part
// stands above that; the imaginary part has no such cancellation.
Complex gammaToImpedanceDenoised(double gre, double gim, Complex zo)
{
    const Complex one{1.0, 0.0};
    const Complex g{gre, gim};
    Complex w = cDiv(cAdd(one, g), cSub(one, g));
    const double toOpen = (1.0 - g.re) * (1.0 - g.re) + g.im * g.im;
    const double noise =
        4.0 * std::numeric_limits<double>::epsilon() * (1.0 + g.re * g.re + g.im * g.im) / toOpen;
    if (std::isfinite(noise) && std::fabs(w.re) <= noise && std::fabs(w.im) > noise)
        w.re = 0.0;
    return cMul(zo, w);
}

Complex polarToRect(double magnitude, double angleDeg, double degToRad)
{
    const double a = angleDeg * degToRad;
    return {magnitude * std::cos(a), magnitude * std::sin(a)};
}

Polar rectToPolar(double re, double im, double piValue, double radToDeg)
{
    double angle = 0.0;
    if (re == 0.0) {
        if (im > 0.0)
            angle = piValue / 2.0;
        else if (im < 0.0)
            angle = -piValue / 2.0;
    } else {
        const double t = std::atan(std::fabs(im) / std::fabs(re));
        if (re > 0.0)
            angle = im >= 0.0 ? t : -t;
        else
            angle = im >= 0.0 ? piValue - t : t - piValue;
    }
    return {cAbs({re, im}), angle * radToDeg};
}

double gammaToSwr(Complex g)
{
    const double m = cAbs(g);
    if (1.0 - m <= 1e-30)
        return 1e30;
    return (1.0 + m) / (1.0 - m);
}

double swrToGammaMagnitude(double s)
{
    return -((1.0 - s) / (1.0 + s));
}

double inductiveReactance(double henry, double piValue, double frequencyHz)
{
    return 2.0 * piValue * frequencyHz * henry;
}

double capacitiveReactance(double farad, double piValue, double frequencyHz)
{
    return -(1.0 / (2.0 * piValue * frequencyHz * farad));
}

double wavelengthOf(double frequencyHz)
{
    return kSpeedOfLight / frequencyHz;
}

double phaseConstant(double frequencyHz, double relativePermittivity)
{
    return (2.0 * kPhasePi) / wavelengthOf(frequencyHz) * std::sqrt(relativePermittivity);
}

} // namespace rf
