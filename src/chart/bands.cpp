// Drawing a gathered full redraw band by band. Bands are a few times more
// than the threads, so a band crowded with figures does not hold the others
// up; the calling thread draws bands too and then waits for the rest.
#include "chart/bands.h"

#include "chart/workers.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace chart {
namespace {

constexpr int kBandsPerThread = 3;
constexpr int kBandAlign = raster::CoverageMask::kTile;
// Below this much work (pixels to clear or copy, and about as many per
// segment) handing a full redraw to other threads costs more than it saves.
constexpr std::size_t kThreadedWork = std::size_t(1) << 18;
constexpr std::size_t kWorkPerSegment = 64;
// Over a kept picture only the figures count, each thread is given at least
// kThreadedWork of them (32 segments): waking a thread costs about as much
// as drawing a dozen.
constexpr std::size_t kKeptWorkPerSegment = 8192;
constexpr int kMaxThreads = 16;

int rowFloor(double v)
{
    return int(std::clamp(std::floor(v), -1e9, 1e9));
}
int rowCeil(double v)
{
    return int(std::clamp(std::ceil(v), -1e9, 1e9));
}

} // namespace

BandedDrawing::BandedDrawing() = default;
BandedDrawing::~BandedDrawing() = default;

void BandedDrawing::keepImage()
{
    base_ = Base::Keep;
    copy_ = QImage();
    figures_.clear();
    ends_.clear();
    open_ = false;
}

void BandedDrawing::startWhite()
{
    keepImage();
    base_ = Base::White;
}

void BandedDrawing::startFrom(const QImage &copy)
{
    keepImage();
    base_ = Base::Copy;
    copy_ = copy; // shared, never written: the bands only read it
}

void BandedDrawing::beginPolyline(double reach, PaletteIndex colour)
{
    endPolyline();
    Figure f{};
    f.kind = Kind::Polyline;
    f.colour = colour;
    f.reach = reach;
    f.first = std::uint32_t(ends_.size() / 2);
    figures_.push_back(f);
    open_ = true;
    low_ = std::numeric_limits<double>::infinity();
    high_ = -low_;
}

void BandedDrawing::endPolyline()
{
    if (!open_)
        return;
    open_ = false;
    Figure &f = figures_.back();
    f.count = std::uint32_t(ends_.size() / 2) - f.first;
    if (f.count == 0) {
        figures_.pop_back();
        return;
    }
    // Rounding is monotonic, so this is the least and greatest row any of
    // the segments may touch.
    f.top = rowFloor(low_ - f.reach) - 1;
    f.bottom = rowCeil(high_ + f.reach) + 1;
}

void BandedDrawing::addRing(QPointF centre, double radius, double halfWidth, PaletteIndex colour)
{
    endPolyline();
    Figure f{};
    f.kind = Kind::Ring;
    f.colour = colour;
    f.reach = halfWidth;
    f.radius = radius;
    f.centre = centre;
    const double outer = radius + halfWidth + 0.5;
    f.top = rowFloor(centre.y() - outer) - 1;
    f.bottom = rowCeil(centre.y() + outer) + 1;
    figures_.push_back(f);
}

void BandedDrawing::addRect(const QRect &deviceRect, QRgb colour)
{
    endPolyline();
    if (deviceRect.isEmpty())
        return;
    Figure f{};
    f.kind = Kind::Rect;
    f.rect = deviceRect;
    f.rgb = colour;
    f.top = deviceRect.top();
    f.bottom = deviceRect.bottom() + 1;
    figures_.push_back(f);
}

bool BandedDrawing::empty() const
{
    return base_ == Base::Keep && figures_.empty();
}

void BandedDrawing::release()
{
    masks_.clear();
}

std::size_t BandedDrawing::work(const QImage &image) const
{
    const std::size_t figures = ends_.size() / 2 + figures_.size();
    if (base_ == Base::Keep)
        return figures * kKeptWorkPerSegment;
    return std::size_t(image.width()) * std::size_t(image.height()) + figures * kWorkPerSegment;
}

