// Every way a design document is refused: the message names the file and
// says what is wrong, and no design comes out.
#include "designfixture.h"
#include "formats/designreader.h"
#include "formats/touchstonereader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace designfixture;
using formats::readDesign;

constexpr const char *kMeasurement =
    R"({"name": "a.s1p", "ports": 1, "port": 0, "references": [50],
        "frequencies": [1e9, 2e9], "s": [0.1, 0.2, 0.3, 0.4]})";

// The valid document with a one-port measurement, one field of it changed.
std::string withMeasurement(const char *key, const char *json)
{
    QJsonObject m = parsed(kMeasurement).toObject();
    if (json)
        m.insert(QLatin1String(key), parsed(json));
    else
        m.remove(QLatin1String(key));
    QJsonObject o = validObject();
    o.insert("measurement"_L1, m);
    return text(o);
}

std::string repeated(const char *item, int times)
{
    std::string list = "[";
    for (int i = 0; i < times; ++i)
        list += (i ? "," : "") + std::string(item);
    return list + "]";
}

struct Refusal
{
    const char *name;
    std::string document;
    const char *reason; // a part of it
};

void expectRefused(const Refusal &row, const formats::DesignChecks &checks = {})
{
    const formats::DesignResult result =
        readDesign(QByteArrayView(row.document.data(), qsizetype(row.document.size())),
                   u"/home/user/designs/d.json"_s, checks);
    EXPECT_FALSE(result.design.has_value()) << row.name;
    EXPECT_EQ(result.error.file, "d.json") << row.name;
    EXPECT_NE(result.error.reason.find(row.reason), std::string::npos)
        << row.name << ": " << result.error.reason;
    EXPECT_EQ(result.error.text(), "d.json: " + result.error.reason) << row.name;
}

TEST(DesignRefusalsTest, TheValidFixtureIsRead)
{
    const std::string doc = kValidDocument;
    ASSERT_TRUE(readDesign(QByteArrayView(doc.data(), qsizetype(doc.size())), u"d.json"_s))
        << readDesign(QByteArrayView(doc.data(), qsizetype(doc.size())), u"d.json"_s).error.text();
}

TEST(DesignRefusalsTest, DocumentsThatAreNoDesign)
{
    const Refusal rows[] = {
        {"text cut short", R"({"format": "tarquil-design", )", "is not a JSON document"},
        {"a number beyond a double", R"({"format": "tarquil-design", "frequencyHz": 1e400})",
         "illegal number"},
        {"NaN", R"({"format": "tarquil-design", "frequencyHz": NaN})", "illegal"},
        {"broken UTF-8 in a text", "{\"format\": \"tarquil-design\", \"x\": \"\xff\"}", "UTF8"},
        {"a list", "[1, 2]", "is not a Tarquil design"},
        {"no format", withField("format", nullptr), "is not a Tarquil design"},
        {"a format that is not a text", withField("format", "1"), "is not a Tarquil design"},
        {"another format", withField("format", "\"touchstone\""),
         "is a \"touchstone\" document, not a Tarquil design"},
        {"a newer version", withField("version", "2"),
         "newer Tarquil (design version 2); this one reads version 1"},
        {"version 0", withField("version", "0"), "no design version this program knows"},
        {"a version as text", withField("version", "\"1\""), "no design version"},
        {"no version", withField("version", nullptr), "no design version"},
    };
    for (const Refusal &row : rows)
        expectRefused(row);
}

