/*
 * Names the difference between two designs by testing their parts in a fixed order and returning
 * at the first that differs. A changed number of points is settled first, by a helper that tells
 * adding from erasing; the points are compared one by one only when all the earlier tests agree.
 * When a step changes several things, the order therefore decides which one is named.
 */
#include "document/stepname.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace document {

namespace {

using formats::Design;
using formats::DesignPoint;

// Each point is wrapped in an otherwise default design, so the comparison follows the bit-for-bit
// rule of formats::identical.
bool samePoint(const DesignPoint &a, const DesignPoint &b)
{
    Design x, y;
    x.points = {a};
    y.points = {b};
    return formats::identical(x, y);
}

QString pointsName(const Design &before, const Design &after)
{
    const std::size_t was = before.points.size();
    const std::size_t now = after.points.size();
    if (now == 0)
        return u"clear"_s;
    if (now < was) {
        std::size_t i = 0;
        // Stops at the first place where the lists disagree. With marker 1 of four erased, point 0
        // matches and the old 1 meets the former 2, so i is 1; if the last was erased, i runs up
        // to now, which is its index.
        while (i < now && samePoint(before.points[i], after.points[i]))
            ++i;
        return now + 1 == was ? u"erase marker %1"_s.arg(i) : u"erase markers"_s;
    }
    if (now == was + 1) {
        const DesignPoint &added = after.points.back();
        return added.opCode.trimmed().isEmpty() ? u"marker %1"_s.arg(was)
                                                : u"rotation to point %1"_s.arg(was);
    }
    // Going from 2 points to 5 gives "points 2 to 4".
    return u"points %1 to %2"_s.arg(was).arg(now - 1);
}

QString cursorName(std::size_t was, std::size_t now, const QString &what)
{
    return now > was ? what : u"erase "_s + what;
}

} // namespace

QString stepName(const Design &before, std::size_t keptBefore, const Design &after,
                 std::size_t keptAfter)
{
    if (before.points.size() != after.points.size())
        return pointsName(before, after);
    if (before.frequencyHz != after.frequencyHz)
        return u"frequency"_s;
    if (before.zo.re != after.zo.re || before.zo.im != after.zo.im)
        return u"Zo"_s;
    if (before.chartType != after.chartType) {
        static const QString charts[] = {u"impedance chart"_s, u"admittance chart"_s,
                                         u"immittance chart"_s};
        return after.chartType >= 0 && after.chartType <= 2 ? charts[after.chartType]
                                                            : u"chart type"_s;
    }
    if (before.swrCursors.size() != after.swrCursors.size())
        return cursorName(before.swrCursors.size(), after.swrCursors.size(), u"SWR cursor"_s);
    if (before.qCursors.size() != after.qCursors.size())
        return cursorName(before.qCursors.size(), after.qCursors.size(), u"Q line"_s);
    // If only the kept counts differ, the curve lists are equally long and the step is named as an
    // erasure.
    if (before.curves.size() != after.curves.size() || keptBefore != keptAfter)
        return after.curves.size() > before.curves.size() ? u"constant curve"_s
                                                          : u"erase constant curve"_s;
    for (std::size_t i = 0; i < after.points.size(); ++i) {
        const DesignPoint &a = before.points[i];
        const DesignPoint &b = after.points[i];
        if (!samePoint(a, b))
            return a.kind != b.kind ? u"notation of point %1"_s.arg(i) : u"point %1"_s.arg(i);
    }
    // Reached by differences not tested above, such as another active point or a changed
    // measurement.
    return u"change"_s;
}

} // namespace document
