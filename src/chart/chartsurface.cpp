// The persistent chart image and its drawing operations.
//
// Lines and circles are rasterised here rather than through QPainter: the
// raster engine's stroker costs milliseconds per 800-step sweep once the pen
// is wider than one device pixel (every line at a device pixel ratio of 2),
// which a full redraw with dozens of sweeps cannot afford. Coverage comes
// from the distance of each pixel centre to the figure (round caps and
// joins), so a white figure can cover exactly the pixels its coloured twin
// touched. Text still goes through QPainter.
//
// Consecutive lineTo calls of one pen are kept as a pending polyline and
// drawn together when anything else happens. Steps that stay within a
// sixteenth of a pixel of a longer chord are merged first. A polyline is
// gathered into a coverage mask (the maximum over its segments), then
// blended once, so the many joins of a sweep do not darken where segments
// overlap.
#include "chart/chartsurface.h"

#include "chart/fonts.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QObject>
#include <QPainter>
#include <QPalette>
#include <QTimer>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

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
constexpr int kTile = 16;
// Points of a polyline closer than this (device pixels) to the chord that
// replaces them are not drawn one by one.
constexpr double kSimplifyTolerance = 1.0 / 16.0;
// Circles larger than this many guard-rect diagonals are drawn as the arc
// that crosses the view: their centre and radius are too large to subtract.
constexpr double kHugeCircle = 2.0;
constexpr int kHugeArcSegments = 256;
// Below this radius (device pixels) rings take the exact distance.
constexpr double kSmallRing = 64.0;

bool finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

bool isWhite(PaletteIndex colour) { return (colour & 15) == chart::kWhite; }

// Coverage byte for a pixel whose centre lies `inside` pixels within the
// figure's edge; a touched pixel never rounds to 0. Branch-free, as the
// inner loops run it for every pixel near a figure.
inline int coverageByte(float inside)
{
    const int c = int(inside * 255.0f + 0.5f);
    return std::min(std::max(c, inside > 0.0f ? 1 : 0), 255);
}

// White covers every touched pixel in full; other colours blend by coverage.
inline unsigned inkFor(unsigned coverage, bool erase)
{
    return erase ? (coverage ? 255u : 0u) : coverage;
}

