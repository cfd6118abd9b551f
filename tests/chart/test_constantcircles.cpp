// The constant curves through the active point, drawn from the Circle menu
// and erased from its "Erase circle" submenu.
#include "chart/chartimage.h"
#include "points/conditionpanel.h"
#include "rf/conversions.h"
#include "support/rotationfixture.h"

using namespace Qt::StringLiterals;
using namespace testing_chart;

class ConstantCircleTest : public RotationFixture
{
protected:
    double greyAt(QPointF gamma)
    {
        return coverageNear(window().surface(), gamma, chart::kLightGrey, 2);
    }
    QPointF gammaOf(double r, double x)
    {
        const rf::Complex g = rf::impedanceToGamma(r, x, state().zo);
        return {g.re, g.im};
    }
};

// Chart points off the grid's lines, where a light grey curve reads cleanly.
TEST_F(ConstantCircleTest, EachCurvePassesWhereItsQuantityStaysConstant)
{
    struct Row
    {
        const char *item;
        double r, x;             // the active point
        std::vector<QPointF> on; // where its curve must pass
    };
    const Row rows[] = {
        {"CircleConstR", 100, 0, {gammaOf(100, 100), gammaOf(100, -100)}},
        {"CircleConstX", 25, 100, {gammaOf(200, 100), gammaOf(5, 100)}},
        // G = 0.01 S: 100 ohms; along it B = +-0.005 S is 80 -+ j40 ohms.
        {"CircleConstG", 100, 0, {gammaOf(80, -40), gammaOf(80, 40)}},
        // B = -0.01 S through 50 + j50; G = 0.005 S there is 40 + j80.
        {"CircleConstB", 50, 50, {gammaOf(40, 80)}},
        // |gamma| 0.5 for 150 ohms.
        {"CircleConstSWR", 150, 0, {QPointF(0, 0.5), QPointF(0, -0.5)}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.item);
        action("All_Clear")->trigger();
        placeImpedance(row.r, row.x);
        for (const QPointF &g : row.on)
            EXPECT_LE(greyAt(g), 0.0) << "nothing there before";
        action(row.item)->trigger();
        for (const QPointF &g : row.on)
            EXPECT_GT(greyAt(g), 0.5) << g.x() << ", " << g.y();
    }
}

TEST_F(ConstantCircleTest, EraseDrawsTheCurveOfTheActivePointInWhite)
{
    placeImpedance(100, 0);
    placeImpedance(200, 0);
    state().activePoint = 0;
    action("CircleConstR")->trigger();
    ASSERT_GT(greyAt(gammaOf(100, 100)), 0.5);

    // Point 1 active: the white circle is point 1's, point 0's stays.
    state().activePoint = 1;
    action("EraseCircleR")->trigger();
    EXPECT_GT(greyAt(gammaOf(100, 100)), 0.5);
    state().activePoint = 0;
    action("EraseCircleR")->trigger();
    EXPECT_LE(greyAt(gammaOf(100, 100)), 0.0);
    EXPECT_LE(greyAt(gammaOf(100, -100)), 0.0);
}

TEST_F(ConstantCircleTest, CommandsFirstApplyATypedFrequency)
{
    placeImpedance(100, 0);
    QLineEdit *box = window().conditionPanel()->frequency;
    box->setText(u"2G"_s);
    platform.answer(Platform::Answer::Ok); // the warning that points exist
    action("CircleConstSWR")->trigger();
    EXPECT_EQ(state().frequencyHz, 2e9);
}

// A window too small to draw in skips its redraws: printing there, or a
// match preview wiped there, leaves the curve kept once, not once per redraw.
TEST_F(ConstantCircleTest, AWindowTooSmallToDrawInKeepsEachCurveOnce)
{
    placeImpedance(100, 0);
    action("CircleConstR")->trigger();
    ASSERT_EQ(window().surface().keptFigures().size(), 1u);
    window().resize(window().width(), 1);
    QApplication::processEvents();
    ASSERT_TRUE(window().chartView()->geometry().intersected(window().rect()).isEmpty());
    for (int k = 0; k < 2; ++k)
        action("HardCopy")->trigger();
    EXPECT_EQ(window().surface().keptFigures().size(), 1u);
}
