#pragma once

#include "Kv.Shared.Types/Collections/CollectionChangedEventArgs.h"
#include "Kv.Shared.Types/Collections/CollectionErrors.h"
#include "Kv.Shared.Types/Collections/CollectionPropertyNames.h"
#include "Kv.Shared.Types/Disposable/DisposableAction.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QList>
#include <QString>

namespace Kestrova::Shared::Types::Collections {

// An ordered list that tells its subscribers about every change: first the
// property changes ("Count" where the count changed, then "Item[]"), then
// one CollectionChanged with the items and their index.
//
// Derived classes reach the inner list through Items(); changes made there
// raise nothing. While a re-entrancy block is held (BlockReentrancy, and
// during every CollectionChanged raise) a single-item change is refused
// when more than one subscriber listens to CollectionChanged: the others
// would hear of the second change before the first.
//
// Not synchronised: one thread at a time, the UI thread for bound lists.
template <typename T>
class ObservableCollection
{
public:
    using value_type = T;
    using const_iterator = typename QList<T>::const_iterator;

    ObservableCollection() = default;
    ObservableCollection(const ObservableCollection&) = delete;
    ObservableCollection& operator=(const ObservableCollection&) = delete;
    virtual ~ObservableCollection() = default;

    Framework::Event<const CollectionChangedEventArgs<T>&> CollectionChanged;
    Framework::Event<const QString&> PropertyChanged;

    int Count() const { return static_cast<int>(_items.size()); }
    bool IsEmpty() const { return _items.isEmpty(); }

    // Out-of-range indexes throw ArgumentOutOfRangeException ("index").
    const T& operator[](int index) const
    {
        CollectionErrors::CheckIndex(index, Count());
        return _items[index];
    }
    const T& At(int index) const { return (*this)[index]; }
    void Set(int index, T item)
    {
        CollectionErrors::CheckIndex(index, Count());
        SetItem(index, std::move(item));
    }

    void Add(T item) { InsertItem(Count(), std::move(item)); }
    void Insert(int index, T item)
    {
        CollectionErrors::CheckInsertIndex(index, Count());
        InsertItem(index, std::move(item));
    }
    // Removes the first equal item; false when there is none.
    bool Remove(const T& item)
    {
        const int index = IndexOf(item);
        if (index < 0)
            return false;
        RemoveItem(index);
        return true;
    }
    void RemoveAt(int index)
    {
        CollectionErrors::CheckIndex(index, Count());
        RemoveItem(index);
    }
    // Both indexes within 0 to Count - 1; newIndex is where the item ends up.
    void Move(int oldIndex, int newIndex)
    {
        CollectionErrors::CheckIndex(oldIndex, Count());
        CollectionErrors::CheckIndex(newIndex, Count());
        MoveItem(oldIndex, newIndex);
    }
    void Clear() { ClearItems(); }

    bool Contains(const T& item) const { return _items.contains(item); }
    int IndexOf(const T& item) const { return static_cast<int>(_items.indexOf(item)); }

    const_iterator begin() const { return _items.cbegin(); }
    const_iterator end() const { return _items.cend(); }
    // A copy of the items at this moment; implicitly shared, so it costs
    // nothing until the list changes.
    QList<T> ToList() const { return _items; }

protected:
    QList<T>& Items() { return _items; }
    const QList<T>& Items() const { return _items; }

    virtual void InsertItem(int index, T item)
    {
        CheckReentrancy();
        _items.insert(index, item);
        OnPropertyChanged(CollectionPropertyNames::Count);
        OnPropertyChanged(CollectionPropertyNames::Indexer);
        OnCollectionChanged(CollectionChangedEventArgs<T>::CreateAdd({std::move(item)}, index));
    }

    virtual void RemoveItem(int index)
    {
        CheckReentrancy();
        T removed = _items.takeAt(index);
        OnPropertyChanged(CollectionPropertyNames::Count);
        OnPropertyChanged(CollectionPropertyNames::Indexer);
        OnCollectionChanged(CollectionChangedEventArgs<T>::CreateRemove({std::move(removed)}, index));
    }

    virtual void SetItem(int index, T item)
    {
        CheckReentrancy();
        T original = std::exchange(_items[index], item);
        OnPropertyChanged(CollectionPropertyNames::Indexer);
        OnCollectionChanged(
            CollectionChangedEventArgs<T>::CreateReplace({std::move(item)}, {std::move(original)}, index));
    }

    virtual void MoveItem(int oldIndex, int newIndex)
    {
        CheckReentrancy();
        _items.move(oldIndex, newIndex);
        OnPropertyChanged(CollectionPropertyNames::Indexer);
        OnCollectionChanged(CollectionChangedEventArgs<T>::CreateMove({_items[newIndex]}, newIndex, oldIndex));
    }

    virtual void ClearItems()
    {
        CheckReentrancy();
        _items.clear();
        OnPropertyChanged(CollectionPropertyNames::Count);
        OnPropertyChanged(CollectionPropertyNames::Indexer);
        OnCollectionChanged(CollectionChangedEventArgs<T>::CreateReset());
    }

    virtual void OnCollectionChanged(const CollectionChangedEventArgs<T>& e)
    {
        const auto block = BlockReentrancy();
        CollectionChanged.Raise(e);
    }

    virtual void OnPropertyChanged(const QString& propertyName) { PropertyChanged.Raise(propertyName); }

    // Held until disposed or destroyed.
    Disposable::DisposableAction BlockReentrancy()
    {
        ++_blockReentrancyCount;
        return Disposable::DisposableAction([this] { --_blockReentrancyCount; });
    }

    void CheckReentrancy() const
    {
        if (_blockReentrancyCount > 0 && CollectionChanged.SubscriberCount() > 1)
            CollectionErrors::ThrowReentrancy();
    }

private:
    QList<T> _items;
    int _blockReentrancyCount = 0;
};

} // namespace Kestrova::Shared::Types::Collections
