/*
 * Ties a subscription to an object's lifetime: it shares the slot with the event's list but holds
 * the list itself only weakly.
 */
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include "Kv.Shared.Types/Framework/EventCore.h"

namespace Kestrova::Shared::Types::Framework {

EventConnection::EventConnection(std::weak_ptr<Detail::EventCore> core, std::shared_ptr<Detail::EventSlot> slot)
    : _core(std::move(core))
    , _slot(std::move(slot))
{
}

EventConnection::EventConnection(EventConnection&& other) noexcept
    : _core(std::move(other._core))
    , _slot(std::move(other._slot))
{
}

EventConnection& EventConnection::operator=(EventConnection&& other) noexcept
{
    if (this != &other) {
        // Ends the current subscription first; otherwise its slot would stay in the list with no
        // connection to remove it.
        Disconnect();
        _core = std::move(other._core);
        _slot = std::move(other._slot);
    }
    return *this;
}

EventConnection::~EventConnection()
{
    Disconnect();
}

void EventConnection::Disconnect() noexcept
{
    if (!_slot)
        return;
    // Cleared before the removal, so a raise walking an older snapshot skips the handler.
    _slot->Connected.store(false, std::memory_order_release);
    // Null once the event and its list are gone.
    if (auto core = _core.lock()) {
        try {
            core->Remove(_slot.get());
        } catch (...) {
            // Only allocation can fail here; the slot is already inert.
        }
    }
    _slot.reset();
    _core.reset();
}

bool EventConnection::IsConnected() const noexcept
{
    return _slot && _slot->Connected.load(std::memory_order_acquire);
}

} // namespace Kestrova::Shared::Types::Framework
