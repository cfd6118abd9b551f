// Input impedance of a lossless line section, evaluated along line loci.
#pragma once

#include "rf/complex.h"

namespace rf {

// Impedance at the input of a section of `lengthMetres` of line `zLine`
// terminated in `zLoad`, at `frequencyHz`. Exact quarter and three-quarter
// wave lengths use tan = +/-1e9 instead of the pole.
Complex lineInputImpedance(Complex zLoad, Complex zLine, double lengthMetres, double frequencyHz,
                           double piValue);

// The same impedance for a real line impedance, its resistance worked out
// in closed form: R Z0^2 (1 + t^2) / ((Z0 - X t)^2 + (R t)^2). The complex
// quotient adds R Z0 - R X t + R X t, which for a load near the open circuit
// cancels to noise and can come out below 0; no lossless line turns a load
// of R >= 0 into a negative resistance.
Complex lineEndImpedance(Complex zLoad, double zLine, double lengthMetres, double frequencyHz,
                         double piValue);

} // namespace rf
