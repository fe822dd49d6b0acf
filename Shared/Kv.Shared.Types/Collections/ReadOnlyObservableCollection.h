/*
 * Answers each query from the wrapped list and re-raises that list's two events from handlers of
 * its own, storing no items itself.
 */
#pragma once

#include "Kv.Shared.Types/Collections/ObservableCollection.h"

namespace Kestrova::Shared::Types::Collections {

// A live, read-only view of an observable list: it shows every change at
// once and repeats the list's notifications as its own. The list must
// outlive the view.
template <typename T>
class ReadOnlyObservableCollection
{
public:
    using value_type = T;
    using const_iterator = typename ObservableCollection<T>::const_iterator;

    // Adds one CollectionChanged subscriber to the list, however many listen to this view. That
    // one counts when the list decides whether to refuse a re-entrant change.
    explicit ReadOnlyObservableCollection(const ObservableCollection<T>& list)
        : _list(list)
        , _collectionChanged(list.CollectionChanged.Subscribe(
              [this](const CollectionChangedEventArgs<T>& e) { CollectionChanged.Raise(e); }))
        , _propertyChanged(list.PropertyChanged.Subscribe(
              [this](const QString& name) { PropertyChanged.Raise(name); }))
    {
    }
    // The handlers capture this, so a copied or moved view would leave them raising the events of
    // the former object.
    ReadOnlyObservableCollection(const ReadOnlyObservableCollection&) = delete;
    ReadOnlyObservableCollection& operator=(const ReadOnlyObservableCollection&) = delete;

    Framework::Event<const CollectionChangedEventArgs<T>&> CollectionChanged;
    Framework::Event<const QString&> PropertyChanged;

    int Count() const { return _list.Count(); }
    bool IsEmpty() const { return _list.IsEmpty(); }
    // The list checks the index and throws ArgumentOutOfRangeException.
    const T& operator[](int index) const { return _list[index]; }
    const T& At(int index) const { return _list[index]; }
    bool Contains(const T& item) const { return _list.Contains(item); }
    int IndexOf(const T& item) const { return _list.IndexOf(item); }
    const_iterator begin() const { return _list.begin(); }
    const_iterator end() const { return _list.end(); }
    QList<T> ToList() const { return _list.ToList(); }

private:
    const ObservableCollection<T>& _list;
    // Declared after the events its handler raises, so it is created after them and destroyed
    // before them.
    Framework::EventConnection _collectionChanged;
    Framework::EventConnection _propertyChanged;
};

} // namespace Kestrova::Shared::Types::Collections
