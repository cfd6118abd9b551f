// The chart types as the Option menu shows them: grids, colours, check
// marks, and the full redraw when the window changes size.
#include "chart/chartview.h"
#include "kernel/twips.h"
#include "support/appfixture.h"

#include <QMenuBar>
#include "support/imageprobe.h"

using namespace Qt::StringLiterals;

namespace {

// The tests tell the two grids apart by colour alone: green ink is the impedance grid, dark yellow
// the admittance grid.
const QColor kGreen(0, 128, 0);
const QColor kDarkYellow(128, 128, 0);

// A point of the r = 1 circle (impedance grid) and of the g = 1 circle
// (admittance grid), each clear of the other figures.
constexpr double kOnR1[] = {0.75, 0.4330127};
// The g = 1 circle has its centre at (-0.5, 0) and radius 0.5. This point is 0.25 left of the
// centre and 0.4330127 above it, and 0.0625 + 0.1875 = 0.25, the radius squared. kOnR1 is its
// mirror image.
constexpr double kOnG1[] = {-0.75, 0.4330127};

} // namespace

class ChartTypeTest : public AppFixture
{
protected:
    const ChartSurface &surface() { return window().surface(); }
    bool impedanceGridShown() { return probe::inkNear(surface(), kOnR1[0], kOnR1[1], kGreen); }
    bool admittanceGridShown()
    {
        return probe::inkNear(surface(), kOnG1[0], kOnG1[1], kDarkYellow);
    }
    // Joins the names of all checked items, so two check marks at once give a text such as
    // "Z_chartY_chart" and fail the comparison, as does none.
    QString checkedChart()
    {
        QString checked;
        for (const char *name : {"Z_chart", "Y_chart", "I_chart"})
            if (action(name)->isChecked())
                checked += QString::fromLatin1(name);
        return checked;
    }
};

TEST_F(ChartTypeTest, StartsWithTheGreenImpedanceChart)
{
    start();
    EXPECT_EQ(checkedChart(), u"Z_chart"_s);
    EXPECT_TRUE(impedanceGridShown());
    EXPECT_FALSE(admittanceGridShown());
    // The heavy rim and the real axis.
    EXPECT_TRUE(probe::inkNear(surface(), -1, 0, kGreen));
    EXPECT_TRUE(probe::inkNear(surface(), 0, 1, kGreen));
    EXPECT_TRUE(probe::inkNear(surface(), -0.5, 0, kGreen));
    // Counts over the whole image, where the probe above looks at one spot only.
    EXPECT_EQ(probe::countInk(surface().image(), kDarkYellow), 0);
}

TEST_F(ChartTypeTest, OptionMenuSwitchesGridsAndCheckMarks)
{
    start();
    struct Row
    {
        const char *item;
        QString checked;
        bool impedance, admittance;
        ChartType type;
    };
    // The rows run in one window, each starting from the chart the row before left, so their order
    // matters. The repeated rows choose an item already checked, which must keep its mark and
    // still redraw.
    const Row rows[] = {
        {"Y_chart", u"Y_chart"_s, false, true, ChartType::Admittance},
        {"I_chart", u"I_chart"_s, true, true, ChartType::Immittance},
        {"Z_chart", u"Z_chart"_s, true, false, ChartType::Impedance},
        {"Z_chart", u"Z_chart"_s, true, false, ChartType::Impedance}, // the one already shown
        {"I_chart", u"I_chart"_s, true, true, ChartType::Immittance},
        {"I_chart", u"I_chart"_s, true, true, ChartType::Immittance},
        {"Y_chart", u"Y_chart"_s, false, true, ChartType::Admittance},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.item);
        platform.pointerHistory.clear();
        action(row.item)->trigger();
        EXPECT_EQ(checkedChart(), row.checked);
        EXPECT_EQ(state().chartType, row.type);
        EXPECT_EQ(impedanceGridShown(), row.impedance);
        EXPECT_EQ(admittanceGridShown(), row.admittance);
        // Exactly one hourglass and one return to the default pointer: a second redraw for the
        // same choice would lengthen the list.
        EXPECT_EQ(platform.pointerHistory,
                  (std::vector{Platform::Pointer::Hourglass, Platform::Pointer::Default}));
    }
}

