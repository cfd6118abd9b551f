// Complex arithmetic, above all the guarded division that turns a vanishing
// divisor into the infinite value 1e30 + j0.
#include "rf/complex.h"

#include <gtest/gtest.h>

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

} // namespace
