// Point dots and the numbers and labels printed beside them.
#include "chart/chartimage.h"
#include "chart/chartsurface.h"
#include "kernel/appstate.h"
#include "kernel/fonts.h"
#include "points/plotpoint.h"
#include "rf/conversions.h"

#include <QFontMetricsF>

#include <set>

#include <gtest/gtest.h>

using namespace testing_chart;

namespace {

// Draws points and their numbers on an 800 by 600 surface and reads the result back from its
// pixels and its current text position. The fixture sets Zo to 50 and lastPoint to 3, and gives
// that point a label, so codes that print text have a number and a label to show. Expected text is
// printed directly with printPointNumber and compared with what plotPoint leaves in the same box
// of pixels. Tests that compare several drawings clear the surface in between, because leftover
// ink would count for the next one.
class PlotPointTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(surface.fit(QSize(800, 600), 1.0));
        state.zo = {50, 0};
        state.lastPoint = 3;
        state.points[3].label = QStringLiteral("[+25Ω]").leftJustified(kLabelWidth, u' ');
        // Counts the six characters of the text itself; the blanks that pad the label to
        // kLabelWidth are not included.
        state.points[3].labelLength = 6;
    }

    // Ink in the box where the text above the dot at gamma starts.
    int inkAboveDot(QPointF gamma)
    {
        const QImage &image = surface.image();
        // The box starts 0.1 chart units above gamma and runs 120 pixels right and 16 down.
        // Nothing clips it, so gamma must leave it inside the image.
        const QPoint topLeft = devicePixel(surface, gamma + QPointF(0, 0.1));
        int n = 0;
        for (int y = topLeft.y(); y < topLeft.y() + 16; ++y)
            for (int x = topLeft.x(); x < topLeft.x() + 120; ++x)
                n += (image.pixel(x, y) & 0xffffff) != 0xffffff ? 1 : 0;
        return n;
    }

    QImage textBox(QPointF gamma)
    {
        // copy() detaches the pixels, so a box taken here outlives the clear() before the next
        // drawing.
        const QPoint topLeft = devicePixel(surface, gamma + QPointF(0, 0.1));
        return surface.image().copy(QRect(topLeft, QSize(200, 16)));
    }

    ChartSurface surface;
    AppState state;
};

TEST_F(PlotPointTest, CodeChoosesDotColourAndText)
{
    struct Case
    {
        const char *name;
        int code;
        PaletteIndex dot;
        bool text;
    };
    // Below 100 the dot takes the low four bits of the code (99 = 6 * 16 + 3 gives 3) and text
    // follows. Codes 100 and 112 lose 100 and print no text, 204 loses 200 and prints again, and
    // codes outside the ranges fall back to colour 0 without text.
    const Case cases[] = {
        {"marker being placed", 5, 5, true},
        {"highest numbered code", 99, 99 & 15, true},
        {"preview end dot", 100, 0, false},
        {"replayed path node", 112, 12, false},
        {"committed rotation point", 204, 4, true},
        {"past the last range", 300, 0, false},
        {"negative", -1, 0, false},
    };
    const rf::Complex z{25, 40};
    const rf::Complex g = rf::impedanceToGamma(z.re, z.im, state.zo);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        surface.clear();
        points::plotPoint(surface, state, z, c.code);
        EXPECT_GT(coverageNear(surface, {g.re + 0.01, g.im}, c.dot), 0.5);
        EXPECT_EQ(inkAboveDot({g.re, g.im}) > 0, c.text);
        // Numbers are printed in a smaller font, so the 13.5 one must be back in place whichever
        // code ran.
        EXPECT_EQ(surface.font(), programFont(QStringLiteral("System"), 13.5));
    }
}

TEST_F(PlotPointTest, WhiteDotCodeLeavesNothingOnTheChart)
{
    // 115 - 100 is colour 15, which is white on white, and this range prints no text.
    points::plotPoint(surface, state, {25, 40}, 115);
    EXPECT_EQ(nonWhitePixels(surface.image()), 0);
}

TEST_F(PlotPointTest, NumberIsTheIndexThePointIsAboutToGetOrHas)
{
    const rf::Complex z{25, 40};
    const rf::Complex g = rf::impedanceToGamma(z.re, z.im, state.zo);
    const QPointF at(g.re, g.im);

    points::printPointNumber(surface, state, g, 4, false);
    const QImage numberFour = textBox(at);
    surface.clear();
    points::printPointNumber(surface, state, g, 3, true);
    const QImage threeWithLabel = textBox(at);

    surface.clear();
    points::plotPoint(surface, state, z, 7); // lastPoint 3: the new point will be 4
    EXPECT_EQ(textBox(at), numberFour);
    surface.clear();
    points::plotPoint(surface, state, z, 207); // the point just stored, with its label
    EXPECT_EQ(textBox(at), threeWithLabel);
    // Without this check the two matches above could also hold for boxes that are both blank.
    EXPECT_NE(threeWithLabel, numberFour);
}

