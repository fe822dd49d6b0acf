#pragma once

#include <concepts>
#include <functional>
#include <utility>
#include <vector>

namespace Kestrova::Shared::Foundation {

// Negative when itemA sorts before itemB, zero on a tie, positive after.
template <typename T>
using CompareFunction = std::function<int(const T& itemA, const T& itemB)>;

// Sorts by several criteria: a later comparison only breaks the ties of the
// earlier ones.
//
//   GenericComparer<QString> byLengthThenText(byLength, byText);
//   std::ranges::sort(texts, byLengthThenText);
template <typename T>
class GenericComparer
{
public:
    template <typename... Comparisons>
        requires(std::convertible_to<Comparisons &&, CompareFunction<T>> && ...)
    explicit GenericComparer(Comparisons&&... comparisons)
        : _comparisons{CompareFunction<T>(std::forward<Comparisons>(comparisons))...}
    {
    }

    // The first non-zero answer of the comparisons, in order; 0 when all tie.
    int Compare(const T& itemA, const T& itemB) const
    {
        for (const auto& comparison : _comparisons) {
            if (const int result = comparison(itemA, itemB); result != 0)
                return result;
        }
        return 0;
    }

    // As a less-than for the standard algorithms.
    bool operator()(const T& itemA, const T& itemB) const { return Compare(itemA, itemB) < 0; }

private:
    std::vector<CompareFunction<T>> _comparisons;
};

} // namespace Kestrova::Shared::Foundation
