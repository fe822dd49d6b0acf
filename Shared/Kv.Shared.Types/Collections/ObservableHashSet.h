/*
 * Keeps distinct elements in a hash table held by shared pointer, with one comparer behind each
 * lookup. Queries that take a list first reduce it to a table of the same kind where repeats in
 * the list would distort the answer. Changes reach subscribers through two overridable hooks, the
 * event arguments first and the count after them. The bulk operations do not go through Add or
 * Remove, so an override of those two does not see their elements; an override of the argument
 * hook sees both routes.
 */
#pragma once

#include "Kv.Shared.Types/Collections/CollectionChangedEventArgs.h"
#include "Kv.Shared.Types/Collections/CollectionPropertyNames.h"
#include "Kv.Shared.Types/Collections/EqualityComparer.h"
#include "Kv.Shared.Types/Collections/RangeOf.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Guard.h"

#include <QList>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <span>
#include <unordered_set>

namespace Kestrova::Shared::Types::Collections {

// A set of distinct elements that reports every change of its content: one
// CollectionChanged, then "Count", after the set holds the new content. One
// element goes as Add or Remove; everything else (clear and the bulk
// operations) as one Replace of what was added and what was dropped, with
// no index. An operation that changes nothing raises nothing.
//
// The bulk operations build the new content in a copy and swap it in, so an
// enumeration begun before them runs on over the former elements; Add,
// Remove and Clear change the set in place and end such an enumeration, as
// for any hash set.
//
// The changing operations and the two notification hooks are overridable.
// Not synchronised: one thread at a time.
template <typename T>
class ObservableHashSet
{
    struct Hasher
    {
        // A default-constructed functor holds null here and would fail on its first call, which is
        // why NewStorage and Distinct pass both functors explicitly.
        std::shared_ptr<const EqualityComparer<T>> Comparer;
        std::size_t operator()(const T& value) const { return Comparer->Hash(value); }
    };
    // Shares its comparer with Hasher. Elements that Equals treats as equal must also get the same
    // Hash, or lookups miss them.
    struct KeyEqual
    {
        std::shared_ptr<const EqualityComparer<T>> Comparer;
        bool operator()(const T& a, const T& b) const { return Comparer->Equals(a, b); }
    };
    using Storage = std::unordered_set<T, Hasher, KeyEqual>;

public:
    using value_type = T;

    // Keeps the storage it walks alive, see above.
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        // Belongs to no table: it can be assigned to, but not dereferenced or advanced.
        const_iterator() = default;
        reference operator*() const { return *_it; }
        pointer operator->() const { return &*_it; }
        const_iterator& operator++()
        {
            ++_it;
            return *this;
        }
        const_iterator operator++(int)
        {
            auto old = *this;
            ++_it;
            return old;
        }
        // Compares positions only, so both iterators must come from the same table. A begin()
        // taken before a bulk change and an end() taken after it do not match up.
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a._it == b._it; }

