// The E series against the rule they are made by, with the standard's own
// exceptions, and rounding to the nearest value in ratio.
#include "network/eseries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using network::ESeries;

// A series is 10^(i/n) rounded to its digits, except where the standard
// kept the older values: in E24, 2.7 3.0 3.3 3.6 3.9 4.3 4.7 and 8.2.
TEST(ESeries, TablesFollowTheRuleAndItsExceptions)
{
    const struct
    {
        ESeries series;
        int n;
        double scale; // digits: 10 for two, 100 for three
        std::set<double> exceptions;
    } rows[] = {
        {ESeries::E6, 6, 10, {3.3, 4.7}},
        {ESeries::E12, 12, 10, {2.7, 3.3, 3.9, 4.7, 8.2}},
        {ESeries::E24, 24, 10, {2.7, 3.0, 3.3, 3.6, 3.9, 4.3, 4.7, 8.2}},
        {ESeries::E48, 48, 100, {}},
        {ESeries::E96, 96, 100, {}},
    };
    for (const auto &row : rows) {
        const std::span<const double> values = network::seriesValues(row.series);
        ASSERT_EQ(int(values.size()), row.n);
        for (int i = 0; i < row.n; ++i) {
            const double rule =
                std::round(row.scale * std::pow(10.0, double(i) / row.n)) / row.scale;
            if (row.exceptions.count(values[std::size_t(i)]))
                EXPECT_NE(values[std::size_t(i)], rule);
            else
                EXPECT_EQ(values[std::size_t(i)], rule) << i;
        }
    }
    // Each series is every other value of the next.
    const std::pair<ESeries, ESeries> pairs[] = {
        {ESeries::E6, ESeries::E12}, {ESeries::E12, ESeries::E24}, {ESeries::E48, ESeries::E96}};
    for (const auto &[coarse, fine] : pairs)
        for (std::size_t i = 0; i < network::seriesValues(coarse).size(); ++i)
            EXPECT_EQ(network::seriesValues(coarse)[i], network::seriesValues(fine)[2 * i]);
    EXPECT_TRUE(network::seriesValues(ESeries::None).empty());
}

TEST(ESeries, RoundsToTheNearestValueInRatio)
{
    const double inf = INFINITY;
    const struct
    {
        double value;
        ESeries series;
        double rounded;
    } rows[] = {
        {1.097, ESeries::E12, 1.2}, // beyond √1.2, though nearer 1.0 in difference
        {1.094, ESeries::E12, 1.0},
        {9.6e-12, ESeries::E12, 10e-12}, // into the next decade
        {0.0095, ESeries::E12, 0.01},
        {47e-9, ESeries::E12, 47e-9},
        {38.985e-9, ESeries::E12, 39e-9},
        {0.92277e-12, ESeries::E24, 0.91e-12},
        {5.0e-12, ESeries::E6, 4.7e-12},
        {9.8, ESeries::E96, 9.76},
        {2.5990e-12, ESeries::E48, 2.61e-12},
        {123.4, ESeries::None, 123.4},
        {0.0, ESeries::E12, 0.0},
        {-4.7, ESeries::E12, -4.7},
        {inf, ESeries::E12, inf},
    };
    for (const auto &row : rows)
        EXPECT_DOUBLE_EQ(network::roundToSeries(row.value, row.series), row.rounded) << row.value;
}

} // namespace
