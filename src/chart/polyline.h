// From a polyline's points to the segments the rasteriser draws: the
// mapping to device pixels, the simplification of steps in fractions of a
// pixel (a chord may replace a run of points that all lie within a
// tolerance of it), and the clipping to the guarded area. The surface does
// this as it draws, the bands for polylines whose points come late.
#pragma once

#include "chart/raster.h"

#include <QPointF>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace chart {

// Points of a polyline closer than this (device pixels) to the chord that
// replaces them are not drawn one by one.
inline constexpr double kSimplifyTolerance = 1.0 / 16.0;

// The chart frame's mapping of surface units to device pixels, taken apart
// so that it can be applied to many points, and on any thread.
struct DeviceMapping
{
    double scale = 0.0; // logical pixels per unit
    double left = 0.0;
    double top = 0.0;
    double ratio = 1.0; // device pixels per logical one

    // As ChartFrame::toPixel, then times the ratio: the same operations in
    // the same order.
    QPointF operator()(float x, float y) const
    {
        return QPointF((double(x) - left) * scale * ratio, (top - double(y)) * scale * ratio);
    }
};

// Calls keep(point) for each point of a finite run that a chord cannot
// skip, in order: every point left out lies within `tolerance` of the chord
// that replaces it. The first and last points stay.
//
// Sleeve fitting in one pass: the chord from the anchor may go on while
// every skipped point stays within tolerance of it with its foot on it.
// Directions are compared only by the sign of cross products, so they are
// kept unnormalised, and distances squared: one square root per point.
template <typename Keep>
inline void simplify(const QPointF *p, qsizetype n, double tolerance, Keep keep)
{
    auto cross = [](QPointF a, QPointF b) { return a.x() * b.y() - a.y() * b.x(); };
    const double tolerance2 = tolerance * tolerance;
    keep(p[0]);
    QPointF anchor = p[0];
    qsizetype last = 0;
    bool windowed = false;
    QPointF lo;             // the allowed chord directions run counter-clockwise
    QPointF hi;             // from lo to hi
    double farthest2 = 0.0; // of the points the chord would skip
    for (qsizetype i = 1; i < n;) {
        const QPointF v = p[i] - anchor;
        const double r2 = v.x() * v.x() + v.y() * v.y();
        if (r2 < farthest2 || (windowed && (cross(lo, v) < 0.0 || cross(v, hi) < 0.0))) {
            keep(p[last]); // p[i] cannot end this chord: p[last] does
            anchor = p[last];
            windowed = false;
            farthest2 = 0.0;
            continue; // p[i] always fits a fresh chord
        }
        if (r2 > tolerance2) {
            // The two tangents from the anchor to the circle of tolerance
            // around p[i], each scaled by |v|^2.
            const double c = std::sqrt(r2 - tolerance2);
            const QPointF right(v.x() * c + v.y() * tolerance, v.y() * c - v.x() * tolerance);
            const QPointF left(v.x() * c - v.y() * tolerance, v.y() * c + v.x() * tolerance);
            if (!windowed) {
                lo = right;
                hi = left;
                windowed = true;
            } else {
                if (cross(lo, right) > 0.0)
                    lo = right;
                if (cross(left, hi) > 0.0)
                    hi = left;
            }
        }
        farthest2 = std::max(farthest2, r2);
        last = i++;
    }
    if (last > 0)
        keep(p[last]);
}

// Calls segment(a, b) for each segment the polyline p[0..n) (device pixels)
// is drawn with: runs of finite points simplified, each chord clipped to
// `guard` and dropped where nothing is left. A lone point between
// unreachable ones has no segment.
template <typename Segment>
inline void forEachDrawnSegment(const QPointF *p, qsizetype n, const QRectF &guard, Segment segment)
{
    // The guard always has an area, so this is QRectF::contains, inline.
    const double left = guard.left();
    const double right = guard.right();
    const double top = guard.top();
    const double bottom = guard.bottom();
    auto inGuard = [&](QPointF q) {
        return q.x() >= left && q.x() <= right && q.y() >= top && q.y() <= bottom;
    };
    auto finite = [](QPointF q) { return std::isfinite(q.x()) && std::isfinite(q.y()); };
    for (qsizetype i = 0; i < n;) {
        if (!finite(p[i])) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < n && finite(p[end]))
            ++end;
        QPointF previous;
        bool first = true;
        simplify(p + i, end - i, kSimplifyTolerance, [&](QPointF q) {
            if (!first) {
                QPointF a = previous;
                QPointF b = q;
                if ((inGuard(a) && inGuard(b)) || raster::clipSegment(a, b, guard))
                    segment(a, b);
            }
            previous = q;
            first = false;
        });
        i = end;
    }
}

} // namespace chart