// A count of 0 over the whole image shows that a switch also removes the old grid away from the
// probed points.
TEST_F(ChartTypeTest, SwitchingAwayFromTheImpedanceChartLeavesNoGreen)
{
    start();
    action("Y_chart")->trigger();
    EXPECT_EQ(probe::countInk(surface().image(), kGreen), 0);
    action("Z_chart")->trigger();
    EXPECT_EQ(probe::countInk(surface().image(), kDarkYellow), 0);
}

TEST_F(ChartTypeTest, SavedChartTypeIsDrawnAtStart)
{
    struct Row
    {
        const char *firstLine;
        QString checked;
        bool impedance, admittance;
    };
    const Row rows[] = {
        {" 1 ", u"Y_chart"_s, false, true},
        {" 2 ", u"I_chart"_s, true, true},
        {" 7 ", u"Z_chart"_s, false, false}, // no grid; the design's check mark stays
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.firstLine);
        // Only the first line, the chart type, differs from the default settings.
        writeSettingsFile(QByteArray(row.firstLine) +
                          "\r\n 0.333333333333333 \r\n 1 \r\n 3 \r\n 50 \r\n 0 \r\n"
                          " 1000000000 \r\n 0 \r\n 0 \r\n 9000 \r\n 6300 \r\n");
        start();
        EXPECT_EQ(checkedChart(), row.checked);
        EXPECT_EQ(impedanceGridShown(), row.impedance);
        EXPECT_EQ(admittanceGridShown(), row.admittance);
        // Dropped here so that the next row starts anew from its own settings file.
        app.reset();
    }
}

TEST_F(ChartTypeTest, ResizeRedrawsWithTheChartFillingTheHeight)
{
    ChartWindow &w = start();
    w.resize(1000, 700);
    QWidget *view = w.chartView();
    ASSERT_TRUE(waitFor("the chart to fit the resized view",
                        [&] { return surface().frame().pixelSize == QSizeF(view->size()); }));
    // The frame is measured in logical pixels, the image in device pixels, hence the ratio.
    EXPECT_EQ(surface().image().size(), view->size() * view->devicePixelRatioF());
    EXPECT_TRUE(impedanceGridShown());
    // The rim touches 0.05 units below the top edge and above the bottom one.
    const double unit = view->height() / 2.1;
    // The view is 2.1 units high: 2 for the chart and 0.05 at each edge. At 630 pixels a unit is
    // 300, so the rim's top lies at y = 15.
    EXPECT_NEAR(surface().frame().toPixel(QPointF(0, 1)).y(), 0.05 * unit, 1);
    // The left margin comes from the height too, so a wider view leaves its spare room on the
    // right.
    EXPECT_NEAR(surface().frame().toPixel(QPointF(-1, 0)).x(), 0.05 * unit, 1);
    // The panels stand to the right of the chart.
    const int chartRight = int(surface().frame().toPixel(QPointF(1.05, 0)).x());
    for (const char *panel : {"Condition", "MouseMarkerFrame", "Markers"}) {
        SCOPED_TRACE(panel);
        EXPECT_GE(child<QWidget>(panel)->x(), chartRight);
    }
    EXPECT_EQ(child<QWidget>("Condition")->y(), 0);
    // The width is kept in twips, 1440 to the inch: at 96 dpi, 1000 pixels are 15000.
    EXPECT_DOUBLE_EQ(state().windowWidth, twips::fromPixels(1000, twips::logicalDpi(&w)));
}

TEST_F(ChartTypeTest, WindowWithoutClientHeightSkipsDrawing)
{
    ChartWindow &w = start();
    QWidget *view = w.chartView();
    const QSizeF before = surface().frame().pixelSize;
    platform.pointerHistory.clear();
    w.resize(600, w.menuBar()->height());
    ASSERT_TRUE(waitFor("the window to shrink to its menu bar",
                        [&] { return w.height() == w.menuBar()->height(); }));
    // Lets a pending redraw run first; otherwise the checks that nothing changed could pass too
    // early.
    QApplication::processEvents();
    EXPECT_EQ(surface().frame().pixelSize, before);
    EXPECT_TRUE(platform.pointerHistory.empty()) << "nothing was redrawn";
    // Given a height again, at another size than before: drawn anew.
    w.resize(700, 500);
    ASSERT_TRUE(waitFor("the chart to fit the new size",
                        [&] { return surface().frame().pixelSize == QSizeF(view->size()); }));
    // Shows that the probe below reads a new drawing, not the one from before the shrink.
    EXPECT_NE(surface().frame().pixelSize, before);
    EXPECT_TRUE(impedanceGridShown());
}
