// Sweeps and the impedance-plane plotting routines: where they start, where
// they end, and that they convert with the Zo of the moment.
#include "chart/chartsurface.h"
#include "chart/sweeps.h"
#include "chartimage.h"
#include "kernel/appstate.h"
#include "rf/conversions.h"
#include "rf/lineimpedance.h"

#include <gtest/gtest.h>

#include <functional>

using namespace testing_chart;

namespace {

// The state and the expected line impedances use this same value, so the tight comparisons do not
// depend on how closely it matches pi.
constexpr double kPi = 3.14159265354;

// A sweep leaves its end in surface.currentX and currentY as a reflection coefficient, while its
// start shows only in the pixels, so the tests look at both.
class SweepTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(surface.fit(QSize(800, 600), 1.0));
        state.zo = {50.0, 0.0};
        state.frequencyHz = 1e9;
        state.piValue = kPi;
    }
    rf::Complex gammaOf(rf::Complex z) const { return rf::impedanceToGamma(z.re, z.im, state.zo); }

    ChartSurface surface;
    AppState state;
};

TEST_F(SweepTest, PlotZConvertsWithTheCurrentZo)
{
    chart::plotZ(surface, state, 50, 0, 0);
    EXPECT_FLOAT_EQ(surface.currentX, 0.0f);
    EXPECT_FLOAT_EQ(surface.currentY, 0.0f);
    EXPECT_EQ(surface.image().pixel(devicePixel(surface, {0, 0})), chart::paletteRgb(0));

    chart::plotZ(surface, state, 0, 0, 0);
    EXPECT_FLOAT_EQ(surface.currentX, -1.0f);
    EXPECT_FLOAT_EQ(surface.currentY, 0.0f);

    // Only Zo changes; the pen is still at -1 from the short circuit. With Zo at 25 the line ends
    // at 0, while with the former 50 it would end at (25 - 50) / 75 = -1/3. Both lines would cover
    // -0.5, so currentX is what tells them apart.
    state.zo = {25.0, 0.0};
    chart::lineToZ(surface, state, 25, 0, 0);
    EXPECT_FLOAT_EQ(surface.currentX, 0.0f);
    EXPECT_GT(coverageNear(surface, {-0.5, 0}, 0), 0.5);
}

TEST_F(SweepTest, DotAtIsASmallRingAtTheGammaWhateverThePen)
{
    for (const int width : {1, 3}) {
        surface.clear();
        surface.drawWidth = width;
        chart::dotAt(surface, 0.3, -0.2, 0);
        EXPECT_GT(coverageNear(surface, {0.31, -0.2}, 0), 0.5);
        EXPECT_GT(coverageNear(surface, {0.3, -0.19}, 0), 0.5);
        // The ring's radius is near 0.01, so nothing may be marked 0.03 from its centre, even with
        // a pen of width 3.
        EXPECT_LT(coverageNear(surface, {0.33, -0.2}, 0, 0), 0.01);
        EXPECT_FLOAT_EQ(surface.currentX, 0.3f);
    }
}

struct SweepCase
{
    const char *name;
    std::function<void(ChartSurface &, const AppState &)> draw;
    // Admittance sweeps give their ends as impedances too, so gammaOf can convert every case
    // alike. The sweepG case starts at 0.005 - j0.01 siemens, which is 40 + j80 ohms.
    rf::Complex start; // impedances
    rf::Complex end;
};

