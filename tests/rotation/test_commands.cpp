// The Rotate menu: the room check before any window, and what a command
// stores for its element window.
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
