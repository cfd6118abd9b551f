// The path replay: after the chart has been cleared, every stored point is
// drawn again, and for a point a rotation produced, the path from its parent
// to it: a straight segment of the impedance or admittance plane for a
// lumped or complex element, the arc of a line section worked out again from
// its label.
#include "rotation/replay.h"

#include "chart/sweeps.h"
#include "kernel/appstate.h"
#include "points/plotpoint.h"
#include "points/pointlist.h"
#include "rf/conversions.h"
#include "rotation/elements.h"
#include "rotation/linelabel.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace rotation {

namespace {

constexpr int kPathSteps = 800;
constexpr int kLineSteps = 400;

rf::Complex read(const AppState &state, int i, ValueKind kind)
{
    const points::PointValues v = points::readPoint(state, i, kind);
    return {v.first, v.second};
}

// A plain marker: its dot in the colour of its index, and its number.
void replayMarker(ChartSurface &surface, const AppState &state, int i)
{
    const ChartPoint &p = state.points[std::size_t(i)];
    chart::dotAt(surface, p.gamma.re, p.gamma.im, chart::pointColour(i));
    points::printPointNumber(surface, state, p.gamma, i, false);
}

void replaySeriesPath(ChartSurface &surface, const AppState &state, int i)
{
    // A rotation's point always has an earlier parent.
    if (i <= 0)
        return;
    const rf::Complex s = read(state, state.points[std::size_t(i)].parent, ValueKind::Impedance);
    const rf::Complex e = read(state, i, ValueKind::Impedance);
    points::plotPoint(surface, state, e, {chart::pointColour(i), points::PointText::None});
    points::printPointNumber(surface, state, state.points[std::size_t(i)].gamma, i, true);
    chart::sweepZ(surface, state, s, e, kPathSteps, chart::pointColour(i));
}

void replayParallelPath(ChartSurface &surface, const AppState &state, int i)
{
    if (i <= 0)
        return;
    const rf::Complex s = read(state, state.points[std::size_t(i)].parent, ValueKind::Admittance);
    const rf::Complex e = read(state, i, ValueKind::Admittance);
    points::plotPoint(surface, state, rf::invertPair(e.re, e.im),
                      {chart::pointColour(i), points::PointText::None});
    points::printPointNumber(surface, state, state.points[std::size_t(i)].gamma, i, true);
    chart::sweepY(surface, state, s, e, kPathSteps, chart::pointColour(i));
}

void replayLinePath(ChartSurface &surface, const AppState &state, int i)
{
    if (i <= 0)
        return;
    const rf::Complex s = read(state, state.points[std::size_t(i)].parent, ValueKind::Impedance);
    const LineSection line = readLineLabel(state, i);
    const rf::Complex end = chart::sweepLine(surface, state, s, line.lineImpedance,
                                             line.lengthMetres, kLineSteps, chart::pointColour(i));
    points::plotPoint(surface, state, end, {chart::pointColour(i), points::PointText::None});
    points::printPointNumber(surface, state, state.points[std::size_t(i)].gamma, i, true);
}

} // namespace

void replayPaths(ChartSurface &surface, const AppState &state)
{
    const int last = std::min<int>(state.lastPoint, kPointSlots - 1);
    for (int i = 0; i <= last; ++i) {
        const RotationElement *element = findRotationElement(state.points[std::size_t(i)].opCode);
        // A marker placed by value or mouse ("  "), or one whose parent was
        // erased ("MK"), has no path.
        if (!element) {
            replayMarker(surface, state, i);
            continue;
        }
        switch (element->plane) {
        case ElementPlane::Series:
            replaySeriesPath(surface, state, i);
            break;
        case ElementPlane::Parallel:
            replayParallelPath(surface, state, i);
            break;
        case ElementPlane::Line:
            replayLinePath(surface, state, i);
            break;
        }
    }
}

} // namespace rotation
