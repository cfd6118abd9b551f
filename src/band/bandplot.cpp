/*
 * Plots samples against frequency and reads out the one nearest the pointer. setData stores the
 * samples, fits the vertical range and asks for a repaint; painting then places values through xOf
 * and yOf, which depend on that range and on the first and last frequency. Pointer moves run the
 * horizontal mapping backwards to find a sample and emit its text. That search needs the
 * frequencies in ascending order.
 */
#include "band/bandplot.h"

#include "band/bandmessages.h"
#include "band/plotaxis.h"
#include "network/numbertext.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace band {

namespace {

constexpr double kLeft = 58.0;
constexpr double kRight = 14.0;
constexpr double kTop = 12.0;
constexpr double kBottom = 34.0;
// Far beyond the widget, but a number the painter takes: a value off the
// axis (an SWR of 1e30) is drawn towards it and clipped.
constexpr double kFarOff = 1e5;

const QColor kGridColour(220, 220, 220);
const QColor kAxisColour(90, 90, 90);
const QColor kEdgeColour(200, 0, 0);
const QColor kThresholdColour(200, 0, 0, 140);
const QColor kDesignColour(0, 0, 160);

} // namespace

// Ignores the sample's valid flag; fitRange and paintEvent test it themselves before they use the
// value.
double valueOf(const network::Sample &sample, Quantity quantity)
{
    switch (quantity) {
    case Quantity::Swr:
        return sample.swr;
    case Quantity::ReturnLoss:
        return sample.returnLossDb;
    case Quantity::GammaMagnitude:
        return std::hypot(sample.gamma.re, sample.gamma.im);
    }
    return sample.swr;
}

BandPlot::BandPlot(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"BandPlot"_s);
    // Without tracking, move events would come only while a button is held, and hovering would
    // read nothing.
    setMouseTracking(true);
    setMinimumSize(360, 220);
    // Qt then skips clearing the background, so paintEvent has to fill the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(u"Band response plot"_s);
}

void BandPlot::setData(PlotData data)
{
    data_ = std::move(data);
    // Reads data_, so it has to follow the assignment.
    fitRange();
    update();
}

void BandPlot::fitRange()
{
    const double threshold = thresholdIn(data_.quantity, data_.thresholdSwr);
    double highest = 0.0;
    for (const network::Sample &s : data_.samples) {
        const double v = valueOf(s, data_.quantity);
        // An infinite value would take over the maximum, so it is left out with the invalid
        // samples; with none left, highest stays 0.
        if (s.valid && std::isfinite(v))
            highest = std::max(highest, v);
    }
    switch (data_.quantity) {
    case Quantity::Swr:
        bottom_ = 1.0;
        top_ = 1.0 + roundUp(std::clamp(highest, threshold * 1.5, 21.0) - 1.0);
        break;
    case Quantity::ReturnLoss:
        bottom_ = 0.0;
        top_ = 10.0 * std::ceil(std::clamp(highest, threshold + 10.0, 60.0) / 10.0);
        break;
    case Quantity::GammaMagnitude:
        bottom_ = 0.0;
        top_ = 1.0;
        break;
    }
}

QRectF BandPlot::plotArea() const
{
    // At least one unit each way, so mouseMoveEvent can divide by the width even in a tiny widget.
    return QRectF(kLeft, kTop, std::max(1.0, width() - kLeft - kRight),
                  std::max(1.0, height() - kTop - kBottom));
}

double BandPlot::xOf(double hz) const
{
    const QRectF a = plotArea();
    if (data_.frequenciesHz.size() < 2)
        return a.left();
    const double f0 = data_.frequenciesHz.front();
    const double f1 = data_.frequenciesHz.back();
    // Linear and not limited to the area: with 800 to 1200 MHz across 288 units, 900 MHz lies 72
    // units from the left side, and 1300 MHz lies beyond the right one.
    return a.left() + (hz - f0) / (f1 - f0) * a.width();
}

double BandPlot::yOf(double value) const
{
    const QRectF a = plotArea();
    // Larger values lie higher, so the offset is taken from the bottom: on a 1 to 3 axis, 174 high
    // and ending at y 186, a value of 2 gives 186 - 87 = 99.
    const double y = a.bottom() - (value - bottom_) / (top_ - bottom_) * a.height();
    return std::clamp(y, -kFarOff, kFarOff);
}

