/*
 * Keeps a clock and its pending timers under one mutex; only Advance moves the clock and runs
 * callbacks, with the mutex released around each one so that they can schedule or cancel timers.
 */
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include <algorithm>

namespace Kestrova::Shared::Types::Async {

ITimeSource::Clock::time_point VirtualTimeSource::Now() const
{
    std::lock_guard lock(_mutex);
    return _now;
}

ITimeSource::TimerId VirtualTimeSource::Schedule(Clock::duration due, std::function<void()> callback)
{
    std::lock_guard lock(_mutex);
    const auto id = _nextId++;
    _timers.emplace(_now + std::max(due, Clock::duration::zero()), Timer{id, std::move(callback)});
    return id;
}

bool VirtualTimeSource::Cancel(TimerId timer)
{
    // Declared before the lock, so the callback's captures are destroyed after the mutex is
    // released.
    std::function<void()> dropped;
    std::lock_guard lock(_mutex);
    auto it = std::find_if(_timers.begin(), _timers.end(), [&](const auto& entry) { return entry.second.id == timer; });
    if (it == _timers.end())
        return false;
    dropped = std::move(it->second.callback);
    _timers.erase(it);
    return true;
}

void VirtualTimeSource::Advance(Clock::duration by)
{
    std::unique_lock lock(_mutex);
    const auto target = _now + by;
    while (!_timers.empty() && _timers.begin()->first <= target) {
        auto first = _timers.begin();
        // With timers due at 10 and 30, Advance(20) from 0 runs the first with Now() at 10, then
        // ends at 20.
        _now = std::max(_now, first->first);
        auto callback = std::move(first->second.callback);
        _timers.erase(first);
        lock.unlock();
        callback();
        callback = nullptr;
        lock.lock();
    }
    // A callback that calls Advance itself may have moved _now past target; time must not go back.
    _now = std::max(_now, target);
}

std::size_t VirtualTimeSource::PendingCount() const
{
    std::lock_guard lock(_mutex);
    return _timers.size();
}

} // namespace Kestrova::Shared::Types::Async
