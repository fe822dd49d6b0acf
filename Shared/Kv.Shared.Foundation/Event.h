#pragma once

#include "Kv.Shared.Foundation/EventConnection.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace Kestrova::Shared::Foundation {

// A multicast event. Subscribe appends a subscriber and returns the
// connection that removes it again; the same callback subscribed twice is
// called twice. A raise calls the subscribers it finds when it starts, in
// subscription order, on the raising thread; an error thrown by one ends the
// raise and reaches the raiser.
//
//   Event<const QString&> PropertyChanged;
//   auto connection = model.PropertyChanged.Subscribe([](const QString& name) { ... });
//
// The subscriber list is immutable and replaced with a compare-and-swap, so
// subscribing and disconnecting are safe from any thread, also during a raise.
template <typename... Args>
class Event
{
public:
    using Handler = std::function<void(Args...)>;

    // The subscribers of one moment: raise several times to the same list.
    class Snapshot
    {
    public:
        explicit operator bool() const noexcept { return _list && !_list->empty(); }

        void Raise(Args... args) const
        {
            if (!_list)
                return;
            for (const auto& handler : *_list)
                (*handler)(args...);
        }

    private:
        friend class Event;
        using List = std::vector<std::shared_ptr<const Handler>>;
        explicit Snapshot(std::shared_ptr<const List> list) : _list(std::move(list)) {}
        std::shared_ptr<const List> _list;
    };

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] EventConnection Subscribe(Handler handler)
    {
        auto entry = std::make_shared<const Handler>(std::move(handler));
        const void* key = entry.get();
        auto current = _state->Subscribers.load();
        std::shared_ptr<const List> next;
        do {
            auto list = current ? std::make_shared<List>(*current) : std::make_shared<List>();
            list->push_back(entry);
            next = std::move(list);
        } while (!_state->Subscribers.compare_exchange_weak(current, next));
        return EventConnection(_state, key, &Event::Remove);
    }

    bool HasSubscribers() const noexcept { return static_cast<bool>(Read()); }

    // Reads the list once; an empty event costs no allocation.
    Snapshot Read() const noexcept { return Snapshot(_state->Subscribers.load()); }

    void Raise(Args... args) const { Read().Raise(args...); }

private:
    using List = typename Snapshot::List;

    struct State
    {
        std::atomic<std::shared_ptr<const List>> Subscribers;
    };

    // Takes out the entry of one connection; a list without it stays as it is.
    static void Remove(const std::shared_ptr<void>& erased, const void* key) noexcept
    {
        auto& slot = static_cast<State*>(erased.get())->Subscribers;
        auto current = slot.load();
        std::shared_ptr<const List> next;
        do {
            if (!current)
                return;
            const auto found = std::find_if(current->rbegin(), current->rend(),
                                            [key](const auto& entry) { return entry.get() == key; });
            if (found == current->rend())
                return;
            if (current->size() == 1) {
                next = nullptr;
            } else {
                auto list = std::make_shared<List>();
                list->reserve(current->size() - 1);
                const auto skip = std::next(found).base();
                for (auto it = current->begin(); it != current->end(); ++it) {
                    if (it != skip)
                        list->push_back(*it);
                }
                next = std::move(list);
            }
        } while (!slot.compare_exchange_weak(current, next));
    }

    std::shared_ptr<State> _state = std::make_shared<State>();
};

} // namespace Kestrova::Shared::Foundation
