#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace Kestrova::Shared::Types::Framework::Detail {

// One subscriber of an event. The flag lets a raise that already holds a
// snapshot skip a subscriber that unsubscribed in the meantime.
struct EventSlot
{
    virtual ~EventSlot() = default;
    std::atomic<bool> Connected{true};
};

using EventSlotList = std::vector<std::shared_ptr<EventSlot>>;

// The subscriber list behind an Event, shared with its connections so that
// a connection outliving its event disconnects safely. The list is copied on
// every change and never modified in place: a raise takes the current list
// and walks it without holding the lock.
class EventCore
{
public:
    void Add(std::shared_ptr<EventSlot> slot);
    void Remove(const EventSlot* slot);
    std::shared_ptr<const EventSlotList> Snapshot() const;
    int Count() const;

private:
    mutable std::mutex _mutex;
    std::shared_ptr<const EventSlotList> _slots;
};

} // namespace Kestrova::Shared::Types::Framework::Detail
