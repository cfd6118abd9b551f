// The chart surface's own antialiased rasteriser: wide lines and rings drawn
// straight into an opaque ARGB32 image. Coverage is taken from the distance
// of each pixel centre to the figure, so a figure drawn again in white covers
// exactly the pixels its coloured twin touched; white blends in full wherever
// coverage is not zero. Everything here works in device pixels.
//
// The per-pixel loops exist twice: for baseline x86-64 and for processors
// with AVX2 and FMA, chosen once at start. Both give the same bytes.
#pragma once

#include "chart/palette.h"

#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QRectF>

#include <cstdint>
#include <vector>

class QImage;

namespace chart::raster {

// The pixels figures go to: an opaque ARGB32 image's memory, and the rows a
// drawing may touch (a band of a full redraw, or all of them). Figures are
// cut at those rows exactly, so bands drawn apart give the whole picture.
struct Canvas
{
    uchar *bits = nullptr;
    qsizetype stride = 0;
    int width = 0;
    int height = 0;
    int rowBegin = 0;
    int rowEnd = 0;

    // All rows of the image; detaches it, so take it on the owning thread.
    static Canvas of(QImage &image);
    Canvas rows(int begin, int end) const;
};

// Which build of the per-pixel loops runs.
enum class VectorLevel { Baseline, Avx2 };
VectorLevel vectorLevel();
// Chooses a build (the AVX2 one only where the processor has it); gives the
// level now in use. For comparisons in tests and benchmarks.
VectorLevel setVectorLevel(VectorLevel level);
// Fills rows of the canvas with one colour.
void fillRows(const Canvas &canvas, QRgb colour);
// Copies the canvas's rows from an image of the same size and format.
void copyRows(const Canvas &canvas, const QImage &from);
// Clears the upper halves of the vector registers where the processor has
// them, after library code that may leave them dirty (Qt's fills and
// painters): plain SSE code after it would pay for the transition.
void settleVectorState();

// Coverage of one figure (a polyline or a ring), one byte per device pixel:
// parts add to it by taking the maximum, so joins do not darken, and
// blendInto() puts it on the image in one go. The coverage lives in 16 x 16
// tiles taken from a small pool on first touch, so it stays in cache however
// large the image is; between figures every tile is free.
class CoverageMask
{
public:
    static constexpr int kTile = 16;

    // `reach` is the distance (device pixels) from the centre line within
    // which a pixel centre is touched: half the pen plus half a pixel.
    void addSegment(const Canvas &canvas, QPointF a, QPointF b, double reach);
    // A ring of `radius` around `centre`, its pen `halfWidth` either side.
    void addRing(const Canvas &canvas, QPointF centre, double radius, double halfWidth);
    // Blends the gathered coverage in `colour` and frees every tile. Gives
    // back the device rectangle touched since the last blend.
    QRect blendInto(const Canvas &canvas, PaletteIndex colour);
    // Forgets the storage, e.g. when the image changes size.
    void release();

    // The per-pixel loops, one build per vector level; raster.cpp only.
    struct Kernels;

private:
    class Writer;

    void prepare(const Canvas &canvas);
    // Gives a free tile a zeroed slot of the pool.
    [[gnu::noinline]] std::int32_t newTile(std::size_t tile);

    int width_ = 0;
    int height_ = 0;
    int tilesPerRow_ = 0;
    std::vector<std::int32_t> slotOf_; // per tile of the image, -1 when free
    std::vector<std::int32_t> tileOf_; // per slot in use
    std::vector<std::uint8_t> pool_;   // kTile * kTile bytes per slot
    // Per slot, a bit for each run of eight pixels a figure reached (two
    // per tile row): the blend visits those and no others.
    std::vector<std::uint32_t> runsOf_;
    int left_ = 0;
    int right_ = 0;
    int top_ = 0;
    int bottom_ = 0;
};

// Liang-Barsky: clips the segment a-b to r; false when nothing is left.
bool clipSegment(QPointF &a, QPointF &b, const QRectF &r);

} // namespace chart::raster
