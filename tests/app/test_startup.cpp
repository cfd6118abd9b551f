// Start values: the defaults, the constants, and initState taking a settings
// file whole or not at all; a start without a display.
#include "app/startup.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The same values as the settings file written on a first start, window sizes in twips. They are
// compared exactly, since setDefaults is to store these very numbers and not results of a
// calculation.
void expectDefaults(const AppState &s)
{
    EXPECT_EQ(s.windowLeft, 0);
    EXPECT_EQ(s.windowTop, 0);
    EXPECT_EQ(s.windowWidth, 9000);
    EXPECT_EQ(s.windowHeight, 6300);
    EXPECT_EQ(s.chartType, ChartType::Impedance);
    EXPECT_EQ(s.gridValues[0], 0.333333333333333);
    // The two differ by about 3.3e-16, several times the spacing of doubles near one third, so
    // they really are distinct values.
    EXPECT_NE(s.gridValues[0], 1.0 / 3.0) << "fifteen threes, not one third";
    EXPECT_EQ(s.gridValues[1], 1);
    EXPECT_EQ(s.gridValues[2], 3);
    EXPECT_EQ(s.zo, (rf::Complex{50, 0}));
    EXPECT_EQ(s.frequencyHz, 1e9);
}

// Two kinds of field are set to something unusual first: zo and chartType, which must be
// overwritten, and versionText, lastPoint and piValue, which must survive.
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
    // The program's value is about 5e-11 below the true one, far more than a double's rounding
    // error, so replacing it with the library constant would fail here.
    EXPECT_NE(s.piValue, std::numbers::pi);
    // Computed from piValue, so they carry its error, not the true pi's.
    EXPECT_EQ(s.degToRad, 3.14159265354 / 180);
    EXPECT_EQ(s.radToDeg, 180 / 3.14159265354);
    EXPECT_NE(s.degToRad, std::numbers::pi / 180);
    // Pi cancels out in the product, so whatever its value only rounding error is left, and the
    // tolerance can be this small.
    EXPECT_NEAR(90 * s.degToRad * s.radToDeg, 90, 1e-12);
}

// A state left dirty by nothing in particular, to show what initState sets.
class InitStateTest : public ::testing::Test
{
protected:
    // Fills in values that differ from both the defaults and the empty index -1, so that a field
    // initState forgets to set shows up. GoogleTest runs this before each test;
    // ShortFileIsRefusedWhole also calls it by hand.
    void SetUp() override
    {
        state.versionText = u"2.03"_s;
        state.lastPoint = 3;
        state.activePoint = 2;
        state.lastSwrCursor = 1;
        // Zero is a usable index, not an empty one, so it too has to become -1.
        state.lastQCursor = 0;
        state.chartType = ChartType::Admittance;
        state.frequencyHz = 5;
    }

    QString path() const { return dir.filePath(u"Tarquil.ini"_s); }

    // A failed ASSERT leaves this helper but not the test that called it; the failure is still
    // recorded.
    void writeFile(const QByteArray &bytes) const
    {
        // Opening for writing alone empties an existing file, so a short content leaves no tail of
        // a longer one before it. The file is flushed and closed on return, before initState reads
        // it.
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

    // Each test gets a new directory, so no settings file exists until writeFile makes one.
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
    // The first row lacks only the window height and the last has all eleven lines with one bad
    // value. The good values in them must be dropped as well, so a 75 ohm Zo still ends as 50.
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
        // Without this the second row would start from the defaults the first one left, and would
        // pass even if initState did nothing.
        SetUp();
        writeFile(content);
        initState(state, path());
        expectDefaults(state);
        expectEmptyIndices();
    }
}

