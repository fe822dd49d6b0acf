#pragma once

#include "Kv.App/Behaviors/Behavior.h"
#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Behaviors {

// Keeps a scroller pinned to its end: growth while the view is at (or
// within the threshold of) the end is followed after Delay (ms).
// Horizontal follows are coalesced under a lock and kept Interval (ms)
// apart; vertical ones each run their own delayed scroll.
class ScrollAnchor : public Behavior<QQuickItem>
{
    Q_OBJECT
    Q_PROPERTY(double scrollableWidth READ ScrollableWidth NOTIFY scrollableWidthChanged)
    Q_PROPERTY(double scrollableHeight READ ScrollableHeight NOTIFY scrollableHeightChanged)
    Q_PROPERTY(double horizontalThreshold READ HorizontalThreshold WRITE SetHorizontalThreshold)
    Q_PROPERTY(double verticalThreshold READ VerticalThreshold WRITE SetVerticalThreshold)
    Q_PROPERTY(int delay READ Delay WRITE SetDelay)
    Q_PROPERTY(int interval READ Interval WRITE SetInterval)

public:
    using Behavior::Behavior;
    double ScrollableWidth() const { return _scrollableWidth; }
    double ScrollableHeight() const { return _scrollableHeight; }
    double HorizontalThreshold() const { return _horizontalThreshold; }
    void SetHorizontalThreshold(double value) { _horizontalThreshold = value; }
    double VerticalThreshold() const { return _verticalThreshold; }
    void SetVerticalThreshold(double value) { _verticalThreshold = value; }
    int Delay() const { return _delay; }
    void SetDelay(int value) { _delay = value; }
    int Interval() const { return _interval; }
    void SetInterval(int value) { _interval = value; }
    // Horizontal scrolls made so far.
    int HorizontalScrolls() const { return _state->Scrolls; }

Q_SIGNALS:
    void scrollableWidthChanged();
    void scrollableHeightChanged();

protected:
    bool Accepts(QObject* element) const override;
    void OnAttached() override;

private Q_SLOTS:
    void OnExtentChanged();

private:
    struct HorizontalState
    {
        Shared::Types::Async::AsyncLock<> Lock;
        bool OperationPending = false;
        double NewHorizontal = 0;
        int Scrolls = 0;
    };

    void OnScrollableHeightChanged(double oldValue, double newValue);
    void OnScrollableWidthChanged(double oldValue, double newValue);
    QCoro::Task<void> FollowVertical(QPointer<QQuickItem> viewer, double newValue, int delay);
    static Shared::Types::Async::SharedTask<void> FollowHorizontal(std::shared_ptr<HorizontalState> state, QPointer<QQuickItem> viewer,
                                                                   double oldValue, double threshold, int delay, int interval);

    double _scrollableWidth = 0;
    double _scrollableHeight = 0;
    double _horizontalThreshold = 0;
    double _verticalThreshold = 0;
    int _delay = 0;
    int _interval = 0;
    std::shared_ptr<HorizontalState> _state = std::make_shared<HorizontalState>();
};

} // namespace Kestrova::Behaviors
