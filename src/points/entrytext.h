// The texts that show a point's values: the entries of the marker list, the
// same entries as printed lines, and the readout of the value under the
// mouse pointer. Numbers are written in engineering notation, indices and
// angles in the plain form below; none depends on the user's locale.
#pragma once

#include "kernel/chartpoint.h"
#include "rf/complex.h"

#include <QString>

namespace points {

// The plain form of a number: a blank (0 or more) or a minus sign, then up to
// 15 significant digits without a 0 before the point (one half is " .5");
// exponent form for very large and very small magnitudes.
QString plainNumber(double v);

// An angle in an entry: the first 8 characters of its plain form, with the
// noise of the round trip removed and small angles written without an
// exponent, so that the text never misstates the angle.
QString angleText(double angleDeg);

// The marker-list entry of point `index` with the two numbers of `kind`.
QString entryText(int index, double first, double second, ValueKind kind);

// The entry as printed with the chart: the unit "u" in place of "U".
QString printedLineText(int index, double first, double second, ValueKind kind);

// The value under the pointer: real part, a blank, sign, imaginary part,
// then "S" for an admittance or "Ω" for an impedance.
QString mouseReadoutText(rf::Complex value, bool admittance);

} // namespace points
