#pragma once

#include "Kv.Shared.Types/Collections/ObservableCollection.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <cstdint>
#include <mutex>
#include <optional>

namespace Kestrova::Shared::Types::Collections {

// An observable list whose Guarded reads may run on any thread while the
// list changes on another: every change of the inner list, including those
// made through the ObservableCollection interface, happens under a mutex
// that the Guarded reads take too. Notifications run outside it, so a
// subscriber may read freely. The unguarded reads of the base remain for
// the changing thread.
template <typename T>
class GuardedObservableCollection final : public ObservableCollection<T>
{
    using Base = ObservableCollection<T>;

public:
    int GuardedCount() const
    {
        std::lock_guard lock(_mutex);
        return static_cast<int>(this->Items().size());
    }

    // Throws ArgumentOutOfRangeException ("index") outside 0 to count - 1.
    T GuardedAt(int index) const
    {
        std::lock_guard lock(_mutex);
        CollectionErrors::CheckIndex(index, static_cast<int>(this->Items().size()));
        return this->Items()[index];
    }

    // A copy of its own: sharing the list's buffer with another thread would
    // let the next change detach against a reference count read there.
    QList<T> GuardedToList() const
    {
        std::lock_guard lock(_mutex);
        return QList<T>(this->Items().cbegin(), this->Items().cend());
    }

    // Counts the changes of the list, for walks that must see none.
    std::uint64_t GuardedVersion() const
    {
        std::lock_guard lock(_mutex);
        return _version;
    }

    // The item at index, nothing past the end; throws
    // InvalidOperationException once the list has changed since version.
    std::optional<T> GuardedAtUnchanged(int index, std::uint64_t version) const
    {
        std::lock_guard lock(_mutex);
        if (_version != version)
            throw Diagnostics::InvalidOperationException(
                QStringLiteral("Collection was modified; enumeration operation may not execute."));
        if (index < 0 || index >= static_cast<int>(this->Items().size()))
            return std::nullopt;
        return this->Items()[index];
    }

protected:
    void InsertItem(int index, T item) override
    {
        this->CheckReentrancy();
        Change([&](QList<T>& items) { items.insert(index, item); });
        this->OnPropertyChanged(CollectionPropertyNames::Count);
        this->OnPropertyChanged(CollectionPropertyNames::Indexer);
        this->OnCollectionChanged(CollectionChangedEventArgs<T>::CreateAdd({std::move(item)}, index));
    }

    void RemoveItem(int index) override
    {
        this->CheckReentrancy();
        std::optional<T> removed;
        Change([&](QList<T>& items) { removed.emplace(items.takeAt(index)); });
        this->OnPropertyChanged(CollectionPropertyNames::Count);
        this->OnPropertyChanged(CollectionPropertyNames::Indexer);
        this->OnCollectionChanged(CollectionChangedEventArgs<T>::CreateRemove({std::move(*removed)}, index));
    }

    void SetItem(int index, T item) override
    {
        this->CheckReentrancy();
        std::optional<T> original;
        Change([&](QList<T>& items) { original.emplace(std::exchange(items[index], item)); });
        this->OnPropertyChanged(CollectionPropertyNames::Indexer);
        this->OnCollectionChanged(
            CollectionChangedEventArgs<T>::CreateReplace({std::move(item)}, {std::move(*original)}, index));
    }

    void MoveItem(int oldIndex, int newIndex) override
    {
        this->CheckReentrancy();
        Change([&](QList<T>& items) { items.move(oldIndex, newIndex); });
        this->OnPropertyChanged(CollectionPropertyNames::Indexer);
        this->OnCollectionChanged(
            CollectionChangedEventArgs<T>::CreateMove({this->Items()[newIndex]}, newIndex, oldIndex));
    }

    void ClearItems() override
    {
        this->CheckReentrancy();
        Change([](QList<T>& items) { items.clear(); });
        this->OnPropertyChanged(CollectionPropertyNames::Count);
        this->OnPropertyChanged(CollectionPropertyNames::Indexer);
        this->OnCollectionChanged(CollectionChangedEventArgs<T>::CreateReset());
    }

private:
    template <typename F>
    void Change(F change)
    {
        std::lock_guard lock(_mutex);
        change(this->Items());
        ++_version;
    }

    mutable std::mutex _mutex;
    std::uint64_t _version = 0;
};

} // namespace Kestrova::Shared::Types::Collections
