#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace Kestrova::Cloud::Services {

// The cache's announcements in the order their operations held the store.
// Each is queued while its operation holds the store's lock and delivered
// after the lock is released, so no subscriber runs under it; a value read
// before another operation's write can then never be announced after that
// write's own announcement.
class AnnouncementQueue
{
public:
    // Under the store's lock.
    void Queue(std::function<void()> announcement);
    // After the lock is released: delivers everything queued, oldest first.
    // While another flow delivers (or a subscriber of this one writes
    // again), that flow delivers what is queued here too, after its own.
    void Deliver();

private:
    std::mutex _mutex;
    std::deque<std::function<void()>> _queued;
    bool _delivering = false;
};

} // namespace Kestrova::Cloud::Services
