/*
 * Checks that a CompareFunction answers like a three-way comparison, by the sign of its int
 * result, and that testing this result for below zero turns it into an ordering std::sort can use.
 */
#include "Kv.DataModel/CompareFunction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Kestrova {
namespace compare_function_test {

namespace {

TEST(CompareFunctionTest, OrdersBySignOfTheResult)
{
    CompareFunction<int> descending = [](const int& a, const int& b) { return b - a; };
    EXPECT_LT(descending(5, 2), 0);
    EXPECT_EQ(descending(3, 3), 0);
    EXPECT_GT(descending(2, 5), 0);

    std::vector<int> values{2, 9, 4, 9, 1};
    std::sort(values.begin(), values.end(), [&](int a, int b) { return descending(a, b) < 0; });
    EXPECT_EQ(values, (std::vector<int>{9, 9, 4, 2, 1}));
}

} // namespace

} // namespace compare_function_test
} // namespace Kestrova