TEST_F(InitStateTest, GoodFileIsTaken)
{
    // Each value differs from its default, so a line that was ignored or put in the wrong field
    // cannot go unnoticed.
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

TEST(DisplayTest, AStartWithoutADisplaySaysWhatIsMissing)
{
    struct Row
    {
        const char *name;
        std::vector<std::pair<QString, QString>> variables;
        std::vector<const char *> arguments;
        // True when a message is expected, false when the start may go ahead and the message must
        // be empty.
        bool refused;
    };
    // A platform that needs no X display is accepted without DISPLAY, and a variable set to an
    // empty string counts as not set. In a list such as xcb;offscreen Qt tries the names in turn,
    // so one usable fallback is enough.
    const Row rows[] = {
        {"nothing set", {}, {}, true},
        {"empty display names",
         {{u"DISPLAY"_s, QString()}, {u"WAYLAND_DISPLAY"_s, QString()}},
         {},
         true},
        {"an X display", {{u"DISPLAY"_s, u":0"_s}}, {}, false},
        {"a Wayland display", {{u"WAYLAND_DISPLAY"_s, u"wayland-0"_s}}, {}, false},
        {"offscreen", {{u"QT_QPA_PLATFORM"_s, u"offscreen"_s}}, {}, false},
        {"another platform with options",
         {{u"QT_QPA_PLATFORM"_s, u"vnc:size=800x600"_s}},
         {},
         false},
        {"xcb without DISPLAY", {{u"QT_QPA_PLATFORM"_s, u"xcb"_s}}, {}, true},
        {"xcb with DISPLAY",
         {{u"QT_QPA_PLATFORM"_s, u"xcb"_s}, {u"DISPLAY"_s, u":0"_s}},
         {},
         false},
        {"xcb, then offscreen", {{u"QT_QPA_PLATFORM"_s, u"xcb;offscreen"_s}}, {}, false},
        // Wayland may find its default socket without the variable.
        {"wayland asked for", {{u"QT_QPA_PLATFORM"_s, u"wayland"_s}}, {}, false},
        {"a platform argument", {}, {"-platform", "offscreen"}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Starts empty instead of copying the system's environment, so the display of the machine
        // running the tests has no influence.
        QProcessEnvironment env;
        for (const auto &[name, value] : row.variables)
            env.insert(name, value);
        // The program name takes the first place, as in a real argv, with the row's arguments
        // after it.
        std::vector<const char *> argv{"tarquil"};
        argv.insert(argv.end(), row.arguments.begin(), row.arguments.end());
        const QString message = missingDisplayMessage(env, int(argv.size()), argv.data());
        EXPECT_EQ(!message.isEmpty(), row.refused) << message.toStdString();
        if (row.refused) {
            EXPECT_TRUE(message.contains(u"DISPLAY"_s));
            EXPECT_TRUE(message.contains(u"scripts/run.sh"_s));
        }
    }
}

TEST(DisplayTest, TheProgramStartedWithAnEmptyEnvironmentSaysSoInOneLineAndFails)
{
    int output[2];
    ASSERT_EQ(pipe(output), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        // Both streams go into the one pipe, so the line count below covers everything the program
        // prints.
        dup2(output[1], STDOUT_FILENO);
        dup2(output[1], STDERR_FILENO);
        close(output[0]);
        char program[] = TARQUIL_BINARY;
        char *const argv[] = {program, nullptr};
        // An empty list, so the program inherits no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM
        // from the test run.
        char *const envp[] = {nullptr};
        execve(program, argv, envp);
        // Reached only if execve failed. _exit ends the child without running the exit handlers or
        // flushing the stream buffers copied from the test process; 127 is told apart from the
        // program's own failure below.
        _exit(127);
    }
    // The parent must give up its copy of the write end, or read would never report the end of the
    // output and the loop would hang.
    close(output[1]);
    std::string text;
    char buffer[4096];
    // Reads to the end before waiting for the child: a child blocked on a full pipe would never
    // exit if the parent waited first.
    for (ssize_t n; (n = read(output[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(n));
    close(output[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << ":\n" << text;
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(WEXITSTATUS(status), 127) << "could not start " << TARQUIL_BINARY;
    // Needed before the next check: for an empty text size() - 1 wraps round to npos, which is
    // also what find returns, and the two would match.
    ASSERT_FALSE(text.empty());
    // The first line feed must be the last character, which means exactly one line, and a
    // terminated one.
    EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
    EXPECT_NE(text.find("DISPLAY"), std::string::npos) << text;
    EXPECT_NE(text.find("scripts/run.sh"), std::string::npos) << text;
}

} // namespace
