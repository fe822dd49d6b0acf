#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace Kestrova::Shared::Types::Async {

// The clock and one-shot timers behind Delay. The system source fires on the
// thread pool; tests install a VirtualTimeSource and advance it by hand.
class ITimeSource
{
public:
    using Clock = std::chrono::steady_clock;
    using TimerId = std::uint64_t;

    virtual ~ITimeSource() = default;

    virtual Clock::time_point Now() const = 0;
    // Calls callback once, no sooner than due from now. The callback must not
    // throw.
    virtual TimerId Schedule(Clock::duration due, std::function<void()> callback) = 0;
    // True when the timer was removed before its callback started.
    virtual bool Cancel(TimerId timer) = 0;
};

} // namespace Kestrova::Shared::Types::Async
