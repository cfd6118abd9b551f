// The persistent chart image and its drawing operations.
//
// Lines and circles go to the surface's own rasteriser (raster.h) rather
// than through QPainter: the raster engine's stroker costs milliseconds per
// 800-step sweep once the pen is wider than one device pixel (every line at a
// device pixel ratio of 2), which a full redraw with dozens of sweeps cannot
// afford. Text still goes through QPainter.
//
// Consecutive lineTo calls of one pen are kept as a pending polyline and
// drawn together when anything else happens. Steps that stay within a
// sixteenth of a pixel of a longer chord are merged first. A polyline is
// gathered into a coverage mask (the maximum over its segments), then
// blended once, so the many joins of a sweep do not darken where segments
// overlap.
//
// From a clear (or a restore) until the picture is read, figures are only
// gathered, sweeps as the means to work out their points; reading it draws
// them all in bands on as many threads as the work is worth (bands.h), text
// among them in its place. What is drawn after that goes straight into the
// picture.
#include "chart/chartsurface.h"

#include "chart/pagedimage.h"
#include "chart/polyline.h"
#include "chart/raster.h"
#include "chart/workers.h"
#include "kernel/fonts.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QObject>
#include <QPainter>
#include <QPalette>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr int kMaxPenWidth = 100;
// Figures are clipped to the image plus this margin (logical pixels), far
// beyond any pen, so coordinates like the 1e30 of an open circuit never
// reach the rasteriser.
constexpr double kGuardMargin = 256.0;
// Text placed further out than this cannot reach the image.
constexpr double kTextMargin = 4096.0;
// A longer pending polyline is drawn in pieces; round joins hide the seams.
constexpr qsizetype kMaxPending = 8192;
// White reaches this much further (device pixels) than its coloured twin.
// Lines: the coloured and the white drawing of one figure may be simplified
// into slightly different chords when they are split into different pieces,
// each within the tolerance of the true polyline. Rings: a caller's white
// ring may come out a few hundredths of a pixel off the coloured one. Erasing
// a hair more than was drawn is harmless.
constexpr double kWhiteExtraReach = 2.0 * chart::kSimplifyTolerance + 0.01;
// Circles larger than this many guard-rect diagonals are drawn as the arc
// that crosses the view: their centre and radius are too large to subtract.
constexpr double kHugeCircle = 2.0;
constexpr int kHugeArcSegments = 256;

bool finite(QPointF p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

int clampToInt(double v, int lo, int hi)
{
    return int(std::clamp(v, double(lo), double(hi)));
}

double whiteExtra(PaletteIndex colour)
{
    return (colour & 15) == chart::kWhite ? kWhiteExtraReach : 0.0;
}

} // namespace

ChartSurface::ChartSurface()
    : font_(programFont(fontName_, fontSize_)), timerContext_(std::make_unique<QObject>())
{
}

ChartSurface::~ChartSurface() = default;

bool ChartSurface::fit(QSize logicalClientPixels, qreal devicePixelRatio)
{
    if (logicalClientPixels.height() <= 0)
        return false;
    const int w = std::max(0, logicalClientPixels.width());
    const int h = logicalClientPixels.height();
    // Screens go up to a ratio of a few; anything beyond 16 is no screen.
    const qreal dpr = std::isfinite(devicePixelRatio) && devicePixelRatio > 0
                          ? std::min<qreal>(devicePixelRatio, 16.0)
                          : 1.0;

    pending_.clear();
    deferred_.reset();
    const QSize device(int(std::ceil(w * dpr)), int(std::ceil(h * dpr)));
    if (image_.size() != device || image_.devicePixelRatio() != dpr) {
        pictures_.renew(image_, device, QImage::Format_ARGB32_Premultiplied);
        image_.setDevicePixelRatio(dpr);
        mask_.release();
        gathered_.release();
        ++pictureGeneration_;
    }
    gathered_.startWhite();
    gathering_ = true;
    kept_.clear();
    ++starts_;
    frame_ = ChartFrame::fit(QSizeF(w, h));
    drawable_ = frame_.valid() && !image_.isNull();
    beginWholePicture();
    reportClear();
    return true;
}

