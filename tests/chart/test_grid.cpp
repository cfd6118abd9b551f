// The Smith chart grids and chart types, read back from the image.
#include "chart/chartsurface.h"
#include "chart/grid.h"
#include "chartimage.h"
#include "kernel/appstate.h"
#include "rf/conversions.h"

#include <gtest/gtest.h>

#include <vector>

using namespace testing_chart;

namespace {

constexpr double kThird = 0.333333333333333;

// The tests work in reflection coefficient coordinates, where the chart is the unit circle and
// positive reactance lies in the upper half. Each test gets a new fixture object, so no drawing or
// state carries over.
class GridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A device pixel ratio of 1.0 lets the tests compare distances in image pixels with the
        // frame's scale directly. A fatal failure here also keeps the test body from running.
        ASSERT_TRUE(surface.fit(QSize(800, 600), 1.0));
        state.zo = {50.0, 0.0};
        state.gridValues = {kThird, 1.0, 3.0};
    }

    // Points on every figure of the default impedance grid.
    static std::vector<QPointF> impedanceGridPoints()
    {
        std::vector<QPointF> points;
        for (const double x : {kThird, 1.0, 3.0}) {
            // At a fixed normalised resistance x the circle crosses the real axis at (x - 1) / (x
            // + 1) and at 1, which gives this centre and radius. For x = 3 that is 0.5 and 1:
            // centre 0.75, radius 0.25.
            const double centre = x / (x + 1);
            const double radius = 1 / (x + 1);
            points.push_back({centre, radius});  // top of the circle r = x
            points.push_back({centre, -radius}); // bottom
            for (const double reactance : {x, -x}) {
                for (const double r : {0.5, 2.0}) { // vertices of the arc sweeps
                    const rf::Complex g = rf::impedanceToGamma(r, reactance, {1, 0});
                    points.push_back({g.re, g.im});
                }
            }
        }
        points.push_back({0, 1});     // rim
        points.push_back({-0.6, -0.8});
        points.push_back({-0.8, 0});  // real axis, left of every circle
        return points;
    }

    ChartSurface surface;
    AppState state;
};

// The margin of 2 leaves out pixels whose channels are equal or nearly so. White and grey count as
// neither colour, and with red at 100 a green of 102 is not greenish while 103 is.
bool greenish(QRgb p) { return qGreen(p) > qRed(p) + 2; }
bool yellowish(QRgb p) { return qRed(p) > qBlue(p) + 2; }

TEST_F(GridTest, ImpedanceGridDrawsEveryCircleArcRimAndAxis)
{
    chart::drawImpedanceGrid(surface, state, chart::kGreen);
    for (const QPointF &p : impedanceGridPoints()) {
        SCOPED_TRACE(testing::Message() << p.x() << ", " << p.y());
        EXPECT_GT(coverageNear(surface, p, chart::kGreen), 0.5);
    }
    EXPECT_LT(coverageNear(surface, {-0.6, 0.3}, chart::kGreen), 0.01); // between figures
    EXPECT_EQ(surface.drawWidth, 1);
}

TEST_F(GridTest, AdmittanceGridIsTheImpedanceGridTurnedHalfRound)
{
    chart::drawAdmittanceGrid(surface, state, chart::kDarkYellow);
    // Taking y = 1 / z negates the reflection coefficient, so the expected point is just -p: the
    // top of r = 1 at (0.5, 0.5) becomes (-0.5, -0.5) on g = 1.
    for (const QPointF &p : impedanceGridPoints()) {
        SCOPED_TRACE(testing::Message() << -p.x() << ", " << -p.y());
        EXPECT_GT(coverageNear(surface, -p, chart::kDarkYellow), 0.5);
    }
    EXPECT_LT(coverageNear(surface, {0.6, -0.3}, chart::kDarkYellow), 0.01);
}

TEST_F(GridTest, RimIsHeavierThanTheCircles)
{
    chart::drawImpedanceGrid(surface, state, chart::kGreen);
    const QImage &image = surface.image();
    auto thickness = [&](QPointF onFigure) {
        const QPoint p = devicePixel(surface, onFigure);
        int n = 0;
        // A vertical scan gives the stroke's thickness only where the figure runs level, so the
        // callers pass the top of a circle.
        for (int dy = -6; dy <= 6; ++dy)
            n += coverage(image.pixel(p.x(), p.y() + dy), chart::kGreen) > 0.5 ? 1 : 0;
        return n;
    };
    EXPECT_GE(thickness({0, 1}), 3);
    EXPECT_LE(thickness({0.5, 0.5}), 2); // top of r = 1
}

