#pragma once

#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Async/AsyncReadWriteLock.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Async/WhenAll.h"
#include "Kv.Shared.Types/Collections/GuardedObservableCollection.h"
#include "Kv.Shared.Types/Collections/ReadOnlyObservableCollection.h"
#include "Kv.Shared.Types/Disposable/DisposableContainer.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <QList>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::Shared::Types::Collections {

// An ordered list whose changes are asynchronous and serialised: each
// change holds the write side of InternalLocker, changes the list (Items
// reports it at once), awaits the element callbacks, and only then lets the
// next operation in; queries hold the read side.
//
//   AsyncCollection<Folder> folders(onAdded, onRemoved);
//   co_await folders.Add(folder);
//
// Derived classes take InternalLocker themselves and call the Unlocked
// operations, or override OnItemAdded/OnItemRemoved, and OnItemAdding to
// refuse items before they enter the list. The lock is not
// reentrant: a callback, a hook or the holder of a Read or Write container
// must not await a locked operation of the same collection. The collection
// must outlive its operations.
//
// Count, At and ToList may be called from any thread, also while another
// changes the list. Items is meant for the thread the changes run on.
template <typename T>
class AsyncCollection
{
public:
    using ItemCallback = std::function<Async::SharedTask<void>(T)>;
    using Predicate = std::function<bool(const T&)>;
    using ReadContainer = Disposable::DisposableContainer<const AsyncCollection*>;
    using WriteContainer = Disposable::DisposableContainer<ObservableCollection<T>*>;

    explicit AsyncCollection(ItemCallback onItemAdded = {}, ItemCallback onItemRemoved = {})
        : _onItemAdded(std::move(onItemAdded))
        , _onItemRemoved(std::move(onItemRemoved))
    {
    }
    AsyncCollection(const AsyncCollection&) = delete;
    AsyncCollection& operator=(const AsyncCollection&) = delete;
    virtual ~AsyncCollection() = default;

    // Taken by no operation of the collection; for callers that need a
    // sequence of operations to run alone.
    Async::AsyncLock<> Locker;

    // A live view of the list that repeats its notifications.
    const ReadOnlyObservableCollection<T>& Items() const { return _view; }

    int Count() const { return _items.GuardedCount(); }
    // Throws ArgumentOutOfRangeException ("index") outside 0 to Count - 1.
    T operator[](int index) const { return _items.GuardedAt(index); }
    T At(int index) const { return _items.GuardedAt(index); }
    // A copy of the items of this moment.
    QList<T> ToList() const { return _items.GuardedToList(); }

    // Walks the list itself, not a copy: a change of the collection during
    // the walk fails the next step with InvalidOperationException.
    class Walk
    {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        Walk() = default;
        explicit Walk(const GuardedObservableCollection<T>& items)
            : _items(&items), _version(items.GuardedVersion()), _current(items.GuardedAtUnchanged(0, _version))
        {
        }
        const T& operator*() const { return *_current; }
        const T* operator->() const { return &*_current; }
        Walk& operator++()
        {
            _current = _items->GuardedAtUnchanged(++_index, _version);
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(const Walk& other) const { return !_current && !other._current; }

    private:
        const GuardedObservableCollection<T>* _items = nullptr;
        std::uint64_t _version = 0;
        int _index = 0;
        std::optional<T> _current;
    };
    Walk begin() const { return Walk(_items); }
    Walk end() const { return Walk(); }

    Async::SharedTask<void> Add(T item)
    {
        auto hold = co_await InternalLocker.LockWrite();
        {
            auto pending = AddUnlocked(std::move(item));
            co_await std::move(pending);
        }
    }

    Async::SharedTask<void> Add(QList<T> items)
    {
        auto hold = co_await InternalLocker.LockWrite();
        {
            auto pending = AddUnlocked(std::move(items));
            co_await std::move(pending);
        }
    }

    // False, with nothing changed, when an equal item is present.
    Async::SharedTask<bool> AddUnique(T item)
    {
        auto hold = co_await InternalLocker.LockWrite();
        if (_items.Contains(item))
            co_return false;
        OnItemAdding(item);
        {
            auto pending = AddUnlocked(std::move(item));
            co_await std::move(pending);
        }
        co_return true;
    }

