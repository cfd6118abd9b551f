/*
 * Joins the measurement, the band response and the design document without their knowing each
 * other. joinFeatures() gives the band response a load lookup and the document a pair of
 * functions, one that supplies the open measurement for saving and one that takes an embedded
 * measurement back on opening. On opening, marker indices outside 0 to lastPoint, or beyond the
 * point slots, are skipped.
 */
#include "app/featurejoins.h"

#include "band/bandresponse.h"
#include "document/designdocument.h"
#include "kernel/platform.h"
#include "measure/openmeasurement.h"
#include "points/workbench.h"

namespace app {

formats::DesignMeasurement designMeasurement(const measure::MeasurementData &data)
{
    // Positional, so the order must follow the struct's fields. The last one, the markers, stays
    // empty here and is filled in by the save function below.
    return {data.fileName, data.network.ports, data.port, data.network.frequencies,
            data.network.s, data.network.references, {}};
}

measure::MeasurementData measurementData(const formats::DesignMeasurement &embedded)
{
    formats::Network network;
    network.ports = embedded.ports;
    network.frequencies = embedded.frequencies;
    network.s = embedded.s;
    network.references = embedded.references;
    return {embedded.name, std::move(network), embedded.port};
}

rotation::LoadOf measuredLoads(Workbench &bench, measure::Measurement &measurement)
{
    // The state is read at each call, not when the function is made, so the answer follows later
    // changes to the points.
    return
        [&bench, &measurement](int index) { return measurement.measuredLoad(bench.state, index); };
}

void joinFeatures(Workbench &bench, measure::Measurement &measurement, band::BandResponse &band,
                  document::DesignDocument &document)
{
    band.setLoadOf(measuredLoads(bench, measurement));
    document.setMeasurementHook(
        {[&bench, &measurement]() -> std::optional<formats::DesignMeasurement> {
             const std::optional<measure::MeasurementData> data =
                 measure::measurementData(measurement);
             // With no measurement open there is nothing to embed.
             if (!data)
                 return std::nullopt;
             formats::DesignMeasurement embedded = designMeasurement(*data);
             embedded.markers = measurement.pointsPlacedFromOpen(bench.state);
             return embedded;
         },
         [&bench, &measurement](const std::optional<formats::DesignMeasurement> &embedded) {
             if (!embedded)
                 return;
             // A returned text means the measurement was refused, and it is shown to the user as
             // it stands.
             if (const std::optional<QString> refusal =
                     measure::reopenMeasurement(measurement, measurementData(*embedded))) {
                 bench.platform.beep();
                 bench.platform.messageBox(*refusal, QStringLiteral("Tarquil"),
                                           Platform::StyleStop);
                 // Leaves before the loop, so no point is noted as placed from a measurement that
                 // did not open.
                 return;
             }
             // The design's points are in place: those it names as placed
             // from the measurement take its load across frequency again.
             for (const int i : embedded->markers)
                 if (i >= 0 && i <= bench.state.lastPoint && i < kPointSlots)
                     measurement.notePlacedPoint(bench.state.points[std::size_t(i)]);
             // Comes after the loop so that the markers are already noted when the change is
             // shown.
             measure::showMeasurementChange(bench);
         }});
}

} // namespace app
