// Drawing operations of the chart surface, checked on the pixels of its image.
#include "chart/chartsurface.h"
#include "chart/pagedimage.h"
#include "chart/present.h"
#include "chartimage.h"
#include "kernel/fonts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace testing_chart;

namespace {

class ChartSurfaceTest : public ::testing::TestWithParam<qreal>
{
protected:
    void SetUp() override { ASSERT_TRUE(surface.fit(QSize(800, 600), GetParam())); }
    ChartSurface surface;
};

TEST_P(ChartSurfaceTest, FitSizesTheImageAtTheDevicePixelRatio)
{
    const QImage &image = surface.image();
    EXPECT_EQ(image.size(), QSize(800, 600) * GetParam());
    EXPECT_EQ(image.devicePixelRatio(), GetParam());
    EXPECT_EQ(nonWhitePixels(image), 0);
    EXPECT_EQ(surface.frame().pixelSize, QSizeF(800, 600));
}

TEST_P(ChartSurfaceTest, FiguresLandWhereTheFrameSays)
{
    surface.setPoint(-0.5f, 0.5f, 1);
    surface.line(-0.9f, -0.2f, 0.9f, -0.2f, 4);
    surface.circle(0.3f, 0.4f, 0.25f, 2);
    EXPECT_EQ(surface.image().pixel(devicePixel(surface, {-0.5, 0.5})), chart::paletteRgb(1));
    EXPECT_GT(coverageNear(surface, {0.0, -0.2}, 4), 0.5);
    EXPECT_GT(coverageNear(surface, {0.55, 0.4}, 2), 0.5); // right of the centre by r
    EXPECT_GT(coverageNear(surface, {0.3, 0.15}, 2), 0.5); // below the centre by r
    EXPECT_LT(coverageNear(surface, {0.3, 0.4}, 2), 0.01); // the circle is not filled
    EXPECT_FLOAT_EQ(surface.currentX, 0.3f); // a circle leaves the current point at its centre
    EXPECT_FLOAT_EQ(surface.currentY, 0.4f);
}

TEST_P(ChartSurfaceTest, DrawWidthMakesLinesHeavier)
{
    auto thickness = [this](float y) {
        const QImage &image = surface.image();
        const int column = devicePixel(surface, {0.0, y}).x();
        int n = 0;
        for (int row = 0; row < image.height(); ++row)
            n += coverage(image.pixel(column, row), 0) > 0.5 ? 1 : 0;
        return n;
    };
    surface.line(-1.0f, 0.5f, 1.0f, 0.5f, 0);
    const int thin = thickness(0.5f);
    surface.clear();
    surface.drawWidth = 3;
    surface.line(-1.0f, 0.5f, 1.0f, 0.5f, 0);
    EXPECT_GE(thickness(0.5f), thin * 3 - 1);
}

// The present copies the picture: onto the backing stores an X server and
// the offscreen platform give (with alpha and without), clipped, moved as a
// widget inside its window is, at the device pixel ratio; straight into an
// image, or through the painter into a pixmap.
TEST_P(ChartSurfaceTest, PresentCopiesThePictureExactly)
{
    surface.circle(0.3f, 0.4f, 0.25f, 2);
    surface.line(-0.9f, -0.2f, 0.9f, -0.2f, 4);
    surface.printText(QStringLiteral("50Ω"), false);
    const QImage &picture = surface.image();
    const qreal dpr = picture.devicePixelRatio();
    const QPoint moved(6, 4); // logical pixels
    struct Target
    {
        const char *name;
        QImage::Format format;
        bool pixmap;
    };
    for (const Target &t :
         {Target{"ARGB32 premultiplied", QImage::Format_ARGB32_Premultiplied, false},
          Target{"RGB32", QImage::Format_RGB32, false},
          Target{"a pixmap", QImage::Format_RGB32, true}}) {
        SCOPED_TRACE(t.name);
        QImage image(picture.size() + QSize(20, 12), t.format);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::red);
        QPixmap pixmap = QPixmap::fromImage(image);
        {
            QPainter painter;
            if (t.pixmap)
                painter.begin(&pixmap);
            else
                painter.begin(&image);
            painter.translate(moved);
            painter.setClipRect(QRect(0, 0, 500, 600));
            chart::presentPicture(painter, picture);
        }
        const QImage result = t.pixmap ? pixmap.toImage() : image;
        const QPoint offset = moved * dpr;
        const int copied = int(500 * dpr);
        int differing = 0;
        for (int y = 0; y < result.height(); ++y)
            for (int x = 0; x < result.width(); ++x) {
                const QPoint p = QPoint(x, y) - offset;
                const bool inside = picture.rect().contains(p) && p.x() < copied;
                differing += (result.pixel(x, y) | 0xff000000u) !=
                             (inside ? picture.pixel(p) : qRgb(255, 0, 0));
            }
        EXPECT_EQ(differing, 0);
    }
}

