// The curves on which one quantity of a point stays constant: resistance,
// conductance, reactance, susceptance or SWR, drawn in light grey, or drawn
// again in white to erase them. A full redraw does not bring them back;
// until then the surface keeps each one drawn, so a printed page shows them
// as the window does.
#pragma once

#include "chart/chartsurface.h"
#include "chart/palette.h"
#include "rf/complex.h"

#include <vector>

struct ChartBench;

namespace chart {

enum class ConstantCurve { R, G, X, B, Swr };

// Draws the curve of `curve` on which the quantity keeps `value` (R or X of
// an impedance, G or B of an admittance, the magnitude of the reflection
// coefficient for SWR) against `zo`, and keeps it on the surface. The
// ranges follow Zo's real part, not the point: the circles stop at 50 times
// (or one fiftieth of) the characteristic values.
void drawConstantCurve(ChartSurface &surface, rf::Complex zo, ConstantCurve curve, double value,
                       PaletteIndex colour);

// The window's full redraw at `ratio` (0: the screen's), with `curves` (the
// figures the surface kept before) drawn again over it and kept; where the
// window skipped its redraw (too small to draw in), they are only kept.
void redrawKeepingCurves(ChartBench &bench, double ratio,
                         const std::vector<ChartSurface::Figure> &curves);
// The same at the screen's resolution with the curves on the chart now.
void redrawKeepingCurves(ChartBench &bench);

} // namespace chart
