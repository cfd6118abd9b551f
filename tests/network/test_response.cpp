// A network's response against an independent ABCD cascade, its open and
// short circuits and gaps, and loads that vary with frequency.
#include "network/response.h"

#include "cascade.h"
#include "network/linephase.h"
#include "rf/conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

using network::Element;
using network::Load;
using network::Network;
using network::Sample;

constexpr double kPi = 3.14159265354; // the program's piValue
constexpr double kF0 = 1e9;
constexpr rf::Complex kZo{50, 0};
// Line lengths in the rows below are given in metres as fractions of this wavelength, so their
// electrical length holds at kF0 only and changes over a sweep.
const double kLambda = rf::wavelengthOf(kF0);

// The elements run from the load towards the input. The order is part of the value: the rows at 0
// Hz below give an open or a short depending on which element comes last.
Network chain(rf::Complex load, std::vector<Element> elements)
{
    return {Load::impedance(load), std::move(elements), kPi};
}

// Takes no account of s.valid, so it can be asked of gaps as well. Infinity fails as much as NaN
// does, which is why total reflection has to come back as a large finite SWR.
bool allFinite(const Sample &s)
{
    return std::isfinite(s.impedance.re) && std::isfinite(s.impedance.im) &&
           std::isfinite(s.gamma.re) && std::isfinite(s.gamma.im) && std::isfinite(s.swr) &&
           std::isfinite(s.returnLossDb) && std::isfinite(s.impedanceMagnitude);
}

TEST(NetworkResponse, AgreesWithAnIndependentCascade)
{
    // Dividing a wanted reactance or susceptance by this angular frequency gives the L or C that
    // has it at kF0: 20 / w0 is an inductor of 20 ohm, 0.04 / w0 a capacitor of 0.04 S.
    const double w0 = 2 * kPi * kF0;
    struct Row
    {
        const char *name;
        rf::Complex load;
        std::vector<Element> elements;
    };
    // The first three rows match to 50 ohm at kF0. In the second, 10 ohm plus j20 has the
    // admittance (10 - j20) / 500 = 0.02 - j0.04 S; the capacitor adds j0.04 and leaves 0.02 S,
    // which is 50 ohm. In the third, the quarter wave gives 5000 / 100 = 50 ohm.
    const Row rows[] = {
        {"shunt C then series L, 100 to 50 ohm",
         {100, 0},
         {Element::parallelC(1.5915e-12), Element::seriesL(7.9577e-9)}},
        {"series L then shunt C, 10 to 50 ohm",
         {10, 0},
         {Element::seriesL(20 / w0), Element::parallelC(0.04 / w0)}},
        {"quarter-wave transformer, 100 to 50 ohm",
         {100, 0},
         {Element::line({std::sqrt(5000.0), 0}, kLambda / 4)}},
        {"line, then a stub-like parallel susceptance",
         {25, -30},
         {Element::line({50, 0}, 0.1 * kLambda), Element::parallelB(-0.02, kF0)}},
        {"ten mixed elements",
         {30, 20},
         {Element::seriesR(5), Element::parallelC(2e-12), Element::seriesL(3e-9),
          Element::line({75, 0}, 0.13 * kLambda), Element::parallelB(0.01, kF0),
          Element::seriesX(-20, kF0), Element::seriesY({0.01, -0.02}),
          Element::parallelZ({100, 50}), Element::parallelR(200), Element::seriesC(4e-12)}},
        {"a line of complex impedance, and a parallel L",
         {80, -10},
         {Element::line({50, -5}, 0.37 * kLambda), Element::parallelL(12e-9)}},
    };
    // The sweep starts above 0 Hz, where the reactances are still finite and the cascade has
    // ordinary numbers to compare. The step is 2.95 GHz / 300, so kF0 falls between two points and
    // the exact match is approached but not sampled.
    const std::vector<double> hz = network::linearFrequencies(0.05 * kF0, 3 * kF0, 301);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<Sample> got = network::evaluate(chain(row.load, row.elements), kZo, hz);
        for (std::size_t k = 0; k < hz.size(); ++k) {
            const cascade::C z =
                cascade::inputImpedance(row.elements, cascade::toC(row.load), hz[k]);
            const cascade::C g = cascade::gammaOf(z, cascade::toC(kZo));
            // A failed ASSERT leaves the whole test, so one bad frequency is reported once and the
            // rows after it do not run.
            ASSERT_TRUE(got[k].valid) << hz[k];
            const cascade::C gotZ(got[k].impedance.re, got[k].impedance.im);
            // The tolerance follows |z| because the impedance changes by orders of magnitude over
            // the sweep; gamma is compared with an absolute one.
            ASSERT_LE(std::abs(gotZ - z), 1e-9 * std::abs(z)) << hz[k];
            ASSERT_LE(std::abs(cascade::C(got[k].gamma.re, got[k].gamma.im) - g), 1e-9) << hz[k];
            // SWR and return loss read back as |gamma|: near a match their
            // own relative errors grow without bound.
            const double m = std::abs(g);
            // Inverts SWR = (1 + m) / (1 - m): an SWR of 3 gives 2 / 4 = 0.5. The next line does
            // the same for decibels, where 20 dB gives 0.1.
            EXPECT_NEAR((got[k].swr - 1) / (got[k].swr + 1), m, 1e-9);
            EXPECT_NEAR(std::pow(10.0, -got[k].returnLossDb / 20), m, 1e-9);
            EXPECT_NEAR(got[k].impedanceMagnitude, std::abs(z), 1e-9 * std::abs(z));
        }
    }
}