    // index within 0 to Count; Count appends.
    Async::SharedTask<void> Insert(int index, T item)
    {
        auto hold = co_await InternalLocker.LockWrite();
        OnItemAdding(item);
        _items.Insert(index, item);
        {
            auto pending = OnItemAdded(std::move(item));
            co_await std::move(pending);
        }
    }

    // The items end up consecutive from index, in order.
    Async::SharedTask<void> Insert(int index, QList<T> items)
    {
        auto hold = co_await InternalLocker.LockWrite();
        CheckNewItems(items);
        for (const T& item : items) {
            _items.Insert(index, item);
            {
                auto pending = OnItemAdded(item);
                co_await std::move(pending);
            }
            ++index;
        }
    }

    // Removes the first equal item; the removed-callback gets item itself.
    Async::SharedTask<bool> Remove(T item)
    {
        auto hold = co_await InternalLocker.LockWrite();
        if (!_items.Remove(item))
            co_return false;
        {
            auto pending = OnItemRemoved(std::move(item));
            co_await std::move(pending);
        }
        co_return true;
    }

    Async::SharedTask<T> RemoveAt(int index)
    {
        auto hold = co_await InternalLocker.LockWrite();
        auto pending = RemoveUnlocked(index);
        co_return co_await std::move(pending);
    }

    // Removes count items at index one after another, each with its own
    // notification at index and its own callback. When the list runs out,
    // the operation fails with ArgumentOutOfRangeException and the items
    // removed so far stay removed. A count of 0 fails before the lock is
    // taken.
    Async::SharedTask<void> RemoveAt(int index, std::uint32_t count)
    {
        Diagnostics::Guard::IsPositive(count, "count");
        auto hold = co_await InternalLocker.LockWrite();
        for (std::uint32_t i = 0; i < count; ++i)
            {
                auto pending = RemoveUnlocked(index);
                co_await std::move(pending);
            }
    }

    // Both indexes within 0 to Count - 1. No callback.
    Async::SharedTask<void> Move(int oldIndex, int newIndex)
    {
        auto hold = co_await InternalLocker.LockWrite();
        _items.Move(oldIndex, newIndex);
    }

    // Moves the first equal item; ArgumentOutOfRangeException when there is
    // none. No callback.
    Async::SharedTask<void> MoveItem(T item, int newIndex)
    {
        auto hold = co_await InternalLocker.LockWrite();
        _items.Move(_items.IndexOf(item), newIndex);
    }

    // One replace notification; the removed-callback of the old item and
    // the added-callback of the new one run together.
    Async::SharedTask<void> Replace(int index, T newItem)
    {
        auto hold = co_await InternalLocker.LockWrite();
        OnItemAdding(newItem);
        T oldItem = _items.At(index);
        _items.Set(index, newItem);
        std::vector<Async::SharedTask<void>> callbacks;
        callbacks.push_back(OnItemRemoved(std::move(oldItem)));
        callbacks.push_back(OnItemAdded(std::move(newItem)));
        {
            auto pending = Async::WhenAll(std::move(callbacks));
            co_await std::move(pending);
        }
    }

    Async::SharedTask<void> Clear()
    {
        auto hold = co_await InternalLocker.LockWrite();
        {
            auto pending = ClearUnlocked();
            co_await std::move(pending);
        }
    }

    // Clear, then the new items, under one hold of the lock.
    Async::SharedTask<void> Reset(std::optional<QList<T>> newItems = std::nullopt)
    {
        auto hold = co_await InternalLocker.LockWrite();
        if (newItems)
            CheckNewItems(*newItems);
        {
            auto pending = ClearUnlocked();
            co_await std::move(pending);
        }
        if (newItems)
            {
                auto pending = AddUnlocked(std::move(*newItems));
                co_await std::move(pending);
            }
    }

    // The matching items, in order. Throws ArgumentNullException ("predicate").
    Async::SharedTask<QList<T>> Find(Predicate predicate)
    {
        Diagnostics::Guard::IsNotNull(predicate, "predicate");
        auto hold = co_await InternalLocker.LockRead();
        QList<T> found;
        for (const T& item : _items)
            if (predicate(item))
                found.append(item);
        co_return found;
    }

    Async::SharedTask<bool> Exists(T item)
    {
        auto hold = co_await InternalLocker.LockRead();
        co_return _items.Contains(item);
    }

