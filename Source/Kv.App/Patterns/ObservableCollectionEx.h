#pragma once

#include "Kv.Shared.Types/Collections/CollectionErrors.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "Kv.Shared.Types/Collections/RangeOf.h"

#include <initializer_list>
#include <optional>

namespace Kestrova::Patterns {

// An observable list that takes a sequence in one call and reports it in
// one Add notification, then "Count". Items are placed the moment the input
// yields them, so an input that reads the list sees the items placed so
// far. When the input fails part-way, the items placed so far stay and are
// reported before the error goes on, so that a bound view never misses
// them. The bulk operations are not refused by the re-entrancy block they
// hold.
template <typename T>
class ObservableCollectionEx : public Shared::Types::Collections::ObservableCollection<T>
{
    using Base = Shared::Types::Collections::ObservableCollection<T>;
    using Errors = Shared::Types::Collections::CollectionErrors;

public:
    using Base::Insert;

    // Places the items at index, index + 1, ... in input order. Throws
    // ArgumentOutOfRangeException ("index") for an index outside 0 to Count
    // when the first item is placed.
    template <Shared::Types::Collections::RangeOf<T> R>
    void Insert(int index, R&& items)
    {
        int position = index;
        Place(std::forward<R>(items), index, [this, &position](QList<T>& inner, const T& item) {
            Errors::CheckInsertIndex(position, static_cast<int>(inner.size()));
            inner.insert(position++, item);
        });
    }
    void Insert(int index, std::initializer_list<T> items) { Insert<std::initializer_list<T>>(index, std::move(items)); }

    // Appends the items in input order.
    template <Shared::Types::Collections::RangeOf<T> R>
    void AddRange(R&& items)
    {
        Place(std::forward<R>(items), std::nullopt, [](QList<T>& inner, const T& item) { inner.append(item); });
    }
    void AddRange(std::initializer_list<T> items) { AddRange<std::initializer_list<T>>(std::move(items)); }

private:
    // No index: the end of the list, read once the block is held.
    template <typename R, typename PlaceItem>
    void Place(R&& items, std::optional<int> index, PlaceItem placeItem)
    {
        QList<T> placed;
        const auto block = this->BlockReentrancy();
        const int startingIndex = index.value_or(this->Count());
        try {
            for (auto&& item : items) {
                placeItem(this->Items(), item);
                placed.append(item);
            }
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
        using namespace Shared::Types::Collections;
        this->OnCollectionChanged(CollectionChangedEventArgs<T>::CreateAdd(std::move(placed), startingIndex));
        this->OnPropertyChanged(CollectionPropertyNames::Count);
    }
};

} // namespace Kestrova::Patterns
