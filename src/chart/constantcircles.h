// The curves on which one quantity of a point stays constant: resistance,
// conductance, reactance, susceptance or SWR, drawn in light grey, or drawn
// again in white to erase them. A full redraw does not bring them back;
// until then the surface keeps each one drawn, so a printed page shows them
// as the window does.
#pragma once

#include "chart/palette.h"
#include "rf/complex.h"

class ChartSurface;

namespace chart {

enum class ConstantCurve { R, G, X, B, Swr };

// Draws the curve of `curve` on which the quantity keeps `value` (R or X of
// an impedance, G or B of an admittance, the magnitude of the reflection
// coefficient for SWR) against `zo`, and keeps it on the surface. The
// ranges follow Zo's real part, not the point: the circles stop at 50 times
// (or one fiftieth of) the characteristic values.
void drawConstantCurve(ChartSurface &surface, rf::Complex zo, ConstantCurve curve, double value,
                       PaletteIndex colour);

} // namespace chart
