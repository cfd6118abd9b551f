// A full redraw gathered as figures in device pixels and drawn in
// horizontal bands on a thread pool. Each band owns its rows and takes every
// figure in order, cut at its rows, so the picture is byte for byte the one
// drawing the figures one after another on one thread gives.
//
// A polyline may come as the means to work out its points rather than the
// points themselves (a sweep of a full redraw): those are worked out when
// the drawing is read, whole polylines shared out between the threads in
// the order they were drawn, while the bands are drawn.
#pragma once

#include "chart/bandtext.h"
#include "chart/palette.h"
#include "chart/polyline.h"
#include "chart/raster.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace chart {

// A polyline whose points are worked out later, on whichever thread is free:
// `fill` writes `count` points (x, y pairs in surface units) that follow
// `start`, the first point in device pixels, and must own whatever it
// reads. They are mapped, simplified and clipped to `guard` as the surface
// would have done it.
struct DeferredPolyline
{
    std::function<void(float *xy)> fill;
    qsizetype count = 0;
    QPointF start;
    DeviceMapping map;
    QRectF guard;
};

class BandedDrawing
{
public:
    BandedDrawing();
    ~BandedDrawing();
    BandedDrawing(const BandedDrawing &) = delete;
    BandedDrawing &operator=(const BandedDrawing &) = delete;

    // What the bands start from: the image as it is, all white, or a copy
    // of an image of the same size and format. Setting one drops every
    // figure gathered so far, which it would paint over.
    void keepImage();
    void startWhite();
    void startFrom(const QImage &copy);

    // A polyline's segments between beginPolyline and endPolyline form one
    // figure: their coverage is gathered, then blended once.
    void beginPolyline(double reach, PaletteIndex colour);
    void addSegment(QPointF a, QPointF b)
    {
        ends_.push_back(a);
        ends_.push_back(b);
        low_ = std::min({low_, a.y(), b.y()});
        high_ = std::max({high_, a.y(), b.y()});
    }
    void endPolyline();
    // One polyline figure whose points come later.
    void addDeferredPolyline(DeferredPolyline source, double reach, PaletteIndex colour);
    void addRing(QPointF centre, double radius, double halfWidth, PaletteIndex colour);
    // A rectangle of device pixels filled with one colour.
    void addRect(const QRect &deviceRect, QRgb colour);
    // A text whose ink lies within device rows [top, bottom).
    void addText(BandText text, int top, int bottom);

    bool empty() const;
    // Draws everything into `image` and forgets it. With `threads` 0 as
    // many threads take part as the work is worth, with 1 it all runs on
    // the calling thread; any other count always draws in bands. Gives the
    // number of threads offered a part (1 when nothing was drawn).
    int drawInto(QImage &image, int threads);
    // Forgets the per-thread storage, e.g. when the image changes size.
    void release();

private:
    enum class Base : std::uint8_t { Keep, White, Copy };
    enum class Kind : std::uint8_t { Polyline, Deferred, Ring, Rect, Text };
    struct Figure
    {
        Kind kind;
        PaletteIndex colour;
        int top;       // the rows the figure may touch, in device pixels
        int bottom;    // one past the last
        double reach;  // polyline: pen reach; ring: half the pen
        double radius; // ring
        QPointF centre;
        QRect rect;
        QRgb rgb;
        std::uint32_t first; // polyline: its segments in ends_; deferred, text: its index
        std::uint32_t count;
        std::uint32_t firstSpan; // polyline: its spans in spans_
    };
    // The rows a run of kSpanSegments consecutive segments of a polyline
    // reaches: a band passes over the runs it cannot meet.
    struct Span
    {
        double low;
        double high;
    };
    static constexpr std::size_t kSpanSegments = 32;
    static void addSpans(const QPointF *ends, std::size_t segments, std::vector<Span> &spans);
    static void drawPolyline(const raster::Canvas &band, raster::CoverageMask &mask,
                             const QPointF *ends, std::size_t segments, const Span *spans,
                             double reach, PaletteIndex colour);
    struct Deferred
    {
        DeferredPolyline source;
        double reach = 0.0;        // the pen's, as the figure's
        std::vector<QPointF> ends; // two per segment, once worked out
        std::vector<Span> spans;
        int top = 0;
        int bottom = 0;
    };
    // Scratch of one thread working out deferred polylines.
    struct Scratch
    {
        std::vector<float> xy;
        std::vector<QPointF> device;
    };

    void resolve(Deferred &d, Scratch &scratch) const;
    // Draws the figures in order; ready(i) returns once deferred polyline i
    // is worked out.
    template <typename Ready>
    void drawBand(const raster::Canvas &band, raster::CoverageMask &mask, Ready ready) const;
    // Estimated nanoseconds on one thread: of the bands, and of working out
    // the deferred polylines.
    double bandWork(const QImage &image) const;
    double deferredWork() const;

    Base base_ = Base::Keep;
    QImage copy_;
    std::vector<Figure> figures_;
    std::vector<QPointF> ends_; // two per segment
    std::vector<Span> spans_;
    std::vector<Deferred> deferred_;
    qsizetype deferredPoints_ = 0;
    std::vector<BandText> texts_;
    // Of the picture being drawn, for the texts' painters.
    QImage::Format format_ = QImage::Format_Invalid;
    qreal devicePixelRatio_ = 1.0;
    bool open_ = false;
    double low_ = 0.0; // the open polyline's least and greatest y
    double high_ = 0.0;
    std::vector<std::unique_ptr<raster::CoverageMask>> masks_; // one per worker
    std::vector<Scratch> scratch_;                             // one per worker
};

} // namespace chart
