// The Rotate menu: the room check before any window, and what a command
// stores for its element window.
#include "chart/palette.h"
#include "rf/conversions.h"
#include "rotation/rotationcommands.h"
#include "support/imageprobe.h"
#include "support/rotationfixture.h"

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

TEST_F(RotationCommandTest, CommandWithoutAStartPointOpensNoWindow)
{
    rotation::rotate(bench(), rotation::kRotationCommands[0]);
    EXPECT_EQ(platform.unscriptedDialogs, 0);
    EXPECT_EQ(state().lastPoint, -1);
}