// At 0 Hz a capacitor in series and an inductor in parallel are an open and
// a short circuit: values, with whichever comes last winning. What has no
// value is a gap, and no sample carries a NaN.
TEST(NetworkResponse, OpenShortAndGaps)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    // An open reflects +1 and a short -1 whatever the reference impedance, so these two hold for
    // any row.
    const std::optional<rf::Complex> open = rf::Complex{1, 0};
    const std::optional<rf::Complex> shorted = rf::Complex{-1, 0};
    struct Row
    {
        const char *name;
        Network network;
        double hz;
        bool valid;
        std::optional<rf::Complex> gamma; // where it is checked
    };
    // Some values by hand: the line at 0 Hz leaves (100 - 50) / (100 + 50) = 1/3. The open load
    // with the capacitor is -j50 ohm, and (-50 - j50) / (50 - j50) = -j. A positive X grows with
    // frequency, so 10 ohm becomes 11 at 1.1 kF0; the input is then -50 + j1 and gamma is (-100 +
    // j) / j = 1 + j100.
    const Row rows[] = {
        {"series C at 0 Hz is open", chain({20, 5}, {Element::seriesC(1e-12)}), 0.0, true, open},
        {"parallel L at 0 Hz is short", chain({20, 5}, {Element::parallelL(1e-9)}), 0.0, true,
         shorted},
        {"series C then parallel L at 0 Hz: short",
         chain({20, 5}, {Element::seriesC(1e-12), Element::parallelL(1e-9)}), 0.0, true, shorted},
        {"parallel L then series C at 0 Hz: open",
         chain({20, 5}, {Element::parallelL(1e-9), Element::seriesC(1e-12)}), 0.0, true, open},
        {"capacitive X and inductive B at 0 Hz",
         chain({20, 5}, {Element::parallelB(-0.01, kF0), Element::seriesX(-30, kF0)}), 0.0, true,
         open},
        {"a line at 0 Hz is no line", chain({100, 0}, {Element::line({30, 0}, 0.3)}), 0.0, true,
         rf::Complex{1.0 / 3, 0}},
        {"a line of 0 ohm shorts", chain({100, 0}, {Element::line({0, 0}, 0.03)}), kF0, true,
         shorted},
        {"a series C of 0 F opens", chain({20, 5}, {Element::seriesC(0)}), kF0, true, open},
        {"an open load then a parallel C",
         {Load::reflection({1, 0}, kZo), {Element::parallelC(1 / (2 * kPi * kF0 * 50))}, kPi},
         kF0,
         true,
         rf::Complex{0, -1}},
        {"an input of -Zo: no value", chain({-50, 0}, {}), kF0, false, {}},
        {"-Zo reached at one frequency only",
         chain({-50, -10}, {Element::seriesX(10, kF0)}),
         kF0,
         false,
         {}},
        {"the same a little off it: |gamma| of 100", chain({-50, -10}, {Element::seriesX(10, kF0)}),
         1.1 * kF0, true, rf::Complex{1, 100}},
        {"negative frequency", chain({20, 5}, {Element::seriesL(1e-9)}), -1.0, false, {}},
        {"NaN frequency", chain({20, 5}, {Element::seriesL(1e-9)}), nan, false, {}},
        {"infinite frequency", chain({20, 5}, {}), inf, false, {}},
        {"an element that is not a number",
         chain({20, 5}, {Element::seriesL(nan)}),
         kF0,
         false,
         {}},
        {"a load that is not a number", chain({nan, 5}, {}), kF0, false, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const Sample s = network::evaluateAt(row.network, kZo, row.hz);
        // Checked before validity, so that a gap too must carry finite numbers.
        EXPECT_TRUE(allFinite(s));
        ASSERT_EQ(s.valid, row.valid);
        if (!row.gamma)
            continue;
        EXPECT_NEAR(s.gamma.re, row.gamma->re, 1e-9);
        EXPECT_NEAR(s.gamma.im, row.gamma->im, 1e-9);
    }
    // The program's reading of total reflection: SWR 1e30, an open of 1e30 ohm.
    const Sample total = network::evaluateAt(rows[0].network, kZo, 0.0);
    EXPECT_EQ(total.swr, 1e30);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(total.impedance, (rf::Complex{1e30, 0}));
    EXPECT_EQ(total.returnLossDb, 0.0);
    // A load equal to Zo reflects nothing and its return loss would be infinite; the sample holds
    // the limit instead.
    EXPECT_EQ(network::evaluateAt(chain(kZo, {}), kZo, kF0).returnLossDb,
              network::kMaxReturnLossDb);
}

