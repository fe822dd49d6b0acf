#include "Kv.Shared.Types/Numerics/UFloat.h"

#include "Kv.Shared.Types/Numerics/FloatHash.h"
#include "Kv.Shared.Diagnostics/NumberFormatter.h"
#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Shared::Types::Numerics {

using Diagnostics::Guard;

using Diagnostics::NumberFormatter;

UFloat::UFloat(float value) : _value(value)
{
    Guard::IsGreaterThanOrEqualTo(value, 0.0f, "value");
}

UFloat UFloat::Clamp(float value)
{
    if (!(value >= 0))
        return UFloat(0, Unchecked{});
    if (value > MaxValue)
        return UFloat(MaxValue, Unchecked{});
    return UFloat(value, Unchecked{});
}

int UFloat::CompareTo(UFloat other) const
{
    return _value < other._value ? -1 : (_value > other._value ? 1 : 0);
}

int32_t UFloat::GetHashCode() const
{
    return HashOf(_value);
}

QString UFloat::ToString() const
{
    return NumberFormatter::Format(_value);
}

QString UFloat::ToString(QStringView format, const QLocale& locale) const
{
    return NumberFormatter::Format(_value, format, locale);
}

} // namespace Kestrova::Shared::Types::Numerics
