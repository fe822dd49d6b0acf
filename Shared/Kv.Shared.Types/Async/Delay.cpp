/*
 * Turns a one-shot timer into an awaitable task. The timer's callback and the token's stop
 * callback race to complete one shared source, and whichever comes second has no effect.
 */
#include "Kv.Shared.Types/Async/Delay.h"

#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/TaskExtensions.h"

#include <functional>
#include <optional>

namespace Kestrova::Shared::Types::Async {

namespace {

// Kept alive by the timer's callback; the stop callback only borrows it.
struct PendingDelay
{
    TaskCompletionSource<void> source;
    std::shared_ptr<ITimeSource> time;
    ITimeSource::TimerId timer = 0;
    std::optional<std::stop_callback<std::function<void()>>> onStop;
};

} // namespace

SharedTask<void> Delay(std::chrono::milliseconds delay, std::stop_token token)
{
    // Tested before the delay, so a zero delay with a cancelled token still ends cancelled.
    if (token.stop_requested())
        return TaskExtensions::CanceledTask();
    TaskCompletionSource<void> source;
    if (delay <= std::chrono::milliseconds::zero()) {
        source.TrySetResult();
        return source.Task();
    }
    auto pending = std::make_shared<PendingDelay>();
    pending->source = source;
    pending->time = TimeSource::Current();
    pending->timer = pending->time->Schedule(delay, [pending] { pending->source.TrySetResult(); });
    if (token.stop_possible()) {
        std::weak_ptr<PendingDelay> borrowed = pending;
        // Set up last because it reads time and timer: if a stop arrived after the first check,
        // the callback runs inside this emplace. A strong capture would make pending own itself
        // through onStop.
        pending->onStop.emplace(std::move(token), [borrowed] {
            if (auto delay = borrowed.lock()) {
                delay->time->Cancel(delay->timer);
                delay->source.TrySetCanceled();
            }
        });
    }
    return source.Task();
}

} // namespace Kestrova::Shared::Types::Async
