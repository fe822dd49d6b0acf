#pragma once

#include "Kv.Shared.Types/Collections/CollectionErrors.h"

#include <algorithm>
#include <iterator>
#include <ranges>
#include <utility>

// How the extensions reach a collection's own operations, whatever its kind:
// the application's collections (Count, Add, Insert, Remove, RemoveAt,
// Contains, Clear, checked operator[]), Qt's containers and the standard
// library's. Going through the collection's own operation means an
// observable collection notifies as it always does. Index errors of
// containers without checks of their own are the collections' usual
// ArgumentOutOfRangeException.
namespace Kestrova::Shared::Types::Collections::Extensions::Detail {

template <typename C>
int Count(const C& collection)
{
    if constexpr (requires { collection.Count(); })
        return static_cast<int>(collection.Count());
    else
        return static_cast<int>(std::ranges::size(collection));
}

template <typename C, typename T>
bool Contains(const C& collection, const T& item)
{
    if constexpr (requires { collection.Contains(item); })
        return collection.Contains(item);
    else if constexpr (requires { collection.contains(item); })
        return collection.contains(item);
    else
        return std::ranges::find(collection, item) != std::ranges::end(collection);
}

template <typename C, typename T>
void Add(C& collection, T&& item)
{
    if constexpr (requires { collection.Add(std::forward<T>(item)); })
        collection.Add(std::forward<T>(item));
    else if constexpr (requires { collection.push_back(std::forward<T>(item)); })
        collection.push_back(std::forward<T>(item));
    else
        collection.insert(std::forward<T>(item));
}

// Removes the first equal item; false when there is none.
template <typename C, typename T>
bool Remove(C& collection, const T& item)
{
    if constexpr (requires { { collection.Remove(item) } -> std::convertible_to<bool>; })
        return collection.Remove(item);
    else if constexpr (requires { collection.removeOne(item); })
        return collection.removeOne(item);
    else if constexpr (requires { typename C::key_type; collection.remove(item); })
        return collection.remove(item);
    else if constexpr (requires { typename C::key_type; collection.erase(item); })
        return collection.erase(item) > 0;
    else {
        auto found = std::ranges::find(collection, item);
        if (found == std::ranges::end(collection))
            return false;
        collection.erase(found);
        return true;
    }
}

template <typename C>
decltype(auto) At(const C& collection, int index)
{
    if constexpr (requires { collection.At(index); }) {
        return collection.At(index);
    } else {
        CollectionErrors::CheckIndex(index, Count(collection));
        return *std::next(std::ranges::begin(collection), index);
    }
}

template <typename C>
void RemoveAt(C& collection, int index)
{
    if constexpr (requires { collection.RemoveAt(index); }) {
        collection.RemoveAt(index);
    } else {
        CollectionErrors::CheckIndex(index, Count(collection));
        collection.erase(std::next(collection.begin(), index));
    }
}

template <typename C, typename T>
void Insert(C& collection, int index, T&& item)
{
    if constexpr (requires { collection.Insert(index, std::forward<T>(item)); }) {
        collection.Insert(index, std::forward<T>(item));
    } else {
        CollectionErrors::CheckInsertIndex(index, Count(collection));
        collection.insert(std::next(collection.begin(), index), std::forward<T>(item));
    }
}

template <typename C>
void Clear(C& collection)
{
    if constexpr (requires { collection.Clear(); })
        collection.Clear();
    else
        collection.clear();
}

// A range given to a lazy operation: kept by reference when the caller owns
// it, moved into the operation when it is a temporary.
template <typename R>
using Stored = std::conditional_t<std::is_lvalue_reference_v<R>, R, std::remove_cvref_t<R>>;

} // namespace Kestrova::Shared::Types::Collections::Extensions::Detail
