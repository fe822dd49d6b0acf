#pragma once

#include <cmath>
#include <compare>
#include <concepts>
#include <type_traits>

namespace Kestrova::Shared::Types::Numerics {

// Three-way comparison as the value types order themselves: floats put
// not-a-number below every number and equal to itself (-0 equals +0);
// other types use <=>, or < when that is all they have (QDateTime).
// Negative, zero or positive.
template <typename T>
int CompareValues(const T& a, const T& b)
{
    if constexpr (std::is_floating_point_v<T>) {
        const bool aNaN = std::isnan(a);
        const bool bNaN = std::isnan(b);
        if (aNaN || bNaN)
            return aNaN == bNaN ? 0 : (aNaN ? -1 : 1);
        return a < b ? -1 : (b < a ? 1 : 0);
    } else if constexpr (std::three_way_comparable<T>) {
        const auto order = a <=> b;
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    } else {
        return a < b ? -1 : (b < a ? 1 : 0);
    }
}

// Equality of floats as the value types define it: not-a-number equals
// not-a-number, +0 equals -0.
template <std::floating_point T>
bool FloatEquals(T a, T b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace Kestrova::Shared::Types::Numerics
