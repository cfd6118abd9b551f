/*
 * Formats a point's two numbers as text and prints that on the chart surface, changing no point.
 */
#include "points/pointline.h"

#include "chart/chartsurface.h"
#include "points/entrytext.h"

namespace points {

void printPointLine(ChartSurface &surface, int index, double first, double second,
                    ValueKind kind)
{
    surface.printText(printedLineText(index, first, second, kind), true);
}

} // namespace points
