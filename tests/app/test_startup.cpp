// Start values: the defaults, the constants, and initState taking a settings
// file whole or not at all.
#include "app/startup.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace {

void expectDefaults(const AppState &s)
{
    EXPECT_EQ(s.windowLeft, 0);
    EXPECT_EQ(s.windowTop, 0);
    EXPECT_EQ(s.windowWidth, 9000);
    EXPECT_EQ(s.windowHeight, 6300);
    EXPECT_EQ(s.chartType, ChartType::Impedance);
    EXPECT_EQ(s.gridValues[0], 0.333333333333333);
    EXPECT_NE(s.gridValues[0], 1.0 / 3.0) << "fifteen threes, not one third";
    EXPECT_EQ(s.gridValues[1], 1);
    EXPECT_EQ(s.gridValues[2], 3);
    EXPECT_EQ(s.zo, (rf::Complex{50, 0}));
    EXPECT_EQ(s.frequencyHz, 1e9);
}

TEST(StartupTest, SetDefaultsTouchesOnlyThePersistentFields)
{
    AppState s;
    s.versionText = u"2.03"_s;
    s.lastPoint = 4;
    s.piValue = 3;
    s.zo = {75, 10};
    s.chartType = ChartType::Admittance;
    setDefaults(s);
    expectDefaults(s);
    EXPECT_EQ(s.versionText, u"2.03"_s);
    EXPECT_EQ(s.lastPoint, 4);
    EXPECT_EQ(s.piValue, 3);
}

TEST(StartupTest, ConstantsDeriveFromTheProgramsPi)
{
    AppState s;
    setConstants(s);
    EXPECT_EQ(s.piValue, 3.14159265354);
    EXPECT_NE(s.piValue, std::numbers::pi);
    // Computed from piValue, so they carry its error, not the true pi's.
    EXPECT_EQ(s.degToRad, 3.14159265354 / 180);
    EXPECT_EQ(s.radToDeg, 180 / 3.14159265354);
    EXPECT_NE(s.degToRad, std::numbers::pi / 180);
    EXPECT_NEAR(90 * s.degToRad * s.radToDeg, 90, 1e-12);
}

// A state left dirty by nothing in particular, to show what initState sets.
class InitStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        state.versionText = u"2.03"_s;
        state.lastPoint = 3;
        state.activePoint = 2;
        state.lastSwrCursor = 1;
        state.lastQCursor = 0;
        state.chartType = ChartType::Admittance;
        state.frequencyHz = 5;
    }

    QString path() const { return dir.filePath(u"Tarquil.ini"_s); }

    void writeFile(const QByteArray &bytes) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    void expectEmptyIndices() const
    {
        EXPECT_EQ(state.lastPoint, -1);
        EXPECT_EQ(state.activePoint, -1);
        EXPECT_EQ(state.lastSwrCursor, -1);
        EXPECT_EQ(state.lastQCursor, -1);
        EXPECT_EQ(state.versionText, u"2.03"_s) << "stored before initState runs";
    }

    QTemporaryDir dir;
    AppState state;
};

TEST_F(InitStateTest, NoFileGivesTheDefaults)
{
    initState(state, path());
    expectDefaults(state);
    expectEmptyIndices();
}

TEST_F(InitStateTest, ShortFileIsRefusedWhole)
{
    const QByteArray rows[] = {
        // ten lines
        " 2 \r\n 0.5 \r\n 2 \r\n 4 \r\n 75 \r\n-12.5 \r\n 2450000000 \r\n 100 \r\n 200 \r\n 9600 "
        "\r\n",
        // ends after the frequency
        " 2 \r\n 0.5 \r\n 2 \r\n 4 \r\n 75 \r\n-12.5 \r\n 2450000000 \r\n",
        // a grid value that is no number
        " 2 \r\n 0.5 \r\n two \r\n 4 \r\n 75 \r\n-12.5 \r\n 2450000000 \r\n 100 \r\n 200 \r\n"
        " 9600 \r\n 7200 \r\n",
    };
    for (const QByteArray &content : rows) {
        SCOPED_TRACE(content.constData());
        SetUp();
        writeFile(content);
        initState(state, path());
        expectDefaults(state);
        expectEmptyIndices();
    }
}

TEST_F(InitStateTest, GoodFileIsTaken)
{
    writeFile(" 2 \r\n 0.5 \r\n 2 \r\n 4 \r\n 75 \r\n-12.5 \r\n 2450000000 \r\n 1500 \r\n 1200 \r\n"
              " 9600 \r\n 7200 \r\n");
    initState(state, path());
    EXPECT_EQ(state.chartType, ChartType::Immittance);
    EXPECT_EQ(state.gridValues, (std::array<double, 3>{0.5, 2, 4}));
    EXPECT_EQ(state.zo, (rf::Complex{75, -12.5}));
    EXPECT_EQ(state.frequencyHz, 2.45e9);
    EXPECT_EQ(state.windowLeft, 1500);
    EXPECT_EQ(state.windowTop, 1200);
    EXPECT_EQ(state.windowWidth, 9600);
    EXPECT_EQ(state.windowHeight, 7200);
    expectEmptyIndices();
}

} // namespace
