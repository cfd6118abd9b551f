// Drawing a point on the chart: its dot and, depending on the colour code,
// its number and label beside it.
#pragma once

#include "rf/complex.h"

class ChartSurface;
struct AppState;

namespace points {

// Codes 0..99: dot in that colour, number lastPoint + 1 (the index the point
// is about to get). 100..199: dot in code - 100, no text. 200..299: dot in
// code - 200, number lastPoint and its label. Anything else: black dot.
void plotPoint(ChartSurface &surface, const AppState &state, rf::Complex impedance, int code);

// Prints " n " (and with withLabel the stored label of point `index`) with
// its top left corner 0.1 units above gammaPoint, in the small label font.
void printPointNumber(ChartSurface &surface, const AppState &state, rf::Complex gammaPoint,
                      int index, bool withLabel);

} // namespace points
