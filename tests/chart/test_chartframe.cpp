// The reflection-coefficient frame of the chart, without painting.
#include "chart/chartframe.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(ChartFrame, FitsTheDesignWindowInTwips)
{
    const ChartFrame frame = ChartFrame::fit(QSizeF(9480, 5325));
    ASSERT_TRUE(frame.valid());
    EXPECT_FLOAT_EQ(frame.left, -1.05f);
    EXPECT_FLOAT_EQ(frame.top, 1.05f);
    EXPECT_FLOAT_EQ(frame.height, 2.1f);
    // The ratio is a 32-bit float quotient, not a double one.
    EXPECT_EQ(frame.width, 2.1f * (9480.0f / 5325.0f));
    EXPECT_NEAR(frame.width, 3.7386, 1e-3);

    // (1, 0) is the right end of the horizontal diameter of the disc.
    const QPointF centre = frame.toPixel(QPointF(0, 0));
    const QPointF right = frame.toPixel(QPointF(1, 0));
    const QPointF top = frame.toPixel(QPointF(0, 1));
    EXPECT_NEAR(centre.y(), 5325 / 2.0, 1e-3);
    EXPECT_NEAR(right.y(), centre.y(), 1e-9);
    EXPECT_GT(right.x(), centre.x());
    EXPECT_NEAR(right.x() - centre.x(), centre.y() - top.y(), 1e-6); // round, not oval
    // The right edge of the client is left + width.
    EXPECT_NEAR(frame.toPixel(QPointF(frame.left + frame.width, 0)).x(), 9480, 0.01);
}

TEST(ChartFrame, DiscSitsWithAMarginAtLeftTopAndBottom)
{
    const ChartFrame frame = ChartFrame::fit(QSizeF(800, 420));
    const double unit = 420 / 2.1;
    // The frame is kept in 32-bit floats: a thousandth of a pixel is close.
    EXPECT_NEAR(frame.toPixel(QPointF(0, 0)).x(), 1.05 * unit, 1e-3);
    EXPECT_NEAR(frame.toPixel(QPointF(0, 0)).y(), 210, 1e-3);
    EXPECT_NEAR(frame.toPixel(QPointF(-1, 0)).x(), 0.05 * unit, 1e-3);
    EXPECT_NEAR(frame.toPixel(QPointF(0, 1)).y(), 0.05 * unit, 1e-3);
    EXPECT_NEAR(frame.toPixel(QPointF(0, -1)).y(), 420 - 0.05 * unit, 1e-3);
}

TEST(ChartFrame, TwipsAndPixelsGiveTheSameUserWidth)
{
    // 9480 x 5325 twips is 632 x 355 pixels at 96 dpi.
    EXPECT_EQ(ChartFrame::fit(QSizeF(9480, 5325)).width, ChartFrame::fit(QSizeF(632, 355)).width);
}

TEST(ChartFrame, PixelAndUserRoundTrip)
{
    struct Case
    {
        const char *name;
        QSizeF size;
        QPointF user;
    };
    const Case cases[] = {
        {"centre", {800, 600}, {0, 0}},
        {"rim right", {800, 600}, {1, 0}},
        {"upper left quadrant", {1920, 1080}, {-0.7, 0.55}},
        {"beyond the rim", {1920, 1080}, {2.5, -1.3}},
        {"taller than wide", {300, 900}, {0.25, -0.9}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ChartFrame frame = ChartFrame::fit(c.size);
        const QPointF back = frame.toUser(frame.toPixel(c.user));
        EXPECT_NEAR(back.x(), c.user.x(), 1e-9);
        EXPECT_NEAR(back.y(), c.user.y(), 1e-9);
    }
}

TEST(ChartFrame, UserYGrowsUpward)
{
    const ChartFrame frame = ChartFrame::fit(QSizeF(800, 600));
    EXPECT_LT(frame.toPixel(QPointF(0, 0.5)).y(), frame.toPixel(QPointF(0, -0.5)).y());
    EXPECT_GT(frame.toUser(QPointF(0, 100)).y(), frame.toUser(QPointF(0, 500)).y());
}

TEST(ChartFrame, NoHeightGivesAnInvalidFrameThatStillMapsFinitely)
{
    for (const QSizeF size : {QSizeF(800, 0), QSizeF(800, -20), QSizeF()}) {
        const ChartFrame frame = ChartFrame::fit(size);
        EXPECT_FALSE(frame.valid());
        const QPointF user = frame.toUser(QPointF(10, 10));
        const QPointF pixel = frame.toPixel(QPointF(0.5, 0.5));
        EXPECT_TRUE(std::isfinite(user.x()) && std::isfinite(user.y()));
        EXPECT_TRUE(std::isfinite(pixel.x()) && std::isfinite(pixel.y()));
    }
    // No width but some height is still a frame: the disc just does not show.
    EXPECT_TRUE(ChartFrame::fit(QSizeF(0, 600)).valid());
}

} // namespace