TEST(DesignRefusalsTest, FieldsMissingUnknownOrOfTheWrongType)
{
    const Refusal rows[] = {
        {"an unknown field", withField("colour", "1"), "unknown field \"colour\""},
        {"a missing field", withField("zo", nullptr), "\"zo\" is missing"},
        {"a missing list", withField("qCursors", nullptr), "\"qCursors\" is missing"},
        {"a frequency as text", withField("frequencyHz", "\"1G\""),
         "\"frequencyHz\" must be a number"},
        {"a Zo of one number", withField("zo", "[50]"), "\"zo\" must be a pair of numbers"},
        {"a Zo of three numbers", withField("zo", "[50, 0, 0]"), "must be a pair"},
        {"a Zo part as text", withField("zo", "[50, \"0\"]"), "must be a pair"},
        {"a chart type of 1.5", withField("chartType", "1.5"),
         "\"chartType\" must be a whole number"},
        {"points as an object", withField("points", "{}"), "\"points\" must be a list"},
        {"a point that is no object", withField("points", "[1]"), "point 0 is not an object"},
        {"a point without gamma", withPointField(1, "gamma", nullptr),
         "point 1: \"gamma\" is missing"},
        {"an unknown field of a point", withPointField(1, "colour", "3"),
         "point 1: unknown field \"colour\""},
        {"a label as a number", withPointField(1, "label", "5"),
         "point 1: \"label\" must be a text"},
        {"a parent of 0.5", withPointField(1, "parent", "0.5"), "must be a whole number"},
        {"an impedance of three numbers", withPointField(1, "impedance", "[1, 2, 3]"),
         "point 1: \"impedance\" must be a pair"},
        {"both an impedance and an admittance", withPointField(1, "admittance", "[0.01, 0]"),
         "point 1: gives both an impedance and an admittance"},
        {"a cursor as text", withField("swrCursors", "[\"2\"]"),
         "\"swrCursors\" must be a list of numbers"},
        {"a cursor beyond a 32-bit float", withField("qCursors", "[1e39]"),
         "\"qCursors\" holds a value beyond the range of a 32-bit float"},
        {"a curve that is no object", withField("curves", "[[0, 0]]"), "curve 0 is not an object"},
        {"a measurement that is a list", withField("measurement", "[]"),
         "\"measurement\" must be an object"},
    };
    for (const Refusal &row : rows)
        expectRefused(row);
}

TEST(DesignRefusalsTest, PointsLinksAndLabels)
{
    const std::string marker = R"({"gamma": [0, 0], "kind": 0, "parent": -1, "opCode": "  ",
                                   "label": ""})";
    const std::string label51 = "\"" + std::string(51, 'x') + "\"";
    // Three points, the second linked to the third.
    const std::string laterParent = [] {
        QJsonObject o = validObject();
        QJsonArray points = o.value("points"_L1).toArray();
        points.append(points.at(0));
        QJsonObject p = points.at(1).toObject();
        p.insert("parent"_L1, 2);
        points.replace(1, p);
        o.insert("points"_L1, points);
        return text(o);
    }();
    const Refusal rows[] = {
        {"33 points", withField("points", repeated(marker.c_str(), 33).c_str()),
         "holds 33 points, more than 32"},
        {"notation code 5", withPointField(1, "kind", "5"),
         "point 1: notation code 5 is not one of 0 to 4"},
        {"notation code -1", withPointField(1, "kind", "-1"), "notation code -1"},
        {"an unknown operation", withPointField(1, "opCode", "\"ZZ\""),
         "point 1: \"ZZ\" is not an operation code"},
        {"an operation of one character", withPointField(1, "opCode", "\"S\""),
         "\"S\" is not an operation code"},
        {"an operation in lower case", withPointField(1, "opCode", "\"sl\""),
         "not an operation code"},
        {"a parent that does not exist", withPointField(1, "parent", "7"),
         "point 1: its parent, point 7, does not exist"},
        {"a parent below -1", withPointField(1, "parent", "-2"), "point -2, does not exist"},
        {"a point that is its own parent", withPointField(1, "parent", "1"),
         "point 1: its parent, point 1, does not come before it"},
        {"two points linked to each other", withPointField(0, "parent", "1"),
         "point 0: its parent, point 1, does not come before it"},
        {"a link to a later point", laterParent, "point 1: its parent, point 2, does not come"},
        {"a 51-character label", withPointField(1, "label", label51.c_str()),
         "point 1: the label has 51 characters, more than 50"},
        {"a label with a line break", withPointField(1, "label", "\"a\\nb\""),
         "point 1: \"label\" holds a control character"},
        {"a label with half a surrogate pair", withPointField(1, "label", "\"a\\ud800\""),
         "\"label\" holds a control character or a broken character"},
        {"an active point past the last", withField("activePoint", "2"),
         "the active point is 2, not one of the points 0 to 1"},
        {"no active point while there are points", withField("activePoint", "-1"),
         "the active point is -1, not one of the points 0 to 1"},
        {"an active point without points", withFields({{"points", "[]"}, {"activePoint", "0"}}),
         "the active point is 0, but there are no points"},
        {"chart type 3", withField("chartType", "3"), "chart type 3 is not 0, 1 or 2"},
    };
    for (const Refusal &row : rows)
        expectRefused(row);
}

