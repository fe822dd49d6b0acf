#pragma once

#include "Kv.Shared.Types/Collections/EqualityComparer.h"
#include "Kv.Shared.Types/Collections/Extensions/CollectionAccess.h"
#include "Kv.Shared.Types/Collections/Extensions/InstanceLock.h"
#include "Kv.Shared.Types/Collections/Generator.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Guard.h"

#include <QList>
#include <QSet>

#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <ranges>
#include <type_traits>
#include <unordered_map>

namespace Kestrova::Shared::Types::Collections::Extensions {

// Free operations on collections of any kind: the application's own, Qt's
// and the standard library's (see CollectionAccess.h). Operations that
// change a collection go through its own add, insert and remove, so an
// observable collection reports each step.
class CollectionExtensions
{
    template <typename F>
    struct IsStdFunction : std::false_type
    {
    };
    template <typename R, typename... A>
    struct IsStdFunction<std::function<R(A...)>> : std::true_type
    {
    };

    // Only function pointers and std::function can be empty; lambdas never are.
    template <typename F>
    static bool IsEmptyCallable(const F& function)
    {
        if constexpr (std::is_pointer_v<F> || IsStdFunction<F>::value)
            return function == nullptr;
        else
            return false;
    }

public:
    // Adds item unless an equal one is present; true if added.
    template <typename C, typename T>
    static bool AddIfUnique(C& collection, const T& item)
    {
        if (Detail::Contains(collection, item))
            return false;
        Detail::Add(collection, item);
        return true;
    }

    // True for a null pointer and for a sequence without items.
    template <std::ranges::range R>
    static bool IsNullOrEmpty(const R* list)
    {
        return list == nullptr || IsNullOrEmpty(*list);
    }
    template <std::ranges::range R>
    static bool IsNullOrEmpty(R&& list)
    {
        if constexpr (std::ranges::sized_range<R>)
            return std::ranges::size(list) == 0;
        else
            return std::ranges::begin(list) == std::ranges::end(list);
    }

    template <typename C, std::ranges::input_range R>
    static void AddRange(C& collection, R&& items)
    {
        for (auto&& item : items)
            Detail::Add(collection, item);
    }

    // Removes the first equal item for each of items; missing ones are skipped.
    template <typename C, std::ranges::input_range R>
    static void RemoveRange(C& collection, R&& items)
    {
        for (auto&& item : items)
            Detail::Remove(collection, item);
    }

    // Removes every matching item under the collection's own lock; returns
    // how many matched. Throws ArgumentNullException ("predicate") for an
    // empty predicate.
    template <typename C, typename Predicate>
    static int RemoveAny(C& collection, Predicate predicate)
    {
        if (IsEmptyCallable(predicate))
            throw Diagnostics::ArgumentNullException(QStringLiteral("predicate"));
        std::lock_guard lock(InstanceLock::For(&collection));
        QList<std::remove_cvref_t<std::ranges::range_value_t<C>>> matches;
        for (const auto& item : collection) {
            if (predicate(item))
                matches.append(item);
        }
        RemoveRange(collection, matches);
        return static_cast<int>(matches.size());
    }

    // Every item after node, respectively before it, leaves the list; the
    // node stays.
    template <typename T>
    static void RemoveNext(std::list<T>& list, typename std::list<T>::iterator node)
    {
        if (node != list.end())
            list.erase(std::next(node), list.end());
    }
    template <typename T>
    static void RemovePrevious(std::list<T>& list, typename std::list<T>::iterator node)
    {
        list.erase(list.begin(), node);
    }

    // Subscribes handler to the list's CollectionChanged; the connection is
    // what DetachHandler takes.
    template <typename List, typename Handler>
    static Framework::EventConnection AttachHandler(const List& list, Handler handler)
    {
        return list.CollectionChanged.Subscribe(std::move(handler));
    }
    static void DetachHandler(Framework::EventConnection& connection) { connection.Disconnect(); }

