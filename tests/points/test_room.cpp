// The room check: 32 points fit, the 33rd is refused with a beep and the
// limit message.
#include "points/room.h"

#include "app/startup.h"
#include "points/pointlist.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using ::testing::InSequence;
using ::testing::Return;
using ::testing::StrictMock;

namespace {

// Fills the point table to its limit and checks that one more point is refused. hasRoom is asked
// before each addPoint: it stays silent while a slot is free, and once lastPoint is 31 it beeps,
// shows a stop message and returns false. The strict mock takes the platform's place, so no real
// dialog opens and an unplanned call fails the test.
class MockPlatform : public Platform
{
public:
    MOCK_METHOD(void, beep, (), (override));
    MOCK_METHOD(Answer, messageBox, (const QString &, const QString &, MessageStyle), (override));
    MOCK_METHOD(void, setPointer, (Pointer), (override));
    MOCK_METHOD(void, setWidgetPointer, (QWidget &, Pointer), (override));
    MOCK_METHOD(int, runModal, (QDialog &), (override));
    MOCK_METHOD(PrintResult, printPage, (const PageRenderer &, const QString &), (override));
    MOCK_METHOD(QString, saveFileName, (const QString &, const QString &, const QString &),
                (override));
    MOCK_METHOD(QString, saveFileNameWithChoice,
                (const QString &, const QString &, const QString &, QString &), (override));
    MOCK_METHOD(QString, openFileName, (const QString &, const QString &), (override));
    MOCK_METHOD(void, showHelpContents, (const QString &), (override));
    MOCK_METHOD(void, quit, (), (override));
};

TEST(RoomTest, ThirtySecondPointFitsAndTheThirtyThirdIsRefused)
{
    AppState state;
    setConstants(state);
    state.zo = {50, 0};
    points::clearPoints(state);
    StrictMock<MockPlatform> platform; // any beep or message before the limit fails

    for (int i = 0; i < kPointSlots; ++i) {
        // The last approval comes with lastPoint at 30, for slot 31.
        ASSERT_TRUE(hasRoom(state, platform)) << "lastPoint " << state.lastPoint;
        points::addPoint(state, 50, i, ValueKind::Impedance, QString(), QString());
    }
    ASSERT_EQ(state.lastPoint, 31);

    {
        // Orders the expectations set while it is in scope, so a message before the beep fails.
        InSequence beepFirst;
        EXPECT_CALL(platform, beep());
        // The text names 31 as the highest number, which matches 32 points counted from 0.
        EXPECT_CALL(platform, messageBox(u"設定できるマーカの数は31番までです"_s, u"Tarquil"_s,
                                         Platform::StyleStop))
            .WillOnce(Return(Platform::Answer::Ok));
    }
    EXPECT_FALSE(hasRoom(state, platform));
    EXPECT_EQ(state.lastPoint, 31);
}

} // namespace