TEST_F(PlotPointTest, NumberStartsAboveTheDotAndALabelEndsTheLine)
{
    const rf::Complex g{0.2, -0.3};
    points::printPointNumber(surface, state, g, 3, false);
    EXPECT_GT(surface.currentX, 0.2f);
    EXPECT_FLOAT_EQ(surface.currentY, float(-0.3 + 0.1));

    points::printPointNumber(surface, state, g, 3, true);
    // With a label the text ends its line: x returns to the left margin at -1.05 and y moves down.
    EXPECT_FLOAT_EQ(surface.currentX, -1.05f);
    EXPECT_LT(surface.currentY, float(-0.3 + 0.1));
    EXPECT_EQ(surface.font(), programFont(QStringLiteral("System"), 13.5));
}

TEST_F(PlotPointTest, LabelOfAnEmptyListIsNotRead)
{
    // With no points, code 203 has no label to fetch and must not index slot -1; the dot in colour
    // 3 is still drawn.
    state.lastPoint = -1;
    points::plotPoint(surface, state, {25, 40}, 203);
    const rf::Complex g = rf::impedanceToGamma(25, 40, state.zo);
    EXPECT_GT(coverageNear(surface, {g.re + 0.01, g.im}, 3), 0.5);
}

TEST_F(PlotPointTest, LongLabelPrintsItsFiftyStoredCharacters)
{
    state.points[3].label = QString(kLabelWidth, u'W');
    state.points[3].labelLength = 72; // the length of the text before it was cut
    const rf::Complex g{-0.8, 0.0};
    points::printPointNumber(surface, state, g, 3, true);
    const QImage full = surface.image().copy();
    surface.clear();
    state.points[3].labelLength = kLabelWidth;
    points::printPointNumber(surface, state, g, 3, true);
    EXPECT_EQ(surface.image(), full);
}

} // namespace

TEST_F(PlotPointTest, NumberIsPositionedByAWhitePixelAboveThePoint)
{
    // A line through the spot 0.1 above the point: the positioning pixel
    // set there in the background colour cuts it.
    const QPointF gamma(0.2, -0.3);
    surface.line(-0.5f, -0.2f, 0.9f, -0.2f, 1);
    // Makes sure the line really inked this pixel; otherwise finding it white later would prove
    // nothing.
    ASSERT_NE(surface.image().pixel(devicePixel(surface, gamma + QPointF(0, 0.1))) & 0xffffff,
              0xffffffu);
    points::printPointNumber(surface, state, {gamma.x(), gamma.y()}, 3, false);
    EXPECT_EQ(surface.image().pixel(devicePixel(surface, gamma + QPointF(0, 0.1))) & 0xffffff,
              0xffffffu);
    // The text " 3 " leaves the current point one advance of it further on.
    const QFontMetricsF metrics(programFont(QStringLiteral("System"), 9.75));
    // The font measures in pixels; dividing by the frame's scale turns the advance into chart
    // units.
    const double advance = metrics.horizontalAdvance(QStringLiteral(" 3 ")) / surface.frame().scale();
    EXPECT_NEAR(surface.currentX, gamma.x() + advance, 0.01);
    EXPECT_NEAR(surface.currentY, gamma.y() + 0.1, 1e-6);
}

// A point's colour is its index modulo 16 except where that is a colour the
// chart draws with, whose figures would hide the point and its path.
TEST(PointColour, NeverAChartColourNorANeighboursColour)
{
    const std::set<PaletteIndex> chartColours = {chart::kGreen,       chart::kDarkYellow,
                                                 chart::kLightGrey,   chart::kSwrCursorColour,
                                                 chart::kQLineColour, chart::kWhite};
    std::set<PaletteIndex> substitutes;
    // The neighbour checks also ask for indices -1 and 32, so pointColour has to accept them.
    for (int i = 0; i < 32; ++i) {
        SCOPED_TRACE(i);
        const PaletteIndex c = chart::pointColour(i);
        EXPECT_FALSE(chartColours.contains(c));
        EXPECT_NE(c, chart::pointColour(i - 1));
        EXPECT_NE(c, chart::pointColour(i + 1));
        if (chartColours.contains(PaletteIndex(i % 16)))
            substitutes.insert(c);
        else
            EXPECT_EQ(c, i % 16);
    }
    // Each chart colour comes up twice in 32 indices, at i and i + 16, and the set holds equal
    // substitutes once.
    EXPECT_EQ(substitutes.size(), chartColours.size()) << "substitutes differ from each other";
}
