/*
 * Checks NumberFormatter against tables of values, format strings and expected texts, with the
 * doubles in the tables formatted for an English and a German locale. Standard format letters with
 * an optional digit count and custom patterns both go through Format, which throws on a format it
 * cannot use, where TryFormat gives a false result.
 */
#include "Kv.Shared.Diagnostics/NumberFormatter.h"

#include "Kv.Shared.Diagnostics/FormatException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace number_formatter_test {

using Kestrova::Shared::Diagnostics::NumberFormatter;

namespace {

// Passing the locale in keeps the results independent of the machine. The two swap the roles of
// point and comma, which exposes a separator that ignores the locale.
const QLocale English(QLocale::English, QLocale::UnitedStates);
const QLocale German(QLocale::German, QLocale::Germany);

// The format is UTF-16 and the expected texts are UTF-8, hence the different conversions in the
// checks.
struct DoubleCase {
    double value;
    const char16_t* format;
    const char* english;
    const char* german;
};

} // namespace

TEST(NumberFormatter, DoublesInStandardFormats)
{
    // G uses as few digits as identify the double and turns to an exponent from 1E+15 up and below
    // 0.0001. With a digit count that count is the upper limit: 1234.5678 has exponent 3, so G3
    // gives 1.23E+03 while g6 stays plain. P multiplies by 100 first: 0.12345 is 12.345, then
    // 12.3%. N groups after rounding, so 999.995 becomes 1,000.00.
    const DoubleCase cases[] = {
        {0.1, u"G", "0.1", "0,1"},
        {-1.5, u"G", "-1.5", "-1,5"},
        {1234567.25, u"G", "1234567.25", "1234567,25"},
        {1e15, u"G", "1E+15", "1E+15"},
        {1e14, u"G", "100000000000000", "100000000000000"},
        {123456789012345680.0, u"G", "1.2345678901234568E+17", "1,2345678901234568E+17"},
        {0.0001, u"G", "0.0001", "0,0001"},
        {0.00001, u"G", "1E-05", "1E-05"},
        {1.0 / 3, u"G", "0.3333333333333333", "0,3333333333333333"},
        {-0.0, u"G", "0", "0"},
        {1234.5678, u"G3", "1.23E+03", "1,23E+03"},
        {1234.5678, u"g6", "1234.57", "1234,57"},
        {0.000012345, u"g2", "1.2e-05", "1,2e-05"},
        {1.125, u"F2", "1.13", "1,13"},       // an exact half goes away from zero
        {-1.125, u"F2", "-1.13", "-1,13"},
        {2.675, u"F2", "2.67", "2,67"},       // the double lies just below the half
        {44.6, u"f0", "45", "45"},
        {-0.001, u"F2", "0.00", "0,00"},      // a zero result carries no sign
        {7.0, u"F", "7.00", "7,00"},
        {1234567.891, u"N2", "1,234,567.89", "1.234.567,89"},
        {-1234.5, u"N0", "-1,235", "-1.235"},
        {999.995, u"N2", "1,000.00", "1.000,00"},
        {0.5, u"P0", "50%", "50%"},
        {0.12345, u"P1", "12.3%", "12,3%"},
        {180.0, u"F3", "180.000", "180,000"},
        {1e21, u"F0", "1000000000000000000000", "1000000000000000000000"},
    };
    for (const DoubleCase& c : cases) {
        EXPECT_EQ(NumberFormatter::Format(c.value, c.format, English), QString::fromUtf8(c.english))
            << c.value << " " << QString::fromUtf16(c.format).toStdString();
        EXPECT_EQ(NumberFormatter::Format(c.value, c.format, German), QString::fromUtf8(c.german))
            << c.value << " " << QString::fromUtf16(c.format).toStdString();
    }
}

