#pragma once

#include "Kv.Shared.Types/Collections/Extensions/CollectionExtensions.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"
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
class ObservableCollectionX : public ObservableCollection<T>
{
public:
    using ObservableCollection<T>::Insert;

    // Appends the items in input order.
    template <RangeOf<T> R>
    void AddRange(R&& items)
    {
        Place(std::forward<R>(items), [](QList<T>& inner, QList<T>& placed, const T& item) {
            inner.append(item);
            placed.append(item);
        });
    }
    void AddRange(std::initializer_list<T> items) { AddRange<std::initializer_list<T>>(std::move(items)); }

    // Appends each item not yet in the list; of repeats in the input only the
    // first is placed.
    template <RangeOf<T> R>
    void AddRangeIfUnique(R&& items)
    {
        Place(std::forward<R>(items), [](QList<T>& inner, QList<T>& placed, const T& item) {
            if (Extensions::CollectionExtensions::AddIfUnique(inner, item))
                placed.append(item);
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
        QList<T> placed;
        const auto block = this->BlockReentrancy();
        for (auto&& item : items)
            placed.append(item);
        if (placed.isEmpty())
            return;
        auto& inner = this->Items();
        CollectionErrors::CheckInsertIndex(index, static_cast<int>(inner.size()));
        QList<T> result;
        result.reserve(inner.size() + placed.size());
        result.append(inner.mid(0, index));
        result.append(placed);
        result.append(inner.mid(index));
        inner = std::move(result);
        RaiseAdded(std::move(placed), index);
    }
    void Insert(int index, std::initializer_list<T> items) { Insert<std::initializer_list<T>>(index, std::move(items)); }

private:
    template <typename R, typename PlaceItem>
    void Place(R&& items, PlaceItem placeItem)
    {
        QList<T> placed;
        const auto block = this->BlockReentrancy();
        const int startingIndex = this->Count();
        try {
            for (auto&& item : items)
                placeItem(this->Items(), placed, item);
        } catch (...) {
            if (!placed.isEmpty())
                RaiseAdded(std::move(placed), startingIndex);
            throw;
        }
        if (!placed.isEmpty())
            RaiseAdded(std::move(placed), startingIndex);
    }

    void RaiseAdded(QList<T> placed, int startingIndex)
    {
        this->OnCollectionChanged(CollectionChangedEventArgs<T>::CreateAdd(std::move(placed), startingIndex));
        this->OnPropertyChanged(CollectionPropertyNames::Count);
    }
};

} // namespace Kestrova::Shared::Types::Collections