const QImage &ChartSurface::image() const
{
    flush();
    return image_;
}

void ChartSurface::flush() const
{
    drawPending();
    if (gathering_) {
        drawGathered();
        gathering_ = false;
    }
    wholeDirty_ = false;
    if (dirty_.isEmpty())
        return;
    const QRect rect = dirty_.toAlignedRect() & QRect(QPoint(0, 0), frame_.pixelSize.toSize());
    dirty_ = QRectF();
    if (changed_ && !rect.isEmpty())
        changed_(rect);
}

void ChartSurface::setChangedHandler(std::function<void(const QRect &)> handler)
{
    changed_ = std::move(handler);
}

void ChartSurface::clear()
{
    pending_.clear(); // about to be painted over
    deferred_.reset();
    kept_.clear();
    ++starts_;
    if (image_.isNull())
        return;
    gathered_.startWhite();
    gathering_ = true;
    beginWholePicture();
    reportClear();
}

void ChartSurface::beginWholePicture()
{
    markDirty(QRectF(QPointF(0, 0), frame_.pixelSize));
    wholeDirty_ = true;
    drawnThreads_ = 1;
    wakeHelpersAhead();
}

void ChartSurface::wakeHelpersAhead() const
{
    // As many as the last full redraw had: redraws come one like another
    // (a value typed, a marker dragged), and a light one wakes none.
    if (bandThreads_ != 1 && threadsAhead_ > 1)
        chart::wakeWorkersAhead(threadsAhead_ - 1);
}

void ChartSurface::reportClear() const
{
    if (figureHandler_)
        figureHandler_(DrawnFigure{});
}

ChartSurface::Snapshot ChartSurface::snapshot() const
{
    // The pending polyline stays pending: the copy is of the image without it.
    materializeDeferred();
    drawGathered();
    return Snapshot{chart::pagedCopy(image_),
                    frame_.pixelSize,
                    QPolygonF(pending_.begin(), pending_.end()),
                    pendingPen_,
                    pendingEndX_,
                    pendingEndY_,
                    currentX,
                    currentY,
                    drawWidth};
}

bool ChartSurface::restore(const Snapshot &s)
{
    if (s.image.size() != image_.size() || s.image.format() != image_.format() ||
        s.image.devicePixelRatio() != image_.devicePixelRatio() ||
        s.logicalSize != frame_.pixelSize)
        return false;
    // Copied into the image's own storage, band by band: a fresh allocation
    // of this size costs more in page faults than the copy itself.
    gathered_.startFrom(s.image);
    gathering_ = true;
    kept_.clear();
    ++starts_;
    pending_.assign(s.pending.begin(), s.pending.end());
    deferred_.reset();
    pendingPen_ = s.pendingPen;
    pendingEndX_ = s.pendingEndX;
    pendingEndY_ = s.pendingEndY;
    currentX = s.currentX;
    currentY = s.currentY;
    drawWidth = s.drawWidth;
    beginWholePicture();
    return true;
}

void ChartSurface::keepFiguresAfterRedraw(std::uint64_t before,
                                          const std::vector<Figure> &figures)
{
    const std::vector<Figure> copy = figures; // may be our own list
    if (starts_ == before) {
        kept_ = copy; // on the picture still, or not to be drawn on it
        return;
    }
    kept_.clear();
    for (const Figure &figure : copy) {
        figure(*this);
        kept_.push_back(figure);
    }
}

