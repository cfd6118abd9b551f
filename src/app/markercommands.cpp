// The main window's marker commands: placing markers through the marker
// dialog and with the mouse, and the readout that follows the pointer.
#include "app/mainwindow.h"

#include "app/appstate.h"
#include "app/platform.h"
#include "chart/chartview.h"
#include "chart/sweeps.h"
#include "points/entrytext.h"
#include "points/markerpanel.h"
#include "points/plotpoint.h"
#include "points/pointlist.h"
#include "points/setmarker.h"
#include "rf/conversions.h"
#include "rotation/room.h"

#include <QLabel>

#include <cmath>

using namespace Qt::StringLiterals;

// Whether a point was added is judged from the state alone: the dialog's result code is dropped,
// and a rise in activePoint is what gets a new row into the marker list.
void ChartWindow::markerCommand(const QString &entryKind)
{
    // Like every command, first commit what was typed into the panel: Zo
    // freezes with the first point, so a typed Zo must count before it.
    rereadConditions();
    if (!hasRoom(state_, platform_))
        return;
    // Set before the dialog is built, since the dialog works on the same state.
    state_.markerEntryKind = entryKind;
    const int before = state_.activePoint;
    SetMarkerDialog dialog(state_, surface_, platform_, this);
    platform_.runModal(dialog);
    // Indexes start at 0, so 0 here means exactly one point. Closing the dialog without adding to
    // a single point comes through here too, so enabling the menus must bear repeating.
    if (state_.lastPoint == 0)
        enablePointMenus();
    if (state_.activePoint <= before)
        return;
    // Anything but Y or S is read back as an impedance.
    const ValueKind kind = entryKind == u"Y"_s   ? ValueKind::Admittance
                           : entryKind == u"S"_s ? ValueKind::ReflectionPolar
                                                 : ValueKind::Impedance;
    const points::PointValues v = points::readPoint(state_, state_.activePoint, kind);
    markers_->listPoint(state_.activePoint, v.first, v.second, kind);
}

void ChartWindow::updateMouseReadout(float x, float y)
{
    // The position is the reflection coefficient itself. At the centre (0, 0) with Zo = 50 the
    // impedance is 50 + j0, and the admittance chart shows its inverse, 0.02 + j0.
    const rf::Complex z = rf::gammaToImpedance(x, y, state_.zo);
    if (state_.chartType == ChartType::Admittance)
        mouseMarker_->setText(points::mouseReadoutText(rf::invertPair(z.re, z.im), true));
    else
        mouseMarker_->setText(points::mouseReadoutText(z, false));
}

void ChartWindow::onMouseMoved(float x, float y)
{
    // The bounds are a square with its edges included, not the unit circle: (0.9, 0.9) passes with
    // a radius of about 1.27.
    if (std::fabs(x) <= 1.0f && std::fabs(y) <= 1.0f) {
        platform_.setWidgetPointer(*view_, Platform::Pointer::Crosshair);
        mouseMarker_->setVisible(true);
        updateMouseReadout(x, y);
    } else {
        platform_.setWidgetPointer(*view_, Platform::Pointer::Default);
        mouseMarker_->setVisible(false);
    }
}

void ChartWindow::onMousePressed(float x, float y)
{
    // Committed before any conversion, because the readout and the new marker both depend on Zo.
    rereadConditions();
    if (std::fabs(x) > 1.0f || std::fabs(y) > 1.0f) {
        platform_.beep();
        return;
    }
    updateMouseReadout(x, y);
    placeMouseMarker(x, y);
}

void ChartWindow::placeMouseMarker(float x, float y)
{
    if (!hasRoom(state_, platform_))
        return;
    // With a very large Zo the rim can lie beyond the double range.
    const rf::Complex z = rf::gammaToImpedance(x, y, state_.zo);
    // Tested before anything is drawn, so a refused position leaves no dot behind.
    if (!points::isStorable(state_, z.re, z.im, ValueKind::Impedance)) {
        platform_.beep();
        return;
    }
    // The trial dot shows where the marker would land while the question is open; on refusal the
    // same dot is drawn again with 15 in place of 7.
    chart::dotAt(surface_, x, y, 7);
    platform_.beep();
    const Platform::Answer answer = platform_.messageBox(
        u"マウスマーカをマーカリストに追加しますか"_s, u"Tarquil"_s, Platform::StyleQuestion);
    if (answer != Platform::Answer::Ok) {
        chart::dotAt(surface_, x, y, 15);
        return;
    }
    // Plotted before it is stored, so the new point's index is still lastPoint + 1. The remainder
    // wraps the last argument: index 15 gives 15, index 16 gives 0.
    points::plotPoint(surface_, state_, z, (state_.lastPoint + 1) % 16);
    points::addPoint(state_, z.re, z.im, ValueKind::Impedance, QString(), QString());
    if (state_.lastPoint == 0)
        enablePointMenus();
    // The point is stored as an impedance whatever the chart; only the listed pair is inverted.
    if (state_.chartType == ChartType::Admittance) {
        const rf::Complex yv = rf::invertPair(z.re, z.im);
        markers_->listPoint(state_.lastPoint, yv.re, yv.im, ValueKind::Admittance);
    } else {
        markers_->listPoint(state_.lastPoint, z.re, z.im, ValueKind::Impedance);
    }
}