void BandPlot::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF a = plotArea();
    const QFontMetricsF metrics(font());

    QPen grid(kGridColour, 0);
    QPen axis(kAxisColour, 0);
    // The grid and its tick labels.
    if (data_.frequenciesHz.size() >= 2) {
        const double f0 = data_.frequenciesHz.front();
        const double f1 = data_.frequenciesHz.back();
        // About one tick per 90 units, and at least two: a width of 288 asks for 3.
        const int wanted = std::max(2, int(a.width() / 90.0));
        for (const double hz : axisTicks(f0, f1, wanted)) {
            const double x = xOf(hz);
            p.setPen(grid);
            p.drawLine(QPointF(x, a.top()), QPointF(x, a.bottom()));
            p.setPen(axis);
            const QString text = network::frequencyText(hz);
            const double w = metrics.horizontalAdvance(text);
            p.drawText(
                QPointF(std::clamp(x - w / 2, 0.0, width() - w), a.bottom() + 4 + metrics.ascent()),
                text);
        }
    }
    for (const double v : axisTicks(bottom_, top_, std::max(2, int(a.height() / 40.0)))) {
        const double y = yOf(v);
        p.setPen(grid);
        p.drawLine(QPointF(a.left(), y), QPointF(a.right(), y));
        p.setPen(axis);
        const QString text = network::significantText(v, 3);
        p.drawText(
            QPointF(a.left() - 6 - metrics.horizontalAdvance(text), y + metrics.ascent() / 2 - 1),
            text);
    }
    p.setPen(axis);
    p.drawText(QPointF(4, metrics.ascent()), quantityName(data_.quantity));
    p.drawRect(a);

    // From here to restore, drawing is confined to the area, since band edges, the design
    // frequency and large values can fall outside it.
    p.save();
    p.setClipRect(a);
    // The threshold, the design frequency and the band edges.
    p.setPen(QPen(kThresholdColour, 0, Qt::DashLine));
    const double ty = yOf(thresholdIn(data_.quantity, data_.thresholdSwr));
    p.drawLine(QPointF(a.left(), ty), QPointF(a.right(), ty));
    p.setPen(QPen(kDesignColour, 0, Qt::DashLine));
    const double dx = xOf(data_.designHz);
    p.drawLine(QPointF(dx, a.top()), QPointF(dx, a.bottom()));
    p.setPen(QPen(kEdgeColour, 0));
    for (const std::optional<double> &edge : {data_.lowerEdgeHz, data_.upperEdgeHz}) {
        if (edge)
            p.drawLine(QPointF(xOf(*edge), a.top()), QPointF(xOf(*edge), a.bottom()));
    }

    // The curve, broken where a sample has no value, and held just outside
    // the area where it leaves it: the clip cuts it at the edge, and the
    // stroke stays short whatever the value (an SWR of 1e30).
    QPen curve(data_.colour, 1.5);
    curve.setCosmetic(true);
    p.setPen(curve);
    p.setBrush(Qt::NoBrush);
    QPolygonF run;
    // A run of one sample between gaps has no segment to draw, so it is shown as a dot.
    const auto flush = [&] {
        if (run.size() > 1)
            p.drawPolyline(run);
        else if (run.size() == 1)
            p.drawPoint(run.front());
        run.clear();
    };
    for (std::size_t i = 0; i < data_.samples.size() && i < data_.frequenciesHz.size(); ++i) {
        const network::Sample &s = data_.samples[i];
        const double v = valueOf(s, data_.quantity);
        if (!s.valid || !std::isfinite(v)) {
            flush();
            continue;
        }
        run << QPointF(xOf(data_.frequenciesHz[i]),
                       std::clamp(yOf(v), a.top() - 2.0, a.bottom() + 2.0));
    }
    flush();
    p.restore();
}

void BandPlot::mouseMoveEvent(QMouseEvent *event)
{
    const QRectF a = plotArea();
    const QPointF at = event->position();
    if (!a.contains(at) || data_.samples.empty() || data_.frequenciesHz.size() < 2) {
        Q_EMIT pointerRead(QString());
        return;
    }
    const double f0 = data_.frequenciesHz.front();
    const double f1 = data_.frequenciesHz.back();
    const double hz = f0 + (at.x() - a.left()) / a.width() * (f1 - f0);
    // lower_bound gives the first frequency not below hz, and the closer of it and its predecessor
    // wins. With 100 and 110, 104 starts at index 1 and moves to 0, since 4 < 6; 105 stays at 1.
    const auto nearest =
        std::lower_bound(data_.frequenciesHz.begin(), data_.frequenciesHz.end(), hz);
    std::size_t i = std::size_t(nearest - data_.frequenciesHz.begin());
    if (i >= data_.frequenciesHz.size() ||
        (i > 0 && hz - data_.frequenciesHz[i - 1] < data_.frequenciesHz[i] - hz))
        i = i == 0 ? 0 : i - 1;
    i = std::min(i, data_.samples.size() - 1);
    Q_EMIT pointerRead(readoutText(data_.frequenciesHz[i], data_.samples[i], data_.quantity));
}

void BandPlot::leaveEvent(QEvent *event)
{
    // The pointer may leave the widget without a last move outside the area, so the readout is
    // emptied here too.
    Q_EMIT pointerRead(QString());
    QWidget::leaveEvent(event);
}

} // namespace band
