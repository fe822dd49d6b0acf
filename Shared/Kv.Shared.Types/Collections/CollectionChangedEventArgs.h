#pragma once

#include "Kv.Shared.Types/Collections/NotifyCollectionChangedAction.h"

#include <QList>

namespace Kestrova::Shared::Types::Collections {

// One change of an observable list or set: what happened, to which items,
// and where. An index of -1 means the change has no position (sets, or a
// raiser that does not know it); a Reset carries neither items nor indexes.
// The item lists are implicitly shared, so copying the arguments is cheap.
template <typename T>
class CollectionChangedEventArgs
{
public:
    static CollectionChangedEventArgs CreateAdd(QList<T> newItems, int startingIndex = -1)
    {
        return {NotifyCollectionChangedAction::Add, std::move(newItems), startingIndex, {}, -1};
    }
    static CollectionChangedEventArgs CreateRemove(QList<T> oldItems, int startingIndex = -1)
    {
        return {NotifyCollectionChangedAction::Remove, {}, -1, std::move(oldItems), startingIndex};
    }
    static CollectionChangedEventArgs CreateReplace(QList<T> newItems, QList<T> oldItems, int startingIndex = -1)
    {
        return {NotifyCollectionChangedAction::Replace, std::move(newItems), startingIndex, std::move(oldItems),
                startingIndex};
    }
    static CollectionChangedEventArgs CreateMove(QList<T> items, int newIndex, int oldIndex)
    {
        return {NotifyCollectionChangedAction::Move, items, newIndex, items, oldIndex};
    }
    static CollectionChangedEventArgs CreateReset() { return {NotifyCollectionChangedAction::Reset, {}, -1, {}, -1}; }

    NotifyCollectionChangedAction Action() const { return _action; }
    const QList<T>& NewItems() const { return _newItems; }
    int NewStartingIndex() const { return _newStartingIndex; }
    const QList<T>& OldItems() const { return _oldItems; }
    int OldStartingIndex() const { return _oldStartingIndex; }

private:
    CollectionChangedEventArgs(NotifyCollectionChangedAction action, QList<T> newItems, int newStartingIndex,
                               QList<T> oldItems, int oldStartingIndex)
        : _action(action)
        , _newItems(std::move(newItems))
        , _newStartingIndex(newStartingIndex)
        , _oldItems(std::move(oldItems))
        , _oldStartingIndex(oldStartingIndex)
    {
    }

    NotifyCollectionChangedAction _action;
    QList<T> _newItems;
    int _newStartingIndex;
    QList<T> _oldItems;
    int _oldStartingIndex;
};

} // namespace Kestrova::Shared::Types::Collections
