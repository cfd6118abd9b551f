// The present is a copy, and a large one (8 MB for a full-HD window, four
// times that at a device pixel ratio of 2). Where the painter draws into a
// plain image of the picture's layout at the picture's scale (a window's
// backing store, or an image), the rows are copied straight, shared out
// between the threads that drew the picture: right after a redraw in bands
// the rows lie in their cores' caches, and one core fetching them all took
// twice as long as a copy from memory, while a picture drawn on one thread
// is copied fastest by that thread alone. Elsewhere the painter draws the
// picture as an opaque image, which the raster engine also copies row by
// row.
#include "chart/present.h"

#include "chart/workers.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

namespace chart {
namespace {

// Bytes a helper must be given at least: about what one core copies in the
// time it takes to wake it.
constexpr qsizetype kHelperBytes = qsizetype(1) << 20;
constexpr int kRowsPerChunk = 32;

bool sameLayout(QImage::Format format)
{
    return format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_RGB32 ||
           format == QImage::Format_ARGB32;
}

bool whole(qreal v)
{
    return std::isfinite(v) && v == std::round(v);
}

// Copies the rows straight where the painter's device allows it; false
// where it does not, having drawn nothing.
bool copyRows(QPainter &painter, const QImage &picture, int threads)
{
    QPaintEngine *engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !sameLayout(picture.format()))
        return false;
    QPaintDevice *device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return false;
    auto *target = static_cast<QImage *>(device);
    const QTransform t = painter.deviceTransform();
    const qreal ratio = picture.devicePixelRatio();
    if (!sameLayout(target->format()) || t.type() > QTransform::TxScale || t.m11() != ratio ||
        t.m22() != ratio || !whole(t.dx()) || !whole(t.dy()) || painter.opacity() != 1.0)
        return false;
    if (painter.hasClipping() && !whole(ratio))
        return false; // a logical clip need not fall on device pixels
    const QPoint offset(int(t.dx()), int(t.dy()));
    QRegion region(picture.rect().translated(offset));
    region &= target->rect();
    if (const QRegion system = engine->systemClip(); !system.isEmpty())
        region &= system;
    if (painter.hasClipping())
        region &= t.map(painter.clipRegion());

    std::vector<QRect> chunks; // a few rows of one rectangle each
    qsizetype bytes = 0;
    for (const QRect &r : region) {
        for (int y = r.top(); y <= r.bottom(); y += kRowsPerChunk)
            chunks.emplace_back(r.left(), y, r.width(),
                                std::min(kRowsPerChunk, r.bottom() + 1 - y));
        bytes += qsizetype(r.width()) * r.height() * 4;
    }
    uchar *to = target->bits();
    const qsizetype toStride = target->bytesPerLine();
    const uchar *from = picture.constBits();
    const qsizetype fromStride = picture.bytesPerLine();
    std::atomic<int> next{0};
    const int count = int(chunks.size());
    threads = int(std::clamp<qsizetype>(bytes / kHelperBytes, 1, std::max(1, threads)));
    runWorkers(std::min(threads, count), [&](int) {
        for (int c = next.fetch_add(1); c < count; c = next.fetch_add(1)) {
            const QRect &r = chunks[std::size_t(c)];
            for (int y = r.top(); y <= r.bottom(); ++y)
                std::memcpy(to + y * toStride + qsizetype(r.left()) * 4,
                            from + (y - offset.y()) * fromStride +
                                qsizetype(r.left() - offset.x()) * 4,
                            std::size_t(r.width()) * 4);
        }
    });
    return true;
}

} // namespace

void presentPicture(QPainter &painter, const QImage &picture, int threads)
{
    if (picture.isNull() || copyRows(painter, picture, threads))
        return;
    // The same memory read as RGB32: to the raster engine an image without
    // alpha over a device of its layout is a row copy, which it is.
    QImage opaque(picture.constBits(), picture.width(), picture.height(), picture.bytesPerLine(),
                  QImage::Format_RGB32);
    opaque.setDevicePixelRatio(picture.devicePixelRatio());
    const QPainter::CompositionMode mode = painter.compositionMode();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(0, 0), opaque);
    painter.setCompositionMode(mode);
}

} // namespace chart
