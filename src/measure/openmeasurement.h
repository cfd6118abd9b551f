// Opening and closing a measurement: Program ▸ Open measurement (a file
// dialog, for a file of several ports the port to show, a refusal naming
// the file, the line and the fault with nothing changed) and Program ▸
// Close measurement; and the same opening from what a saved design keeps,
// without any window.
#pragma once

#include "measure/measurement.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

struct Workbench;

namespace measure {

// The bytes of a file named `fileName` read as a measurement; the refusal's
// located text ("antenna.s1p, line 12: ...") when they are not one.
std::variant<formats::Network, QString> readNetwork(const QByteArray &bytes,
                                                    const QString &fileName);

// Opens a saved design's measurement in place of the open one; the refusal
// when the network is not whole or has no such port, and then nothing
// changed. Draws nothing: the caller redraws (showMeasurementChange).
std::optional<QString> reopenMeasurement(Measurement &measurement, MeasurementData data);

// The chart drawn again with the measurement as it now is: the full redraw,
// with the constant curves that were on it drawn again on top.
void showMeasurementChange(Workbench &bench);

void openMeasurementCommand(Workbench &bench, Measurement &measurement);
void closeMeasurementCommand(Workbench &bench, Measurement &measurement);

} // namespace measure
