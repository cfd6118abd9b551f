// Distance-based coverage for segments with round caps and for rings, and
// the blending of palette colours over the opaque chart image.
//
// The image is far larger than the cache and most of it is cold after a
// clear, so the work is arranged around memory: coverage goes into a small
// pool of tiles that stays hot, and blending walks the tiles in image order,
// fetching the rows of the next tile while it blends the current one. The
// per-pixel loops run over whole tile rows of 16 pixels with no branches, so
// the compiler vectorises them; anything that depends only on the row is
// worked out before them.
//
// Those loops are written once, as templates inlined into one function per
// vector level: a baseline build and an AVX2 build, chosen once from what the
// processor has. The file is built without contracting multiplies and adds,
// so both builds round alike and draw the same bytes.
#include "chart/raster.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>

namespace chart::raster {
namespace {

constexpr int kTile = CoverageMask::kTile;
constexpr int kTileBytes = kTile * kTile;
// Coverage is worked in aligned runs of eight pixels: enough to vectorise,
// few enough that a thin pen wastes little on pixels its span misses.
constexpr int kQuad = 8;
// Below this radius (device pixels) rings take the exact distance.
constexpr double kSmallRing = 64.0;
// Tiles ahead whose image rows are fetched while one is blended.
constexpr std::size_t kPrefetchAhead = 4;

bool isWhite(PaletteIndex colour)
{
    return (colour & 15) == kWhite;
}

[[gnu::always_inline]] inline int clampToInt(double v, int lo, int hi)
{
    return int(std::clamp(v, double(lo), double(hi)));
}

// floor(v) clamped to lo..hi. Done by hand: without SSE4.1, std::floor is a
// library call, and it runs for every row of every figure.
[[gnu::always_inline]] inline int floorClamped(double v, int lo, int hi)
{
    const double c = std::clamp(v, double(lo) - 1.0, double(hi) + 1.0);
    const int i = int(c);
    return std::clamp(i - (c < double(i) ? 1 : 0), lo, hi);
}

// The per-pixel loops work on whole runs at once, written with the
// compiler's generic vectors: each build lowers them to its own registers
// (two SSE halves in the baseline, one AVX register in the AVX2 build), with
// the same operations lane by lane, so both give the same bytes. The
// square root, which generic vectors lack, goes lane by lane through an
// array that each build vectorises with its own instructions.
using Floats = float __attribute__((vector_size(kQuad * 4)));
using Ints = std::int32_t __attribute__((vector_size(kQuad * 4)));
using Bytes = std::uint8_t __attribute__((vector_size(kQuad)));
// Four channels of kQuad pixels, as bytes and widened for products.
using Channels = std::uint8_t __attribute__((vector_size(kQuad * 4)));
using WideChannels = std::uint16_t __attribute__((vector_size(kQuad * 8)));

static_assert(kQuad == 8, "the lane shuffles below are written for eight pixels");

constexpr Floats kLanes = {0, 1, 2, 3, 4, 5, 6, 7};

[[gnu::always_inline]] inline Floats splat(float v)
{
    return Floats{} + v;
}

template <typename V> [[gnu::always_inline]] inline V loadVector(const void *from)
{
    V v;
    std::memcpy(&v, from, sizeof v);
    return v;
}

template <typename V> [[gnu::always_inline]] inline void storeVector(void *to, V v)
{
    std::memcpy(to, &v, sizeof v);
}

// std::min and std::max lane by lane, with their operand order, so a NaN
// goes where the scalar forms would send it.
template <typename V> [[gnu::always_inline]] inline V lanesMin(V a, V b)
{
    return b < a ? b : a;
}

template <typename V> [[gnu::always_inline]] inline V lanesMax(V a, V b)
{
    return a < b ? b : a;
}

[[gnu::always_inline]] inline Floats lanesAbs(Floats v)
{
    return reinterpret_cast<Floats>(reinterpret_cast<Ints>(v) & 0x7fffffff);
}

[[gnu::always_inline]] inline Floats lanesSqrt(Floats v)
{
    // One AVX instruction in that build, two SSE ones in the baseline.
    float lanes[kQuad];
    std::memcpy(lanes, &v, sizeof lanes);
    for (float &lane : lanes)
        lane = __builtin_sqrtf(lane);
    std::memcpy(&v, lanes, sizeof lanes);
    return v;
}

// Whole values 0..255 to bytes (in two steps, which both builds lower to
// packs; in one the compiler goes lane by lane).
[[gnu::always_inline]] inline Bytes narrowToBytes(Ints v)
{
    using Shorts = std::uint16_t __attribute__((vector_size(kQuad * 2)));
    return __builtin_convertvector(__builtin_convertvector(v, Shorts), Bytes);
}

// Coverage bytes for pixels whose centres lie `inside` pixels within the
// figure's edge, rounded; a touched pixel never rounds to 0.
[[gnu::always_inline]] inline Bytes coverageBytes(Floats inside)
{
    Floats v = lanesMax(Floats{}, inside * 255.0f + 0.5f);
    v = lanesMax(v, Floats{} < inside ? splat(1.0f) : Floats{});
    return narrowToBytes(__builtin_convertvector(lanesMin(v, splat(255.0f)), Ints));
}

// Takes the maximum of the run's coverage and the new one.
[[gnu::always_inline]] inline void addCoverage(std::uint8_t *cover, Bytes c)
{
    storeVector(cover, lanesMax(loadVector<Bytes>(cover), c));
}

// Eight pixels of a segment from a, in coordinates relative to a: px is the
// first pixel centre's x, py the row's. The nearest point of the segment is
// the foot on its line, clamped to the ends (the round caps).
[[gnu::always_inline]] inline void segmentRow(std::uint8_t *__restrict cover, float px, float py,
                                              float ux, float uy, float length, float reach)
{
    const Floats x = px + kLanes;
    const Floats t = lanesMin(lanesMax(py * uy + ux * x, Floats{}), splat(length));
    const Floats qx = x - t * ux;
    const Floats qy = py - t * uy;
    addCoverage(cover, coverageBytes(reach - lanesSqrt(qx * qx + qy * qy)));
}

// The same where every foot falls between the ends: the distance is the
// one across the line, with no square root.
[[gnu::always_inline]] inline void segmentBodyRow(std::uint8_t *__restrict cover, float px,
                                                  float py, float ux, float uy, float reach)
{
    const Floats x = px + kLanes;
    addCoverage(cover, coverageBytes(reach - lanesAbs(py * ux - uy * x)));
}

// Eight pixels of a small ring: the exact distance to the circle.
[[gnu::always_inline]] inline void smallRingRow(std::uint8_t *__restrict cover, float dx, float dy2,
                                                float radius, float reach)
{
    const Floats x = dx + kLanes;
    addCoverage(cover, coverageBytes(reach - lanesAbs(lanesSqrt(x * x + dy2) - radius)));
}

// Eight pixels of a large ring: off the ring by (rho^2 - R^2) / 2R, to well
// within a hundredth of a pixel this close to it, and no square root.
[[gnu::always_inline]] inline void largeRingRow(std::uint8_t *__restrict cover, float dx,
                                                float rest, float inverse, float reach)
{
    const Floats x = dx + kLanes;
    addCoverage(cover, coverageBytes(reach - lanesAbs((x * x + rest) * inverse)));
}

// One opaque colour onto opaque pixels with coverage a (0..255), channel
// by channel. A pixel is held between the colour laid over white at
// coverage a (above) and the colour laid over black at the coverage of two
// coats, 1 - (1 - a)^2 (below): over white that is the plain blend, where
// the figure covers fully it is the colour, and along the core of a figure
// drawn over another line it shows its own colour as a pen would, fading to
// nothing at its soft edge. Holding a value between fixed bounds changes
// nothing the second time, and any sequence of such holds is one again: a
// figure, or a whole chart, drawn again over itself gives the same pixels
// (choosing the chart already shown changes nothing). White covers every
// touched pixel in full, so a figure drawn again in white leaves no trace.
// Works on kQuad pixels, every channel at once.
struct BlendColour
{
    explicit BlendColour(QRgb rgb)
    {
        const QRgb opaque = rgb | 0xff000000u;
        for (int i = 0; i < kQuad; ++i)
            std::memcpy(reinterpret_cast<char *>(&colour) + 4 * i, &opaque, 4);
        wide = __builtin_convertvector(colour, WideChannels);
        // 255 - c, the colour's distance from white.
        awayFromWhite = __builtin_convertvector(Channels{} + 255 - colour, WideChannels);
    }
    Channels colour;
    WideChannels wide;
    WideChannels awayFromWhite;
};

// The alpha byte of each of kQuad pixels.
constexpr Channels kAlpha = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255,
                             0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};

// x * y / 255 rounded, exact for 0..255 x 0..255: (t + t / 256) / 256 with
// t = x * y + 128.
template <typename V> [[gnu::always_inline]] inline V timesOver255(V x, V y)
{
    const V t = x * y + 0x80;
    return (t + (t >> 8)) >> 8;
}

[[gnu::always_inline]] inline void blendRun(QRgb *__restrict line,
                                            const std::uint8_t *__restrict cover,
                                            const BlendColour &colour, bool erase)
{
    const Bytes a = loadVector<Bytes>(cover);
    // Each pixel's coverage over its four channels, taken from the run's
    // eight bytes repeated across the register: built from a narrower
    // vector, the compiler goes through the stack and stalls on it.
    using Words = std::uint64_t __attribute__((vector_size(kQuad * 4)));
    const auto repeated = reinterpret_cast<Channels>(Words{} + loadVector<std::uint64_t>(cover));
    const Channels spread =
        __builtin_shufflevector(repeated, repeated, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3,
                                20, 20, 20, 20, 21, 21, 21, 21, 22, 22, 22, 22, 23, 23, 23, 23);
    const Channels dst = loadVector<Channels>(line);
    if (erase) {
        // Every touched pixel takes the colour in full; the others keep theirs.
        storeVector(line, reinterpret_cast<Channels>(spread != 0 ? colour.colour : dst | kAlpha));
        return;
    }
    // 255 - (255 - c) a: the colour over white.
    const WideChannels wideA = __builtin_convertvector(spread, WideChannels);
    const Channels above =
        255 - __builtin_convertvector(timesOver255(colour.awayFromWhite, wideA), Channels);
    // c - c (1 - a)^2: the colour over black, two coats. (1 - a)^2 is one
    // number per pixel, worked out before it is spread over the channels.
    using Shorts = std::uint16_t __attribute__((vector_size(kQuad * 2)));
    const Shorts uncovered = 255 - __builtin_convertvector(a, Shorts);
    const Shorts twice = timesOver255(uncovered, uncovered);
    const WideChannels spreadTwice =
        __builtin_shufflevector(twice, twice, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4,
                                4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7);
    const Channels below =
        __builtin_convertvector(colour.wide - timesOver255(colour.wide, spreadTwice), Channels);
    storeVector(line, reinterpret_cast<Channels>(lanesMax(below, lanesMin(dst, above)) | kAlpha));
}

template <int N>
[[gnu::always_inline]] inline void blendRow(QRgb *__restrict line,
                                            const std::uint8_t *__restrict cover,
                                            const BlendColour &colour, bool erase)
{
    static_assert(N % kQuad == 0);
    // A thin line covers few runs of a row; the image is opaque, so a run
    // without coverage keeps its pixels.
    for (int i = 0; i < N; i += kQuad)
        if (loadVector<std::uint64_t>(cover + i) != 0)
            blendRun(line + i, cover + i, colour, erase);
}

[[gnu::always_inline]] inline bool rowEmpty(const std::uint8_t *cover)
{
    std::uint64_t w[2];
    std::memcpy(w, cover, sizeof w);
    return (w[0] | w[1]) == 0;
}

} // namespace

