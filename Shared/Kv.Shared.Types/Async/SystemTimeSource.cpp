/*
 * Keeps one-shot timers on a single thread, started by the first Schedule. _deadlines orders ids
 * by time and _timers maps each id to its deadline entry and callback, so both change together
 * under _mutex. Run sleeps until the earliest deadline and hands the callback to the thread pool,
 * so a slow callback does not hold up the timer thread.
 */
#include "Kv.Shared.Types/Async/SystemTimeSource.h"

#include "Kv.Shared.Types/Async/ResumeContext.h"

namespace Kestrova::Shared::Types::Async {

SystemTimeSource::~SystemTimeSource()
{
    Stop();
}

void SystemTimeSource::Stop()
{
    std::unordered_map<TimerId, std::pair<Deadlines::iterator, std::function<void()>>> dropped;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _deadlines.clear();
        // Dropped outside the lock: a callback may own what schedules.
        dropped.swap(_timers);
    }
    _changed.notify_all();
    if (_thread.joinable() && _thread.get_id() != std::this_thread::get_id())
        _thread.join();
}

ITimeSource::TimerId SystemTimeSource::Schedule(Clock::duration due, std::function<void()> callback)
{
    std::lock_guard lock(_mutex);
    const auto id = _nextId++;
    // After Stop the id names no timer: the callback never runs and Cancel returns false.
    if (_stopping)
        return id;
    if (!_thread.joinable())
        _thread = std::thread([this] { Run(); });
    auto deadline = _deadlines.emplace(Clock::now() + due, id);
    _timers.emplace(id, std::make_pair(deadline, std::move(callback)));
    _changed.notify_all();
    return id;
}

bool SystemTimeSource::Cancel(TimerId timer)
{
    std::function<void()> dropped;
    std::lock_guard lock(_mutex);
    auto it = _timers.find(timer);
    // Also the case once Run has taken the callback, even if the pool has not started it yet.
    if (it == _timers.end())
        return false;
    _deadlines.erase(it->second.first);
    // Destroyed after the guard is left (declared first): the callback may
    // own what cancels it.
    dropped = std::move(it->second.second);
    _timers.erase(it);
    return true;
}

void SystemTimeSource::Run()
{
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        if (_deadlines.empty()) {
            _changed.wait(lock);
            continue;
        }
        const auto first = _deadlines.begin();
        if (first->first > Clock::now()) {
            // A copy: a Cancel while this waits frees the entry.
            const auto deadline = first->first;
            // Wakes early when a timer is added: asleep towards 500 ms, a new 50 ms timer makes
            // the loop read begin() again.
            _changed.wait_until(lock, deadline);
            continue;
        }
        auto timer = _timers.find(first->second);
        auto callback = std::move(timer->second.second);
        _timers.erase(timer);
        _deadlines.erase(first);
        lock.unlock();
        ResumeContext::PostToThreadPool(std::move(callback));
        lock.lock();
    }
}

} // namespace Kestrova::Shared::Types::Async
