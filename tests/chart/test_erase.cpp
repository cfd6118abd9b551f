// Erasing by drawing again in white must leave a white surface exactly
// white: no antialiased fringe of any figure the program erases this way.
#include "app/startup.h"
#include "chart/chartsurface.h"
#include "chart/grid.h"
#include "chart/sweeps.h"
#include "chart/vectorfigures.h"
#include "chartimage.h"
#include "kernel/appstate.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

using namespace testing_chart;

namespace {

struct Figure
{
    const char *name;
    std::function<void(ChartSurface &, AppState &, PaletteIndex)> draw;
};

const Figure kFigures[] = {
    {"sweepR", [](auto &s, auto &st, auto c) { chart::sweepR(s, st, 0, 150, 40, 50, c); }},
    {"sweepX", [](auto &s, auto &st, auto c) { chart::sweepX(s, st, 30, -200, 200, c); }},
    {"sweepG", [](auto &s, auto &st, auto c) { chart::sweepG(s, st, 0.001, 0.1, 0.01, 50, c); }},
    {"sweepB", [](auto &s, auto &st, auto c) { chart::sweepB(s, st, 0.02, -0.1, 0.1, c); }},
    {"sweepZ",
     [](auto &s, auto &st, auto c) {
         chart::sweepZ(s, st, {10, -40}, {120, 60}, 100, c);
     }},
    {"sweepY",
     [](auto &s, auto &st, auto c) {
         chart::sweepY(s, st, {0.01, -0.02}, {0.05, 0.03}, 100, c);
     }},
    {"sweepLine",
     [](auto &s, auto &st, auto c) {
         chart::sweepLine(s, st, {25, 10}, {75, 0}, 0.15, 200, c);
     }},
    {"sweep through an open circuit",
     [](auto &s, auto &st, auto c) { chart::sweepB(s, st, 0, -0.05, 0.05, c); }},
    {"sweep that stands still",
     [](auto &s, auto &st, auto c) { chart::sweepX(s, st, 30, 20, 20, c); }},
    {"wide sweep",
     [](auto &s, auto &st, auto c) {
         s.drawWidth = 2;
         chart::sweepX(s, st, 100, -300, 300, c);
         s.drawWidth = 1;
     }},
    {"circle", [](auto &s, auto &, auto c) { s.circle(0.25f, 0.1f, 0.63f, c); }},
    {"rim circle of width 3",
     [](auto &s, auto &, auto c) {
         s.drawWidth = 3;
         s.circle(0, 0, 1, c);
         s.drawWidth = 1;
     }},
    {"line", [](auto &s, auto &, auto c) { s.line(-0.93f, -0.41f, 0.77f, 0.58f, c); }},
    {"setPoint", [](auto &s, auto &, auto c) { s.setPoint(0.123f, -0.456f, c); }},
    {"dotAt", [](auto &s, auto &, auto c) { chart::dotAt(s, -0.31, 0.27, c); }},
    {"impedance grid", [](auto &s, auto &st, auto c) { chart::drawImpedanceGrid(s, st, c); }},
    {"admittance grid", [](auto &s, auto &st, auto c) { chart::drawAdmittanceGrid(s, st, c); }},
};

// Figure, device pixel ratio, and the threads a full redraw is drawn on.
class EraseTest : public ::testing::TestWithParam<std::tuple<int, qreal, int>>
{
protected:
    void SetUp() override
    {
        surface.setBandThreads(std::get<2>(GetParam()));
        ASSERT_TRUE(surface.fit(QSize(640, 480), std::get<1>(GetParam())));
        state.zo = {50, 0};
        state.frequencyHz = 1e9;
        state.piValue = 3.14159265354;
        state.gridValues = {0.333333333333333, 1.0, 3.0};
    }
    void draw(const Figure &figure, PaletteIndex colour) { figure.draw(surface, state, colour); }

