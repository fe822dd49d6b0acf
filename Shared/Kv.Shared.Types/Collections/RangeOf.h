#pragma once

#include <concepts>
#include <ranges>

namespace Kestrova::Shared::Types::Collections {

// A sequence whose items can be taken as T: containers, views, generators.
// A single T is never one, so that a list of strings can still take a
// string (itself a range of characters) as one item.
template <typename R, typename T>
concept RangeOf = std::ranges::input_range<R> && std::convertible_to<std::ranges::range_reference_t<R>, T> &&
                  !std::convertible_to<R, T>;

} // namespace Kestrova::Shared::Types::Collections
