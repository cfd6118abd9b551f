// The settings file: its exact text, the round trip, what the reader takes
// and refuses, and the values it replaces.
#include "app/settings.h"
#include "app/startup.h"
#include "settingsfixture.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cstddef>
#include <iostream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Fields = std::array<double, 11>;

constexpr double kInf = std::numeric_limits<double>::infinity();

// Flattens the state into eleven doubles in the order of the file's lines, so that index n here is
// line n (from 0) of kBaseLines, and one comparison covers the whole state. A new persistent field
// has to be added at its place in the file, or the row tables below would point at the wrong
// values.
Fields fieldsOf(const AppState &s)
{
    // The chart type goes through a signed 16-bit integer first, so -1 and -32768 compare as those
    // numbers, whatever type the enum is stored in.
    return {double(static_cast<std::int16_t>(s.chartType)),
            s.gridValues[0],
            s.gridValues[1],
            s.gridValues[2],
            s.zo.re,
            s.zo.im,
            s.frequencyHz,
            s.windowLeft,
            s.windowTop,
            s.windowWidth,
            s.windowHeight};
}

// A state whose every persistent field differs from the defaults and from
// any file below, to show what a read did or did not change.
AppState sentinelState()
{
    AppState s;
    s.chartType = static_cast<ChartType>(5);
    s.gridValues = {0.25, 0.75, 1.75};
    s.zo = {33, 3};
    s.frequencyHz = 123;
    s.windowLeft = 11;
    s.windowTop = 22;
    s.windowWidth = 3333;
    s.windowHeight = 4444;
    return s;
}

// The end goes after each line, the last one included. A file without a final line end is
// therefore made by chopping it off again, two bytes for CR LF.
QByteArray joinLines(const std::vector<QByteArray> &lines, const QByteArray &end = "\r\n")
{
    QByteArray text;
    for (const QByteArray &line : lines)
        text += line + end;
    return text;
}

// A hand-made file that is valid throughout, with the values below.
const std::vector<QByteArray> kBaseLines = {"1",          "0.5", "2",   "4",    "75",  "-12.5",
                                            "2450000000", "100", "200", "9600", "7200"};
const Fields kBaseFields = {1, 0.5, 2, 4, 75, -12.5, 2.45e9, 100, 200, 9600, 7200};

TEST_F(SettingsFileTest, DefaultsAreWrittenAsTheExactBytes)
{
    const AppState s = defaultState();
    const WindowGeometry window{0, 0, 9000, 6300};
    // The text is compared before the file is. If only the file check fails, the bytes were
    // changed on the way to disk, for example by a translation of the line ends.
    EXPECT_EQ(settingsText(s, window).toLatin1(), kDefaultText);
    ASSERT_TRUE(writeSettings(s, window, path()));
    EXPECT_EQ(fileBytes(), kDefaultText);
}

TEST_F(SettingsFileTest, SignsZerosAndPrecision)
{
    AppState s = defaultState();
    // A value outside the named chart types, to show that the sign is written and the number is
    // not adjusted on output.
    s.chartType = static_cast<ChartType>(-1);
    s.zo = {75, -12.5};
    s.gridValues[0] = -0.0;
    // Window values go out as 32-bit floats with 7 digits.
    const WindowGeometry window{-120, 1234.56789, 1e7, 6300.25};
    // Eleven lines, each closed by CR LF, split into twelve pieces, the last of them empty. A
    // missing final line end would give eleven.
    const QStringList lines = settingsText(s, window).split(u"\r\n"_s);
    ASSERT_EQ(lines.size(), 12);
    // The minus sign takes the place of the leading blank that a number without a sign has; the
    // trailing blank stays.
    EXPECT_EQ(lines[0], u"-1 "_s);
    EXPECT_EQ(lines[1], u" 0 "_s) << "negative zero carries no sign";
    EXPECT_EQ(lines[5], u"-12.5 "_s);
    EXPECT_EQ(lines[7], u"-120 "_s);
    // Seven significant digits: 1234.56789 keeps four before the point and three after it, rounded
    // up to 1234.568.
    EXPECT_EQ(lines[8], u" 1234.568 "_s);
    // 1e7 has eight digits before the point, more than the seven available, so it takes the
    // exponent form.
    EXPECT_EQ(lines[9], u" 1E+07 "_s);
    EXPECT_EQ(lines[10], u" 6300.25 "_s);
    EXPECT_EQ(lines[11], QString());
}

