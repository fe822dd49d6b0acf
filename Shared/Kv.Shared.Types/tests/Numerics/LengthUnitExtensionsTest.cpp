/*
 * Checks the text side of lengths: unit abbreviations, rounding to inch fractions, writing feet
 * and inches, and reading them back. Writing rounds to the requested fraction first and then
 * splits off the feet. Reading takes a feet part and an inch part and returns total inches, with 0
 * for text that does not have the shape of a length and an error for some parts that cannot be
 * read as numbers. The locale decides which character is the decimal point, so most readings here
 * pass one explicitly.
 */
#include "Kv.Shared.Types/Numerics/LengthUnitExtensions.h"

#include <gtest/gtest.h>

namespace length_unit_extensions_test {

using namespace Kestrova::Shared::Types::Numerics;

namespace {

const QLocale English(QLocale::English, QLocale::UnitedStates);
const QLocale German(QLocale::German, QLocale::Germany);

} // namespace

TEST(LengthUnitExtensions, Abbreviations)
{
    // The expected text uses the micro sign U+00B5, which is a different character from the Greek
    // letter mu.
    EXPECT_EQ(LengthUnitExtensions::ToAbbreviation(LengthUnit::Micrometers), QStringLiteral("\u00B5m"));
    EXPECT_EQ(LengthUnitExtensions::ToAbbreviation(LengthUnit::Dips), "px");
    EXPECT_ANY_THROW(LengthUnitExtensions::ToAbbreviation(LengthUnit::FeetFractionalInch));
    EXPECT_ANY_THROW(LengthUnitExtensions::ToAbbreviation(LengthUnit::Unknown));
    EXPECT_EQ(LengthUnitExtensions::ToLengthUnit("12.5 ft"), LengthUnit::Feet);
    // Matching is case-sensitive, and an unknown unit falls back to meters. A result of Meters
    // therefore does not prove that the text named a unit.
    EXPECT_EQ(LengthUnitExtensions::ToLengthUnit("FT"), LengthUnit::Meters);
    EXPECT_EQ(LengthUnitExtensions::ToLengthUnit(""), LengthUnit::Meters);
    EXPECT_EQ(LengthUnitExtensions::ToLengthUnit("m"), LengthUnit::Meters);
    EXPECT_EQ(LengthUnitExtensions::ToLengthUnit(QStringLiteral("3 \u00B5m")), LengthUnit::Micrometers);
    // Only the part after the last space is looked up, so words before it do no harm.
    EXPECT_EQ(LengthUnitExtensions::ToLengthUnit("a b pt"), LengthUnit::PostScriptPoints);
    EXPECT_TRUE(LengthUnitExtensions::IsImperialUnit(LengthUnit::Miles));
    EXPECT_TRUE(LengthUnitExtensions::IsImperialUnit(LengthUnit::Inches));
    // The combined feet-and-inch unit is not counted as imperial, so callers must test for it
    // separately.
    EXPECT_FALSE(LengthUnitExtensions::IsImperialUnit(LengthUnit::FeetFractionalInch));
    EXPECT_FALSE(LengthUnitExtensions::IsImperialUnit(LengthUnit::Meters));
}

TEST(LengthUnitExtensions, FormatsFeetAndFractionalInches)
{
    // Rounding has to come before the split into feet: 1.999 ft is 23.988 in, which rounds to 24
    // and so gives 2'-0" and not 1'-12". Likewise 1.2916666 ft is 15.4999992 in, rounded to 15
    // 1/2. A value given in inches stays in inches, as 14 1/2" shows, and a feet part of zero is
    // left out. The smallest negative rounds to zero and loses its sign.
    const struct {
        double value;
        LengthUnit unit;
        const char* expected;
    } cases[] = {
        {1.5, LengthUnit::Feet, "1'-6\""},
        {2, LengthUnit::Feet, "2'-0\""},
        {0.25, LengthUnit::Feet, "3\""},
        {1.999, LengthUnit::Feet, "2'-0\""},
        {1.2916666, LengthUnit::Feet, "1'-3 1/2\""},
        {14.5, LengthUnit::Inches, "14 1/2\""},
        {0.03125, LengthUnit::Inches, "1/16\""},
        {0, LengthUnit::Feet, "0\""},
        {0.3048, LengthUnit::Meters, "1'-0\""},
        {0.25, LengthUnit::Inches, "1/4\""},
        // Negative lengths keep their sign.
        {-1.5, LengthUnit::Feet, "-1'-6\""},
        {-0.25, LengthUnit::Feet, "-3\""},
        {-14.5, LengthUnit::Inches, "-14 1/2\""},
        {-0.03125, LengthUnit::Inches, "-1/16\""},
        {-0.0001, LengthUnit::Feet, "0\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LengthUnitExtensions::FormatToFractionalFeetAndInches(c.value, c.unit, 16), c.expected)
            << c.value << " " << static_cast<int>(c.unit);
}

TEST(LengthUnitExtensions, FormatRefusesWhatItCannotRound)
{
    EXPECT_ANY_THROW(LengthUnitExtensions::FormatToFractionalFeetAndInches(std::nan(""), LengthUnit::Feet, 16));
    EXPECT_ANY_THROW(LengthUnitExtensions::FormatToFractionalFeetAndInches(1.0 / 0.0, LengthUnit::Inches, 16));
    EXPECT_ANY_THROW(LengthUnitExtensions::FormatToFractionalFeetAndInches(1, LengthUnit::Unknown, 16));
    EXPECT_ANY_THROW(LengthUnitExtensions::FormatToFractionalFeetAndInches(1, LengthUnit::Feet, 0));
    // The unit and the precision are valid here; the size is what is refused. 1e12 ft is 1.2e13
    // in, far beyond a 32-bit integer.
    EXPECT_ANY_THROW(LengthUnitExtensions::FormatToFractionalFeetAndInches(1e12, LengthUnit::Feet, 16));
    // Inches need no conversion, so the unit is never looked at.
    EXPECT_NO_THROW(LengthUnitExtensions::RoundToFractionalInches(1, LengthUnit::Inches, 16));
}

TEST(LengthUnitExtensions, RoundsExactlyToInchFractions)
{
    // 0.3 * 4 = 1.2 rounds to 1 quarter, hence 0.25.
    EXPECT_EQ(LengthUnitExtensions::RoundToFractionalInches(0.3, LengthUnit::Inches, 4), 0.25);
    EXPECT_EQ(LengthUnitExtensions::RoundToFractionalInches(1, LengthUnit::Feet, 16), 12);
    EXPECT_EQ(LengthUnitExtensions::RoundToFractionalInches(0, LengthUnit::Feet, 16), 0);
    EXPECT_EQ(LengthUnitExtensions::RoundToFractionalInches(0.125, LengthUnit::Inches, 4), 0.25);  // half up
    // Halves move away from zero on both sides: -0.125 * 4 = -0.5 becomes -1 quarter.
    EXPECT_EQ(LengthUnitExtensions::RoundToFractionalInches(-0.125, LengthUnit::Inches, 4), -0.25);
    // 0.1 is slightly above 1/10 in binary: exactly between two steps it still rounds by its true value.
    EXPECT_EQ(LengthUnitExtensions::RoundToFractionalInches(0.1 + 0.05, LengthUnit::Inches, 10), 0.2);
    EXPECT_ANY_THROW(LengthUnitExtensions::RoundToFractionalInches(std::nan(""), LengthUnit::Inches, 16));
}

TEST(LengthUnitExtensions, ReadsFeetAndInches)
{
    // A first number without a mark is feet, so "5" is 60 and 3 1/2" is 3 ft plus half an inch,
    // 36.5. A leading minus covers the whole length. Digits before a slash may be split: 61/2
    // reads as 6 and 1/2, giving 60 + 6.5, while 13/2 stays whole and also gives 6.5. In "6 1/"
    // the unfinished fraction is dropped, leaving 72 + 1. A zero result can thus mean either a
    // true zero or text that was not understood.
    const struct {
        const char* text;
        double inches;
    } cases[] = {
        {"5' 6 1/2\"", 66.5},
        {"5'-6\"", 66},
        {"5", 60},
        {"6\"", 6},
        {"1/2\"", 0.5},
        {"-5' 6\"", -66},
        {"3 1/2\"", 36.5},
        {"2.5'", 30},
        {"5' 6.5\"", 66.5},
        {"5' 6 11/16\"", 66.6875},
        {"5'61/2\"", 66.5},
        {"6 1/", 73},
        {"1/2", 0},
        {"6 10 3/8", 0},
        {"", 0},
        {"   ", 0},
        {"5' 13/2\"", 66.5},
        {"5' 6 1/0\"", 0},  // a zero denominator denotes nothing
        {"5' 1/0", 0},
        {"abc", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LengthUnitExtensions::ToInches(QString::fromUtf8(c.text), English), c.inches) << c.text;
}

TEST(LengthUnitExtensions, ReadsTheInchNumberInTheUsersFormat)
{
    // The comma groups digits in English and is skipped, so 6,5 reads as 65 inches on top of the
    // 60 from the feet.
    EXPECT_EQ(LengthUnitExtensions::ToInches("5' 6,5\"", English), 60 + 65);
    EXPECT_EQ(LengthUnitExtensions::ToInches("5' 6,5\"", German), 66.5);
    EXPECT_EQ(LengthUnitExtensions::ToInches("5' 6.5\"", German), 60 + 65);
    // Without a locale argument the reader uses the default one, so the text is built with that
    // locale's decimal point.
    const QString userText = QStringLiteral("5' 6") + QLocale().decimalPoint() + QStringLiteral("5\"");
    EXPECT_EQ(LengthUnitExtensions::ToInches(userText), 66.5);
}

TEST(LengthUnitExtensions, ReadingFailsOnMalformedNumbers)
{
    // These have the outline of a length, with a foot or inch mark, so a bad number raises an
    // error, unlike "abc" above, which gives 0.
    EXPECT_ANY_THROW(LengthUnitExtensions::ToInches("1.2.3'", English));
    EXPECT_ANY_THROW(LengthUnitExtensions::ToInches(".'", English));
    EXPECT_ANY_THROW(LengthUnitExtensions::ToInches("5' 99999999999\"", English));
    EXPECT_ANY_THROW(LengthUnitExtensions::ToInches("5' x\"", English));
}

} // namespace length_unit_extensions_test
