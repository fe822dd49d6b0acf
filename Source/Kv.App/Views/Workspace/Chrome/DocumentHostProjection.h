#pragma once

#include "Kv.App/Services/Contracts/IDocumentHost.h"

#include "Kv.Shared.Types/Collections/CollectionChangedEventArgs.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace Kestrova::Views::Workspace::Chrome {

// Keeps a list of items, one per document host, in the order of a window's
// hosts as the host collection's notifications arrive. Items are matched to
// hosts by document id. A host already shown is not added twice and a host
// not shown is not removed, without dropping the rest of the notification;
// added hosts go to the notification's place; a reset rebuilds the list,
// keeping the items of hosts that stay.
template <typename TItem>
class DocumentHostProjection
{
public:
    using HostPtr = std::shared_ptr<Services::IDocumentHost>;
    using ItemPtr = std::shared_ptr<TItem>;
    using Items = Shared::Types::Collections::ObservableCollection<ItemPtr>;
    using Hosts = Shared::Types::Collections::ObservableCollection<HostPtr>;
    using HostChange = Shared::Types::Collections::CollectionChangedEventArgs<HostPtr>;

    struct Callbacks
    {
        std::function<ItemPtr(const HostPtr&)> Create;
        std::function<HostPtr(const ItemPtr&)> HostOf;
        // Around each removal from the list; Removed also when it failed.
        std::function<void(const ItemPtr&)> Removing;
        std::function<void(const ItemPtr&)> Removed;
    };

    DocumentHostProjection(Items& items, Callbacks callbacks) : _items(items), _callbacks(std::move(callbacks)) {}

    // The list from scratch, one item per host.
    void Fill(const Hosts& hosts)
    {
        for (const auto& host : hosts)
            _items.Add(_callbacks.Create(host));
    }

    int IndexOf(const HostPtr& host) const
    {
        if (!host)
            return -1;
        const QUuid id = host->DocId();
        for (int i = 0; i < _items.Count(); ++i) {
            const auto shown = _callbacks.HostOf(_items[i]);
            if (shown && shown->DocId() == id)
                return i;
        }
        return -1;
    }

    // Applies one change other than a move; moves are the owner's.
    void Apply(const HostChange& change, const Hosts& hosts)
    {
        using Shared::Types::Collections::NotifyCollectionChangedAction;
        if (change.Action() == NotifyCollectionChangedAction::Reset) {
            Rebuild(hosts);
            return;
        }
        int at = change.NewStartingIndex();
        for (const auto& host : change.NewItems()) {
            if (!host || IndexOf(host) >= 0)
                continue;
            const int index = at < 0 ? _items.Count() : std::min(at, _items.Count());
            _items.Insert(index, _callbacks.Create(host));
            if (at >= 0)
                ++at;
        }
        for (const auto& host : change.OldItems()) {
            // A replace names the host that stays among the old items too.
            if (change.NewItems().contains(host))
                continue;
            const int index = IndexOf(host);
            if (index < 0)
                continue;
            RemoveAt(index);
        }
    }

private:
    void RemoveAt(int index)
    {
        const ItemPtr item = _items[index];
        if (_callbacks.Removing)
            _callbacks.Removing(item);
        try {
            _items.RemoveAt(index);
        } catch (...) {
            if (_callbacks.Removed)
                _callbacks.Removed(item);
            throw;
        }
        if (_callbacks.Removed)
            _callbacks.Removed(item);
    }

    void Rebuild(const Hosts& hosts)
    {
        for (int i = _items.Count() - 1; i >= 0; --i) {
            const auto shown = _callbacks.HostOf(_items[i]);
            const bool stays = shown && std::any_of(hosts.begin(), hosts.end(), [&](const HostPtr& host) {
                                   return host && host->DocId() == shown->DocId();
                               });
            if (!stays)
                RemoveAt(i);
        }
        for (int target = 0; target < hosts.Count(); ++target) {
            const auto& host = hosts[target];
            const int index = IndexOf(host);
            if (index < 0)
                _items.Insert(std::min(target, _items.Count()), _callbacks.Create(host));
            else if (index != target && target < _items.Count())
                _items.Move(index, target);
        }
    }

    Items& _items;
    Callbacks _callbacks;
};

} // namespace Kestrova::Views::Workspace::Chrome
