/*
 * Runs a callback once on the UI thread after a delay. Each Start creates a Pending record that
 * the time source's callback and the queued tick reach only through a weak pointer. Stop clears
 * and drops that record, which makes a tick already in the queue do nothing.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/ToolTimer.h"

#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Framework/Held.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <cstdint>

namespace Kestrova::Controls {

using Shared::Types::Async::ITimeSource;
using Shared::Types::Async::TimeSource;

struct ToolTimer::Pending
{
    ToolTimer* Owner = nullptr;
    // Kept so that Cancel goes to the source that issued Id, even if the current one has changed.
    std::shared_ptr<ITimeSource> Source;
    ITimeSource::TimerId Id = 0;
};

void PostToUiThread(std::function<void()> work)
{
    auto* app = QCoreApplication::instance();
    // Without an application object the work is dropped.
    if (!app)
        return;
    QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
}

ToolTimer::ToolTimer(std::chrono::milliseconds interval, std::function<void()> tick)
    : _interval(interval), _tick(std::move(tick))
{
}

ToolTimer::~ToolTimer()
{
    Stop();
}

void ToolTimer::Start()
{
    Stop();
    auto pending = std::make_shared<Pending>();
    pending->Owner = this;
    pending->Source = TimeSource::Current();
    std::weak_ptr<Pending> weak = pending;
    _pending = pending;
    pending->Id = pending->Source->Schedule(_interval, [weak] {
        // The time source's thread; the tick belongs to the UI thread.
        PostToUiThread([weak] {
            auto alive = weak.lock();
            if (!alive || !alive->Owner)
                return;
            ToolTimer* owner = alive->Owner;
            // Cleared before the tick, so IsRunning is false inside it and it may call Start
            // again; alive still holds the record.
            owner->_pending.reset();
            alive->Owner = nullptr;
            // The tick may end the timer's owner.
            if (owner->_tick)
                Shared::Types::Framework::Held(owner->_tick)();
        });
    });
}

void ToolTimer::Stop()
{
    if (!_pending)
        return;
    _pending->Owner = nullptr;
    if (_pending->Source)
        _pending->Source->Cancel(_pending->Id);
    _pending.reset();
}

} // namespace Kestrova::Controls
