/*
 * Keeps the subscriber list as an immutable snapshot behind a mutex: changes build a new list and
 * swap it in, so raises can walk an old one unlocked.
 */
#include "Kv.Shared.Types/Framework/EventCore.h"

#include <algorithm>

namespace Kestrova::Shared::Types::Framework::Detail {

void EventCore::Add(std::shared_ptr<EventSlot> slot)
{
    std::lock_guard lock(_mutex);
    auto subscribers = _slots ? std::make_shared<EventSlotList>(*_slots) : std::make_shared<EventSlotList>();
    subscribers->push_back(std::move(slot));
    // Swapped in last, so a failed allocation leaves the old list in force.
    _slots = std::move(subscribers);
}

void EventCore::Remove(const EventSlot* slot)
{
    std::lock_guard lock(_mutex);
    if (!_slots)
        return;
    auto found = std::find_if(_slots->begin(), _slots->end(), [slot](const auto& s) { return s.get() == slot; });
    if (found == _slots->end())
        return;
    auto subscribers = std::make_shared<EventSlotList>();
    subscribers->reserve(_slots->size() - 1);
    for (auto it = _slots->begin(); it != _slots->end(); ++it) {
        if (it != found)
            subscribers->push_back(*it);
    }
    // An emptied list goes back to null, which lets Raise return early.
    _slots = subscribers->empty() ? nullptr : std::move(subscribers);
}

std::shared_ptr<const EventSlotList> EventCore::Snapshot() const
{
    // Covers just the pointer copy, so handlers may subscribe or unsubscribe during a raise.
    std::lock_guard lock(_mutex);
    return _slots;
}

int EventCore::Count() const
{
    std::lock_guard lock(_mutex);
    return _slots ? static_cast<int>(_slots->size()) : 0;
}

} // namespace Kestrova::Shared::Types::Framework::Detail