    ChartSurface surface;
    AppState state;
};

TEST_P(EraseTest, DrawingAgainInWhiteLeavesNoTrace)
{
    const Figure &figure = kFigures[std::get<0>(GetParam())];
    for (const PaletteIndex colour : {PaletteIndex(0), PaletteIndex(7), PaletteIndex(12)}) {
        SCOPED_TRACE(colour);
        surface.clear();
        draw(figure, colour);
        ASSERT_GT(nonWhitePixels(surface.image()), 0) << "the figure must show before it is erased";
        draw(figure, chart::kWhite);
        EXPECT_EQ(nonWhitePixels(surface.image()), 0);
        // Both in one full redraw, drawn in bands.
        surface.clear();
        draw(figure, colour);
        draw(figure, chart::kWhite);
        EXPECT_EQ(nonWhitePixels(surface.image()), 0);
    }
}

// The figures the surface reports, drawn as vectors, show what the picture
// shows: the figure, and after its white twin nothing at all.
TEST_P(EraseTest, ErasedFigureLeavesNothingInTheVectorDrawing)
{
    const Figure &figure = kFigures[std::get<0>(GetParam())];
    chart::VectorFigures figures;
    surface.setFigureHandler([&figures](const auto &f) { figures.take(f); });
    auto drawn = [&] {
        surface.flush(); // the polyline still pending is reported
        QImage image((surface.frame().pixelSize * surface.devicePixelRatio()).toSize(),
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(surface.devicePixelRatio());
        image.fill(Qt::white);
        QPainter painter(&image);
        figures.paint(painter, QRectF(QPointF(), surface.frame().pixelSize));
        painter.end();
        return image;
    };
    surface.clear();
    draw(figure, 3);
    ASSERT_GT(nonWhitePixels(drawn()), 0) << "the figure must show before it is erased";
    draw(figure, chart::kWhite);
    EXPECT_EQ(nonWhitePixels(drawn()), 0);
    surface.clear();
    EXPECT_TRUE(figures.figures().empty());
}

INSTANTIATE_TEST_SUITE_P(Figures, EraseTest,
                         ::testing::Combine(::testing::Range(0, int(std::size(kFigures))),
                                            ::testing::Values(1.0, 1.5, 2.0),
                                            ::testing::Values(1, 4)),
                         [](const auto &info) {
                             std::string name = kFigures[std::get<0>(info.param)].name;
                             for (char &ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name + "_dpr" +
                                    std::to_string(int(std::get<1>(info.param) * 10)) + "_threads" +
                                    std::to_string(std::get<2>(info.param));
                         });

} // namespace

namespace {

// A rotation preview drawn with one sweep is wiped with the straight sweep
// over the same two ends: both must visit the very same points.
TEST(EraseAcrossSweeps, StraightSweepOverTheSameEndsWipesAPreview)
{
    struct Case
    {
        const char *name;
        std::function<void(ChartSurface &, const AppState &, PaletteIndex)> preview;
        std::function<void(ChartSurface &, const AppState &, PaletteIndex)> wipe;
    };
    const Case cases[] = {
        {"series R by sweepZ",
         [](auto &s, auto &st, auto c) { chart::sweepR(s, st, 10, 90, 35, 100, c); },
         [](auto &s, auto &st, auto c) {
             chart::sweepZ(s, st, {10, 35}, {90, 35}, 100, c);
         }},
        {"series X by sweepZ",
         [](auto &s, auto &st, auto c) { chart::sweepX(s, st, 20, -70, 45, c); },
         [](auto &s, auto &st, auto c) {
             chart::sweepZ(s, st, {20, -70}, {20, 45}, chart::kSweepSteps, c);
         }},
        {"parallel G by sweepY",
         [](auto &s, auto &st, auto c) { chart::sweepG(s, st, 0.004, 0.03, 0.01, 60, c); },
         [](auto &s, auto &st, auto c) {
             chart::sweepY(s, st, {0.004, 0.01}, {0.03, 0.01}, 60, c);
         }},
        {"parallel B by sweepY",
         [](auto &s, auto &st, auto c) { chart::sweepB(s, st, 0.02, -0.03, 0.015, c); },
         [](auto &s, auto &st, auto c) {
             chart::sweepY(s, st, {0.02, -0.03}, {0.02, 0.015}, chart::kSweepSteps, c);
         }},
    };
    AppState state;
    state.zo = {50, 0};
    for (const qreal dpr : {1.0, 2.0}) {
        ChartSurface surface;
        ASSERT_TRUE(surface.fit(QSize(640, 480), dpr));
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at dpr " << dpr);
            surface.clear();
            c.preview(surface, state, 1);
            ASSERT_GT(nonWhitePixels(surface.image()), 0);
            c.wipe(surface, state, chart::kWhite);
            EXPECT_EQ(nonWhitePixels(surface.image()), 0);
        }
    }
}

} // namespace

// The coloured drawing of a long polyline may be cut into pieces where the
// white one is not (the picture was shown half way): the white must still
// cover it.
TEST(EraseSplit, PolylineCutDifferentlyStillErases)
{
    for (const qreal dpr : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(dpr);
        ChartSurface surface;
        ASSERT_TRUE(surface.fit(QSize(640, 480), dpr));
        surface.clear();
        auto draw = [&surface](PaletteIndex colour, bool showHalfWay) {
            surface.setPoint(-0.9f, 0.0f, colour);
            // Steps far below a pixel, as a sweep's are on a short arc.
            for (int k = 1; k <= 800; ++k) {
                const float t = float(k) / 800.0f;
                surface.lineTo(-0.9f + 0.3f * t, 0.2f * std::sin(7.0f * t) * t, colour);
                if (showHalfWay && k % 97 == 0)
                    (void)surface.image();
            }
        };
        draw(4, true);
        draw(chart::kWhite, false);
        EXPECT_EQ(nonWhitePixels(surface.image()), 0);
        draw(4, false);
        draw(chart::kWhite, true);
        EXPECT_EQ(nonWhitePixels(surface.image()), 0);
    }
}

// Choosing the chart that is already shown draws it again over itself, and
// a replay draws a figure again over its old self: neither may change a
// pixel, antialiased edges and crossings included.
TEST(DrawAgain, SameFiguresAgainChangeNothing)
{
    for (const auto &[dpr, threads] :
         {std::pair(1.0, 1), std::pair(2.0, 1), std::pair(1.0, 4), std::pair(2.0, 4)}) {
        for (const ChartType type :
             {ChartType::Impedance, ChartType::Admittance, ChartType::Immittance}) {
            SCOPED_TRACE(testing::Message()
                         << "dpr " << dpr << " type " << int(type) << " threads " << threads);
            ChartSurface surface;
            surface.setBandThreads(threads);
            ASSERT_TRUE(surface.fit(QSize(640, 480), dpr));
            surface.clear();
            AppState state;
            setDefaults(state);
            setConstants(state);
            chart::drawChartOfType(surface, state, type);
            chart::sweepX(surface, state, 30, -200, 200, 1);
            chart::dotAt(surface, 0.2, -0.1, 4);
            const QImage once = surface.image().copy();
            chart::drawChartOfType(surface, state, type);
            chart::sweepX(surface, state, 30, -200, 200, 1);
            chart::dotAt(surface, 0.2, -0.1, 4);
            EXPECT_EQ(surface.image(), once);
            // And twice within one full redraw, drawn in bands.
            surface.clear();
            for (int k = 0; k < 2; ++k) {
                chart::drawChartOfType(surface, state, type);
                chart::sweepX(surface, state, 30, -200, 200, 1);
                chart::dotAt(surface, 0.2, -0.1, 4);
            }
            EXPECT_EQ(surface.image(), once);
        }
    }
}

// A caller's white ring may come out a few hundredths of a pixel off the
// coloured one (its radius computed another way): it must still erase it.
TEST(EraseRing, WhiteRingSlightlyOffStillErases)
{
    for (const auto &[dpr, threads] : {std::pair(1.0, 1), std::pair(2.0, 1), std::pair(2.0, 4)}) {
        ChartSurface surface;
        surface.setBandThreads(threads);
        ASSERT_TRUE(surface.fit(QSize(640, 480), dpr));
        const double unitsPerDevicePixel = 1.0 / (surface.frame().scale() * dpr);
        for (const float radius : {0.02f, 0.3f, 0.97f}) { // small and large rings
            for (const double off : {-0.04, 0.04}) {
                for (const int width : {1, 3}) {
                    SCOPED_TRACE(testing::Message()
                                 << "dpr " << dpr << " threads " << threads << " radius " << radius
                                 << " off " << off << " px, width " << width);
                    surface.clear();
                    surface.drawWidth = width;
                    surface.circle(0.11f, -0.07f, radius, 1);
                    ASSERT_GT(nonWhitePixels(surface.image()), 0);
                    surface.circle(0.11f, -0.07f, radius + float(off * unitsPerDevicePixel),
                                   chart::kWhite);
                    EXPECT_EQ(nonWhitePixels(surface.image()), 0);
                    surface.drawWidth = 1;
                }
            }
        }
    }
}
