#pragma once

#include "Kv.Shared.Types/Async/ITimeSource.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace Kestrova::Shared::Types::Async {

// Real time: one timer thread keeps the deadlines and hands each due
// callback to the thread pool, so timers work from any thread, pool threads
// included, without an event loop.
class SystemTimeSource final : public ITimeSource
{
public:
    SystemTimeSource() = default;
    SystemTimeSource(const SystemTimeSource&) = delete;
    SystemTimeSource& operator=(const SystemTimeSource&) = delete;
    ~SystemTimeSource() override;

    Clock::time_point Now() const override { return Clock::now(); }
    TimerId Schedule(Clock::duration due, std::function<void()> callback) override;
    bool Cancel(TimerId timer) override;
    // No timer fires any more, those already scheduled included: the end of
    // the process, before its statics go.
    void Stop();

private:
    using Deadlines = std::multimap<Clock::time_point, TimerId>;

    void Run();

    std::mutex _mutex;
    std::condition_variable _changed;
    Deadlines _deadlines;
    std::unordered_map<TimerId, std::pair<Deadlines::iterator, std::function<void()>>> _timers;
    TimerId _nextId = 1;
    bool _stopping = false;
    std::thread _thread;
};

} // namespace Kestrova::Shared::Types::Async
