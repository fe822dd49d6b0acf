/*
 * Checks how a measure turns a length in PostScript points into label text, and how it rounds a
 * length. The scale format first converts points to the measure's unit, then the distance or area
 * formats shape the number. The tests build small measures with the two helpers and compare exact
 * strings, so the default locale has to be fixed while they run.
 */
#include "Kv.Shared.Document/Data/DataMeasure.h"
#include "Kv.Shared.Document/DocumentExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <functional>

namespace Kestrova::Shared::Document {
namespace measure_formatting_test {

namespace {

using Data::DataMeasure;
using Data::DataNumberFormat;
using Data::MeasureType;
using Data::NumberFormatType;
using Types::Numerics::Length;

// For Decimal the precision is a divisor, not a digit count: 100 shows two decimals, 10 shows one
// and 1 shows none. For Fraction it is the denominator, such as 16 for sixteenths.
DataNumberFormat Format(double multiplier, const QString& units, NumberFormatType type, std::int32_t precision)
{
    DataNumberFormat format;
    format.SetMultiplier(multiplier);
    format.SetUnits(units);
    format.SetFormat(type);
    format.SetPrecision(precision);
    return format;
}

// The scale is the number of units per PostScript point: 1.0 / 72 makes 72 points one inch. The
// area list stays unset, so a test that needs it must set it.
DataMeasure MeasureOf(double scale, QList<DataNumberFormat> distance)
{
    DataMeasure measure;
    measure.SetScaleX(QList<DataNumberFormat>{Format(scale, QStringLiteral("in"), NumberFormatType::Decimal, 100)});
    measure.SetDistance(std::move(distance));
    return measure;
}

// Grouping and decimal signs in the labels come from QLocale's default, which is shared by the
// whole process. The fixture saves it before the change and puts it back afterwards, so other
// tests in the same run keep their own.
class MeasureFormattingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // Also undoes the switch to German made inside a test, and runs even when an assertion has
    // ended that test early.
    void TearDown() override { QLocale::setDefault(_locale); }

private:
    QLocale _locale;
};

TEST_F(MeasureFormattingTest, LabelsFollowTheFormatsOfTheMeasure)
{
    const auto inches = MeasureOf(1.0 / 72, {Format(1, QStringLiteral("in"), NumberFormatType::Decimal, 100)});
    EXPECT_EQ(DocumentExtensions::Convert(inches, Length::FromInches(1), MeasureType::Distance, 0), QStringLiteral("1.00in"));
    // The last argument adds decimals to those the precision gives: two become three.
    EXPECT_EQ(DocumentExtensions::Convert(inches, Length::FromInches(1), MeasureType::Distance, 1), QStringLiteral("1.000in"));

    auto prefixed = Format(1, QStringLiteral("in"), NumberFormatType::Decimal, 10);
    // The prefix flag moves the units in front of the number, inside the prefix and suffix texts.
    prefixed.SetIsPrefix(true);
    prefixed.SetPrefix(QStringLiteral("<"));
    prefixed.SetSuffix(QStringLiteral(">"));
    EXPECT_EQ(DocumentExtensions::Convert(MeasureOf(1.0 / 72, {prefixed}), Length::FromInches(2), MeasureType::Distance, 0),
              QStringLiteral("<in2.0>"));

    // Feet, then inches of what is left.
    const auto feetInches = MeasureOf(1.0 / 864, {Format(1, QStringLiteral("'"), NumberFormatType::Decimal, 1),
                                                 Format(12, QStringLiteral("\""), NumberFormatType::Decimal, 1)});
    // 2.5 feet are 2160 points, and 2160 / 864 = 2.5. The first format takes the whole 2, and the
    // second turns the remaining 0.5 into 0.5 * 12 = 6.
    EXPECT_EQ(DocumentExtensions::Convert(feetInches, Length::FromFeet(2.5), MeasureType::Distance, 0), QStringLiteral("2'6\""));

    const auto rounded = MeasureOf(1, {Format(1, QStringLiteral(""), NumberFormatType::Round, 1)});
    const auto truncated = MeasureOf(1, {Format(1, QStringLiteral(""), NumberFormatType::Truncate, 1)});
    const auto length = Length::FromPostScriptPoints(1234.6);
    EXPECT_EQ(DocumentExtensions::Convert(rounded, length, MeasureType::Distance, 0), QStringLiteral("1,235"));
    EXPECT_EQ(DocumentExtensions::Convert(truncated, length, MeasureType::Distance, 0), QStringLiteral("1,234"));
    // The same measure now gives a dot as group separator, so the locale is read at conversion
    // time and not stored in the measure.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(DocumentExtensions::Convert(rounded, length, MeasureType::Distance, 0), QStringLiteral("1.235"));
}

// An area applies the length scale once per dimension: 400 * 0.5 * 0.5 = 100.
TEST_F(MeasureFormattingTest, AreasAreScaledTwiceAndEmptyListsGiveNoText)
{
    auto measure = MeasureOf(0.5, {});
    measure.SetArea(QList<DataNumberFormat>{Format(1, QStringLiteral("sq"), NumberFormatType::Decimal, 1)});
    EXPECT_EQ(DocumentExtensions::Convert(measure, Length::FromPostScriptPoints(400), MeasureType::Area, 0),
              QStringLiteral("100sq"));
    EXPECT_EQ(DocumentExtensions::Convert(measure, Length::FromPostScriptPoints(400), MeasureType::Distance, 0), QString());
    // The value 3 is cast in as a measure type without a list, and it must be refused and not
    // treated as an empty list.
    EXPECT_THROW(DocumentExtensions::GetRelevantList(measure, static_cast<MeasureType>(3)),
                 Diagnostics::ArgumentOutOfRangeException);
    // Points per unit is the inverse of the scale: 1 / 0.5 = 2.
    EXPECT_DOUBLE_EQ(DocumentExtensions::PostScriptPointsPerUnit(measure), 2);
    EXPECT_DOUBLE_EQ(DocumentExtensions::LengthPerUnit(measure).AsMeters(), 2 * Length::MetersPerPostScriptPoint);
}

// Covers an empty scale list, a measure without distance formats and a default one. Without
// distance formats, Convert returns empty text, but rounding has no precision to work with and
// throws.
TEST_F(MeasureFormattingTest, AMeasureLeftOpenFailsNamingTheMeasure)
{
    DataMeasure open;
    open.SetScaleX(QList<DataNumberFormat>{});
    for (const auto& run : std::initializer_list<std::function<void()>>{
             [&] { DocumentExtensions::Convert(open, Length::FromInches(1), MeasureType::Distance, 0); },
             [&] { DocumentExtensions::PostScriptPointsPerUnit(open); },
             [&] { DocumentExtensions::GetRoundedValueInPostScriptPoints(MeasureOf(1, {}), 10); },
             [&] { DocumentExtensions::GetRoundedValueInPostScriptPoints(DataMeasure(), 10); }}) {
        try {
            run();
            // Reached when the call returns normally. It records the failure and lets the loop go
            // on to the next case.
            ADD_FAILURE() << "no failure";
        } catch (const Diagnostics::ArgumentException& e) {
            EXPECT_EQ(e.ParamName(), QStringLiteral("measure"));
        }
    }
}

TEST_F(MeasureFormattingTest, RoundingFollowsTheFirstDistanceFormat)
{
    // One point is one inch here.
    const auto decimal = MeasureOf(1, {Format(1, QStringLiteral("in"), NumberFormatType::Decimal, 10)});
    EXPECT_DOUBLE_EQ(DocumentExtensions::GetRoundedValueInPostScriptPoints(decimal, 1.26), 1.3);
    const auto sixteenthsInInches = MeasureOf(1, {Format(1, QStringLiteral("in"), NumberFormatType::Fraction, 16)});
    // 1.04 * 16 = 16.64 rounds to 17, and 17 / 16 = 1.0625.
    EXPECT_DOUBLE_EQ(DocumentExtensions::GetRoundedValueInPostScriptPoints(sixteenthsInInches, 1.04), 1.0625);
    // The same length in feet rounds to the same sixteenth of an inch.
    const auto sixteenthsInFeet = MeasureOf(1.0 / 12, {Format(1, QStringLiteral("ft"), NumberFormatType::Fraction, 16)});
    // Rounding to a sixteenth of a foot would give 0.75 here, so the fraction has to be applied to
    // inches. The tolerance allows for the inexact 1.0 / 12.
    EXPECT_NEAR(DocumentExtensions::GetRoundedValueInPostScriptPoints(sixteenthsInFeet, 1.04), 1.0625, 1e-12);
    const auto round = MeasureOf(1, {Format(1, QStringLiteral(""), NumberFormatType::Round, 1)});
    // The Round format leaves the length as it is, although it would show a whole number in a
    // label.
    EXPECT_DOUBLE_EQ(DocumentExtensions::GetRoundedValueInPostScriptPoints(round, 1.26), 1.26);
}

} // namespace

} // namespace measure_formatting_test
} // namespace Kestrova::Shared::Document