TEST_F(GridTest, ZoIsRestoredAfterEitherGrid)
{
    // Complex values are included because restoring the real part alone would not be enough.
    for (const rf::Complex zo : {rf::Complex{50, 0}, rf::Complex{50, -20}, rf::Complex{75, 5}}) {
        state.zo = zo;
        chart::drawImpedanceGrid(surface, state, chart::kGreen);
        EXPECT_EQ(state.zo, zo);
        chart::drawAdmittanceGrid(surface, state, chart::kDarkYellow);
        EXPECT_EQ(state.zo, zo);
    }
}

TEST_F(GridTest, GridIsNormalisedWhateverZoIs)
{
    state.zo = {50, -20};
    chart::drawImpedanceGrid(surface, state, chart::kGreen);
    const QImage withComplexZo = surface.image();
    surface.clear();
    state.zo = {1, 0};
    chart::drawImpedanceGrid(surface, state, chart::kGreen);
    EXPECT_EQ(surface.image(), withComplexZo);
}

TEST_F(GridTest, GridValueZeroDrawsOnlyTheRimAndTheAxis)
{
    // The circle r = 0 has centre 0 and radius 1, which is the rim, and the arc x = 0 is the real
    // axis, so no other figure may appear.
    state.gridValues = {0.0, 0.0, 0.0};
    chart::drawImpedanceGrid(surface, state, chart::kGreen);
    const QImage &image = surface.image();
    const QPoint centre = devicePixel(surface, {0, 0});
    const double unit = surface.frame().scale();
    int stray = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Pixel centres lie half a pixel in from their index. The bands of 3 and 2.5 pixels
            // below leave room for the stroke width and its antialiased edges.
            const double fromCentre = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
            const bool onRim = std::abs(fromCentre - unit) < 3;
            const bool onAxis = std::abs(y + 0.5 - centre.y()) < 2.5 && fromCentre < unit + 2;
            if (!onRim && !onAxis && (image.pixel(x, y) & 0xffffff) != 0xffffff)
                ++stray;
        }
    EXPECT_EQ(stray, 0);
    EXPECT_GT(coverageNear(surface, {0.5, 0}, chart::kGreen), 0.5);
    EXPECT_GT(coverageNear(surface, {0, -1}, chart::kGreen), 0.5);
}

TEST_F(GridTest, SwitchingChartTypesErasesTheOtherGrid)
{
    ASSERT_TRUE(chart::drawChartOfType(surface, state, ChartType::Impedance));
    EXPECT_EQ(state.chartType, ChartType::Impedance);
    EXPECT_GT(countPixels(surface.image(), greenish), 1000);

    ASSERT_TRUE(chart::drawChartOfType(surface, state, ChartType::Admittance));
    EXPECT_EQ(state.chartType, ChartType::Admittance);
    EXPECT_EQ(countPixels(surface.image(), greenish), 0);
    // The circle g = 1 passes here: this is the bottom of r = 1, (0.5, -0.5), negated.
    EXPECT_GT(coverageNear(surface, {-0.5, 0.5}, chart::kDarkYellow), 0.5);

    ASSERT_TRUE(chart::drawChartOfType(surface, state, ChartType::Impedance));
    EXPECT_EQ(countPixels(surface.image(), yellowish), 0);

    ASSERT_TRUE(chart::drawChartOfType(surface, state, ChartType::Immittance));
    EXPECT_EQ(state.chartType, ChartType::Immittance);
    EXPECT_GT(coverageNear(surface, {0.5, 0.5}, chart::kGreen), 0.5);
    EXPECT_GT(coverageNear(surface, {-0.5, 0.5}, chart::kDarkYellow), 0.5);
}

TEST_F(GridTest, ChartTypeOutsideTheThreeDrawsNothing)
{
    // A known type set first shows that a refused call leaves the recorded type alone as well as
    // the picture.
    state.chartType = ChartType::Admittance;
    EXPECT_FALSE(chart::drawChartOfType(surface, state, ChartType(7)));
    EXPECT_FALSE(chart::drawChartOfType(surface, state, ChartType(-1)));
    EXPECT_EQ(state.chartType, ChartType::Admittance);
    EXPECT_EQ(nonWhitePixels(surface.image()), 0);
}

} // namespace
