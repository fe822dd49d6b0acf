#pragma once

#include "Kv.Shared.Types/Collections/NotifyCollectionChangedAction.h"

#include <QList>

#include <memory>

namespace Kestrova {

using Kestrova::Shared::Types::Collections::NotifyCollectionChangedAction;

// The checks of NotifyCollectionChangedEventArgs, shared by every item type.
class NotifyCollectionChangedEventArgsChecks
{
public:
    static void CheckReset(NotifyCollectionChangedAction action);
    static void CheckChangedItems(NotifyCollectionChangedAction action, bool hasChangedItems, int startingIndex);
    static void CheckMove(NotifyCollectionChangedAction action, int index);
};

// One change of a list of T, built through the Create functions. Lists
// given to them are kept, not copied: a later change of such a list shows
// through the arguments. Absent lists are null, absent indexes -1.
template <typename T>
class NotifyCollectionChangedEventArgs
{
public:
    using ItemList = std::shared_ptr<QList<T>>;

    static NotifyCollectionChangedEventArgs CreateAdd(T addedItem)
    {
        return NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction::Add,
                                                std::make_shared<QList<T>>(QList<T>{std::move(addedItem)}));
    }
    // Throws ArgumentNullException ("changedItems") for a null list.
    static NotifyCollectionChangedEventArgs CreateAdd(ItemList addedItems)
    {
        return NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction::Add, std::move(addedItems));
    }
    // Throws ArgumentNullException ("changedItems") for a null list.
    static NotifyCollectionChangedEventArgs CreateRemove(ItemList removedItems)
    {
        return NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction::Remove, std::move(removedItems));
    }
    static NotifyCollectionChangedEventArgs CreateReset()
    {
        return NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction::Reset);
    }
    // Throws ArgumentException for a negative index; oldIndex may be anything.
    static NotifyCollectionChangedEventArgs CreateMove(T item, int index, int oldIndex)
    {
        return NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction::Move, std::move(item), index, oldIndex);
    }

    NotifyCollectionChangedAction Action() const { return _action; }
    const ItemList& NewItems() const { return _newItems; }
    int NewStartingIndex() const { return _newStartingIndex; }
    const ItemList& OldItems() const { return _oldItems; }
    int OldStartingIndex() const { return _oldStartingIndex; }

protected:
    explicit NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction action) : _action(action)
    {
        NotifyCollectionChangedEventArgsChecks::CheckReset(action);
    }

    NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction action, ItemList changedItems,
                                     int startingIndex = -1)
        : _action(action)
    {
        NotifyCollectionChangedEventArgsChecks::CheckChangedItems(action, changedItems != nullptr, startingIndex);
        if (action == NotifyCollectionChangedAction::Add) {
            _newItems = std::move(changedItems);
            _newStartingIndex = startingIndex;
        } else if (action == NotifyCollectionChangedAction::Remove) {
            _oldItems = std::move(changedItems);
            _oldStartingIndex = startingIndex;
        }
    }

    NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction action, T changedItem, int index, int oldIndex)
        : _action(action)
    {
        NotifyCollectionChangedEventArgsChecks::CheckMove(action, index);
        _newItems = std::make_shared<QList<T>>(QList<T>{changedItem});
        _oldItems = std::make_shared<QList<T>>(QList<T>{std::move(changedItem)});
        _newStartingIndex = index;
        _oldStartingIndex = oldIndex;
    }

private:
    NotifyCollectionChangedAction _action;
    ItemList _newItems;
    int _newStartingIndex = -1;
    ItemList _oldItems;
    int _oldStartingIndex = -1;
};

} // namespace Kestrova
