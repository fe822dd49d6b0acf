/*
 * Helps behaviours follow an item in and out of a window, move a scroller, read margins and
 * commands from markup, and wait. Scroll offsets are measured from the scroller's origin, so 0 is
 * the start of the content, and the origin is added back when an offset is written. ScrollIntoView
 * works out offsets and hands them to ChangeView, which clamps and applies them. A running scroll
 * is a named child animation of the scroller, so separate calls can find, query or replace it
 * without other shared state.
 */
#include "Kv.App/Behaviors/BehaviorSupport.h"

#include "Kv.Shared.Services.UI/Extensions/UIFrameworkExtensions.h"
#include "Kv.Shared.Types/Async/Delay.h"

#include <QCoro/QCoroTimer>
#include <QJSEngine>
#include <QQmlEngine>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <deque>

namespace Kestrova::Behaviors {

using Shared::Services::Extensions::UIFrameworkExtensions;

void LoadTracker::Start(QQuickItem* item, QObject* context, std::function<void()> loaded, std::function<void()> unloaded)
{
    // Dropping the earlier connection first keeps one tracker to one item; a null item leaves the
    // tracker stopped.
    Stop();
    if (!item)
        return;
    // The starting state is recorded without a callback, so a caller whose item is already in a
    // window must do its loaded work itself.
    _loaded = item->window() != nullptr;
    _connection = QObject::connect(item, &QQuickItem::windowChanged, context,
                                   [this, loaded = std::move(loaded), unloaded = std::move(unloaded)](QQuickWindow* window) {
                                       const bool now = window != nullptr;
                                       // A move straight from one window to another is a change of
                                       // window but not of loaded state, so neither handler runs.
                                       if (now == _loaded)
                                           return;
                                       _loaded = now;
                                       if (now && loaded)
                                           loaded();
                                       else if (!now && unloaded)
                                           unloaded();
                                   });
}

void LoadTracker::Stop()
{
    QObject::disconnect(_connection);
    _connection = {};
}

QQuickItem* Scrollers::Find(QQuickItem* element)
{
    if (!element)
        return nullptr;
    if (IsScroller(element))
        return element;
    for (QQuickItem* item : UIFrameworkExtensions::TraverseChildren(element).Enumerate())
        if (IsScroller(item))
            return item;
    return nullptr;
}

double Scrollers::ScrollableWidth(const QQuickItem* scroller)
{
    // The result is not negative: content 300 wide in a scroller 500 wide gives 0, not -200.
    return std::max(0.0, scroller->property("contentWidth").toDouble() - scroller->width());
}

double Scrollers::ScrollableHeight(const QQuickItem* scroller)
{
    return std::max(0.0, scroller->property("contentHeight").toDouble() - scroller->height());
}

namespace {

constexpr const char* kScrollersAnimationName = "kvScrollAnimation";

QVariantAnimation* ScrollersAnimation(QQuickItem* scroller)
{
    // The search stops at direct children, so the animation of a scroller nested inside this one
    // is not taken for its own.
    return scroller->findChild<QVariantAnimation*>(QString::fromLatin1(kScrollersAnimationName), Qt::FindDirectChildrenOnly);
}

} // namespace

bool Scrollers::IsAnimating(const QQuickItem* scroller)
{
    auto* animation = ScrollersAnimation(const_cast<QQuickItem*>(scroller));
    // DeleteWhenStopped deletes through the event loop, so a finished animation can still be found
    // for a moment; the state tells it from a live one.
    return animation && animation->state() == QAbstractAnimation::Running;
}

QPointF Scrollers::Target(const QQuickItem* scroller)
{
    if (IsAnimating(scroller))
        return ScrollersAnimation(const_cast<QQuickItem*>(scroller))->endValue().toPointF();
    return {Horizontal(scroller), Vertical(scroller)};
}

bool Scrollers::ChangeView(QQuickItem* scroller, std::optional<double> horizontal, std::optional<double> vertical, bool animate)
{
    if (!scroller)
        return false;
    // NaN would pass through std::clamp unchanged. Refusing here also leaves a running animation
    // undisturbed.
    if ((horizontal && !std::isfinite(*horizontal)) || (vertical && !std::isfinite(*vertical)))
        return false;
    // A list that has just loaded has not laid out its extent yet.
    if (scroller->inherits("QQuickItemView"))
        QMetaObject::invokeMethod(scroller, "forceLayout");
    // Read after the layout pass, which can move the origin, and before the old animation goes, so
    // a new scroll starts from where the view is now.
    const QPointF from(Horizontal(scroller), Vertical(scroller));
    const QPointF to(std::clamp(horizontal.value_or(from.x()), 0.0, ScrollableWidth(scroller)),
                     std::clamp(vertical.value_or(from.y()), 0.0, ScrollableHeight(scroller)));
    QPointer<QQuickItem> guard(scroller);
    auto apply = [guard](QPointF at) {
        if (!guard)
            return;
        // The origin is read at each write because an item view can shift it while it scrolls.
        guard->setProperty("contentX", at.x() + OriginX(guard));
        guard->setProperty("contentY", at.y() + OriginY(guard));
    };
    // Deleting at once, even for a jump, keeps old steps from overwriting the new offsets and
    // leaves one animation for ScrollersAnimation to find.
    if (auto* running = ScrollersAnimation(scroller))
        delete running;
    if (!animate || from == to) {
        apply(to);
        return true;
    }
    auto* animation = new QVariantAnimation(scroller);
    animation->setObjectName(QString::fromLatin1(kScrollersAnimationName));
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(AnimationMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    QObject::connect(animation, &QVariantAnimation::valueChanged, scroller, [apply](const QVariant& v) { apply(v.toPointF()); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return true;
}

void Scrollers::ScrollIntoView(QQuickItem* scroller, QQuickItem* element, QMarginsF padding, bool animate)
{
    if (!scroller || !element)
        return;
    // The bounds are relative to the visible area, so 0 is its top edge and not the start of the
    // content.
    const QRectF bounds = element->mapRectToItem(scroller, QRectF(0, 0, element->width(), element->height()));
    double v = Vertical(scroller);
    double dy = 0;
    // First bring the bottom edge in, then let the top edge win. With a height of 100 and an
    // element from 20 to 170, dy is 70, the top would land at -50, and v ends 20 higher, which
    // puts the top at 0.
    if (bounds.bottom() + padding.bottom() > scroller->height()) {
        dy = bounds.bottom() + padding.bottom() - scroller->height();
        v += dy;
    }
    const double top = bounds.top() - padding.top();
    if (top - dy < 0)
        v -= dy - top;
    double h = Horizontal(scroller);
    double dx = 0;
    if (bounds.right() + padding.right() > scroller->width()) {
        dx = bounds.right() + padding.right() - scroller->width();
        h += dx;
    }
    const double left = bounds.left() - padding.left();
    if (left - dx < 0)
        h -= dx - left;
    ChangeView(scroller, h, v, animate);
}

QMarginsF ToThickness(const QVariant& value)
{
    // A string skips the list branch and is parsed as a number below, so "8" gives 8 on all sides.
    if (value.canConvert<QVariantList>() && value.typeId() != QMetaType::QString) {
        const QVariantList list = value.toList();
        if (list.size() == 4)
            return {list[0].toDouble(), list[1].toDouble(), list[2].toDouble(), list[3].toDouble()};
        if (list.size() == 1)
            return ToThickness(list[0]);
        return {};
    }
    bool ok = false;
    const double uniform = value.toDouble(&ok);
    return ok && std::isfinite(uniform) ? QMarginsF(uniform, uniform, uniform, uniform) : QMarginsF();
}

bool RunCommand(const QJSValue& command, const QVariant& parameter, bool checkCanExecute)
{
    if (command.isUndefined() || command.isNull())
        return false;
    // The engine is reachable only through a command that wraps a QObject. For others, toJs builds
    // int, bool, double and string values itself and passes undefined for the rest.
    QJSEngine* engine = nullptr;
    if (QObject* holder = command.toQObject())
        engine = qjsEngine(holder);
    auto toJs = [&](const QVariant& v) {
        if (engine)
            return engine->toScriptValue(v);
        if (v.typeId() == QMetaType::Int)
            return QJSValue(v.toInt());
        if (v.typeId() == QMetaType::Bool)
            return QJSValue(v.toBool());
        if (v.typeId() == QMetaType::Double)
            return QJSValue(v.toDouble());
        if (v.typeId() == QMetaType::QString)
            return QJSValue(v.toString());
        return QJSValue(QJSValue::UndefinedValue);
    };
    const QJSValueList args{toJs(parameter)};
    // A function is also an object to QJSValue, so it must be tested first. True means that the
    // command was called, whatever it returned.
    if (command.isCallable()) {
        command.call(args);
        return true;
    }
    if (!command.isObject())
        return false;
    // An object without a callable canExecute counts as willing. Both calls pass the command as
    // this, so its methods can reach their own state.
    if (checkCanExecute) {
        const QJSValue can = command.property(QStringLiteral("canExecute"));
        if (can.isCallable() && !command.property(QStringLiteral("canExecute")).callWithInstance(command, args).toBool())
            return false;
    }
    const QJSValue execute = command.property(QStringLiteral("execute"));
    if (!execute.isCallable())
        return false;
    execute.callWithInstance(command, args);
    return true;
}

QCoro::Task<void> UiTurn()
{
    // The timer lives in the coroutine frame, so it survives the suspension and control returns to
    // the event loop before the caller goes on.
    QTimer timer;
    timer.setSingleShot(true);
    timer.setInterval(0);
    timer.start();
    co_await timer;
}

QCoro::Task<void> WaitFor(std::chrono::milliseconds delay)
{
    auto waiting = Shared::Types::Async::Delay(delay);
    co_await std::move(waiting);
}

} // namespace Kestrova::Behaviors
