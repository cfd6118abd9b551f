// The exported point list: a spreadsheet reads back every label as it was
// and every number as the marker list has it, to the last bit, whatever the
// locale.
#include "app/startup.h"
#include "designfixture.h"
#include "formats/exportlist.h"
#include "kernel/appstate.h"
#include "points/pointlist.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTemporaryDir>

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace designfixture;
using namespace formats;

using Row = std::vector<std::string>;

// RFC 4180 as a spreadsheet reads it: quoted fields with doubled quotes,
// CR LF between records.
std::vector<Row> parseCsv(const std::string &text)
{
    std::vector<Row> rows(1, Row(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::string &field = rows.back().back();
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().emplace_back();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            rows.emplace_back(1);
        } else {
            field += c;
        }
    }
    rows.pop_back(); // after the last line end
    return rows;
}

std::uint64_t bitsOf(const std::string &cell)
{
    double value = 0;
    const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    EXPECT_TRUE(ec == std::errc() && end == cell.data() + cell.size()) << cell;
    return std::bit_cast<std::uint64_t>(value);
}

class DesignExportTest : public ::testing::Test
{
protected:
    void SetUp() override { setConstants(state); }

    std::vector<Row> exported(const Design &d) const
    {
        return parseCsv(pointListCsv(d, state.piValue, state.radToDeg).toStdString());
    }

    AppState state;
};

TEST_F(DesignExportTest, EveryNotationAgreesWithTheMarkerList)
{
    // A German locale must not turn a decimal point into a comma.
    QLocale::setDefault(QLocale(QLocale::German));
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    const Design d = richDesign();
    const std::vector<Row> rows = exported(d);
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());

    ASSERT_EQ(rows.size(), d.points.size() + 1);
    EXPECT_EQ(rows[0], (Row{"number", "label", "parent", "Z re (ohm)", "Z im (ohm)", "Y re (S)",
                            "Y im (S)", "Gamma magnitude", "Gamma angle (deg)", "Gamma re",
                            "Gamma im", "SWR", "phase (deg)"}));
    state.zo = d.zo;
    for (std::size_t i = 0; i < d.points.size(); ++i) {
        const Row &row = rows[i + 1];
        ASSERT_EQ(row.size(), 13u) << i;
        EXPECT_EQ(row[0], std::to_string(i));
        EXPECT_EQ(QString::fromStdString(row[1]), d.points[i].label);
        EXPECT_EQ(row[2], d.points[i].parent < 0 ? "" : std::to_string(d.points[i].parent));

        state.points[i].gamma = d.points[i].gamma;
        for (const ValueKind kind :
             {ValueKind::Impedance, ValueKind::Admittance, ValueKind::ReflectionPolar,
              ValueKind::ReflectionRect, ValueKind::SwrPhase}) {
            const std::size_t column = 3 + 2 * std::size_t(kind);
            if (d.points[i].exact && column < 7)
                continue; // read from the exact value below
            const points::PointValues v = points::readPoint(state, int(i), kind);
            EXPECT_EQ(bitsOf(row[column]), std::bit_cast<std::uint64_t>(v.first))
                << i << row[column];
            EXPECT_EQ(bitsOf(row[column + 1]), std::bit_cast<std::uint64_t>(v.second))
                << i << row[column + 1];
        }
    }
    // Points computed as an impedance or an admittance list that value as
    // it is: R and X of point 0, G and B of point 1.
    EXPECT_EQ(rows[1][3], "100");
    EXPECT_EQ(rows[1][4], "0");
    EXPECT_EQ(rows[2][5], "0.01");
    EXPECT_EQ(rows[2][6], "0.01");
}

TEST_F(DesignExportTest, LabelsAreQuotedOnlyWhenTheyNeedIt)
{
    Design d;
    d.points = {{{}, std::nullopt, 0, -1, u"  "_s, u"[50Ω/.25λ]"_s},
                {{}, std::nullopt, 0, 0, u"SL"_s, u"a, \"b\""_s},
                {{}, std::nullopt, 0, 1, u"MK"_s, u" ∠ "_s},
                {{std::nan(""), 0}, std::nullopt, 0, 2, u"MK"_s, {}}};
    const QByteArray csv = pointListCsv(d, state.piValue, state.radToDeg);
    const QList<QByteArray> lines = csv.split('\n');
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines[1].startsWith("0,[50Ω/.25λ],,"));
    EXPECT_TRUE(lines[2].startsWith("1,\"a, \"\"b\"\"\",0,"));
    EXPECT_TRUE(lines[3].startsWith("2,\" ∠ \",1,"));
    // A value that is not a number leaves its cells empty rather than "nan".
    EXPECT_FALSE(csv.contains("nan"));
    EXPECT_TRUE(lines[4].startsWith("3,,2,"));
    EXPECT_TRUE(csv.endsWith("\r\n"));
}

// A label a spreadsheet would run as a formula is kept as text; a plain
// negative number is no formula and stays as it is.
TEST_F(DesignExportTest, LabelsThatLookLikeFormulasStayText)
{
    const struct
    {
        QString label;
        std::string field;
    } rows[] = {
        {u"=HYPERLINK(\"http://x\",\"y\")"_s, "'=HYPERLINK(\"http://x\",\"y\")"},
        {u"+1+2"_s, "'+1+2"},
        {u"-2+3"_s, "'-2+3"},
        {u"@SUM(A1)"_s, "'@SUM(A1)"},
        {u"\tx"_s, "'\tx"},
        {u"\r=1"_s, "'\r=1"},
        {u"-inf"_s, "'-inf"},
        {u"-"_s, "'-"},
        {u"-12.5"_s, "-12.5"},
        {u"-1e-3"_s, "-1e-3"},
        {u"[+ 7.9577nH]"_s, "[+ 7.9577nH]"},
        {u"a=b"_s, "a=b"},
    };
    Design d;
    for (const auto &row : rows)
        d.points.push_back({{}, std::nullopt, 0, int(d.points.size()) - 1, u"MK"_s, row.label});
    const std::vector<Row> csv = exported(d);
    ASSERT_EQ(csv.size(), std::size(rows) + 1);
    for (std::size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(csv[i + 1][1], rows[i].field) << rows[i].label.toStdString();
}

TEST_F(DesignExportTest, TheListIsWrittenInOneStep)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"list.csv"_s);
    ASSERT_TRUE(exportPointList(file, richDesign(), state.piValue, state.radToDeg));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), pointListCsv(richDesign(), state.piValue, state.radToDeg));

    const SaveResult failed = exportPointList(dir.filePath(u"none/list.csv"_s), richDesign(),
                                              state.piValue, state.radToDeg);
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.error.file, "list.csv");
}

} // namespace