void ChartSurface::setPoint(float x, float y, PaletteIndex colour)
{
    drawPending();
    currentX = x;
    currentY = y;
    if (!canDraw())
        return;
    const QPointF p = frame_.toPixel(QPointF(x, y));
    if (!finite(p) || !guardRect(kGuardMargin).contains(p))
        return;
    // A pixel is set, not painted: a crisp square of the pen width centred
    // on the logical pixel under the point, in its full colour.
    const double dpr = image_.devicePixelRatio();
    const double w = currentPen(colour).width;
    const double left = (std::floor(p.x()) + 0.5 - w / 2.0) * dpr;
    const double top = (std::floor(p.y()) + 0.5 - w / 2.0) * dpr;
    const int x0 = clampToInt(std::ceil(left - 0.5), 0, image_.width());
    const int x1 = clampToInt(std::ceil(left + w * dpr - 0.5), 0, image_.width());
    const int y0 = clampToInt(std::ceil(top - 0.5), 0, image_.height());
    const int y1 = clampToInt(std::ceil(top + w * dpr - 0.5), 0, image_.height());
    const QRgb rgb = chart::paletteRgb(colour);
    if (figureHandler_ && x0 < x1 && y0 < y1) {
        DrawnFigure f;
        f.kind = DrawnFigure::Kind::Rect;
        f.rect = QRectF(x0 / dpr, y0 / dpr, (x1 - x0) / dpr, (y1 - y0) / dpr);
        f.colour = colour;
        figureHandler_(f);
    }
    if (gathering_) {
        gathered_.addRect(QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1)), rgb);
        markDirtyDevice(QRect(QPoint(x0, y0), QPoint(x1, y1)));
        return;
    }
    for (int row = y0; row < y1; ++row)
        std::fill_n(reinterpret_cast<QRgb *>(image_.scanLine(row)) + x0, x1 - x0, rgb);
    markDirtyDevice(QRect(QPoint(x0, y0), QPoint(x1, y1)));
}

QPointF ChartSurface::toDevice(float x, float y) const
{
    return deviceMapping()(x, y);
}

chart::DeviceMapping ChartSurface::deviceMapping() const
{
    return {frame_.scale(), double(frame_.left), double(frame_.top), image_.devicePixelRatio()};
}

void ChartSurface::settleDeferred(Pen pen) const
{
    if (!deferred_)
        return;
    // Continued, its points are wanted now as pending ones; otherwise it is
    // a figure of its own.
    if (pen == deferred_->pen && currentX == deferred_->lastX && currentY == deferred_->lastY)
        materializeDeferred();
    else
        drawPending();
}

void ChartSurface::materializeDeferred() const
{
    if (!deferred_)
        return;
    std::vector<float> &xy = fillScratch_;
    xy.resize(std::size_t(2 * deferred_->count));
    deferred_->fill(xy.data());
    const chart::DeviceMapping map = deviceMapping();
    pending_.clear();
    pending_.push_back(deferred_->start);
    for (qsizetype k = 0; k < deferred_->count; ++k)
        pending_.push_back(map(xy[std::size_t(2 * k)], xy[std::size_t(2 * k + 1)]));
    pendingPen_ = deferred_->pen;
    pendingEndX_ = deferred_->lastX;
    pendingEndY_ = deferred_->lastY;
    deferred_.reset();
}

void ChartSurface::linesTo(qsizetype count, float lastX, float lastY, PaletteIndex colour,
                           PointFill fill)
{
    if (count <= 0)
        return;
    const Pen pen = currentPen(colour);
    settleDeferred(pen);
    const bool joins = !pending_.empty() && pen == pendingPen_ && currentX == pendingEndX_ &&
                       currentY == pendingEndY_;
    // Kept whole as one figure, as lineTo would keep it: below the length
    // at which a pending polyline is drawn in pieces.
    if (canDraw() && gathering_ && wholeDirty_ && bandThreads_ != 1 && !joins &&
        count < kMaxPending && !figureHandler_) {
        drawPending();
        deferred_ =
            Deferred{std::move(fill), count, toDevice(currentX, currentY), pen, lastX, lastY};
        currentX = lastX;
        currentY = lastY;
        return;
    }
    std::vector<float> &xy = fillScratch_;
    xy.resize(std::size_t(2 * count));
    fill(xy.data());
    linesTo(xy.data(), count, colour);
}

void ChartSurface::lineTo(float x, float y, PaletteIndex colour)
{
    const Pen pen = currentPen(colour);
    settleDeferred(pen);
    // A caller may have moved the current point by hand since the last lineTo.
    if (!pending_.empty() &&
        (pen != pendingPen_ || currentX != pendingEndX_ || currentY != pendingEndY_ ||
         qsizetype(pending_.size()) >= kMaxPending))
        drawPending();
    if (canDraw()) {
        if (pending_.empty()) {
            pending_.push_back(toDevice(currentX, currentY));
            pendingPen_ = pen;
        }
        pending_.push_back(toDevice(x, y));
        pendingEndX_ = x;
        pendingEndY_ = y;
    }
    currentX = x;
    currentY = y;
}

