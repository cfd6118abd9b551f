// A stored point lists as the value that was typed: the trip through the
// reflection coefficient and back must not show in the cut texts, and
// values far beyond the ordinary read back finite.
#include "app/startup.h"
#include "points/entrytext.h"
#include "points/pointlist.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr double kE12[] = {1.0, 1.2, 1.5, 1.8, 2.2, 2.7, 3.3, 3.9, 4.7, 5.6, 6.8, 8.2};

struct ListedRow
{
    double first, second;
    ValueKind stored, listed;
    QString entry;
};

class ListedValuesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setConstants(state);
        state.zo = {50, 0};
        points::clearPoints(state);
    }

    // The entry of the typed value after storing it and reading it back,
    // next to the entry of the typed value itself.
    void expectListedAsTyped(double first, double second, ValueKind kind)
    {
        points::clearPoints(state);
        points::addPoint(state, first, second, kind, QString(), QString());
        const points::PointValues back = points::readPoint(state, 0, kind);
        EXPECT_EQ(points::entryText(0, back.first, back.second, kind).toStdString(),
                  points::entryText(0, first, second, kind).toStdString())
            << first << " " << second;
    }

    // The entry of a value stored in one notation and listed in another.
    void expectListed(const ListedRow &row)
    {
        points::clearPoints(state);
        points::addPoint(state, row.first, row.second, row.stored, QString(), QString());
        const points::PointValues v = points::readPoint(state, 0, row.listed);
        EXPECT_EQ(points::entryText(0, v.first, v.second, row.listed).toStdString(),
                  row.entry.toStdString());
    }

    AppState state;
};

// Typed the way a user types them: the decimal text, not a computed double.
double e12Value(double mantissa, int decade)
{
    return std::stod(std::to_string(mantissa) + "e" + std::to_string(decade));
}

TEST_F(ListedValuesTest, E12ImpedancesAndAdmittancesListAsTyped)
{
    for (const double m : kE12) {
        for (int decade = -1; decade <= 5; ++decade) { // 100 mohm to 820 kohm
            const double v = e12Value(m, decade);
            expectListedAsTyped(v, 0, ValueKind::Impedance);
            expectListedAsTyped(v, v, ValueKind::Impedance);
            expectListedAsTyped(v, -v, ValueKind::Impedance);
            expectListedAsTyped(50, v, ValueKind::Impedance);
        }
        for (int decade = -7; decade <= 1; ++decade) { // 100 nS to 82 S
            const double v = e12Value(m, decade);
            expectListedAsTyped(v, 0, ValueKind::Admittance);
            expectListedAsTyped(v, -v, ValueKind::Admittance);
            expectListedAsTyped(0.02, v, ValueKind::Admittance);
        }
    }
}

TEST_F(ListedValuesTest, E12ReflectionCoefficientsListAsTyped)
{
    for (const double m : kE12) {
        for (int decade = -3; decade <= -1; ++decade) {
            for (int angle = -165; angle <= 180; angle += 15)
                expectListedAsTyped(e12Value(m, decade), angle, ValueKind::ReflectionPolar);
        }
    }
}

TEST_F(ListedValuesTest, ExamplesOfRoundTripNoise)
{
    const struct
    {
        double first, second;
        ValueKind kind;
        QString entry;
    } rows[] = {
        {10, 100, ValueKind::Impedance, u" 0: 10 +j100 Ω"_s},
        {1, 0, ValueKind::Impedance, u" 0: 1 +j0 Ω"_s},
        {0.1, 120, ValueKind::ReflectionPolar, u" 0: 100mU ∠ 120deg"_s},
        {0.5, 360, ValueKind::ReflectionPolar, u" 0: 500mU ∠ 0deg"_s},
    };
    for (const auto &row : rows) {
        points::clearPoints(state);
        points::addPoint(state, row.first, row.second, row.kind, QString(), QString());
        const points::PointValues back = points::readPoint(state, 0, row.kind);
        EXPECT_EQ(points::entryText(0, back.first, back.second, row.kind).toStdString(),
                  row.entry.toStdString());
    }
}

