// A point's entry printed as one line on the chart surface, for the printout.
#pragma once

#include "kernel/chartpoint.h"

class ChartSurface;

namespace points {

// Prints the printed-line form of the entry at the surface's current point
// and ends the line. Leaves the marker panel alone.
void printPointLine(ChartSurface &surface, int index, double first, double second,
                    ValueKind kind);

} // namespace points
