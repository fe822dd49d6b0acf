/*
 * Builds the default precision lists and gives a precision its display text and hash. The stored
 * number is an exponent, of ten for decimals and of two for fractions.
 */
#include "Kv.Shared.Types/Numerics/LengthPrecision.h"

#include "Kv.Shared.Diagnostics/NumberFormatter.h"

#include <cmath>

namespace Kestrova::Shared::Types::Numerics {

using Diagnostics::NumberFormatter;

std::vector<LengthPrecision> LengthPrecision::GetDefaultDecimalPrecisions()
{
    std::vector<LengthPrecision> precisions;
    for (uint32_t precision = 0; precision <= 4; ++precision)
        precisions.emplace_back(precision, LengthPrecisionType::Decimal);
    return precisions;
}

std::vector<LengthPrecision> LengthPrecision::GetDefaultFractionPrecisions()
{
    std::vector<LengthPrecision> precisions;
    // Exponents 0 to 5, so the finest step is 1/32.
    for (uint32_t precision = 0; precision <= 5; ++precision)
        precisions.emplace_back(precision, LengthPrecisionType::Fractional);
    return precisions;
}

QString LengthPrecision::DisplayName() const
{
    // Exponent 0 means whole units for either type; without this a fraction would read "1/1".
    if (_precision == 0)
        return QStringLiteral("1");
    if (_type == LengthPrecisionType::Fractional)
        return QStringLiteral("1/") + NumberFormatter::Format(std::pow(2.0, _precision));
    return NumberFormatter::Format(1 / std::pow(10.0, _precision));
}

int32_t LengthPrecision::GetHashCode() const
{
    // The product is unsigned, so it wraps instead of overflowing a signed integer.
    return static_cast<int32_t>(_precision * 397u) ^ static_cast<int32_t>(_type);
}

} // namespace Kestrova::Shared::Types::Numerics
