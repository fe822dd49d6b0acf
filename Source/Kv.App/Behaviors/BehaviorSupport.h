#pragma once

#include <QCoro/QCoroTask>
#include <QJSValue>
#include <QMarginsF>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>

#include <chrono>
#include <functional>
#include <optional>

namespace Kestrova::Behaviors {

// Loaded and unloaded of a Qt Quick item: entering and leaving a window.
// The handlers run on each change; destroying the tracker disconnects them.
class LoadTracker
{
public:
    LoadTracker() = default;
    ~LoadTracker() { Stop(); }
    LoadTracker(const LoadTracker&) = delete;
    LoadTracker& operator=(const LoadTracker&) = delete;

    void Start(QQuickItem* item, QObject* context, std::function<void()> loaded, std::function<void()> unloaded);
    void Stop();

private:
    QMetaObject::Connection _connection;
    bool _loaded = false;
};

// Scrollers: the nearest Flickable at or below an element, breadth first.
class Scrollers
{
public:
    static bool IsScroller(const QObject* item) { return item && item->inherits("QQuickFlickable"); }
    static QQuickItem* Find(QQuickItem* element);
    static double Vertical(const QQuickItem* scroller) { return scroller->property("contentY").toDouble() - OriginY(scroller); }
    static double Horizontal(const QQuickItem* scroller) { return scroller->property("contentX").toDouble() - OriginX(scroller); }
    static double OriginX(const QQuickItem* scroller) { return scroller->property("originX").toDouble(); }
    static double OriginY(const QQuickItem* scroller) { return scroller->property("originY").toDouble(); }
    static double ScrollableWidth(const QQuickItem* scroller);
    static double ScrollableHeight(const QQuickItem* scroller);
    // Sets or animates the offsets (absent ones keep theirs), clamped to the
    // scrollable range. False for a value that is not a finite number.
    static bool ChangeView(QQuickItem* scroller, std::optional<double> horizontal, std::optional<double> vertical,
                           bool animate);
    static bool IsAnimating(const QQuickItem* scroller);
    // Where the view is going: a running animation's end, else the offsets.
    static QPointF Target(const QQuickItem* scroller);
    // Just far enough that the element plus the padding is visible.
    static void ScrollIntoView(QQuickItem* scroller, QQuickItem* element, QMarginsF padding, bool animate);
    static constexpr int AnimationMs = 250;
};

// A thickness from markup: one number for all sides, or [left, top, right, bottom].
QMarginsF ToThickness(const QVariant& value);

// A command from markup: a function, or an object with execute(p) and an
// optional canExecute(p). Nothing runs when canExecute answers false and
// checkCanExecute is set.
bool RunCommand(const QJSValue& command, const QVariant& parameter, bool checkCanExecute = false);

// One UI turn: a zero-time timer.
QCoro::Task<void> UiTurn();
// A wait on the current time source, resumed on the calling thread.
QCoro::Task<void> WaitFor(std::chrono::milliseconds delay);

} // namespace Kestrova::Behaviors