TEST(DesignRefusalsTest, CursorsAndCurves)
{
    const std::string seventeen = repeated("2", 17);
    const std::string curve = R"({"kind": "R", "through": [0, 0]})";
    const Refusal rows[] = {
        {"17 SWR cursors", withField("swrCursors", seventeen.c_str()),
         "holds 17 SWR cursors, more than 16"},
        {"17 Q lines", withField("qCursors", seventeen.c_str()), "holds 17 Q lines, more than 16"},
        {"a curve of an unknown kind", withField("curves", R"([{"kind": "Q", "through": [0, 0]}])"),
         "curve 0: \"Q\" is not a curve kind (R, G, X, B or SWR)"},
        {"a curve kind in lower case",
         withField("curves", R"([{"kind": "swr", "through": [0, 0]}])"), "\"swr\" is not"},
        {"a curve without its point", withField("curves", R"([{"kind": "R"}])"),
         "curve 0: \"through\" is missing"},
        {"257 curves", withField("curves", repeated(curve.c_str(), 257).c_str()),
         "holds 257 constant curves, more than 256"},
    };
    for (const Refusal &row : rows)
        expectRefused(row);
}

// Values the program refuses when they are typed are refused in a file
// too, with no checks of the caller's; the edges themselves are taken.
TEST(DesignRefusalsTest, ValuesThatCouldNotHaveBeenTyped)
{
    const Refusal rows[] = {
        {"a frequency of 0", withField("frequencyHz", "0"),
         "the operating conditions: the frequency must be above 0 Hz"},
        {"a frequency of -0", withField("frequencyHz", "-0.0"), "must be above 0 Hz"},
        {"a frequency below 0", withField("frequencyHz", "-1e9"), "must be above 0 Hz"},
        {"a Zo of 0", withField("zo", "[0, 0]"),
         "the operating conditions: the real part of Zo must be above 0 Ω"},
        {"a Zo below 0", withField("zo", "[-50, 10]"), "the real part of Zo must be above 0 Ω"},
        {"an SWR below 1", withField("swrCursors", "[2, 0.5]"),
         "SWR cursor 1: an SWR is at least 1"},
        {"an SWR just below 1", withField("swrCursors", "[0.99999994]"), "SWR cursor 0:"},
        {"an SWR of -0", withField("swrCursors", "[-0.0]"), "an SWR is at least 1"},
    };
    for (const Refusal &row : rows)
        expectRefused(row);
    for (const auto &[key, json] : {std::pair{"frequencyHz", "5e-324"},
                                    {"zo", "[1e-300, -50]"},
                                    {"swrCursors", "[1, 3e38]"},
                                    {"qCursors", "[-2, -0.0, 0]"}}) {
        const std::string document = withField(key, json);
        const formats::DesignResult result =
            readDesign(QByteArrayView(document.data(), qsizetype(document.size())), u"d.json"_s);
        EXPECT_TRUE(result) << key << " " << json << ": " << result.error.text();
    }
}

TEST(DesignRefusalsTest, Measurements)
{
    const std::string longName = "\"" + std::string(256, 'n') + "\"";
    const Refusal rows[] = {
        {"three ports", withMeasurement("ports", "3"),
         "the measurement: has 3 ports; a design holds a measurement of 1 or 2"},
        {"a port it does not have", withMeasurement("port", "1"),
         "the measurement: port 1 is not one of its 1 ports"},
        {"two references for one port", withMeasurement("references", "[50, 50]"),
         "has 2 reference impedances for 1 ports"},
        {"a reference of 0", withMeasurement("references", "[0]"),
         "reference impedance 0 is not a finite number above zero"},
        {"no frequencies", withMeasurement("frequencies", "[]"), "has no frequencies"},
        {"a frequency that stays", withMeasurement("frequencies", "[1e9, 1e9]"),
         "frequency 1 is not above the one before it"},
        {"a frequency below zero", withMeasurement("frequencies", "[-1, 1e9]"),
         "frequency 0 is below zero"},
        {"too few values of S", withMeasurement("s", "[0.1, 0.2]"),
         "has 1 values of S where its frequencies take 2"},
        {"an odd count of parts", withMeasurement("s", "[0.1, 0.2, 0.3]"),
         "\"s\" must hold real and imaginary parts in pairs"},
        {"a name too long", withMeasurement("name", longName.c_str()),
         "its name has 256 characters, more than 255"},
        {"a missing name", withMeasurement("name", nullptr),
         "the measurement: \"name\" is missing"},
        {"an unknown field", withMeasurement("trace", "1"), "the measurement: unknown field"},
        // The document has two points.
        {"a marker past the points", withMeasurement("markers", "[0, 2]"),
         "names point 2 as placed from it, out of order or not one of the 2 points"},
        {"a marker named twice", withMeasurement("markers", "[0, 0]"), "names point 0"},
        {"markers out of order", withMeasurement("markers", "[1, 0]"), "names point 0"},
        {"a marker below zero", withMeasurement("markers", "[-1]"), "names point -1"},
        {"a marker between points", withMeasurement("markers", "[0.5]"),
         "\"markers\" must be a whole number"},
    };
    for (const Refusal &row : rows)
        expectRefused(row);
}

