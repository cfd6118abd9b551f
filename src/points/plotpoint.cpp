// The dot of a point and the number and label printed above it.
#include "points/plotpoint.h"

#include "chart/chartsurface.h"
#include "chart/sweeps.h"
#include "kernel/appstate.h"
#include "rf/conversions.h"

#include <algorithm>

namespace points {
namespace {

// The print form of a number: a blank where a minus sign would stand, the
// digits and one trailing blank (" 3 ", "-1 ").
QString printForm(int n)
{
    const QString digits = QString::number(n);
    return n < 0 ? digits + u' ' : u' ' + digits + u' ';
}

} // namespace

void plotPoint(ChartSurface &surface, const AppState &state, rf::Complex impedance, PlotStyle style)
{
    const rf::Complex gamma = rf::impedanceToGamma(impedance.re, impedance.im, state.zo);
    switch (style.text) {
    case PointText::None:
        break;
    case PointText::NextNumber:
        printPointNumber(surface, state, gamma, state.lastPoint + 1, false);
        break;
    case PointText::NumberAndLabel:
        printPointNumber(surface, state, gamma, state.lastPoint, true);
        break;
    }
    chart::dotAt(surface, gamma.re, gamma.im, style.colour);
}

void printPointNumber(ChartSurface &surface, const AppState &state, rf::Complex gammaPoint,
                      int index, bool withLabel)
{
    surface.setFont(QStringLiteral("System"), 9.75);
    // An invisible white pixel moves the current point 0.1 above the dot.
    surface.setPoint(chart::surfaceUnit(gammaPoint.re), chart::surfaceUnit(gammaPoint.im + 0.1),
                     chart::kWhite);
    surface.printText(printForm(index), false);
    // Only a stored slot has a label; an empty list (lastPoint -1) has none.
    if (withLabel && index >= 0 && index < kPointSlots) {
        const ChartPoint &point = state.points[std::size_t(index)];
        const int length = std::clamp(int(point.labelLength), 0, kLabelWidth);
        surface.printText(point.label.left(length), true);
    }
    surface.setFont(QStringLiteral("System"), 13.5);
}

} // namespace points
