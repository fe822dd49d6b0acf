/*
 * Checks the arithmetic and text handling behind measurement calibration, without a window. The
 * tests call the code directly and compare with tables of expected values: the built-in presets
 * and their titles, rounding to a 1-2-5 series, label text split into number and unit, and
 * precision and record conversions. The tests share no state, so they can run in any order. The
 * preset tests depend on list order, because they pick entries by index.
 */
#include "Kv.App/Extensions/DataMeasureExtensions.h"
#include "Kv.App/Views/Measurement/CalibrationViewModel.h"
#include "Kv.App/Views/Measurement/PresetCalibration.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <set>

namespace preset_calibration_test {

using Kestrova::Extensions::DataMeasureExtensions;
using Kestrova::Shared::Document::Data::DataNumberFormat;
using Kestrova::Shared::Document::Data::NumberFormatType;
using Kestrova::Shared::Types::Numerics::LengthPrecision;
using Kestrova::Shared::Types::Numerics::LengthPrecisionType;
using Kestrova::Shared::Types::Numerics::LengthUnit;
using Kestrova::Views::Measurement::CalibrationViewModel;
using Kestrova::Views::Measurement::PresetCalibration;

TEST(PresetCalibrationTest, TheTwentyFourTitlesAreFoundAgainByTitle)
{
    // Same order as the default list: indexes 0 to 6 are the metric ratios, 7 to 23 the imperial
    // ones. The index checks further down (7, 9 and 16) move if an entry is inserted.
    const char* titles[] = {"1 : 10",          "1 : 20",          "1 : 50",          "1 : 100",
                            "1 : 200",         "1 : 500",         "1 : 1000",        "1/32\" = 1'-0\"",
                            "1/16\" = 1'-0\"", "3/32\" = 1'-0\"", "1/8\" = 1'-0\"",  "3/16\" = 1'-0\"",
                            "1/4\" = 1'-0\"",  "3/8\" = 1'-0\"",  "1/2\" = 1'-0\"",  "3/4\" = 1'-0\"",
                            "1\" = 10'-0\"",   "1\" = 20'-0\"",   "1\" = 30'-0\"",   "1\" = 40'-0\"",
                            "1\" = 50'-0\"",   "1\" = 60'-0\"",   "1\" = 70'-0\"",   "1\" = 80'-0\""};
    auto list = PresetCalibration::GetDefaultList();
    ASSERT_EQ(list.size(), std::size(titles));
    std::set<int32_t> hashes;
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(titles[i]);
        EXPECT_EQ(list[i].Title(), QString::fromUtf8(titles[i]));
        const auto match = PresetCalibration::GetMatch(QString::fromUtf8(titles[i]));
        ASSERT_TRUE(match);
        EXPECT_EQ(*match, list[i]);
        EXPECT_EQ(match->GetHashCode(), list[i].GetHashCode());
        // A set drops duplicates, so its size equals the list's only if no two presets share a
        // hash.
        hashes.insert(list[i].GetHashCode());
        EXPECT_EQ(list[i].Category, i < 7 ? PresetCalibration::PresetCategory::StandardMetric
                                          : PresetCalibration::PresetCategory::StandardImperial);
    }
    EXPECT_EQ(hashes.size(), list.size());
    // Fractional precision is an exponent of two: 1/32 and 3/32 need 2^5 = 32, so both carry 5.
    EXPECT_EQ(list[7].Precision, 5);
    EXPECT_EQ(list[9].Precision, 5);
    // Fresh instances each time.
    list[0].ToValue = 99;
    EXPECT_EQ(PresetCalibration::GetDefaultList()[0].ToValue, 10);
    EXPECT_FALSE(PresetCalibration::GetMatch(QStringLiteral("1 : 3")));
    EXPECT_FALSE(PresetCalibration::GetMatch(QString()));
    EXPECT_EQ(PresetCalibration::CategoryDisplayName(PresetCalibration::PresetCategory::StandardImperial),
              QStringLiteral("COMMON IMPERIAL SCALES"));

    // Index 16 is 1" = 10'-0". Working on a copy leaves the list entry as it was.
    PresetCalibration decimal = list[16];
    decimal.SetFormatType(LengthPrecisionType::Decimal);
    EXPECT_EQ(decimal.Title(), QStringLiteral("1in = 10ft"));
    // Five is set while the preset is decimal. Going back to fractional does not carry it over as
    // thirty-seconds; the result is 4, which is sixteenths.
    decimal.Precision = 5;
    decimal.SetFormatType(LengthPrecisionType::Fractional);
    EXPECT_EQ(decimal.Precision, 4);
}

