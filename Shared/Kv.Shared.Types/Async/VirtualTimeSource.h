#pragma once

#include "Kv.Shared.Types/Async/ITimeSource.h"

#include <cstddef>
#include <map>
#include <mutex>

namespace Kestrova::Shared::Types::Async {

// Time that moves only when told: Advance runs every timer that falls due,
// in deadline order (equal deadlines in scheduling order), on the calling
// thread. Timers scheduled by those callbacks run too when they fall within
// the advanced span.
class VirtualTimeSource final : public ITimeSource
{
public:
    Clock::time_point Now() const override;
    TimerId Schedule(Clock::duration due, std::function<void()> callback) override;
    bool Cancel(TimerId timer) override;

    void Advance(Clock::duration by);
    std::size_t PendingCount() const;

private:
    struct Timer
    {
        TimerId id;
        std::function<void()> callback;
    };

    mutable std::mutex _mutex;
    Clock::time_point _now{};
    std::multimap<Clock::time_point, Timer> _timers;
    TimerId _nextId = 1;
};

} // namespace Kestrova::Shared::Types::Async
