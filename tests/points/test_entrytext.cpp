// The texts of the marker list, the printed lines and the mouse readout,
// compared character for character.
#include "points/entrytext.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Feeds fixed numbers to the functions that write plain numbers, angles, marker entries, printed
// lines and the mouse readout, and compares whole strings, so blanks count as much as digits. The
// functions get their values directly, without a point list or state. Plain numbers are rounded to
// fifteen digits, whereas the shorter texts drop the digits that don't fit.
TEST(EntryTextTest, PlainNumber)
{
    struct Row
    {
        const char *name;
        double value;
        QString expected;
    };
    // Sixteen digits are one too many: 1234567890123456 rounds to 1.23456789012346 and takes an
    // exponent, while 123456789012345 is still written out.
    const Row rows[] = {
        {"zero gets the sign blank", 0.0, u" 0"_s},
        {"negative zero counts as zero", -0.0, u" 0"_s},
        {"no zero before the point", 0.5, u" .5"_s},
        {"negative below one", -0.5, u"-.5"_s},
        {"an index", 31, u" 31"_s},
        {"fifteen significant digits", 1.0 / 3, u" .333333333333333"_s},
        {"the fifteenth digit is rounded", 2.0 / 3, u" .666666666666667"_s},
        {"fifteen whole digits without a point", 123456789012345.0, u" 123456789012345"_s},
        {"sixteen whole digits in exponent form", 1234567890123456.0, u" 1.23456789012346E+15"_s},
        {"the cap of infinity", 1e30, u" 1E+30"_s},
        {"tiny in exponent form", -1.5e-20, u"-1.5E-20"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(points::plainNumber(row.value), row.expected);
    }
}

TEST(EntryTextTest, AngleKeepsEightCharacters)
{
    EXPECT_EQ(points::angleText(0), u" 0"_s);
    // The place of the sign counts among the eight characters, so four of the six decimals are
    // lost. They are cut, as rounding would give 123.457.
    EXPECT_EQ(points::angleText(123.456789), u" 123.456"_s);
    EXPECT_EQ(points::angleText(-123.456789), u"-123.456"_s);
    // Without a zero before the point, three significant digits still fit.
    EXPECT_EQ(points::angleText(-0.0001234), u"-.000123"_s);
}

// An angle text never misstates the angle: no exponent cut into degrees,
// no noise of the trip through the reflection coefficient.
TEST(EntryTextTest, AngleTextsReadBackAsTheAngle)
{
    struct Row
    {
        double angle;
        QString expected;
    };
    // Noise has to be rounded away before the cut, or 119.99999999714707 would read 119.999.
    // Angles as small as 3e-7 become 0, and 1.5e-5 is written out because a cut exponent would
    // read as 1.5 degrees or so.
    const Row rows[] = {
        {5.9162e-15, u" 0"_s},
        {-5.70587e-9, u" 0"_s}, // 0.5 at 360 degrees, read back
        {119.99999999714707, u" 120"_s},
        {-75.0000000057, u"-75"_s},
        {1.5e-5, u" .000015"_s},
        {-2.54e-5, u"-.000025"_s},
        {3e-7, u" 0"_s},
        {-1.23456789e-4, u"-.000123"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.angle);
        const QString text = points::angleText(row.angle);
        EXPECT_EQ(text, row.expected);
        // This tolerance suits only rows whose digits nearly all fit. An angle like 123.456789
        // loses about 0.0008 in the cut and would fail here.
        EXPECT_NEAR(text.trimmed().toDouble(), row.angle, 1e-5);
    }
}

TEST(EntryTextTest, EntriesAndPrintedLines)
{
    struct Row
    {
        const char *name;
        int index;
        // The kind decides what the pair means: real and imaginary part, or magnitude or SWR with
        // an angle in degrees.
        double first, second;
        ValueKind kind;
        QString entry;
        QString printed;
    };
    // A value without a prefix letter keeps a blank in its place, so 50 is followed by a blank but
    // 20m is not. At the cap, 5e31 divided by 1e9 gives 5E+22G. The two texts differ only for
    // reflection coefficients and SWR, where the entry has U and the printed line u.
    const Row rows[] = {
        {"impedance at zo", 0, 50, 0, ValueKind::Impedance, u" 0: 50 +j0 Ω"_s, u" 0: 50 +j0 Ω"_s},
        {"admittance of zo, negative zero susceptance", 0, 0.02, -0.0, ValueKind::Admittance,
         u" 0: 20m+j0 S"_s, u" 0: 20m+j0 S"_s},
        {"impedance normalised to zo", 0, 1, 0, ValueKind::Impedance, u" 0: 1 +j0 Ω"_s,
         u" 0: 1 +j0 Ω"_s},
        {"admittance normalised to zo", 0, 1, 0, ValueKind::Admittance, u" 0: 1 +j0 S"_s,
         u" 0: 1 +j0 S"_s},
        {"capacitive reactance", 1, 50, -25, ValueKind::Impedance, u" 1: 50 -j25 Ω"_s,
         u" 1: 50 -j25 Ω"_s},
        {"open circuit at the cap", 3, 5e31, 0, ValueKind::Impedance, u" 3: 5E+22G+j0 Ω"_s,
         u" 3: 5E+22G+j0 Ω"_s},
        {"polar at the centre", 0, 0, 0, ValueKind::ReflectionPolar, u" 0: 0 U ∠ 0deg"_s,
         u" 0: 0 u ∠ 0deg"_s},
        {"SWR at the centre", 0, 1, 0, ValueKind::SwrPhase, u" 0: 1 U ∠ 0deg"_s,
         u" 0: 1 u ∠ 0deg"_s},
        {"angle above 100 cut to eight characters", 2, 0.5, 123.456789, ValueKind::ReflectionPolar,
         u" 2: 500mU ∠ 123.456deg"_s, u" 2: 500mu ∠ 123.456deg"_s},
        {"negative angle cut to eight characters", 12, 3, -135.123456, ValueKind::SwrPhase,
         u" 12: 3 U ∠-135.123deg"_s, u" 12: 3 u ∠-135.123deg"_s},
        {"rectangular reflection coefficient", 4, 0.5, -0.25, ValueKind::ReflectionRect,
         u" 4: 500m-j250mU"_s, u" 4: 500m-j250mu"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(points::entryText(row.index, row.first, row.second, row.kind), row.entry);
        EXPECT_EQ(points::printedLineText(row.index, row.first, row.second, row.kind), row.printed);
    }
}

TEST(EntryTextTest, MouseReadout)
{
    struct Row
    {
        const char *name;
        rf::Complex value;
        // Selects S instead of Ω as the unit.
        bool admittance;
        QString expected;
    };
    // The parts stand one blank further apart than in a marker entry. In the corner row each
    // number is cut to six characters, minus included: 109.756 becomes 109.75, not 109.76, and
    // -37.8048 keeps two decimals.
    const Row rows[] = {
        {"centre of an impedance chart", {50, 0}, false, u"50  +j0 Ω"_s},
        {"centre of an admittance chart", {0.02, -0.0}, true, u"20m +j0 S"_s},
        {"negative reactance", {10, -5}, false, u"10  -j5 Ω"_s},
        {"negative resistance of a corner",
         {-37.8048780487805, 109.756097560976},
         false,
         u"-37.80  +j109.75 Ω"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(points::mouseReadoutText(row.value, row.admittance), row.expected);
    }
}

} // namespace
