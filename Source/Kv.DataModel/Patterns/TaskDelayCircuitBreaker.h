#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <functional>

namespace Kestrova::Patterns {

// Polls a condition up to numberOfRetries times, waiting timeBetweenRetries
// after every failed poll, and answers whether it came true.
//
//   TaskDelayCircuitBreaker breaker([this] { return IsReady(); }, 2, 500ms);
//   if (co_await breaker.WaitUntilReadyOrTimeout()) ...
class TaskDelayCircuitBreaker
{
public:
    // Throws ArgumentNullException for a missing condition and
    // ArgumentOutOfRangeException for a count below 1 or a time not above 0.
    TaskDelayCircuitBreaker(std::function<bool()> conditionToWaitFor, int numberOfRetries,
                            std::chrono::milliseconds timeBetweenRetries);

    // True when the condition came true; false when the polls ran out or the
    // wait was cancelled. A failing condition fails the task. The object must
    // outlive the wait.
    Shared::Types::Async::SharedTask<bool> WaitUntilReadyOrTimeout();
    // Seen by a running wait after its current delay.
    void Cancel() { _isWaiting = false; }

private:
    void DebugWrite(const QString& message) const;

    std::function<bool()> _conditionToWaitFor;
    int _numberOfRetries = 0;
    std::chrono::milliseconds _timeBetweenRetries{};
    std::atomic<bool> _isWaiting = false;
};

} // namespace Kestrova::Patterns
