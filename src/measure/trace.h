// The measured trace on the chart: a thin polyline through the load's Γ in
// a colour of its own, its first and last frequency written beside its
// ends. It is drawn with the surface's own calls after the grid of every
// redraw, so it lies under the points and paths and comes back with each
// full redraw, chart switch and printed page.
#pragma once

#include "chart/chartframe.h"
#include "rf/complex.h"

#include <QPointF>

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

class ChartSurface;

namespace measure {

// The vertices of the trace in chart units, one per device pixel it
// crosses on a surface of `devicePixelsPerUnit`: a sweep of 100,001
// frequencies comes down to what can be seen. The first and last vertex
// are always kept.
std::vector<QPointF> traceVertices(double devicePixelsPerUnit, std::span<const rf::Complex> gammas);
// What traceVertices is given for a surface.
double devicePixelsPerUnit(const ChartSurface &surface);

// Draws the trace through `vertices` and labels its ends, the first and
// last of `gammas`, with the first and last of `frequencies`.
void drawTrace(ChartSurface &surface, std::span<const QPointF> vertices,
               std::span<const double> frequencies, std::span<const rf::Complex> gammas);

// The index of the measured point nearest to (x, y) in chart units when the
// trace passes within `pixels` logical pixels of it; of a segment's two
// ends the nearer one.
std::optional<std::size_t> traceHit(const ChartFrame &frame, std::span<const rf::Complex> gammas,
                                    double x, double y, double pixels);

// A frequency as the trace's labels and the readout write it: "912.3MHz".
QString frequencyText(double hz);

} // namespace measure
