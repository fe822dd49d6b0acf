#include "Kv.Shared.Types/Numerics/ProportionF.h"

#include "Kv.Shared.Types/Numerics/FloatHash.h"
#include "Kv.Shared.Diagnostics/NumberFormatter.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <cmath>

namespace Kestrova::Shared::Types::Numerics {

using Diagnostics::ArgumentOutOfRangeException;

using Diagnostics::NumberFormatter;

ProportionF::ProportionF(float value) : _value(value)
{
    if (!(value >= 0.0f && value <= 1.0f))
        throw ArgumentOutOfRangeException(QStringLiteral("value"), QVariant(value), QStringLiteral("Value must be between 0 and 1."));
}

ProportionF ProportionF::FromByteValue(uint8_t value)
{
    return ProportionF(value / 255.0f, Unchecked{});
}

uint8_t ProportionF::ByteValue() const
{
    return static_cast<uint8_t>(_value * 255 + 0.5);
}

ProportionF ProportionF::Clamp(float value)
{
    if (!(value >= 0.0f))
        return ProportionF(0.0f, Unchecked{});
    if (value > 1.0f)
        return ProportionF(1.0f, Unchecked{});
    return ProportionF(value, Unchecked{});
}

ProportionF ProportionF::FromUnreliableValue(float value)
{
    return Clamp(value > 1.0f ? value / 100.0f : value);
}

int ProportionF::CompareTo(ProportionF other) const
{
    return _value < other._value ? -1 : (_value > other._value ? 1 : 0);
}

int32_t ProportionF::GetHashCode() const
{
    return HashOf(_value);
}

QString ProportionF::ToString() const
{
    return NumberFormatter::Format(_value);
}

QString ProportionF::ToString(QStringView format, const QLocale& locale) const
{
    return NumberFormatter::Format(_value, format, locale);
}

} // namespace Kestrova::Shared::Types::Numerics
