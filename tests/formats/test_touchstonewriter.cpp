// The writer: the text it gives, and that every network it writes reads
// back to the same numbers.
#include "formats/measuredload.h"
#include "formats/touchstonereader.h"
#include "formats/touchstonewriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

using formats::Network;
using rf::Complex;

// Checks the Touchstone writer first against exact expected text, then by feeding its output to
// the reader. Two small networks pin the layouts: one port with comment lines, and two ports with
// unequal references under version 2 keywords. Random networks then go out as text and must come
// back equal, and a last case turns impedances into S and back.
TEST(TouchstoneWriterTest, WritesHzSRealImaginary)
{
    Network n;
    n.frequencies = {1e9, 1.5e9};
    // A third needs sixteen digits to read back to the same double, and the minus on zero has to
    // survive.
    n.s = {{0.1, -0.2}, {1.0 / 3.0, -0.0}};
    n.references = {50};
    EXPECT_EQ(formats::writeTouchstone(n, "Band response\n\nof the match  "),
              "! Band response\n!\n! of the match\n"
              "# Hz S RI R 50\n"
              "1000000000 0.1 -0.2\n"
              "1500000000 0.3333333333333333 -0\n");
    EXPECT_EQ(formats::touchstoneExtension(2), ".s2p");
}

TEST(TouchstoneWriterTest, TwoPortsAndOwnReferencesGoToVersion2)
{
    Network n;
    n.ports = 2;
    n.frequencies = {1};
    // Stored by rows as S11, S12, S21, S22; the 21_12 order puts S21 first, so 0.3 comes before
    // 0.2 in the text.
    n.s = {{0.1, 0}, {0.2, 0}, {0.3, 0}, {0.4, 0}};
    n.references = {50, 75};
    EXPECT_EQ(formats::writeTouchstone(n), "[Version] 2.0\n"
                                           "# Hz S RI R 50\n"
                                           "[Number of Ports] 2\n"
                                           "[Two-Port Data Order] 21_12\n"
                                           "[Number of Frequencies] 1\n"
                                           "[Reference] 50 75\n"
                                           "[Network Data]\n"
                                           "1 0.1 0 0.3 0 0.2 0 0.4 0\n"
                                           "[End]\n");
}

// Values of every size a double can take, the awkward ones included.
double anyValue(std::mt19937_64 &random)
{
    switch (random() % 8) {
    case 0:
        return 0.0;
    case 1:
        return -0.0;
    case 2:
        return std::numeric_limits<double>::denorm_min() * double(random() % 1000 + 1);
    case 3:
        // Stays finite: at most 500000 · 2^999, just under 2^1019.
        return std::ldexp(double(random() % 1000000) - 500000.0, int(random() % 2000) - 1000);
    default:
        return std::uniform_real_distribution<double>(-1.5, 1.5)(random);
    }
}

TEST(TouchstoneWriterTest, EveryWrittenNetworkReadsBackTheSame)
{
    // A fixed seed, so a failing trial comes up again on the next run.
    std::mt19937_64 random(20);
    for (int trial = 0; trial < 300; ++trial) {
        Network n;
        n.ports = int(random() % 5) + 1;
        const std::size_t count = random() % 20 + 1;
        double f = random() % 2 ? 0.0 : std::ldexp(1.0 + double(random() % 1000), -20);
        for (std::size_t k = 0; k < count; ++k) {
            n.frequencies.push_back(f);
            // The factor can be 1 and f can be 0, and 1e-3 is lost on a large f; nextafter still
            // makes each frequency greater than the last.
            f = std::nextafter(f * (1.0 + double(random() % 100) / 7.0), 1e300) + 1e-3;
        }
        for (std::size_t i = 0; i < count * n.matrixSize(); ++i)
            n.s.push_back({anyValue(random), anyValue(random)});
        const double reference = random() % 3 ? 50.0 : std::ldexp(double(random() % 999 + 1), -3);
        n.references.assign(std::size_t(n.ports), reference);
        // With two or more ports this normally leaves the references unequal.
        if (random() % 3 == 0)
            n.references.back() = 75.0;

        const std::string text = formats::writeTouchstone(n, "property");
        SCOPED_TRACE(text.substr(0, 400));
        // The comment puts a "!" first, so nl - 1 is never before the start of the text.
        for (std::size_t nl = text.find('\n'); nl != std::string::npos;
             nl = text.find('\n', nl + 1))
            ASSERT_NE(text[nl - 1], ' ') << "a blank at the end of a line";
        const formats::ReadResult back =
            formats::readTouchstone(text, "back" + formats::touchstoneExtension(n.ports));
        ASSERT_TRUE(back) << back.error.text();
        EXPECT_EQ(*back.network, n);
    }
}

TEST(TouchstoneWriterTest, ImpedancesBecomeSAgainstTheReference)
{
    // (z - 50) / (z + 50) gives 0, then 50/150, then (-20 + j40) / (80 + j40) = j0.5.
    const std::vector<Complex> z = {{50, 0}, {100, 0}, {30, 40}};
    const Network n = formats::networkFromImpedances({1, 2, 3}, z, 50);
    EXPECT_EQ(n.s[0], (Complex{0, 0}));
    EXPECT_DOUBLE_EQ(n.s[1].re, 1.0 / 3.0);
    EXPECT_NEAR(n.s[2].im, 0.5, 1e-15);
    const std::vector<Complex> again = formats::loadImpedances(n, 0);
    EXPECT_NEAR(again[2].re, 30, 1e-12);
    EXPECT_NEAR(again[2].im, 40, 1e-12);
}

} // namespace
