#pragma once

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <QSet>
#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <iterator>
#include <ranges>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace Kestrova::Shared::Foundation {

// Small operations on lists and sequences. The sequences they return are
// lazy views over the caller's range, which must outlive them.
class ListExtensions
{
public:
    // True for a null pointer and for a list without elements.
    template <typename L>
    static bool IsNullOrEmpty(const L& list)
    {
        if constexpr (std::is_pointer_v<L> || requires { list.get(); }) {
            return list == nullptr || IsNullOrEmpty(*list);
        } else {
            return std::ranges::empty(list);
        }
    }

    // The last count elements in their order; all of them when count is at
    // least the size, none when count <= 0. Counts the range once now.
    template <std::ranges::viewable_range R>
    static auto TakeFromEnd(R&& list, int count)
    {
        const auto size = static_cast<std::ptrdiff_t>(std::ranges::distance(list));
        const auto skip = std::max<std::ptrdiff_t>(0, size - count);
        return std::views::all(std::forward<R>(list)) | std::views::drop(skip);
    }

    // True when every element of toCompare is in baseList; duplicates do not
    // matter, an empty toCompare gives true.
    template <std::ranges::input_range B, std::ranges::input_range C>
    static bool ContainsAll(const B& baseList, const C& toCompare)
    {
        using T = std::ranges::range_value_t<B>;
        if constexpr (requires(const T& v) { std::hash<T>{}(v); }) {
            const std::unordered_set<T> set(std::ranges::begin(baseList), std::ranges::end(baseList));
            return std::ranges::all_of(toCompare, [&](const auto& item) { return set.contains(item); });
        } else {
            const std::vector<T> items(std::ranges::begin(baseList), std::ranges::end(baseList));
            return std::ranges::all_of(toCompare,
                                       [&](const auto& item) { return std::ranges::find(items, item) != items.end(); });
        }
    }

    // True when each text of toCompare starts at least one text of baseList
    // (case-sensitive); an empty toCompare gives true.
    template <std::ranges::input_range C>
    static bool StartsWithAll(const QStringList* baseList, const C& toCompare)
    {
        if (baseList == nullptr)
            throw Diagnostics::ArgumentNullException(QStringLiteral("collection"));
        return StartsWithAll(*baseList, toCompare);
    }

    template <std::ranges::input_range B, std::ranges::input_range C>
    static bool StartsWithAll(const B& baseList, const C& toCompare)
    {
        QSet<QString> texts;
        for (const auto& text : baseList)
            texts.insert(text);
        for (const auto& prefix : toCompare) {
            const bool anyMatch =
                std::ranges::any_of(texts, [&](const QString& text) { return text.startsWith(prefix); });
            if (!anyMatch)
                return false;
        }
        return true;
    }

    // first's elements with toInsert between each two: a, b, c with x gives
    // a, x, b, x, c.
    template <std::ranges::viewable_range R, typename T>
    static auto InsertBetweenElements(R&& first, T toInsert)
    {
        using Element = std::ranges::range_value_t<R>;
        return std::views::all(std::forward<R>(first))
               | std::views::transform([toInsert = Element(std::move(toInsert))](const auto& element) {
                     return std::array<Element, 2>{toInsert, element};
                 })
               | std::views::join | std::views::drop(1);
    }
};

} // namespace Kestrova::Shared::Foundation
