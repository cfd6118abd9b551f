#include "points/markercommands.h"

#include "chart/chartsurface.h"
#include "chart/chartview.h"
#include "chart/sweeps.h"
#include "kernel/appstate.h"
#include "kernel/platform.h"
#include "points/conditionpanel.h"
#include "points/entrytext.h"
#include "points/markerpanel.h"
#include "points/plotpoint.h"
#include "points/pointlist.h"
#include "points/room.h"
#include "points/setmarker.h"
#include "points/workbench.h"
#include "rf/conversions.h"

#include <QLabel>

#include <cmath>

using namespace Qt::StringLiterals;

namespace points {

void markerCommand(Workbench &bench, ValueKind entryKind)
{
    AppState &state = bench.state;
    // Like every command, first commit what was typed into the panel: Zo
    // freezes with the first point, so a typed Zo must count before it.
    bench.conditions.rereadConditions();
    if (!hasRoom(state, bench.platform))
        return;
    state.markerEntryKind = entryKind;
    const int before = state.activePoint;
    SetMarkerDialog dialog(state, bench.surface, bench.platform, &bench.window);
    bench.platform.runModal(dialog);
    if (state.lastPoint == 0)
        bench.shell.enablePointMenus();
    if (state.activePoint <= before)
        return;
    const PointValues v = readPoint(state, state.activePoint, entryKind);
    bench.markers.listPoint(state.activePoint, v.first, v.second, entryKind);
}

void updateMouseReadout(Workbench &bench, float x, float y)
{
    const AppState &state = bench.state;
    const rf::Complex z = rf::gammaToImpedance(x, y, state.zo);
    if (state.chartType == ChartType::Admittance)
        bench.mouseMarker.setText(mouseReadoutText(rf::invertPair(z.re, z.im), true));
    else
        bench.mouseMarker.setText(mouseReadoutText(z, false));
}

void mouseMoved(Workbench &bench, float x, float y)
{
    if (std::fabs(x) <= 1.0f && std::fabs(y) <= 1.0f) {
        bench.platform.setWidgetPointer(bench.view, Platform::Pointer::Crosshair);
        bench.mouseMarker.setVisible(true);
        updateMouseReadout(bench, x, y);
    } else {
        bench.platform.setWidgetPointer(bench.view, Platform::Pointer::Default);
        bench.mouseMarker.setVisible(false);
    }
}

void mousePressed(Workbench &bench, float x, float y)
{
    bench.conditions.rereadConditions();
    if (std::fabs(x) > 1.0f || std::fabs(y) > 1.0f) {
        bench.platform.beep();
        return;
    }
    // The readout shows the clicked value, also while the question is open.
    mouseMoved(bench, x, y);
    placeMouseMarker(bench, x, y);
}

void placeMouseMarker(Workbench &bench, float x, float y)
{
    AppState &state = bench.state;
    if (!hasRoom(state, bench.platform))
        return;
    // With a very large Zo the rim can lie beyond the double range.
    const rf::Complex z = rf::gammaToImpedance(x, y, state.zo);
    if (!isStorable(state, z.re, z.im, ValueKind::Impedance)) {
        bench.platform.beep();
        return;
    }
    chart::dotAt(bench.surface, x, y, chart::kLightGrey);
    bench.platform.beep();
    bench.view.setAsking(true);
    const Platform::Answer answer = bench.platform.messageBox(
        u"マウスマーカをマーカリストに追加しますか"_s, u"Tarquil"_s, Platform::StyleQuestion);
    bench.view.setAsking(false);
    if (answer != Platform::Answer::Ok) {
        chart::dotAt(bench.surface, x, y, chart::kWhite);
        return;
    }
    plotPoint(bench.surface, state, z,
              {chart::pointColour(state.lastPoint + 1), PointText::NextNumber});
    addPoint(state, z.re, z.im, ValueKind::Impedance, QString(), QString());
    if (state.lastPoint == 0)
        bench.shell.enablePointMenus();
    // Listed as stored, so that the entry is the one every later relisting
    // writes: near the short circuit the stored point's impedance is not
    // the clicked one to the last digit.
    const ValueKind kind =
        state.chartType == ChartType::Admittance ? ValueKind::Admittance : ValueKind::Impedance;
    const PointValues v = readPoint(state, state.lastPoint, kind);
    bench.markers.listPoint(state.lastPoint, v.first, v.second, kind);
}

void clearAll(Workbench &bench)
{
    const BusyScope busy(bench.shell);
    bench.shell.disablePointMenus();
    bench.conditions.refreshZoDisplay();
    // The Q cursor needs a real Zo.
    if (bench.state.zo.im != 0.0)
        Q_EMIT bench.conditions.qCursorAllowed(false);
    bench.conditions.showFrequency();
    bench.shell.clearAndShowChart();
    bench.mouseMarker.clear();
    bench.markers.clearList();
    clearPoints(bench.state);
}

} // namespace points
