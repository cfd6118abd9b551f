// The measured load on the chart: Γ against the chart's Zo for files on 50
// and 75 ohms, worked out by hand through the load's impedance; the pick of
// port; snapping and interpolating between measured frequencies.
#include "formats/measuredload.h"
#include "formats/touchstonereader.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using rf::Complex;

// A refused text is recorded as a failure with the reader's own message, and an empty network is
// returned so that the caller can go on. Callers that index into a result therefore have to check
// its size first.
formats::Network read(std::string_view text, std::string_view name)
{
    const formats::ReadResult result = formats::readTouchstone(text, name);
    EXPECT_TRUE(result) << result.error.text();
    return result ? *result.network : formats::Network{};
}

TEST(MeasuredLoadTest, GammaAgainstTheChartZo)
{
    struct Row
    {
        const char *name;
        const char *file;
        const char *text;
        // Counted from zero: the row called "port 2" passes 1.
        int port;
        Complex zo;
        Complex gamma;
    };
    // A Γ of 0 means the load equals the file's own reference, here 75 ohms. Against a 50 ohm
    // chart that becomes (75-50)/(75+50) = 0.2.
    const char *matched75 = "# MHz S RI R 75\n100 0 0\n";
    const char *matched50 = "# MHz S RI R 50\n100 0 0\n";
    // 75 * (1+0.5)/(1-0.5) = 225.
    const char *half75 = "# MHz S RI R 75\n100 0.5 0\n"; // 225 ohms
    // 50 * (1+j0.5)/(1-j0.5) = 50 * (0.75+j1)/1.25 = 30+j40.
    const char *j50 = "# MHz S RI R 50\n100 0 0.5\n";    // 30 + j40 ohms
    // S11 is 0.5 (225 ohms), S22 is 0 (75 ohms).
    const char *two75 = "# MHz S RI R 75\n100 0.5 0 0.1 0 0.1 0 0 0\n";
    // Expected values follow (z-zo)/(z+zo) with no conjugate, which only the complex Zo can show:
    // 50 ohms on 50+j50 gives -j50/(100+j50) = -0.2-j0.4, where a conjugate in the numerator would
    // turn both signs.
    const Row rows[] = {
        {"75 ohm match on a 75 ohm chart", "a.s1p", matched75, 0, {75, 0}, {0, 0}},
        {"75 ohm match on a 50 ohm chart", "a.s1p", matched75, 0, {50, 0}, {0.2, 0}},
        {"50 ohm match on a 50 ohm chart", "a.s1p", matched50, 0, {50, 0}, {0, 0}},
        {"50 ohm match on a 75 ohm chart", "a.s1p", matched50, 0, {75, 0}, {-0.2, 0}},
        {"225 ohms on a 75 ohm chart", "a.s1p", half75, 0, {75, 0}, {0.5, 0}},
        {"225 ohms on a 50 ohm chart: 175/275", "a.s1p", half75, 0, {50, 0}, {7.0 / 11.0, 0}},
        {"30+j40 on a 50 ohm chart", "a.s1p", j50, 0, {50, 0}, {0, 0.5}},
        {"30+j40 on a 75 ohm chart: (-45+j40)/(105+j40)",
         "a.s1p",
         j50,
         0,
         {75, 0},
         {-3125.0 / 12625.0, 6000.0 / 12625.0}},
        {"50 ohms on a chart of 50+j50", "a.s1p", matched50, 0, {50, 50}, {-0.2, -0.4}},
        {"port 1 of a 75 ohm two-port on 50", "a.s2p", two75, 0, {50, 0}, {7.0 / 11.0, 0}},
        {"port 2 of a 75 ohm two-port on 50", "a.s2p", two75, 1, {50, 0}, {0.2, 0}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<Complex> g =
            formats::loadGammas(read(row.text, row.file), row.port, row.zo);
        ASSERT_EQ(g.size(), 1u);
        EXPECT_NEAR(g[0].re, row.gamma.re, 1e-12);
        EXPECT_NEAR(g[0].im, row.gamma.im, 1e-12);
    }
}

TEST(MeasuredLoadTest, OpenAndShortKeepTheirPlaces)
{
    // On 75 ohms, S of 1 is an open circuit and S of -1 a short. Both are the same on every chart,
    // so moving to 50 ohms must leave them in place.
    const formats::Network n = read("# Hz S RI R 75\n1 1 0\n2 -1 0\n", "a.s1p");
    const std::vector<Complex> z = formats::loadImpedances(n, 0);
    EXPECT_GE(z[0].re, 1e30); // the program's open circuit
    EXPECT_EQ(z[1], (Complex{0, 0}));
    const std::vector<Complex> g = formats::loadGammas(n, 0, {50, 0});
    EXPECT_NEAR(g[0].re, 1.0, 1e-12);
    EXPECT_EQ(g[1], (Complex{-1, 0}));
}

TEST(MeasuredLoadTest, SnapsAndInterpolatesBetweenMeasuredFrequencies)
{
    // The steps are uneven, 1 GHz and then 2 GHz, so a result must depend on the spacing and not
    // on the index alone. Each entry of g belongs to the frequency at the same index.
    const std::vector<double> f = {1e9, 2e9, 4e9};
    const std::vector<Complex> g = {{0.0, 0.0}, {0.4, -0.8}, {-0.4, 0.0}};
    EXPECT_EQ(formats::nearestFrequency(f, 0.0), 0u);
    EXPECT_EQ(formats::nearestFrequency(f, 1.49e9), 0u);
    EXPECT_EQ(formats::nearestFrequency(f, 1.5e9), 0u); // a tie goes to the lower
    EXPECT_EQ(formats::nearestFrequency(f, 3.1e9), 2u);
    EXPECT_EQ(formats::nearestFrequency(f, 9e9), 2u);

    EXPECT_EQ(formats::interpolatedGamma(f, g, 2e9), g[1]);
    // A quarter of the way from 1 to 2 GHz: 0.25 * (0.4, -0.8) = (0.1, -0.2), with real and
    // imaginary parts interpolated separately.
    const auto quarter = formats::interpolatedGamma(f, g, 1.25e9);
    ASSERT_TRUE(quarter);
    EXPECT_DOUBLE_EQ(quarter->re, 0.1);
    EXPECT_DOUBLE_EQ(quarter->im, -0.2);
    const auto mid = formats::interpolatedGamma(f, g, 3e9);
    ASSERT_TRUE(mid);
    EXPECT_DOUBLE_EQ(mid->re, 0.0);
    EXPECT_DOUBLE_EQ(mid->im, -0.4);
    EXPECT_EQ(formats::interpolatedGamma(f, g, 4e9), g[2]);
    // Outside the measured range there is no value, whereas nearestFrequency settles on the first
    // or last point.
    EXPECT_FALSE(formats::interpolatedGamma(f, g, 0.5e9));
    EXPECT_FALSE(formats::interpolatedGamma(f, g, 4.5e9));
    EXPECT_FALSE(formats::interpolatedGamma(f, g, std::nan("")));
}

} // namespace
