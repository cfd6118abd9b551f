// Band edges against the values worked out by hand for a quarter-wave
// transformer and two L-networks, the cases without an edge, and the texts.
#include "network/bandedges.h"

#include "network/numbertext.h"
#include "rf/conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace Qt::StringLiterals;

namespace {

using network::BandEdges;
using network::Element;
using network::Load;
using network::Network;

constexpr double kPi = 3.14159265354; // the program's piValue
constexpr double kF0 = 1e9;
constexpr rf::Complex kZo{50, 0};
const double kW0 = 2 * std::numbers::pi * kF0;

double gammaOfSwr(double s)
{
    return (s - 1) / (s + 1);
}

// The edges of a two-element L-network where |Γ|² = g²: with x = ω²,
// |N|² = (n0 + n1 x)² + x n2² and |D|² = (d0 + d1 x)² + x d2², so
// |N|² - g² |D|² = 0 is a quadratic in x. Its positive roots, as frequencies.
std::vector<double> quadraticEdges(double n0, double n1, double n2, double d0, double d1, double d2,
                                   double g)
{
    const double g2 = g * g;
    const double a = n1 * n1 - g2 * d1 * d1;
    const double b = 2 * n0 * n1 + n2 * n2 - g2 * (2 * d0 * d1 + d2 * d2);
    const double c = n0 * n0 - g2 * d0 * d0;
    const double root = std::sqrt(b * b - 4 * a * c);
    std::vector<double> hz;
    for (const double x : {(-b - root) / (2 * a), (-b + root) / (2 * a)})
        if (x > 1e-6)
            hz.push_back(std::sqrt(x) / (2 * std::numbers::pi));
    std::sort(hz.begin(), hz.end());
    return hz;
}

// A quarter-wave transformer between 100 and 50 ohm: the textbook's
// bandwidth, cos θm = Γm / √(1 - Γm²) · 2 √(Z0 ZL) / |ZL - Z0|, edges at
// θm and π - θm of a quarter wave's π / 2.
TEST(BandEdges, QuarterWaveTransformer)
{
    const Network n{Load::impedance({100, 0}),
                    {Element::line({std::sqrt(5000.0), 0}, rf::wavelengthOf(kF0) / 4)},
                    kPi};
    for (const double swr : {1.1, 1.5, 1.9}) {
        SCOPED_TRACE(swr);
        const double gm = gammaOfSwr(swr);
        const double thetaM =
            std::acos(gm / std::sqrt(1 - gm * gm) * 2 * std::sqrt(50.0 * 100.0) / 50.0);
        const double lower = kF0 * thetaM / (std::numbers::pi / 2);
        const double upper = kF0 * (2 - thetaM / (std::numbers::pi / 2));
        const BandEdges e = network::findBandEdges(n, kZo, kF0, swr, 0.0, 2.5 * kF0);
        ASSERT_EQ(e.centre, BandEdges::Centre::Met);
        ASSERT_TRUE(e.lowerHz && e.upperHz);
        EXPECT_NEAR(*e.lowerHz, lower, 1e-6 * lower);
        EXPECT_NEAR(*e.upperHz, upper, 1e-6 * upper);
        EXPECT_NEAR(*e.fractionalBandwidth(), 2 - 4 * thetaM / std::numbers::pi, 2e-6);
    }
}

// The same transformer designed for centres near the ends of the doubles:
// the edges keep their place relative to the centre, and the search ends.
TEST(BandEdges, QuarterWaveTransformerAtAnyScale)
{
    const double gm = gammaOfSwr(1.5);
    const double lower = std::acos(gm / std::sqrt(1 - gm * gm) * 2 * std::sqrt(5000.0) / 50.0) /
                         (std::numbers::pi / 2);
    for (const double centre : {1e-299, 1e-6, 1e300, 1e308}) {
        SCOPED_TRACE(centre);
        const Network n{Load::impedance({100, 0}),
                        {Element::line({std::sqrt(5000.0), 0}, rf::wavelengthOf(centre) / 4)},
                        kPi};
        const BandEdges e =
            network::findBandEdges(n, kZo, centre, 1.5, 0.0, std::numeric_limits<double>::max());
        ASSERT_TRUE(e.lowerHz && e.upperHz);
        EXPECT_NEAR(*e.lowerHz / centre, lower, 1e-6);
        EXPECT_NEAR(*e.upperHz / centre, 2 - lower, 1e-6);
    }
}

// Ten times a centre near the top of the doubles, the limit callers ask
// for, overflows: the search goes up to the largest double instead, and
// says so, rather than skip the side and name an infinite limit.
TEST(BandEdges, ALimitBeyondTheDoublesEndsAtTheLargestDouble)
{
    constexpr double kMax = std::numeric_limits<double>::max();
    const double centre = 1e308;
    const Network transformer{Load::impedance({100, 0}),
                              {Element::line({std::sqrt(5000.0), 0}, rf::wavelengthOf(centre) / 4)},
                              kPi};
    const BandEdges e = network::findBandEdges(transformer, kZo, centre, 1.5, 0.0, 10 * centre);
    EXPECT_TRUE(e.lowerHz && e.upperHz);
    const Network flat{Load::impedance({60, 0}), {}, kPi};
    const BandEdges none = network::findBandEdges(flat, kZo, centre, 2.0, 0.0, 10 * centre);
    EXPECT_EQ(none.highLimitHz, kMax);
    EXPECT_EQ(network::bandEdgesText(none).toStdString(),
              "SWR ≤ 2: no edge from 0 Hz to 1.798e+296 THz");
}

// A load that meets the threshold at every frequency, searched around
// centres where a step of a millionth rounds to nothing (denormals) or
// where the span is one double wide: no edge, each side searched to its end.
TEST(BandEdges, SearchesEndAtTheSmallestAndNeighbouringDoubles)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kMin = std::numeric_limits<double>::min();
    const Network flat{Load::impedance({60, 0}), {}, kPi};
    const struct
    {
        double centre, low, high;
    } rows[] = {
        {std::numeric_limits<double>::denorm_min(), 0.0, 1e-323},
        {1e-320, 0.0, 2e-320},
        {std::nextafter(kMin, 0.0), 0.0, kMin},
        {kMin, 0.0, std::nextafter(kMin, kInf)},
        {1e-320, 0.0, std::numeric_limits<double>::max()},
        {1e9, std::nextafter(1e9, 0.0), std::nextafter(1e9, kInf)},
        {std::numeric_limits<double>::max() / 2, 0.0, std::numeric_limits<double>::max()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.centre);
        const BandEdges e = network::findBandEdges(flat, kZo, row.centre, 2.0, row.low, row.high);
        ASSERT_EQ(e.centre, BandEdges::Centre::Met);
        EXPECT_FALSE(e.lowerHz || e.upperHz);
        EXPECT_EQ(e.lowLimitHz, row.low);
        EXPECT_EQ(e.highLimitHz, row.high);
    }
}

