// A figure drawn over another line, most often a grid line it runs along,
// must show its own colour along its core the way a pen laid over it would,
// not vanish into the line below or turn it black.
#include "app/startup.h"
#include "chart/chartsurface.h"
#include "chart/grid.h"
#include "chart/sweeps.h"
#include "kernel/appstate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

namespace {

using Draw = std::function<void(ChartSurface &, const AppState &, PaletteIndex)>;

struct Pictures
{
    QImage chart;  // the chart alone
    QImage figure; // the figure alone on white
    QImage both;   // the figure drawn over the chart
};

class OverdrawTest : public ::testing::TestWithParam<qreal>
{
protected:
    void SetUp() override
    {
        setDefaults(state);
        setConstants(state);
        ASSERT_TRUE(surface.fit(QSize(600, 420), GetParam()));
    }

    Pictures draw(ChartType type, const Draw &figure, PaletteIndex colour)
    {
        Pictures p;
        surface.clear();
        chart::drawChartOfType(surface, state, type);
        p.chart = surface.image().copy();
        figure(surface, state, colour);
        p.both = surface.image().copy();
        surface.clear();
        figure(surface, state, colour);
        p.figure = surface.image().copy();
        return p;
    }

    AppState state;
    ChartSurface surface;
};

int channel(QRgb p, int i)
{
    return i == 0 ? qRed(p) : i == 1 ? qGreen(p) : qBlue(p);
}

// How far apart two pixels are, summed over the channels.
double apart(const double a[3], QRgb p)
{
    double d = 0;
    for (int i = 0; i < 3; ++i)
        d += std::abs(a[i] - channel(p, i));
    return d;
}

// The coverage of `colour` in a pixel of the figure drawn on white.
double coverageOnWhite(QRgb pixel, QRgb colour)
{
    int strongest = 0;
    for (int i = 1; i < 3; ++i)
        if (channel(colour, i) < channel(colour, strongest))
            strongest = i;
    return double(255 - channel(pixel, strongest)) / (255 - channel(colour, strongest));
}

// Light grey constant curves through points on the grid's lines: where the
// curve covers a pixel at least half, the pixel moves towards what a pen in
// its colour would make of the grid pixel under it, wherever a pen would
// visibly change it.
TEST_P(OverdrawTest, CurveAlongAGridLineShowsAsAPenWould)
{
    struct Case
    {
        const char *name;
        ChartType type;
        Draw draw;
    };
    const Case cases[] = {
        {"constant R through 50 ohms", ChartType::Impedance,
         [](auto &s, auto &st, auto c) { chart::sweepX(s, st, 50, -2500, 2500, c); }},
        {"constant X through 100 ohms", ChartType::Impedance,
         [](auto &s, auto &st, auto c) { chart::sweepR(s, st, 0, 2500, 0, 400, c); }},
        {"constant B through 20 ohms", ChartType::Impedance,
         [](auto &s, auto &st, auto c) { chart::sweepG(s, st, 0, 1, 0, 400, c); }},
        {"constant G through 50 ohms", ChartType::Admittance,
         [](auto &s, auto &st, auto c) { chart::sweepB(s, st, 0.02, -1, 1, c); }},
    };
    const QRgb grey = chart::paletteRgb(chart::kLightGrey);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Pictures p = draw(c.type, c.draw, chart::kLightGrey);
        int changedByPen = 0;
        int nearer = 0;
        for (int y = 0; y < p.both.height(); ++y)
            for (int x = 0; x < p.both.width(); ++x) {
                const double a = coverageOnWhite(p.figure.pixel(x, y), grey);
                if (a < 0.5)
                    continue;
                const QRgb under = p.chart.pixel(x, y);
                double pen[3];
                for (int i = 0; i < 3; ++i)
                    pen[i] = channel(under, i) + (channel(grey, i) - channel(under, i)) * a;
                if (apart(pen, under) < 24)
                    continue;
                ++changedByPen;
                nearer += apart(pen, p.both.pixel(x, y)) < apart(pen, under);
            }
        EXPECT_GT(changedByPen, 100) << "the curve must run along a grid line";
        EXPECT_GE(nearer, changedByPen * 0.95) << "of " << changedByPen;
    }
}

// A preview in a dark colour along a grid line: its core keeps its colour
// rather than turning black.
TEST_P(OverdrawTest, DarkPreviewAlongAGridLineKeepsItsColour)
{
    const PaletteIndex navy = 1;
    const QRgb ink = chart::paletteRgb(navy);
    const Pictures p = draw(
        ChartType::Impedance,
        [](auto &s, auto &st, auto c) { chart::sweepX(s, st, 50, 0, 50, c); }, navy);
    const double black[3] = {0, 0, 0};
    const double own[3] = {double(qRed(ink)), double(qGreen(ink)), double(qBlue(ink))};
    int core = 0;
    int coloured = 0;
    for (int y = 0; y < p.both.height(); ++y)
        for (int x = 0; x < p.both.width(); ++x) {
            if (coverageOnWhite(p.figure.pixel(x, y), ink) < 0.75 ||
                p.chart.pixel(x, y) == 0xffffffffu)
                continue;
            ++core;
            coloured += apart(own, p.both.pixel(x, y)) < apart(black, p.both.pixel(x, y));
        }
    EXPECT_GT(core, 40) << "the preview must run along a grid line";
    EXPECT_EQ(coloured, core);
}

INSTANTIATE_TEST_SUITE_P(Ratios, OverdrawTest, ::testing::Values(1.0, 2.0),
                         [](const auto &info) { return "dpr" + std::to_string(int(info.param)); });

} // namespace
