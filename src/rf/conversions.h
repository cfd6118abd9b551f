// Conversions between impedance, admittance, reflection coefficient and SWR,
// and the element and line formulas. Zo, the frequency and the program's
// value of pi are passed by the caller from AppState at the moment of the
// call, so a caller that swaps Zo (the grid drawing normalises to 1 + j0)
// sees the swap in every conversion it makes.
#pragma once

#include "rf/complex.h"

namespace rf {

// The literal pi of the phase constant; element reactances, angles and
// line-length conversions use AppState::piValue (3.14159265354) instead.
inline constexpr double kPhasePi = 3.14159265359;
inline constexpr double kSpeedOfLight = 299792458.0;

struct Polar
{
    double magnitude = 0.0;
    double angleDeg = 0.0;
};

// Inline: the chart runs these for every step of every sweep.
inline Complex impedanceToGamma(double r, double x, Complex zo)
{
    const Complex z{r, x};
    return cDiv(cSub(z, zo), cAdd(z, zo));
}
Complex gammaToImpedance(double gre, double gim, Complex zo);
// The same impedance without a resistance that is only the rounding of gamma
// (a point typed on the unit circle is a pure reactance): what a point given
// as a reflection coefficient lists.
Complex gammaToImpedanceDenoised(double gre, double gim, Complex zo);
inline Complex invertPair(double a, double b)
{
    return cInv({a, b});
}
Complex polarToRect(double magnitude, double angleDeg, double degToRad);
Polar rectToPolar(double re, double im, double piValue, double radToDeg);
double gammaToSwr(Complex g);
double swrToGammaMagnitude(double s);
double inductiveReactance(double henry, double piValue, double frequencyHz);
double capacitiveReactance(double farad, double piValue, double frequencyHz);
double wavelengthOf(double frequencyHz);
double phaseConstant(double frequencyHz, double relativePermittivity);

} // namespace rf
