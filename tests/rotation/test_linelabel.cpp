// Reading a line section back from its label: the split at the ohm sign and
// the terminator, bounded by the label's 50 characters, and every number
// read with its prefix letter.
#include "rotation/linelabel.h"

#include "app/startup.h"
#include "points/pointlist.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The terminator belongs to the case because it depends on the unit of the length: λ for
// wavelengths, the closing bracket for metres and the d of "deg" for degrees.
struct SplitCase
{
    const char *name;
    QString label;
    QChar terminator;
    QString before, after;
};

TEST(SplitLineLabel, SplitsAtTheOhmSignAndTheTerminator)
{
    const QString pad(50, u' ');
    // Metres end at the bracket, so "100mm" keeps its unit letter in the split; the reader has to
    // tell the milli from the metre afterwards. The padded case holds ten characters of label and
    // forty blanks, and the blanks must not reach either part.
    const SplitCase cases[] = {
        {"wavelengths", u"[50Ω/.25λ]"_s, u'λ', u"50"_s, u".25"_s},
        {"metres keep their unit letter", u"[50Ω/100mm]"_s, u']', u"50"_s, u"100mm"_s},
        {"degrees stop at d", u"[75Ω/-30deg]"_s, u'd', u"75"_s, u"-30"_s},
        {"prefix letters stay", u"[1kΩ/250mλ]"_s, u'λ', u"1k"_s, u"250m"_s},
        {"stored label padded to 50", (u"[50Ω/.25λ]"_s + pad).left(50), u'λ', u"50"_s, u".25"_s},
        {"no terminator ends at the label's end", u"[50Ω/.25"_s, u'λ', u"50"_s, u".25"_s},
        {"empty label", QString(), u'λ', QString(), QString()},
    };
    for (const SplitCase &c : cases) {
        SCOPED_TRACE(c.name);
        const rotation::LineSplit s = rotation::splitLineLabel(c.label, c.terminator);
        EXPECT_EQ(s.before, c.before);
        EXPECT_EQ(s.after, c.after);
    }
}

TEST(SplitLineLabel, NeverReadsPastFiftyCharacters)
{
    // No ohm sign within the first 50 characters, one far behind them.
    const QString noOhm = u"["_s + QString(70, u'5') + u"Ω/1λ]"_s;
    // The opening bracket takes one of the 50 characters, which leaves 49 fives before the limit.
    // The ohm sign behind them must not be found, so the second part stays empty.
    rotation::LineSplit s = rotation::splitLineLabel(noOhm, u'λ');
    EXPECT_EQ(s.before, QString(49, u'5'));
    EXPECT_TRUE(s.after.isEmpty());

    // An ohm sign, then no terminator before the 50th character.
    const QString noEnd = u"[50Ω/"_s + QString(80, u'7') + u"λ"_s;
    // "[50Ω/" takes five characters, so 45 of the 80 sevens lie within the limit.
    s = rotation::splitLineLabel(noEnd, u'λ');
    EXPECT_EQ(s.before, u"50"_s);
    EXPECT_EQ(s.after, QString(45, u'7'));
}

class ReadLineLabel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setDefaults(state);
        setConstants(state);
        points::clearPoints(state);
        points::addPoint(state, 100, 0, ValueKind::Impedance, QString(), QString());
    }

    // The new point is 40 + j30 whatever the label, so the section read back can come from the
    // label and code but not from the point's own impedance.
    rotation::LineSection committed(const QString &label, const QString &code)
    {
        points::addPoint(state, 40, 30, ValueKind::Impedance, label, code);
        return rotation::readLineLabel(state, state.lastPoint);
    }

    // Computed from the state at each call, so it follows a test that changes the frequency.
    double wavelength() const { return 299792458.0 / state.frequencyHz; }

    AppState state;
};

TEST_F(ReadLineLabel, ReadsImpedanceAndLengthWithTheirPrefixLetters)
{
    struct Case
    {
        const char *name;
        QString label, code;
        double impedance, wavelengths;
    };
    // Expected lengths are in wavelengths: 100 mm becomes 0.1 / 0.2998, about 0.334, and the check
    // multiplies it back to 0.1 m. A phase is divided by 360, so -45 degrees gives -0.125 and a
    // negative length.
    const Case cases[] = {
        {"quarter wave", u"[50Ω/.25λ]"_s, u"LW"_s, 50, 0.25},
        {"kilo-ohm and milli-wavelength", u"[1kΩ/250mλ]"_s, u"LW"_s, 1000, 0.25},
        {"metres: a final m before the unit is milli", u"[50Ω/100mm]"_s, u"LM"_s, 50,
         0.1 / (299792458.0 / 1e9)},
        {"plain metres", u"[75Ω/.3m]"_s, u"LM"_s, 75, 0.3 / (299792458.0 / 1e9)},
        {"negative phase", u"[50Ω/-45deg]"_s, u"LP"_s, 50, -45.0 / 360.0},
        {"phase with a prefix on the impedance", u"[1.2kΩ/90deg]"_s, u"LP"_s, 1200, 0.25},
    };
    // The metre rows above are worked out for 1 GHz and would be wrong at another default.
    ASSERT_EQ(state.frequencyHz, 1e9);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const rotation::LineSection s = committed(c.label, c.code);
        EXPECT_EQ(s.lineImpedance.re, c.impedance);
        EXPECT_EQ(s.lineImpedance.im, 0.0);
        EXPECT_NEAR(s.lengthMetres, c.wavelengths * wavelength(),
                    1e-9 * std::fabs(c.wavelengths * wavelength()));
    }
}

// Read back, a length in degrees is the very length the window drew: the
// window's wavelength x n / 360, to the last bit.
TEST_F(ReadLineLabel, DegreesComeBackAsTheWindowTurnedThemIntoMetres)
{
    // Seventeen significant digits bring a double back from its text unchanged, which the exact
    // comparison needs.
    for (const double n : {180.0, -45.0, 961.1e9}) {
        committed(u"[50Ω/"_s + QString::number(n, 'g', 17) + u"deg]"_s, u"LP"_s);
        // Multiplying before dividing matters: n / 360 taken first can round differently in the
        // last bit.
        EXPECT_EQ(rotation::readLineLabel(state, state.lastPoint).lengthMetres,
                  wavelength() * n / 360.0)
            << n;
    }
}

TEST_F(ReadLineLabel, LengthFollowsTheCurrentFrequency)
{
    committed(u"[50Ω/.25λ]"_s, u"LW"_s);
    // The stored label stays as it is; .25λ shrinks from about 75 mm at 1 GHz to about 37.5 mm at
    // 2 GHz.
    state.frequencyHz = 2e9;
    EXPECT_NEAR(rotation::readLineLabel(state, state.lastPoint).lengthMetres,
                0.25 * 299792458.0 / 2e9, 1e-15);
    // "LM" is a physical length whatever the frequency.
    committed(u"[50Ω/100mm]"_s, u"LM"_s);
    EXPECT_DOUBLE_EQ(rotation::readLineLabel(state, state.lastPoint).lengthMetres, 0.1);
}

TEST_F(ReadLineLabel, IndexOutsideTheTableReadsNothing)
{
    // One below the first slot and one past the last; both give a zero section.
    for (int index : {-1, kPointSlots}) {
        const rotation::LineSection s = rotation::readLineLabel(state, index);
        EXPECT_EQ(s.lineImpedance.re, 0.0);
        EXPECT_EQ(s.lengthMetres, 0.0);
    }
}

} // namespace
