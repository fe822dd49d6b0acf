#pragma once

#include <cmath>
#include <concepts>

namespace Kestrova::Shared::Types::Numerics {

// The smaller and the larger of two floats as .NET's Math.Min and Math.Max
// give them: not-a-number in either gives not-a-number (std::min and
// std::max return whichever operand the comparison happens to pick), and
// -0 is below +0.
template <std::floating_point T>
constexpr T FloatMin(T a, T b) noexcept
{
    if (std::isnan(a))
        return a;
    if (std::isnan(b))
        return b;
    if (a == b)
        return std::signbit(a) ? a : b;
    return a < b ? a : b;
}

template <std::floating_point T>
constexpr T FloatMax(T a, T b) noexcept
{
    if (std::isnan(a))
        return a;
    if (std::isnan(b))
        return b;
    if (a == b)
        return std::signbit(a) ? b : a;
    return a > b ? a : b;
}

} // namespace Kestrova::Shared::Types::Numerics
