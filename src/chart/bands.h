// A full redraw gathered as figures in device pixels and drawn in
// horizontal bands on a thread pool. Each band owns its rows and takes every
// figure in order, cut at its rows, so the picture is byte for byte the one
// drawing the figures one after another on one thread gives.
#pragma once

#include "chart/palette.h"
#include "chart/raster.h"

#include <QImage>
#include <QPointF>
#include <QRect>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace chart {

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
    void addRing(QPointF centre, double radius, double halfWidth, PaletteIndex colour);
    // A rectangle of device pixels filled with one colour.
    void addRect(const QRect &deviceRect, QRgb colour);

    bool empty() const;
    // Draws everything into `image` and forgets it. With `threads` 0 the
    // processor's cores are used once the work is worth it, with 1 it all
    // runs on the calling thread; any other count always draws in bands.
    void drawInto(QImage &image, int threads);
    // Forgets the per-thread storage, e.g. when the image changes size.
    void release();

private:
    enum class Base : std::uint8_t { Keep, White, Copy };
    enum class Kind : std::uint8_t { Polyline, Ring, Rect };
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
        std::uint32_t first; // polyline: its segments in ends_
        std::uint32_t count;
    };

    void drawBand(const raster::Canvas &band, raster::CoverageMask &mask) const;
    std::size_t work(const QImage &image) const;

    Base base_ = Base::Keep;
    QImage copy_;
    std::vector<Figure> figures_;
    std::vector<QPointF> ends_; // two per segment
    bool open_ = false;
    double low_ = 0.0; // the open polyline's least and greatest y
    double high_ = 0.0;
    std::vector<std::unique_ptr<raster::CoverageMask>> masks_; // one per worker
};

} // namespace chart
