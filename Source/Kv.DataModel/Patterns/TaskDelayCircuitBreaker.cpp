/*
 * Polls a condition from a coroutine until it holds, the polls run out or the wait is cancelled.
 * The constructor checks its arguments, and _isWaiting links the loop with Cancel, which may be
 * called while a delay is pending.
 */
#include "Kv.DataModel/Patterns/TaskDelayCircuitBreaker.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Numerics/CompositeFormatter.h"

namespace Kestrova::Patterns {

using Shared::Diagnostics::ArgumentNullException;
using Shared::Diagnostics::Guard;

TaskDelayCircuitBreaker::TaskDelayCircuitBreaker(std::function<bool()> conditionToWaitFor, int numberOfRetries,
                                                 std::chrono::milliseconds timeBetweenRetries)
{
    if (!conditionToWaitFor)
        throw ArgumentNullException(QStringLiteral("conditionToWaitFor"));
    _conditionToWaitFor = std::move(conditionToWaitFor);
    Guard::IsPositive(numberOfRetries, "numberOfRetries");
    Guard::IsPositive(static_cast<long long>(timeBetweenRetries.count()), "timeBetweenRetries");
    _numberOfRetries = numberOfRetries;
    _timeBetweenRetries = timeBetweenRetries;
}

Shared::Types::Async::SharedTask<bool> TaskDelayCircuitBreaker::WaitUntilReadyOrTimeout()
{
    // A Cancel made before this line runs has no effect on the wait.
    _isWaiting = true;
    bool ready = false;
    try {
        // The flag is read before each poll, so after a Cancel the condition is not asked again.
        // With 2 retries and 500 ms, the polls come at about 0 and 500 ms, and false follows at
        // about 1000 ms, since the last failed poll is also followed by a delay.
        for (int retriesRemaining = _numberOfRetries; retriesRemaining >= 1 && _isWaiting; --retriesRemaining) {
            if (_conditionToWaitFor()) {
                ready = true;
                break;
            }
            DebugWrite(Shared::Types::Numerics::CompositeFormatter::Format(
                u"Waiting for condition with {0} retries", retriesRemaining));
            co_await Shared::Types::Async::Delay(_timeBetweenRetries);
        }
    } catch (...) {
        // Covers a throwing condition as well as a failing delay.
        _isWaiting = false;
        throw;
    }
    _isWaiting = false;
    co_return ready;
}

void TaskDelayCircuitBreaker::DebugWrite(const QString& /*message*/) const
{
}

} // namespace Kestrova::Patterns
