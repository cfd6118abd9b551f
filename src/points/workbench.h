// What a command of the points and the layers above them works with: the
// chart's bench and the parts of the main window the points own, the
// operating-conditions panel, the marker panel and the mouse readout. The
// main window provides one; the commands themselves live with their
// subsystems, so the window does not grow with every feature.
#pragma once

#include "chart/chartbench.h"

class ConditionPanel;
class MarkerPanel;
class QLabel;

struct Workbench : ChartBench
{
    ConditionPanel &conditions;
    MarkerPanel &markers;
    QLabel &mouseMarker;
};
