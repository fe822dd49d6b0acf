#include "Kv.Shared.Types/Numerics/UDouble.h"

#include "Kv.Shared.Types/Numerics/FloatHash.h"
#include "Kv.Shared.Diagnostics/NumberFormatter.h"
#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Shared::Types::Numerics {

using Diagnostics::Guard;

using Diagnostics::NumberFormatter;

UDouble::UDouble(double value) : _value(value)
{
    Guard::IsGreaterThanOrEqualTo(value, 0.0, "value");
}

UDouble UDouble::Clamp(double value)
{
    if (!(value >= 0))
        return UDouble(0, Unchecked{});
    if (value > MaxValue)
        return UDouble(MaxValue, Unchecked{});
    return UDouble(value, Unchecked{});
}

int UDouble::CompareTo(UDouble other) const
{
    return _value < other._value ? -1 : (_value > other._value ? 1 : 0);
}

int32_t UDouble::GetHashCode() const
{
    return HashOf(_value);
}

QString UDouble::ToString() const
{
    return NumberFormatter::Format(_value);
}

QString UDouble::ToString(QStringView format, const QLocale& locale) const
{
    return NumberFormatter::Format(_value, format, locale);
}

} // namespace Kestrova::Shared::Types::Numerics
