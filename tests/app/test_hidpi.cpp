// The program at a scale factor of 2 (this test runs with QT_SCALE_FACTOR=2):
// the chart image is drawn at device pixel ratio 2 with lines one logical
// pixel wide, and the panels and windows show their texts whole.
#include "chart/chartview.h"
#include "support/appfixture.h"
#include "support/imageprobe.h"
#include "support/rotationfixture.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include <cmath>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// Text-bearing children whose text does not fit inside them, or which reach
// past their parent's edge: what a user would see cut off.
std::string cutWidgets(const QWidget &top)
{
    QStringList cut;
    for (const QWidget *w : top.findChildren<QWidget *>()) {
        if (!w->isVisibleTo(&top) || w->isWindow())
            continue;
        QString text;
        if (const auto *label = qobject_cast<const QLabel *>(w); label && label->pixmap().isNull())
            text = label->text();
        else if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            text = button->text();
        else if (const auto *edit = qobject_cast<const QLineEdit *>(w))
            text = edit->text();
        const QWidget *parent = w->parentWidget();
        if (parent && !parent->rect().contains(w->geometry()))
            cut << w->objectName() + u" leaves its parent"_s;
        if (text.isEmpty() || text.contains(u'<'))
            continue;
        const auto *label = qobject_cast<const QLabel *>(w);
        const int flags = label && label->wordWrap() ? Qt::TextWordWrap : Qt::TextShowMnemonic;
        const QSize need = w->fontMetrics().boundingRect(w->contentsRect(), flags, text).size();
        if (need.width() > w->contentsRect().width() || need.height() > w->contentsRect().height())
            cut << w->objectName() + u": \""_s + text + u"\" needs "_s +
                       QString::number(need.width()) + u'x' + QString::number(need.height()) +
                       u" in "_s + QString::number(w->contentsRect().width()) + u'x' +
                       QString::number(w->contentsRect().height());
    }
    return cut.join(u"; "_s).toStdString();
}

} // namespace

using HiDpiTest = RotationFixture;

TEST_F(HiDpiTest, ChartImageIsDrawnAtDevicePixelRatioTwo)
{
    ChartView *view = window().chartView();
    ASSERT_EQ(view->devicePixelRatioF(), 2.0) << "QT_SCALE_FACTOR=2 is not in effect";
    const QImage &image = window().surface().image();
    EXPECT_EQ(image.devicePixelRatio(), 2.0);
    EXPECT_EQ(image.size(), view->size() * 2);
    EXPECT_EQ(image.deviceIndependentSize().toSize(), view->size());

    // The real axis, well away from the circles that cross it: its ink over
    // one column adds up to one logical pixel, two device pixels.
    const QPointF logical = window().surface().frame().toPixel(QPointF(-0.75, 0.0));
    const int column = int(std::floor(logical.x() * 2));
    const int row = int(std::floor(logical.y() * 2));
    double ink = 0;
    for (int y = row - 8; y <= row + 8; ++y) {
        const double c = probe::coverage(image.pixel(column, y), chart::paletteRgb(chart::kGreen));
        ASSERT_GE(c, 0.0) << "row " << y;
        ink += c;
    }
    EXPECT_NEAR(ink, 2.0, 0.3);
}

TEST_F(HiDpiTest, PanelsAndWindowsShowTheirTextsWhole)
{
    EXPECT_EQ(cutWidgets(window()), "");

    placeImpedance(1.5, 0.5); // the rotation windows need an active point
    for (const char *item : {"Pset_Z", "Pset_Y", "Pset_S11", "Rotate_SC", "Rotate_PR", "Rotate_Z",
                             "Rotate_Y", "Rotate_Line_M", "Rotate_Line_W", "Rotate_Line_P"}) {
        SCOPED_TRACE(item);
        bool shown = false;
        platform.dialogScripts.push_back([&](QDialog &d) {
            shown = true;
            EXPECT_EQ(d.devicePixelRatioF(), 2.0);
            EXPECT_EQ(cutWidgets(d), "");
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        action(item)->trigger();
        EXPECT_TRUE(shown);
        platform.dialogScripts.clear();
    }
}
