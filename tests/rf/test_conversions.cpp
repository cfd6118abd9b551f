// Conversions between impedance, reflection coefficient, SWR and polar form,
// and the element and line formulas, with the program's value of pi.
#include "rf/conversions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using rf::Complex;

// A real 50 ohm reference keeps the expected values easy to check by hand: 100 ohm gives (100 -
// 50) / (100 + 50) = 1/3.
constexpr Complex kZo{50, 0};
constexpr double kPi = 3.14159265354; // the program's piValue
// Both factors come from the same shortened pi, so they undo each other, but each alone is off by
// about 1.6 parts in 1e11.
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;

TEST(ConversionsTest, ImpedanceAndReflection)
{
    struct Row
    {
        const char *name;
        Complex got, expected;
    };
    // Two rows sit on a zero denominator: -50 + Zo in the forward direction and 1 - gamma for the
    // open circuit, where 1e30 times 50 gives 5e31.
    const Row rows[] = {
        {"matched load reflects nothing", rf::impedanceToGamma(50, 0, kZo), {0, 0}},
        {"short circuit reflects -1", rf::impedanceToGamma(0, 0, kZo), {-1, 0}},
        {"100 ohm on 50 reflects 1/3", rf::impedanceToGamma(100, 0, kZo), {1.0 / 3.0, 0}},
        {"-Zo makes the guard give infinity", rf::impedanceToGamma(-50, 0, kZo), rf::kInfinite},
        {"Zo is taken from the caller", rf::impedanceToGamma(1, 0, {1, 0}), {0, 0}},
        {"open circuit reads as 1e30*Zo", rf::gammaToImpedance(1, 0, kZo), {5e31, 0}},
        {"gamma -1 is a short", rf::gammaToImpedance(-1, 0, kZo), {0, 0}},
        {"admittance of R + jX", rf::invertPair(3, 4), {0.12, -0.16}},
        {"admittance of zero is infinite", rf::invertPair(0, 0), rf::kInfinite},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Real parts reach 5e31, so they need a comparison that scales with the value; a fixed
        // tolerance would not suit them.
        EXPECT_DOUBLE_EQ(row.got.re, row.expected.re);
        EXPECT_NEAR(row.got.im, row.expected.im, 1e-15);
    }

    // The round trip covers a complex load: 30 - j20 gives a gamma of about -0.176 - j0.294, which
    // must lead back to the same impedance.
    const Complex g = rf::impedanceToGamma(30, -20, kZo);
    const Complex z = rf::gammaToImpedance(g.re, g.im, kZo);
    EXPECT_NEAR(z.re, 30, 1e-12);
    EXPECT_NEAR(z.im, -20, 1e-12);
}

TEST(ConversionsTest, Swr)
{
    EXPECT_DOUBLE_EQ(rf::gammaToSwr({0, 0}), 1.0);
    // The magnitude of 0.3 - j0.4 is 0.5, so the ratio is 1.5 / 0.5 = 3.
    EXPECT_DOUBLE_EQ(rf::gammaToSwr({0.3, -0.4}), 3.0);
    EXPECT_EQ(rf::gammaToSwr({0, -1}), 1e30);
    EXPECT_EQ(rf::gammaToSwr({2, 0}), 1e30) << "beyond the rim is total reflection too";
    EXPECT_EQ(rf::gammaToSwr(rf::kInfinite), 1e30);
    EXPECT_DOUBLE_EQ(rf::swrToGammaMagnitude(1), 0.0);
    EXPECT_DOUBLE_EQ(rf::swrToGammaMagnitude(3), 0.5);
}

TEST(ConversionsTest, RectToPolar)
{
    struct Row
    {
        const char *name;
        double re, im, magnitude, angle;
    };
    // On the imaginary axis im / re has no finite value, and in the third quadrant the quotient
    // alone would give +45 instead of -135.
    const Row rows[] = {
        {"negative imaginary axis", 0, -1, 1, -90},
        {"positive imaginary axis", 0, 2, 2, 90},
        {"negative real axis is +180", -1, 0, 1, 180},
        {"origin", 0, 0, 0, 0},
        {"third quadrant", -1, -1, std::sqrt(2.0), -135},
        {"fourth quadrant", 3, -4, 5, -53.130102354},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const rf::Polar p = rf::rectToPolar(row.re, row.im, kPi, kRadToDeg);
        EXPECT_DOUBLE_EQ(p.magnitude, row.magnitude);
        EXPECT_NEAR(p.angleDeg, row.angle, 1e-8);
    }

    // radToDeg is built on piValue, a little below the true pi, so angles
    // from atan come out slightly large.
    const rf::Polar diagonal = rf::rectToPolar(1, 1, kPi, kRadToDeg);
    EXPECT_DOUBLE_EQ(diagonal.magnitude, std::sqrt(2.0));
    // The expected excess is 45 * 1.6e-11, about 7e-10 degrees.
    EXPECT_GT(diagonal.angleDeg - 45.0, 6e-10);
    EXPECT_LT(diagonal.angleDeg - 45.0, 8e-10);
    const double second = rf::rectToPolar(-1, 1, kPi, kRadToDeg).angleDeg;
    // Here the same excess falls on the -45 that is added to 180, so the sum lands just below 135.
    // An angle taken directly from atan2 would land above it and fail.
    EXPECT_LT(second, 135.0);
    EXPECT_GT(second, 135.0 - 1e-9);
}

TEST(ConversionsTest, PolarToRect)
{
    const Complex up = rf::polarToRect(1, 90, kDegToRad);
    // The cosine of piValue / 2 is half the shortfall of piValue, about 2.5e-11.
    EXPECT_GT(up.re, 2e-11) << "piValue / 2 is not quite a right angle";
    EXPECT_LT(up.re, 3e-11);
    EXPECT_DOUBLE_EQ(up.im, 1.0);

    const Complex z = rf::polarToRect(2, -60, kDegToRad);
    EXPECT_NEAR(z.re, 1.0, 1e-9);
    EXPECT_NEAR(z.im, -std::sqrt(3.0), 1e-9);
}

TEST(ConversionsTest, ElementAndLineFormulas)
{
    const double f = 1e9;
    EXPECT_DOUBLE_EQ(rf::inductiveReactance(1e-9, kPi, f), 2 * kPi);
    EXPECT_NEAR(rf::capacitiveReactance(1e-12, kPi, f), -159.1549431, 1e-6);
    EXPECT_DOUBLE_EQ(rf::wavelengthOf(f), 0.299792458);
    // 2 * pi * 1e9 / 299792458 is about 20.958 radians per metre.
    EXPECT_NEAR(rf::phaseConstant(f, 1), 20.958450, 1e-6);
    // The phase constant uses its own literal pi, not piValue.
    EXPECT_EQ(rf::phaseConstant(rf::kSpeedOfLight, 1), 2 * 3.14159265359);
    EXPECT_EQ(rf::phaseConstant(rf::kSpeedOfLight, 4), 4 * 3.14159265359);
}

} // namespace
