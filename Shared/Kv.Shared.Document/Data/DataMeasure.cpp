/*
 * Turns a scale such as 1 mm = 100 mm into its label texts and the number formats that convert and
 * show measured lengths, areas and volumes. CreateNew first brings the page side into a labelled
 * unit, then writes the labels from rounded values and the conversion factor from unrounded ones.
 * Equality and hash cover the same seven fields, so a new field belongs in both.
 */
#include "Kv.Shared.Document/Data/DataMeasure.h"

#include "Kv.Shared.Document/Data/RecordHash.h"

#include "Kv.Shared.Diagnostics/NumberFormatter.h"
#include "Kv.Shared.Types/Numerics/FloatHash.h"
#include "Kv.Shared.Types/Numerics/Length.h"
#include "Kv.Shared.Types/Numerics/LengthUnitExtensions.h"

#include <QLocale>

#include <cmath>

namespace Kestrova::Shared::Document::Data {

using Types::Numerics::CombineHash;
using Types::Numerics::Length;
using Types::Numerics::LengthUnit;
using Types::Numerics::LengthUnitExtensions;

namespace {

DataNumberFormat Format(double multiplier, const QString& units, NumberFormatType type, std::int32_t precision)
{
    DataNumberFormat format;
    format.SetMultiplier(multiplier);
    format.SetUnits(units);
    format.SetFormat(type);
    format.SetPrecision(precision);
    return format;
}

// Rounds to the given decimals, halves to even.
double RoundTo(double value, std::uint32_t decimals)
{
    const double scale = std::pow(10.0, static_cast<double>(decimals));
    const double scaled = value * scale;
    // A product too large for a double, such as 1e300 at 10 decimals, returns the value unrounded.
    if (!std::isfinite(scaled))
        return value;
    // Follows the current rounding mode, by default to nearest even: 0.125 at 2 decimals becomes
    // 12.5, then 12, then 0.12.
    return std::nearbyint(scaled) / scale;
}

QString SideText(double value, LengthUnit unit)
{
    // Uses the default locale, so the label's number style follows the user's settings.
    return Diagnostics::NumberFormatter::Format(value, u"G", QLocale()) + LengthUnitExtensions::ToAbbreviation(unit);
}

std::int32_t HashOf(const std::optional<DataMeasure::Formats>& formats)
{
    // Absent and empty lists both hash to 0 although they compare unequal; a hash may collide.
    if (!formats)
        return 0;
    std::int32_t hash = static_cast<std::int32_t>(formats->size());
    for (const auto& format : *formats)
        hash = CombineHash(hash, format.GetHashCode());
    return hash;
}

} // namespace

DataMeasure DataMeasure::CreateNew(double fromValue, LengthUnit fromUnit, double toValue, LengthUnit toUnit,
                                   std::uint32_t precision, LengthUnit defaultUnit, bool isFractionalFeetInches,
                                   const QString& customRatioLabel)
{
    const QString abbrev = LengthUnitExtensions::ToAbbreviation(toUnit);
    if (fromUnit == LengthUnit::PostScriptPoints) {
        // The page side is labelled in the default unit, never in points.
        const double pageSide = Length::Convert(fromValue, LengthUnit::PostScriptPoints, defaultUnit);
        // Dividing keeps the ratio: 72 points for 254 mm are 25.4 mm on the page, so 1 mm stands
        // for 10 mm.
        toValue /= pageSide;
        fromValue = 1;
        fromUnit = defaultUnit;
    }
    const QString left = SideText(fromValue, fromUnit);
    const QString right = Diagnostics::NumberFormatter::Format(RoundTo(toValue, precision), u"G", QLocale()) + abbrev;
    const QString ratio = left + QStringLiteral(" = ") + right;

    DataMeasure measure;
    // The sides are compared as shown text: 1 mm = 1.2 mm at precision 0 reads 1mm twice.
    measure._ratioEmptyIfEqualsLabel = left != right ? ratio : QStringLiteral("");
    // A custom label of spaces alone counts as none; any other is kept untrimmed.
    measure._ratioLabel = customRatioLabel.trimmed().isEmpty() ? ratio : customRatioLabel;

    // Holds a power of ten, not a digit count: precision 2 gives 100. Precision 9 is the largest
    // whose power fits.
    const auto decimals = static_cast<std::int32_t>(std::pow(10.0, static_cast<double>(precision)));
    const auto type = isFractionalFeetInches ? NumberFormatType::Fraction : NumberFormatType::Decimal;
    // Fractions use a power of two: precision 4 gives 16.
    const auto distancePrecision =
        isFractionalFeetInches ? static_cast<std::int32_t>(std::pow(2.0, static_cast<double>(precision))) : decimals;
    // Real units per point, so fromValue must not be 0. For 1 mm = 100 mm, a point is about 0.3528
    // mm and the factor about 35.28.
    const double multiplier = Length::Convert(1, LengthUnit::PostScriptPoints, fromUnit) / fromValue * toValue;

    measure._scaleX = Formats{Format(multiplier, abbrev, type, decimals)};
    // Factor 1, because ScaleX has already converted to the target unit.
    measure._distance = Formats{Format(1, abbrev, type, distancePrecision)};
    measure._area = Formats{Format(1, QStringLiteral("sq ") + abbrev, NumberFormatType::Decimal, decimals)};
    measure._volume = Formats{Format(1, QStringLiteral("cu ") + abbrev, NumberFormatType::Decimal, decimals)};
    return measure;
}

DataMeasure DataMeasure::CreateDefault()
{
    return CreateNew(DefaultFromValue, DefaultFromUnit, DefaultToValue, DefaultToUnit, DefaultPrecision,
                     LengthUnit::Millimeters, false, QStringLiteral(""));
}

bool operator==(const DataMeasure& a, const DataMeasure& b)
{
    return a._distance == b._distance && a._area == b._area && a._volume == b._volume && a._scaleX == b._scaleX
        && a._scaleY == b._scaleY && a._ratioLabel == b._ratioLabel
        && a._ratioEmptyIfEqualsLabel == b._ratioEmptyIfEqualsLabel;
}

std::int32_t DataMeasure::GetHashCode() const
{
    std::int32_t hash = HashOf(_distance);
    hash = CombineHash(hash, HashOf(_area));
    hash = CombineHash(hash, HashOf(_volume));
    hash = CombineHash(hash, HashOf(_scaleX));
    hash = CombineHash(hash, HashOf(_scaleY));
    hash = CombineHash(hash, RecordHash::Of(_ratioLabel));
    hash = CombineHash(hash, RecordHash::Of(_ratioEmptyIfEqualsLabel));
    return hash;
}

} // namespace Kestrova::Shared::Document::Data
