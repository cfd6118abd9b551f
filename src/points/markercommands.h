// The marker commands: placing markers through the marker dialog and with
// the mouse, the readout that follows the pointer over the chart, and
// "Clear", which wipes the chart and the point list.
#pragma once

#include "kernel/chartpoint.h"

struct Workbench;

namespace points {

// The Marker menu's commands; entryKind is Impedance, Admittance or
// ReflectionPolar (magnitude and angle).
void markerCommand(Workbench &bench, ValueKind entryKind);

// The pointer moved over the chart to (x, y) in chart units; outside the
// unit square the readout hides.
void mouseMoved(Workbench &bench, float x, float y);
// A click on the chart: outside the square a beep, inside the question
// whether to add a marker there.
void mousePressed(Workbench &bench, float x, float y);
void placeMouseMarker(Workbench &bench, float x, float y);
void updateMouseReadout(Workbench &bench, float x, float y);

void clearAll(Workbench &bench);

} // namespace points