TEST_F(SettingsFileTest, NonFiniteValuesAreWrittenAsDefaultsSoTheFileStaysReadable)
{
    AppState s = defaultState();
    s.frequencyHz = kInf; // a typed "1e400" parses as infinity
    s.zo.im = std::numeric_limits<double>::quiet_NaN();
    // An ordinary finite value among the bad ones. It has to come back as 7, which shows that the
    // values are replaced one by one.
    s.gridValues[2] = 7;
    // 1e300 is finite as a double but does not fit a 32-bit float, so the left edge is replaced
    // just as the infinite width is.
    ASSERT_TRUE(writeSettings(s, {1e300, 0, kInf, 6300}, path()));
    AppState back = sentinelState();
    ASSERT_TRUE(readSettings(back, path()));
    // The left edge comes back as 0, the width as 9000, the imaginary part as 0 and the frequency
    // as 1e9.
    EXPECT_EQ(fieldsOf(back), (Fields{0, 0.333333333333333, 1, 7, 50, 0, 1e9, 0, 0, 9000, 6300}));
}

TEST_F(SettingsFileTest, RoundTripKeepsEveryValue)
{
    AppState s = defaultState();
    s.chartType = ChartType::Immittance;
    s.gridValues = {0.2, 1.5, 10};
    s.zo = {75, -12.5};
    s.frequencyHz = 2.45e9;
    const WindowGeometry window{1500, 1200, 9615.5, 7005};
    ASSERT_TRUE(writeSettings(s, window, path()));
    const QList<QByteArray> lines = fileBytes().split('\n');
    ASSERT_GE(lines.size(), 9);
    // The split is at the line feed alone, so the carriage return stays on the end of each piece.
    EXPECT_EQ(lines[7], " 1500 \r");
    EXPECT_EQ(lines[8], " 1200 \r");

    // Reading starts from values that differ in each field, so a field the reader skipped would
    // show up as a sentinel value.
    AppState back = sentinelState();
    ASSERT_TRUE(readSettings(back, path()));
    EXPECT_EQ(fieldsOf(back),
              (Fields{2, 0.2, 1.5, 10, 75, -12.5, 2.45e9, 1500, 1200, 9615.5, 7005}));
}

TEST_F(SettingsFileTest, FrequencyComesBackRoundedToFifteenDigits)
{
    struct Row
    {
        const char *name;
        double frequency;
        QByteArray line;
        double back;
    };
    // Fifteen significant digits are written: 123456789.0123456789 keeps nine before the point and
    // six after it. 999999999999999 is just fifteen digits long and stays plain, while 1e15 needs
    // sixteen and moves to the exponent form.
    const Row rows[] = {
        {"fraction digits rounded", 123456789.0123456789, " 123456789.012346 \r", 123456789.012346},
        {"largest plain form", 999999999999999, " 999999999999999 \r", 999999999999999},
        {"exponent form from 1E+15", 1e15, " 1E+15 \r", 1e15},
        {"long value in exponent form", 1234567890123456789.0, " 1.23456789012346E+18 \r",
         1.23456789012346e18},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        AppState s = defaultState();
        s.frequencyHz = row.frequency;
        ASSERT_TRUE(writeSettings(s, {0, 0, 9000, 6300}, path()));
        EXPECT_EQ(fileBytes().split('\n').value(6), row.line);
        AppState back = defaultState();
        ASSERT_TRUE(readSettings(back, path()));
        // An exact comparison is right here: the expected number is the double nearest to the
        // written text, not the one that was stored before.
        EXPECT_EQ(back.frequencyHz, row.back);
    }
}

struct FileRow
{
    std::string name;
    QByteArray content;
};

