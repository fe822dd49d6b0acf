#include "Kv.Shared.Document/Data/DataMeasure.h"
#include "Kv.Shared.Document/Data/DataViewport.h"

#include "KvTesting/Document/MemoryDocument.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

namespace Kestrova::Shared::Document::Data {
namespace data_measure_test {

namespace {

using Types::Numerics::LengthUnit;

class DataMeasureTest : public ::testing::Test
{
protected:
    // Ratio labels follow the user's number format; these cases are English.
    void SetUp() override
    {
        _locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { QLocale::setDefault(_locale); }

private:
    QLocale _locale;
};

TEST_F(DataMeasureTest, TheDefaultIsOneMillimetreToOne)
{
    const auto measure = DataMeasure::CreateDefault();
    EXPECT_EQ(measure.RatioLabel(), QStringLiteral("1mm = 1mm"));
    EXPECT_EQ(measure.RatioEmptyIfEqualsLabel(), QStringLiteral(""));
    ASSERT_TRUE(measure.ScaleX() && measure.Distance() && measure.Area() && measure.Volume());
    EXPECT_NEAR(measure.ScaleX()->at(0).Multiplier(), 0.35277777777, 1e-9);
    EXPECT_FALSE(measure.ScaleY());
    for (const auto* list : {&*measure.ScaleX(), &*measure.Distance(), &*measure.Area(), &*measure.Volume()}) {
        ASSERT_EQ(list->size(), 1);
        EXPECT_EQ(list->at(0).Precision(), 1);
    }
    EXPECT_EQ(measure.Distance()->at(0).Units(), QStringLiteral("mm"));
    EXPECT_EQ(measure.Area()->at(0).Units(), QStringLiteral("sq mm"));
    EXPECT_EQ(measure.Volume()->at(0).Units(), QStringLiteral("cu mm"));
}

TEST_F(DataMeasureTest, CreateNewGivesTheRatioAndTheRealLengthOfOnePoint)
{
    struct Case
    {
        double fromValue;
        LengthUnit fromUnit;
        double toValue;
        LengthUnit toUnit;
        std::uint32_t precision;
        bool fractional;
        const char* label;
        const char* emptyIfEquals;
        double multiplier;
        Data::NumberFormatType distanceFormat;
        std::int32_t distancePrecision;
        std::int32_t scalePrecision;
    };
    const Case cases[] = {
        {1, LengthUnit::Centimeters, 1, LengthUnit::Meters, 2, false, "1cm = 1m", "1cm = 1m", 0.0352777777777,
         NumberFormatType::Decimal, 100, 100},
        // The page side of a point scale is labelled in the default unit.
        {72, LengthUnit::PostScriptPoints, 1, LengthUnit::Feet, 2, false, "1mm = 0.04ft", "1mm = 0.04ft", 1.0 / 72,
         NumberFormatType::Decimal, 100, 100},
        {1, LengthUnit::Inches, 1, LengthUnit::Feet, 3, true, "1in = 1ft", "1in = 1ft", 1.0 / 72, NumberFormatType::Fraction, 8,
         1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto measure = DataMeasure::CreateNew(c.fromValue, c.fromUnit, c.toValue, c.toUnit, c.precision,
                                                    LengthUnit::Millimeters, c.fractional);
        EXPECT_EQ(measure.RatioLabel(), QString::fromUtf8(c.label));
        EXPECT_EQ(measure.RatioEmptyIfEqualsLabel(), QString::fromUtf8(c.emptyIfEquals));
        EXPECT_NEAR(measure.ScaleX()->at(0).Multiplier(), c.multiplier, 1e-9);
        EXPECT_EQ(measure.ScaleX()->at(0).Precision(), c.scalePrecision);
        EXPECT_EQ(measure.Distance()->at(0).Format(), c.distanceFormat);
        EXPECT_EQ(measure.Distance()->at(0).Precision(), c.distancePrecision);
    }
}

TEST_F(DataMeasureTest, OnlyACustomLabelWithTextReplacesTheRatio)
{
    const auto blank = DataMeasure::CreateNew(1, LengthUnit::Millimeters, 100, LengthUnit::Millimeters, 0,
                                              LengthUnit::Millimeters, false, QStringLiteral("   "));
    EXPECT_EQ(blank.RatioLabel(), QStringLiteral("1mm = 100mm"));
    const auto custom = DataMeasure::CreateNew(1, LengthUnit::Millimeters, 100, LengthUnit::Millimeters, 0,
                                               LengthUnit::Millimeters, false, QStringLiteral("Site plan"));
    EXPECT_EQ(custom.RatioLabel(), QStringLiteral("Site plan"));
    EXPECT_EQ(custom.RatioEmptyIfEqualsLabel(), QStringLiteral("1mm = 100mm"));
}

TEST_F(DataMeasureTest, AnUnlabelledTargetUnitIsRefused)
{
    EXPECT_ANY_THROW(DataMeasure::CreateNew(1, LengthUnit::Millimeters, 1, LengthUnit::FractionalInch, 0));
}

TEST_F(DataMeasureTest, NumberFormatsCompareByValueWithNullAndEmptyAffixesAlike)
{
    DataNumberFormat a;
    a.SetUnits(QStringLiteral("mm"));
    struct Case
    {
        const char* change;
        std::function<void(DataNumberFormat&)> apply;
        bool equal;
    };
    const Case cases[] = {
        {"nothing", [](DataNumberFormat&) {}, true},
        {"empty prefix", [](DataNumberFormat& f) { f.SetPrefix(QStringLiteral("")); }, true},
        {"empty suffix", [](DataNumberFormat& f) { f.SetSuffix(QStringLiteral("")); }, true},
        {"multiplier", [](DataNumberFormat& f) { f.SetMultiplier(2); }, false},
        {"units", [](DataNumberFormat& f) { f.SetUnits(QStringLiteral("cm")); }, false},
        {"prefix", [](DataNumberFormat& f) { f.SetPrefix(QStringLiteral("~")); }, false},
        {"position", [](DataNumberFormat& f) { f.SetIsPrefix(true); }, false},
        {"format", [](DataNumberFormat& f) { f.SetFormat(NumberFormatType::Round); }, false},
        {"precision", [](DataNumberFormat& f) { f.SetPrecision(10); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        auto b = DataNumberFormat::CreateCopy(a);
        c.apply(b);
        EXPECT_EQ(a == b, c.equal);
        if (c.equal) {
            EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
        }
    }
}

TEST_F(DataMeasureTest, NotANumberMultipliersAreEqual)
{
    DataNumberFormat a;
    a.SetMultiplier(std::nan(""));
    const auto b = DataNumberFormat::CreateCopy(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
}

TEST_F(DataMeasureTest, TheHashCombinesTheFieldsBy397)
{
    DataNumberFormat format;
    std::int32_t expected = Types::Numerics::HashOf(1.0);
    for (const std::int32_t part : {0, 0, 0, 0, 0, 100})
        expected = Types::Numerics::CombineHash(expected, part);
    EXPECT_EQ(format.GetHashCode(), expected);
}

TEST_F(DataMeasureTest, ACopyIsEqualAndIndependent)
{
    const auto measure = DataMeasure::CreateDefault();
    auto copy = DataMeasure::CreateCopy(measure);
    EXPECT_EQ(copy, measure);
    EXPECT_EQ(copy.GetHashCode(), measure.GetHashCode());
    auto scale = *copy.ScaleX();
    scale[0].SetMultiplier(3);
    copy.SetScaleX(scale);
    EXPECT_NE(copy, measure);
    EXPECT_NEAR(measure.ScaleX()->at(0).Multiplier(), 0.3527777, 1e-6);
}

TEST_F(DataMeasureTest, APageViewportCoversThePageAndIsNamedAfterIt)
{
    const auto document = Testing::Document::MemoryDocument::Create(
        {Types::Geometry::Rectangle2D(0, 0, 100, 100), Types::Geometry::Rectangle2D(0, 0, 100, 100),
         Types::Geometry::Rectangle2D(0, 0, 200, 300)});
    const auto page = document->GetPage(3);

    const auto metric = DataViewport::CreateFrom(page, true);
    EXPECT_EQ(metric->Name(), QStringLiteral("Page 3"));
    EXPECT_EQ(metric->Bounds(), page->Bounds());
    EXPECT_EQ(metric->Index(), -1);
    EXPECT_EQ(metric->Id().size(), 36);
    EXPECT_EQ(metric->Measurement().RatioLabel(), QStringLiteral("1mm = 1mm"));
    const auto imperial = DataViewport::CreateFrom(page, false);
    EXPECT_EQ(imperial->Measurement().RatioLabel(), QStringLiteral("1in = 1in"));
    EXPECT_EQ(imperial->Measurement().ScaleX()->at(0).Precision(), 100);
    EXPECT_NE(*metric, *imperial);
    auto same = std::static_pointer_cast<DataViewport>(metric->Clone());
    EXPECT_EQ(*same, *metric);
    EXPECT_EQ(same->GetHashCode(), metric->GetHashCode());
}

TEST_F(DataMeasureTest, ViewportRecordsOfALiveViewportCopyItsMeasure)
{
    const auto document = Testing::Document::MemoryDocument::Create({Types::Geometry::Rectangle2D(0, 0, 100, 100)});
    const auto page = document->GetPage(1);
    const auto live = document->AddElements({DataViewport::CreateFrom(page, true)})[0];

    const auto record = std::dynamic_pointer_cast<DataViewport>(DataPageElementBase::CreateFrom(live));
    const auto copy = std::dynamic_pointer_cast<DataViewport>(DataPageElementBase::CreateCopy(live));

    ASSERT_TRUE(record && copy);
    EXPECT_EQ(record->Index(), 0);
    EXPECT_EQ(record->Page(), page);
    EXPECT_EQ(copy->Index(), -1);
    EXPECT_NE(copy->Id(), record->Id());
    EXPECT_EQ(copy->Measurement(), record->Measurement());
}

} // namespace

} // namespace data_measure_test
} // namespace Kestrova::Shared::Document::Data