    template <typename C>
    static bool IsValidIndex(const C& collection, int index)
    {
        return index >= 0 && index <= Detail::Count(collection) - 1;
    }

    // index clamped into 0 to count - 1 (so -1 for an empty collection and
    // an index that is not negative).
    template <typename C>
    static int NearestValidIndex(const C& collection, int index)
    {
        const int last = Detail::Count(collection) - 1;
        if (index < 0)
            return 0;
        if (index > last)
            return last;
        return index;
    }

    // The item at index wrapped once around the list: -1 is the last item,
    // count the first. Below -count, and on an empty list, the list's
    // ArgumentOutOfRangeException.
    template <typename L>
    static decltype(auto) CyclicFind(const L& list, int index)
    {
        const int count = Detail::Count(list);
        if (count == 0)
            CollectionErrors::ThrowIndexOutOfRange(index);
        if (index < 0)
            index += count;
        else if (index >= count)
            index %= count;
        return Detail::At(list, index);
    }

    template <typename Queue, std::ranges::input_range R>
    static void EnqueueAll(Queue& queue, R&& items)
    {
        for (auto&& item : items) {
            if constexpr (requires { queue.enqueue(item); })
                queue.enqueue(item);
            else
                queue.push(item);
        }
    }

    // targetIndex counts positions after the item has been taken out.
    template <typename L>
    static void Move(L& list, int sourceIndex, int targetIndex)
    {
        auto item = std::remove_cvref_t<decltype(Detail::At(list, sourceIndex))>(Detail::At(list, sourceIndex));
        Detail::RemoveAt(list, sourceIndex);
        Detail::Insert(list, targetIndex, std::move(item));
    }

    // The value stored under key, created and stored by createFunction (called
    // at most once) when there is none. The reference is the dictionary's own.
    template <typename Dictionary, typename Key, typename Create>
    static auto& GetOrCreate(Dictionary& dictionary, const Key& key, Create createFunction)
    {
        auto found = dictionary.find(key);
        if constexpr (requires { found.value(); }) {
            if (found == dictionary.end())
                found = dictionary.insert(key, createFunction());
            return found.value();
        } else {
            if (found == dictionary.end())
                found = dictionary.emplace(key, createFunction()).first;
            return found->second;
        }
    }

    // The value stored under key, or defaultValue (not stored).
    template <typename Dictionary, typename Key, typename Value>
    static auto GetOrDefault(const Dictionary& dictionary, const Key& key, Value defaultValue)
    {
        using Result = typename Dictionary::mapped_type;
        auto found = dictionary.find(key);
        if (found == dictionary.end())
            return Result(std::move(defaultValue));
        if constexpr (requires { found.value(); })
            return Result(found.value());
        else
            return Result(found->second);
    }

    // Consecutive chunks of count items, the last one shorter when the items
    // run out; lazy. Enumerating it with a count of 0 throws
    // ArgumentOutOfRangeException ("count") at the first step.
    template <std::ranges::input_range R>
    static auto BreakUp(R&& collection, std::uint32_t count)
    {
        return BreakUpImpl<Detail::Stored<R>>(std::forward<R>(collection), count);
    }

    // Stable; each exchange is a remove and an insert of the list's own.
    // compare returns > 0 when its first argument belongs after the second;
    // a comparer object with Compare(a, b) serves as well.
    template <typename L, typename Compare>
    static void BubbleSort(L& list, Compare compare)
    {
        auto order = [&compare](const auto& a, const auto& b) {
            if constexpr (requires { compare.Compare(a, b); })
                return compare.Compare(a, b);
            else
                return compare(a, b);
        };
        using Item = std::remove_cvref_t<decltype(Detail::At(list, 0))>;
        const int last = Detail::Count(list) - 1;
        for (int bound = last; bound >= 1; --bound) {
            for (int i = 1; i <= bound; ++i) {
                Item a = Detail::At(list, i - 1);
                const Item& b = Detail::At(list, i);
                if (order(a, b) > 0) {
                    Detail::Remove(list, a);
                    Detail::Insert(list, i, std::move(a));
                }
            }
        }
    }

