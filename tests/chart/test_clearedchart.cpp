// A cleared chart served from the cache must be the very picture
// that clearing and drawing the grid gives, and any change that alters that
// picture must draw it afresh.
#include "chart/chartsurface.h"
#include "chart/clearedchart.h"
#include "chart/grid.h"
#include "chart/sweeps.h"
#include "chartimage.h"
#include "kernel/appstate.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

using namespace testing_chart;

namespace {

// By the frame's rule this view is 2.1 units high and 2.1 * 640 / 480 = 2.8 wide, so x runs from
// -1.05 to 1.75 and the whole unit disc is in view.
constexpr QSize kSize(640, 480);

AppState defaultState()
{
    AppState state;
    state.zo = {75.0, -12.5};
    state.frequencyHz = 1e9;
    state.piValue = 3.14159265354;
    state.gridValues = {0.333333333333333, 1.0, 3.0};
    state.chartType = ChartType::Impedance;
    return state;
}

// What the full redraw did before the cache: clear, then the grid.
struct Fresh
{
    // The state is taken by value, so drawing here cannot touch the caller's copy, and the result
    // can be compared with it afterwards.
    Fresh(QSize size, qreal dpr, AppState from, ChartType type, int drawWidth = 1)
        : state(std::move(from))
    {
        surface.fit(size, dpr);
        // The width goes in before the grid is drawn because the picture depends on the pen width
        // it starts with.
        surface.drawWidth = drawWidth;
        surface.clear();
        chart::drawChartOfType(surface, state, type);
    }
    ChartSurface surface;
    AppState state;
};

// Images must match pixel for pixel, without tolerance. Pen position, pen width and state are
// compared too, since a cached picture that left any of them different would change whatever is
// drawn next.
void expectSameSurface(ChartSurface &actual, const AppState &actualState, ChartSurface &expected,
                       const AppState &expectedState)
{
    EXPECT_EQ(actual.image(), expected.image());
    EXPECT_EQ(actual.currentX, expected.currentX);
    EXPECT_EQ(actual.currentY, expected.currentY);
    EXPECT_EQ(actual.drawWidth, expected.drawWidth);
    EXPECT_EQ(actualState.chartType, expectedState.chartType);
    EXPECT_EQ(actualState.zo.re, expectedState.zo.re);
    EXPECT_EQ(actualState.zo.im, expectedState.zo.im);
}

class ClearedChartTest : public ::testing::TestWithParam<std::tuple<ChartType, qreal>>
{
protected:
    ChartType type() const { return std::get<0>(GetParam()); }
    qreal dpr() const { return std::get<1>(GetParam()); }
};

TEST_P(ClearedChartTest, CachedChartIsThePictureDrawingGives)
{
    Fresh fresh(kSize, dpr(), defaultState(), type());
    ChartSurface surface;
    chart::ClearedChartCache cache;
    ASSERT_TRUE(surface.fit(kSize, dpr()));
    AppState state = defaultState();

    // The first call draws and keeps nothing, the second draws again and leaves a copy in the
    // cache, and the third is served from that copy. All three must end in the same surface and
    // state.
    ASSERT_TRUE(chart::drawClearedChart(surface, cache, state, type()));
    expectSameSurface(surface, state, fresh.surface, fresh.state);
    EXPECT_EQ(cache.find(chart::ClearedChartCache::keyFor(surface, state, type())),
              nullptr)
        << "one drawing at a size keeps no copy: resizing must not pay for one";
    ASSERT_TRUE(chart::drawClearedChart(surface, cache, state, type()));
    expectSameSurface(surface, state, fresh.surface, fresh.state);

    // Scribble over it, as points and paths would, then take the chart
    // from the cache.
    surface.drawWidth = 2;
    chart::sweepX(surface, state, 30, -200, 200, 12);
    surface.circle(0.2f, 0.1f, 0.3f, 1);
    // The type goes back to its starting value, so for the other two types a cache hit must leave
    // the same type in the state as drawing does.
    state.chartType = ChartType::Impedance;
    // The pen width is part of the key: left at 2, the lookup below would miss.
    surface.drawWidth = 1;
    ASSERT_NE(cache.find(chart::ClearedChartCache::keyFor(surface, state, type())),
              nullptr)
        << "the third call must be served from the cache";
    ASSERT_TRUE(chart::drawClearedChart(surface, cache, state, type()));
    expectSameSurface(surface, state, fresh.surface, fresh.state);

    // The next figure continues from the end of the real axis as it would
    // after drawing: same pen, so it joins the axis as one polyline.
    for (ChartSurface *s : {&surface, &fresh.surface}) {
        // Both surfaces get the same strokes, and lineTo starts at the current point, so a pen
        // restored to the wrong place would show up as differing pixels.
        s->lineTo(0.8f, 0.4f, chart::kGreen);
        s->lineTo(0.5f, -0.3f, chart::kDarkYellow);
    }
    EXPECT_EQ(surface.image(), fresh.surface.image());
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<ChartType, qreal>> &info)
{
    // Indexed by the enum's numeric value, so the order must follow the enumerators. The ratio is
    // multiplied by ten because gtest names allow no dot: 1.5 gives "admittance_dpr15".
    const char *const names[] = {"impedance", "admittance", "immittance"};
    return std::string(names[int(std::get<0>(info.param))]) + "_dpr"
           + std::to_string(int(std::get<1>(info.param) * 10));
}

INSTANTIATE_TEST_SUITE_P(
    TypesAndRatios, ClearedChartTest,
    ::testing::Combine(::testing::Values(ChartType::Impedance, ChartType::Admittance,
                                         ChartType::Immittance),
                       ::testing::Values(1.0, 1.5, 2.0)),
    caseName);

TEST(ClearedChart, AnyChangeToWhatThePictureDependsOnDrawsItAfresh)
{
    struct Change
    {
        const char *name;
        QSize size = kSize;
        qreal dpr = 1.0;
        ChartType type = ChartType::Immittance;
        int drawWidth = 1;
        // The default does nothing but is callable; an empty std::function would throw when the
        // loop calls it.
        std::function<void(AppState &)> edit = [](AppState &) {};
    };
    // Each case departs from the cached baseline in one respect. The steps are small on purpose:
    // 3.0 to 3.05, or 640 to 641 pixels, must already miss.
    const Change changes[] = {
        {"a grid value", kSize, 1.0, ChartType::Immittance, 1,
         [](AppState &s) { s.gridValues[1] = 2.0; }},
        {"the last grid value, slightly",
         kSize, 1.0, ChartType::Immittance, 1,
         [](AppState &s) { s.gridValues[2] = 3.05; }},
        {"the size", QSize(641, 480)},
        {"the device pixel ratio", kSize, 2.0},
        {"the chart type", kSize, 1.0, ChartType::Admittance},
        {"the pen width it starts with", kSize, 1.0, ChartType::Immittance, 2},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        ChartSurface surface;
        chart::ClearedChartCache cache;
        ASSERT_TRUE(surface.fit(kSize, 1.0));
        AppState state = defaultState();
        ASSERT_TRUE(chart::drawClearedChart(surface, cache, state, ChartType::Immittance));
        ASSERT_TRUE(chart::drawClearedChart(surface, cache, state, ChartType::Immittance));
        // Proves the baseline is cached, so the miss expected further down comes from the changed
        // key and not from an empty cache.
        ASSERT_NE(cache.find(
                      chart::ClearedChartCache::keyFor(surface, state, ChartType::Immittance)),
                  nullptr);
        const QImage before = surface.image().copy();

        AppState changed = defaultState();
        change.edit(changed);
        // Without a refit the old chart is still on the surface, so those cases also show that a
        // miss clears before it draws.
        if (change.size != kSize || change.dpr != 1.0) {
            ASSERT_TRUE(surface.fit(change.size, change.dpr));
        }
        surface.drawWidth = change.drawWidth;
        EXPECT_EQ(cache.find(
                      chart::ClearedChartCache::keyFor(surface, changed, change.type)),
                  nullptr);

        ASSERT_TRUE(chart::drawClearedChart(surface, cache, changed, change.type));
        Fresh fresh(change.size, change.dpr, changed, change.type, change.drawWidth);
        expectSameSurface(surface, changed, fresh.surface, fresh.state);
        // Changes of size or ratio differ by image dimensions alone, 1280 x 960 against 640 x 480
        // at ratio 2; the others must differ in pixels.
        EXPECT_NE(surface.image(), before) << "the change must show in the picture";
    }
}

TEST(ClearedChart, TypeOutsideTheThreeOnlyClears)
{
    ChartSurface surface;
    chart::ClearedChartCache cache;
    ASSERT_TRUE(surface.fit(kSize, 1.0));
    AppState state = defaultState();
    state.chartType = ChartType::Admittance;
    ASSERT_TRUE(chart::drawClearedChart(surface, cache, state, ChartType::Admittance));
    // Extra figures on top of the chart, so a blank image afterwards can only come from clearing.
    chart::sweepX(surface, state, 30, -200, 200, 12);

    // The call reports false yet still wipes the picture, and the state keeps the type and zo it
    // had.
    EXPECT_FALSE(chart::drawClearedChart(surface, cache, state, ChartType(3)));
    EXPECT_EQ(nonWhitePixels(surface.image()), 0);
    EXPECT_EQ(state.chartType, ChartType::Admittance);
    EXPECT_EQ(state.zo.re, 75.0);
}

} // namespace
