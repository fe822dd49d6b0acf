#pragma once

#include "Kv.App/Behaviors/Behavior.h"
#include "Kv.App/Behaviors/BehaviorSupport.h"

#include <QCoro/QCoroTask>
#include <QJSValue>
#include <QPointer>
#include <QQuickItem>

namespace Kestrova::Behaviors {

// Reports a list view's vertical scrolling: ScrolledCommand gets the first
// visible index, or -1 on arriving at the bottom, where
// ScrolledToBottomCommand runs once until an item is inserted.
class ListViewScrollPositionBehavior : public Behavior<QQuickItem>
{
    Q_OBJECT
    Q_PROPERTY(QJSValue scrolledToBottomCommand READ ScrolledToBottomCommand WRITE SetScrolledToBottomCommand)
    Q_PROPERTY(QJSValue scrolledCommand READ ScrolledCommand WRITE SetScrolledCommand)

public:
    using Behavior::Behavior;
    // The bottom is within half a pixel of the end.
    static constexpr double BottomTolerance = 0.5;
    static constexpr double MinimumMove = 0.001;

    QJSValue ScrolledToBottomCommand() const { return _bottomCommand; }
    void SetScrolledToBottomCommand(const QJSValue& value) { _bottomCommand = value; }
    QJSValue ScrolledCommand() const { return _scrolledCommand; }
    void SetScrolledCommand(const QJSValue& value) { _scrolledCommand = value; }
    bool IsAtBottom() const { return _isAtBottom; }
    // The handler of a view change, public for benchmarks.
    void OnViewChanged();

protected:
    bool Accepts(QObject* element) const override { return element && element->inherits("QQuickListView"); }
    void OnAttached() override;
    void OnDetaching() override;

private Q_SLOTS:
    void OnViewChangedSlot() { OnViewChanged(); }
    void OnCountChanged();

private:
    QCoro::Task<void> OnLoaded();

    QJSValue _bottomCommand;
    QJSValue _scrolledCommand;
    QPointer<QQuickItem> _scrollViewer;
    bool _isAtBottom = false;
    double _lastPosition = -1.0;
    int _count = 0;
    LoadTracker _loading;
    QMetaObject::Connection _viewChanged;
    QMetaObject::Connection _countChanged;
};

} // namespace Kestrova::Behaviors
