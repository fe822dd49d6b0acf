/*
 * Checks the number readers against style flags and locales. The styles say which signs,
 * separators, spaces and exponents are allowed, and the locale says which characters stand for
 * them. The Try functions report unusable text as an empty optional, while the Parse functions
 * raise a format error for bad text and an overflow error for a well-formed number outside the
 * type. Doubles differ in that a huge value becomes infinity and a tiny one becomes zero.
 */
#include "Kv.Shared.Types/Numerics/NumberParser.h"

#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Diagnostics/OverflowException.h"

#include <gtest/gtest.h>

#include <limits>

namespace number_parser_test {

using namespace Kestrova::Shared::Types::Numerics;
using Kestrova::Shared::Diagnostics::FormatException;
using Kestrova::Shared::Diagnostics::OverflowException;

namespace {

const QLocale English(QLocale::English, QLocale::UnitedStates);
const QLocale German(QLocale::German, QLocale::Germany);

} // namespace

TEST(NumberParser, DoublesUnderLocaleRules)
{
    // The locale member is a reference, and QLocale::c() in the table returns a temporary. Brace
    // initialization of this plain aggregate keeps that temporary alive as long as the table;
    // giving Case a constructor would end that and leave the reference dangling.
    struct Case {
        const char16_t* text;
        NumberStyles styles;
        const QLocale& locale;
        std::optional<double> expected;
    };
    // Group sizes are not checked, so 6,5 in English is 65. In German the comma is the decimal
    // point, and the dot that follows it in 1,234.5 is then a group separator after the decimal
    // point, which is refused. Parentheses mean a negative number, but only with their flag and
    // only as a pair. A point needs a digit on at least one side, and an exponent mark needs
    // digits after it.
    const Case cases[] = {
        {u"1,234.5", NumberStyles::Number, English, 1234.5},
        {u"1.234,5", NumberStyles::Number, German, 1234.5},
        {u"1,234.5", NumberStyles::Number, German, std::nullopt},
        {u"6,5", NumberStyles::Number, English, 65.0},
        {u"  -12.25  ", NumberStyles::Number, English, -12.25},
        {u"12.25-", NumberStyles::Number, English, -12.25},
        {u"(7)", NumberStyles::Number | NumberStyles::AllowParentheses, English, -7.0},
        {u"(7)", NumberStyles::Number, English, std::nullopt},
        {u"(7", NumberStyles::Number | NumberStyles::AllowParentheses, English, std::nullopt},
        {u"- 5", NumberStyles::Number, English, std::nullopt},
        {u".5", NumberStyles::Number, English, 0.5},
        {u"5.", NumberStyles::Number, English, 5.0},
        {u".", NumberStyles::Number, English, std::nullopt},
        {u"", NumberStyles::Number, English, std::nullopt},
        {u",5", NumberStyles::Number, English, std::nullopt},  // a group separator needs a digit before it
        {u"1.5e3", NumberStyles::Float, English, 1500.0},
        {u"1.5e", NumberStyles::Float, English, std::nullopt},
        {u"1e400", NumberStyles::Float, English, std::numeric_limits<double>::infinity()},
        {u"1e-400", NumberStyles::Float, English, 0.0},
        {u"+3", NumberStyles::Float, English, 3.0},
        {u"1.5", NumberStyles::Integer, English, std::nullopt},
        {u"0.1", NumberStyles::Float, QLocale::c(), 0.1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberParser::TryParseDouble(c.text, c.styles, c.locale), c.expected)
            << QString::fromUtf16(c.text).toStdString();
}

TEST(NumberParser, IntegersAreRangeChecked)
{
    EXPECT_EQ(NumberParser::TryParseInt32(u"2147483647", NumberStyles::Integer, English), 2147483647);
    EXPECT_EQ(NumberParser::TryParseInt32(u"-2147483648", NumberStyles::Integer, English), std::numeric_limits<int32_t>::min());
    // One above the largest int32_t; the two lines before it pin the last accepted value at each
    // end.
    EXPECT_EQ(NumberParser::TryParseInt32(u"2147483648", NumberStyles::Integer, English), std::nullopt);
    // A minus sign alone does not rule out an unsigned result; the value does. Minus zero is still
    // zero, while -1 is out of range.
    EXPECT_EQ(NumberParser::ParseUInt64(u"-0", NumberStyles::Integer, English), 0u);
    EXPECT_THROW(NumberParser::ParseUInt64(u"-1", NumberStyles::Integer, English), OverflowException);
    EXPECT_EQ(NumberParser::ParseInt64(u"1,000,000", NumberStyles::Integer | NumberStyles::AllowThousands, English), 1000000);
    // A fraction is accepted for an integer when it is zero and the style allows a decimal point.
    EXPECT_EQ(NumberParser::TryParseInt32(u"5.0", NumberStyles::Number, English), 5);
    EXPECT_EQ(NumberParser::ParseUInt64(u"ff", NumberStyles::HexNumber, English), 255u);
    // The hex style expects bare digits, so the x of a 0x prefix is an invalid character.
    EXPECT_THROW(NumberParser::ParseUInt64(u"0xff", NumberStyles::HexNumber, English), FormatException);
    EXPECT_EQ(NumberParser::ParseUInt64(u"FFFFFFFFFFFFFFFF", NumberStyles::HexNumber, English), std::numeric_limits<uint64_t>::max());
    // Sixteen hex digits fill 64 bits exactly; the leading 1 here needs a 65th.
    EXPECT_THROW(NumberParser::ParseUInt64(u"1FFFFFFFFFFFFFFFF", NumberStyles::HexNumber, English), OverflowException);
}

TEST(NumberParser, ParseThrowsByKind)
{
    // The default style allows spaces on both sides, but not inside the number or in place of
    // digits.
    EXPECT_EQ(NumberParser::ParseInt32(u" 42 "), 42);
    EXPECT_ANY_THROW(NumberParser::ParseInt32(u"4x2"));
    EXPECT_ANY_THROW(NumberParser::ParseInt32(u"99999999999"));
    EXPECT_ANY_THROW(NumberParser::ParseDouble(u"abc"));
}

TEST(NumberParser, ExactDecimalsKeepEveryDigit)
{
    const auto number = NumberParser::TryParseDecimal(u"0001234.5600", NumberStyles::Number, English);
    // Stops here when there is no value, because the next lines dereference the optional.
    ASSERT_TRUE(number);
    EXPECT_EQ(number->Digits, "123456");
    // Leading and trailing zeros are dropped from the digits, and the exponent says how many
    // digits stand before the decimal point: 123456 with 4 is 0.123456 * 10^4 = 1234.56.
    EXPECT_EQ(number->Exponent, 4);
    EXPECT_FALSE(number->Negative);
}

} // namespace number_parser_test
