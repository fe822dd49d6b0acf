#pragma once

#include <cstdint>
#include <functional>

namespace Kestrova {

// The order of two items: negative when itemA comes first, zero when they
// tie, positive when itemB comes first.
template <typename T>
using CompareFunction = std::function<std::int32_t(const T& itemA, const T& itemB)>;

} // namespace Kestrova
