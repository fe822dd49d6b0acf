/*
 * Moves and ends event registrations so that each unregister function runs at most once.
 */
#include "Kestrova.PDF.SDK.UWP/EventRegistration.h"

#include "Kestrova.PDF.SDK.UWP/CallbackGuard.h"

namespace Kestrova::Sdk {

EventRegistration& EventRegistration::operator=(EventRegistration&& other) noexcept
{
    if (this != &other) {
        // The registration held so far ends before the other one is taken over.
        Reset();
        _unregister = std::exchange(other._unregister, {});
    }
    return *this;
}

void EventRegistration::Reset() noexcept
{
    // The member is emptied before the call, so a nested or second Reset finds nothing to do.
    if (auto unregister = std::exchange(_unregister, {}))
        GuardedCallback("unregister event", [&] { unregister(); });
}

} // namespace Kestrova::Sdk