    // All items, in order, and the collection emptied, under its own lock.
    template <typename C>
    static auto ExtractAll(C& collection)
    {
        std::lock_guard lock(InstanceLock::For(&collection));
        QList<std::remove_cvref_t<std::ranges::range_value_t<C>>> items(std::ranges::begin(collection),
                                                                        std::ranges::end(collection));
        Detail::Clear(collection);
        return items;
    }

    template <std::ranges::input_range R>
    static auto ToHashSet(R&& collection)
    {
        QSet<std::remove_cvref_t<std::ranges::range_value_t<R>>> set;
        for (auto&& item : collection)
            set.insert(item);
        return set;
    }

    // center first, then outward: center + 1, center - 1, center + 2, ...
    // within 0 to count - 1; lazy. Count 5 and center 2 give 2, 3, 1, 4, 0.
    static Generator<int> Oscillate(int count, int center)
    {
        co_yield center;
        for (int i = 1;; ++i) {
            bool yielded = false;
            if (center + i < count) {
                co_yield center + i;
                yielded = true;
            }
            if (center - i >= 0) {
                co_yield center - i;
                yielded = true;
            }
            if (!yielded)
                co_return;
        }
    }

    // The list's items in that order; center must be a valid index.
    template <typename L>
        requires std::ranges::range<const L&>
    static auto Oscillate(const L& list, int center)
    {
        return OscillateImpl<const L&>(list, center);
    }

    // Position of the first match, or -1.
    template <std::ranges::input_range R, typename Predicate>
    static int FindIndex(R&& items, Predicate predicate)
    {
        int index = 0;
        for (auto&& item : items) {
            if (predicate(item))
                return index;
            ++index;
        }
        return -1;
    }

    // The list's ArgumentOutOfRangeException when it is empty.
    template <typename L>
    static void RemoveLast(L& list)
    {
        Detail::RemoveAt(list, Detail::Count(list) - 1);
    }

    // Whether both hold the same items equally often, in any order.
    template <std::ranges::input_range R1, std::ranges::input_range R2>
    static bool SequenceUnorderedEqual(R1&& source1, R2&& source2)
    {
        using T = std::remove_cvref_t<std::ranges::range_value_t<R1>>;
        std::unordered_map<T, int, DefaultHash<T>> counts;
        for (auto&& item : source1)
            ++counts[item];
        std::unordered_map<T, int, DefaultHash<T>> others;
        for (auto&& item : source2)
            ++others[item];
        if (counts.size() != others.size())
            return false;
        for (const auto& [item, count] : counts) {
            auto found = others.find(item);
            if (found == others.end() || found->second != count)
                return false;
        }
        return true;
    }

private:
    template <typename Stored>
    static Generator<QList<std::remove_cvref_t<std::ranges::range_value_t<Stored>>>> BreakUpImpl(Stored collection,
                                                                                               std::uint32_t count)
    {
        Diagnostics::Guard::IsPositive(count, "count");
        QList<std::remove_cvref_t<std::ranges::range_value_t<Stored>>> chunk;
        for (auto&& item : collection) {
            chunk.append(item);
            if (static_cast<std::uint32_t>(chunk.size()) == count)
                co_yield std::exchange(chunk, {});
        }
        if (!chunk.isEmpty())
            co_yield chunk;
    }

    template <typename Stored>
    static Generator<std::remove_cvref_t<decltype(Detail::At(std::declval<Stored>(), 0))>> OscillateImpl(Stored list,
                                                                                                        int center)
    {
        for (int index : Oscillate(Detail::Count(list), center))
            co_yield Detail::At(list, index);
    }
};

} // namespace Kestrova::Shared::Types::Collections::Extensions
