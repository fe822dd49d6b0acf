#include "Kv.Shared.Foundation/EventConnection.h"

#include <utility>

namespace Kestrova::Shared::Foundation {

EventConnection::EventConnection(EventConnection&& other) noexcept
    : _state(std::move(other._state)),
      _entry(std::exchange(other._entry, nullptr)),
      _remove(std::exchange(other._remove, nullptr))
{
}

EventConnection& EventConnection::operator=(EventConnection&& other) noexcept
{
    if (this != &other) {
        Disconnect();
        _state = std::move(other._state);
        _entry = std::exchange(other._entry, nullptr);
        _remove = std::exchange(other._remove, nullptr);
    }
    return *this;
}

void EventConnection::Disconnect() noexcept
{
    const void* entry = std::exchange(_entry, nullptr);
    if (entry == nullptr)
        return;
    if (const auto state = _state.lock())
        _remove(state, entry);
    _state.reset();
}

} // namespace Kestrova::Shared::Foundation
