#pragma once

#include <memory>

namespace Kestrova::Shared::Foundation {

// One subscription to an Event. Destroying or disconnecting it removes the
// subscriber; it may outlive the event, and a second Disconnect does nothing.
class EventConnection
{
public:
    using Remove = void (*)(const std::shared_ptr<void>& state, const void* entry) noexcept;

    EventConnection() = default;
    EventConnection(std::weak_ptr<void> state, const void* entry, Remove remove) noexcept
        : _state(std::move(state)), _entry(entry), _remove(remove)
    {
    }
    EventConnection(EventConnection&& other) noexcept;
    EventConnection& operator=(EventConnection&& other) noexcept;
    EventConnection(const EventConnection&) = delete;
    EventConnection& operator=(const EventConnection&) = delete;
    ~EventConnection() { Disconnect(); }

    void Disconnect() noexcept;
    // True until Disconnect; says nothing about whether the event still exists.
    bool IsConnected() const noexcept { return _entry != nullptr; }

private:
    std::weak_ptr<void> _state;
    const void* _entry = nullptr;
    Remove _remove = nullptr;
};

} // namespace Kestrova::Shared::Foundation