// 10 ohm to 50 ohm at 1 GHz with a series L at the load and a parallel C:
// Q = 2, X = 20 ohm, B = 0.04 S. Both SWR 2 edges exist.
TEST(BandEdges, TenOhmLNetworkHasBothEdges)
{
    const double r = 10, z0 = 50, l = 20 / kW0, c = 0.04 / kW0;
    const Network n{Load::impedance({r, 0}), {Element::seriesL(l), Element::parallelC(c)}, kPi};
    // Γ = (R + jωL - Z0 (1 - ω²LC + jωCR)) / (R + jωL + Z0 (1 - ω²LC + jωCR))
    const std::vector<double> edges = quadraticEdges(r - z0, z0 * l * c, l - z0 * c * r, r + z0,
                                                     -z0 * l * c, l + z0 * c * r, gammaOfSwr(2));
    ASSERT_EQ(edges.size(), 2u);
    const BandEdges e = network::findBandEdges(n, kZo, kF0, 2.0, 0.0, 3 * kF0);
    ASSERT_TRUE(e.lowerHz && e.upperHz);
    EXPECT_NEAR(*e.lowerHz, edges[0], 1e-6 * edges[0]);
    EXPECT_NEAR(*e.upperHz, edges[1], 1e-6 * edges[1]);
    EXPECT_EQ(network::bandEdgesText(e),
              u"SWR ≤ 2: "_s + network::frequencyText(edges[0]) + u" – "_s +
                  network::frequencyText(edges[1]) + u", "_s +
                  network::significantText((edges[1] - edges[0]) / kF0 * 100, 3) + u" %"_s);
}

// 100 ohm to 50 ohm with a parallel C at the load and a series L: SWR 2
// exactly at 0 Hz (the load alone) and below it up to the upper edge, so
// there is no lower edge to find; the quadratic's other root is x = 0.
TEST(BandEdges, NoLowerEdgeDownToZeroHertz)
{
    const double r = 100, z0 = 50, c = 1.5915e-12, l = 7.9577e-9;
    const Network n{Load::impedance({r, 0}), {Element::parallelC(c), Element::seriesL(l)}, kPi};
    // Γ = (R - ω²LCR + jωL - Z0 (1 + jωCR)) / (R - ω²LCR + jωL + Z0 (1 + jωCR))
    const std::vector<double> edges = quadraticEdges(r - z0, -l * c * r, l - z0 * c * r, r + z0,
                                                     -l * c * r, l + z0 * c * r, gammaOfSwr(2));
    ASSERT_EQ(edges.size(), 1u);
    const BandEdges e = network::findBandEdges(n, kZo, kF0, 2.0, 0.0, 5 * kF0);
    EXPECT_FALSE(e.lowerHz);
    EXPECT_EQ(e.lowLimitHz, 0.0);
    ASSERT_TRUE(e.upperHz);
    EXPECT_NEAR(*e.upperHz, edges[0], 1e-6 * edges[0]);
    EXPECT_EQ(network::bandEdgesText(e), u"SWR ≤ 2: up to "_s + network::frequencyText(edges[0]) +
                                             u", no lower edge down to 0 Hz"_s);
}

