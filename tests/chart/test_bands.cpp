// A full redraw, and a sweep over a finished picture, are drawn in bands on
// several threads, and the raster loops exist as a baseline and an AVX2
// build. However the picture is drawn, it must be the same bytes: gathered
// or drawn figure by figure, on one thread or many, with either build of the
// loops.
#include "app/startup.h"
#include "chart/chartsurface.h"
#include "chart/grid.h"
#include "chart/raster.h"
#include "chart/sweeps.h"
#include "chartimage.h"
#include "kernel/appstate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

using namespace testing_chart;
using chart::raster::VectorLevel;

namespace {

// Puts the vector level back however a test ends.
class LevelScope
{
public:
    explicit LevelScope(VectorLevel level) : saved_(chart::raster::vectorLevel())
    {
        chart::raster::setVectorLevel(level);
    }
    ~LevelScope() { chart::raster::setVectorLevel(saved_); }
    LevelScope(const LevelScope &) = delete;
    LevelScope &operator=(const LevelScope &) = delete;

private:
    VectorLevel saved_;
};

// Every kind of figure, crossing band edges and the image's edges: grids,
// sweeps of several widths and colours, rings small, large and huge, a
// straight line off the image, pixels set, text in between, and figures
// drawn twice and erased.
void drawPicture(ChartSurface &s, AppState &state)
{
    chart::drawChartOfType(s, state, ChartType::Immittance);
    for (int k = 0; k < 9; ++k) {
        s.drawWidth = 1 + k % 3;
        const PaletteIndex colour = PaletteIndex(k % 15);
        chart::sweepX(s, state, 5.0 + 20.0 * k, -500, 500, colour);
        chart::sweepB(s, state, 0.002 * (k + 1), -0.1, 0.1, colour);
        chart::sweepLine(s, state, {10.0 + 5.0 * k, 20}, {50, 0}, 0.15, 300, colour);
    }
    s.drawWidth = 1;
    s.currentX = -1.0f;
    s.currentY = 0.9f;
    s.printText(QStringLiteral("50Ω ∠ 0.25λ"), true);
    for (int k = 0; k < 8; ++k)
        s.circle(0.1f * float(k) - 0.3f, 0.05f, 0.02f + 0.13f * float(k), chart::kLightGrey);
    s.circle(0.0f, 1e4f, 1e4f - 0.4f, 4); // a huge ring: an arc across the view
    s.line(-3.0f, -2.0f, 2.5f, 1.7f, 9);
    for (int k = 0; k < 12; ++k) {
        s.drawWidth = 1 + k % 4;
        s.setPoint(-0.8f + 0.14f * float(k), 0.3f - 0.05f * float(k), PaletteIndex(k));
        chart::dotAt(s, 0.7 - 0.1 * k, -0.2 + 0.03 * k, PaletteIndex(k + 1));
    }
    s.drawWidth = 2;
    chart::sweepX(s, state, 30, -200, 200, 1);
    chart::sweepX(s, state, 30, -200, 200, 1);
    chart::sweepR(s, state, 0, 150, 40, 50, 3);
    chart::sweepR(s, state, 0, 150, 40, 50, chart::kWhite);
    s.drawWidth = 1;
    s.printText(QStringLiteral("周波数"), false);
}

struct Way
{
    const char *name;
    int threads;
    bool figureByFigure; // the picture read once before the figures
    VectorLevel level;
};

const Way kWays[] = {
    {"figure by figure, baseline", 1, true, VectorLevel::Baseline},
    {"figure by figure, AVX2", 1, true, VectorLevel::Avx2},
    // Over a finished picture everything goes straight into it.
    {"figure by figure, 4 threads allowed", 4, true, VectorLevel::Avx2},
    {"figure by figure, threads as the work is worth, baseline", 0, true, VectorLevel::Baseline},
    {"gathered on one thread", 1, false, VectorLevel::Avx2},
    {"gathered in bands on 4 threads", 4, false, VectorLevel::Avx2},
    {"gathered in bands on 7 threads, baseline", 7, false, VectorLevel::Baseline},
    {"gathered, threads chosen from the processor", 0, false, VectorLevel::Avx2},
};

// A surface of this size drawing on this many threads, cleared, and the
// state its figures are drawn with.
AppState clearedSurface(ChartSurface &surface, int threads, QSize size, qreal dpr)
{
    surface.setBandThreads(threads);
    EXPECT_TRUE(surface.fit(size, dpr));
    AppState state;
    setDefaults(state);
    setConstants(state);
    surface.clear();
    return state;
}

QImage drawn(const Way &way, QSize size, qreal dpr)
{
    const LevelScope level(way.level);
    ChartSurface surface;
    surface.setBandThreads(way.threads);
    EXPECT_TRUE(surface.fit(size, dpr));
    AppState state;
    setDefaults(state);
    setConstants(state);
    surface.clear();
    if (way.figureByFigure)
        (void)surface.image();
    drawPicture(surface, state);
    return surface.image().copy();
}

bool sameBytes(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return false;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), std::size_t(a.width()) * 4) != 0)
            return false;
    return true;
}