// GoogleTest makes this part of the test's name, so row names must be unique and free of blanks
// and punctuation, unlike the free text names in the tables that are looped over inside a test.
std::string rowName(const ::testing::TestParamInfo<FileRow> &info)
{
    return info.param.name;
}

// Files laid out in every way the reader accepts; all hold kBaseFields.
class AcceptedFileTest : public SettingsFileTest, public ::testing::WithParamInterface<FileRow>
{
};

TEST_P(AcceptedFileTest, ReadsAllElevenValues)
{
    writeFile(GetParam().content);
    AppState s = sentinelState();
    ASSERT_TRUE(readSettings(s, path()));
    EXPECT_EQ(fieldsOf(s), kBaseFields);
}

// The base file with empty lines before its last number, so that the
// number's last character is byte `end` of the file; `after` follows it.
QByteArray lastNumberEndingAt(std::size_t end, const QByteArray &after)
{
    // All but the last line, since the last number is placed separately behind the padding.
    const std::vector<QByteArray> tenLines(kBaseLines.begin(), kBaseLines.end() - 1);
    QByteArray text = joinLines(tenLines);
    const QByteArray last = kBaseLines.back();
    // The ten lines take 53 bytes and "7200" takes 4, so for an end of 65536 the padding is 65479
    // line feeds, which the reader skips as empty lines. The end must be at least 57, as the
    // subtraction is unsigned and would wrap below that.
    text += QByteArray(qsizetype(end - text.size() - last.size()), '\n');
    return text + last + after;
}

// The last number may end on byte 65536 but not on byte 65537. What follows the number may lie
// beyond the limit, as the rows with a huge tail show.
constexpr std::size_t kLimit = 64 * 1024;

std::vector<FileRow> acceptedFiles()
{
    const QByteArray base = joinLines(kBaseLines);
    // A field ends at a comma, a line end or the end of the file, and blanks around it are
    // dropped. The rows at the limit pair with those in refusedFiles(): blanks after the last
    // number are accepted when a line end follows soon, and refused when a megabyte of them comes
    // without one.
    return {
        {"CrLfLines", base},
        {"LfLines", joinLines(kBaseLines, "\n")},
        {"CrLines", joinLines(kBaseLines, "\r")},
        {"NoLineEndAfterTheLast", base.chopped(2)},
        {"CommasOnOneLine", "1,0.5,2,4,75,-12.5,2450000000,100,200,9600,7200\r\n"},
        {"CommasAndLinesMixed", "1, 0.5, 2, 4\r\n75,-12.5\r\n2450000000\r\n100,200,9600,7200"},
        {"BlanksAndTabsAround", joinLines({" 1 ", "\t0.5", "2\t", "  4  ", "75", " -12.5 ",
                                           "2450000000", "100", "200", "9600", "7200"})},
        {"EmptyAndBlankLinesSkipped",
         "\r\n1\r\n\r\n0.5\r\n   \r\n2\r\n4\r\n75\r\n-12.5\r\n2450000000\r\n100\r\n200\r\n9600\r\n"
         "\r\n7200\r\n"},
        {"LeadingDotAndOtherForms", joinLines({"+1", ".5", "2.", "4E0", "7.5e1", "-1.25E+1",
                                               "2.45e9", "1e2", "+200", "9600.000", "72e2"})},
        {"LinesAfterTheEleventhNeverRead", base + "junk\r\n\x01\x02\xff"},
        {"HugeTailAfterTheEleventh", base + QByteArray(1 << 20, 'x')},
        {"LastNumberEndsAtTheLimit", lastNumberEndingAt(kLimit, "\r\n")},
        {"LastNumberEndsAtTheLimitThenBlanks", lastNumberEndingAt(kLimit, "    \r\n junk")},
        {"LastNumberEndsAtTheLimitAndTheFile", lastNumberEndingAt(kLimit, "")},
        {"WindowValuesInExponentForm", joinLines({"1", "0.5", "2", "4", "75", "-12.5", "2450000000",
                                                  "1E+02", "2.000000E+02", "9600", "7200"})},
    };
}

INSTANTIATE_TEST_SUITE_P(Settings, AcceptedFileTest, ::testing::ValuesIn(acceptedFiles()), rowName);

