/*
 * Thins reflection coefficients to a polyline, draws it, and finds the measured point near a
 * position. devicePixelsPerUnit() gives the density that traceVertices() thins by, and drawTrace()
 * joins those vertices but places its labels by the full list. traceHit() also searches the full
 * list, so its index fits the frequencies as well. Nothing is kept between calls.
 */
#include "measure/trace.h"

#include "chart/chartsurface.h"
#include "chart/palette.h"
#include "chart/sweeps.h"
#include "rf/engineering.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace measure {

namespace {

// The frequency labels sit this far (chart units) beside their end of the
// trace, so they do not cover it.
constexpr double kLabelOffset = 0.02;

// Leaves the surface's font at 13.5 and its current position moved, whatever they were before.
void label(ChartSurface &surface, rf::Complex at, double hz)
{
    surface.setFont(u"System"_s, 9.75);
    surface.currentX = chart::surfaceUnit(at.re + kLabelOffset);
    surface.currentY = chart::surfaceUnit(at.im + kLabelOffset);
    surface.printText(frequencyText(hz), false);
    surface.setFont(u"System"_s, 13.5);
}

// Projects p on the line through a and b and clamps the result to the segment. For a (0, 0), b (2,
// 0) and p (3, 1), t is 1.5, clamped to 1, and the squared distance is 2. A segment of no length
// keeps t at 0, which avoids dividing by zero and measures to a.
double squaredDistanceToSegment(QPointF p, QPointF a, QPointF b, double *along)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    double t = length2 > 0.0 ? QPointF::dotProduct(p - a, ab) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    *along = t;
    const QPointF d = p - (a + t * ab);
    return QPointF::dotProduct(d, d);
}

} // namespace

QString frequencyText(double hz)
{
    return rf::formatEngineering(hz).trimmed() + u"Hz"_s;
}

double devicePixelsPerUnit(const ChartSurface &surface)
{
    const double ratio = surface.devicePixelRatio();
    // A ratio not above zero counts as 1, so the density does not fall to zero with it.
    return surface.frame().scale() * (ratio > 0.0 ? ratio : 1.0);
}

std::vector<QPointF> traceVertices(double perUnit, std::span<const rf::Complex> gammas)
{
    std::vector<QPointF> vertices;
    if (gammas.empty())
        return vertices;
    // Rounds down, not towards zero, which would merge the pixels on both sides of an axis: -0.4
    // and 0.4 fall in cells -1 and 0.
    auto cell = [perUnit](rf::Complex g) {
        return std::pair{std::floor(g.re * perUnit), std::floor(g.im * perUnit)};
    };
    vertices.emplace_back(gammas.front().re, gammas.front().im);
    auto last = cell(gammas.front());
    for (std::size_t k = 1; k + 1 < gammas.size(); ++k) {
        const auto c = cell(gammas[k]);
        // Compared with the last kept cell only, so a trace that comes back to an earlier pixel
        // gets a vertex there again and keeps its shape.
        if (c == last)
            continue;
        last = c;
        vertices.emplace_back(gammas[k].re, gammas[k].im);
    }
    // Added without the cell test, so the line ends where its label is placed; a single point is
    // not added twice.
    if (gammas.size() > 1)
        vertices.emplace_back(gammas.back().re, gammas.back().im);
    return vertices;
}

void drawTrace(ChartSurface &surface, std::span<const QPointF> vertices,
               std::span<const double> frequencies, std::span<const rf::Complex> gammas)
{
    if (vertices.empty() || gammas.empty() || frequencies.size() != gammas.size())
        return;
    const int width = surface.drawWidth;
    surface.drawWidth = 1;
    const PaletteIndex colour = chart::kTraceColour;
    surface.setPoint(chart::surfaceUnit(vertices.front().x()),
                     chart::surfaceUnit(vertices.front().y()), colour);
    for (std::size_t k = 1; k < vertices.size(); ++k)
        surface.lineTo(chart::surfaceUnit(vertices[k].x()), chart::surfaceUnit(vertices[k].y()),
                       colour);
    label(surface, gammas.front(), frequencies.front());
    if (gammas.size() > 1)
        label(surface, gammas.back(), frequencies.back());
    surface.drawWidth = width;
}

std::optional<std::size_t> traceHit(const ChartFrame &frame, std::span<const rf::Complex> gammas,
                                    double x, double y, double pixels)
{
    const double scale = frame.scale();
    // Written as a negation so that a scale of NaN is turned away too, before the division below.
    if (gammas.empty() || !(scale > 0.0) || !std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
    const double reach = pixels / scale;
    const QPointF p(x, y);
    // Starting at the reach squared lets one comparison both limit and rank the hits: 5 pixels at
    // a scale of 200 reach 0.025 units. Of equal distances the later segment wins.
    double best = reach * reach;
    std::optional<std::size_t> hit;
    auto consider = [&](std::size_t k, double d2, bool nearerFirst) {
        if (d2 <= best) {
            best = d2;
            hit = nearerFirst ? k : k + 1;
        }
    };
    if (gammas.size() == 1) {
        const QPointF d = p - QPointF(gammas[0].re, gammas[0].im);
        consider(0, QPointF::dotProduct(d, d), true);
        return hit;
    }
    for (std::size_t k = 0; k + 1 < gammas.size(); ++k) {
        const QPointF a(gammas[k].re, gammas[k].im);
        const QPointF b(gammas[k + 1].re, gammas[k + 1].im);
        // A cheap test first: a segment whose box is out of reach is skipped.
        if (std::min(a.x(), b.x()) - reach > x || std::max(a.x(), b.x()) + reach < x ||
            std::min(a.y(), b.y()) - reach > y || std::max(a.y(), b.y()) + reach < y)
            continue;
        double along = 0.0;
        const double d2 = squaredDistanceToSegment(p, a, b, &along);
        // The distance is to the segment, not to its ends, so a position beside the middle of a
        // long segment still hits; exactly halfway takes the earlier point.
        consider(k, d2, along <= 0.5);
    }
    return hit;
}

} // namespace measure
