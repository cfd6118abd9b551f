// Input impedance of a lossless line section, evaluated along line loci.
#pragma once

#include "rf/complex.h"

namespace rf {

// Impedance at the input of a section of `lengthMetres` of line `zLine`
// terminated in `zLoad`, at `frequencyHz`. Exact quarter and three-quarter
// wave lengths use tan = +/-1e9 instead of the pole.
Complex lineInputImpedance(Complex zLoad, Complex zLine, double lengthMetres, double frequencyHz,
                           double piValue);

} // namespace rf
