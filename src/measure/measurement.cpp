/*
 * Holds the open measurement, its Γ values and trace for the present Zo, and a record of the
 * markers placed from it. gammas and traceVertices work out their result on demand and keep it
 * until Zo, the scale or the measurement changes. Placed markers share ownership of the
 * measurement they came from, so measuredLoad still finds their data after it is closed or
 * replaced. A marker is matched to its record by the bits of its stored values, not by its index.
 */
#include "measure/measurement.h"

#include "formats/measuredload.h"
#include "formats/touchstonereader.h"
#include "kernel/appstate.h"
#include "measure/trace.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace measure {

namespace {

// Placed markers kept at most; beyond it those no slot holds are dropped.
constexpr std::size_t kPlacedLimit = 4 * kPointSlots;

// Compares bits rather than numbers: NaN then equals itself, so a cache key holding one does not
// force a new calculation at each call, while 0 and −0 count as different.
bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool sameBits(rf::Complex a, rf::Complex b)
{
    return sameBits(a.re, b.re) && sameBits(a.im, b.im);
}

// A marker placed by value keeps its two blanks; one whose unrelated parent
// was erased turns "MK". Either is still the measured load.
bool isMarker(const ChartPoint &p)
{
    return p.opCode == QStringLiteral("  ") || p.opCode == QStringLiteral("MK");
}

bool samePoint(const ChartPoint &a, const ChartPoint &b)
{
    return sameBits(a.gamma, b.gamma) && sameBits(a.value, b.value) && a.valueKind == b.valueKind;
}

} // namespace

void Measurement::replace(OpenMeasurement measurement)
{
    // The reader's vectors grow as they read; the measurement may stay open
    // all session, so it keeps no spare room.
    measurement.network.frequencies.shrink_to_fit();
    measurement.network.s.shrink_to_fit();
    // A new object rather than a change to the old one, which placed markers may still hold.
    open_ = std::make_shared<const OpenMeasurement>(std::move(measurement));
    gammas_.clear();
    // The cache keys hold no trace of which measurement they belong to, so without these resets
    // the same Zo would bring back the old one's values.
    gammasZo_.reset();
    vertices_.clear();
    verticesKey_.reset();
    if (openChanged_)
        openChanged_(true);
}

// The placed records stay, and with them the data of any measurement they hold.
void Measurement::close()
{
    open_.reset();
    gammas_.clear();
    gammas_.shrink_to_fit();
    gammasZo_.reset();
    vertices_ = {};
    verticesKey_.reset();
    if (openChanged_)
        openChanged_(false);
}

std::span<const double> Measurement::frequencies() const
{
    if (!open_)
        return {};
    return open_->network.frequencies;
}

// The span points into the cache: it holds until a call with another Zo, a replace or a close.
std::span<const rf::Complex> Measurement::gammas(rf::Complex zo) const
{
    if (!open_)
        return {};
    if (!gammasZo_ || !sameBits(*gammasZo_, zo)) {
        gammas_ = formats::loadGammas(open_->network, open_->port, zo);
        gammasZo_ = zo;
    }
    return gammas_;
}

std::span<const QPointF> Measurement::traceVertices(rf::Complex zo,
                                                    double devicePixelsPerUnit) const
{
    // Also brings Γ up to date for this Zo before the vertices are built from it.
    const std::span<const rf::Complex> g = gammas(zo);
    if (!verticesKey_ || !sameBits(verticesKey_->first, zo) ||
        !sameBits(verticesKey_->second, devicePixelsPerUnit)) {
        vertices_ = measure::traceVertices(devicePixelsPerUnit, g);
        verticesKey_ = {zo, devicePixelsPerUnit};
    }
    return vertices_;
}

std::size_t Measurement::bytesUsed() const
{
    return (open_ ? open_->network.bytesUsed() : 0) + gammas_.capacity() * sizeof(rf::Complex) +
           vertices_.capacity() * sizeof(QPointF);
}

void Measurement::notePlacedPoint(const ChartPoint &point)
{
    if (!open_)
        return;
    if (placed_.size() >= kPlacedLimit) {
        // Only the oldest half goes, so a long session does not pay this at
        // every placement.
        placed_.erase(placed_.begin(), placed_.begin() + std::ptrdiff_t(kPlacedLimit / 2));
    }
    // The shared pointer keeps the measurement alive for as long as the record exists.
    placed_.push_back({point, open_});
}

std::vector<int> Measurement::pointsPlacedFromOpen(const AppState &state) const
{
    std::vector<int> indices;
    if (!open_)
        return indices;
    // With no points lastPoint is below 0 and the loop does not run.
    for (int i = 0; i <= std::min<int>(state.lastPoint, kPointSlots - 1); ++i)
        if (const Placed *placed = placementOf(state.points[std::size_t(i)]);
            placed && placed->source == open_)
            indices.push_back(i);
    return indices;
}

const Measurement::Placed *Measurement::placementOf(const ChartPoint &p) const
{
    if (!isMarker(p))
        return nullptr;
    // The latest placement first: it is the one a repeated value came from.
    const auto found = std::find_if(placed_.rbegin(), placed_.rend(), [&](const Placed &placed) {
        return samePoint(placed.point, p);
    });
    return found == placed_.rend() ? nullptr : &*found;
}

std::optional<network::Load> Measurement::measuredLoad(const AppState &state, int index) const
{
    if (index < 0 || index > state.lastPoint || index >= kPointSlots)
        return std::nullopt;
    const Placed *found = placementOf(state.points[std::size_t(index)]);
    if (!found)
        return std::nullopt;
    // Uses the marker's own source, which need not be the open measurement. That is why Γ is
    // calculated here and not taken from the cache.
    const OpenMeasurement &m = *found->source;
    network::MeasuredTable table;
    table.referenceOhms = state.zo;
    table.frequenciesHz = m.network.frequencies;
    table.gammas = formats::loadGammas(m.network, m.port, state.zo);
    return network::Load::measured(std::move(table));
}

std::optional<MeasurementData> measurementData(const Measurement &measurement)
{
    const OpenMeasurement *m = measurement.open();
    if (!m)
        return std::nullopt;
    // Returns a copy, which stays valid after the measurement is closed.
    return *m;
}

bool isWholeNetwork(const formats::Network &n)
{
    if (n.ports < 1 || n.ports > formats::kMaxPorts || n.frequencies.empty() ||
        n.frequencies.size() > formats::kMaxFrequencies ||
        n.s.size() != n.frequencies.size() * n.matrixSize() ||
        n.references.size() != std::size_t(n.ports))
        return false;
    // Starts below zero so that a first frequency of 0 Hz passes. After that each must be greater
    // than the last: 1, 2, 2 fails at the repeated 2.
    double previous = -1.0;
    for (const double f : n.frequencies) {
        if (!std::isfinite(f) || !(f > previous))
            return false;
        previous = f;
    }
    // Reached with the sizes already checked, so what remains is that the S values are finite and
    // the reference resistances finite and above zero.
    return std::all_of(n.s.begin(), n.s.end(),
                       [](rf::Complex v) { return std::isfinite(v.re) && std::isfinite(v.im); }) &&
           std::all_of(n.references.begin(), n.references.end(),
                       [](double r) { return std::isfinite(r) && r > 0.0; });
}

} // namespace measure
