// The measurement open on the chart: the file as read, the port whose load
// is shown, and that load's reflection coefficients against the chart's Zo.
// The main window owns one, beside AppState, and hands it to the commands
// of this folder by reference; it stays open until closed or replaced, and
// the settings file knows nothing of it.
//
// It also remembers which markers were placed from a measurement, so that a
// network built on such a marker can be evaluated with the measured load
// across frequency (measuredLoad). A marker is known by its stored values,
// not by its slot: erasing, clearing and restoring points keep the answer
// right without telling this record anything.
#pragma once

#include "formats/network.h"
#include "kernel/chartpoint.h"
#include "network/load.h"
#include "rf/complex.h"

#include <QPointF>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

struct AppState;

namespace measure {

struct OpenMeasurement
{
    QString fileName; // the last part of the path: what messages and labels show
    formats::Network network;
    int port = 0; // 0 is S11, 1 is S22
};

class Measurement
{
public:
    bool isOpen() const { return bool(open_); }
    // Null while none is open.
    const OpenMeasurement *open() const { return open_.get(); }
    void replace(OpenMeasurement measurement);
    void close();
    // Told whether one is open after each replace() and close().
    void setOpenChanged(std::function<void(bool open)> handler)
    {
        openChanged_ = std::move(handler);
    }

    std::span<const double> frequencies() const;
    // The open port's load as Γ against `zo`, one per frequency; worked out
    // again only when Zo differs from the last call's. Empty while closed.
    std::span<const rf::Complex> gammas(rf::Complex zo) const;

    // The trace's vertices (traceVertices) against `zo` on a surface of
    // `devicePixelsPerUnit`, worked out again only when either changes: every
    // redraw draws them.
    std::span<const QPointF> traceVertices(rf::Complex zo, double devicePixelsPerUnit) const;

    // What the open measurement holds in memory: its network, the Γ of its
    // trace and the thinned vertices.
    std::size_t bytesUsed() const;

    // Remembers the point as placed from the open measurement.
    void notePlacedPoint(const ChartPoint &point);
    // The measured load of point `index` when it is a marker placed from a
    // measurement (the one open then, even if it has since been closed or
    // replaced): Γ against the state's Zo on the file's frequencies,
    // interpolated between them. None for any other point.
    std::optional<network::Load> measuredLoad(const AppState &state, int index) const;
    // The points of the state placed from the measurement open now,
    // ascending: what a saved design notes with it.
    std::vector<int> pointsPlacedFromOpen(const AppState &state) const;

private:
    struct Placed
    {
        ChartPoint point;
        std::shared_ptr<const OpenMeasurement> source;
    };

    // The latest placement of a marker with the point's values; null for any
    // other point.
    const Placed *placementOf(const ChartPoint &point) const;

    std::shared_ptr<const OpenMeasurement> open_;
    std::function<void(bool)> openChanged_;
    std::vector<Placed> placed_;
    mutable std::vector<rf::Complex> gammas_;
    mutable std::optional<rf::Complex> gammasZo_;
    mutable std::vector<QPointF> vertices_;
    mutable std::optional<std::pair<rf::Complex, double>> verticesKey_;
};

// The open measurement as a saved design keeps it: the file's name, the
// network as read (formats::writeTouchstone writes it as text that reads
// back to the same numbers) and the port. None while closed.
using MeasurementData = OpenMeasurement;
std::optional<MeasurementData> measurementData(const Measurement &measurement);

// Whether a network is one the reader could have given: ports, sizes,
// increasing finite frequencies, finite values, references above zero.
bool isWholeNetwork(const formats::Network &network);

} // namespace measure
