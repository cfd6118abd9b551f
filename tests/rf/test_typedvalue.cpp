// What a user types into a value box: read completely or refused, never
// misread; and the short text a value is kept in, which the stored-text
// reader takes back as the same value.
#include "rf/engineering.h"
#include "rf/typedvalue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

using rf::TypedUnit;

struct Row
{
    QString text;
    TypedUnit unit;
    std::optional<double> value; // nothing: refused
};

std::string shown(const std::optional<double> &v)
{
    return v ? std::to_string(*v) : std::string("refused");
}

TEST(TypedValueTest, ReadsWholeTextsAndRefusesTheRest)
{
    const std::optional<double> refused;
    const Row rows[] = {
        // Numbers and prefixes as the stored grammar has them.
        {u"50"_s, TypedUnit::Ohm, 50},
        {u""_s, TypedUnit::Ohm, 0},
        {u"   "_s, TypedUnit::None, 0},
        {u" -3.3n "_s, TypedUnit::Farad, -3.3e-9},
        {u"+.5"_s, TypedUnit::None, 0.5},
        {u"5."_s, TypedUnit::None, 5},
        {u"1.5e3"_s, TypedUnit::None, 1500},
        {u"1E-3k"_s, TypedUnit::None, 1},
        {u"10m"_s, TypedUnit::Ohm, 0.01},
        {u"10M"_s, TypedUnit::Ohm, 1e7},
        {u"1g"_s, TypedUnit::Hertz, 1e9},
        {u"3P"_s, TypedUnit::Farad, 3e-12},
        {u"2.2µ"_s, TypedUnit::Henry, 2.2e-6},
        {u"1e-400"_s, TypedUnit::None, 0},
        // Blanks before the prefix, units after it, in any unambiguous case.
        {u"47 p"_s, TypedUnit::Farad, 47e-12},
        {u"47 pF"_s, TypedUnit::Farad, 47e-12},
        {u"47pf"_s, TypedUnit::Farad, 47e-12},
        {u"10nH"_s, TypedUnit::Henry, 10e-9},
        {u"10 n h"_s, TypedUnit::Henry, 10e-9},
        {u"2.2 nH"_s, TypedUnit::Henry, 2.2e-9},
        {u"1H"_s, TypedUnit::Henry, 1},
        {u"1.5kΩ"_s, TypedUnit::Ohm, 1500},
        {u"1.5k\u2126"_s, TypedUnit::Ohm, 1500},
        {u"1.5kohm"_s, TypedUnit::Ohm, 1500},
        {u"1.5 KOhms"_s, TypedUnit::Ohm, 1500},
        {u"50Ω"_s, TypedUnit::Ohm, 50},
        {u"20mS"_s, TypedUnit::Siemens, 0.02},
        {u"20ms"_s, TypedUnit::Siemens, 0.02},
        {u"20MS"_s, TypedUnit::Siemens, 2e7},
        {u"1GHz"_s, TypedUnit::Hertz, 1e9},
        {u"145.12 MHz"_s, TypedUnit::Hertz, 145.12e6},
        {u"1mhz"_s, TypedUnit::Hertz, 1e-3}, // m stays milli
        {u"45deg"_s, TypedUnit::Degree, 45},
        {u"-30 °"_s, TypedUnit::Degree, -30},
        {u".25λ"_s, TypedUnit::Wavelength, 0.25},
        {u"100m"_s, TypedUnit::Metre, 0.1}, // a final m is milli
        {u"5 m"_s, TypedUnit::Metre, 5e-3},
        {u"100mm"_s, TypedUnit::Metre, 0.1},
        {u"2 km"_s, TypedUnit::Metre, 2000},
        // The resistor code.
        {u"2k2"_s, TypedUnit::Ohm, 2200},
        {u"4R7"_s, TypedUnit::Ohm, 4.7},
        {u"R47"_s, TypedUnit::Ohm, 0.47},
        {u"47R"_s, TypedUnit::Ohm, 47},
        {u"1M5"_s, TypedUnit::Ohm, 1.5e6},
        {u"-2k2 Ω"_s, TypedUnit::Ohm, -2200},
        {u"4n7F"_s, TypedUnit::Farad, 4.7e-9},
        {u"1m5"_s, TypedUnit::Metre, 1.5e-3},
        // Refused: what would be misread or read in part.
        {u"1,5k"_s, TypedUnit::Ohm, refused},
        {u"1,000"_s, TypedUnit::None, refused},
        {u"4 7"_s, TypedUnit::None, refused},
        {u"1.2.3"_s, TypedUnit::None, refused},
        {u"--5"_s, TypedUnit::None, refused},
        {u"5-"_s, TypedUnit::None, refused},
        {u"+"_s, TypedUnit::None, refused},
        {u"."_s, TypedUnit::None, refused},
        {u"k"_s, TypedUnit::Ohm, refused},
        {u"kΩ"_s, TypedUnit::Ohm, refused},
        {u"1e"_s, TypedUnit::None, refused},
        {u"1e+"_s, TypedUnit::None, refused},
        {u"10kk"_s, TypedUnit::Ohm, refused},
        {u"10nF"_s, TypedUnit::Henry, refused}, // another box's unit
        {u"10nH"_s, TypedUnit::None, refused},
        {u"47f"_s, TypedUnit::Farad, refused}, // femto or farad?
        {u"5mm"_s, TypedUnit::Ohm, refused},
        {u"10Hz"_s, TypedUnit::Henry, refused},
        {u"10H"_s, TypedUnit::Hertz, refused},
        {u"1.5kohmx"_s, TypedUnit::Ohm, refused},
        {u"2k2k"_s, TypedUnit::Ohm, refused},
        {u"2.2k2"_s, TypedUnit::Ohm, refused},
        {u"k47"_s, TypedUnit::Ohm, refused},
        {u"4R7"_s, TypedUnit::Farad, refused}, // R is an ohm box's letter
        {u"R"_s, TypedUnit::Ohm, refused},
        {u"abc"_s, TypedUnit::None, refused},
        {u"inf"_s, TypedUnit::None, refused},
        {u"nan"_s, TypedUnit::None, refused},
        {u"0x10"_s, TypedUnit::None, refused},
        {u"\u0661\u0662"_s, TypedUnit::None, refused},
        {u"1e400"_s, TypedUnit::None, refused},
        {u"-1e308k"_s, TypedUnit::None, refused},
    };
    for (const Row &row : rows) {
        const std::optional<double> read = rf::readTypedValue(row.text, row.unit);
        EXPECT_EQ(shown(read), shown(row.value))
            << '"' << row.text.toStdString() << "\" unit " << int(row.unit);
        if (read && row.value) {
            EXPECT_DOUBLE_EQ(*read, *row.value) << row.text.toStdString();
        }
    }
}

