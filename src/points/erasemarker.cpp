#include "points/erasemarker.h"

#include "chart/chartsurface.h"
#include "chart/cursorcommands.h"
#include "kernel/appstate.h"
#include "kernel/platform.h"
#include "points/conditionpanel.h"
#include "points/markerpanel.h"
#include "points/pointlist.h"
#include "points/workbench.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace points {

void eraseMarkerCommand(Workbench &bench)
{
    AppState &state = bench.state;
    bench.conditions.rereadConditions();
    // The menu item is disabled with an empty list; a stray call does nothing.
    if (state.activePoint < 0 || state.activePoint > state.lastPoint)
        return;
    bench.platform.beep();
    const QString text =
        u"マーカー "_s + u' ' + QString::number(state.activePoint) + u" を削除します"_s;
    if (bench.platform.messageBox(text, u"Erase Marker"_s, Platform::StyleQuestion) !=
        Platform::Answer::Ok)
        return;
    eraseActivePoint(state);
    const BusyScope busy(bench.shell);
    bench.surface.clear();
    bench.markers.clearList();
    bench.shell.showChartOfType();
    bench.shell.rebuildPoints();
    if (state.lastPoint < 0)
        bench.shell.disablePointMenus(); // and empties the cursor lists
    // The listed cursors and Q lines stay on the chart, as after any rebuild.
    chart::redrawCursors(bench);
}

void eraseActivePoint(AppState &state)
{
    const int erased = state.activePoint;
    const int last = std::min<int>(state.lastPoint, kPointSlots - 1);
    if (erased < 0 || erased > last)
        return;
    for (int i = 0; i <= last; ++i) {
        ChartPoint &p = state.points[std::size_t(i)];
        if (p.parent == erased) {
            p.parent = -1;
            p.opCode = u"MK"_s;
            p.label = QString(kLabelWidth, u' ');
            p.labelLength = 0;
        }
    }
    for (int i = erased + 1; i <= last; ++i)
        shiftPointDown(state, i, erased);
    state.lastPoint = std::int16_t(last - 1);
    if (state.lastPoint < state.activePoint)
        state.activePoint = state.lastPoint;
}

void relistPoints(Workbench &bench)
{
    // Listing a point makes it the active one; the active point is listed
    // last, so it is again afterwards.
    const std::int16_t active = bench.state.activePoint;
    for (int i = 0; i <= bench.state.lastPoint; ++i)
        bench.markers.showPoint(i);
    bench.state.activePoint = active;
    if (active >= 0)
        bench.markers.showPoint(active);
}

} // namespace points
