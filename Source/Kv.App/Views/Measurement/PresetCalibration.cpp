/*
 * Builds a fixed list of drawing scales, turns a scale into its display title, and finds a preset
 * again by that title. The title is computed from the values on each call and not stored, so a
 * lookup rebuilds the list and compares texts. Format type and precision are coupled: setting the
 * type overwrites the precision, which fixes the order of assignments. Equality and hash cover the
 * same fields, so equal scales hash alike.
 */
#include "Kv.App/Views/Measurement/PresetCalibration.h"

#include "Kv.Shared.Diagnostics/NumberFormatter.h"
#include "Kv.Shared.Types/Numerics/LengthUnitExtensions.h"

#include <QLocale>

#include <cmath>
#include <cstring>
#include <functional>

namespace Kestrova::Views::Measurement {

using Shared::Types::Numerics::LengthPrecisionType;
using Shared::Types::Numerics::LengthUnit;

namespace {

PresetCalibration MakeCalibrationPreset(PresetCalibration::PresetCategory category, double fromValue, LengthUnit fromUnit,
                             double toValue, LengthUnit toUnit, LengthPrecisionType type, int32_t precision)
{
    PresetCalibration preset;
    preset.Category = category;
    preset.FromValue = fromValue;
    preset.FromUnit = fromUnit;
    preset.ToValue = toValue;
    preset.ToUnit = toUnit;
    preset.SetFormatType(type);
    // Must follow SetFormatType, which resets Precision to the type's default: set earlier, the 5
    // of the 1/32 inch preset would become 4.
    preset.Precision = precision;
    return preset;
}

// Doubles that compare equal must give the same hash, or operator== and GetHashCode would
// disagree.
int32_t PresetDoubleHash(double value)
{
    // Bit pattern folded to 32 bits, +0 and -0 alike.
    if (value == 0)
        value = 0;
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    // XORs the high half into the low one. 1.0 has the bits 0x3FF0000000000000, whose low half is
    // zero, so the result is 0x3FF00000.
    return static_cast<int32_t>(static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32));
}

// The product is taken unsigned because it may exceed 32 bits: unsigned wraps, signed overflow is
// undefined. The multiplication also makes the order of the folded fields count.
int32_t PresetHashFold(int32_t hash, int32_t next)
{
    return static_cast<int32_t>((static_cast<std::uint32_t>(hash) * 397u) ^ static_cast<std::uint32_t>(next));
}

} // namespace

std::vector<PresetCalibration> PresetCalibration::GetDefaultList()
{
    using C = PresetCategory;
    std::vector<PresetCalibration> list;
    // 7 metric, 9 fractional inch and 8 whole inch scales.
    list.reserve(24);
    for (const double to : {10.0, 20.0, 50.0, 100.0, 200.0, 500.0, 1000.0})
        list.push_back(MakeCalibrationPreset(C::StandardMetric, 1, LengthUnit::Millimeters, to, LengthUnit::Millimeters,
                                  LengthPrecisionType::Decimal, 2));
    // The second number is the exponent of the denominator: 0.03125 is 1/32 and 0.09375 is 3/32,
    // so both need 5, while the others are multiples of 1/16 and fit in 4.
    const std::pair<double, int32_t> fractions[] = {{0.03125, 5}, {0.0625, 4}, {0.09375, 5}, {0.125, 4}, {0.1875, 4},
                                                    {0.25, 4},    {0.375, 4},  {0.5, 4},     {0.75, 4}};
    for (const auto& [from, precision] : fractions)
        list.push_back(MakeCalibrationPreset(C::StandardImperial, from, LengthUnit::Inches, 1, LengthUnit::Feet,
                                  LengthPrecisionType::Fractional, precision));
    for (const double to : {10.0, 20.0, 30.0, 40.0, 50.0, 60.0, 70.0, 80.0})
        list.push_back(MakeCalibrationPreset(C::StandardImperial, 1, LengthUnit::Inches, to, LengthUnit::Feet,
                                  LengthPrecisionType::Fractional, 4));
    return list;
}

std::optional<PresetCalibration> PresetCalibration::GetMatch(const QString& title)
{
    // A null QString compares equal to an empty one, so null is turned away before any title is
    // compared.
    if (title.isNull())
        return std::nullopt;
    for (auto& preset : GetDefaultList()) {
        if (preset.GetTitle() == title)
            return preset;
    }
    return std::nullopt;
}