    private:
        friend class ObservableHashSet;
        const_iterator(std::shared_ptr<const Storage> storage, typename Storage::const_iterator it)
            : _storage(std::move(storage))
            , _it(it)
        {
        }
        // Held for ownership alone: the nodes _it points into stay alive after Swap has put
        // another table in place.
        std::shared_ptr<const Storage> _storage;
        typename Storage::const_iterator _it;
    };

    ObservableHashSet() : ObservableHashSet(EqualityComparer<T>()) {}
    // NewStorage reads _comparer, so _comparer has to stay declared before _set; members are
    // initialised in declaration order.
    explicit ObservableHashSet(EqualityComparer<T> comparer)
        : _comparer(std::make_shared<const EqualityComparer<T>>(std::move(comparer)))
        , _set(NewStorage())
    {
    }
    template <RangeOf<T> R>
    explicit ObservableHashSet(R&& collection, EqualityComparer<T> comparer = {})
        : ObservableHashSet(std::move(comparer))
    {
        // Filling the table directly raises nothing during construction. Of equal items the first
        // stays, because insert leaves an existing element alone.
        for (auto&& item : collection)
            _set->insert(item);
    }
    ObservableHashSet(std::initializer_list<T> collection, EqualityComparer<T> comparer = {})
        : ObservableHashSet(std::move(comparer))
    {
        _set->insert(collection.begin(), collection.end());
    }
    ObservableHashSet(const ObservableHashSet&) = delete;
    ObservableHashSet& operator=(const ObservableHashSet&) = delete;
    virtual ~ObservableHashSet() = default;

    Framework::Event<const QString&> PropertyChanged;
    Framework::Event<const CollectionChangedEventArgs<T>&> CollectionChanged;

    int Count() const { return static_cast<int>(_set->size()); }
    bool IsReadOnly() const { return false; }
    const EqualityComparer<T>& Comparer() const { return *_comparer; }

    virtual bool Add(const T& item)
    {
        if (_set->contains(item))
            return false;
        _set->insert(item);
        OnCollectionChanged(NotifyCollectionChangedAction::Add, item);
        OnCountPropertyChanged();
        return true;
    }

    virtual bool Remove(const T& item)
    {
        auto found = _set->find(item);
        if (found == _set->end())
            return false;
        // Copied before the erase because the notification needs it, and item may itself refer to
        // the element being erased. The stored element is reported, not the argument: the two can
        // differ where the comparer calls different values equal.
        const T removed = *found;
        _set->erase(found);
        OnCollectionChanged(NotifyCollectionChangedAction::Remove, removed);
        OnCountPropertyChanged();
        return true;
    }

    virtual void Clear()
    {
        if (_set->empty())
            return;
        // Collected first, since the table no longer has the elements once it is cleared.
        QList<T> removed(_set->begin(), _set->end());
        _set->clear();
        OnCollectionChanged(QList<T>(), std::move(removed));
        OnCountPropertyChanged();
    }

    virtual void UnionWith(const QList<T>& other)
    {
        auto copy = Copy();
        copy->insert(other.begin(), other.end());
        // A union can only grow the copy, so an equal size means nothing was new. For {1, 2} with
        // [2, 3] the sizes are 3 and 2, and Swap reports 3 as added.
        if (copy->size() == _set->size())
            return;
        Swap(std::move(copy), true, false);
    }

    virtual void IntersectWith(const QList<T>& other)
    {
        // Gives a hash lookup per element instead of a scan of the list. For {1, 2, 3} with [2, 3,
        // 4] the copy keeps 2 and 3, and 1 is reported as dropped.
        const Storage keep = Distinct(other);
        auto copy = Copy();
        std::erase_if(*copy, [&keep](const T& item) { return !keep.contains(item); });
        if (copy->size() == _set->size())
            return;
        Swap(std::move(copy), false, true);
    }

    virtual void ExceptWith(const QList<T>& other)
    {
        auto copy = Copy();
        // Repeats and unknown items in the input do no harm: erasing an absent element does
        // nothing.
        for (const T& item : other)
            copy->erase(item);
        if (copy->size() == _set->size())
            return;
        Swap(std::move(copy), false, true);
    }

    virtual void SymmetricExceptWith(const QList<T>& other)
    {
        auto copy = Copy();
        // Each item toggles its membership, so repeats must be removed first. {1, 2} with [2, 3,
        // 3] becomes {1, 3}; without Distinct the second 3 would take the first out again.
        for (const T& item : Distinct(other)) {
            if (!copy->erase(item))
                copy->insert(item);
        }
        // Size cannot show whether anything changed here, as {1, 2} with [2, 3] still has two
        // elements. Swap looks for both additions and drops and decides from those.
        Swap(std::move(copy), true, true);
    }

    // Throws ArgumentNullException ("match") for an empty predicate.
    virtual int RemoveWhere(const std::function<bool(const T&)>& match)
    {
        Diagnostics::Guard::IsNotNull(match, "match");
        auto copy = Copy();
        // The predicate runs over the copy, so if it throws, the set keeps its content and nothing
        // is raised.
        const auto removed = static_cast<int>(std::erase_if(*copy, match));
        if (removed == 0)
            return 0;
        Swap(std::move(copy), false, true);
        return removed;
    }

    // Never notifies.
    virtual void TrimExcess() { _set->rehash(0); }

    bool Contains(const T& item) const { return _set->contains(item); }

    // Throws ArgumentOutOfRangeException for a negative arrayIndex or count
    // and ArgumentException when the elements do not fit.
    void CopyTo(std::span<T> array, int arrayIndex = 0) const { CopyTo(array, arrayIndex, Count()); }
    // Copies in the table's own order, which is unspecified. A count above Count() copies just the
    // elements there are, yet the array must still have room for count.
    void CopyTo(std::span<T> array, int arrayIndex, int count) const
    {
        using Diagnostics::ArgumentOutOfRangeException;
        if (arrayIndex < 0)
            throw ArgumentOutOfRangeException(QStringLiteral("arrayIndex"), arrayIndex,
                                              QStringLiteral("Non-negative number required."));
        if (count < 0)
            throw ArgumentOutOfRangeException(QStringLiteral("count"), count,
                                              QStringLiteral("Non-negative number required."));
        const auto length = static_cast<std::size_t>(array.size());
        // The first test also protects the subtraction in the second, which would wrap around for
        // an arrayIndex past the end. With length 5, arrayIndex 3 and count 3, two places are left
        // and the call throws.
        if (static_cast<std::size_t>(arrayIndex) > length ||
            static_cast<std::size_t>(count) > length - static_cast<std::size_t>(arrayIndex))
            throw Diagnostics::ArgumentException(QStringLiteral("Destination array is not long enough to copy all the "
                                                                "items in the collection. Check array index and length."));
        auto target = array.begin() + arrayIndex;
        int copied = 0;
        for (auto it = _set->begin(); it != _set->end() && copied < count; ++it, ++copied)
            *target++ = *it;
    }

    bool IsSubsetOf(const QList<T>& other) const
    {
        const Storage others = Distinct(other);
        return IsContainedIn(others);
    }
    bool IsProperSubsetOf(const QList<T>& other) const
    {
        // Sizes are compared after removing repeats: {1, 2} is no proper subset of [1, 2, 2],
        // although that list is longer.
        const Storage others = Distinct(other);
        return others.size() > _set->size() && IsContainedIn(others);
    }
    bool IsSupersetOf(const QList<T>& other) const
    {
        return std::all_of(other.begin(), other.end(), [this](const T& item) { return _set->contains(item); });
    }
    bool IsProperSupersetOf(const QList<T>& other) const
    {
        const Storage others = Distinct(other);
        return _set->size() > others.size() && IsSupersetOf(other);
    }
    bool Overlaps(const QList<T>& other) const
    {
        return std::any_of(other.begin(), other.end(), [this](const T& item) { return _set->contains(item); });
    }
    bool SetEquals(const QList<T>& other) const
    {
        // With equal distinct sizes, containment one way is enough: {1, 2} equals [2, 1, 1].
        const Storage others = Distinct(other);
        return others.size() == _set->size() && IsSupersetOf(other);
    }

    // Each iterator takes a share in the current table, so begin() and end() of one enumeration
    // must be obtained with no bulk change between them.
    const_iterator begin() const { return const_iterator(_set, _set->cbegin()); }
    const_iterator end() const { return const_iterator(_set, _set->cend()); }

