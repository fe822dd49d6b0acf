/*
 * Checks how pen tip sizes map to the outline, smooth and sharpness tolerances, including sizes
 * beyond both ends of the range and sizes that are not numbers.
 */
#include "kv_ink_tolerances.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kv_ink_tolerances_test {

namespace {

TEST(KvInkTolerancesTest, ValuesFollowThePenTip)
{
    struct Case {
        double width;
        double height;
        double outline;
        double smooth;
        double sharpness;
    };
    // The larger side counts, and smooth and sharpness run linearly from size 1 to 65: 33 lies
    // halfway, giving 0.001 + 0.139 / 2 = 0.0705 and 45.
    const Case cases[] = {
        // r = 2: 0.5 * |(cos(pi/32) - 1) sin(pi/16) - (cos(pi/16) - 1) sin(pi/32)| * 4.
        {4, 1, 0.0018879, 0.001 + 0.139 * 3 / 64, 50 - 10.0 * 3 / 64},
        {1, 1, 0.001, 0.001, 50},
        {0, 0, 0.001, 0.001, 50},
        {33, 20, 0.1284964, 0.0705, 45},
        {65, 65, 0.4, 0.14, 40},
        {20, 100, 0.4, 0.14, 40},
    };
    for (const Case& c : cases) {
        const KvInkTolerances t = KvInkTolerancesForPenTip(c.width, c.height);
        EXPECT_NEAR(t.outline, c.outline, 1e-5) << c.width << "x" << c.height;
        EXPECT_NEAR(t.smooth, c.smooth, 1e-12) << c.width << "x" << c.height;
        EXPECT_NEAR(t.sharpness, c.sharpness, 1e-12) << c.width << "x" << c.height;
    }
}

TEST(KvInkTolerancesTest, NotANumberGivesTheLowestValues)
{
    const KvInkTolerances t = KvInkTolerancesForPenTip(std::nan(""), std::nan(""));
    EXPECT_EQ(t.outline, 0.001);
    EXPECT_EQ(t.smooth, 0.001);
    // Here sharpness takes the value of the largest tips, while the other two take those of the
    // smallest.
    EXPECT_EQ(t.sharpness, 40);
}

} // namespace

} // namespace kv_ink_tolerances_test