Canvas Canvas::of(QImage &image)
{
    return Canvas{image.bits(),  image.bytesPerLine(), image.width(), image.height(), 0,
                  image.height()};
}

Canvas Canvas::rows(int begin, int end) const
{
    Canvas band = *this;
    band.rowBegin = std::clamp(begin, 0, height);
    band.rowEnd = std::clamp(end, band.rowBegin, height);
    return band;
}

void CoverageMask::prepare(const Canvas &canvas)
{
    if (canvas.width == width_ && canvas.height == height_ && !slotOf_.empty())
        return;
    width_ = canvas.width;
    height_ = canvas.height;
    tilesPerRow_ = (width_ + kTile - 1) / kTile;
    slotOf_.assign(std::size_t(tilesPerRow_) * std::size_t((height_ + kTile - 1) / kTile), -1);
    tileOf_.clear();
    pool_.clear();
    runsOf_.clear();
    left_ = width_;
    right_ = 0;
    top_ = height_;
    bottom_ = 0;
}

void CoverageMask::release()
{
    width_ = height_ = tilesPerRow_ = 0;
    slotOf_ = {};
    tileOf_ = {};
    pool_ = {};
    runsOf_ = {};
}

std::int32_t CoverageMask::newTile(std::size_t tile)
{
    const auto slot = std::int32_t(tileOf_.size());
    slotOf_[tile] = slot;
    tileOf_.push_back(std::int32_t(tile));
    pool_.resize(pool_.size() + kTileBytes, 0);
    runsOf_.push_back(0);
    return slot;
}