// Files refused whole: the result is false and nothing is changed.
class RefusedFileTest : public SettingsFileTest, public ::testing::WithParamInterface<FileRow>
{
};

TEST_P(RefusedFileTest, ChangesNothing)
{
    writeFile(GetParam().content);
    AppState s = sentinelState();
    EXPECT_FALSE(readSettings(s, path()));
    EXPECT_EQ(fieldsOf(s), fieldsOf(sentinelState()));
}

std::vector<FileRow> refusedFiles()
{
    // Swaps one line of a fresh copy of the base file, so that the replaced field is the sole
    // reason for the refusal.
    const auto withLine = [](std::size_t index, const QByteArray &text) {
        std::vector<QByteArray> lines = kBaseLines;
        lines[index] = text;
        return joinLines(lines);
    };
    const std::vector<QByteArray> tenLines(kBaseLines.begin(), kBaseLines.end() - 1);
    const std::vector<QByteArray> sevenLines(kBaseLines.begin(), kBaseLines.begin() + 7);
    QByteArray binary;
    // 37 and 256 have no common factor, so each run of 256 bytes holds every byte value once, NUL,
    // commas and line ends among them, and the content is the same on each run.
    for (int i = 0; i < 4096; ++i)
        binary += char(i * 37 % 256);
    // In the row that runs on beyond the limit the number is really 72000, with its last digit on
    // byte 65537. A reader that just cut the text at the limit would take it for 7200. The NUL row
    // gives its length explicitly, because a plain literal would end at the NUL and leave a valid
    // "0".
    return {
        {"EmptyFile", ""},
        {"OnlyLineEnds", "\r\n\r\n\n\r,,,"},
        {"TenLines", joinLines(tenLines)},
        {"EndsAfterTheFrequency", joinLines(sevenLines)},
        {"NonNumericGridValue", withLine(2, "two")},
        {"NumberWithUnit", withLine(6, "1G")},
        {"TwoNumbersInOneField", withLine(4, "50 0")},
        {"TwoDecimalPoints", withLine(1, "0.5.1")},
        {"LonePoint", withLine(1, ".")},
        {"LoneSign", withLine(5, "-")},
        {"ExponentWithoutDigits", withLine(6, "1e")},
        {"NanWord", withLine(5, "NaN")},
        {"InfWord", withLine(6, "inf")},
        {"HexNumber", withLine(4, "0x32")},
        {"NulInAField", withLine(0, QByteArray("0\0", 2))},
        {"BinaryJunk", binary},
        {"EndlessLineOfDigits", QByteArray(200 * 1024, '1')},
        {"LastNumberEndsOneByteBeyondTheLimit", lastNumberEndingAt(kLimit + 1, "\r\n")},
        {"LastNumberEndsOneByteBeyondTheLimitAndTheFile", lastNumberEndingAt(kLimit + 1, "")},
        {"LastNumberRunsOnBeyondTheLimit", lastNumberEndingAt(kLimit, "0\r\n")},
        {"EndlessBlanksAfterTheLastNumber", lastNumberEndingAt(kLimit, QByteArray(1 << 20, ' '))},
        {"ElevenFieldsBeyondTheReadLimit",
         joinLines(tenLines) + QByteArray(70 * 1024, ' ') + "7200\r\n"},
    };
}

INSTANTIATE_TEST_SUITE_P(Settings, RefusedFileTest, ::testing::ValuesIn(refusedFiles()), rowName);

TEST_F(SettingsFileTest, MissingFileOrDirectoryIsRefused)
{
    AppState s = sentinelState();
    EXPECT_FALSE(readSettings(s, path()));
    // The path of an existing directory is refused in the same way as a name with nothing under
    // it.
    EXPECT_FALSE(readSettings(s, dir.path()));
    EXPECT_EQ(fieldsOf(s), fieldsOf(sentinelState()));
}

