#pragma once

#include "Kv.Shared.Types/Collections/BatchObservableCollection.h"
#include "Kv.Shared.Types/Collections/Extensions/CollectionExtensions.h"
#include "Kv.Shared.Types/Collections/RangeOf.h"

#include <initializer_list>

namespace Kestrova::Shared::Types::Collections {

// An observable list that takes many items at once and reports each batch
// in one Add notification, then "Count":
//
//   ObservableCollectionX<Item> items;
//   items.AddRange(batch);
//
// While a batch is placed and reported, the re-entrancy block is held. When
// reading the input fails part-way, the items placed so far stay and are
// still reported before the error goes on, so that a bound view never misses
// them.
template <typename T>
class ObservableCollectionX : public BatchObservableCollection<T>
{
public:
    using ObservableCollection<T>::Insert;

    // Appends the items in input order.
    using BatchObservableCollection<T>::AddRange;

    // Appends each item not yet in the list; of repeats in the input only the
    // first is placed.
    template <RangeOf<T> R>
    void AddRangeIfUnique(R&& items)
    {
        this->PlaceBatch(std::nullopt, [&items](QList<T>& inner, QList<T>& placed) {
            for (auto&& item : items) {
                if (Extensions::CollectionExtensions::AddIfUnique(inner, item))
                    placed.append(item);
            }
        });
    }
    void AddRangeIfUnique(std::initializer_list<T> items)
    {
        AddRangeIfUnique<std::initializer_list<T>>(std::move(items));
    }

    // Inserts the items as one block at index, in input order. The whole
    // input is read before the list changes. Throws ArgumentOutOfRangeException
    // ("index") for an index outside 0 to Count when there is anything to place.
    template <RangeOf<T> R>
    void Insert(int index, R&& items)
    {
        this->PlaceBatch(index, [&items, index](QList<T>& inner, QList<T>& placed) {
            QList<T> input;
            for (auto&& item : items)
                input.append(item);
            if (input.isEmpty())
                return;
            CollectionErrors::CheckInsertIndex(index, static_cast<int>(inner.size()));
            QList<T> result;
            result.reserve(inner.size() + input.size());
            result.append(inner.mid(0, index));
            result.append(input);
            result.append(inner.mid(index));
            inner = std::move(result);
            placed = std::move(input);
        });
    }
    void Insert(int index, std::initializer_list<T> items) { Insert<std::initializer_list<T>>(index, std::move(items)); }
};

} // namespace Kestrova::Shared::Types::Collections