// Opaque colour over an opaque pixel with coverage a (0..255), two channels
// at a time; the rounding divides by 255 exactly, so 0 leaves the pixel as it
// was and 255 gives the colour itself.
inline QRgb blend(QRgb dst, QRgb src, unsigned a)
{
    const unsigned b = 255u - a;
    unsigned rb = (src & 0xff00ffu) * a + (dst & 0xff00ffu) * b;
    rb = ((rb + ((rb >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    unsigned g = ((src >> 8) & 0xffu) * a + ((dst >> 8) & 0xffu) * b;
    g = ((g + (g >> 8) + 0x80u) >> 8) & 0xffu;
    return 0xff000000u | rb | (g << 8);
}

// A palette colour with its blends over the white background worked out
// once: most pixels a figure touches are still background.
struct Ink
{
    QRgb colour = 0;
    std::array<QRgb, 256> overWhite{};

    QRgb over(QRgb dst, unsigned a) const
    {
        return dst == 0xffffffffu ? overWhite[a] : blend(dst, colour, a);
    }
};

const Ink &inkOf(PaletteIndex index)
{
    static const std::array<Ink, 16> inks = [] {
        std::array<Ink, 16> all;
        for (int n = 0; n < 16; ++n) {
            all[std::size_t(n)].colour = chart::paletteRgb(PaletteIndex(n));
            for (unsigned a = 0; a < 256; ++a)
                all[std::size_t(n)].overWhite[a] = blend(0xffffffffu, all[std::size_t(n)].colour, a);
        }
        return all;
    }();
    return inks[std::size_t(index & 15)];
}

int clampToInt(double v, int lo, int hi) { return int(std::clamp(v, double(lo), double(hi))); }

// floor(v) clamped to lo..hi. Done by hand: without SSE4.1, std::floor is a
// library call, and it runs for every row of every figure.
int floorClamped(double v, int lo, int hi)
{
    const double c = std::clamp(v, double(lo) - 1.0, double(hi) + 1.0);
    const int i = int(c);
    return std::clamp(i - (c < double(i) ? 1 : 0), lo, hi);
}

// Liang-Barsky clipping of the segment a-b to r.
bool clipSegment(QPointF &a, QPointF &b, const QRectF &r)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    double t0 = 0.0;
    double t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const QPointF start = a;
    if (t1 < 1.0)
        b = QPointF(start.x() + t1 * dx, start.y() + t1 * dy);
    if (t0 > 0.0)
        a = QPointF(start.x() + t0 * dx, start.y() + t0 * dy);
    return true;
}

// Appends the points of a finite run that a chord cannot skip: every point
// left out lies within `tolerance` of the chord that replaces it, with its
// foot on that chord (sleeve fitting, one pass). A smooth sweep of many tiny
// steps becomes a few longer segments; the first and last points stay.
void simplifyInto(const QPointF *p, qsizetype n, double tolerance, QPolygonF &out)
{
    auto cross = [](QPointF a, QPointF b) { return a.x() * b.y() - a.y() * b.x(); };
    out.append(p[0]);
    QPointF anchor = p[0];
    qsizetype last = 0;
    bool windowed = false;
    QPointF lo;           // the allowed chord directions run counter-clockwise
    QPointF hi;           // from lo to hi
    double farthest = 0.0; // of the points the chord would skip
    for (qsizetype i = 1; i < n;) {
        const QPointF v = p[i] - anchor;
        const double r = std::sqrt(v.x() * v.x() + v.y() * v.y());
        if (r < farthest || (windowed && (cross(lo, v) < 0.0 || cross(v, hi) < 0.0))) {
            out.append(p[last]); // p[i] cannot end this chord: p[last] does
            anchor = p[last];
            windowed = false;
            farthest = 0.0;
            continue; // p[i] always fits a fresh chord
        }
        if (r > tolerance) {
            const double s = tolerance / r;
            const double c = std::sqrt(1.0 - s * s);
            const QPointF d = v / r;
            const QPointF right(d.x() * c + d.y() * s, d.y() * c - d.x() * s);
            const QPointF left(d.x() * c - d.y() * s, d.y() * c + d.x() * s);
            if (!windowed) {
                lo = right;
                hi = left;
                windowed = true;
            } else {
                if (cross(lo, right) > 0.0)
                    lo = right;
                if (cross(left, hi) > 0.0)
                    hi = left;
            }
        }
        farthest = std::max(farthest, r);
        last = i++;
    }
    if (last > 0)
        out.append(p[last]);
}

} // namespace

ChartSurface::ChartSurface()
    : font_(programFont(QStringLiteral("System"), 13.5)), timerContext_(std::make_unique<QObject>())
{
}

ChartSurface::~ChartSurface() = default;

bool ChartSurface::fit(QSize logicalClientPixels, qreal devicePixelRatio)
{
    if (logicalClientPixels.height() <= 0)
        return false;
    const int w = std::max(0, logicalClientPixels.width());
    const int h = logicalClientPixels.height();
    const qreal dpr =
        std::isfinite(devicePixelRatio) && devicePixelRatio > 0 ? devicePixelRatio : 1.0;

    pending_.clear();
    const QSize device(int(std::ceil(w * dpr)), int(std::ceil(h * dpr)));
    if (image_.size() != device || image_.devicePixelRatio() != dpr) {
        image_ = QImage(device, QImage::Format_ARGB32_Premultiplied);
        image_.setDevicePixelRatio(dpr);
        mask_.clear();
        tileUsed_.clear();
        tiles_.clear();
    }
    if (!image_.isNull())
        image_.fill(Qt::white);
    frame_ = ChartFrame::fit(QSizeF(w, h));
    markDirty(QRectF(QPointF(0, 0), frame_.pixelSize));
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
    if (image_.isNull())
        return;
    image_.fill(Qt::white);
    markDirty(QRectF(QPointF(0, 0), frame_.pixelSize));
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
    for (int row = y0; row < y1; ++row)
        std::fill_n(reinterpret_cast<QRgb *>(image_.scanLine(row)) + x0, x1 - x0, rgb);
    markDirtyDevice(QRect(QPoint(x0, y0), QPoint(x1, y1)));
}

void ChartSurface::lineTo(float x, float y, PaletteIndex colour)
{
    const Pen pen = currentPen(colour);
    // A caller may have moved the current point by hand since the last lineTo.
    if (!pending_.isEmpty()
        && (pen != pendingPen_ || currentX != pendingEndX_ || currentY != pendingEndY_
            || pending_.size() >= kMaxPending))
        drawPending();
    if (canDraw()) {
        if (pending_.isEmpty()) {
            pending_.append(frame_.toPixel(QPointF(currentX, currentY)));
            pendingPen_ = pen;
        }
        pending_.append(frame_.toPixel(QPointF(x, y)));
        pendingEndX_ = x;
        pendingEndY_ = y;
    }
    currentX = x;
    currentY = y;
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
        QPainter painter(&image_);
        painter.setPen(qGuiApp ? QGuiApplication::palette().color(QPalette::WindowText)
                               : QColor(Qt::black));
        painter.setFont(font_);
        painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
        markDirty(QRectF(topLeft, QSizeF(metrics.horizontalAdvance(text), metrics.height()))
                      .adjusted(-2, -2, 2, 2));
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

void ChartSurface::setFont(const QString &name, double size) { font_ = programFont(name, size); }

bool ChartSurface::canDraw() const { return frame_.valid() && !image_.isNull(); }

ChartSurface::Pen ChartSurface::currentPen(PaletteIndex colour) const
{
    return Pen{colour, std::clamp(drawWidth, 1, kMaxPenWidth)};
}

QRectF ChartSurface::guardRect(double margin) const
{
    return QRectF(QPointF(0, 0), frame_.pixelSize).adjusted(-margin, -margin, margin, margin);
}

void ChartSurface::strokeSegments(const QPolygonF &pixels, Pen pen) const
{
    const double dpr = image_.devicePixelRatio();
    const QRectF logicalGuard = guardRect(kGuardMargin);
    const QRectF guard(logicalGuard.topLeft() * dpr, logicalGuard.bottomRight() * dpr);
    const double reach = pen.width * dpr / 2.0 + 0.5;
    const bool erase = isWhite(pen.colour);
    QRect bounds;

    // Device pixels, split into runs of finite points; a lone point between
    // unreachable ones has no segment to draw.
    QPolygonF device;
    device.reserve(pixels.size());
    QPolygonF kept;
    kept.reserve(pixels.size());
    auto strokeRun = [&] {
        if (device.isEmpty())
            return;
        kept.clear();
        simplifyInto(device.constData(), device.size(), kSimplifyTolerance, kept);
        for (qsizetype i = 1; i < kept.size(); ++i) {
            QPointF a = kept[i - 1];
            QPointF b = kept[i];
            if ((guard.contains(a) && guard.contains(b)) || clipSegment(a, b, guard))
                rasterSegment(a, b, reach, erase, bounds);
        }
        device.clear();
    };
    for (const QPointF &p : pixels) {
        if (finite(p))
            device.append(p * dpr);
        else
            strokeRun();
    }
    strokeRun();
    if (!erase)
        compositeMask(pen.colour);
    markDirtyDevice(bounds);
}

void ChartSurface::rasterSegment(QPointF a, QPointF b, double reach, bool erase,
                                 QRect &bounds) const
{
    const int width = image_.width();
    const int height = image_.height();
    const int tilesPerRow = (width + kTile - 1) / kTile;
    if (!erase && mask_.empty()) {
        mask_.assign(std::size_t(width) * std::size_t(height), 0);
        tileUsed_.assign(std::size_t(tilesPerRow) * std::size_t((height + kTile - 1) / kTile), 0);
    }
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double length = std::sqrt(dx * dx + dy * dy);
    // Unit vector along the segment (any, for a point).
    const double ux = length > 0.0 ? dx / length : 1.0;
    const double uy = length > 0.0 ? dy / length : 0.0;
    const float fux = float(ux);
    const float fuy = float(uy);
    const float flength = float(length);
    const float freach = float(reach);
    const float bx = float(dx);
    const float by = float(dy);
    uchar *bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();

    const double inverseUx = ux != 0.0 ? 1.0 / ux : 0.0;
    const double inverseUy = uy != 0.0 ? -1.0 / uy : 0.0;

    const int y0 = floorClamped(std::min(a.y(), b.y()) - reach, 0, height);
    const int y1 = clampToInt(std::ceil(std::max(a.y(), b.y()) + reach), 0, height);
    int left = width;
    int right = 0;
    for (int y = y0; y < y1; ++y) {
        const double py = y + 0.5 - a.y();
        // With px the pixel centre's x less a.x, a pixel can be touched only
        // while |across| < reach and -reach < along < length + reach, where
        // across = py * ux - px * uy and along = py * uy + px * ux.
        double lo = -a.x() - 1.0;
        double hi = width - a.x() + 1.0;
        auto limit = [&](double base, double slope, double inverse, double from, double to) {
            if (slope == 0.0) {
                if (base <= from || base >= to)
                    hi = lo - 1.0;
                return;
            }
            const double p0 = (from - base) * inverse;
            const double p1 = (to - base) * inverse;
            lo = std::max(lo, std::min(p0, p1));
            hi = std::min(hi, std::max(p0, p1));
        };
        limit(py * ux, -uy, inverseUy, -reach, reach);
        limit(py * uy, ux, inverseUx, -reach, length + reach);
        if (hi < lo)
            continue;
        const int x0 = floorClamped(a.x() + lo - 0.5, 0, width);
        const int x1 = std::min(width, floorClamped(a.x() + hi - 0.5, -2, width) + 2);
        if (x0 >= x1)
            continue;
        left = std::min(left, x0);
        right = std::max(right, x1);

        const float fpy = float(py);
        const float across0 = float(py * ux);
        const float along0 = float(py * uy);
        auto coverageAt = [&](float px) {
            const float along = along0 + fux * px;
            float d;
            if (along < 0.0f) {
                d = std::sqrt(px * px + fpy * fpy); // round cap at a
            } else if (along > flength) {
                const float qx = px - bx;
                const float qy = fpy - by;
                d = std::sqrt(qx * qx + qy * qy); // round cap at b
            } else {
                d = std::abs(across0 - fuy * px);
            }
            return coverageByte(freach - d);
        };
        const float px0 = float(x0 + 0.5 - a.x());
        if (erase) {
            // White over white changes nothing, so overlaps need no mask.
            auto *line = reinterpret_cast<QRgb *>(bits + y * stride);
            for (int x = x0; x < x1; ++x)
                if (coverageAt(px0 + float(x - x0)))
                    line[x] = 0xffffffffu;
            continue;
        }
        std::uint8_t *row = mask_.data() + std::size_t(y) * std::size_t(width);
        for (int x = x0; x < x1; ++x)
            row[x] = std::max(row[x], std::uint8_t(coverageAt(px0 + float(x - x0))));
    }
    if (left >= right)
        return;
    bounds |= QRect(left, y0, right - left, y1 - y0);
    if (erase)
        return;
    // The tiles of the segment's box: a few more than it touched, at most.
    for (int ty = y0 / kTile; ty <= (y1 - 1) / kTile; ++ty)
        for (int tx = left / kTile; tx <= (right - 1) / kTile; ++tx) {
            const std::size_t tile = std::size_t(ty * tilesPerRow + tx);
            if (!tileUsed_[tile]) {
                tileUsed_[tile] = 1;
                tiles_.push_back(int(tile));
            }
        }
}

void ChartSurface::compositeMask(PaletteIndex colour) const
{
    const Ink &ink = inkOf(colour);
    const int width = image_.width();
    const int height = image_.height();
    const int tilesPerRow = (width + kTile - 1) / kTile;
    uchar *bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    for (const int tile : tiles_) {
        tileUsed_[std::size_t(tile)] = 0;
        const int x0 = (tile % tilesPerRow) * kTile;
        const int y0 = (tile / tilesPerRow) * kTile;
        const int x1 = std::min(width, x0 + kTile);
        const int y1 = std::min(height, y0 + kTile);
        for (int y = y0; y < y1; ++y) {
            std::uint8_t *m = mask_.data() + std::size_t(y) * std::size_t(width);
            auto *line = reinterpret_cast<QRgb *>(bits + y * stride);
            for (int x = x0; x < x1; x += 8) {
                // Most of a tile is empty: look at eight bytes at a time and
                // blend only the pixels that are covered.
                const std::size_t n = std::size_t(std::min(8, x1 - x));
                std::uint64_t word = 0;
                std::memcpy(&word, m + x, n);
                if (!word)
                    continue;
                std::memset(m + x, 0, n);
                while (word) {
                    const int byte = std::countr_zero(word) / 8;
                    const unsigned cover = unsigned(word >> (8 * byte)) & 0xffu;
                    line[x + byte] = ink.over(line[x + byte], cover);
                    word &= ~(std::uint64_t(0xff) << (8 * byte));
                }
            }
        }
    }
    tiles_.clear();
}

QRect ChartSurface::ring(QPointF c, double radius, double halfWidth, PaletteIndex colour) const
{
    const Ink &ink = inkOf(colour);
    const bool erase = isWhite(colour);
    const int width = image_.width();
    const int height = image_.height();
    const double reach = halfWidth + 0.5;
    const double outer = radius + reach;
    const double inner = radius - reach;
    uchar *bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    const int y0 = floorClamped(c.y() - outer, 0, height);
    const int y1 = clampToInt(std::ceil(c.y() + outer), 0, height);
    int left = width;
    int right = 0;
    int top = height;
    int bottom = 0;
    for (int y = y0; y < y1; ++y) {
        const double dy = y + 0.5 - c.y();
        if (std::abs(dy) >= outer)
            continue;
        const double xo = std::sqrt(outer * outer - dy * dy);
        const double xi = inner > std::abs(dy) ? std::sqrt(inner * inner - dy * dy) : -1.0;
        auto *line = reinterpret_cast<QRgb *>(bits + y * stride);
        auto span = [&](double from, double to) {
            const int x0 = floorClamped(c.x() + from - 0.5, 0, width);
            const int x1 = std::min(width, floorClamped(c.x() + to - 0.5, -2, width) + 2);
            if (radius >= kSmallRing) {
                // Off the ring by (rho^2 - R^2) / 2R, to well within a
                // hundredth of a pixel this close to a large ring.
                const float inverse = float(0.5 / radius);
                const float rest = float(dy * dy - radius * radius);
                const float freach = float(reach);
                float dx = float(x0 + 0.5 - c.x());
                for (int x = x0; x < x1; ++x, dx += 1.0f) {
                    const float d = std::abs((dx * dx + rest) * inverse);
                    line[x] = ink.over(line[x], inkFor(coverageByte(freach - d), erase));
                }
            } else {
                for (int x = x0; x < x1; ++x) {
                    const double dx = x + 0.5 - c.x();
                    const double d = std::abs(std::sqrt(dx * dx + dy * dy) - radius);
                    line[x] = ink.over(line[x], inkFor(coverageByte(float(reach - d)), erase));
                }
            }
            if (x0 < x1) {
                left = std::min(left, x0);
                right = std::max(right, x1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
        };
        if (xi < 0.0) {
            span(-xo, xo);
        } else {
            span(-xo, -xi);
            span(xi, xo);
        }
    }
    return left < right ? QRect(left, top, right - left, bottom - top) : QRect();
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
        markDirtyDevice(ring(centre * dpr, radius * dpr, pen.width * dpr / 2.0, pen.colour));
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
        arc.append(nearestOnRing + t * (radius * std::sin(s / radius)) - u * (2.0 * radius * half * half));
    }
    strokeSegments(arc, pen);
}

void ChartSurface::drawPending() const
{
    if (pending_.size() >= 2)
        strokeSegments(pending_, pendingPen_);
    pending_.clear();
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