void BandedDrawing::drawBand(const raster::Canvas &band, raster::CoverageMask &mask) const
{
    if (base_ == Base::White)
        raster::fillRows(band, 0xffffffffu);
    else if (base_ == Base::Copy)
        raster::copyRows(band, copy_);
    for (const Figure &f : figures_) {
        if (f.bottom <= band.rowBegin || f.top >= band.rowEnd)
            continue;
        switch (f.kind) {
        case Kind::Polyline: {
            const QPointF *p = ends_.data() + std::size_t(f.first) * 2;
            // A margin of a row either side of what the rasteriser would take.
            const double from = band.rowBegin - f.reach - 1.0;
            const double to = band.rowEnd + f.reach + 1.0;
            for (std::uint32_t k = 0; k < f.count; ++k, p += 2)
                if (std::max(p[0].y(), p[1].y()) >= from && std::min(p[0].y(), p[1].y()) <= to)
                    mask.addSegment(band, p[0], p[1], f.reach);
            mask.blendInto(band, f.colour);
            break;
        }
        case Kind::Ring:
            mask.addRing(band, f.centre, f.radius, f.reach);
            mask.blendInto(band, f.colour);
            break;
        case Kind::Rect: {
            const QRect r =
                f.rect & QRect(0, band.rowBegin, band.width, band.rowEnd - band.rowBegin);
            for (int y = r.top(); y <= r.bottom() && !r.isEmpty(); ++y)
                std::fill_n(reinterpret_cast<QRgb *>(band.bits + y * band.stride) + r.left(),
                            r.width(), f.rgb);
            break;
        }
        }
    }
}

void BandedDrawing::drawInto(QImage &image, int threads)
{
    endPolyline();
    if (empty() || image.isNull()) {
        keepImage();
        return;
    }
    if (base_ == Base::Copy && (copy_.size() != image.size() || copy_.format() != image.format()))
        base_ = Base::Keep; // no such copy is ever made; keep what is there
    const raster::Canvas canvas = raster::Canvas::of(image); // detaches here, on this thread
    const int cores = std::clamp(QThread::idealThreadCount(), 1, kMaxThreads);
    if (threads <= 0) {
        const std::size_t w = work(image);
        if (base_ == Base::Keep)
            threads = int(std::clamp<std::size_t>(w / kThreadedWork, 1, std::size_t(cores)));
        else
            threads = w < kThreadedWork ? 1 : cores;
    }
    threads = std::clamp(threads, 1, kMaxThreads);
    while (masks_.size() < std::size_t(threads))
        masks_.push_back(std::make_unique<raster::CoverageMask>());

    if (threads == 1) {
        drawBand(canvas, *masks_[0]);
    } else {
        // Over a kept picture the bands share out only the rows the figures
        // may touch, from a tile row on.
        int first = 0;
        int end = canvas.height;
        if (base_ == Base::Keep) {
            first = canvas.height;
            end = 0;
            for (const Figure &f : figures_) {
                first = std::min(first, f.top);
                end = std::max(end, f.bottom);
            }
            first = std::clamp(first, 0, canvas.height) / kBandAlign * kBandAlign;
            end = std::clamp(end, first, canvas.height);
        }
        const int height = end - first;
        const int wanted = threads * kBandsPerThread;
        const int rows = std::max(kBandAlign, (height + wanted - 1) / wanted + kBandAlign - 1) /
                         kBandAlign * kBandAlign;
        const int bands = (height + rows - 1) / rows;
        std::atomic<int> next{0};
        auto worker = [&](raster::CoverageMask &mask) {
            for (int b = next.fetch_add(1); b < bands; b = next.fetch_add(1))
                drawBand(canvas.rows(first + b * rows, first + (b + 1) * rows), mask);
        };
        runWorkers(std::min(threads, bands),
                   [&](int t) { worker(*masks_[std::size_t(t)]); });
    }
    keepImage();
}

} // namespace chart
