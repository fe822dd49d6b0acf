#pragma once

#include "Kv.Shared.Foundation/Collections/DependentCollection.h"
#include "Kv.Shared.Foundation/IViewModelPart.h"
#include "Kv.Shared.Types/Collections/CollectionChangedEventArgs.h"
#include "Kv.Shared.Types/Collections/Extensions/InstanceLock.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <concepts>
#include <memory>
#include <mutex>

namespace Kestrova::Shared::Foundation::Collections {

// A dependent collection with any number of selected items. Callers add
// and remove items in SelectedItems directly; the items that enter it get
// IsSelected true, those that leave it false. An item removed from the
// collection leaves SelectedItems too, a replaced one hands its place in
// it to its replacement; a reset of the collection empties SelectedItems
// and leaves the former members' IsSelected as it was.
template <typename TSource, typename TItem = IViewModelPart>
    requires std::derived_from<TSource, IViewModel> && std::derived_from<TItem, IViewModelPart>
class DependentCollectionMultiSelect final : public DependentCollection<TItem>
{
    using Base = DependentCollection<TItem>;
    using ChangeArgs = Types::Collections::CollectionChangedEventArgs<std::shared_ptr<TItem>>;

public:
    using ItemPointer = std::shared_ptr<TItem>;

    // Throws ArgumentNullException ("parent").
    explicit DependentCollectionMultiSelect(TSource* parent) : Base(parent)
    {
        _itemsChanged = this->Items().CollectionChanged.Subscribe([this](const ChangeArgs& e) { OnItemsChanged(e); });
        _selectedChanged =
            _selectedItems.CollectionChanged.Subscribe(&DependentCollectionMultiSelect::OnSelectedChanged);
    }

    Types::Collections::ObservableCollection<ItemPointer>& SelectedItems() { return _selectedItems; }
    const Types::Collections::ObservableCollection<ItemPointer>& SelectedItems() const { return _selectedItems; }

private:
    void OnItemsChanged(const ChangeArgs& e)
    {
        using Types::Collections::NotifyCollectionChangedAction;
        switch (e.Action()) {
        case NotifyCollectionChangedAction::Remove:
            if (!e.OldItems().isEmpty()) {
                std::lock_guard lock(SelectedItemsLock());
                _selectedItems.Remove(e.OldItems().first());
            }
            break;
        case NotifyCollectionChangedAction::Replace:
            if (!e.OldItems().isEmpty() && !e.NewItems().isEmpty()) {
                std::lock_guard lock(SelectedItemsLock());
                if (_selectedItems.Remove(e.OldItems().first()))
                    _selectedItems.Add(e.NewItems().first());
            }
            break;
        case NotifyCollectionChangedAction::Reset:
            _selectedItems.Clear();
            break;
        case NotifyCollectionChangedAction::Add:
        case NotifyCollectionChangedAction::Move:
            break;
        }
    }

    // A reset carries no old items, so clearing deselects nothing.
    static void OnSelectedChanged(const ChangeArgs& e)
    {
        if (e.Action() == Types::Collections::NotifyCollectionChangedAction::Move)
            return;
        for (const ItemPointer& item : e.OldItems())
            if (item)
                item->SetIsSelected(false);
        for (const ItemPointer& item : e.NewItems())
            if (item)
                item->SetIsSelected(true);
    }

    std::recursive_mutex& SelectedItemsLock() const
    {
        return Types::Collections::Extensions::InstanceLock::For(&_selectedItems);
    }

    Types::Collections::ObservableCollection<ItemPointer> _selectedItems;
    Types::Framework::EventConnection _itemsChanged;
    Types::Framework::EventConnection _selectedChanged;
};

} // namespace Kestrova::Shared::Foundation::Collections