TEST(PresetCalibrationTest, RoundingPicksTheNextLengthOfTheOneTwoFiveSeries)
{
    // The rounding is not a plain ceiling: a value slightly above a step falls back to it. 1.2
    // gives 1 and 0.0125 (1.25 hundredths) gives 0.01, while 1.3 already goes up to 2. The same
    // steps repeat in each decade, so 37 gives 50 and 1763.89 gives 2000.
    const std::pair<double, double> cases[] = {{0.82, 1},    {1.3, 2},      {1.2, 1},     {2.9, 5},
                                               {37, 50},     {7.6, 10},     {0.035, 0.05}, {0.019, 0.02},
                                               {0.0125, 0.01}, {9.5, 10},   {1763.89, 2000}};
    for (const auto& [value, rounded] : cases) {
        SCOPED_TRACE(value);
        // The tolerance scales with the expected value, so 0.01 is held as strictly as 2000.
        EXPECT_NEAR(CalibrationViewModel::RoundUpToDenomination(value), rounded, rounded * 1e-12);
    }
    // Zero lies in no decade, so there is no step to pick and the call throws.
    EXPECT_THROW(CalibrationViewModel::RoundUpToDenomination(0),
                 Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException);
}

TEST(PresetCalibrationTest, LabelsAreReadBackIntoValueAndUnit)
{
    struct Case
    {
        const char* text;
        double value;
        LengthUnit unit;
    };
    // The space before the unit is optional, and a unit without a number reads as 0 of that unit
    // rather than failing.
    const Case cases[] = {{"12.5 mm", 12.5, LengthUnit::Millimeters},
                          {"3 ft", 3, LengthUnit::Feet},
                          {"100mm", 100, LengthUnit::Millimeters},
                          {"mm", 0, LengthUnit::Millimeters}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Labels are written in the user's number format.
        const auto [value, unit] = CalibrationViewModel::ConvertToValueNUnit(
            QString::fromUtf8(c.text).replace(QLatin1Char('.'), QLocale().decimalPoint()));
        EXPECT_DOUBLE_EQ(value, c.value);
        EXPECT_EQ(unit, c.unit);
    }
}

TEST(PresetCalibrationTest, NumberFormatsAndRecordsConvertBothWays)
{
    struct Case
    {
        NumberFormatType type;
        int32_t precision;
        std::optional<LengthPrecision> expected;
    };
    // The document format stores a denominator, LengthPrecision an exponent: a fraction of 32
    // becomes 5 (2^5) and a decimal of 1000 becomes 3 (10^3). Round formats and a precision of 0
    // have no counterpart and give nullopt.
    const Case cases[] = {{NumberFormatType::Fraction, 32, LengthPrecision(5, LengthPrecisionType::Fractional)},
                          {NumberFormatType::Fraction, 16, LengthPrecision(4, LengthPrecisionType::Fractional)},
                          {NumberFormatType::Decimal, 1000, LengthPrecision(3, LengthPrecisionType::Decimal)},
                          {NumberFormatType::Decimal, 100, LengthPrecision(2, LengthPrecisionType::Decimal)},
                          {NumberFormatType::Round, 100, std::nullopt},
                          {NumberFormatType::Decimal, 0, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.precision);
        DataNumberFormat format;
        format.SetFormat(c.type);
        format.SetPrecision(c.precision);
        EXPECT_EQ(DataMeasureExtensions::ToLengthPrecision(format), c.expected);
    }

    Kestrova::Cloud::Data::CalibrationDto dto;
    dto.FromUnit = LengthUnit::Millimeters;
    dto.FromValue = 1;
    dto.ToUnit = LengthUnit::Millimeters;
    dto.ToValue = 100;
    dto.Precision = 2.9;
    dto.DisplayUnit = LengthUnit::Millimeters;
    const auto measure = DataMeasureExtensions::ToDataMeasure(dto, LengthUnit::Millimeters);
    EXPECT_EQ(measure.RatioLabel(), QStringLiteral("1mm = 100mm"));
    ASSERT_TRUE(measure.Distance());
    // Precision is a denominator here, so two decimals read as 10^2 = 100.
    EXPECT_EQ(measure.Distance()->first().Precision(), 100) << "2.9 is truncated to two decimals";

    const auto back = DataMeasureExtensions::ToLocalDto(measure);
    // The way back does not restore the original pair. The source side is normalised to one point,
    // 25.4 / 72 mm, so the target becomes 100 times that, about 35.28 mm, which is the same ratio.
    EXPECT_EQ(back.FromUnit, LengthUnit::PostScriptPoints);
    EXPECT_EQ(back.FromValue, 1.0);
    EXPECT_EQ(back.ToUnit, LengthUnit::Millimeters);
    EXPECT_NEAR(back.ToValue, 100 * 25.4 / 72, 1e-9);
    EXPECT_NEAR(back.Precision, 2, 1e-12);
    EXPECT_EQ(back.DisplayUnit, LengthUnit::Millimeters);
    // An empty argument has nothing to convert and must throw instead of yielding a blank record.
    EXPECT_THROW(DataMeasureExtensions::ToCloudDto({}), std::exception);
}

} // namespace preset_calibration_test
