#include "Kv.App/Behaviors/ScrollAnchor.h"

#include "Kv.App/Behaviors/BehaviorSupport.h"
#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Behaviors {

bool ScrollAnchor::Accepts(QObject* element) const { return Scrollers::IsScroller(element); }

void ScrollAnchor::OnAttached()
{
    QQuickItem* viewer = AssociatedObject();
    // The extents follow the viewer; the first values count as a change from 0.
    for (const char* signal : {SIGNAL(contentWidthChanged()), SIGNAL(contentHeightChanged()), SIGNAL(widthChanged()), SIGNAL(heightChanged())})
        connect(viewer, signal, this, SLOT(OnExtentChanged()));
    OnExtentChanged();
}

void ScrollAnchor::OnExtentChanged()
{
    QQuickItem* viewer = AssociatedObject();
    if (!viewer)
        return;
    const double width = Scrollers::ScrollableWidth(viewer);
    const double height = Scrollers::ScrollableHeight(viewer);
    if (width != _scrollableWidth) {
        const double old = std::exchange(_scrollableWidth, width);
        Q_EMIT scrollableWidthChanged();
        OnScrollableWidthChanged(old, width);
    }
    if (height != _scrollableHeight) {
        const double old = std::exchange(_scrollableHeight, height);
        Q_EMIT scrollableHeightChanged();
        OnScrollableHeightChanged(old, height);
    }
}

void ScrollAnchor::OnScrollableHeightChanged(double oldValue, double newValue)
{
    QQuickItem* viewer = AssociatedObject();
    if (oldValue > Scrollers::Vertical(viewer) + _verticalThreshold)
        return;
    Shared::Types::Async::FireAndForget(FollowVertical(viewer, newValue, _delay), QStringLiteral("Unable to follow the end"));
}

QCoro::Task<void> ScrollAnchor::FollowVertical(QPointer<QQuickItem> viewer, double newValue, int delay)
{
    auto waiting = WaitFor(std::chrono::milliseconds(delay));
    co_await std::move(waiting);
    if (viewer)
        Scrollers::ChangeView(viewer, Scrollers::Horizontal(viewer), newValue, true);
}

void ScrollAnchor::OnScrollableWidthChanged(double oldValue, double newValue)
{
    _state->NewHorizontal = newValue;
    // A pending follow takes the newest width.
    if (_state->OperationPending)
        return;
    _state->OperationPending = true;
    Shared::Types::Async::FireAndForget(
        FollowHorizontal(_state, AssociatedObject(), oldValue, _horizontalThreshold, _delay, _interval),
        QStringLiteral("Unable to follow the end"));
}

Shared::Types::Async::SharedTask<void> ScrollAnchor::FollowHorizontal(std::shared_ptr<HorizontalState> state,
                                                                     QPointer<QQuickItem> viewer, double oldValue,
                                                                     double threshold, int delay, int interval)
{
    auto releaser = co_await state->Lock.Lock();
    if (!viewer || oldValue > Scrollers::Horizontal(viewer) + threshold) {
        state->OperationPending = false;
        co_return;
    }
    auto waiting = Shared::Types::Async::Delay(std::chrono::milliseconds(delay));
    co_await std::move(waiting);
    const bool accepted = viewer && Scrollers::ChangeView(viewer, state->NewHorizontal, Scrollers::Vertical(viewer), true);
    state->OperationPending = false;
    if (accepted) {
        ++state->Scrolls;
        auto resting = Shared::Types::Async::Delay(std::chrono::milliseconds(interval));
        co_await std::move(resting);
    }
}

} // namespace Kestrova::Behaviors
