/*
 * Connects an open measurement to the menus, the mouse and the redraw of the chart. The From
 * measurement window and a click on the trace both end in placeMeasured, which sets the operating
 * frequency, plots the value, adds it to the points and lists it, in that order. Pointer moves and
 * clicks away from the trace go on to the points' own handlers. Γ depends on Zo, so the conditions
 * are read again before a value is taken from the measurement, and Zo must stay the same until
 * that value is placed.
 */
#include "measure/measurecommands.h"

#include "chart/chartsurface.h"
#include "chart/chartview.h"
#include "chart/sweeps.h"
#include "kernel/appstate.h"
#include "kernel/platform.h"
#include "measure/measurement.h"
#include "measure/measuremessages.h"
#include "measure/openmeasurement.h"
#include "measure/trace.h"
#include "points/conditionpanel.h"
#include "points/markercommands.h"
#include "points/markerpanel.h"
#include "points/plotpoint.h"
#include "points/pointlist.h"
#include "points/room.h"
#include "points/workbench.h"
#include "rf/conversions.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include <algorithm>
#include <charconv>
#include <cmath>

using namespace Qt::StringLiterals;

namespace measure {

namespace {

// The shortest text that reads back to the same frequency, so the panel's
// commit stores exactly the measured one.
QString exactText(double hz)
{
    // The longest shortest-form double has 24 characters, so 32 are enough. The text is not
    // null-terminated, hence the explicit length below.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, hz).ptr;
    return QString::fromLatin1(buffer, end - buffer);
}

std::optional<std::size_t> hitAt(const Workbench &bench, const Measurement &measurement, float x,
                                 float y)
{
    // Positions outside the square around the unit circle can't hit the trace, which spares the
    // search.
    if (!measurement.isOpen() || std::fabs(x) > 1.0f || std::fabs(y) > 1.0f)
        return std::nullopt;
    return traceHit(bench.surface.frame(), measurement.gammas(bench.state.zo), x, y, kTraceReach);
}

const QString kTagName = QStringLiteral("MeasuredFrequency");

// The readout's panel has no room for a frequency beside the value, so the
// nearest measured frequency goes in a tag that follows the pointer along
// the trace. It is no part of the picture: printing leaves it out.
QLabel *makeTag(QWidget &view)
{
    auto *tag = new QLabel(&view);
    tag->setObjectName(kTagName);
    // Otherwise the tag would take the mouse events whenever the pointer ran over it, and the
    // chart would miss them.
    tag->setAttribute(Qt::WA_TransparentForMouseEvents);
    tag->setAutoFillBackground(true);
    tag->setFrameShape(QFrame::Box);
    tag->setMargin(2);
    QPalette palette = tag->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 225));
    palette.setColor(QPalette::WindowText, Qt::black);
    tag->setPalette(palette);
    return tag;
}

} // namespace

CommandTable commands(Workbench &bench, Measurement &measurement)
{
    // The actions copy these pointers, so the workbench and the measurement must outlive the
    // command table.
    Workbench *b = &bench;
    Measurement *m = &measurement;
    return {
        {.id = u"OpenMeasurement"_s,
         .caption = u"Open measurement..."_s,
         .menu = u"M_program"_s,
         .group = u"MeasurementDash"_s,
         .run = [b, m] { openMeasurementCommand(*b, *m); }},
        {.id = u"CloseMeasurement"_s,
         .caption = u"Close measurement"_s,
         .menu = u"M_program"_s,
         .group = u"MeasurementDash"_s,
         .run = [b, m] { closeMeasurementCommand(*b, *m); }},
        {.id = u"FromMeasurement"_s,
         .caption = u"From measurement..."_s,
         .menu = u"M_marker"_s,
         .group = u"MeasurementMarkerDash"_s,
         .run = [b, m] { fromMeasurementCommand(*b, *m); }},
    };
}

void enableWhileOpen(Measurement &measurement, std::vector<QAction *> items)
{
    auto enable = [items](bool open) {
        for (QAction *item : items)
            item->setEnabled(open);
    };
    // The callback runs on a later open or close, so the present state is applied by hand first.
    enable(measurement.isOpen());
    measurement.setOpenChanged(enable);
}

void fromMeasurementCommand(Workbench &bench, Measurement &measurement)
{
    // An edit still pending in the conditions may change Zo, and the window is given the Γ values
    // for one Zo.
    bench.shell.rereadConditions();
    if (!measurement.isOpen()) {
        bench.platform.beep();
        return;
    }
    if (!hasRoom(bench.state, bench.platform))
        return;
    FromMeasurementDialog dialog(bench.state, bench.platform, measurement.frequencies(),
                                 measurement.gammas(bench.state.zo), &bench.window);
    if (bench.platform.runModal(dialog) != QDialog::Accepted || !dialog.pick())
        return;
    placeMeasured(bench, measurement, *dialog.pick());
}