// A ladder of huge series resistors and tiny parallel ones: the voltage and
// current would pass 1e600 unscaled, the impedance stays small.
TEST(NetworkResponse, LongLaddersOfExtremeElementsKeepTheirValue)
{
    std::vector<Element> elements;
    std::complex<long double> expected(30, 0);
    // Each pass adds 1e20 ohm in series and then 1e20 S in parallel, so the expected value drops
    // to about 1e-20 ohm and stays there. Voltage and current grow by about 1e40 per pass, far
    // past a double after sixteen.
    for (int k = 0; k < 16; ++k) {
        elements.push_back(Element::seriesR(1e20));
        elements.push_back(Element::parallelR(1e-20));
        expected = 1.0L / (1e20L + 1.0L / (expected + 1e20L));
    }
    const Sample s = network::evaluateAt(chain({30, 0}, elements), kZo, kF0);
    ASSERT_TRUE(s.valid);
    // The tolerance has to be relative: an absolute 1e-9 would accept 0 for a value near 1e-20.
    EXPECT_NEAR(s.impedance.re, double(expected.real()), 1e-9 * double(expected.real()));
}

TEST(NetworkResponse, MeasuredAndFunctionLoads)
{
    network::MeasuredTable table;
    table.referenceOhms = {75, 0};
    table.frequenciesHz = {1e9, 2e9};
    table.gammas = {{0.2, 0.1}, {-0.4, 0.3}};
    const Network measured{Load::measured(table), {}, kPi};
    // Evaluated against the table's own 75 ohm, so the gammas come back as entered. 1.25 GHz lies
    // a quarter of the way: 0.2 - 0.25 * 0.6 = 0.05 and 0.1 + 0.25 * 0.2 = 0.15. Both end
    // frequencies belong to the table.
    const std::vector<Sample> s =
        network::evaluate(measured, {75, 0}, std::vector<double>{0.99e9, 1e9, 1.25e9, 2e9, 2.01e9});
    EXPECT_FALSE(s[0].valid) << "no extrapolation below the table";
    EXPECT_FALSE(s[4].valid) << "nor above it";
    EXPECT_NEAR(s[1].gamma.re, 0.2, 1e-15);
    EXPECT_NEAR(s[2].gamma.re, 0.05, 1e-15) << "linear in gamma";
    EXPECT_NEAR(s[2].gamma.im, 0.15, 1e-15);
    EXPECT_NEAR(s[3].gamma.im, 0.3, 1e-15);
    // Against another Zo the table's reference still holds.
    const cascade::C z = 75.0 * (1.0 + cascade::C(0.2, 0.1)) / (1.0 - cascade::C(0.2, 0.1));
    const Sample at50 = network::evaluateAt(measured, kZo, 1e9);
    EXPECT_NEAR(at50.impedance.re, z.real(), 1e-12 * std::abs(z));
    EXPECT_NEAR(at50.impedance.im, z.imag(), 1e-12 * std::abs(z));

    // 1.5 GHz lies between the two entries, so it is their order that makes the sample invalid and
    // not the range.
    table.frequenciesHz = {2e9, 1e9};
    EXPECT_FALSE(network::evaluateAt({Load::measured(table), {}, kPi}, kZo, 1.5e9).valid)
        << "a table out of order has no values";

    // At 1 GHz the function gives 10 ohm and the resistor adds 10. An empty optional makes the
    // sample a gap, as at 3 GHz.
    const Network function{Load::function([](double hz) -> std::optional<rf::Complex> {
                               if (hz > 2e9)
                                   return std::nullopt;
                               return rf::Complex{hz / 1e8, 0};
                           }),
                           {Element::seriesR(10)},
                           kPi};
    EXPECT_NEAR(network::evaluateAt(function, kZo, 1e9).impedance.re, 20, 1e-12);
    EXPECT_FALSE(network::evaluateAt(function, kZo, 3e9).valid);
}