TEST(Bands, EveryWayOfDrawingGivesTheSameBytes)
{
    // Odd sizes: the last band and the last tile column are short.
    for (const qreal dpr : {1.0, 2.0}) {
        const QSize size(641, 487);
        const QImage reference = drawn(kWays[0], size, dpr);
        ASSERT_GT(nonWhitePixels(reference), reference.width() * reference.height() / 20);
        for (const Way &way : kWays) {
            SCOPED_TRACE(testing::Message() << way.name << " at dpr " << dpr);
            EXPECT_TRUE(sameBytes(drawn(way, size, dpr), reference));
        }
    }
}

// Restoring a picture is gathered too: the bands copy their rows from it,
// then draw what follows over them.
TEST(Bands, RestoredPictureAndWhatFollowsMatchOneThread)
{
    for (const qreal dpr : {1.0, 2.0}) {
        SCOPED_TRACE(dpr);
        QImage pictures[2];
        for (const int threads : {1, 5}) {
            ChartSurface surface;
            AppState state = clearedSurface(surface, threads, QSize(700, 500), dpr);
            chart::drawChartOfType(surface, state, ChartType::Impedance);
            const ChartSurface::Snapshot grid = surface.snapshot();
            chart::sweepX(surface, state, 40, -300, 300, 2); // painted over by the restore
            ASSERT_TRUE(surface.restore(grid));
            chart::sweepB(surface, state, 0.01, -0.05, 0.05, 5);
            pictures[threads == 1 ? 0 : 1] = surface.image().copy();
        }
        EXPECT_TRUE(sameBytes(pictures[0], pictures[1]));
        EXPECT_GT(nonWhitePixels(pictures[1]), 0);
    }
}

// A band may write its own rows only: two threads never touch one pixel.
TEST(Bands, FiguresStayInsideTheRowsOfTheirBand)
{
    using chart::raster::Canvas;
    using chart::raster::CoverageMask;
    QImage whole(300, 200, QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::white);
    CoverageMask mask;
    auto draw = [&mask](const Canvas &canvas) {
        mask.addSegment(canvas, QPointF(-20.3, 5.2), QPointF(310.7, 190.4), 3.1);
        mask.addSegment(canvas, QPointF(150.5, 180.0), QPointF(150.5, 180.0), 6.0); // a dot
        mask.blendInto(canvas, 4);
        mask.addRing(canvas, QPointF(140.2, 95.7), 30.4, 1.5);
        mask.addRing(canvas, QPointF(140.2, 95.7), 90.0, 2.0); // the large-ring loop
        mask.blendInto(canvas, 9);
    };
    draw(Canvas::of(whole));
    QImage banded(whole.size(), whole.format());
    banded.fill(Qt::white);
    const Canvas all = Canvas::of(banded);
    for (const auto &[from, to] :
         {std::pair(0, 37), std::pair(37, 96), std::pair(96, 101), std::pair(101, 200)}) {
        SCOPED_TRACE(testing::Message() << "rows " << from << ".." << to);
        const QImage before = banded.copy();
        draw(all.rows(from, to));
        for (int y = 0; y < banded.height(); ++y) {
            if (y < from || y >= to) {
                ASSERT_EQ(std::memcmp(banded.constScanLine(y), before.constScanLine(y), 1200), 0)
                    << "row " << y;
            }
        }
    }
    EXPECT_TRUE(sameBytes(banded, whole));
}

