#pragma once

#include <bit>
#include <cstdint>

namespace Kestrova::Shared::Types::Numerics {

// Hash codes of floats that agree with float equality of the value types:
// +0 and -0 hash alike, and so does every not-a-number.
constexpr int32_t HashOf(double value)
{
    auto bits = std::bit_cast<int64_t>(value);
    if (((static_cast<uint64_t>(bits) - 1) & 0x7FFFFFFFFFFFFFFFull) >= 0x7FEFFFFFFFFFFFFFull)
        bits &= 0x7FF0000000000000ll;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(bits)))
         ^ static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(bits) >> 32));
}

constexpr int32_t HashOf(float value)
{
    auto bits = std::bit_cast<int32_t>(value);
    if (((static_cast<uint32_t>(bits) - 1) & 0x7FFFFFFFu) >= 0x7F7FFFFFu)
        bits &= 0x7F800000;
    return bits;
}

// (h1 × 397) ^ h2 in 32-bit wrapping arithmetic.
constexpr int32_t CombineHash(int32_t h1, int32_t h2)
{
    return static_cast<int32_t>(static_cast<uint32_t>(h1) * 397u) ^ h2;
}

} // namespace Kestrova::Shared::Types::Numerics
