// Drawing a gathered full redraw band by band. Bands are a few times more
// than the threads, so a band crowded with figures does not hold the others
// up; the calling thread draws bands too and then waits for the rest.
//
// Threads take part only as the work is worth: each helper woken must have
// several times its wake-up's worth to do. The work is estimated from the
// figures, in nanoseconds of one thread on the machine these constants
// were measured on; only their ratios to kHelperWork matter.
#include "chart/bands.h"

#include "chart/workers.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <limits>
#include <thread>

namespace chart {
namespace {

constexpr int kBandsPerThread = 3;
constexpr int kBandAlign = raster::CoverageMask::kTile;
constexpr int kMaxThreads = 16;
// What a helper must be given at least: waking one takes tens of
// microseconds, and the rows it draws are then in another core's cache.
constexpr double kHelperWork = 100e3;
// Clearing or copying a pixel; drawing a segment, and each row a figure
// spans (twice for a polyline: sweeps come back on themselves); setting a
// pixel; working out and drawing a point of a deferred polyline.
constexpr double kPixelFillWork = 0.05;
constexpr double kSegmentWork = 60.0;
constexpr double kRowWork = 20.0;
constexpr double kRectPixelWork = 0.5;
constexpr double kDeferredPointWork = 80.0;
// A text in each band it reaches: a painter, a font and the glyphs.
constexpr double kTextWork = 20e3;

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
    spans_.clear();
    deferred_.clear();
    deferredPoints_ = 0;
    texts_.clear();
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
    f.firstSpan = std::uint32_t(spans_.size());
    addSpans(ends_.data() + std::size_t(f.first) * 2, f.count, spans_);
}

void BandedDrawing::addSpans(const QPointF *ends, std::size_t segments, std::vector<Span> &spans)
{
    for (std::size_t k = 0; k < segments; k += kSpanSegments) {
        Span span{std::numeric_limits<double>::infinity(),
                  -std::numeric_limits<double>::infinity()};
        const std::size_t end = std::min(segments, k + kSpanSegments);
        for (std::size_t i = 2 * k; i < 2 * end; ++i) {
            span.low = std::min(span.low, ends[i].y());
            span.high = std::max(span.high, ends[i].y());
        }
        spans.push_back(span);
    }
}

void BandedDrawing::addDeferredPolyline(DeferredPolyline source, double reach, PaletteIndex colour)
{
    endPolyline();
    Figure f{};
    f.kind = Kind::Deferred;
    f.colour = colour;
    f.reach = reach;
    f.first = std::uint32_t(deferred_.size());
    deferredPoints_ += source.count;
    deferred_.push_back(Deferred{std::move(source), reach, {}, {}, 0, 0});
    figures_.push_back(f);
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

void BandedDrawing::addText(BandText text, int top, int bottom)
{
    endPolyline();
    if (bottom <= top)
        return;
    Figure f{};
    f.kind = Kind::Text;
    f.top = top;
    f.bottom = bottom;
    f.first = std::uint32_t(texts_.size());
    texts_.push_back(std::move(text));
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

double BandedDrawing::bandWork(const QImage &image) const
{
    double w = base_ == Base::Keep ? 0.0 : double(image.width()) * image.height() * kPixelFillWork;
    for (const Figure &f : figures_) {
        switch (f.kind) {
        case Kind::Polyline:
            w += f.count * kSegmentWork + 2.0 * (f.bottom - f.top) * kRowWork;
            break;
        case Kind::Deferred:
            break; // in deferredWork()
        case Kind::Ring:
            w += 2.0 * (f.bottom - f.top) * kRowWork;
            break;
        case Kind::Rect:
            w += double(f.rect.width()) * f.rect.height() * kRectPixelWork;
            break;
        case Kind::Text:
            w += kTextWork;
            break;
        }
    }
    return w;
}

double BandedDrawing::deferredWork() const
{
    return double(deferredPoints_) * kDeferredPointWork;
}

void BandedDrawing::resolve(Deferred &d, Scratch &scratch) const
{
    const double reach = d.reach;
    const DeferredPolyline &source = d.source;
    scratch.xy.resize(std::size_t(2 * source.count));
    source.fill(scratch.xy.data());
    scratch.device.clear();
    scratch.device.push_back(source.start);
    for (qsizetype k = 0; k < source.count; ++k)
        scratch.device.push_back(
            source.map(scratch.xy[std::size_t(2 * k)], scratch.xy[std::size_t(2 * k + 1)]));
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    // Filled in a vector of this thread's own, sized for every segment at
    // once: grown by appending it was copied a dozen times (some 2 % of a
    // redraw's samples), and the polylines' own vectors lie side by side,
    // where the other threads write theirs.
    std::vector<QPointF> ends;
    ends.reserve(2 * std::size_t(source.count));
    forEachDrawnSegment(scratch.device.data(), qsizetype(scratch.device.size()), source.guard,
                        [&](QPointF a, QPointF b) {
                            ends.push_back(a);
                            ends.push_back(b);
                            low = std::min({low, a.y(), b.y()});
                            high = std::max({high, a.y(), b.y()});
                        });
    d.ends = std::move(ends);
    d.top = rowFloor(low - reach) - 1;
    d.bottom = rowCeil(high + reach) + 1;
    d.spans.clear();
    d.spans.reserve(d.ends.size() / 2 / kSpanSegments + 1);
    addSpans(d.ends.data(), d.ends.size() / 2, d.spans);
}

void BandedDrawing::drawPolyline(const raster::Canvas &band, raster::CoverageMask &mask,
                                 const QPointF *ends, std::size_t segments, const Span *spans,
                                 double reach, PaletteIndex colour)
{
    if (segments == 0)
        return;
    // A margin of a row either side of what the rasteriser would take.
    const double from = band.rowBegin - reach - 1.0;
    const double to = band.rowEnd + reach + 1.0;
    for (std::size_t first = 0; first < segments; first += kSpanSegments, ++spans) {
        if (spans->high < from || spans->low > to)
            continue;
        const std::size_t end = std::min(segments, first + kSpanSegments);
        for (const QPointF *p = ends + 2 * first; p != ends + 2 * end; p += 2)
            if (std::max(p[0].y(), p[1].y()) >= from && std::min(p[0].y(), p[1].y()) <= to)
                mask.addSegment(band, p[0], p[1], reach);
    }
    mask.blendInto(band, colour);
}

template <typename Ready>
void BandedDrawing::drawBand(const raster::Canvas &band, raster::CoverageMask &mask,
                             Ready ready) const
{
    if (base_ == Base::White)
        raster::fillRows(band, 0xffffffffu);
    else if (base_ == Base::Copy)
        raster::copyRows(band, copy_);
    for (const Figure &f : figures_) {
        const Deferred *d = nullptr;
        if (f.kind == Kind::Deferred) {
            ready(f.first);
            d = &deferred_[f.first];
        }
        const int top = d ? d->top : f.top;
        const int bottom = d ? d->bottom : f.bottom;
        if (bottom <= band.rowBegin || top >= band.rowEnd)
            continue;
        switch (f.kind) {
        case Kind::Polyline:
            drawPolyline(band, mask, ends_.data() + std::size_t(f.first) * 2, f.count,
                         spans_.data() + f.firstSpan, f.reach, f.colour);
            break;
        case Kind::Deferred:
            drawPolyline(band, mask, d->ends.data(), d->ends.size() / 2, d->spans.data(), f.reach,
                         f.colour);
            break;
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
        case Kind::Text:
            drawBandText(band, format_, devicePixelRatio_, texts_[f.first]);
            break;
        }
    }
}

int BandedDrawing::drawInto(QImage &image, int threads)
{
    endPolyline();
    if (empty() || image.isNull()) {
        keepImage();
        return 1;
    }
    if (base_ == Base::Copy && (copy_.size() != image.size() || copy_.format() != image.format()))
        base_ = Base::Keep; // no such copy is ever made; keep what is there
    const raster::Canvas canvas = raster::Canvas::of(image); // detaches here, on this thread
    format_ = image.format();
    devicePixelRatio_ = image.devicePixelRatio();
    const int cores = std::clamp(QThread::idealThreadCount(), 1, kMaxThreads);
    if (threads <= 0) {
        const double w = bandWork(image) + deferredWork();
        threads = int(std::clamp(std::floor(w / kHelperWork), 1.0, double(cores)));
    }
    threads = std::clamp(threads, 1, kMaxThreads);
    while (masks_.size() < std::size_t(threads))
        masks_.push_back(std::make_unique<raster::CoverageMask>());
    scratch_.resize(std::max(scratch_.size(), std::size_t(threads)));
    const int total = int(deferred_.size());

    if (threads == 1) {
        for (Deferred &d : deferred_)
            resolve(d, scratch_[0]);
        drawBand(canvas, *masks_[0], [](std::uint32_t) {});
        keepImage();
        return 1;
    }
    // Over a kept picture the bands share out only the rows the figures
    // may touch, from a tile row on; where some rows are not known before
    // the deferred polylines are worked out, all of them.
    int first = 0;
    int end = canvas.height;
    if (base_ == Base::Keep && total == 0) {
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
    // Bands a text reaches are the calling thread's: fonts used on a helper
    // would leave it a font cache of its own that nothing frees.
    std::vector<int> textBands;
    std::vector<int> plainBands;
    for (int b = 0; b < bands; ++b) {
        const int top = first + b * rows;
        const int bottom = top + rows;
        const bool text = std::any_of(figures_.begin(), figures_.end(), [&](const Figure &f) {
            return f.kind == Kind::Text && f.bottom > top && f.top < bottom;
        });
        (text ? textBands : plainBands).push_back(b);
    }
    // The deferred polylines are worked out in the order they were drawn,
    // each by the first thread free for it. A band that reaches one not yet
    // done works out the next free one while it waits, so no thread idles
    // while there is any to do, and bands start on the first figures while
    // the later ones are still being worked out.
    const auto done = std::make_unique<std::atomic<bool>[]>(std::size_t(total)); // all false
    std::atomic<int> nextDeferred{0};
    std::atomic<int> nextBand{0};
    auto worker = [&](int t) {
        Scratch &scratch = scratch_[std::size_t(t)];
        auto resolveNext = [&] {
            const int i = nextDeferred.fetch_add(1);
            if (i >= total)
                return false;
            resolve(deferred_[std::size_t(i)], scratch);
            done[std::size_t(i)].store(true, std::memory_order_release);
            return true;
        };
        auto ready = [&](std::uint32_t i) {
            while (!done[i].load(std::memory_order_acquire))
                if (!resolveNext())
                    std::this_thread::yield();
        };
        raster::CoverageMask &mask = *masks_[std::size_t(t)];
        auto draw = [&](int b) {
            drawBand(canvas.rows(first + b * rows, first + (b + 1) * rows), mask, ready);
        };
        if (t == 0)
            std::for_each(textBands.begin(), textBands.end(), draw);
        for (int b = nextBand.fetch_add(1); b < int(plainBands.size()); b = nextBand.fetch_add(1))
            draw(plainBands[std::size_t(b)]);
    };
    const int offered = std::min(threads, std::max(bands, total));
    runWorkers(offered, worker);
    keepImage();
    return offered;
}

} // namespace chart