TEST(Bands, ChosenLevelIsOneTheProcessorHas)
{
    const LevelScope keep(chart::raster::vectorLevel());
    EXPECT_EQ(chart::raster::setVectorLevel(VectorLevel::Baseline), VectorLevel::Baseline);
    const VectorLevel wide = chart::raster::setVectorLevel(VectorLevel::Avx2);
    EXPECT_EQ(chart::raster::vectorLevel(), wide);
}

} // namespace

// A sweep over a finished picture that lies wholly above it, within the
// margin figures are kept for, draws nothing.
TEST(Bands, SweepOutsideTheRowsLeavesThePictureAlone)
{
    ChartSurface surface;
    surface.setBandThreads(4);
    ASSERT_TRUE(surface.fit(QSize(300, 200), 1.0));
    AppState state;
    setDefaults(state);
    setConstants(state);
    chart::drawChartOfType(surface, state, ChartType::Impedance);
    const QImage before = surface.image().copy();
    const float above = surface.frame().top + 0.1f;
    surface.setPoint(-0.5f, above, 2);
    for (int k = 1; k <= 400; ++k)
        surface.lineTo(-0.5f + float(k) / 400.0f, above, 2);
    EXPECT_TRUE(sameBytes(surface.image(), before));
}

// Texts are figures of a full redraw like the others: a column of them at
// every offset to the band edges, with sweeps crossing them before and
// after, over a restored grid. Drawn in bands on many threads the picture
// must be the bytes of each text painted once, in its place, over the
// whole picture; a text cut at a band edge, painted twice (its soft edges
// darken) or out of order would differ.
TEST(Bands, TextsAmongFiguresMatchOnePainterOverTheWholePicture)
{
    for (const qreal dpr : {1.0, 1.5, 2.0}) {
        QImage pictures[2];
        for (const bool banded : {false, true}) {
            ChartSurface surface;
            AppState state = clearedSurface(surface, banded ? 7 : 1, QSize(400, 300), dpr);
            chart::drawChartOfType(surface, state, ChartType::Admittance);
            const ChartSurface::Snapshot grid = surface.snapshot();
            ASSERT_TRUE(surface.restore(grid));
            if (!banded)
                (void)surface.image(); // everything after goes straight in
            for (int k = 0; k < 24; ++k) {
                chart::sweepX(surface, state, 10.0 + 7.0 * k, -400, 400, PaletteIndex(k % 14));
                surface.setFont(QStringLiteral("System"), k % 2 ? 9.75 : 13.5);
                surface.currentX = -1.0f + 0.07f * float(k);
                surface.currentY = 0.98f - 0.083f * float(k);
                surface.printText(QStringLiteral("%1 MHz 周波数").arg(100 + k), false);
            }
            chart::sweepB(surface, state, 0.01, -0.05, 0.05, 5);
            pictures[banded ? 1 : 0] = surface.image().copy();
        }
        SCOPED_TRACE(dpr);
        EXPECT_GT(nonWhitePixels(pictures[0]), 0);
        EXPECT_TRUE(sameBytes(pictures[1], pictures[0]));
    }
}
