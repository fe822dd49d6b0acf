#pragma once

#include "Kv.Shared.Types/Collections/Extensions/CollectionExtensions.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <cstdint>
#include <iterator>
#include <list>
#include <optional>
#include <ranges>

namespace Kestrova::Shared::Types::Collections {

// A back-and-forward history, as in a browser: one entry is current, Push
// discards what lies ahead of it. MaxCount bounds the entries kept behind
// the current one (trimmed on Push, on GoForward and when it is set); the
// current entry and those ahead of it are never trimmed.
//
//   NavigationCollection<int> pages;
//   pages.Push(3); pages.Push(7);
//   pages.GoBack();   // 3
//
// Not synchronised: one thread at a time.
template <typename T>
class NavigationCollection
{
    using List = std::list<T>;

public:
    // History() and Future() are lazy views of the live entries, nearest
    // first. Each enumeration reads the current entry when it starts, so a
    // view kept across GoBack or GoForward yields the neighbours of the entry
    // current then; a change of the collection ends an enumeration under way.
    class HistoryView : public std::ranges::view_interface<HistoryView>
    {
    public:
        explicit HistoryView(const NavigationCollection& owner) : _owner(&owner) {}
        typename List::const_reverse_iterator begin() const
        {
            if (!_owner->_current)
                return end();
            return std::make_reverse_iterator(typename List::const_iterator(*_owner->_current));
        }
        typename List::const_reverse_iterator end() const { return _owner->_items.crend(); }

    private:
        const NavigationCollection* _owner;
    };

    class FutureView : public std::ranges::view_interface<FutureView>
    {
    public:
        explicit FutureView(const NavigationCollection& owner) : _owner(&owner) {}
        typename List::const_iterator begin() const
        {
            if (!_owner->_current)
                return end();
            return std::next(typename List::const_iterator(*_owner->_current));
        }
        typename List::const_iterator end() const { return _owner->_items.cend(); }

    private:
        const NavigationCollection* _owner;
    };

    NavigationCollection() = default;
    // Moving keeps the current entry (list nodes move with the list);
    // copying would not, so there is none.
    NavigationCollection(NavigationCollection&&) noexcept = default;
    NavigationCollection& operator=(NavigationCollection&&) noexcept = default;
    NavigationCollection(const NavigationCollection&) = delete;
    NavigationCollection& operator=(const NavigationCollection&) = delete;

    bool HasCurrent() const { return _current.has_value(); }
    bool CanGoBack() const { return _current && *_current != _items.begin(); }
    bool CanGoForward() const { return _current && std::next(*_current) != _items.end(); }

    // Throws InvalidOperationException without a current entry.
    const T& Current() const
    {
        if (!_current)
            throw Diagnostics::InvalidOperationException(QStringLiteral("There is no current entry"));
        return **_current;
    }

    // The views refer to this collection and must not outlive it.
    HistoryView History() const { return HistoryView(*this); }
    FutureView Future() const { return FutureView(*this); }

    std::optional<std::uint32_t> MaxCount() const { return _maxCount; }
    void SetMaxCount(std::optional<std::uint32_t> value)
    {
        _maxCount = value;
        TrimHistory();
    }

    // Equal values are not merged: pushing the current value again adds a
    // second entry.
    void Push(T newValue)
    {
        if (!_current) {
            _items.push_back(std::move(newValue));
            _current = _items.begin();
            return;
        }
        Extensions::CollectionExtensions::RemoveNext(_items, *_current);
        TrimHistory();
        _current = _items.insert(std::next(*_current), std::move(newValue));
    }

    // Throws InvalidOperationException "Cannot go back" at the oldest entry.
    T GoBack()
    {
        if (!CanGoBack())
            throw Diagnostics::InvalidOperationException(QStringLiteral("Cannot go back"));
        --*_current;
        return **_current;
    }

    // Throws InvalidOperationException "Cannot go forward" at the newest entry.
    T GoForward()
    {
        if (!CanGoForward())
            throw Diagnostics::InvalidOperationException(QStringLiteral("Cannot go forward"));
        ++*_current;
        TrimHistory();
        return **_current;
    }

    // Keeps only the current value.
    void Clear()
    {
        if (!_current) {
            _items.clear();
            return;
        }
        T current = std::move(**_current);
        _items.clear();
        _items.push_back(std::move(current));
        _current = _items.begin();
    }

    void ClearFuture()
    {
        if (_current)
            Extensions::CollectionExtensions::RemoveNext(_items, *_current);
    }

    void ClearHistory()
    {
        if (_current)
            Extensions::CollectionExtensions::RemovePrevious(_items, *_current);
    }

private:
    void TrimHistory()
    {
        if (!_maxCount || !_current)
            return;
        while (_items.size() > *_maxCount && _items.begin() != *_current)
            _items.pop_front();
    }

    List _items;
    std::optional<typename List::iterator> _current;
    std::optional<std::uint32_t> _maxCount;
};

} // namespace Kestrova::Shared::Types::Collections
