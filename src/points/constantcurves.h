// The Circle menu's commands: the constant curve through the active point,
// drawn in light grey, or under "Erase circle" drawn in white.
#pragma once

#include "chart/constantcircles.h"

struct Workbench;

namespace points {

void constantCurveCommand(Workbench &bench, chart::ConstantCurve curve, bool erase);

} // namespace points