// The pictures live in pages of their own: a copy is the same pixels at the
// same ratio, apart from the original, and outlives it.
TEST_P(ChartSurfaceTest, PagedCopyIsTheSamePictureOnItsOwn)
{
    surface.circle(0.3f, 0.4f, 0.25f, 2);
    QImage copy;
    {
        const QImage original = chart::pagedCopy(surface.image());
        copy = chart::pagedCopy(original);
        EXPECT_EQ(copy, original);
    }
    EXPECT_EQ(copy, surface.image());
    EXPECT_EQ(copy.devicePixelRatio(), GetParam());
    copy.fill(Qt::red);
    EXPECT_NE(copy, surface.image());
}

INSTANTIATE_TEST_SUITE_P(Dpr, ChartSurfaceTest, ::testing::Values(1.0, 1.5, 2.0));

// A resize draws into the pages the last picture had; what a smaller one
// leaves over is given back, and pages grown again are whole and writable.
TEST(PicturePages, AResizeKeepsThePagesAndTrimsWhatIsLeftOver)
{
    chart::PicturePages pages;
    QImage image;
    pages.renew(image, QSize(1600, 1000), QImage::Format_ARGB32_Premultiplied);
    const uchar *const large = image.constBits();
    const std::size_t mapped = pages.mappedBytes();
    EXPECT_GE(mapped, std::size_t(image.sizeInBytes()));

    pages.renew(image, QSize(600, 420), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(image.constBits(), large);
    EXPECT_EQ(pages.mappedBytes(), mapped);
    pages.renew(image, QSize(1600, 1000), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(image.constBits(), large);

    pages.renew(image, QSize(600, 420), QImage::Format_ARGB32_Premultiplied);
    pages.trim();
    EXPECT_EQ(pages.mappedBytes(), pages.usedBytes());
    EXPECT_LT(pages.mappedBytes(), mapped);
    EXPECT_GE(pages.usedBytes(), std::size_t(image.sizeInBytes()));

    pages.renew(image, QSize(1700, 1100), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::blue);
    EXPECT_EQ(image.pixel(1699, 1099), qRgb(0, 0, 255));
    EXPECT_EQ(image.bytesPerLine(), 1700 * 4);

    pages.renew(image, QSize(0, 0), QImage::Format_ARGB32_Premultiplied);
    EXPECT_TRUE(image.isNull());
    EXPECT_EQ(pages.mappedBytes(), 0u);
}

// A size QImage refuses gives a null image and keeps no pages (the leak
// checker of the sanitizer build sees the mapping's holder otherwise).
TEST(PicturePages, ASizeQImageRefusesKeepsNoPages)
{
    chart::PicturePages pages;
    QImage image;
    pages.renew(image, QSize(300, 200), QImage::Format_ARGB32_Premultiplied);
    pages.renew(image, QSize(70'000'000, 1), QImage::Format_ARGB32_Premultiplied);
    EXPECT_TRUE(image.isNull());
    EXPECT_EQ(pages.mappedBytes(), 0u);
    EXPECT_TRUE(chart::pagedImage(QSize(70'000'000, 1), QImage::Format_ARGB32).isNull());
}

// A copy of the picture held elsewhere keeps its pixels through a resize and
// after the pages' owner has gone.
TEST(PicturePages, ACopyHeldElsewhereKeepsItsPixels)
{
    QImage copy;
    {
        chart::PicturePages pages;
        QImage image;
        pages.renew(image, QSize(300, 200), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::red);
        copy = image;
        pages.renew(image, QSize(300, 200), QImage::Format_ARGB32_Premultiplied);
        EXPECT_NE(image.constBits(), copy.constBits());
        image.fill(Qt::green);
        EXPECT_EQ(copy.pixel(299, 199), qRgb(255, 0, 0));
    }
    EXPECT_EQ(copy.pixel(0, 0), qRgb(255, 0, 0));
}

// Once the sizes stay, the pages a smaller picture leaves over go back.
TEST(PicturePages, TrimsAfterAQuietMoment)
{
    chart::PicturePages pages;
    QImage image;
    pages.renew(image, QSize(1600, 1000), QImage::Format_ARGB32_Premultiplied);
    pages.renew(image, QSize(600, 420), QImage::Format_ARGB32_Premultiplied);
    ASSERT_GT(pages.mappedBytes(), pages.usedBytes());
    QElapsedTimer waited;
    waited.start();
    while (pages.mappedBytes() > pages.usedBytes() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(pages.mappedBytes(), pages.usedBytes());
}

// The surface clears a picture on reused pages like one on fresh pages.
TEST(ChartSurface, AResizeOnReusedPagesStartsWhite)
{
    ChartSurface surface;
    ASSERT_TRUE(surface.fit(QSize(800, 600), 1.0));
    surface.circle(0.0f, 0.0f, 1.0f, 1);
    ASSERT_GT(nonWhitePixels(surface.image()), 0);
    ASSERT_TRUE(surface.fit(QSize(500, 700), 1.0));
    EXPECT_EQ(nonWhitePixels(surface.image()), 0);
    surface.circle(0.0f, 0.0f, 1.0f, 1);
    ASSERT_TRUE(surface.fit(QSize(800, 600), 1.0));
    EXPECT_EQ(nonWhitePixels(surface.image()), 0);
}

TEST(ChartSurface, FitSkipsWhileThereIsNoHeight)
{
    ChartSurface surface;
    ASSERT_TRUE(surface.fit(QSize(400, 300), 1.0));
    surface.line(-1, 0, 1, 0, 0);
    const ChartFrame before = surface.frame();
    const int drawn = nonWhitePixels(surface.image());
    EXPECT_FALSE(surface.fit(QSize(400, 0), 1.0));
    EXPECT_FALSE(surface.fit(QSize(400, -5), 1.0));
    EXPECT_EQ(surface.frame().width, before.width);
    EXPECT_EQ(surface.frame().pixelSize, before.pixelSize);
    EXPECT_EQ(nonWhitePixels(surface.image()), drawn);
}

TEST(ChartSurface, DrawingWithoutAUsableImageOnlyMovesTheCurrentPoint)
{
    ChartSurface unfitted;
    unfitted.line(0, 0, 0.5f, 0.5f, 0);
    unfitted.circle(0, 0, 1, 0);
    unfitted.printText(QStringLiteral("x"), true);
    EXPECT_TRUE(unfitted.image().isNull());

    ChartSurface noWidth;
    ASSERT_TRUE(noWidth.fit(QSize(0, 300), 1.0));
    noWidth.setPoint(0.25f, 0.5f, 0);
    noWidth.lineTo(1, 1, 0);
    noWidth.printText(QStringLiteral("x"), false);
    EXPECT_FLOAT_EQ(noWidth.currentY, 1.0f);
}

TEST(ChartSurface, UnreachableCoordinatesAreSkippedOrDrawnAsFarAsTheSurfaceReaches)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    ChartSurface surface;
    ASSERT_TRUE(surface.fit(QSize(800, 600), 1.0));

    // Nothing visible may come of figures that are not there.
    surface.setPoint(nan, 0, 0);
    surface.lineTo(0, 0, 0);
    surface.lineTo(inf, 0, 0);
    surface.circle(0, 0, nan, 0);
    surface.circle(nan, 0, 0.5f, 0);
    surface.circle(1e30f, 1e30f, 0.01f, 0); // dot of an open circuit far away
    surface.circle(0, 0, 1e30f, 0);         // a ring around the whole view
    surface.currentX = 1e30f;
    surface.currentY = -1e30f;
    surface.printText(QStringLiteral("far away"), true);
    EXPECT_EQ(nonWhitePixels(surface.image()), 0);

    // A line to 1e30 shows as the part of it inside the image.
    surface.line(0, 0, 1e30f, 0, 0);
    EXPECT_GT(coverageNear(surface, {0.5, 0}, 0), 0.5);
    EXPECT_GT(coverageNear(surface, {1.6, 0}, 0), 0.5);
    EXPECT_LT(coverageNear(surface, {-0.5, 0}, 0), 0.01);

    // A huge ring that crosses the view shows as its nearly straight arc.
    surface.clear();
    surface.circle(1e6f, 0, 1e6f - 0.5f, 1);
    EXPECT_GT(coverageNear(surface, {0.5, 0}, 1), 0.5);
    EXPECT_GT(coverageNear(surface, {0.5, 0.9}, 1), 0.5);
    EXPECT_LT(coverageNear(surface, {0.2, 0.5}, 1), 0.01);
}

TEST(ChartSurface, LineToStartsFromAMovedCurrentPoint)
{
    ChartSurface surface;
    ASSERT_TRUE(surface.fit(QSize(800, 600), 1.0));
    surface.setPoint(-0.8f, 0.5f, 0);
    surface.lineTo(-0.4f, 0.5f, 0);
    surface.currentX = 0.4f; // a caller moving the pen between lines
    surface.lineTo(0.8f, 0.5f, 0);
    EXPECT_GT(coverageNear(surface, {-0.6, 0.5}, 0), 0.5);
    EXPECT_GT(coverageNear(surface, {0.6, 0.5}, 0), 0.5);
    EXPECT_LT(coverageNear(surface, {0.0, 0.5}, 0), 0.01);
}

TEST(ChartSurface, PrintTextMovesAlongTheLineOrBackToTheLeftEdge)
{
    ChartSurface surface;
    ASSERT_TRUE(surface.fit(QSize(800, 600), 1.0));
    surface.currentX = 0.2f;
    surface.currentY = 0.6f;
    surface.printText(QStringLiteral(" 12 "), false);
    EXPECT_GT(surface.currentX, 0.2f);
    EXPECT_FLOAT_EQ(surface.currentY, 0.6f);
    EXPECT_GT(nonWhitePixels(surface.image()), 0);

    surface.printText(QStringLiteral("label"), true);
    EXPECT_FLOAT_EQ(surface.currentX, -1.05f);
    EXPECT_LT(surface.currentY, 0.6f);
    const float lineHeight = 0.6f - surface.currentY;
    surface.printText(QStringLiteral("next"), true);
    EXPECT_NEAR(surface.currentY, 0.6f - 2 * lineHeight, 1e-6);
}

TEST(ChartSurface, TextStartsAtItsTopLeftCorner)
{
    ChartSurface surface;
    ASSERT_TRUE(surface.fit(QSize(800, 600), 1.0));
    surface.currentX = 0.0f;
    surface.currentY = 0.0f;
    surface.printText(QStringLiteral("WWW"), false);
    const QImage &image = surface.image();
    const QPoint corner = devicePixel(surface, {0, 0});
    QRect inked;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) != 0xffffff)
                inked |= QRect(x, y, 1, 1);
    ASSERT_FALSE(inked.isEmpty());
    EXPECT_GE(inked.left(), corner.x() - 1);
    EXPECT_GE(inked.top(), corner.y());
    EXPECT_LT(inked.top(), corner.y() + surface.font().pointSizeF() * 2);
}

