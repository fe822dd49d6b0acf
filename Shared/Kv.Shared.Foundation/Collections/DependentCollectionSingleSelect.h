#pragma once

#include "Kv.Shared.Foundation/Collections/DependentCollection.h"
#include "Kv.Shared.Foundation/Collections/ValueChangedEventArgs.h"
#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/IViewModelPart.h"
#include "Kv.Shared.Foundation/Observable.h"
#include "Kv.Shared.Types/Collections/CollectionChangedEventArgs.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <concepts>
#include <memory>

namespace Kestrova::Shared::Foundation::Collections {

// A dependent collection with one selected item: SelectedItem and
// SelectedIndex (-1 for none) follow each other, the selected item's
// IsSelected is true, and two commands step the selection without
// wrapping around.
//
//   auto folders = CreateCollectionSingleSelect<PinnedFoldersViewModel, FolderViewModel>(this);
//   folders->SelectedIndex().UpdateValue(0);
//
// SelectedIndex keeps pointing at the selected item while other items are
// inserted, removed or moved before it. Change the collection and the
// selection on the parent's thread.
template <typename TSource, typename TItem = IViewModelPart>
    requires std::derived_from<TSource, IViewModel> && std::derived_from<TItem, IViewModelPart>
class DependentCollectionSingleSelect final : public DependentCollection<TItem>
{
    using Base = DependentCollection<TItem>;
    using ChangeArgs = Types::Collections::CollectionChangedEventArgs<std::shared_ptr<TItem>>;

public:
    using ItemPointer = std::shared_ptr<TItem>;

    // Throws ArgumentNullException ("parent").
    explicit DependentCollectionSingleSelect(TSource* parent)
        : Base(parent)
        , _selectedItem(parent)
        , _selectedIndex(parent, -1)
    {
        _itemsChanged = this->Items().CollectionChanged.Subscribe([this](const ChangeArgs& e) { OnItemsChanged(e); });
        _selectedIndexChanged = _selectedIndex.Changed.Subscribe(
            [this](TSource* const&, const ValueChangedEventArgs<int>& e) { OnSelectedIndexChanged(e); });
        _selectedItemChanged = _selectedItem.Changed.Subscribe(
            [this](TSource* const&, const ValueChangedEventArgs<ItemPointer>& e) { OnSelectedItemChanged(e); });
    }

    Observable<TSource*, ItemPointer>& SelectedItem() { return _selectedItem; }
    const Observable<TSource*, ItemPointer>& SelectedItem() const { return _selectedItem; }
    // Holds -1 or a position within the collection; other writers must
    // keep to that too. A position past the end selects nothing.
    Observable<TSource*, int>& SelectedIndex() { return _selectedIndex; }
    const Observable<TSource*, int>& SelectedIndex() const { return _selectedIndex; }

    DelegateCommand<>& CommandSelectNext() { return _commandSelectNext; }
    DelegateCommand<>& CommandSelectPrevious() { return _commandSelectPrevious; }

private:
    void TrySelect(int newIndex)
    {
        if (newIndex >= 0 && newIndex <= this->Items().Count() - 1)
            _selectedIndex.UpdateValue(newIndex);
    }

    void OnSelectNext() { TrySelect(_selectedIndex.Value() + 1); }
    void OnSelectPrevious() { TrySelect(_selectedIndex.Value() - 1); }

    void OnSelectedIndexChanged(const ValueChangedEventArgs<int>& e)
    {
        const int index = e.NewValue();
        const auto& items = this->Items();
        _selectedItem.UpdateValue(index >= 0 && index < items.Count() ? items[index] : nullptr);
        _commandSelectPrevious.SetIsEnabled(index > 0);
        _commandSelectNext.SetIsEnabled(index < items.Count() - 1);
    }

    void OnSelectedItemChanged(const ValueChangedEventArgs<ItemPointer>& e)
    {
        if (e.OldValue())
            e.OldValue()->SetIsSelected(false);
        if (!e.NewValue()) {
            _selectedIndex.UpdateValue(-1);
            return;
        }
        e.NewValue()->SetIsSelected(true);
        _selectedIndex.UpdateValue(this->Items().IndexOf(e.NewValue()));
    }

    void OnItemsChanged(const ChangeArgs& e)
    {
        using Types::Collections::NotifyCollectionChangedAction;
        const int count = this->Items().Count();
        switch (e.Action()) {
        case NotifyCollectionChangedAction::Add:
            _commandSelectNext.SetIsEnabled(true);
            FollowSelectedItem();
            break;
        case NotifyCollectionChangedAction::Remove:
            if (!e.OldItems().isEmpty() && e.OldItems().first() == _selectedItem.Value())
                _selectedIndex.UpdateValue(-1);
            else
                FollowSelectedItem();
            _commandSelectPrevious.SetIsEnabled(count > 0);
            _commandSelectNext.SetIsEnabled(count > 0);
            break;
        case NotifyCollectionChangedAction::Replace:
            if (!e.OldItems().isEmpty() && !e.NewItems().isEmpty() && e.OldItems().first() == _selectedItem.Value())
                _selectedItem.UpdateValue(e.NewItems().first());
            break;
        case NotifyCollectionChangedAction::Move:
            FollowSelectedItem();
            break;
        case NotifyCollectionChangedAction::Reset:
            _commandSelectPrevious.SetIsEnabled(count > 0);
            _commandSelectNext.SetIsEnabled(count > 0);
            _selectedIndex.UpdateValue(-1);
            break;
        }
    }

    // Moves SelectedIndex to where the selected item now stands, after
    // other items were inserted, removed or moved before it.
    void FollowSelectedItem()
    {
        const ItemPointer selected = _selectedItem.Value();
        if (!selected)
            return;
        const int index = this->Items().IndexOf(selected);
        if (index >= 0)
            _selectedIndex.UpdateValue(index);
    }

    Observable<TSource*, ItemPointer> _selectedItem;
    Observable<TSource*, int> _selectedIndex;
    DelegateCommand<> _commandSelectNext{[this] { OnSelectNext(); }, false};
    DelegateCommand<> _commandSelectPrevious{[this] { OnSelectPrevious(); }, false};
    Types::Framework::EventConnection _itemsChanged;
    Types::Framework::EventConnection _selectedIndexChanged;
    Types::Framework::EventConnection _selectedItemChanged;
};

} // namespace Kestrova::Shared::Foundation::Collections
