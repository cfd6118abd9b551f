#include "chart/chartview.h"

#include "chart/chartsurface.h"
#include "chart/present.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

ChartView::ChartView(ChartSurface &surface, QWidget *parent) : QWidget(parent), surface_(surface)
{
    setObjectName(QStringLiteral("MainWindow"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setAutoFillBackground(false);
}

void ChartView::surfaceChanged(const QRect &logicalRect)
{
    // Reading the picture in a paint event draws what was pending and
    // reports it: the part this paint covers goes out with it already.
    // Otherwise the change is painted at once: the surface reports once per
    // turn of the event loop, and a paint left to a later turn waited behind
    // whatever other windows repaint first (an element window's Set repaints
    // its own buttons), some hundreds of microseconds of a preview step.
    // The report comes from the surface's zero timer, from a command that
    // reads the picture (printing) or from this view's own paint (above),
    // never from inside a resize or another widget's paint; repaint() of a
    // hidden view does nothing.
    if (painting_.isEmpty())
        repaint(logicalRect);
    else
        update(QRegion(logicalRect).subtracted(painting_));
}

void ChartView::paintEvent(QPaintEvent *event)
{
    painting_ = event->region();
    const QImage &image = surface_.image();
    painting_ = QRegion();
    QPainter painter(this);
    // The image is opaque: only what it does not cover needs the background.
    const QRect covered =
        image.isNull() ? QRect() : QRect(QPoint(0, 0), image.deviceIndependentSize().toSize());
    const QRegion background = QRegion(event->rect()).subtracted(covered);
    for (const QRect &r : background)
        painter.fillRect(r, Qt::white);
    if (pictureDrawer_) {
        painter.fillRect(covered & event->rect(), Qt::white);
        pictureDrawer_(painter, QRectF(covered));
        return;
    }
    chart::presentPicture(painter, image, surface_.drawnThreads()); // clipped to the exposed region
}

QPointF ChartView::toUser(const QPointF &pixel) const
{
    return surface_.frame().toUser(pixel);
}

void ChartView::mouseMoveEvent(QMouseEvent *event)
{
    if (!surface_.frame().valid())
        return;
    const QPointF user = toUser(event->position());
    Q_EMIT mouseMoved(float(user.x()), float(user.y()));
}

void ChartView::mousePressEvent(QMouseEvent *event)
{
    if (!surface_.frame().valid())
        return;
    const QPointF user = toUser(event->position());
    Q_EMIT mousePressed(float(user.x()), float(user.y()));
}

void ChartView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (!asking_)
        Q_EMIT mouseLeft();
}
