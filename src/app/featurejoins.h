// Where the features meet: what one hands to another, joined by the main
// window that owns them all, so no feature's room includes another's.
#pragma once

#include "formats/design.h"
#include "measure/measurement.h"
#include "rotation/pointnetwork.h"

#include <optional>

namespace band {
class BandResponse;
}
namespace document {
class DesignDocument;
}
struct Workbench;

namespace app {

// A measurement as a design file embeds it, and back.
formats::DesignMeasurement designMeasurement(const measure::MeasurementData &data);
measure::MeasurementData measurementData(const formats::DesignMeasurement &embedded);

// A marker's load across frequency as the measurement gives it: the load of
// a marker placed from the open measurement, nothing for any other.
rotation::LoadOf measuredLoads(Workbench &bench, measure::Measurement &measurement);

// The band response takes a marker placed from a measurement as the measured
// load (the match window's bands take it through the command table); a
// saved design embeds the open measurement with the markers placed from it,
// and an opened one that carries one opens it in place of the one open (one
// without leaves it), its markers measured again.
void joinFeatures(Workbench &bench, measure::Measurement &measurement, band::BandResponse &band,
                  document::DesignDocument &document);

} // namespace app
