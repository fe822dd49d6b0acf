/*
 * Handles units chosen at run time and the comparisons of Length. FactorOf is the one table from
 * unit to factor; From multiplies by it and As divides by it, and both throw for a unit that has
 * none. Equality comes in two kinds, an exact one that goes with the hash and one with a
 * tolerance.
 */
#include "Kv.Shared.Types/Numerics/Length.h"

#include "Kv.Shared.Types/Numerics/FloatHash.h"
#include "Kv.Shared.Types/Numerics/TotalOrder.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <cmath>

namespace Kestrova::Shared::Types::Numerics {

using Diagnostics::ArgumentOutOfRangeException;

namespace {

double RequireFactor(LengthUnit unit)
{
    const auto factor = Length::FactorOf(unit);
    if (!factor)
        throw ArgumentOutOfRangeException(QStringLiteral("unit"), QVariant(static_cast<int>(unit)), QStringLiteral("Specified argument was out of the range of valid values."));
    return *factor;
}

} // namespace

std::optional<double> Length::FactorOf(LengthUnit unit)
{
    switch (unit) {
    case LengthUnit::Meters: return 1.0;
    case LengthUnit::Kilometers: return MetersPerKilometer;
    case LengthUnit::Decimeters: return MetersPerDecimeter;
    case LengthUnit::Centimeters: return MetersPerCentimeter;
    case LengthUnit::Millimeters: return MetersPerMillimeter;
    case LengthUnit::Micrometers: return MetersPerMicrometer;
    case LengthUnit::Nanometers: return MetersPerNanometer;
    case LengthUnit::Miles: return MetersPerMile;
    case LengthUnit::Yards: return MetersPerYard;
    case LengthUnit::Feet: return MetersPerFeet;
    case LengthUnit::Inches: return MetersPerInch;
    case LengthUnit::Dips: return MetersPerDip;
    case LengthUnit::PostScriptPoints: return MetersPerPostScriptPoint;
    // Named without a default label, so a compiler can warn when a new unit is not handled. Values
    // outside the enumeration reach the same nullopt.
    case LengthUnit::Unknown:
    case LengthUnit::FractionalInch:
    case LengthUnit::FeetFractionalInch:
        break;
    }
    return std::nullopt;
}

Length Length::From(double value, LengthUnit unit)
{
    return Length(value * RequireFactor(unit));
}

double Length::As(LengthUnit unit) const
{
    const double factor = RequireFactor(unit);
    return unit == LengthUnit::Meters ? _asMeters : _asMeters / factor;
}

double Length::Convert(double value, LengthUnit unit, LengthUnit toUnit)
{
    // Goes through metres: 1 foot becomes 0.3048 and, divided by 0.0254, 12 inches. Both units
    // need a factor, and the result may carry rounding in the last digits.
    return From(value, unit).As(toUnit);
}

bool Length::Equals(Length other, int32_t precision) const
{
    // A higher precision is stricter: 10 accepts a difference of 0.1 point. Not-a-number equals
    // nothing here, and neither do two infinities of the same sign, since their difference is
    // not-a-number.
    return std::abs(AsPostScriptPoints() - other.AsPostScriptPoints()) <= 1.0 / precision;
}

bool Length::Equals(Length other) const
{
    return FloatEquals(_asMeters, other._asMeters);
}

int Length::CompareTo(Length other) const
{
    return CompareValues(_asMeters, other._asMeters);
}

int32_t Length::GetHashCode() const
{
    // Fits the exact Equals only; lengths that are equal within a tolerance can hash differently.
    return HashOf(_asMeters);
}

} // namespace Kestrova::Shared::Types::Numerics