// Each part is rounded and cut on its own, so a small part beside a large
// one keeps its digits.
TEST_F(ListedValuesTest, EachPartIsWrittenOnItsOwn)
{
    const ListedRow rows[] = {
        {848.5e-9, 90, ValueKind::Impedance, ValueKind::Impedance, u" 0: 848.5n+j90 Ω"_s},
        {848.5e-9, 90, ValueKind::Impedance, ValueKind::Admittance, u" 0: 104.75p-j11.111mS"_s},
        {-662.99, -34.5e12, ValueKind::Impedance, ValueKind::Impedance, u" 0: -662.9 -j34500GΩ"_s},
        {1e-9, 50, ValueKind::Admittance, ValueKind::Admittance, u" 0: 1n+j50 S"_s},
    };
    for (const ListedRow &row : rows)
        expectListed(row);
}

// A point given as a reflection coefficient on the unit circle is a pure
// reactance: the rounding of cos and sin, magnified near the open circuit,
// is no resistance. Parts typed as such, and parts above the rounding, stay.
TEST_F(ListedValuesTest, ReflectionCoefficientRoundingIsNoPart)
{
    const ListedRow rows[] = {
        {1, 90, ValueKind::ReflectionPolar, ValueKind::Impedance, u" 0: 0 +j50 Ω"_s},
        {1, -38.646, ValueKind::ReflectionPolar, ValueKind::Impedance, u" 0: 0 -j142.59 Ω"_s},
        {1, 1, ValueKind::ReflectionPolar, ValueKind::Impedance, u" 0: 0 +j5.7294kΩ"_s},
        {1, 0.001, ValueKind::ReflectionPolar, ValueKind::Impedance, u" 0: 0 +j5.7295MΩ"_s},
        {1, 179.9, ValueKind::ReflectionPolar, ValueKind::Admittance, u" 0: 0 -j22.918 S"_s},
        {1e30, 90, ValueKind::SwrPhase, ValueKind::Impedance, u" 0: 0 +j50 Ω"_s},
        {0, 1, ValueKind::ReflectionRect, ValueKind::Impedance, u" 0: 0 +j50 Ω"_s},
        {0.6, 0.8, ValueKind::ReflectionRect, ValueKind::Admittance, u" 0: 0 -j10mS"_s},
        // Above the rounding of Γ: kept.
        {1 - 1e-12, 90, ValueKind::ReflectionPolar, ValueKind::Impedance, u" 0: 49.996p+j50 Ω"_s},
        {0.5, 0, ValueKind::ReflectionPolar, ValueKind::Impedance, u" 0: 150 +j0 Ω"_s},
        // Typed as an impedance: never cut.
        {1e-20, 50, ValueKind::Impedance, ValueKind::Impedance, u" 0: 1E-08p+j50 Ω"_s},
    };
    for (const ListedRow &row : rows)
        expectListed(row);
}

