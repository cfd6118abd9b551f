// Input impedance of a lossless line section, including the exact quarter
// and three-quarter wave lengths where the tangent is replaced by +/-1e9.
#include "rf/lineimpedance.h"

#include "rf/conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using rf::Complex;

constexpr double kPi = 3.14159265354; // the program's piValue
constexpr double kFrequency = 1e9;
constexpr Complex kLine{50, 0};

class LineImpedanceTest : public ::testing::Test
{
protected:
    static Complex input(Complex load, double metres)
    {
        return rf::lineInputImpedance(load, kLine, metres, kFrequency, kPi);
    }

    // A length whose fraction of a wavelength, as the function computes it,
    // is exactly `fraction`; `wavelengths` says where to start looking.
    static double exactLength(double wavelengths, double fraction)
    {
        const double beta = rf::phaseConstant(kFrequency, 1.0);
        double l = wavelengths * 2.0 * kPi / beta;
        for (int i = 0; i < 1000; ++i) {
            const double e = beta * l / (2.0 * kPi);
            const double f = e - std::floor(e);
            if (f == fraction)
                return l;
            l = std::nextafter(l, f < fraction ? 1.0 : 0.0);
        }
        ADD_FAILURE() << "no exact length near " << wavelengths << " wavelengths";
        return std::numeric_limits<double>::quiet_NaN();
    }
};

TEST_F(LineImpedanceTest, OrdinaryLengths)
{
    const double lambda = rf::wavelengthOf(kFrequency);
    struct Row
    {
        const char *name;
        Complex load;
        double metres;
        Complex expected;
        double tolerance;
    };
    const Row rows[] = {
        {"zero length gives the load", {30, -40}, 0.0, {30, -40}, 1e-12},
        {"half wave repeats the load", {30, -40}, lambda / 2, {30, -40}, 1e-6},
        {"quarter wave inverts 100 ohm to 25", {100, 0}, lambda / 4, {25, 0}, 1e-6},
        {"matched load at any length", kLine, 0.37, kLine, 1e-12},
        {"shorted eighth wave is +j50", {0, 0}, lambda / 8, {0, 50}, 1e-6},
        {"open eighth wave is -j50", rf::kInfinite, lambda / 8, {0, -50}, 1e-6},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const Complex z = input(row.load, row.metres);
        EXPECT_NEAR(z.re, row.expected.re, row.tolerance);
        EXPECT_NEAR(z.im, row.expected.im, row.tolerance);
    }
}

TEST_F(LineImpedanceTest, ExactQuarterAndThreeQuarterUseLargeTangent)
{
    struct Row
    {
        const char *name;
        double wavelengths, fraction, reactance;
    };
    const Row rows[] = {
        {"quarter wave: shorted line reads +j50e9", 0.25, 0.25, 5e10},
        {"quarter past one wave", 1.25, 0.25, 5e10},
        {"three-quarter wave: -j50e9", 0.75, 0.75, -5e10},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const double l = exactLength(row.wavelengths, row.fraction);
        // With a short, Z0 (j Z0 t) / Z0 shows t itself.
        const Complex shorted = input({0, 0}, l);
        EXPECT_DOUBLE_EQ(shorted.re, 0.0);
        EXPECT_DOUBLE_EQ(shorted.im, row.reactance);
        const Complex inverted = input({100, 0}, l);
        EXPECT_NEAR(inverted.re, 25.0, 1e-6);
        EXPECT_NEAR(inverted.im, 0.0, 1e-6);
    }
}

TEST_F(LineImpedanceTest, VanishingDenominatorGivesInfiniteQuotient)
{
    // At the exact quarter wave t = 1e9, so a load of +j50e-9 makes the
    // denominator Z0 + j ZL t exactly zero.
    const Complex load{0, 5e-8};
    ASSERT_EQ(load.im * 1e9, 50.0);
    const Complex z = input(load, exactLength(0.25, 0.25));
    EXPECT_EQ(z, (Complex{5e31, 0}));
}

} // namespace