void ChartSurface::linesTo(const float *xy, qsizetype count, PaletteIndex colour)
{
    if (count <= 0)
        return;
    lineTo(xy[0], xy[1], colour); // joins or starts the pending polyline
    if (!canDraw()) {
        currentX = xy[2 * (count - 1)];
        currentY = xy[2 * (count - 1) + 1];
        return;
    }
    // The rest continue it, as lineTo would, with the mapping hoisted.
    const chart::DeviceMapping map = deviceMapping();
    for (qsizetype k = 1; k < count;) {
        if (qsizetype(pending_.size()) >= kMaxPending) {
            drawPending();
            pending_.push_back(toDevice(currentX, currentY));
            pendingPen_ = currentPen(colour);
        }
        const qsizetype end = std::min(count, k + kMaxPending - qsizetype(pending_.size()));
        for (; k < end; ++k)
            pending_.push_back(map(xy[2 * k], xy[2 * k + 1]));
        currentX = xy[2 * (k - 1)];
        currentY = xy[2 * (k - 1) + 1];
    }
    pendingEndX_ = currentX;
    pendingEndY_ = currentY;
}

void ChartSurface::line(float x1, float y1, float x2, float y2, PaletteIndex colour)
{
    currentX = x1;
    currentY = y1;
    lineTo(x2, y2, colour);
}

void ChartSurface::circle(float x, float y, float r, PaletteIndex colour)
{
    drawPending();
    currentX = x;
    currentY = y;
    if (!canDraw())
        return;
    const QPointF centre = frame_.toPixel(QPointF(x, y));
    // A negative radius is the same circle (as for a negative resistance).
    const double radius = std::abs(double(r)) * frame_.scale();
    if (!finite(centre) || !std::isfinite(radius))
        return;
    strokeCircle(centre, radius, currentPen(colour));
}

void ChartSurface::printText(const QString &text, bool newLine)
{
    drawPending();
    const QFontMetricsF metrics =
        image_.isNull() ? QFontMetricsF(font_) : QFontMetricsF(font_, &image_);
    const double scale = frame_.scale();
    const QPointF topLeft = frame_.toPixel(QPointF(currentX, currentY));
    if (canDraw() && finite(topLeft) && guardRect(kTextMargin).contains(topLeft)) {
        const QColor ink =
            qGuiApp ? QGuiApplication::palette().color(QPalette::WindowText) : QColor(Qt::black);
        const QPointF baseline(topLeft.x(), topLeft.y() + metrics.ascent());
        const QRectF box =
            QRectF(topLeft, QSizeF(metrics.horizontalAdvance(text), metrics.height()))
                .adjusted(-2, -2, 2, 2);
        if (gathering_) {
            // In order with the figures around it, which stay on threads.
            const QRectF reach = metrics.boundingRect(text).translated(baseline).united(box);
            const double dpr = image_.devicePixelRatio();
            gathered_.addText({text, fontName_, fontSize_, ink, baseline},
                              clampToInt(std::floor(reach.top() * dpr) - 2, 0, image_.height()),
                              clampToInt(std::ceil(reach.bottom() * dpr) + 2, 0, image_.height()));
        } else {
            QPainter painter(&image_);
            painter.setPen(ink);
            painter.setFont(font_);
            painter.drawText(baseline, text);
            painter.end();
            chart::raster::settleVectorState();
        }
        if (textHandler_)
            textHandler_(baseline, text, font_, ink);
        markDirty(box);
    }
    if (scale == 0.0)
        return;
    if (newLine) {
        currentX = frame_.left;
        currentY = float(currentY - metrics.height() / scale);
    } else {
        currentX = float(currentX + metrics.horizontalAdvance(text) / scale);
    }
}

void ChartSurface::setFont(const QString &name, double size)
{
    fontName_ = name;
    fontSize_ = size;
    font_ = programFont(name, size);
}