// A load of k Zo reads SWR k at 0 Hz; computed, a few of them come out a
// unit in the last place above k, which must not make up a lower edge.
TEST(BandEdges, TouchingTheThresholdMakesNoEdge)
{
    for (const double k : {1.7, 3.3, 6.8, 10.0}) {
        const Network n{
            Load::impedance({50 * k, 0}), {Element::parallelC(1e-12), Element::seriesL(5e-9)}, kPi};
        const BandEdges e = network::findBandEdges(n, kZo, kF0, k, 0.0, 2 * kF0);
        ASSERT_EQ(e.centre, BandEdges::Centre::Met) << k;
        EXPECT_FALSE(e.lowerHz) << k;
    }
}

TEST(BandEdges, CentreAndSpanCases)
{
    network::MeasuredTable table;
    table.referenceOhms = kZo;
    table.frequenciesHz = {0.9e9, 1.2e9};
    table.gammas = {{0.1, 0}, {0.1, 0}};
    const Network tenOhm{Load::impedance({10, 0}),
                         {Element::seriesL(20 / kW0), Element::parallelC(0.04 / kW0)},
                         kPi};
    const Network hundredOhm{Load::impedance({100, 0}),
                             {Element::parallelC(1.5915e-12), Element::seriesL(7.9577e-9)},
                             kPi};
    const struct
    {
        const char *name;
        Network network;
        double low, high;
        QString head, tail;
    } rows[] = {
        {"matched everywhere",
         {Load::impedance(kZo), {}, kPi},
         0.5e9,
         1.5e9,
         u"SWR ≤ 2: no edge from 500 MHz to 1.5 GHz"_s,
         QString()},
        {"not met at the centre",
         {Load::impedance({10, 0}), {}, kPi},
         0.0,
         2e9,
         u"SWR ≤ 2: not met at 1 GHz (SWR 5)"_s,
         QString()},
        {"no value at the centre",
         {Load::impedance({-50, 0}), {}, kPi},
         0.0,
         2e9,
         u"SWR ≤ 2: no value at 1 GHz"_s,
         QString()},
        {"a measured load ends the search",
         {Load::measured(table), {}, kPi},
         0.0,
         2e9,
         u"SWR ≤ 2: no edge from 900 MHz to 1.2 GHz"_s,
         QString()},
        {"no lower edge within the span", hundredOhm, 0.8e9, 5e9, u"SWR ≤ 2: up to "_s,
         u", no lower edge down to 800 MHz"_s},
        {"no upper edge within the span", tenOhm, 0.0, 1.05e9, u"SWR ≤ 2: from "_s,
         u", no upper edge up to 1.05 GHz"_s},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString text = network::bandEdgesText(
            network::findBandEdges(row.network, kZo, kF0, 2.0, row.low, row.high));
        EXPECT_TRUE(text.startsWith(row.head) && text.endsWith(row.tail)) << text.toStdString();
    }
}

TEST(BandEdges, NumberTexts)
{
    constexpr double kLargest = std::numeric_limits<double>::max();
    const struct
    {
        double hz;
        const char *text;
    } frequencies[] = {
        {912.3e6, "912.3 MHz"}, {1.09444e9, "1.094 GHz"},
        {0.0, "0 Hz"},          {999.96e6, "1 GHz"},
        {1e9, "1 GHz"},         {12.5, "12.5 Hz"},
        {3e12, "3 THz"},        {2.5e15, "2500 THz"},
        {1234.6, "1.235 kHz"},  {kLargest, "1.798e+296 THz"},
    };
    for (const auto &row : frequencies)
        EXPECT_EQ(network::frequencyText(row.hz), QString::fromUtf8(row.text)) << row.hz;
    const struct
    {
        double value;
        int digits;
        const char *text;
    } numbers[] = {
        {18.17, 3, "18.2"}, {2, 3, "2"},         {0.51234, 3, "0.512"},
        {99.96, 3, "100"},  {-3.21, 3, "-3.21"}, {1.23e7, 3, "1.23e+07"},
        {1.5, 6, "1.5"},    {0.0, 3, "0"},
    };
    for (const auto &row : numbers)
        EXPECT_EQ(network::significantText(row.value, row.digits), QString::fromUtf8(row.text))
            << row.value;
}

} // namespace