// Every text the program writes into a box reads back as it reads with the
// stored grammar, so what a box shows is what it stands for.
TEST(TypedValueTest, ReadsEveryShownTextAsTheStoredGrammarDoes)
{
    for (const double v : {0.0, 50.0, -25.0, 1.5e-13, 2.2e-6, 1e9, 1.5e30, -1.5e30, 8.7e-19,
                           123456.789, 1e300, 5e-324}) {
        const QString text = rf::formatEngineering(v);
        const std::optional<double> read = rf::readTypedValue(text);
        ASSERT_TRUE(read) << text.toStdString();
        EXPECT_EQ(*read, rf::parseEngineering(text)) << text.toStdString();
    }
}

TEST(TypedValueTest, ValueTextReadsBackAsTheValue)
{
    struct
    {
        double value;
        int width;
        QString text;
    } rows[] = {
        {0, 10, u"0"_s},
        {47, 10, u"47"_s},
        {2200, 10, u"2.2k"_s},
        {4.7, 10, u"4.7"_s},
        {-25, 10, u"-25"_s},
        {1e-8, 10, u"10n"_s},
        {47e-12, 10, u"47p"_s},
        {145.12e6, 10, u"145.12M"_s},
        {0.25, 10, u"250m"_s},
        {1.5e-15, 10, u"1.5E-15"_s},
        {2e15, 10, u"2E15"_s},
        {123456789012, 10, u"123.45679G"_s}, // the closest that fits
        {50.123456789, 7, u"50.1235"_s},
        {1.7976931348623157e308, 10, u"1.7976E308"_s}, // rounded up, it would overflow
        {-1.7976931348623157e308, 10, u"-1.797E308"_s},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.value);
        const QString text = rf::valueText(row.value, row.width);
        EXPECT_EQ(text.toStdString(), row.text.toStdString());
        EXPECT_LE(text.size(), row.width);
        EXPECT_EQ(rf::readTypedValue(text), rf::parseEngineering(text));
    }
    // Wide enough, any value comes back exactly.
    for (const double v : {0.1 + 0.2, 1.0 / 3.0, -7.123456789e-200, 6.02214076e23, 4.9e-324})
        EXPECT_EQ(rf::parseEngineering(rf::valueText(v, 24)), v) << v;
}

TEST(TypedValueTest, KeptTextIsTheTypedOneWhereTheStoredGrammarReadsIt)
{
    EXPECT_EQ(rf::keptValueText(u"47"_s, 47, 10), u"47"_s);
    EXPECT_EQ(rf::keptValueText(u" 10 n"_s, 1e-8, 10), u"10n"_s);
    EXPECT_EQ(rf::keptValueText(u"1e3k"_s, 1e6, 10), u"1e3k"_s);
    EXPECT_EQ(rf::keptValueText(u"1234567890"_s, 1234567890, 10), u"1234567890"_s);
    // Units, the resistor code and long texts are written from the value.
    EXPECT_EQ(rf::keptValueText(u"10nH"_s, 1e-8, 10), u"10n"_s);
    EXPECT_EQ(rf::keptValueText(u"50Ω"_s, 50, 10), u"50"_s);
    EXPECT_EQ(rf::keptValueText(u"2k2"_s, 2200, 10), u"2.2k"_s);
    EXPECT_EQ(rf::keptValueText(u"000000000050"_s, 50, 10), u"50"_s);
}

} // namespace
