// Reading and writing engineering notation: prefix letters, the six-character
// cut, the general number text and texts that overflow a double.
#include "rf/engineering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace Qt::StringLiterals;

namespace {

// Overflowing texts are expected to give this value, and EXPECT_DOUBLE_EQ accepts two infinities
// of the same sign as equal.
constexpr double kInf = std::numeric_limits<double>::infinity();

struct ReadRow
{
    const char *name;
    QString text;
    double expected;
};

TEST(EngineeringTest, LeadingNumber)
{
    // The longest valid number at the start of the text counts, and a text without one reads as 0.
    // The rows at the long long limits have a digit before or after the point that shifts the
    // magnitude by one more decade, so adding that shift to the exponent in 64 bits would
    // overflow. A zero mantissa must stay 0 whatever its exponent, and 0.0000001e310 must give
    // 1e303 although 310 alone is beyond the range of a double.
    const ReadRow rows[] = {
        {"stops at the first foreign character", u"12.5abc"_s, 12.5},
        {"plus sign", u"+7"_s, 7},
        {"minus and bare fraction", u"-.5"_s, -0.5},
        {"a lone point is no number", u"."_s, 0},
        {"a lone sign is no number", u"-"_s, 0},
        {"a leading blank is no number", u" 5"_s, 0},
        {"E without digits is not an exponent", u"1e"_s, 1},
        {"E and sign without digits", u"1E+x"_s, 1},
        {"exponent in either case", u"1E-3x"_s, 0.001},
        {"only one decimal point", u"1.2.3"_s, 1.2},
        {"exponent stops at its point", u"5e2.5"_s, 500},
        {"only ASCII digits count", u"\u0661\u0662"_s, 0},
        {"unit sign after the number", u"50Ω"_s, 50},
        {"overflow reads as infinity", u"1e400"_s, kInf},
        {"negative overflow reads as -infinity", u"-1e400"_s, -kInf},
        {"overflow by digits alone", u"1"_s + QString(400, u'0'), kInf},
        {"huge exponent", u"2e99999999999999999999999"_s, kInf},
        {"underflow reads as zero", u"1e-400"_s, 0},
        {"underflow by leading zeros", u"0."_s + QString(400, u'0') + u"1"_s, 0},
        {"huge negative exponent", u"2e-99999999999999999999999"_s, 0},
        {"many zeros before a large exponent", u"0.0000001e310"_s, 1e303},
        {"exponent at the long long maximum", u"10e9223372036854775807"_s, kInf},
        {"exponent at the long long minimum", u".1e-9223372036854775808"_s, 0},
        {"negative at the long long maximum", u"-99e+9223372036854775807"_s, -kInf},
        {"zeros before an exponent past long long", u"0.00e99999999999999999999"_s, 0},
    };
    for (const ReadRow &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_DOUBLE_EQ(rf::leadingNumber(row.text), row.expected);
    }
}

TEST(EngineeringTest, ParseEngineering)
{
    // The prefix is the last character once blanks are gone. That is why "10kΩ" reads as 10: its
    // last character is the unit sign, and the number ends at the k. Case matters for m and M
    // alone, and an exponent multiplies with the prefix, as in 1e3 * 1e3 = 1e6 for "1e3k".
    const ReadRow rows[] = {
        {"empty text", u""_s, 0},
        {"only blanks", u"   "_s, 0},
        {"blank before the prefix", u"5 k"_s, 5000},
        {"micro", u"2.2u"_s, 2.2e-6},
        {"lower m is milli", u"10m"_s, 0.01},
        {"upper M is mega", u"10M"_s, 1e7},
        {"giga", u"1G"_s, 1e9},
        {"lower g is giga too", u"1g"_s, 1e9},
        {"pico", u"47p"_s, 4.7e-11},
        {"upper P", u"3P"_s, 3e-12},
        {"upper N", u"3N"_s, 3e-9},
        {"upper U", u"3U"_s, 3e-6},
        {"upper K", u"3K"_s, 3e3},
        {"negative value", u"-3.3n"_s, -3.3e-9},
        {"unit sign dropped", u"50Ω"_s, 50},
        {"prefix before a unit is not seen", u"10kΩ"_s, 10},
        {"exponent ending in a digit", u"1.5e3"_s, 1500},
        {"exponent with a prefix", u"1e3k"_s, 1e6},
        {"letters only", u"abc"_s, 0},
        {"prefix alone", u"k"_s, 0},
        {"overflow stays infinite", u"1e400k"_s, kInf},
        {"negative overflow", u"-1e400"_s, -kInf},
    };
    for (const ReadRow &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_DOUBLE_EQ(rf::parseEngineering(row.text), row.expected);
    }
}

TEST(EngineeringTest, RemoveBlanks)
{
    // Blanks inside the text go as well as those at its ends, tabs included, while the unit sign
    // stays.
    EXPECT_EQ(rf::removeBlanks(u" 1 2\t3 Ω "_s), u"12\t3Ω"_s);
}

TEST(EngineeringTest, GeneralNumberText)
{
    struct Row
    {
        const char *name;
        double value;
        int digits;
        // When false, the 0 before the decimal point is dropped, so 0.5 becomes ".5"; a digit
        // other than 0 there is kept.
        bool leadingZero;
        QString expected;
    };
    // The choice between plain and exponent form follows the rounded value: 999999999999999.9 has
    // 15 digits before the point but rounds to 1E+15, which needs 16. With 3 digits the same limit
    // turns 1234 into 1.23E+03. On the small side, 1e-4 is still plain and 1e-5 is not. Exponents
    // carry a sign and at least two digits.
    const Row rows[] = {
        {"rounded to 15 digits", 0.1 + 0.2, 15, true, u"0.3"_s},
        {"15 significant digits kept", 1.0 / 3.0, 15, true, u"0.333333333333333"_s},
        {"whole value has no point", 100, 15, true, u"100"_s},
        {"largest plain whole value", 999999999999999, 15, true, u"999999999999999"_s},
        {"exponent form from 1E+15", 1e15, 15, true, u"1E+15"_s},
        {"rounding up reaches the exponent form", 999999999999999.9, 15, true, u"1E+15"_s},
        {"exponent form with mantissa", 5e22, 15, true, u"5E+22"_s},
        {"long mantissa rounded", 123456789012345678.0, 15, true, u"1.23456789012346E+17"_s},
        {"three-digit exponent", 1e100, 15, true, u"1E+100"_s},
        {"negative", -2.5, 15, true, u"-2.5"_s},
        {"negative zero has no sign", -0.0, 15, true, u"0"_s},
        {"small plain", 1e-4, 15, true, u"0.0001"_s},
        {"small in exponent form", 1e-5, 15, true, u"1E-05"_s},
        {"without leading zero", 0.5, 15, false, u".5"_s},
        {"negative without leading zero", -0.5, 15, false, u"-.5"_s},
        {"above one keeps its digit", 1.5, 15, false, u"1.5"_s},
        {"few digits", 123.456, 3, true, u"123"_s},
        {"few digits switch to exponent", 1234, 3, true, u"1.23E+03"_s},
        {"infinity", kInf, 15, true, u"Inf"_s},
        {"negative infinity", -kInf, 15, true, u"-Inf"_s},
        {"not a number", std::nan(""), 15, true, u"NaN"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(rf::generalNumberText(row.value, row.digits, row.leadingZero), row.expected);
    }
}

TEST(EngineeringTest, FormatEngineering)
{
    struct Row
    {
        const char *name;
        double value;
        QString expected;
    };
    // The number gets six characters, counting sign and point, so 123.4567 keeps two decimals and
    // -123.4567 just one. Scaling comes before the cut: 12345678 becomes 12.345678 and then
    // "12.345M". A blank stands in for the letter when there is no prefix.
    const Row rows[] = {
        {"no prefix ends in a blank", 50, u"50 "_s},
        {"zero", 0, u"0 "_s},
        {"negative zero", -0.0, u"0 "_s},
        {"one", 1, u"1 "_s},
        {"giga", 1e9, u"1G"_s},
        {"kilo", 1500, u"1.5k"_s},
        {"exactly 1000", 1000, u"1k"_s},
        {"just below 1000", 999, u"999 "_s},
        {"milli", 0.001, u"1m"_s},
        {"0.1 is 100m", 0.1, u"100m"_s},
        {"cut not rounded", 123.4567, u"123.45 "_s},
        {"cut not rounded at the top", 999.9999, u"999.99 "_s},
        {"negative cut keeps one decimal", -123.4567, u"-123.4 "_s},
        {"negative mega", -2.5e6, u"-2.5M"_s},
        {"cut after scaling", 12345678, u"12.345M"_s},
        {"micro survives repeated scaling", 2.2e-6, u"2.2u"_s},
        {"scaling stops at pico", 5e-13, u"0.5p"_s},
        {"far below pico", 1e-15, u"0.001p"_s},
        {"tiny value in exponent form", 1e-20, u"1E-08p"_s},
        {"scaling stops at giga", 1e30, u"1E+21G"_s},
        {"infinity is not scaled", kInf, u"Inf "_s},
        {"negative infinity", -kInf, u"-Inf "_s},
        {"not a number", std::nan(""), u"NaN "_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(rf::formatEngineering(row.value), row.expected);
    }
}

// The last bits of a value read back through the reflection coefficient
// are noise, not digits to cut.
TEST(EngineeringTest, FormatEngineeringDropsNoiseBeforeTheCut)
{
    // A cut without prior rounding would show 9.9999 here.
    EXPECT_EQ(rf::formatEngineering(9.9999999999999698), u"10 "_s);
    EXPECT_EQ(rf::formatEngineering(0.99999999999999911), u"1 "_s);
    // The rounding must also come before the choice of prefix: this value becomes 1000 and so
    // moves up to 1k.
    EXPECT_EQ(rf::formatEngineering(999.99999999999909), u"1k"_s);
    EXPECT_EQ(rf::formatEngineering(-119999.99999999595), u"-120k"_s);
    // Real digits well within twelve are still cut, not rounded.
    EXPECT_EQ(rf::formatEngineering(9.99999999), u"9.9999 "_s);
}

// Past giga and below pico the cut would drop digits before the point or
// part of an exponent; the text must still say the right magnitude, as
// closely as six characters can, so that it reads back as a value whose own
// text is the same.
TEST(EngineeringTest, FormatEngineeringKeepsTheMagnitudeOutsideItsRange)
{
    struct Row
    {
        double value;
        QString expected;
    };
    // The sign costs a character, which changes the form: 1.5E21 fits in six, but -1.5E21 needs
    // seven and becomes -15E20. The sixteen-digit value is 1234567.89 in giga, one digit too long
    // before the point, and 1235E3 is within 0.04 % of it. For -1e-300 the shortest form, -1E-288,
    // already has seven characters.
    const Row rows[] = {
        {1e15, u"1E+06G"_s},
        {1.5e30, u"1.5E21G"_s},
        {-1.5e30, u"-15E20G"_s},
        {1234567890123456.0, u"1235E3G"_s}, // a sixteen-digit frequency: the closest form
        {-1.23456e14, u"-123E3G"_s},
        {8.673617379884035e-19, u"867E-9p"_s},
        {8.7e-19, u"8.7E-7p"_s},
        {1.5e-20, u"1.5E-8p"_s},
        {-1.5e-15, u"-15E-4p"_s},
        {1e-320, u"1E-308p"_s},
        {1.264e-15, u"126E-5p"_s}, // closer than the cut 0.0012p, 5 % off
        {1.26e-15, u"126E-5p"_s},  // and what that reads back as shows the same
        {1.2e-15, u"0.0012p"_s},
        {-1e-300, u"0 "_s}, // no six characters can say it: shown as zero
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(rf::formatEngineering(row.value), row.expected);
    }
}

// Every finite value of a wide spread of magnitudes and both signs: six
// characters and the letter, never NaN or Inf, re-read within 5 % (or as
// zero below 1e-15). Negative values beyond -1e109 leave room for one digit
// of mantissa only and are left out.
TEST(EngineeringTest, FormattedTextsReadBackWithinFivePercent)
{
    // The fixed seed makes a failure repeatable with the same standard library.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-323, 307);
    for (int i = 0; i < 20000; ++i) {
        const double magnitude = mantissa(random) * std::pow(10.0, exponent(random));
        for (const double value : {magnitude, -magnitude}) {
            // Beyond this limit the exponent after scaling to giga has three digits: -1.5e110
            // would need -15E100, which is seven characters.
            if (!std::isfinite(value) || value < -1e109)
                continue;
            const QString text = rf::formatEngineering(value);
            // Six characters for the number and one for the prefix letter or blank. The ASSERT
            // forms end the test at the first bad value, which keeps a broken formatter from
            // printing thousands of messages.
            ASSERT_LE(text.size(), 7) << value;
            ASSERT_TRUE(QStringView(u"pnum kMG").contains(text.back())) << value;
            ASSERT_FALSE(text.contains(u"NaN"_s) || text.contains(u"Inf"_s)) << value;
            const double read = rf::parseEngineering(text);
            // Just a reading of exactly zero is excused for tiny values; any other reading must
            // still meet the 5 % limit below.
            if (std::fabs(value) < 1e-15 && read == 0.0)
                continue;
            ASSERT_LE(std::fabs(read - value), 0.05 * std::fabs(value))
                << value << " " << text.toStdString();
        }
    }
}

TEST(EngineeringTest, FormatComplexParts)
{
    // The sign of the imaginary part moves into the "-j" or "+j" text, so the imaginary text is a
    // magnitude: -25 gives "-j" and "25 ".
    const rf::ComplexParts capacitive = rf::formatComplexParts({50, -25});
    EXPECT_EQ(capacitive.sign, u"-j"_s);
    EXPECT_EQ(capacitive.real, u"50 "_s);
    EXPECT_EQ(capacitive.imag, u"25 "_s);

    const rf::ComplexParts real = rf::formatComplexParts({50, 0});
    EXPECT_EQ(real.sign, u"+j"_s);
    EXPECT_EQ(real.real, u"50 "_s);
    EXPECT_EQ(real.imag, u"0 "_s);

    // Negative zero counts as not negative and gets "+j", while the real part keeps its own minus
    // sign in its text.
    const rf::ComplexParts negativeZero = rf::formatComplexParts({-1500, -0.0});
    EXPECT_EQ(negativeZero.sign, u"+j"_s);
    EXPECT_EQ(negativeZero.real, u"-1.5k"_s);
    EXPECT_EQ(negativeZero.imag, u"0 "_s);
}

} // namespace