ChartSurface::Pen ChartSurface::currentPen(PaletteIndex colour) const
{
    return Pen{colour, std::clamp(drawWidth, 1, kMaxPenWidth)};
}

QRectF ChartSurface::guardRect(double margin) const
{
    return QRectF(QPointF(0, 0), frame_.pixelSize).adjusted(-margin, -margin, margin, margin);
}

QRectF ChartSurface::deviceGuard() const
{
    const double dpr = image_.devicePixelRatio();
    const QRectF logicalGuard = guardRect(kGuardMargin);
    return QRectF(logicalGuard.topLeft() * dpr, logicalGuard.bottomRight() * dpr);
}

double ChartSurface::reachOf(Pen pen) const
{
    return pen.width * image_.devicePixelRatio() / 2.0 + 0.5 + whiteExtra(pen.colour);
}

void ChartSurface::reportSegments(const QPointF *device, qsizetype count, Pen pen) const
{
    // The segments the rasteriser gets, joined again where one starts at
    // the end of the last.
    const double dpr = image_.devicePixelRatio();
    DrawnFigure f;
    f.kind = DrawnFigure::Kind::Polyline;
    f.width = pen.width + 2.0 * whiteExtra(pen.colour) / dpr;
    f.colour = pen.colour;
    auto report = [&] {
        if (f.points.size() >= 2)
            figureHandler_(f);
        f.points.clear();
    };
    QPointF end;
    chart::forEachDrawnSegment(device, count, deviceGuard(), [&](QPointF a, QPointF b) {
        if (f.points.isEmpty() || a != end) {
            report();
            f.points.append(a / dpr);
        }
        f.points.append(b / dpr);
        end = b;
    });
    report();
}

void ChartSurface::strokeSegments(const QPointF *device, qsizetype count, Pen pen) const
{
    if (figureHandler_)
        reportSegments(device, count, pen);
    const double reach = reachOf(pen);
    const chart::raster::Canvas canvas =
        gathering_ ? chart::raster::Canvas() : chart::raster::Canvas::of(image_);
    if (!gathering_) {
        chart::forEachDrawnSegment(device, count, deviceGuard(), [&](QPointF a, QPointF b) {
            mask_.addSegment(canvas, a, b, reach);
        });
        markDirtyDevice(mask_.blendInto(canvas, pen.colour));
        return;
    }
    gathered_.beginPolyline(reach, pen.colour);
    // Device bounds of what is gathered, for the changed region.
    double minX = std::numeric_limits<double>::infinity();
    double minY = minX;
    double maxX = -minX;
    double maxY = -minX;
    chart::forEachDrawnSegment(device, count, deviceGuard(), [&](QPointF a, QPointF b) {
        gathered_.addSegment(a, b);
        minX = std::min({minX, a.x(), b.x()});
        maxX = std::max({maxX, a.x(), b.x()});
        minY = std::min({minY, a.y(), b.y()});
        maxY = std::max({maxY, a.y(), b.y()});
    });
    gathered_.endPolyline();
    if (minX <= maxX)
        markDirtyDevice(QRectF(minX, minY, maxX - minX, maxY - minY)
                            .adjusted(-reach - 1, -reach - 1, reach + 1, reach + 1)
                            .toAlignedRect() &
                        image_.rect());
}

