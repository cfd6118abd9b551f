// The Rotate menu: the room check before any window, and what a command
// stores for its element window.
#include "chart/palette.h"
#include "rf/conversions.h"
#include "rotation/rotationcommands.h"
#include "support/imageprobe.h"
#include "support/rotationfixture.h"

#include <QScrollBar>

using namespace Qt::StringLiterals;

class RotationCommandTest : public RotationFixture
{
};

TEST_F(RotationCommandTest, FullListRefusesEveryRotationWithoutAWindow)
{
    for (int i = 0; i < 32; ++i)
        points::addPoint(state(), 50 + i, 0, ValueKind::Impedance, QString(), QString());
    window().enablePointMenus();
    for (const char *item : {"Rotate_SX", "Rotate_PR", "Rotate_Z", "Rotate_Line_W"}) {
        SCOPED_TRACE(item);
        const int beeps = platform.beeps;
        state().rotationState.opCode = u"--"_s;
        rotate(item, [](QDialog &) { ADD_FAILURE() << "no window may open"; });
        platform.dialogScripts.clear();
        EXPECT_EQ(platform.beeps, beeps + 1);
        ASSERT_NE(platform.lastMessage(), nullptr);
        EXPECT_EQ(platform.lastMessage()->text, u"設定できるマーカの数は31番までです"_s);
        EXPECT_EQ(platform.lastMessage()->style, Platform::StyleStop);
        EXPECT_EQ(state().rotationState.opCode, u"--"_s);
    }
}

TEST_F(RotationCommandTest, CommandStoresCodeTitleStartAndCaption)
{
    placeImpedance(50, 0);
    placeImpedance(100, 25);
    state().activePoint = 0;
    window().markerPanel()->markerList->setCurrentIndex(0);
    const QString caption = window().markerPanel()->markerList->text();
    rotate("Rotate_Line_P", [](QDialog &) {});
    const RotationState &rs = state().rotationState;
    EXPECT_EQ(rs.opCode, u"LP"_s);
    EXPECT_EQ(rs.title, u"Rotate poat extention"_s.leftJustified(40));
    EXPECT_EQ(rs.titleLength, 21);
    EXPECT_EQ(rs.startIndex, 0);
    EXPECT_EQ(rs.startCaption, caption.leftJustified(30, u' ', true));
    EXPECT_EQ(rs.startCaptionLength, caption.size());
}

TEST_F(RotationCommandTest, CommittedPointShowsItsOwnColourOverThePreviewDot)
{
    placeImpedance(100, 100);
    rotate("Rotate_SR", [](QDialog &d) {
        QLineEdit *box = d.findChild<QLineEdit *>(u"ElementValue"_s);
        box->selectAll();
        QTest::keyClicks(box, u"100"_s);
        QTest::mouseClick(d.findChild<QPushButton *>(u"Command1"_s), Qt::LeftButton);
        QTest::mouseClick(d.findChild<QPushButton *>(u"Command2"_s), Qt::LeftButton);
    });
    ASSERT_EQ(state().lastPoint, 1);
    const rf::Complex g = rf::impedanceToGamma(200, 100, state().zo);
    // Point 1 is dark blue; the black end dot of the preview lay under it.
    EXPECT_TRUE(probe::inkNear(window().surface(), g.re, g.im, chart::paletteRgb(1)));
}

// A rotation from a point that is not the last: the preview is drawn in
// the colour the new point and its path get, now and at every redraw.
TEST_F(RotationCommandTest, PreviewFromAnEarlierPointHasTheNewPointsColour)
{
    placeImpedance(30, 10);
    placeImpedance(100, 100);
    placeImpedance(20, -30);
    state().activePoint = 0;
    window().markerPanel()->markerList->setCurrentIndex(0);
    const rf::Complex mid = rf::impedanceToGamma(30, 35, state().zo); // on the path
    const QColor newColour = chart::paletteRgb(chart::pointColour(3));
    bool previewInColour = false;
    rotate("Rotate_SX", [&](QDialog &d) {
        QLineEdit *box = d.findChild<QLineEdit *>(u"ElementValue"_s);
        box->selectAll();
        QTest::keyClicks(box, u"50"_s);
        QTest::mouseClick(d.findChild<QPushButton *>(u"Command1"_s), Qt::LeftButton);
        previewInColour = probe::inkNear(window().surface(), mid.re, mid.im, newColour);
        QTest::mouseClick(d.findChild<QPushButton *>(u"Command2"_s), Qt::LeftButton);
    });
    ASSERT_EQ(state().lastPoint, 3);
    EXPECT_TRUE(previewInColour);
    bench().shell.redrawAtRatio(0.0);
    EXPECT_TRUE(probe::inkNear(window().surface(), mid.re, mid.im, newColour));
}

TEST_F(RotationCommandTest, CommandWithoutAStartPointOpensNoWindow)
{
    rotation::rotate(bench(), rotation::kRotationElements[0]);
    EXPECT_EQ(platform.unscriptedDialogs, 0);
    EXPECT_EQ(state().lastPoint, -1);
}

// Tab to "Cansel" and Enter cancels, in every kind of element window: Enter
// presses the focused button; only elsewhere does it press the default.
TEST_F(RotationCommandTest, EnterOnTheFocusedCancelButtonCancels)
{
    placeImpedance(100, 0);
    for (const char *item : {"Rotate_SR", "Rotate_Z", "Rotate_Line_W"}) {
        SCOPED_TRACE(item);
        bool closed = false;
        rotate(item, [&closed](QDialog &d) {
            QLineEdit *box = d.findChildren<QLineEdit *>().constFirst();
            box->selectAll();
            QTest::keyClicks(box, u"1"_s);
            QTest::keyClick(box, Qt::Key_Return); // Set
            auto *cancel = d.findChild<QPushButton *>(u"Command3"_s);
            cancel->setFocus(Qt::TabFocusReason);
            QTest::keyClick(cancel, Qt::Key_Return);
            closed = !d.isVisible();
        });
        EXPECT_TRUE(closed);
        EXPECT_EQ(state().lastPoint, 0);
    }
}

// The single-element bar takes the focus: stepping it after typing a value
// first checks the value, so the step starts from the typed value.
TEST_F(RotationCommandTest, SteppingTheBarAfterTypingStartsFromTheTypedValue)
{
    placeImpedance(100, 0);
    rotate("Rotate_SR", [](QDialog &d) {
        QLineEdit *box = d.findChild<QLineEdit *>(u"ElementValue"_s);
        auto *bar = d.findChild<QScrollBar *>(u"VScroll1"_s);
        box->selectAll();
        QTest::keyClicks(box, u"47"_s);
        QTest::mouseClick(d.findChild<QPushButton *>(u"Command1"_s), Qt::LeftButton);
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClicks(box, u"2000"_s);
        // A click on the bar's down arrow.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 3));
        EXPECT_EQ(bar->value(), 112);
        EXPECT_EQ(box->text(), u"2.2k"_s);
        QTest::mouseClick(d.findChild<QPushButton *>(u"Command3"_s), Qt::LeftButton);
    });
}
