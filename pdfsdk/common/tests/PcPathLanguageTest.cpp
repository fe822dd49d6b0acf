/*
 * Pins the exact text that vector paths turn into, from operator codes with a flat coordinate list
 * down to the rounding of one number. The strings are compared whole, so spaces and commas count.
 */
#include "pc_path_language.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace pc_path_language_test {

namespace {

struct Case {
    const char* what;
    std::vector<std::uint8_t> ops;
    std::vector<double> coords;
    const char* expected;
};

TEST(PcPathLanguage, TextsAsThePatternLookupExpects)
{
    // Codes 1 and 2 take two numbers, 3 takes six, 6 takes none. Code 5 takes x, y, width and
    // height, so 10, 20, 30, 40 reaches 10+30=40 and 20+40=60.
    const std::vector<Case> cases = {
        {"ruled line", {1, 2}, {36, 700, 576, 700}, "M36.00,700.00 L576.00,700.00"},
        {"triangle then move", {1, 2, 2, 6, 1}, {0, 0, 10, 0, 5, 8.66, 20, 0},
         "M0.00,0.00 L10.00,0.00 L5.00,8.66 ZM20.00,0.00"},
        {"rectangle operator", {5}, {10, 20, 30, 40}, "M10.00,20.00,L40.00,20.00,L40.00,60.00,L10.00,60.00 Z"},
        {"halves away from zero", {1}, {0.125, -0.125}, "M0.13,-0.13"},
        {"cubic", {1, 3}, {0, 0, 1, 2, 3, 4, 5, 6}, "M0.00,0.00 C1.00,2.00 3.00,4.00, 5.00,6.00"},
        {"conic and unknown write nothing", {1, 4, 9, 2}, {1, 1, 2, 2}, "M1.00,1.00   L2.00,2.00"},
        {"coordinates running short", {1, 2}, {1, 1, 2}, "M1.00,1.00"},
        {"nothing", {}, {}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pc_path_language(c.ops, c.coords), c.expected) << c.what;
}

TEST(PcPathLanguage, Coordinates)
{
    EXPECT_EQ(pc_path_coordinate(1234.5), "1234.50");
    // A value that rounds to zero loses its minus sign.
    EXPECT_EQ(pc_path_coordinate(-0.001), "0.00");
    EXPECT_EQ(pc_path_coordinate(-12.345), "-12.35");
    EXPECT_EQ(pc_path_coordinate(0.05), "0.05");
}

} // namespace

} // namespace pc_path_language_test