// One figure's hold on the mask while it gathers coverage. The tile table,
// the pool and the touched bounds live in locals until the figure is done:
// coverage is stored as bytes, which may alias anything, so members would
// be read again from memory after every run of pixels.
class CoverageMask::Writer
{
public:
    explicit Writer(CoverageMask &m)
        : m_(m), slots_(m.slotOf_.data()), pool_(m.pool_.data()), runs_(m.runsOf_.data()),
          tilesPerRow_(m.tilesPerRow_), left_(m.left_), right_(m.right_), top_(m.top_),
          bottom_(m.bottom_)
    {
    }
    ~Writer()
    {
        m_.left_ = left_;
        m_.right_ = right_;
        m_.top_ = top_;
        m_.bottom_ = bottom_;
    }
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;

    // The slot of the tile of image row y in tile column tx, allocated zero.
    [[gnu::always_inline]] std::int32_t slot(unsigned tx, unsigned y)
    {
        const std::size_t tile = std::size_t(y / kTile) * tilesPerRow_ + tx;
        std::int32_t slot = slots_[tile];
        if (slot < 0) {
            slot = m_.newTile(tile);
            pool_ = m_.pool_.data();
            runs_ = m_.runsOf_.data();
        }
        return slot;
    }

    // Calls quad(cover, x) for the aligned quads of image row y that meet
    // the span x0..x1; cover points at the quad's coverage bytes.
    template <typename Quad> [[gnu::always_inline]] void forQuads(int y, int x0, int x1, Quad quad)
    {
        int x = x0 & ~(kQuad - 1);
        const unsigned rowInTile = unsigned(y) % kTile;
        while (x < x1) {
            const std::int32_t s = slot(unsigned(x) / kTile, unsigned(y));
            std::uint8_t *cover = pool_ + std::size_t(s) * kTileBytes + rowInTile * kTile;
            const int tileEnd = std::min(x1, (x & ~(kTile - 1)) + kTile);
            std::uint32_t runs = 0;
            for (; x < tileEnd; x += kQuad) {
                quad(cover + (x & (kTile - 1)), x);
                runs |= 1u << (2 * rowInTile + unsigned(x & (kTile - 1)) / kQuad);
            }
            runs_[s] |= runs;
        }
    }