TEST(NumberFormatter, DoublesInCustomFormats)
{
    // A # drops a digit that is not needed, and the point with it: 1.0009765625 rounds to 1.00 and
    // prints as 1. Digits fill the places from the right and the surplus goes in front, so 123456
    // in 00-00 is 1234-56. Sections after ; serve negative and zero values: (0) gets 5 without its
    // sign, 0.001 rounds to zero and takes the third, and an empty second section falls back to
    // the first, with a minus.
    const DoubleCase cases[] = {
        {1.5, u"#,##0.## KB", "1.5 KB", "1,5 KB"},
        {1024.0, u"#,##0.## KB", "1,024 KB", "1.024 KB"},
        {1.0009765625, u"#,##0.## KB", "1 KB", "1 KB"},
        {1.125, u"#,##0.##", "1.13", "1,13"},
        {0.0, u"#,##0.##", "0", "0"},
        {0.0, u"#", "", ""},
        {0.5, u"#.#", ".5", ",5"},
        {3.14159, u"0.00", "3.14", "3,14"},
        {3.0, u"0.0#", "3.0", "3,0"},
        {5.0, u"000", "005", "005"},
        {1234.0, u"00-00", "12-34", "12-34"},
        {123456.0, u"00-00", "1234-56", "1234-56"},
        {-0.001, u"0.00", "0.00", "0,00"},
        {-2.5, u"0.0", "-2.5", "-2,5"},
        {1234567.0, u"#,##0,", "1,235", "1.235"},          // a trailing comma scales by 1000
        {0.256, u"0.#%", "25.6%", "25,6%"},
        {12.0, u"0 'units'", "12 units", "12 units"},
        {12.0, u"0 \\#", "12 #", "12 #"},
        {-5.0, u"0;(0)", "(5)", "(5)"},
        {0.0, u"0;(0);zero", "zero", "zero"},
        {0.001, u"0;(0);zero", "zero", "zero"},
        {-5.0, u"0;;zero", "-5", "-5"},
    };
    for (const DoubleCase& c : cases) {
        EXPECT_EQ(NumberFormatter::Format(c.value, c.format, English), QString::fromUtf8(c.english))
            << c.value << " " << QString::fromUtf16(c.format).toStdString();
        EXPECT_EQ(NumberFormatter::Format(c.value, c.format, German), QString::fromUtf8(c.german))
            << c.value << " " << QString::fromUtf16(c.format).toStdString();
    }
}

TEST(NumberFormatter, IntegersAndFloats)
{
    // The largest uint64_t has more digits than a double can hold; a detour through double would
    // end in 616 instead of 615.
    EXPECT_EQ(NumberFormatter::Format(std::numeric_limits<uint64_t>::max(), u"#,##0 B", English), "18,446,744,073,709,551,615 B");
    // The smallest int64_t has no positive counterpart in its type, so its digits cannot be had by
    // simply negating it.
    EXPECT_EQ(NumberFormatter::Format(std::numeric_limits<int64_t>::min(), u"G", English), "-9223372036854775808");
    EXPECT_EQ(NumberFormatter::Format(1234567, u"G", English), "1234567");
    // The 5 counts digits without the sign, so 42 is padded to 00042 and the minus goes in front.
    EXPECT_EQ(NumberFormatter::Format(-42, u"D5", English), "-00042");
    EXPECT_EQ(NumberFormatter::Format(255u, u"X8", English), "000000FF");
    EXPECT_EQ(NumberFormatter::Format(255, u"x", English), "ff");
    // The width of the type decides the form of a negative number: 8 digits for a 32-bit int, 16
    // for int64_t.
    EXPECT_EQ(NumberFormatter::Format(-1, u"X", English), "FFFFFFFF");
    EXPECT_EQ(NumberFormatter::Format(int64_t{-1}, u"X", English), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(NumberFormatter::Format(1234567, u"N0", German), "1.234.567");
    // A float is judged at its own precision: widened to double, 0.1f is about 0.1000000015, and
    // those extra digits must not show. The exponent also begins earlier than for a double, here
    // at 1E+07.
    EXPECT_EQ(NumberFormatter::Format(0.1f, u"G", English), "0.1");
    EXPECT_EQ(NumberFormatter::Format(1e7f, u"G", English), "1E+07");
    EXPECT_EQ(NumberFormatter::Format(0.58f, u"F2", English), "0.58");
}

TEST(NumberFormatter, SpecialValuesAndInvalidFormats)
{
    // F2 puts no decimals on NaN. Infinity prints as the sign U+221E, with a minus in front when
    // negative.
    EXPECT_EQ(NumberFormatter::Format(std::nan(""), u"F2", English), "NaN");
    EXPECT_EQ(NumberFormatter::Format(std::numeric_limits<double>::infinity(), u"G", English), QStringLiteral(u"\u221E"));
    EXPECT_EQ(NumberFormatter::Format(-std::numeric_limits<double>::infinity(), u"G", English), QStringLiteral(u"-\u221E"));
    EXPECT_FALSE(NumberFormatter::TryFormat(1.5, u"D2", English));  // D is for integers
    EXPECT_FALSE(NumberFormatter::TryFormat(1.5, u"X", English));
    EXPECT_FALSE(NumberFormatter::TryFormat(1.5, u"C2", English));
    EXPECT_FALSE(NumberFormatter::TryFormat(1.5, u"0.00E+00", English));
    EXPECT_THROW(NumberFormatter::Format(1.5, u"Q"), Kestrova::Shared::Diagnostics::FormatException);
    // The default locale is the user's: what QLocale() says.
    EXPECT_EQ(NumberFormatter::Format(2.5, u"F1"), QStringLiteral("2") + QLocale().decimalPoint() + QStringLiteral("5"));
}

} // namespace number_formatter_test
