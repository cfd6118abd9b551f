// Fewer points for a polyline that steps in fractions of a pixel: a chord
// may replace a run of points that all lie within a tolerance of it.
#pragma once

#include <QPointF>

#include <algorithm>
#include <cmath>

namespace chart {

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

} // namespace chart