QString PresetCalibration::CategoryDisplayName(PresetCategory category)
{
    switch (category) {
    case PresetCategory::Custom:
        return QStringLiteral("CUSTOM SCALES");
    case PresetCategory::StandardMetric:
        return QStringLiteral("COMMON METRIC SCALES");
    case PresetCategory::StandardImperial:
        return QStringLiteral("COMMON IMPERIAL SCALES");
    }
    // Reached by a number outside the enum, such as a cast 7, which is shown as "7".
    return QString::number(static_cast<int>(category));
}

QString PresetCalibration::UnitShortName(LengthUnit unit)
{
    switch (unit) {
    case LengthUnit::Unknown:
        return QString();
    case LengthUnit::Micrometers:
        return QStringLiteral("\u03bcm");
    case LengthUnit::Dips:
        return QStringLiteral("dp");
    case LengthUnit::PostScriptPoints:
        return QStringLiteral("psp");
    case LengthUnit::FractionalInch:
        return QStringLiteral("in\"");
    case LengthUnit::FeetFractionalInch:
        return QStringLiteral("ft' in\"");
    default:
        return Shared::Types::Numerics::LengthUnitExtensions::ToAbbreviation(unit);
    }
}

void PresetCalibration::SetFormatType(LengthPrecisionType value)
{
    _formatType = value;
    // Needs the new type already stored, since IsFractional reads it. This runs even when the type
    // is unchanged, so a custom Precision is lost then too.
    SetDefaultPrecision();
}

void PresetCalibration::SetDefaultPrecision()
{
    Precision = IsFractional() ? DefaultFractionalPrecision : DefaultDecimalPrecision;
}

QString PresetCalibration::GetTitle() const
{
    using Shared::Diagnostics::NumberFormatter;
    using Shared::Types::Numerics::LengthUnitExtensions;
    if (IsFractional()) {
        // Precision 4 gives 16 and 5 gives 32. Rounding keeps a slightly inexact pow result from
        // being truncated to the integer below.
        const auto denominator = static_cast<int32_t>(std::lround(std::pow(2.0, Precision)));
        return LengthUnitExtensions::FormatToFractionalFeetAndInches(FromValue, FromUnit, denominator)
               + QStringLiteral(" = ")
               + LengthUnitExtensions::FormatToFractionalFeetAndInches(ToValue, ToUnit, denominator);
    }
    const QLocale locale;
    // Units appear when they differ; with equal units the title is a bare ratio, such as 1 : 100
    // for 1 mm to 100 mm. Precision plays no part in either form.
    if (FromUnit != ToUnit)
        return NumberFormatter::Format(FromValue, u"G", locale) + UnitShortName(FromUnit) + QStringLiteral(" = ")
               + NumberFormatter::Format(ToValue, u"G", locale) + UnitShortName(ToUnit);
    return NumberFormatter::Format(FromValue, u"G", locale) + QStringLiteral(" : ")
           + NumberFormatter::Format(ToValue, u"G", locale);
}

// Doubles are compared exactly, without tolerance. Category counts as well, so a Custom scale
// differs from a StandardMetric one with the same values.
bool operator==(const PresetCalibration& a, const PresetCalibration& b)
{
    return a._formatType == b._formatType && a.Category == b.Category && a.Precision == b.Precision
           && a.FromValue == b.FromValue && a.FromUnit == b.FromUnit && a.ToValue == b.ToValue && a.ToUnit == b.ToUnit;
}

int32_t PresetCalibration::GetHashCode() const
{
    // The two constants give each hash the same start, (2 * 397) ^ 4 = 798. A field added to
    // operator== can be left out here, but a field folded here must also be compared there.
    int32_t hash = DefaultDecimalPrecision;
    hash = PresetHashFold(hash, DefaultFractionalPrecision);
    hash = PresetHashFold(hash, static_cast<int32_t>(_formatType));
    hash = PresetHashFold(hash, static_cast<int32_t>(Category));
    hash = PresetHashFold(hash, Precision);
    hash = PresetHashFold(hash, PresetDoubleHash(FromValue));
    hash = PresetHashFold(hash, static_cast<int32_t>(FromUnit));
    hash = PresetHashFold(hash, PresetDoubleHash(ToValue));
    hash = PresetHashFold(hash, static_cast<int32_t>(ToUnit));
    return hash;
}

} // namespace Kestrova::Views::Measurement
