// The curves through the active point on which one of its quantities stays
// constant: resistance, conductance, reactance, susceptance or SWR, drawn in
// light grey, or drawn again in white to erase them. A full redraw does not
// bring them back; until then the surface keeps each one drawn, so a
// printed page shows them as the window does.
#pragma once

#include <QString>

class ChartSurface;
struct AppState;

namespace chart {

// Keys "ConstR", "ConstG", "ConstX", "ConstB", "ConstSWR" draw; "EraseR" ...
// "EraseSWR" draw the same curve in white. Any other key draws nothing.
void constantCircle(ChartSurface &surface, const AppState &state, const QString &key);

} // namespace chart
