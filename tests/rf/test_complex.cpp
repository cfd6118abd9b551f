// Complex arithmetic, above all the guarded division that turns a vanishing
// divisor into the infinite value 1e30 + j0.
#include "rf/complex.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using rf::Complex;

TEST(ComplexTest, DivisionGuard)
{
    struct Row
    {
        const char *name;
        Complex a, b, expected;
    };
    const Row rows[] = {
        {"zero over zero is infinite", {0, 0}, {0, 0}, rf::kInfinite},
        {"divisor of magnitude exactly 1e-30 is infinite", {3, 4}, {1e-30, 0}, rf::kInfinite},
        {"imaginary divisor of magnitude 1e-30 is infinite", {3, 4}, {0, -1e-30}, rf::kInfinite},
        {"divisor of magnitude 2e-30 divides normally", {2e-30, 0}, {2e-30, 0}, {1, 0}},
        {"ordinary quotient", {1, 2}, {3, 4}, {0.44, 0.08}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const Complex q = rf::cDiv(row.a, row.b);
        EXPECT_DOUBLE_EQ(q.re, row.expected.re);
        EXPECT_DOUBLE_EQ(q.im, row.expected.im);
    }
}

TEST(ComplexTest, InverseAndProduct)
{
    EXPECT_EQ(rf::cInv({0, 0}), rf::kInfinite);
    EXPECT_EQ(rf::cInv({0, 1}), (Complex{0, -1}));
    EXPECT_EQ(rf::cInv({2, 0}), (Complex{0.5, 0}));
    EXPECT_EQ(rf::cMul({0, 1}, {0, 1}), (Complex{-1, 0}));
    EXPECT_EQ(rf::cMul({1, 2}, {3, -1}), (Complex{5, 5}));
    EXPECT_EQ(rf::cSub(rf::cAdd({1, 2}, {3, 4}), {1, 1}), (Complex{3, 5}));
    EXPECT_DOUBLE_EQ(rf::cAbs({3, -4}), 5.0);
}

// Squares of components beyond about 1.3e154 overflow and below about
// 1e-154 underflow; magnitudes and quotients of such values stay exact.
TEST(ComplexTest, HugeAndTinyOperandsNeitherOverflowNorVanish)
{
    struct AbsRow
    {
        const char *name;
        Complex z;
        double expected;
    };
    const AbsRow magnitudes[] = {
        {"huge", {3e200, 4e200}, 5e200},
        {"largest double", {1.7976931348623157e308, 0}, 1.7976931348623157e308},
        {"just past the square limit", {1.4e154, 0}, 1.4e154},
        {"tiny", {3e-200, -4e-200}, 5e-200},
        {"subnormal", {0, 5e-320}, 5e-320},
    };
    for (const AbsRow &row : magnitudes) {
        SCOPED_TRACE(row.name);
        EXPECT_DOUBLE_EQ(rf::cAbs(row.z), row.expected);
    }

    struct DivRow
    {
        const char *name;
        Complex a, b, expected;
    };
    const DivRow quotients[] = {
        {"huge over huge", {1e300, 1e300}, {1e300, 1e300}, {1, 0}},
        {"ordinary over huge", {1, 0}, {0, 1e200}, {0, -1e-200}},
        {"huge over ordinary", {4e300, 0}, {2, 0}, {2e300, 0}},
        {"tiny dividend", {3e-300, 4e-300}, {0, 1}, {4e-300, -3e-300}},
        {"impedance of 1.4e154 against 50", {1.4e154 - 50, 0}, {1.4e154 + 50, 0}, {1, 0}},
        {"quotient past the double range", {1e300, 0}, {1e-20, 0}, {HUGE_VAL, 0}},
    };
    for (const DivRow &row : quotients) {
        SCOPED_TRACE(row.name);
        const Complex q = rf::cDiv(row.a, row.b);
        EXPECT_DOUBLE_EQ(q.re, row.expected.re);
        EXPECT_DOUBLE_EQ(q.im, row.expected.im);
    }
    // The guard still decides on the magnitude, however tiny the parts.
    EXPECT_EQ(rf::cInv({1e-200, 1e-200}), rf::kInfinite);
}

// A part that is not a number reaches the quotient from a text that was no
// number; it must come out as not a number, without undefined behaviour on
// the way (the sanitizer build stops on it).
TEST(ComplexTest, NonFiniteOperandsGiveNonFiniteQuotients)
{
    const double nan = std::nan("");
    for (const Complex &a : {Complex{nan, nan}, Complex{HUGE_VAL, 1}, Complex{1e300, 1}}) {
        for (const Complex &b : {Complex{nan, nan}, Complex{-HUGE_VAL, 0}, Complex{2, 0}}) {
            const Complex q = rf::cDiv(a, b);
            if (std::isnan(a.re) || std::isnan(b.re) || std::isinf(a.re)) {
                EXPECT_FALSE(std::isfinite(q.re) && std::isfinite(q.im));
            }
        }
    }
}

// Scaling is only for values the direct formula cannot square: everything
// else gives the same bits as the formula itself.
TEST(ComplexTest, OrdinaryValuesGiveTheBitsOfTheDirectFormula)
{
    const Complex values[] = {{50, 0},        {0.1, -3.3},    {1e30, 0},
                              {-1e100, 7e99}, {2e-30, 1e-31}, {1e-120, 1}};
    for (const Complex a : values) {
        for (const Complex b : values) {
            const double d = b.re * b.re + b.im * b.im;
            const Complex direct{(a.re * b.re + a.im * b.im) / d, (a.im * b.re - a.re * b.im) / d};
            EXPECT_EQ(rf::cDiv(a, b), direct)
                << a.re << " " << a.im << " / " << b.re << " " << b.im;
        }
        EXPECT_EQ(rf::cAbs(a), std::sqrt(a.re * a.re + a.im * a.im));
    }
}

} // namespace