TEST_F(SweepTest, EverySweepRunsFromItsStartToItsEndValue)
{
    const rf::Complex load{25, 10};
    const rf::Complex line{75, 0};
    // The fixed value comes after the range in sweepR and sweepG but before it in sweepX and
    // sweepB, and the latter two take no step count.
    const SweepCase cases[] = {
        {"sweepR constant reactance",
         [](auto &s, auto &st) { chart::sweepR(s, st, 10, 200, 30, 37, 1); }, {10, 30}, {200, 30}},
        {"sweepX constant resistance",
         [](auto &s, auto &st) { chart::sweepX(s, st, 20, -80, 140, 1); }, {20, -80}, {20, 140}},
        {"sweepG constant susceptance",
         [](auto &s, auto &st) { chart::sweepG(s, st, 0.005, 0.05, -0.01, 23, 1); },
         rf::invertPair(0.005, -0.01), rf::invertPair(0.05, -0.01)},
        {"sweepB constant conductance",
         [](auto &s, auto &st) { chart::sweepB(s, st, 0.01, -0.03, 0.04, 1); },
         rf::invertPair(0.01, -0.03), rf::invertPair(0.01, 0.04)},
        {"sweepZ straight in impedance",
         [](auto &s, auto &st) { chart::sweepZ(s, st, {10, -40}, {120, 60}, 29, 1); }, {10, -40},
         {120, 60}},
        {"sweepY straight in admittance",
         [](auto &s, auto &st) { chart::sweepY(s, st, {0.01, -0.02}, {0.05, 0.03}, 31, 1); },
         rf::invertPair(0.01, -0.02), rf::invertPair(0.05, 0.03)},
        {"sweepLine along a line section",
         [&](auto &s, auto &st) { chart::sweepLine(s, st, load, line, 0.11, 97, 1); }, load,
         rf::lineInputImpedance(load, line, 0.11, 1e9, kPi)},
    };
    for (const SweepCase &c : cases) {
        SCOPED_TRACE(c.name);
        surface.clear();
        c.draw(surface, state);
        const rf::Complex start = gammaOf(c.start);
        const rf::Complex end = gammaOf(c.end);
        EXPECT_NEAR(surface.currentX, end.re, 1e-5);
        EXPECT_NEAR(surface.currentY, end.im, 1e-5);
        EXPECT_GT(coverageNear(surface, {start.re, start.im}, 1), 0.5);
        EXPECT_GT(coverageNear(surface, {end.re, end.im}, 1), 0.5);
    }
}

TEST_F(SweepTest, SweepLineGivesBackTheInputImpedanceAtTheFullLength)
{
    const rf::Complex load{25, 10};
    // This line's impedance equals Zo, so the point keeps its distance from the chart's centre and
    // only turns, by twice the electrical length: 45 degrees of line give 90 on the chart.
    const rf::Complex line{50, 0};
    const rf::Complex zIn = chart::sweepLine(surface, state, load, line, 0.0375, 50, 1);
    const rf::Complex expected = rf::lineInputImpedance(load, line, 0.0375, 1e9, kPi);
    EXPECT_NEAR(zIn.re, expected.re, 1e-9 * std::abs(expected.re));
    EXPECT_NEAR(zIn.im, expected.im, 1e-9 * std::abs(expected.im));
    // An eighth of a wave (0.0375 m at 1 GHz) turns the point a quarter
    // round the chart, not onto itself.
    EXPECT_GT(std::abs(zIn.im - load.im), 1.0);
}

TEST_F(SweepTest, NoStepsDrawsOnlyTheStart)
{
    const rf::Complex load{25, 10};
    EXPECT_EQ(chart::sweepLine(surface, state, load, {50, 0}, 0.1, 0, 1), load);
    chart::sweepR(surface, state, 10, 200, 30, 0, 1);
    // A negative count acts like zero. The pen must stop at 10 - j40, about (-0.154, -0.769), and
    // not move on to 120 + j60, about (0.477, 0.185).
    chart::sweepZ(surface, state, {10, -40}, {120, 60}, -3, 1);
    const rf::Complex start = gammaOf({10, -40});
    EXPECT_FLOAT_EQ(surface.currentX, float(start.re));
    EXPECT_FLOAT_EQ(surface.currentY, float(start.im));
}

TEST_F(SweepTest, SweepThroughAnOpenCircuitKeepsDrawing)
{
    // 1 / (0 + jB) passes 1e30 at B = 0 (the guarded division) and the
    // impedance -Zo maps to a reflection coefficient of 1e30.
    chart::sweepB(surface, state, 0.0, -0.02, 0.02, 1);
    // Eight equal steps of 12.5 ohms land on -50 at the fourth, where z + Zo is zero. The sweep
    // must go on from there to 0 ohms, the short circuit at -1.
    chart::sweepR(surface, state, -100, 0, 0, 8, 1);
    const QImage &image = surface.image();
    EXPECT_FALSE(image.isNull());
    EXPECT_GT(nonWhitePixels(image), 0);
    EXPECT_NEAR(surface.currentX, -1.0, 1e-6);
}

} // namespace
