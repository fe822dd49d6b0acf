/*
 * Repeats a tick by scheduling one callback at a time; the next is scheduled only after the tick
 * has returned, so a slow tick delays its successor and never overlaps it.
 */
#include "Kv.App/Services/DocumentOperations/RefreshTimer.h"

#include "Kv.Shared.Types/Async/TimeSource.h"

namespace Kestrova::DocumentManagement {

std::shared_ptr<RefreshTimer> RefreshTimer::Start(std::chrono::milliseconds interval, std::function<void()> tick)
{
    std::shared_ptr<RefreshTimer> timer(new RefreshTimer(interval, std::move(tick)));
    // Arming has to follow construction: weak_from_this only works once a shared_ptr owns the
    // timer.
    timer->Arm();
    return timer;
}

RefreshTimer::RefreshTimer(std::chrono::milliseconds interval, std::function<void()> tick)
    : _source(Shared::Types::Async::TimeSource::Current())
    , _interval(interval)
    , _tick(std::move(tick))
{
}

RefreshTimer::~RefreshTimer()
{
    Stop();
}

void RefreshTimer::Stop()
{
    std::lock_guard lock(_mutex);
    if (_stopped)
        return;
    _stopped = true;
    _source->Cancel(_timer);
}

void RefreshTimer::Arm()
{
    std::lock_guard lock(_mutex);
    if (_stopped)
        return;
    // The weak reference lets the timer die while a callback is pending; that callback then does
    // nothing.
    _timer = _source->Schedule(_interval, [weak = weak_from_this()] {
        if (auto self = weak.lock())
            self->OnElapsed();
    });
}

void RefreshTimer::OnElapsed()
{
    {
        // Held while ticking: a Stop from another thread waits for the tick.
        std::lock_guard lock(_mutex);
        if (_stopped)
            return;
        _tick();
    }
    Arm();
}

} // namespace Kestrova::DocumentManagement