void ChartSurface::strokeCircle(QPointF centre, double radius, Pen pen) const
{
    const QRectF guard = guardRect(kGuardMargin);
    const double dpr = image_.devicePixelRatio();
    const double halfPen = pen.width / 2.0 + 1.0;
    // Skip a ring that misses the view: all of it outside, or the view inside it.
    const double nearX = std::clamp(centre.x(), guard.left(), guard.right());
    const double nearY = std::clamp(centre.y(), guard.top(), guard.bottom());
    const double nearest = std::hypot(centre.x() - nearX, centre.y() - nearY);
    const double farX =
        std::max(std::abs(centre.x() - guard.left()), std::abs(centre.x() - guard.right()));
    const double farY =
        std::max(std::abs(centre.y() - guard.top()), std::abs(centre.y() - guard.bottom()));
    if (radius + halfPen < nearest || radius - halfPen > std::hypot(farX, farY))
        return;

    const double span = std::hypot(guard.width(), guard.height());
    if (radius <= kHugeCircle * span) {
        const double halfWidth = pen.width * dpr / 2.0 + whiteExtra(pen.colour);
        if (figureHandler_) {
            DrawnFigure f;
            f.kind = DrawnFigure::Kind::Ring;
            f.centre = centre;
            f.radius = radius;
            f.width = 2.0 * halfWidth / dpr;
            f.colour = pen.colour;
            figureHandler_(f);
        }
        if (gathering_) {
            gathered_.addRing(centre * dpr, radius * dpr, halfWidth, pen.colour);
            const double outer = radius * dpr + halfWidth + 1.0;
            markDirtyDevice(
                QRectF(centre * dpr - QPointF(outer, outer), QSizeF(2 * outer, 2 * outer))
                    .toAlignedRect() &
                image_.rect());
        } else {
            const chart::raster::Canvas canvas = chart::raster::Canvas::of(image_);
            mask_.addRing(canvas, centre * dpr, radius * dpr, halfWidth);
            markDirtyDevice(mask_.blendInto(canvas, pen.colour));
        }
        return;
    }

    // A huge circle crosses the view as a gentle arc. Walk it by arc length
    // around the point nearest the view's centre, written so that the huge
    // centre and radius cancel before they are used.
    const QPointF view = guard.center();
    const double dx = view.x() - centre.x();
    const double dy = view.y() - centre.y();
    const double d = std::hypot(dx, dy);
    const QPointF u(dx / d, dy / d); // from the centre towards the view
    const QPointF t(-u.y(), u.x());  // along the arc
    const QPointF nearestOnRing = view - u * (d - radius);
    const double reachAlong = 1.6 * span;
    QPolygonF arc;
    arc.reserve(kHugeArcSegments + 1);
    for (int k = 0; k <= kHugeArcSegments; ++k) {
        const double s = -reachAlong + 2.0 * reachAlong * k / kHugeArcSegments;
        const double half = std::sin(s / (2.0 * radius));
        arc.append((nearestOnRing + t * (radius * std::sin(s / radius)) -
                    u * (2.0 * radius * half * half)) *
                   dpr);
    }
    strokeSegments(arc.constData(), arc.size(), pen);
}

void ChartSurface::drawPending() const
{
    if (deferred_) {
        gathered_.addDeferredPolyline(chart::DeferredPolyline{std::move(deferred_->fill),
                                                              deferred_->count, deferred_->start,
                                                              deviceMapping(), deviceGuard()},
                                      reachOf(deferred_->pen), deferred_->pen.colour);
        deferred_.reset();
        return;
    }
    if (pending_.size() >= 2)
        strokeSegments(pending_.data(), qsizetype(pending_.size()), pendingPen_);
    pending_.clear();
}

void ChartSurface::drawGathered() const
{
    if (!gathering_)
        return;
    threadsAhead_ = gathered_.drawInto(image_, bandThreads_);
    drawnThreads_ = std::max(drawnThreads_, threadsAhead_);
}

void ChartSurface::markDirtyDevice(const QRect &deviceRect) const
{
    if (deviceRect.isEmpty())
        return;
    const double dpr = image_.devicePixelRatio();
    markDirty(QRectF(deviceRect.x() / dpr, deviceRect.y() / dpr, deviceRect.width() / dpr,
                     deviceRect.height() / dpr));
}

void ChartSurface::markDirty(const QRectF &logicalRect) const
{
    if (logicalRect.isEmpty())
        return;
    ++changes_;
    dirty_ = dirty_.isEmpty() ? logicalRect : dirty_.united(logicalRect);
    scheduleReport();
}

void ChartSurface::scheduleReport() const
{
    // One report per turn of the event loop, however many figures were drawn.
    if (!changed_ || reportScheduled_ || !QCoreApplication::instance())
        return;
    reportScheduled_ = true;
    QTimer::singleShot(0, timerContext_.get(), [this] {
        reportScheduled_ = false;
        flush();
    });
}