protected:
    virtual void OnPropertyChanged(const QString& propertyName) { PropertyChanged.Raise(propertyName); }
    virtual void OnCollectionChanged(const CollectionChangedEventArgs<T>& e) { CollectionChanged.Raise(e); }

private:
    std::shared_ptr<Storage> NewStorage() const
    {
        return std::make_shared<Storage>(0, Hasher{_comparer}, KeyEqual{_comparer});
    }
    // Copying a table copies its functors too, so the duplicate uses the same comparer.
    std::shared_ptr<Storage> Copy() const { return std::make_shared<Storage>(*_set); }
    Storage Distinct(const QList<T>& items) const
    {
        Storage distinct(items.begin(), items.end(), 0, Hasher{_comparer}, KeyEqual{_comparer});
        return distinct;
    }
    bool IsContainedIn(const Storage& others) const
    {
        // True for an empty set, which makes it a subset of any list.
        return std::all_of(_set->begin(), _set->end(), [&others](const T& item) { return others.contains(item); });
    }

    // Reports what the copy adds and drops against the current content, then
    // makes it the content.
    void Swap(std::shared_ptr<Storage> copy, bool findAdded, bool findDropped)
    {
        QList<T> added;
        QList<T> dropped;
        // The caller names the sides that can have changed, which saves a pass over the other.
        // Both passes need the former table, so they come before the pointer is replaced.
        if (findDropped) {
            for (const T& item : *_set) {
                if (!copy->contains(item))
                    dropped.append(item);
            }
        }
        if (findAdded) {
            for (const T& item : *copy) {
                if (!_set->contains(item))
                    added.append(item);
            }
        }
        if (added.isEmpty() && dropped.isEmpty())
            return;
        _set = std::move(copy);
        OnCollectionChanged(std::move(added), std::move(dropped));
        // Raised even when the size stays the same, as when a symmetric difference turns {1, 2}
        // into {1, 3}.
        OnCountPropertyChanged();
    }

    void OnCountPropertyChanged() { OnPropertyChanged(CollectionPropertyNames::Count); }
    void OnCollectionChanged(NotifyCollectionChangedAction action, const T& item)
    {
        OnCollectionChanged(action == NotifyCollectionChangedAction::Add
                                ? CollectionChangedEventArgs<T>::CreateAdd({item})
                                : CollectionChangedEventArgs<T>::CreateRemove({item}));
    }
    void OnCollectionChanged(QList<T> newItems, QList<T> oldItems)
    {
        OnCollectionChanged(CollectionChangedEventArgs<T>::CreateReplace(std::move(newItems), std::move(oldItems)));
    }

    std::shared_ptr<const EqualityComparer<T>> _comparer;
    std::shared_ptr<Storage> _set;
};

} // namespace Kestrova::Shared::Types::Collections
