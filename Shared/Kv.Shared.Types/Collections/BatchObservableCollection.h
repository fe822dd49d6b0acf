#pragma once

#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "Kv.Shared.Types/Collections/RangeOf.h"

#include <initializer_list>
#include <optional>
#include <utility>

namespace Kestrova::Shared::Types::Collections {

// The base of the observable lists that take many items in one call and
// report them in one Add notification, then "Count". Derived classes say
// how a batch is read and placed; this class holds the re-entrancy block
// while that runs and raises the notifications.
template <typename T>
class BatchObservableCollection : public ObservableCollection<T>
{
public:
    // Appends the items in input order.
    template <RangeOf<T> R>
    void AddRange(R&& items)
    {
        PlaceBatch(std::nullopt, [&items](QList<T>& inner, QList<T>& placed) {
            for (auto&& item : items) {
                inner.append(item);
                placed.append(item);
            }
        });
    }
    void AddRange(std::initializer_list<T> items) { AddRange<std::initializer_list<T>>(std::move(items)); }

protected:
    // Runs place(inner items, placed) with the re-entrancy block held; place
    // changes the inner list directly (no per-item notification) and appends
    // to placed what it put there, in input order. The batch is reported at
    // startingIndex, or at the end of the list as it was when the block was
    // taken. When place fails part-way, what it placed so far stays and is
    // still reported before the error goes on, so that a bound view never
    // misses it.
    template <typename Place>
    void PlaceBatch(std::optional<int> startingIndex, Place place)
    {
        QList<T> placed;
        const auto block = this->BlockReentrancy();
        const int index = startingIndex.value_or(this->Count());
        try {
            place(this->Items(), placed);
        } catch (...) {
            RaiseAdded(std::move(placed), index);
            throw;
        }
        RaiseAdded(std::move(placed), index);
    }

private:
    void RaiseAdded(QList<T> placed, int startingIndex)
    {
        if (placed.isEmpty())
            return;
        this->OnCollectionChanged(CollectionChangedEventArgs<T>::CreateAdd(std::move(placed), startingIndex));
        this->OnPropertyChanged(CollectionPropertyNames::Count);
    }
};

} // namespace Kestrova::Shared::Types::Collections