// A line's phase at close frequencies comes from a series about the middle
// of each group, at scattered ones from the library: both to the last bits.
TEST(NetworkResponse, LinePhaseMatchesTheLibrary)
{
    const double radPerHz = 2 * rf::kPhasePi / rf::kSpeedOfLight * 1.3;
    // Steps of 0.005 rad: the series meets differences up to its limit.
    const std::vector<double> close = network::linearFrequencies(1e9, 1e9 + 4000 * 1.836e5, 4001);
    // The fixed seed repeats the same frequencies in every run, so a failure can be reproduced. Up
    // to 1e11 Hz the phase reaches some 2700 rad, hundreds of turns.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> anywhere(0.0, 1e11);
    std::vector<double> scattered(999);
    for (double &f : scattered)
        f = anywhere(random);
    for (const std::vector<double> &hz : {close, scattered}) {
        std::vector<double> c(hz.size()), s(hz.size());
        // The two output buffers must already hold hz.size() values. Both lists have an odd
        // length, so groups of an even size leave a remainder to be handled.
        network::cosSinOf(hz.data(), radPerHz, c.data(), s.data(), hz.size());
        for (std::size_t k = 0; k < hz.size(); ++k) {
            ASSERT_NEAR(c[k], std::cos(radPerHz * hz[k]), 1e-13) << hz[k];
            ASSERT_NEAR(s[k], std::sin(radPerHz * hz[k]), 1e-13) << hz[k];
        }
    }
}

TEST(NetworkResponse, LinearFrequenciesEndOnTheStop)
{
    // 10001 points make 10000 steps of 20 kHz, and 5000 of them lead from 0.9 GHz to exactly 1
    // GHz. The comparisons are exact, so a step summed up with rounding errors would not do.
    const std::vector<double> f = network::linearFrequencies(0.9e9, 1.1e9, 10001);
    ASSERT_EQ(f.size(), 10001u);
    EXPECT_EQ(f.front(), 0.9e9);
    EXPECT_EQ(f.back(), 1.1e9);
    EXPECT_EQ(f[5000], 1e9);
}

} // namespace