// Squaring such values overflows a double; stored, they read back finite
// in every notation: drawn at the open or short circuit, listed as typed.
TEST_F(ListedValuesTest, HugeValuesReadBackFiniteInEveryNotation)
{
    const struct
    {
        const char *name;
        double first, second;
        ValueKind kind;
        QString entry;
    } rows[] = {
        {"resistance past the square limit", 1.4e154, 0, ValueKind::Impedance,
         u" 0: 14E144G+j0 Ω"_s},
        {"huge reactance", 50, -1e200, ValueKind::Impedance, u" 0: 50 -j1E+191GΩ"_s},
        {"huge conductance", 1e200, 1e200, ValueKind::Admittance, u" 0: 1E+191G+j1E+191GS"_s},
        {"huge reflection magnitude", 1e308, 0, ValueKind::ReflectionPolar,
         u" 0: 1E+299GU ∠ 0deg"_s},
        {"huge reflection magnitude off the axis", 1e308, -45, ValueKind::ReflectionPolar,
         u" 0: 1E+299GU ∠-45deg"_s},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(points::isStorable(state, row.first, row.second, row.kind));
        points::clearPoints(state);
        points::addPoint(state, row.first, row.second, row.kind, QString(), QString());
        ASSERT_EQ(state.lastPoint, 0);
        for (int k = 0; k <= 4; ++k) {
            const points::PointValues v = points::readPoint(state, 0, ValueKind(k));
            EXPECT_TRUE(std::isfinite(v.first) && std::isfinite(v.second)) << "kind " << k;
        }
        const points::PointValues back = points::readPoint(state, 0, row.kind);
        EXPECT_EQ(points::entryText(0, back.first, back.second, row.kind).toStdString(),
                  row.entry.toStdString());
    }
}

// A Zo of 1e160 (as a settings file may hold it) squares past the double
// range in every conversion; the points stay sound.
TEST_F(ListedValuesTest, HugeZoKeepsThePointsFinite)
{
    state.zo = {1e160, 0};
    EXPECT_TRUE(points::isUsableZo(state, state.zo));
    points::addPoint(state, 3e160, 0, ValueKind::Impedance, QString(), QString());
    ASSERT_EQ(state.lastPoint, 0);
    EXPECT_NEAR(state.points[0].gamma.re, 0.5, 1e-12);
    const points::PointValues z = points::readPoint(state, 0, ValueKind::Impedance);
    EXPECT_DOUBLE_EQ(z.first, 3e160);
    const points::PointValues y = points::readPoint(state, 0, ValueKind::Admittance);
    EXPECT_DOUBLE_EQ(y.first, 1 / 3e160);

    // A resistance that rounds to the open circuit against a Zo of 1e290 is
    // drawn there, and still reads back as itself.
    state.zo = {1e290, 0};
    points::clearPoints(state);
    points::addPoint(state, 1e307, 0, ValueKind::Impedance, QString(), QString());
    ASSERT_EQ(state.lastPoint, 0);
    EXPECT_EQ(points::readPoint(state, 0, ValueKind::Impedance).first, 1e307);
}

TEST_F(ListedValuesTest, ValuesThatWouldReadBackNonFiniteAreNotStored)
{
    const double nan = std::nan("");
    const struct
    {
        const char *name;
        rf::Complex zo;
        double first, second;
        ValueKind kind;
    } rows[] = {
        {"not a number", {50, 0}, nan, 0, ValueKind::Impedance},
        {"infinite angle", {50, 0}, 0.5, HUGE_VAL, ValueKind::ReflectionPolar},
        {"SWR of -1", {50, 0}, -1, 0, ValueKind::SwrPhase},
        {"open circuit against a huge Zo", {1e290, 0}, 1, 0, ValueKind::ReflectionPolar},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        state.zo = row.zo;
        points::clearPoints(state);
        EXPECT_FALSE(points::isStorable(state, row.first, row.second, row.kind));
        points::addPoint(state, row.first, row.second, row.kind, QString(), QString());
        EXPECT_EQ(state.lastPoint, -1);
        EXPECT_EQ(state.activePoint, -1);
    }
}

TEST_F(ListedValuesTest, UsableZo)
{
    const struct
    {
        rf::Complex zo;
        bool usable;
    } rows[] = {
        {{50, 0}, true},     {{1e-300, -1e-300}, true}, {{1e160, 1e160}, true},
        {{1e290, 0}, false}, {{50, 1e300}, false},      {{0, 50}, false},
        {{-50, 0}, false},   {{HUGE_VAL, 0}, false},    {{50, std::nan("")}, false},
    };
    for (const auto &row : rows)
        EXPECT_EQ(points::isUsableZo(state, row.zo), row.usable) << row.zo.re << " " << row.zo.im;
}

} // namespace