// The program's own checks run on a whole document and are named where
// they refuse; structure comes first, so they only ever see a valid design.
TEST(DesignRefusalsTest, TheCallersChecksSayWhere)
{
    formats::DesignChecks checks;
    checks.conditions = [](double f, rf::Complex) {
        return f > 0 ? std::string() : std::string("the frequency must be above 0 Hz");
    };
    checks.point = [](const formats::DesignPoint &p, rf::Complex zo) {
        EXPECT_EQ(zo, (rf::Complex{50, 0}));
        return p.gamma.re < 1 ? std::string() : std::string("it cannot be computed");
    };
    checks.cursor = [](formats::CursorKind kind, float v) {
        return kind == formats::CursorKind::Swr && v < 1 ? std::string("an SWR is at least 1")
                                                         : std::string();
    };
    const Refusal rows[] = {
        {"a frequency of 0", withField("frequencyHz", "0"),
         "the operating conditions: the frequency must be above 0 Hz"},
        {"a point the program cannot use", withPointField(1, "gamma", "[1e300, 0]"),
         "point 1: it cannot be computed"},
        {"an SWR below 1", withField("swrCursors", "[2, 0.5]"),
         "SWR cursor 1: an SWR is at least 1"},
        {"structure before the checks", withFields({{"frequencyHz", "0"}, {"chartType", "9"}}),
         "chart type 9"},
    };
    for (const Refusal &row : rows)
        expectRefused(row, checks);
    const std::string valid = kValidDocument;
    EXPECT_TRUE(
        readDesign(QByteArrayView(valid.data(), qsizetype(valid.size())), u"d.json"_s, checks));
}

TEST(DesignRefusalsTest, FilesThatAreNoDesign)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    const formats::DesignResult missing = formats::readDesignFile(dir.filePath(u"none.json"_s));
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.error.file, "none.json");
    EXPECT_NE(missing.error.reason.find("cannot be read"), std::string::npos);

    const formats::DesignResult directory = formats::readDesignFile(dir.path());
    EXPECT_FALSE(directory);
    EXPECT_EQ(directory.error.reason, "is not a file");

    EXPECT_EQ(formats::readDesignFile(u"/dev/zero"_s).error.reason, "is not a file");

    // A file one byte over 16 MiB is refused before it is read.
    QFile big(dir.filePath(u"big.json"_s));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(formats::kMaxDesignBytes + 1));
    big.close();
    const formats::DesignResult tooLarge = formats::readDesignFile(big.fileName());
    EXPECT_FALSE(tooLarge);
    EXPECT_EQ(tooLarge.error.text(), "big.json: is larger than 16 MiB, more than a design can be");

    const QByteArray bytes(formats::kMaxDesignBytes + 1, ' ');
    EXPECT_EQ(readDesign(bytes, u"big.json"_s).error.reason, tooLarge.error.reason);
}

// A reader that waited for a FIFO's writer would hang the program. Should
// one wait, the writer end is opened after a while to let it go, so that the
// test fails on what it read instead of hanging.
class FifoRelease
{
public:
    explicit FifoRelease(const QString &path)
        : thread_([this, name = QFile::encodeName(path)] {
              for (int i = 0; i < 100 && !done_; ++i)
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
              while (!done_) {
                  const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
                  if (fd >= 0)
                      ::close(fd);
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              }
          })
    {
    }
    ~FifoRelease()
    {
        done_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> done_ = false;
    std::thread thread_;
};

TEST(DesignRefusalsTest, AFifoIsRefusedWithoutWaitingForAWriter)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(u"pipe.json"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const FifoRelease release(fifo);

    const formats::DesignResult design = formats::readDesignFile(fifo);
    EXPECT_FALSE(design);
    EXPECT_EQ(design.error.text(), "pipe.json: is not a file");

    const formats::ReadResult touchstone =
        formats::readTouchstoneFile(QFile::encodeName(fifo).toStdString());
    EXPECT_FALSE(touchstone);
    EXPECT_EQ(touchstone.error.text(), "pipe.json: the file cannot be read (not a regular file)");
}

} // namespace
