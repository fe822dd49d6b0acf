#pragma once

#include "Kv.Shared.Diagnostics/NumberFormatter.h"
#include "Kv.Shared.Types/Numerics/TotalOrder.h"

#include <QDateTime>
#include <QString>

#include <type_traits>

namespace Kestrova::Shared::Types::Numerics {

// An ordered pair of bounds; the bounds may be given in either order.
// Every test uses CompareValues, so for floats not-a-number lies below.
template <typename T>
class Range {
public:
    Range(const T& start, const T& end)
        : _min(CompareValues(start, end) < 0 ? start : end)
        , _max(CompareValues(start, end) < 0 ? end : start)
    {
    }

    const T& Min() const { return _min; }
    const T& Max() const { return _max; }

    bool IsBelow(const T& value) const { return CompareValues(value, _min) < 0; }
    bool IsOver(const T& value) const { return CompareValues(value, _max) > 0; }
    bool IsBetween(const T& value) const { return !IsBelow(value) && !IsOver(value); }
    bool IsWithin(const T& value) const { return CompareValues(value, _min) > 0 && CompareValues(value, _max) < 0; }

    T FitIn(const T& value) const
    {
        if (IsBelow(value))
            return _min;
        if (IsOver(value))
            return _max;
        return value;
    }

    // The hull of both: a gap between them is covered.
    Range MergeWith(const Range& otherRange) const
    {
        return Range(CompareValues(otherRange._min, _min) < 0 ? otherRange._min : _min,
                     CompareValues(otherRange._max, _max) > 0 ? otherRange._max : _max);
    }

    bool operator==(const Range& other) const
    {
        return CompareValues(_min, other._min) == 0 && CompareValues(_max, other._max) == 0;
    }

    // "[Min; Max]" with the bounds in the user's format (a ";" because the
    // decimal separator may be a comma).
    QString ToString() const { return QStringLiteral("[%1; %2]").arg(BoundText(_min), BoundText(_max)); }

private:
    static QString BoundText(const T& value)
    {
        if constexpr (std::is_arithmetic_v<T>)
            return Diagnostics::NumberFormatter::Format(value);
        else if constexpr (std::is_same_v<T, QDateTime>)
            return value.toString(Qt::ISODateWithMs);
        else
            return value.ToString();
    }

    T _min;
    T _max;
};

} // namespace Kestrova::Shared::Types::Numerics