TEST_F(SettingsFileTest, UnusableValuesAreReplacedAndTheRestKept)
{
    struct Row
    {
        const char *name;
        std::vector<std::pair<std::size_t, QByteArray>> lines;
        std::vector<std::pair<std::size_t, double>> expected; // changes to kBaseFields
    };
    // Values are judged in the form they would be written in. -0.9999999999999999 becomes -1 at
    // fifteen digits and is replaced, and a width of 1499.99999 becomes 1500 at seven digits and
    // is kept, while 1499.9 stays below 1500. Width and height go back to their defaults together,
    // even if just one is bad.
    const Row rows[] = {
        {"chart type 2 is the immittance chart", {{0, "2"}}, {{0, 2}}},
        {"chart type 7 is kept and draws no grid", {{0, "7"}}, {{0, 7}}},
        {"negative chart type kept", {{0, "-1"}}, {{0, -1}}},
        {"whole chart type with a point", {{0, "2.0"}}, {{0, 2}}},
        {"16-bit limits kept", {{0, "-32768"}}, {{0, -32768}}},
        {"chart type beyond 16 bits", {{0, "32768"}}, {{0, 0}}},
        {"chart type not whole", {{0, "1.5"}}, {{0, 0}}},
        {"chart type overflows", {{0, "1e400"}}, {{0, 0}}},
        {"grid value -1", {{2, "-1"}}, {{2, 1}}},
        {"grid value just above -1 kept", {{3, "-0.5"}}, {{3, -0.5}}},
        {"grid value written as -1", {{2, "-0.9999999999999999"}}, {{2, 1}}},
        {"grid value rounded as written", {{1, "0.12345678901234567"}}, {{1, 0.123456789012346}}},
        {"frequency written beyond range", {{6, "1.7976931348623157e308"}}, {{6, 1e9}}},
        {"grid value overflows", {{1, "-1e400"}}, {{1, 0.333333333333333}}},
        {"Zo real part 0", {{4, "0"}}, {{4, 50}}},
        {"Zo real part negative", {{4, "-50"}}, {{4, 50}}},
        {"Zo imaginary overflows", {{5, "1e400"}}, {{5, 0}}},
        // No point could be computed against such a Zo: both parts go back.
        {"Zo too large to compute with", {{4, "1e290"}, {5, "3"}}, {{4, 50}, {5, 0}}},
        {"frequency 0", {{6, "0"}}, {{6, 1e9}}},
        {"frequency negative", {{6, "-2.45e9"}}, {{6, 1e9}}},
        {"frequency overflows", {{6, "1e400"}}, {{6, 1e9}}},
        {"frequency underflow is out of range", {{6, "1e-400"}}, {{6, 1e9}}},
        {"tiny frequency kept", {{6, "1e-300"}}, {{6, 1e-300}}},
        {"window position off screen kept", {{7, "-30000"}, {8, "1e9"}}, {{7, -30000}, {8, 1e9}}},
        {"window position overflows", {{8, "1e400"}}, {{8, 0}}},
        {"window position beyond a 32-bit float", {{7, "-1e300"}}, {{7, 0}}},
        {"window position rounded as written", {{7, "100.12345678"}}, {{7, 100.1235}}},
        {"size beyond a 32-bit float resets both", {{10, "1e300"}}, {{9, 9000}, {10, 6300}}},
        {"width written as 1500 is kept", {{9, "1499.99999"}}, {{9, 1500}}},
        {"negative width resets both", {{9, "-9600"}}, {{9, 9000}, {10, 6300}}},
        {"negative height resets both", {{10, "-1"}}, {{9, 9000}, {10, 6300}}},
        {"tiny width resets both", {{9, "1499.9"}}, {{9, 9000}, {10, 6300}}},
        {"smallest size kept", {{9, "1500"}, {10, "1500"}}, {{9, 1500}, {10, 1500}}},
        {"height overflows", {{10, "1e400"}}, {{9, 9000}, {10, 6300}}},
        {"several at once",
         {{4, "0"}, {6, "-1"}, {9, "0"}},
         {{4, 50}, {6, 1e9}, {9, 9000}, {10, 6300}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<QByteArray> lines = kBaseLines;
        for (const auto &[index, text] : row.lines)
            lines[index] = text;
        // Starts from the base values, so a row names just the fields that differ, and a side
        // effect on any other field fails the comparison.
        Fields expected = kBaseFields;
        for (const auto &[index, value] : row.expected)
            expected[index] = value;
        writeFile(joinLines(lines));
        AppState s = sentinelState();
        // A number that is well formed but unusable does not refuse the file, in contrast to the
        // malformed fields of refusedFiles().
        ASSERT_TRUE(readSettings(s, path()));
        EXPECT_EQ(fieldsOf(s), expected);
    }
}

TEST_F(SettingsFileTest, ReadWriteReadIsAFixedPoint)
{
    // Values at the edges of what the checks and the written precision allow.
    const std::vector<std::vector<std::pair<std::size_t, QByteArray>>> edits = {
        {{1, "-0.9999999999999999"}, {2, "-0.99999999999999"}, {3, "1e-310"}},
        {{4, "1.7976931348623157e308"},
         {5, "-1.7976931348623157e308"},
         {6, "2.2250738585072014e-308"}},
        {{4, "4.9e-324"}, {6, "123456789012345678901234567890"}},
        {{7, "8589973123.5"}, {8, "-3.4028235e38"}, {9, "1499.99995"}, {10, "3.4028234e38"}},
        {{7, "16777217"}, {8, "0.30000000000000004"}, {9, "1e30"}, {10, "1500.00001"}},
        {{0, "-32768.00000000000001"}, {2, "1e-400"}, {7, "1e-50"}},
    };
    // The first read may change a value, but what it stores must survive writing and reading
    // unchanged. Otherwise the settings would drift a little with each start and exit of the
    // program.
    for (const auto &edit : edits) {
        std::vector<QByteArray> lines = kBaseLines;
        for (const auto &[index, text] : edit)
            lines[index] = text;
        SCOPED_TRACE(joinLines(lines, " ").toStdString());
        writeFile(joinLines(lines));
        AppState first = sentinelState();
        ASSERT_TRUE(readSettings(first, path()));
        const WindowGeometry window{first.windowLeft, first.windowTop, first.windowWidth,
                                    first.windowHeight};
        const QString text = settingsText(first, window);
        ASSERT_TRUE(writeSettings(first, window, path()));
        AppState second = sentinelState();
        ASSERT_TRUE(readSettings(second, path()));
        EXPECT_EQ(fieldsOf(second), fieldsOf(first));
        // The state's own window fields were compared just above, so the first window can be used
        // again; what remains to be shown is that the text is the same.
        EXPECT_EQ(settingsText(second, window), text);
    }
}

// Sets a German locale, with a decimal comma, for the C library and for Qt.
class GermanLocale
{
public:
    // The C library's locale name is copied into a string, because the storage that setlocale
    // returns may be overwritten by the next call.
    GermanLocale() : savedQt_(QLocale()), savedC_(std::setlocale(LC_ALL, nullptr))
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // A null result means the locale is not installed and the C library's setting is
        // unchanged; Qt's own German locale needs no such installation.
        cApplied_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    ~GermanLocale()
    {
        std::setlocale(LC_ALL, savedC_.c_str());
        QLocale::setDefault(savedQt_);
    }
    bool cApplied() const { return cApplied_; }

private:
    QLocale savedQt_;
    std::string savedC_;
    bool cApplied_ = false;
};

TEST_F(SettingsFileTest, NumbersDoNotFollowTheUserLocale)
{
    const GermanLocale german;
    if (!german.cApplied())
        std::cout << "[   NOTE   ] de_DE.UTF-8 not installed; only Qt's default locale is German\n";
    // With a decimal comma, 0.5 would go out as "0,5", and since a comma also separates fields the
    // reader would see two numbers.
    EXPECT_EQ(settingsText(defaultState(), {0, 0, 9000, 6300}).toLatin1(), kDefaultText);
    writeFile(joinLines(kBaseLines));
    AppState s = sentinelState();
    ASSERT_TRUE(readSettings(s, path()));
    EXPECT_EQ(fieldsOf(s), kBaseFields);
}

} // namespace
