// The end of a lossless line section with a real line impedance, its
// resistance in closed form.
#include "rf/lineimpedance.h"

#include <cmath>

namespace rf {

Complex lineEndImpedance(Complex zLoad, double zLine, double lengthMetres, double frequencyHz,
                         double piValue)
{
    const LineSection section(zLoad, {zLine, 0.0}, frequencyHz, piValue);
    const double t = section.tangent(lengthMetres);
    Complex z = section.atTangent(t);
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