    // The one matching item, T() when none matches; InvalidOperationException
    // when several do. Throws ArgumentNullException ("predicate").
    Async::SharedTask<T> SingleOrDefault(Predicate predicate)
    {
        Diagnostics::Guard::IsNotNull(predicate, "predicate");
        auto hold = co_await InternalLocker.LockRead();
        std::optional<T> single;
        for (const T& item : _items) {
            if (!predicate(item))
                continue;
            if (single)
                throw Diagnostics::InvalidOperationException(
                    QStringLiteral("Sequence contains more than one matching element"));
            single.emplace(item);
        }
        co_return single ? std::move(*single) : T();
    }

    // Throws ArgumentNullException ("predicate").
    Async::SharedTask<bool> Any(Predicate predicate)
    {
        Diagnostics::Guard::IsNotNull(predicate, "predicate");
        auto hold = co_await InternalLocker.LockRead();
        for (const T& item : _items)
            if (predicate(item))
                co_return true;
        co_return false;
    }

    // The collection under a read hold that lasts until the container is
    // disposed (or its last copy dropped).
    Async::SharedTask<std::shared_ptr<ReadContainer>> Read()
    {
        auto hold = co_await InternalLocker.LockRead();
        co_return std::make_shared<ReadContainer>(
            this, std::vector<std::shared_ptr<IDisposable>>{Keep(std::move(hold))});
    }

    // The list itself under a write hold that lasts until the container is
    // disposed. Changes made through it notify but run no callback.
    Async::SharedTask<std::shared_ptr<WriteContainer>> Write()
    {
        auto hold = co_await InternalLocker.LockWrite();
        co_return std::make_shared<WriteContainer>(
            &_items, std::vector<std::shared_ptr<IDisposable>>{Keep(std::move(hold))});
    }

protected:
    // Guards the list for every locked operation.
    Async::AsyncReadWriteLock InternalLocker;

    // The Unlocked operations need the write side of InternalLocker held.
    Async::SharedTask<void> AddUnlocked(T item)
    {
        OnItemAdding(item);
        _items.Add(item);
        {
            auto pending = OnItemAdded(std::move(item));
            co_await std::move(pending);
        }
    }

    // Each item's added-callback finishes before the next item is appended.
    Async::SharedTask<void> AddUnlocked(QList<T> items)
    {
        CheckNewItems(items);
        for (const T& item : items) {
            _items.Add(item);
            {
                auto pending = OnItemAdded(item);
                co_await std::move(pending);
            }
        }
    }

    Async::SharedTask<T> RemoveUnlocked(int index)
    {
        T item = _items.At(index);
        _items.RemoveAt(index);
        {
            auto pending = OnItemRemoved(item);
            co_await std::move(pending);
        }
        co_return item;
    }

    // One reset, then every removed-callback started at once; fails after
    // all have finished if any failed.
    Async::SharedTask<void> ClearUnlocked()
    {
        const QList<T> removed = _items.ToList();
        _items.Clear();
        std::vector<Async::SharedTask<void>> callbacks;
        callbacks.reserve(removed.size());
        for (const T& item : removed)
            callbacks.push_back(OnItemRemoved(item));
        {
            auto pending = Async::WhenAll(std::move(callbacks));
            co_await std::move(pending);
        }
    }

    // Runs before an item enters the list; throwing refuses it with the list
    // unchanged. A list of items is checked whole before the first enters.
    virtual void OnItemAdding(const T&) {}

    virtual Async::SharedTask<void> OnItemAdded(T item) { return Invoke(_onItemAdded, std::move(item)); }
    virtual Async::SharedTask<void> OnItemRemoved(T item) { return Invoke(_onItemRemoved, std::move(item)); }

private:
    void CheckNewItems(const QList<T>& items)
    {
        for (const T& item : items)
            OnItemAdding(item);
    }

    static Async::SharedTask<void> Invoke(const ItemCallback& callback, T item)
    {
        if (callback)
            {
                auto pending = callback(std::move(item));
                co_await std::move(pending);
            }
    }

    static std::shared_ptr<IDisposable> Keep(Async::AsyncReadWriteLock::Releaser hold)
    {
        return std::make_shared<Async::AsyncReadWriteLock::Releaser>(std::move(hold));
    }

    GuardedObservableCollection<T> _items;
    ItemCallback _onItemAdded;
    ItemCallback _onItemRemoved;
    ReadOnlyObservableCollection<T> _view{_items};
};

} // namespace Kestrova::Shared::Types::Collections
