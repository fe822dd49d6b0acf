#pragma once

#include "Kv.Shared.Diagnostics/Guard.h"

#include <QList>

#include <algorithm>
#include <memory>
#include <type_traits>

namespace Kestrova::Controls {

// One drag-reordering of a list, as the smallest window that changed:
// the window's items before and after, and its 1-based first and last
// position in the full list. Items are objects compared by identity
// (the same pointer), never by value:
//
//   ReorderPayload<std::shared_ptr<Page>> payload(before, after);
//   if (payload.HasChange()) payload.Reorder(documentPages);
//
// The lists are taken by value, so trimming never touches the caller's.
template <typename T>
    requires std::is_pointer_v<T> || requires(const T& t) { t.get(); }
class ReorderPayload
{
public:
    ReorderPayload(QList<T> beforeReorder, QList<T> afterReorder)
        : _beforeReorder(std::move(beforeReorder)), _afterReorder(std::move(afterReorder))
    {
        Shared::Diagnostics::Guard::IsTrue(_beforeReorder.size() == _afterReorder.size(),
                                           u"Before and after must contain the same number of items");
        Shared::Diagnostics::Guard::IsTrue(!_beforeReorder.isEmpty(), u"Must contain at least one item.",
                                           u"beforeReorder");
        Shared::Diagnostics::Guard::IsTrue(!_afterReorder.isEmpty(), u"Must contain at least one item.",
                                           u"afterReorder");
        Trim();
    }

    const QList<T>& BeforeReorder() const { return _beforeReorder; }
    const QList<T>& AfterReorder() const { return _afterReorder; }
    int FirstIndexChanged() const { return _firstIndexChanged; }
    int LastIndexChanged() const { return _lastIndexChanged; }
    bool HasChange() const { return !_beforeReorder.isEmpty(); }

    // Gives the window of list the "after" order, starting where the
    // window's first "before" item stands in list; stops at an item the
    // list does not hold.
    void Reorder(QList<T>& list) const
    {
        if (!HasChange())
            return;
        const auto start = IndexOf(list, _beforeReorder.first());
        if (start < 0)
            return;
        for (qsizetype j = 0; j < _afterReorder.size(); ++j) {
            const qsizetype p = start + j;
            if (p < list.size() && Same(list.at(p), _afterReorder.at(j)))
                continue;
            const auto index = IndexOf(list, _afterReorder.at(j));
            if (index < 0)
                return;
            T item = list.takeAt(index);
            list.insert(std::min(p, list.size()), std::move(item));
        }
    }

private:
    static const void* Identity(const T& item)
    {
        if constexpr (std::is_pointer_v<T>)
            return item;
        else
            return item.get();
    }
    static bool Same(const T& a, const T& b) { return Identity(a) == Identity(b); }
    static qsizetype IndexOf(const QList<T>& list, const T& item)
    {
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (Same(list.at(i), item))
                return i;
        }
        return -1;
    }

    void Trim()
    {
        qsizetype first = -1;
        qsizetype last = -1;
        for (qsizetype i = 0; i < _beforeReorder.size(); ++i) {
            if (Same(_beforeReorder.at(i), _afterReorder.at(i)))
                continue;
            if (first < 0)
                first = i;
            last = i;
        }
        if (first < 0) {
            _beforeReorder.clear();
            _afterReorder.clear();
            return;
        }
        _beforeReorder = _beforeReorder.mid(first, last - first + 1);
        _afterReorder = _afterReorder.mid(first, last - first + 1);
        _firstIndexChanged = static_cast<int>(first) + 1;
        _lastIndexChanged = static_cast<int>(last) + 1;
    }

    QList<T> _beforeReorder;
    QList<T> _afterReorder;
    int _firstIndexChanged = 0;
    int _lastIndexChanged = 0;
};

} // namespace Kestrova::Controls