    [[gnu::always_inline]] void touch(int x0, int x1, int y)
    {
        left_ = std::min(left_, x0);
        right_ = std::max(right_, x1);
        top_ = std::min(top_, y);
        bottom_ = std::max(bottom_, y + 1);
    }

private:
    CoverageMask &m_;
    std::int32_t *slots_;
    std::uint8_t *pool_;
    std::uint32_t *runs_;
    std::size_t tilesPerRow_;
    int left_;
    int right_;
    int top_;
    int bottom_;
};

namespace {

#if defined(__x86_64__) && defined(__GNUC__)
#define TARQUIL_AVX2 __attribute__((target("avx2")))
constexpr bool kAvx2Built = true;
bool processorHasAvx2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
bool processorHasAvx()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx");
}
__attribute__((target("avx"))) void zeroUpper()
{
    __builtin_ia32_vzeroupper();
}
#else
#define TARQUIL_AVX2
constexpr bool kAvx2Built = false;
bool processorHasAvx2()
{
    return false;
}
bool processorHasAvx()
{
    return false;
}
void zeroUpper() {}
#endif

} // namespace

// The bodies of addSegment, addRing and blendInto, inlined whole into one
// function per vector level (the lambdas too, so no part of a loop stays in
// the baseline build).
struct CoverageMask::Kernels
{
    template <VectorLevel>
    [[gnu::always_inline]] static inline void segment(CoverageMask &m, const Canvas &canvas,
                                                      QPointF a, QPointF b, double reach)
    {
        Writer w(m);
        const int width = m.width_;
        const double dx = b.x() - a.x();
        const double dy = b.y() - a.y();
        const double length = std::sqrt(dx * dx + dy * dy);
        // Unit vector along the segment (any, for a point).
        const double ux = length > 0.0 ? dx / length : 1.0;
        const double uy = length > 0.0 ? dy / length : 0.0;
        const double inverseUx = ux != 0.0 ? 1.0 / ux : 0.0;
        const double inverseUy = uy != 0.0 ? -1.0 / uy : 0.0;

        const float fux = float(ux);
        const float fuy = float(uy);
        const float flength = float(length);
        const float freach = float(reach);

        const int y0 = floorClamped(std::min(a.y(), b.y()) - reach, canvas.rowBegin, canvas.rowEnd);
        const int y1 =
            clampToInt(std::ceil(std::max(a.y(), b.y()) + reach), canvas.rowBegin, canvas.rowEnd);
        for (int y = y0; y < y1; ++y) {
            const double py = y + 0.5 - a.y();
            // With px the pixel centre's x less a.x, a pixel can be touched
            // only while |across| < reach and -reach < along < length + reach,
            // where across = py * ux - px * uy and along = py * uy + px * ux.
            double lo = -a.x() - 1.0;
            double hi = width - a.x() + 1.0;
            auto limit = [&](double base, double slope, double inverse, double from, double to)
                __attribute__((always_inline))
            {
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
            w.touch(x0, x1, y);
            const float fpy = float(py);
            const float along0 = fpy * fuy;
            w.forQuads(
                y, x0, x1, [&](std::uint8_t * cover, int x) __attribute__((always_inline)) {
                    // along is linear in x: its ends tell whether a cap is near.
                    const float px = float(x + 0.5 - a.x());
                    const float first = along0 + fux * px;
                    const float last = along0 + fux * (px + float(kQuad - 1));
                    if (std::min(first, last) >= 0.0f && std::max(first, last) <= flength)
                        segmentBodyRow(cover, px, fpy, fux, fuy, freach);
                    else
                        segmentRow(cover, px, fpy, fux, fuy, flength, freach);
                });
        }
    }

    template <VectorLevel>
    [[gnu::always_inline]] static inline void ring(CoverageMask &m, const Canvas &canvas, QPointF c,
                                                   double radius, double halfWidth)
    {
        Writer w(m);
        const double reach = halfWidth + 0.5;
        const double outer = radius + reach;
        const double inner = radius - reach;
        const bool small = radius < kSmallRing;
        const int width = m.width_;
        const int y0 = floorClamped(c.y() - outer, canvas.rowBegin, canvas.rowEnd);
        const int y1 = clampToInt(std::ceil(c.y() + outer), canvas.rowBegin, canvas.rowEnd);
        for (int y = y0; y < y1; ++y) {
            const double dy = y + 0.5 - c.y();
            if (std::abs(dy) >= outer)
                continue;
            const double xo = std::sqrt(outer * outer - dy * dy);
            const double xi = inner > std::abs(dy) ? std::sqrt(inner * inner - dy * dy) : -1.0;
            auto span = [&](double from, double to) __attribute__((always_inline))
            {
                const int x0 = floorClamped(c.x() + from - 0.5, 0, width);
                const int x1 = std::min(width, floorClamped(c.x() + to - 0.5, -2, width) + 2);
                if (x0 >= x1)
                    return;
                w.touch(x0, x1, y);
                const float dy2 = float(dy * dy);
                const float rest = float(dy * dy - radius * radius);
                w.forQuads(
                    y, x0, x1, [&](std::uint8_t * cover, int x) __attribute__((always_inline)) {
                        const float first = float(x + 0.5 - c.x());
                        if (small)
                            smallRingRow(cover, first, dy2, float(radius), float(reach));
                        else
                            largeRingRow(cover, first, rest, float(0.5 / radius), float(reach));
                    });
            };
            if (xi < 0.0) {
                span(-xo, xo);
            } else {
                // Both halves may share a tile near the top and bottom; taking
                // the maximum makes the second visit harmless.
                span(-xo, -xi);
                span(xi, xo);
            }
        }
    }

    template <VectorLevel>
    [[gnu::always_inline]] static inline void blend(CoverageMask &m, const Canvas &canvas, QRgb rgb,
                                                    bool erase)
    {
        const BlendColour colour(rgb);
        uchar *bits = canvas.bits;
        const qsizetype stride = canvas.stride;
        // In image order: neighbouring tiles share cache lines and pages.
        std::vector<std::int32_t> &order = m.tileOf_;
        std::sort(order.begin(), order.end());
        auto fetch = [&](std::int32_t tile) __attribute__((always_inline))
        {
            const std::int32_t slot = m.slotOf_[std::size_t(tile)];
            const int x0 = (tile % m.tilesPerRow_) * kTile;
            const int y0 = (tile / m.tilesPerRow_) * kTile;
            // A tile row is one cache line wide but rarely aligned to one.
            for (std::uint32_t runs = m.runsOf_[std::size_t(slot)]; runs != 0; runs &= runs - 1) {
                const uchar *run = bits + (y0 + __builtin_ctz(runs) / 2) * stride + x0 * 4 +
                                   (__builtin_ctz(runs) % 2) * kQuad * 4;
                __builtin_prefetch(run, 1);
                __builtin_prefetch(run + kQuad * 4 - 1, 1);
            }
        };
        for (std::size_t k = 0; k < std::min(kPrefetchAhead, order.size()); ++k)
            fetch(order[k]);
        for (std::size_t k = 0; k < order.size(); ++k) {
            if (k + kPrefetchAhead < order.size())
                fetch(order[k + kPrefetchAhead]);
            const std::int32_t tile = order[k];
            std::int32_t &slot = m.slotOf_[std::size_t(tile)];
            const std::uint8_t *cover = m.pool_.data() + std::size_t(slot) * kTileBytes;
            const std::uint32_t touched = m.runsOf_[std::size_t(slot)];
            slot = -1;
            const int x0 = (tile % m.tilesPerRow_) * kTile;
            const int y0 = (tile / m.tilesPerRow_) * kTile;
            const int columns = std::min(kTile, m.width_ - x0);
            if (columns == kTile) {
                // Only the runs a figure reached; one without coverage left
                // (an edge the figure only grazed) keeps its pixels.
                for (std::uint32_t runs = touched; runs != 0; runs &= runs - 1) {
                    const int at = __builtin_ctz(runs);
                    const int y = at / 2;
                    const int x = (at % 2) * kQuad;
                    if (loadVector<std::uint64_t>(cover + y * kTile + x) != 0)
                        blendRun(reinterpret_cast<QRgb *>(bits + (y0 + y) * stride) + x0 + x,
                                 cover + y * kTile + x, colour, erase);
                }
                continue;
            }
            // The last tile column: its pixels past the image edge may hold
            // coverage but have nowhere to go.
            const int rows = std::min(kTile, m.height_ - y0);
            for (int y = 0; y < rows; ++y) {
                if ((touched >> (2 * y) & 3u) == 0 || rowEmpty(cover + y * kTile))
                    continue;
                auto *line = reinterpret_cast<QRgb *>(bits + (y0 + y) * stride) + x0;
                std::uint8_t clipped[kTile] = {};
                std::memcpy(clipped, cover + y * kTile, std::size_t(columns));
                QRgb tail[kTile] = {};
                std::memcpy(tail, line, std::size_t(columns) * sizeof(QRgb));
                blendRow<kTile>(tail, clipped, colour, erase);
                std::memcpy(line, tail, std::size_t(columns) * sizeof(QRgb));
            }
        }
        order.clear();
        m.pool_.clear();
        m.runsOf_.clear();
    }

    static void segmentBaseline(CoverageMask &m, const Canvas &c, QPointF a, QPointF b,
                                double reach)
    {
        segment<VectorLevel::Baseline>(m, c, a, b, reach);
    }
    static void ringBaseline(CoverageMask &m, const Canvas &c, QPointF centre, double radius,
                             double half)
    {
        ring<VectorLevel::Baseline>(m, c, centre, radius, half);
    }
    static void blendBaseline(CoverageMask &m, const Canvas &c, QRgb rgb, bool erase)
    {
        blend<VectorLevel::Baseline>(m, c, rgb, erase);
    }

    TARQUIL_AVX2 static void segmentAvx2(CoverageMask &m, const Canvas &c, QPointF a, QPointF b,
                                         double reach)
    {
        segment<VectorLevel::Avx2>(m, c, a, b, reach);
    }
    TARQUIL_AVX2 static void ringAvx2(CoverageMask &m, const Canvas &c, QPointF centre,
                                      double radius, double half)
    {
        ring<VectorLevel::Avx2>(m, c, centre, radius, half);
    }
    TARQUIL_AVX2 static void blendAvx2(CoverageMask &m, const Canvas &c, QRgb rgb, bool erase)
    {
        blend<VectorLevel::Avx2>(m, c, rgb, erase);
    }

    using SegmentFn = void (*)(CoverageMask &, const Canvas &, QPointF, QPointF, double);
    using RingFn = void (*)(CoverageMask &, const Canvas &, QPointF, double, double);
    using BlendFn = void (*)(CoverageMask &, const Canvas &, QRgb, bool);
    struct Table
    {
        SegmentFn segment;
        RingFn ring;
        BlendFn blend;
    };
    static const Table kBaseline;
    static const Table kAvx2;
    static const Table *current;
};

const CoverageMask::Kernels::Table CoverageMask::Kernels::kBaseline{segmentBaseline, ringBaseline,
                                                                    blendBaseline};
const CoverageMask::Kernels::Table CoverageMask::Kernels::kAvx2{segmentAvx2, ringAvx2, blendAvx2};
// Chosen before main() runs, so no thread ever sees it change but a test.
const CoverageMask::Kernels::Table *CoverageMask::Kernels::current =
    kAvx2Built && processorHasAvx2() ? &CoverageMask::Kernels::kAvx2
                                     : &CoverageMask::Kernels::kBaseline;

using K = CoverageMask::Kernels;

VectorLevel vectorLevel()
{
    return K::current == &K::kAvx2 ? VectorLevel::Avx2 : VectorLevel::Baseline;
}

VectorLevel setVectorLevel(VectorLevel level)
{
    K::current =
        level == VectorLevel::Avx2 && kAvx2Built && processorHasAvx2() ? &K::kAvx2 : &K::kBaseline;
    return vectorLevel();
}

// The library's fills, which are as fast as the memory in every build: a
// loop of our own is a store per pixel unless the optimiser turns it into
// one of these, and it does not at every level.
void fillRows(const Canvas &canvas, QRgb colour)
{
    if (canvas.rowEnd <= canvas.rowBegin)
        return;
    const std::size_t rowBytes = std::size_t(canvas.width) * sizeof(QRgb);
    uchar *first = canvas.bits + canvas.rowBegin * canvas.stride;
    const std::size_t rows = std::size_t(canvas.rowEnd - canvas.rowBegin);
    const auto byte = uchar(colour);
    if (colour == 0x01010101u * byte) {
        if (std::size_t(canvas.stride) == rowBytes) {
            std::memset(first, byte, rowBytes * rows);
            return;
        }
        for (std::size_t y = 0; y < rows; ++y)
            std::memset(first + y * std::size_t(canvas.stride), byte, rowBytes);
        return;
    }
    for (std::size_t y = 0; y < rows; ++y) {
        auto *line = first + y * std::size_t(canvas.stride);
        if constexpr (sizeof(wchar_t) == sizeof(QRgb))
            std::wmemset(reinterpret_cast<wchar_t *>(line), wchar_t(colour),
                         std::size_t(canvas.width));
        else
            std::fill_n(reinterpret_cast<QRgb *>(line), canvas.width, colour);
    }
}

void copyRows(const Canvas &canvas, const QImage &from)
{
    if (canvas.rowEnd <= canvas.rowBegin)
        return;
    const uchar *source = from.constBits();
    const qsizetype stride = from.bytesPerLine();
    if (stride == canvas.stride) {
        std::memcpy(canvas.bits + canvas.rowBegin * stride, source + canvas.rowBegin * stride,
                    std::size_t(stride) * std::size_t(canvas.rowEnd - canvas.rowBegin));
        return;
    }
    for (int y = canvas.rowBegin; y < canvas.rowEnd; ++y)
        std::memcpy(canvas.bits + y * canvas.stride, source + y * stride,
                    std::size_t(canvas.width) * sizeof(QRgb));
}

void settleVectorState()
{
    static const bool hasAvx = processorHasAvx();
    if (hasAvx)
        zeroUpper();
}

void CoverageMask::addSegment(const Canvas &canvas, QPointF a, QPointF b, double reach)
{
    prepare(canvas);
    Kernels::current->segment(*this, canvas, a, b, reach);
}

void CoverageMask::addRing(const Canvas &canvas, QPointF c, double radius, double halfWidth)
{
    prepare(canvas);
    Kernels::current->ring(*this, canvas, c, radius, halfWidth);
}

QRect CoverageMask::blendInto(const Canvas &canvas, PaletteIndex colour)
{
    if (tileOf_.empty())
        return QRect();
    Kernels::current->blend(*this, canvas, paletteRgb(colour), isWhite(colour));
    const QRect touched =
        left_ < right_ ? QRect(left_, top_, right_ - left_, bottom_ - top_) : QRect();
    left_ = width_;
    right_ = 0;
    top_ = height_;
    bottom_ = 0;
    return touched;
}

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

} // namespace chart::raster
