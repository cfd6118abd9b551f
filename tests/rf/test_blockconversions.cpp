// The block conversions against their one-value forms, bit for bit: values
// that take the division's common path and values that leave it (the guard,
// operands too large or too small to square, NaN and infinity) in every
// lane of a block and in the tail after the last whole block.
#include "rf/blockconversions.h"
#include "rf/conversions.h"
#include "rf/lineimpedance.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using rf::Complex;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const Complex kZo{50.0, 0.0};

// Impedances or admittances of every kind the sweeps may reach.
const std::vector<Complex> &samples()
{
    static const std::vector<Complex> values = {
        {50.0, 0.0},     {25.0, -13.0},    {0.0, 0.0},
        {-50.0, 0.0},    {-50.0, 1e-31},   {1e-30, 0.0},
        {0.0, -1e-30},   {2e-30, 1e-31},   {1e200, 3.0},
        {1e300, -1e300}, {3e-300, 1e-310}, {-0.0, -0.0},
        {kInf, 0.0},     {0.0, -kInf},     {kNaN, 1.0},
        {1.0, kNaN},     {1e30, 0.0},      {0.01, 0.333333333333333},
        {4.0, -3.0},     {1e-140, 1e-140},
    };
    return values;
}

std::uint64_t bits(double v)
{
    return std::bit_cast<std::uint64_t>(v);
}

// Every sample at every position of a run of `length` values, the rest
// ordinary.
std::vector<std::vector<Complex>> runs(std::size_t length)
{
    std::vector<std::vector<Complex>> all;
    for (const Complex &odd : samples())
        for (std::size_t at = 0; at < length; ++at) {
            std::vector<Complex> run(length, Complex{75.0, 10.0 + double(at)});
            run[at] = odd;
            all.push_back(run);
        }
    return all;
}

// Each test runs with either build of the blocks.
class BlockConversions : public testing::TestWithParam<bool>
{
protected:
    void SetUp() override { rf::useBaselineBlocks(GetParam()); }
    void TearDown() override { rf::useBaselineBlocks(false); }
};

INSTANTIATE_TEST_SUITE_P(Builds, BlockConversions, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool> &info) {
                             return info.param ? "Baseline" : "AsChosen";
                         });

TEST_P(BlockConversions, GiveTheBitsOfTheOneValueForms)
{
    for (std::size_t length = 1; length <= 9; ++length) {
        for (const std::vector<Complex> &run : runs(length)) {
            std::vector<double> re, im;
            for (const Complex &c : run) {
                re.push_back(c.re);
                im.push_back(c.im);
            }
            std::vector<double> gre(length), gim(length);
            rf::impedancesToGamma(re.data(), im.data(), length, kZo, gre.data(), gim.data());
            std::vector<double> ire = re, iim = im;
            rf::invertPairs(ire.data(), iim.data(), length);
            for (std::size_t k = 0; k < length; ++k) {
                SCOPED_TRACE(testing::Message() << "length " << length << ", value " << k << ": "
                                                << run[k].re << " + j" << run[k].im);
                const Complex g = rf::impedanceToGamma(run[k].re, run[k].im, kZo);
                EXPECT_EQ(bits(gre[k]), bits(g.re));
                EXPECT_EQ(bits(gim[k]), bits(g.im));
                const Complex z = rf::invertPair(run[k].re, run[k].im);
                EXPECT_EQ(bits(ire[k]), bits(z.re));
                EXPECT_EQ(bits(iim[k]), bits(z.im));
            }
        }
    }
}

TEST_P(BlockConversions, LineFormulaGivesTheBitsOfTheOneValueForm)
{
    // Loads and lines that make the denominator vanish or overflow at some
    // tangent, beside ordinary ones.
    const Complex loads[] = {{25.0, -13.0}, {0.0, 0.0},   {-0.0, -0.0},
                             {0.0, -50.0},  {1e300, 0.0}, {kInf, 1.0}};
    const Complex lines[] = {{50.0, 0.0}, {75.0, 0.0}, {1e-31, 0.0}};
    const double tangents[] = {0.0,    -0.0, 1.0,  -1.0,  1e9,    -1e9, 1e200,
                               1e-300, kInf, kNaN, 0.577, 3.2e-7, 2e30};
    for (const Complex &load : loads)
        for (const Complex &line : lines) {
            const rf::LineSection section(load, line, 1e9, 3.14159265354);
            for (std::size_t length = 1; length <= 13; ++length) {
                std::vector<double> t(tangents, tangents + length);
                std::vector<double> re(length), im(length);
                section.atTangents(t.data(), length, re.data(), im.data());
                for (std::size_t k = 0; k < length; ++k) {
                    SCOPED_TRACE(testing::Message() << "load " << load.re << " + j" << load.im
                                                    << ", line " << line.re << ", t " << t[k]);
                    const Complex z = section.atTangent(t[k]);
                    EXPECT_EQ(bits(re[k]), bits(z.re));
                    EXPECT_EQ(bits(im[k]), bits(z.im));
                }
            }
        }
}

TEST_P(BlockConversions, TheGuardStillGivesTheInfiniteValue)
{
    const double re[] = {1.0, 2.0, -50.0, 3.0};
    const double im[] = {0.0, 1.0, 0.0, -1.0};
    double gre[4], gim[4];
    rf::impedancesToGamma(re, im, 4, kZo, gre, gim);
    EXPECT_EQ((Complex{gre[2], gim[2]}), rf::kInfinite);
    double yre[] = {0.0, 1.0, 0.0, 2.0};
    double yim[] = {0.0, 1.0, 1e-31, 0.0};
    rf::invertPairs(yre, yim, 4);
    EXPECT_EQ((Complex{yre[0], yim[0]}), rf::kInfinite);
    EXPECT_EQ((Complex{yre[2], yim[2]}), rf::kInfinite);
    EXPECT_EQ((Complex{yre[3], yim[3]}), (Complex{0.5, 0.0}));
}

} // namespace
