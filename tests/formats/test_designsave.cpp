// Saving a design: the file reads back as the design, and a save that fails
// says why and leaves whatever was there before.
#include "designfixture.h"
#include "formats/designreader.h"
#include "formats/designwriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <random>

namespace {

using namespace designfixture;
using namespace formats;

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A two-port measurement of `frequencies` points of full-length numbers.
Design withMeasurement(int frequencies)
{
    Design d = richDesign();
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> part(-1, 1);
    DesignMeasurement &m = *d.measurement;
    m.frequencies.clear();
    m.s.clear();
    for (int i = 0; i < frequencies; ++i) {
        m.frequencies.push_back(1e6 + i * 1234.5678901234);
        for (int k = 0; k < 4; ++k)
            m.s.push_back({part(random), part(random)});
    }
    return d;
}

class DesignSaveTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString path(const QString &name) const { return dir.filePath(name); }

    // Nothing but `names` in the directory: no temporary file left behind.
    void expectOnly(const QStringList &names) const
    {
        EXPECT_EQ(
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            names);
    }

    QTemporaryDir dir;
};

TEST_F(DesignSaveTest, ASavedDesignOpensAsItWas)
{
    const QString file = path(u"match.json"_s);
    ASSERT_TRUE(saveDesign(file, richDesign()));
    const QByteArray text = contentsOf(file);
    EXPECT_TRUE(text.contains("\n    \"chartType\": 2,\n")) << "indented for people to read";
    const DesignResult back = readDesignFile(file);
    ASSERT_TRUE(back) << back.error.text();
    EXPECT_TRUE(identical(*back.design, richDesign()));

    // Saving again replaces the file whole.
    Design other;
    ASSERT_TRUE(saveDesign(file, other));
    EXPECT_TRUE(identical(*readDesignFile(file).design, other));
    expectOnly({u"match.json"_s});
}

TEST_F(DesignSaveTest, FailedSavesSayWhyAndKeepTheOldFile)
{
    const QString file = path(u"match.json"_s);
    ASSERT_TRUE(saveDesign(file, richDesign()));
    const QByteArray before = contentsOf(file);

    Design notFinite = richDesign();
    notFinite.points[2].gamma.im = std::nan("");
    const SaveResult refused = saveDesign(file, notFinite);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.error.text(),
              "match.json: cannot be saved (point 2: holds a value that is not a finite number); "
              "an older file of that name is left as it was");

    Design badLink = richDesign();
    badLink.points[1].parent = 3;
    EXPECT_NE(saveDesign(file, badLink).error.reason.find("point 1: its parent, point 3"),
              std::string::npos);
    Design badCurve = richDesign();
    badCurve.curves[1].kind = formats::CurveKind(9);
    EXPECT_NE(saveDesign(file, badCurve).error.reason.find("curve 1: \"9\" is not a curve kind"),
              std::string::npos);
    EXPECT_EQ(contentsOf(file), before);
    expectOnly({u"match.json"_s});

    // Failures of the file system itself, deterministic even for root: a
    // directory of that name, and a directory that does not exist.
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"taken.json"_s));
    const SaveResult onDirectory = saveDesign(path(u"taken.json"_s), richDesign());
    EXPECT_FALSE(onDirectory);
    EXPECT_EQ(onDirectory.error.file, "taken.json");
    EXPECT_EQ(onDirectory.error.reason.rfind("cannot be saved (", 0), 0u)
        << onDirectory.error.reason;
    EXPECT_TRUE(QFileInfo(path(u"taken.json"_s)).isDir());

    const SaveResult nowhere = saveDesign(path(u"none/match.json"_s), richDesign());
    EXPECT_FALSE(nowhere);
    EXPECT_EQ(nowhere.error.file, "match.json");
    expectOnly({u"match.json"_s, u"taken.json"_s});
}

// A design never gets saved as a file the reader would refuse for its size:
// a large measurement is written compact, and one too large either way is
// refused before anything is written.
TEST_F(DesignSaveTest, LargeMeasurementsAreWrittenCompactOrRefused)
{
    const QString file = path(u"large.json"_s);
    const Design large = withMeasurement(70000);
    ASSERT_GT(designJson(large).size(), kMaxDesignBytes);
    ASSERT_TRUE(saveDesign(file, large));
    const QByteArray text = contentsOf(file);
    EXPECT_LE(text.size(), kMaxDesignBytes);
    EXPECT_FALSE(text.contains("\n    "));
    const DesignResult back = readDesignFile(file);
    ASSERT_TRUE(back) << back.error.text();
    EXPECT_TRUE(identical(*back.design, large));

    const SaveResult tooLarge = saveDesign(file, withMeasurement(100000));
    EXPECT_FALSE(tooLarge);
    EXPECT_EQ(tooLarge.error.reason, "cannot be saved: the design would be larger than 16 MiB; "
                                     "an older file of that name is left as it was");
    EXPECT_EQ(contentsOf(file), text);
}

} // namespace
