#pragma once

#include "Kv.App/Views/Dashboard/v2/Files/FileViewItem.h"

#include "Kv.Shared.Types/Collections/ObservableCollection.h"

#include <memory>

namespace Kestrova::Views::Dashboard::v2 {

// The files the home screen shows. Besides the single-item changes it can
// take a whole new content at once, told as one reset: when most rows
// change, one reset costs a bound view far less than a notification per row.
class ShownFiles final : public Shared::Types::Collections::ObservableCollection<std::shared_ptr<Files::FileViewItem>>
{
public:
    using Item = std::shared_ptr<Files::FileViewItem>;

    // Nothing is told when the content stays the same.
    void ReplaceAll(QList<Item> items)
    {
        if (items == Items())
            return;
        CheckReentrancy();
        const bool counted = items.size() != Items().size();
        Items() = std::move(items);
        if (counted)
            OnPropertyChanged(Shared::Types::Collections::CollectionPropertyNames::Count);
        OnPropertyChanged(Shared::Types::Collections::CollectionPropertyNames::Indexer);
        OnCollectionChanged(Shared::Types::Collections::CollectionChangedEventArgs<Item>::CreateReset());
    }
};

} // namespace Kestrova::Views::Dashboard::v2
