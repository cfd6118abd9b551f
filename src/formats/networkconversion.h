// Z and Y matrices to S against real per-port references, for any number
// of ports: S = F (Z - G)(Z + G)^-1 F^-1 with G = diag(R) and F = diag(1/(2 sqrt R)),
// and the same through (1 - G Y)(1 + G Y)^-1 for admittances.
#pragma once

#include "rf/complex.h"

namespace formats {

// `m` holds an n by n matrix row by row, Z in ohms or Y in siemens, and
// holds S on return. False (m then undefined) when Z + G, or 1 + G Y, is
// singular: such a network has no scattering matrix.
bool impedanceToScattering(rf::Complex *m, int n, const double *references);
bool admittanceToScattering(rf::Complex *m, int n, const double *references);

} // namespace formats
