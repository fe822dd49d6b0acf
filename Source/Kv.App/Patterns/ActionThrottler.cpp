/*
 * Delays an action until requests for it have paused. Run stops the previous wait and starts a new
 * one, and the wait that is still current when it ends calls the action. Waits share ownership of
 * the state, so one in progress can outlive the throttler. The generation decides whether a wait
 * may still act; the stop token just ends replaced waits early.
 */
#include "Kv.App/Patterns/ActionThrottler.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"

namespace Kestrova::Patterns {

namespace {

// A template because State is a private type of ActionThrottler: it cannot be named here, but it
// can be deduced.
template <typename State>
Shared::Types::Async::SharedTask<void> WaitThenRun(std::shared_ptr<State> state, uint64_t generation,
                                                   std::chrono::milliseconds delay, std::stop_token stop)
{
    try {
        auto waiting = Shared::Types::Async::Delay(delay, stop);
        co_await std::move(waiting);
    } catch (const Shared::Types::Async::OperationCanceledException&) {
        co_return;
    }
    // The action starts under the mutex, so Cancel is a barrier.
    std::lock_guard lock(state->Mutex);
    // A wait may end just before its stop request arrives. After two quick Runs the generations
    // are 1 and 2; the first wait then finds 2 and does nothing. The action must not call back
    // into this throttler, because the mutex it runs under is not recursive.
    if (generation == state->Generation)
        state->Action();
}

} // namespace

ActionThrottler::ActionThrottler(std::function<void()> throttledAction, std::chrono::milliseconds delay)
    : _state(std::make_shared<State>())
{
    if (!throttledAction)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("throttledAction"));
    if (delay.count() <= 0)
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("delay"));
    _state->Action = std::move(throttledAction);
    _state->Delay = delay;
}

// Waits on the mutex for an action that is already running.
ActionThrottler::~ActionThrottler() { Dispose(); }

void ActionThrottler::Run()
{
    std::stop_token stop;
    uint64_t generation = 0;
    {
        std::lock_guard lock(_state->Mutex);
        if (_state->Disposed)
            return;
        _state->Pending.request_stop();
        // A stop source cannot be reset once stopped, so the next wait needs a new one.
        _state->Pending = std::stop_source();
        stop = _state->Pending.get_token();
        generation = ++_state->Generation;
    }
    // Started outside the lock: WaitThenRun takes the same mutex, and would lock it twice on this
    // thread if it ran straight through.
    Shared::Types::Async::FireAndForget(WaitThenRun(_state, generation, _state->Delay, std::move(stop)),
                                        QStringLiteral("The throttled action failed"));
}

void ActionThrottler::Cancel()
{
    std::lock_guard lock(_state->Mutex);
    ++_state->Generation;
    _state->Pending.request_stop();
}

void ActionThrottler::Dispose()
{
    Cancel();
    std::lock_guard lock(_state->Mutex);
    _state->Disposed = true;
}

} // namespace Kestrova::Patterns
