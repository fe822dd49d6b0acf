#pragma once

#include "Kv.Shared.Types/Collections/BatchObservableCollection.h"
#include "Kv.Shared.Types/Collections/CollectionErrors.h"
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
class ObservableCollectionEx : public Shared::Types::Collections::BatchObservableCollection<T>
{
    using Errors = Shared::Types::Collections::CollectionErrors;

public:
    using Shared::Types::Collections::ObservableCollection<T>::Insert;

    // Places the items at index, index + 1, ... in input order. Throws
    // ArgumentOutOfRangeException ("index") for an index outside 0 to Count
    // when the first item is placed.
    template <Shared::Types::Collections::RangeOf<T> R>
    void Insert(int index, R&& items)
    {
        this->PlaceBatch(index, [&items, index](QList<T>& inner, QList<T>& placed) {
            int position = index;
            for (auto&& item : items) {
                Errors::CheckInsertIndex(position, static_cast<int>(inner.size()));
                inner.insert(position++, item);
                placed.append(item);
            }
        });
    }
    void Insert(int index, std::initializer_list<T> items) { Insert<std::initializer_list<T>>(index, std::move(items)); }

    // Appends the items in input order.
    using Shared::Types::Collections::BatchObservableCollection<T>::AddRange;
};

} // namespace Kestrova::Patterns