TEST(ChartSurface, ReportsOneChangedAreaPerBatch)
{
    ChartSurface surface;
    ASSERT_TRUE(surface.fit(QSize(800, 600), 1.0));
    std::vector<QRect> reports;
    surface.setChangedHandler([&](const QRect &r) { reports.push_back(r); });
    surface.flush(); // the fit itself: the whole surface
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], QRect(0, 0, 800, 600));
    QCoreApplication::processEvents();
    reports.clear();

    surface.setPoint(-0.5f, -0.5f, 0);
    for (int k = 1; k <= 800; ++k)
        surface.lineTo(-0.5f + k / 1600.0f, -0.5f + k / 1600.0f, 0);
    EXPECT_TRUE(reports.empty()); // nothing until the batch ends
    QCoreApplication::processEvents();
    ASSERT_EQ(reports.size(), 1u);
    const QRect expected =
        QRectF(surface.frame().toPixel({-0.5, 0.0}), surface.frame().toPixel({0.0, -0.5}))
            .toAlignedRect();
    EXPECT_TRUE(reports[0].contains(expected.adjusted(1, 1, -1, -1)));
    EXPECT_LT(reports[0].width(), expected.width() + 10);
}

TEST(ChartSurface, StartsWithTheSystemFont)
{
    ChartSurface surface;
    EXPECT_EQ(surface.font(), programFont(QStringLiteral("System"), 13.5));
    surface.setFont(QStringLiteral("System"), 9.75);
    EXPECT_EQ(surface.font(), programFont(QStringLiteral("System"), 9.75));
}

} // namespace
