// Input impedance of a lossless line section, including the exact quarter
// and three-quarter wave lengths where the tangent is replaced by +/-1e9.
#include "rf/lineimpedance.h"

#include "rf/conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <random>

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

// Loads near the open and the short circuit, where the complex quotient
// cancels the resistance to noise: the end keeps both parts as an oracle in
// quadruple precision works them out from the same tangent, and never a
// resistance below 0.
TEST_F(LineImpedanceTest, EndKeepsTheResistanceNearTheOpenAndShortCircuits)
{
    using Quad = __float128;
    const double lambda = rf::wavelengthOf(kFrequency);
    const double beta = rf::phaseConstant(kFrequency, 1.0);
    // Z0 (ZL + j Z0 t) / (Z0 + j ZL t), with Z0 = 50.
    const auto oracle = [](Complex load, double tangent) {
        const Quad r = load.re, x = load.im, t = tangent, z0 = 50;
        const Quad nRe = r, nIm = x + z0 * t;
        const Quad dRe = z0 - x * t, dIm = r * t;
        const Quad d2 = dRe * dRe + dIm * dIm;
        return std::pair<double, double>(double(z0 * (nRe * dRe + nIm * dIm) / d2),
                                         double(z0 * (nIm * dRe - nRe * dIm) / d2));
    };
    std::mt19937_64 random(18);
    std::uniform_real_distribution<double> fraction(0.01, 0.49);
    int negativeBefore = 0;
    for (const Complex load : {Complex{50, 6.2831853e9}, Complex{50, 6.9115038e10},
                               Complex{50, 1e18}, Complex{50, -2e18}, Complex{1e-3, -7e9},
                               Complex{2e-9, 1e-7}, Complex{0.5, 1e-12}}) {
        for (int i = 0; i < 200; ++i) {
            const double metres = fraction(random) * lambda;
            const Complex end = rf::lineEndImpedance(load, 50, metres, kFrequency, kPi);
            const auto [re, im] = oracle(load, std::tan(beta * metres));
            SCOPED_TRACE(testing::Message() << load.re << "+j" << load.im << " over " << metres);
            ASSERT_GE(end.re, 0.0);
            EXPECT_NEAR(end.re, re, 1e-12 * re);
            EXPECT_NEAR(end.im, im, 1e-12 * std::fabs(im));
            negativeBefore += input(load, metres).re < 0.0;
        }
    }
    // The quotient alone does go below 0 here: these cases hold the fault.
    EXPECT_GT(negativeBefore, 0);
}

} // namespace