void placeMeasured(Workbench &bench, Measurement &measurement, const Pick &pick)
{
    AppState &state = bench.state;
    // Checked here as well as in the callers, since this function can be called by itself.
    if (!hasRoom(state, bench.platform))
        return;
    // The pick's Γ is taken against the present Zo; one worked out for another Zo would give the
    // wrong impedance.
    const rf::Complex z = rf::gammaToImpedance(pick.gamma.re, pick.gamma.im, state.zo);
    if (!points::isStorable(state, z.re, z.im, ValueKind::Impedance)) {
        bench.platform.beep();
        return;
    }
    if (state.frequencyHz != pick.hz) {
        // Goes through the panel's box so that its question about existing points is asked.
        // exactText reads back to the same double, which makes the exact comparison after the
        // commit valid.
        bench.conditions.frequency->setText(exactText(pick.hz));
        bench.conditions.commitFrequency();
        if (state.frequencyHz != pick.hz)
            return; // the user kept the old frequency: the value belongs to another
    }
    // Plotted before it is added, because the colour and the number are those of the next point;
    // after addPoint both would be one too far.
    points::plotPoint(bench.surface, state, z,
                      {chart::pointColour(state.lastPoint + 1), points::PointText::NextNumber});
    points::addPoint(state, z.re, z.im, ValueKind::Impedance, QString(), QString());
    // Index 0 means that this was the first point.
    if (state.lastPoint == 0)
        bench.shell.enablePointMenus();
    // Notes the point as it was stored, since it is later recognised by comparing its bits.
    measurement.notePlacedPoint(state.points[std::size_t(state.lastPoint)]);
    const ValueKind kind =
        state.chartType == ChartType::Admittance ? ValueKind::Admittance : ValueKind::Impedance;
    const points::PointValues v = points::readPoint(state, state.lastPoint, kind);
    bench.markers.listPoint(state.lastPoint, v.first, v.second, kind);
}

void pointerMoved(Workbench &bench, const Measurement &measurement, float x, float y)
{
    // The points' handler runs first in any case; the tag comes on top of it.
    points::mouseMoved(bench, x, y);
    const std::optional<std::size_t> k = hitAt(bench, measurement, x, y);
    // The tag is made at the first hit, then found again by name and reused.
    QLabel *tag = bench.view.findChild<QLabel *>(kTagName, Qt::FindDirectChildrenOnly);
    if (!k) {
        if (tag)
            tag->hide();
        return;
    }
    if (!tag)
        tag = makeTag(bench.view);
    tag->setText(messages::readoutFrequency(frequencyText(measurement.frequencies()[*k])));
    // Sized before it is moved, because the limits below use its width and height.
    tag->adjustSize();
    // Below and right of the pointer, inside the picture.
    const QPoint at = bench.surface.frame().toPixel(QPointF(x, y)).toPoint() + QPoint(12, 14);
    // In a view 600 pixels wide, a tag of 80 wanted at 602 is set at 520, so it stays whole at the
    // right edge.
    tag->move(std::min(at.x(), bench.view.width() - tag->width()),
              std::min(at.y(), bench.view.height() - tag->height()));
    tag->show();
    tag->raise();
}

void chartPressed(Workbench &bench, Measurement &measurement, float x, float y)
{
    // Without a measurement the click is the chart's own, step for step.
    if (!measurement.isOpen()) {
        points::mousePressed(bench, x, y);
        return;
    }
    // Zo may change with the commit, and the trace with it.
    bench.conditions.rereadConditions();
    const std::optional<std::size_t> k = hitAt(bench, measurement, x, y);
    if (!k) {
        points::mousePressed(bench, x, y);
        return;
    }
    pointerMoved(bench, measurement, x, y);
    if (!hasRoom(bench.state, bench.platform))
        return;
    const Pick pick{measurement.frequencies()[*k], measurement.gammas(bench.state.zo)[*k], false};
    // Marks the value in question on the trace while the message box is open.
    chart::dotAt(bench.surface, pick.gamma.re, pick.gamma.im, chart::kLightGrey);
    bench.platform.beep();
    bench.view.setAsking(true);
    const Platform::Answer answer = bench.platform.messageBox(
        u"マウスマーカをマーカリストに追加しますか"_s, u"Tarquil"_s, Platform::StyleQuestion);
    bench.view.setAsking(false);
    // The count tells whether a marker was added. The answer alone would not, as placeMeasured can
    // still turn the value down after OK, and then the grey dot has to be painted white too.
    const int before = bench.state.lastPoint;
    if (answer == Platform::Answer::Ok)
        placeMeasured(bench, measurement, pick);
    if (bench.state.lastPoint == before)
        chart::dotAt(bench.surface, pick.gamma.re, pick.gamma.im, chart::kWhite);
}

void drawOpenTrace(ChartSurface &surface, const Measurement &measurement, const AppState &state)
{
    if (measurement.isOpen())
        drawTrace(surface, measurement.traceVertices(state.zo, devicePixelsPerUnit(surface)),
                  measurement.frequencies(), measurement.gammas(state.zo));
}

} // namespace measure
