/*
 * Checks the number format used in path text: two decimals out, a wider set of forms in.
 * NumberFormatter with the F2 format and the C locale serves as the reference for Format, first on
 * chosen values and then on generated ones. TryRead returns an empty optional for text that is no
 * number, and what Format writes must read back to the same text.
 */
#include "Kv.Shared.Types/Geometry/PathNumber.h"

#include "Kv.Shared.Diagnostics/NumberFormatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace path_number_test {

using Kestrova::Shared::Diagnostics::NumberFormatter;
using Kestrova::Shared::Types::Geometry::PathNumber;

TEST(PathNumber, WritesTwoDecimalsInvariantly)
{
    // Rounding looks at the exact stored value and sends true ties away from zero. Multiplying by
    // 100 first would break this: 0.995 is stored just below the half, but the product rounds to
    // exactly 99.5 and would give 1.00 instead of 0.99.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0.00"}, {1.5, "1.50"}, {-2, "-2.00"}, {9.4, "9.40"}, {1234567.891, "1234567.89"},
        {0.125, "0.13"}, {-0.125, "-0.13"}, {2.375, "2.38"}, {0.005, "0.01"}, {1.005, "1.00"},
        {-0.001, "0.00"}, {-0.0, "0.00"}, {0.0049999, "0.00"}, {1e21, "1000000000000000000000.00"},
        {4503599627370495.5, "4503599627370495.50"}, {562949953421311.125, "562949953421311.13"},
        {-99999999999999.875, "-99999999999999.88"}, {0.995, "0.99"}, {0.9950000000000001, "1.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathNumber::Format(c.value), QString::fromLatin1(c.text)) << c.value;
}

TEST(PathNumber, WritesWhatTheNumberFormatterWrites)
{
    const double values[] = {0.125, 0.375, 0.625, 0.875, -7.875, 1.005, 2.675, 1e-3, -1e-3, 123.455, 99.995, 1e15 + 0.5};
    for (const double value : values)
        EXPECT_EQ(PathNumber::Format(value), NumberFormatter::Format(value, u"F2", QLocale::c())) << value;
}

TEST(PathNumber, AgreesWithTheNumberFormatterOnManyValues)
{
    // Exact ties and values just beside them, at every magnitude.
    uint64_t state = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        const int exponent = static_cast<int>(state >> 58) - 12;  // 1e-12 .. 1e51
        const double unit = static_cast<double>((state >> 11) & 0xFFFFF) / 0x100000;
        // The factor 3.32 approximates the base-two logarithm of ten, turning the decimal exponent
        // into a binary one.
        double value = std::ldexp(unit, static_cast<int>(exponent * 3.32));
        // Odd multiples of an eighth end in 125, 375, 625 or 875 and so are exact ties at two
        // decimals.
        if (i % 3 == 0)
            value = std::round(value * 8) / 8;
        // The nudge has to follow the rounding to eighths, which would otherwise undo it. Where i
        // is a multiple of 15, it yields a value just beside an eighth.
        if (i % 5 == 0)
            value = std::nextafter(value, 0.0);
        // Multiplier and increment are both odd, so the lowest bit flips at each step and the
        // signs alternate.
        if (state & 1)
            value = -value;
        ASSERT_EQ(PathNumber::Format(value), NumberFormatter::Format(value, u"F2", QLocale::c())) << value;
    }
}

TEST(PathNumber, WritesNonFiniteNumbersAsZero)
{
    // Zero keeps the output readable as path text, where the letter a of NaN would be taken for an
    // arc command.
    EXPECT_EQ(PathNumber::Format(std::numeric_limits<double>::quiet_NaN()), "0.00");
    EXPECT_EQ(PathNumber::Format(std::numeric_limits<double>::infinity()), "0.00");
    EXPECT_EQ(PathNumber::Format(-std::numeric_limits<double>::infinity()), "0.00");
}

TEST(PathNumber, ReadsEveryInvariantForm)
{
    const struct {
        const char16_t* text;
        double value;
    } cases[] = {
        {u"12", 12}, {u"-1.5", -1.5}, {u"+3", 3}, {u".5", 0.5}, {u"5.", 5}, {u"1e3", 1000}, {u"2.5E-1", 0.25},
        {u" 7 ", 7}, {u"4-", -4}, {u"(6)", -6}, {u"1,000", 1000}, {u"\u00A49", 9}, {u"0.293661", 0.293661},
    };
    for (const auto& c : cases) {
        const auto value = PathNumber::TryRead(QStringView(c.text));
        ASSERT_TRUE(value.has_value()) << QString::fromUtf16(c.text).toStdString();
        EXPECT_DOUBLE_EQ(*value, c.value) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(PathNumber, RefusesWhatIsNoNumber)
{
    // Spaces around a number are accepted, but a space or tab between digits is not.
    const char16_t* texts[] = {u"", u" ", u"-", u"e5", u"1e", u"1.2.3", u"x", u"1 2", u"--1", u"1\t2"};
    for (const auto* text : texts)
        EXPECT_FALSE(PathNumber::TryRead(QStringView(text)).has_value()) << QString::fromUtf16(text).toStdString();
}

TEST(PathNumber, ReadsBackWhatItWrites)
{
    const double values[] = {0, 0.01, -0.01, 3.14159, -271.828, 1e9 + 0.25, 65535.99};
    for (const double value : values) {
        const auto text = PathNumber::Format(value);
        const auto read = PathNumber::TryRead(text);
        ASSERT_TRUE(read.has_value()) << text.toStdString();
        // The texts are compared because the values differ: 3.14159 comes back as 3.14.
        EXPECT_EQ(PathNumber::Format(*read), text);
    }
}

} // namespace path_number_test
