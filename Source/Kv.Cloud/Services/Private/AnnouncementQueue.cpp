/*
 * Runs queued callbacks one at a time in the order they came, with a flag that lets a single
 * Deliver call drain the queue for everyone.
 */
#include "Kv.Cloud/Services/Private/AnnouncementQueue.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <exception>

namespace Kestrova::Cloud::Services {

void AnnouncementQueue::Queue(std::function<void()> announcement)
{
    if (!announcement)
        return;
    std::lock_guard guard(_mutex);
    _queued.push_back(std::move(announcement));
}

void AnnouncementQueue::Deliver()
{
    {
        std::lock_guard guard(_mutex);
        // Returns without waiting, so the caller's announcement may still be pending. Waiting
        // would deadlock a subscriber that calls Deliver itself.
        if (_delivering)
            return;
        _delivering = true;
    }
    for (;;) {
        std::function<void()> next;
        {
            std::lock_guard guard(_mutex);
            if (_queued.empty()) {
                // Cleared under the lock that saw the queue empty, so a Deliver that follows a
                // later Queue is not turned away.
                _delivering = false;
                return;
            }
            next = std::move(_queued.front());
            _queued.pop_front();
        }
        // A subscriber's failure must not hold back the announcements
        // queued behind it.
        try {
            next();
        } catch (...) {
            Shared::Diagnostics::Logging::Logger::WithException(std::current_exception())
                .AsError(QStringLiteral("A cloud cache subscriber failed"))
                .Write();
        }
    }
}

} // namespace Kestrova::Cloud::Services
