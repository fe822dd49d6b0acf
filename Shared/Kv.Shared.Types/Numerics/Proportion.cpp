/*
 * Implements a double held between 0 and 1. The public constructor checks its argument, while the
 * factories use the Unchecked one, having already brought the value into range. Comparison,
 * hashing and text all work on the bare double.
 */
#include "Kv.Shared.Types/Numerics/Proportion.h"

#include "Kv.Shared.Types/Numerics/FloatHash.h"
#include "Kv.Shared.Diagnostics/NumberFormatter.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <cmath>

namespace Kestrova::Shared::Types::Numerics {

using Diagnostics::ArgumentOutOfRangeException;

using Diagnostics::NumberFormatter;

Proportion::Proportion(double value) : _value(value)
{
    // Written as a negated range test so that not-a-number, which fails every comparison, is
    // refused too.
    if (!(value >= 0.0 && value <= 1.0))
        throw ArgumentOutOfRangeException(QStringLiteral("value"), QVariant(value), QStringLiteral("Value must be between 0 and 1."));
}

Proportion Proportion::FromByteValue(uint8_t value)
{
    return Proportion(value / 255.0, Unchecked{});
}

// Adding 0.5 before truncating rounds: 0.5 gives 128. The largest sum is 255.5, so the cast stays
// within a byte.
uint8_t Proportion::ByteValue() const
{
    return static_cast<uint8_t>(_value * 255 + 0.5);
}

Proportion Proportion::Clamp(double value)
{
    // The negated test sends not-a-number to 0 together with the negative values.
    if (!(value >= 0.0))
        return Proportion(0.0, Unchecked{});
    if (value > 1.0)
        return Proportion(1.0, Unchecked{});
    return Proportion(value, Unchecked{});
}

// 50 becomes 0.5 and 250 ends at 1, but 1.5 is read as a percentage and becomes 0.015.
Proportion Proportion::FromUnreliableValue(double value)
{
    return Clamp(value > 1.0 ? value / 100.0 : value);
}

int Proportion::CompareTo(Proportion other) const
{
    return _value < other._value ? -1 : (_value > other._value ? 1 : 0);
}

int32_t Proportion::GetHashCode() const
{
    return HashOf(_value);
}

QString Proportion::ToString() const
{
    return NumberFormatter::Format(_value);
}

QString Proportion::ToString(QStringView format, const QLocale& locale) const
{
    return NumberFormatter::Format(_value, format, locale);
}

} // namespace Kestrova::Shared::Types::Numerics
