/*
 * Follows the contentY of the list's scroller and turns its moves into commands. The scroller is
 * looked up one UI turn after a load; after that, a large enough move reports an index, and
 * reaching the end also runs the bottom command. _isAtBottom then keeps that command quiet until
 * OnCountChanged sees the count grow.
 */
#include "Kv.App/Behaviors/ListViewScrollPositionBehavior.h"

#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <cmath>

namespace Kestrova::Behaviors {

void ListViewScrollPositionBehavior::OnAttached()
{
    _loading.Start(AssociatedObject(), this,
                   [this] { Shared::Types::Async::FireAndForget(OnLoaded(), QStringLiteral("Unable to watch the list's scrolling")); },
                   {});
}

void ListViewScrollPositionBehavior::OnDetaching()
{
    _loading.Stop();
    disconnect(_viewChanged);
    disconnect(_countChanged);
}

QCoro::Task<void> ListViewScrollPositionBehavior::OnLoaded()
{
    QPointer<ListViewScrollPositionBehavior> self(this);
    auto turn = UiTurn();
    co_await std::move(turn);
    if (!self || !AssociatedObject())
        co_return;
    // A repeated load would otherwise leave two connections and handle each move twice.
    disconnect(_viewChanged);
    _scrollViewer = Scrollers::Find(AssociatedObject());
    if (_scrollViewer)
        _viewChanged = connect(_scrollViewer, SIGNAL(contentYChanged()), this, SLOT(OnViewChangedSlot()));
}

void ListViewScrollPositionBehavior::OnViewChanged()
{
    QQuickItem* list = AssociatedObject();
    if (!_scrollViewer || !list)
        return;
    // The last position starts at -1, so a first change at offset 0 still passes the minimum move.
    const double offset = Scrollers::Vertical(_scrollViewer);
    // A hair of tolerance: offsets are sums of doubles.
    if (std::abs(_lastPosition - offset) <= MinimumMove + 1e-9)
        return;
    _lastPosition = offset;
    int index = -1;
    // Probes one pixel inside the visible top-left corner, in content coordinates. A miss is
    // reported as 0, because -1 is reserved for the bottom.
    QMetaObject::invokeMethod(list, "indexAt", Q_RETURN_ARG(int, index),
                              Q_ARG(qreal, _scrollViewer->property("contentX").toDouble() + 1),
                              Q_ARG(qreal, _scrollViewer->property("contentY").toDouble() + 1));
    if (index < 0)
        index = 0;
    // With a scrollable height of 600, an offset of 599.6 counts as the bottom and 599.4 does not.
    if (std::abs(offset - Scrollers::ScrollableHeight(_scrollViewer)) <= BottomTolerance && !_isAtBottom) {
        // The count, connection and flag are set before the command runs, so items it adds
        // synchronously are seen as an insertion and rearm the bottom.
        _count = list->property("count").toInt();
        _countChanged = connect(list, SIGNAL(countChanged()), this, SLOT(OnCountChanged()));
        _isAtBottom = true;
        RunCommand(_bottomCommand, {});
        index = -1;
    }
    RunCommand(_scrolledCommand, index, true);
}

void ListViewScrollPositionBehavior::OnCountChanged()
{
    QQuickItem* list = AssociatedObject();
    const int count = list ? list->property("count").toInt() : 0;
    // A removal only lowers the baseline: going from 50 to 49 keeps the state, and a later return
    // to 50 counts as an insertion.
    const bool inserted = count > _count;
    _count = count;
    if (!inserted)
        return;
    disconnect(_countChanged);
    _isAtBottom = false;
}

} // namespace Kestrova::Behaviors
