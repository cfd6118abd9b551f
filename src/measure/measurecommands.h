// The measurement's commands and what it adds to the chart's mouse
// handling: the rows of its menu groups (Program ▸ Open / Close
// measurement, Marker ▸ From measurement), the readout's nearest measured
// frequency near the trace, a click on the trace placing the measured value,
// and the trace drawn after the grid of every redraw.
#pragma once

#include "kernel/command.h"
#include "measure/frommeasurement.h"

#include <vector>

struct AppState;
class ChartSurface;
struct Workbench;
class QAction;

namespace measure {

class Measurement;

// The pointer's reach to the trace, in logical pixels.
inline constexpr double kTraceReach = 4.0;

CommandTable commands(Workbench &bench, Measurement &measurement);
// Keeps the items that need a measurement (Close measurement, From
// measurement) enabled exactly while one is open.
void enableWhileOpen(Measurement &measurement, std::vector<QAction *> items);

// Marker ▸ From measurement: the window, then placeMeasured with its pick.
void fromMeasurementCommand(Workbench &bench, Measurement &measurement);

// Sets the operating frequency to the pick's (with the question the
// conditions panel asks while points exist) and places its value as a
// marker, which becomes the active point. Nothing is placed when the
// frequency was not taken or the table is full.
void placeMeasured(Workbench &bench, Measurement &measurement, const Pick &pick);

// The chart's pointer handlers with the trace in mind: beside the trace a
// tag at the pointer shows the nearest measured frequency ("MeasuredFrequency",
// a child of the view), and a click there asks
// the click question and places the measured value; anywhere else they are
// the points' own.
void pointerMoved(Workbench &bench, const Measurement &measurement, float x, float y);
void chartPressed(Workbench &bench, Measurement &measurement, float x, float y);

// The open measurement's trace against the state's Zo; nothing while closed.
void drawOpenTrace(ChartSurface &surface, const Measurement &measurement, const AppState &state);

} // namespace measure
