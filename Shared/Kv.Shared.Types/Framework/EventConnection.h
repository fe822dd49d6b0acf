#pragma once

#include <memory>

namespace Kestrova::Shared::Types::Framework {

namespace Detail {
class EventCore;
struct EventSlot;
} // namespace Detail

// What Event::Subscribe hands back: the subscription lives as long as the
// connection. Destroying or disconnecting it unsubscribes; a raise under way
// on another thread no longer calls the subscriber once it reaches it.
// Outliving the event is fine.
class [[nodiscard]] EventConnection
{
public:
    EventConnection() = default;
    EventConnection(std::weak_ptr<Detail::EventCore> core, std::shared_ptr<Detail::EventSlot> slot);
    EventConnection(EventConnection&& other) noexcept;
    EventConnection& operator=(EventConnection&& other) noexcept;
    EventConnection(const EventConnection&) = delete;
    EventConnection& operator=(const EventConnection&) = delete;
    ~EventConnection();

    // Idempotent.
    void Disconnect() noexcept;
    bool IsConnected() const noexcept;

private:
    std::weak_ptr<Detail::EventCore> _core;
    std::shared_ptr<Detail::EventSlot> _slot;
};

} // namespace Kestrova::Shared::Types::Framework
