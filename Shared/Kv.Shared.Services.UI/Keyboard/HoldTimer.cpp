/*
 * Runs a coroutine that waits one interval, calls the tick and repeats until its stop token is
 * set. The timer object holds just the stop source; the flow owns its tick and token, so both stay
 * valid when a tick destroys the timer.
 */
#include "Kv.Shared.Services.UI/Keyboard/HoldTimer.h"

#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <utility>

namespace Kestrova::Shared::Services::Keyboard {

namespace {

using namespace Kestrova::Shared::Types::Async;

// Parameters by value: the flow outlives the timer object that started it.
SharedTask<void> Run(std::chrono::milliseconds interval, std::function<void()> tick, std::stop_token stop)
{
    while (!stop.stop_requested()) {
        co_await Delay(interval, stop);
        // A stop during the wait must not lead to one more tick.
        if (stop.stop_requested())
            co_return;
        tick();
    }
}

} // namespace

HoldTimer::HoldTimer(std::chrono::milliseconds interval, std::function<void()> tick)
{
    FireAndForget(Run(interval, std::move(tick), _stop.get_token()), QStringLiteral("Hold timer failed"));
}

HoldTimer::~HoldTimer()
{
    Stop();
}

void HoldTimer::Stop()
{
    _stop.request_stop();
}

} // namespace Kestrova::Shared::Services::Keyboard
