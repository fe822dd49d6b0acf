/*
 * Static helpers over Qt Quick items: they walk the visual and logical trees, switch visual
 * states, move focus, scroll, observe events, animate, and convert colours and versions. The lazy
 * tree walks underlie the ancestor test and the search for a focusable item. The helpers that
 * await an event share one order: create a SignalWait, connect it, start the request, then await
 * the result, because the event may be raised inside the request itself. The scrolling helpers
 * turn an element's place into offsets and leave the clamping to the viewer's ChangeView.
 */
#include "Kv.Shared.Services.UI/Extensions/UIFrameworkExtensions.h"

#include "Kv.Shared.Services.UI/Extensions/SignalWait.h"
#include "Kv.Shared.Services.UI/Extensions/VisualStates.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Guard.h"

#include <QCoro/QCoroTimer>
#include <QCursor>
#include <QMetaProperty>
#include <QPointer>
#include <QQuickWindow>
#include <QSysInfo>
#include <QTimer>

#include <cmath>
#include <deque>
#include <memory>

namespace Kestrova::Shared::Services::Extensions {

using Diagnostics::ArgumentNullException;
using Diagnostics::ArgumentOutOfRangeException;
using Diagnostics::Guard;
using Types::LazySequence;
using Types::Color::ColorComponents;

namespace {

// The top of an item's visual tree: the window's root item for a shown one.
const QQuickItem* TreeRootOfItem(const QQuickItem* item)
{
    while (item->parentItem())
        item = item->parentItem();
    return item;
}

// Follows QObject ownership instead of the visual tree, passing over owners that are not items,
// until it meets the nearest item.
QQuickItem* LogicalParent(const QQuickItem* item)
{
    for (QObject* parent = item->parent(); parent; parent = parent->parent())
        if (auto* logical = qobject_cast<QQuickItem*>(parent))
            return logical;
    return nullptr;
}

// Yields the ancestors from the nearest up, without the child itself. The next step is worked out
// from the last yielded item when the walk resumes, so that item must still exist then.
QCoro::Generator<QQuickItem*> Parents(QPointer<QQuickItem> child)
{
    QQuickItem* current = child;
    while (current) {
        current = UIFrameworkExtensions::GetParentObject(current);
        if (!current)
            break;
        co_yield current;
    }
}

// Breadth-first over the visual tree, without the start item: the children of one level come
// before their own children. A null start yields nothing.
QCoro::Generator<QQuickItem*> Children(QPointer<QQuickItem> start)
{
    std::deque<QPointer<QQuickItem>> queue;
    queue.push_back(start);
    while (!queue.empty()) {
        QPointer<QQuickItem> item = queue.front();
        queue.pop_front();
        if (!item)
            continue;
        const QList<QQuickItem*> children = item->childItems();
        for (QQuickItem* child : children) {
            // Taken before the yield, because the consumer may delete the child while the walk is
            // suspended. The queue then holds a null entry, which the check above skips.
            QPointer<QQuickItem> guard(child);
            co_yield child;
            queue.push_back(guard);
        }
    }
}

// Sees the events of one item before it does and passes them on.
class EventObserver : public QObject
{
public:
    // The observer is a child of the element, so it goes with it.
    EventObserver(QQuickItem* element, QList<QEvent::Type> types, UIFrameworkExtensions::EventHandler handler)
        : QObject(element), _types(std::move(types)), _handler(std::move(handler))
    {
        element->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (_types.contains(event->type()) && _handler)
            _handler(event);
        // The base filter returns false, so the element still receives the event after the handler
        // has seen it.
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QEvent::Type> _types;
    UIFrameworkExtensions::EventHandler _handler;
};

QCoro::Task<void> Wait(uint32_t milliseconds)
{
    QTimer timer;
    timer.setSingleShot(true);
    // The interval is an int, so a count above INT32_MAX is cut to it instead of turning negative.
    timer.setInterval(static_cast<int>(std::min<uint32_t>(milliseconds, INT32_MAX)));
    timer.start();
    co_await timer;
}

} // namespace

// Chooses between the two trees. For an item in a control's template, whose owner is the control
// but whose visual parent is a panel, the control is found further up the visual chain and the
// panel is returned. An item shown elsewhere than under its owner has no such match, and the owner
// is returned. With no logical parent the visual one is the answer, which may be null.
QQuickItem* UIFrameworkExtensions::GetParentObject(const QQuickItem* child)
{
    if (!child)
        return nullptr;
    QQuickItem* visual = child->parentItem();
    QQuickItem* logical = LogicalParent(child);
    // A logical parent that is also a visual ancestor only skips the
    // template's own layers; the visual chain is kept then.
    if (logical && logical != visual) {
        for (QQuickItem* up = visual; up; up = up->parentItem())
            if (up == logical)
                return visual;
        return logical;
    }
    return visual;
}

// The sequence holds a guarded pointer and a way to start the walk, not a walk already begun. An
// item destroyed before the walk starts gives an empty one.
LazySequence<QQuickItem*> UIFrameworkExtensions::TraverseParents(QQuickItem* child)
{
    QPointer<QQuickItem> guard(child);
    return LazySequence<QQuickItem*>([guard] { return Parents(guard); });
}

LazySequence<QQuickItem*> UIFrameworkExtensions::TraverseChildren(QQuickItem* obj)
{
    QPointer<QQuickItem> guard(obj);
    return LazySequence<QQuickItem*>([guard] { return Children(guard); });
}

// An item does not count as its own descendant, as the walk starts at its parent. Since the steps
// come from GetParentObject, an ancestor by ownership can match as well as a visual one.
bool UIFrameworkExtensions::IsDescendentOf(QQuickItem* descendent, const QQuickItem* ancestor)
{
    if (!ancestor)
        return false;
    for (QQuickItem* parent : TraverseParents(descendent).Enumerate())
        if (parent == ancestor)
            return true;
    return false;
}

// Only a sole child is taken as the root; with none or several there is no single answer, and the
// result is null.
QQuickItem* UIFrameworkExtensions::GetImplementationRoot(const QQuickItem* obj)
{
    if (!obj)
        return nullptr;
    const QList<QQuickItem*> children = obj->childItems();
    return children.size() == 1 ? children.front() : nullptr;
}

// Looks forward from the origin first, then backward, nearest first on both sides. With five
// children and the origin at index 2 the order is 3, 4, 1, 0; the origin itself is not offered to
// match.
QQuickItem* UIFrameworkExtensions::FindSibling(QQuickItem* origin, bool includeAncestors,
                                               const std::function<bool(QQuickItem*)>& match)
{
    if (!origin)
        return nullptr;
    QQuickItem* parent = origin->parentItem();
    while (parent) {
        const QList<QQuickItem*> children = parent->childItems();
        if (children.isEmpty())
            return nullptr;
        const qsizetype index = children.indexOf(origin);
        if (index < 0)
            return nullptr;
        for (qsizetype i = index + 1; i < children.size(); ++i)
            if (match(children[i]))
                return children[i];
        for (qsizetype i = index - 1; i >= 0; --i)
            if (match(children[i]))
                return children[i];
        if (!includeAncestors)
            return nullptr;
        // One level up the parent takes the origin's role, so its siblings are tried next, but not
        // their descendants.
        origin = parent;
        parent = parent->parentItem();
    }
    return nullptr;
}

QList<QObject*> UIFrameworkExtensions::GetVisualStateGroups(QQuickItem* element, bool useImplementationRoot)
{
    QQuickItem* target = useImplementationRoot ? GetImplementationRoot(element) : element;
    return VisualStates::GroupsOf(target);
}

// When several groups hold a state of that name, the first group in the list wins.
QObject* UIFrameworkExtensions::TryFindVisualState(QQuickItem* element, const QString& stateName, bool useImplementationRoot)
{
    for (QObject* group : GetVisualStateGroups(element, useImplementationRoot))
        if (QObject* state = VisualStates::FindState(group, stateName))
            return state;
    return nullptr;
}

// A templated control searches its own template and also records whether transitions run. For
// another item the group is looked up from the item itself and its state is set directly.
bool UIFrameworkExtensions::GotoState(QQuickItem* control, const QString& stateName, bool useTransitions)
{
    if (auto* templated = qobject_cast<Controls::TemplatedControl*>(control))
        return templated->GoToState(stateName, useTransitions);
    QObject* group = VisualStates::GroupOfState(control, stateName);
    if (!group)
        return false;
    group->setProperty("state", stateName);
    return true;
}

QCoro::Task<bool> UIFrameworkExtensions::GotoStateAsync(QQuickItem* control, QString groupName, QString stateName)
{
    // The groups may sit on the control itself or, for a templated one, on its single child, so
    // that child is tried when the control has none.
    QList<QObject*> groups = GetVisualStateGroups(control);
    if (groups.isEmpty())
        groups = GetVisualStateGroups(control, true);
    QObject* group = nullptr;
    for (QObject* candidate : groups)
        if (candidate->objectName() == groupName) {
            group = candidate;
            break;
        }
    // A group already in the state would raise no change signal, and the wait would last until its
    // time-out. That case therefore answers false at once, like an unknown group or state.
    if (!group || !VisualStates::FindState(group, stateName) || VisualStates::CurrentState(group) == stateName)
        co_return false;
    auto wait = std::make_unique<SignalWait>();
    SignalWait* waitPtr = wait.get();
    QPointer<QObject> groupGuard(group);
    // The StateGroup's class is private: its change signal is found by the
    // property it notifies.
    waitPtr->OnNotify([waitPtr, groupGuard, stateName] {
        // The first change settles the wait: true if the group is now in stateName, false if it
        // went to another state or is gone.
        waitPtr->Complete(groupGuard && VisualStates::CurrentState(groupGuard) == stateName);
    });
    const QMetaProperty state = group->metaObject()->property(group->metaObject()->indexOfProperty("state"));
    QObject::connect(group, state.notifySignal(), waitPtr,
                     waitPtr->metaObject()->method(waitPtr->metaObject()->indexOfSlot("Notify()")));
    // The connection has to exist by now, since setting the state can raise the change signal
    // before this call returns.
    if (!GotoState(control, stateName, true))
        co_return false;
    auto result = waitPtr->Result();
    co_return co_await std::move(result);
}

// The count is of retries after the first try: with attempts 2 and delay 50 there are up to three
// tries with two pauses of 50 ms, and no pause follows the last one.
QCoro::Task<bool> UIFrameworkExtensions::TryFocusWith(std::function<bool()> attempt, uint32_t attempts, uint32_t delay)
{
    // The counter is wider than attempts so that the loop ends even at the largest uint32_t; a
    // 32-bit counter would wrap to 0 and stay within the limit.
    for (uint64_t i = 0; i <= attempts; ++i) {
        if (attempt())
            co_return true;
        if (i == attempts)
            break;
        auto waiting = Wait(delay);
        co_await std::move(waiting);
    }
    co_return false;
}

// As the walk is breadth-first, an item nearer the root wins over a deeper one that comes earlier
// in its branch. The root itself is not considered.
QQuickItem* UIFrameworkExtensions::FirstFocusableItem(QQuickItem* root)
{
    for (QQuickItem* item : TraverseChildren(root).Enumerate())
        if (item->activeFocusOnTab() && item->isEnabled() && item->isVisible())
            return item;
    return nullptr;
}

QCoro::Task<bool> UIFrameworkExtensions::TryFocus(QQuickItem* control, Qt::FocusReason reason, uint32_t attempts, uint32_t delay)
{
    // Guarded because the tries are spread over time. Once the item is gone, each remaining try
    // simply fails.
    QPointer<QQuickItem> target(control);
    if (reason == Qt::NoFocusReason) {
        // Giving focus elsewhere is how an item is unfocused.
        QQuickWindow* window = control ? control->window() : nullptr;
        target = window ? FirstFocusableItem(window->contentItem()) : nullptr;
        reason = Qt::OtherFocusReason;
    }
    std::function<bool()> attempt = [target, reason] {
        if (!target)
            return false;
        // The request can be without effect, for instance while the window is not active, so
        // success is judged by the focus the item really has.
        target->forceActiveFocus(reason);
        return target->hasActiveFocus();
    };
    auto trying = TryFocusWith(std::move(attempt), attempts, delay);
    co_return co_await std::move(trying);
}

QRectF UIFrameworkExtensions::GetViewport(const ScrollViewer* viewer, double horizontalOffset, double verticalOffset)
{
    Guard::IsGreaterThanOrEqualTo(viewer->ViewportWidth(), 0.0, "value");
    Guard::IsGreaterThanOrEqualTo(viewer->ViewportHeight(), 0.0, "value");
    return {horizontalOffset, verticalOffset, viewer->ViewportWidth(), viewer->ViewportHeight()};
}

QRectF UIFrameworkExtensions::GetViewport(const ScrollViewer* viewer)
{
    return GetViewport(viewer, viewer->HorizontalOffset(), viewer->VerticalOffset());
}

QRectF UIFrameworkExtensions::GetExtent(const ScrollViewer* viewer)
{
    const QQuickItem* content = viewer->Content();
    const double width = content ? content->width() : 0.0;
    const double height = content ? content->height() : 0.0;
    // Content smaller than the viewport still yields the viewport's size: 300 by 2000 in a
    // viewport of 800 by 600 gives 800 by 2000. Missing content counts as 0.
    return {0, 0, std::max(width, viewer->ViewportWidth()), std::max(height, viewer->ViewportHeight())};
}

// Moves the view just far enough to show the element with its padding. Bounds are taken relative
// to the viewer, so they already include the present scroll position and zoom, and the differences
// can be added to the offsets directly.
void UIFrameworkExtensions::ScrollIntoView(ScrollViewer* viewer, QQuickItem* element, QMarginsF padding, bool useAnimations)
{
    if (!viewer)
        throw ArgumentNullException("viewer");
    if (!element)
        throw ArgumentNullException("element");
    const std::optional<QRectF> bounds = GetBoundsRelativeTo(element, viewer);
    if (!bounds)
        return;
    double v = viewer->VerticalOffset();
    double dy = 0;
    // With a viewport height of 600, an offset of 100 and a padded bottom at 700, dy is 100 and
    // the new offset 200.
    if (bounds->bottom() + padding.bottom() > viewer->ViewportHeight()) {
        dy = bounds->bottom() + padding.bottom() - viewer->ViewportHeight();
        v += dy;
    }
    const double top = bounds->top() - padding.top();
    // The top is tested as it would lie after the move above, so for an element taller than the
    // viewport the top wins. With top 100, bottom 900 and height 600, dy is 300 and top - dy is
    // -200; taking back 200 leaves a net move of 100, which puts the top at the edge.
    if (top - dy < 0)
        v -= dy - top;
    double h = viewer->HorizontalOffset();
    double dx = 0;
    if (bounds->right() + padding.right() > viewer->ViewportWidth()) {
        dx = bounds->right() + padding.right() - viewer->ViewportWidth();
        h += dx;
    }
    // The horizontal axis follows the same rule, with the left edge winning for an element that is
    // too wide.
    const double left = bounds->left() - padding.left();
    if (left - dx < 0)
        h -= dx - left;
    viewer->ChangeView(h, v, std::nullopt, !useAnimations);
}

void UIFrameworkExtensions::ScrollToElement(ScrollViewer* viewer, QQuickItem* element, bool isVerticalScrolling,
                                            bool smoothScrolling, std::optional<float> zoomFactor, bool bringToTopOrLeft)
{
    if (!bringToTopOrLeft && IsFullyVisibile(element, viewer))
        return;
    // The position is in the content's own coordinates, while offsets are in scaled units, hence
    // the product with the zoom: y 200 at zoom 1.5 becomes offset 300.
    const QPointF p = GetPosition(element, viewer->Content());
    if (isVerticalScrolling)
        viewer->ChangeView(std::nullopt, p.y() * viewer->ZoomFactor(), zoomFactor, !smoothScrolling);
    else
        viewer->ChangeView(p.x() * viewer->ZoomFactor(), std::nullopt, zoomFactor, !smoothScrolling);
}

// Completes with true once the view has come to rest, and with false when nothing would move, the
// request is refused or the wait times out.
QCoro::Task<bool> UIFrameworkExtensions::ChangeViewAsync(ScrollViewer* viewer, std::optional<double> horizontalOffset,
                                                         std::optional<double> verticalOffset,
                                                         std::optional<float> zoomFactor, bool disableAnimation)
{
    // A request that moves nothing may bring no final ViewChanged, so it is answered here instead
    // of being left to the time-out.
    if (!viewer || !viewer->WouldChangeView(horizontalOffset, verticalOffset, zoomFactor))
        co_return false;
    auto wait = std::make_unique<SignalWait>();
    SignalWait* waitPtr = wait.get();
    QObject::connect(viewer, &ScrollViewer::ViewChanged, waitPtr, [waitPtr](bool isIntermediate) {
        // Intermediate reports come while the view is still moving and must not end the wait.
        if (!isIntermediate)
            waitPtr->Complete(true);
    });
    if (!viewer->ChangeView(horizontalOffset, verticalOffset, zoomFactor, disableAnimation))
        co_return false;
    auto result = waitPtr->Result();
    co_return co_await std::move(result);
}

QCoro::Task<void> UIFrameworkExtensions::ScrollToElementAsync(ScrollViewer* viewer, QQuickItem* element, bool isVerticalScrolling,
                                                              bool smoothScrolling, std::optional<float> zoomFactor,
                                                              bool bringToTopOrLeft)
{
    if (!bringToTopOrLeft && IsFullyVisibile(element, viewer))
        co_return;
    const QPointF p = GetPosition(element, viewer->Content());
    std::optional<double> h;
    std::optional<double> v;
    if (isVerticalScrolling)
        v = p.y() * viewer->ZoomFactor();
    else
        h = p.x() * viewer->ZoomFactor();
    auto changing = ChangeViewAsync(viewer, h, v, zoomFactor, !smoothScrolling);
    co_await std::move(changing);
}

// Waits a fixed settling time instead of listening for ViewChanged. True therefore means that the
// request was accepted and the time has passed, even if the view was already there.
QCoro::Task<bool> UIFrameworkExtensions::AnimateTo(ScrollViewer* viewer, std::optional<double> horizontalOffset,
                                                   std::optional<double> verticalOffset, std::optional<double> scale)
{
    std::optional<float> zoom;
    if (scale)
        zoom = static_cast<float>(*scale);
    if (!viewer || !viewer->ChangeView(horizontalOffset, verticalOffset, zoom, false))
        co_return false;
    auto settling = Wait(AnimateToSettleMs);
    co_await std::move(settling);
    co_return true;
}

void UIFrameworkExtensions::AddChild(QQuickItem* canvas, QQuickItem* element, double left, double top)
{
    // Placed before it joins the canvas, so it does not appear there at its former position first.
    element->setPosition({left, top});
    element->setParentItem(canvas);
}

void UIFrameworkExtensions::InsertChild(QQuickItem* canvas, int index, QQuickItem* element, double left, double top)
{
    element->setPosition({left, top});
    // Read before the element joins, so for a new element the index counts the children already
    // there: index 1 of three puts it between the first and the second. An index outside the list
    // leaves it last.
    const QList<QQuickItem*> children = canvas->childItems();
    element->setParentItem(canvas);
    if (index >= 0 && index < children.size())
        element->stackBefore(children[index]);
}

// The returned observer may be deleted to stop watching; otherwise it lives as long as the
// element.
QObject* UIFrameworkExtensions::AddHandler(QQuickItem* element, QList<QEvent::Type> types, EventHandler handler)
{
    return new EventObserver(element, std::move(types), std::move(handler));
}

QObject* UIFrameworkExtensions::AddHandlerKeyDown(QQuickItem* element, EventHandler handler)
{
    return AddHandler(element, {QEvent::KeyPress}, std::move(handler));
}

// Qt Quick sends hover events to items that accept them, and this call does not turn that on for
// the element.
QObject* UIFrameworkExtensions::AddHandlerPointerEntered(QQuickItem* element, EventHandler handler)
{
    return AddHandler(element, {QEvent::HoverEnter}, std::move(handler));
}

QObject* UIFrameworkExtensions::AddHandlerPointerPressed(QQuickItem* element, EventHandler handler)
{
    return AddHandler(element, {QEvent::MouseButtonPress, QEvent::TouchBegin, QEvent::TabletPress}, std::move(handler));
}

// A mouse moving with a button held arrives as MouseMove, and without one as HoverMove, so both
// are needed to follow it.
QObject* UIFrameworkExtensions::AddHandlerPointerMoved(QQuickItem* element, EventHandler handler)
{
    return AddHandler(element, {QEvent::MouseMove, QEvent::HoverMove, QEvent::TouchUpdate, QEvent::TabletMove},
                      std::move(handler));
}

QObject* UIFrameworkExtensions::AddHandlerPointerReleased(QQuickItem* element, EventHandler handler)
{
    return AddHandler(element, {QEvent::MouseButtonRelease, QEvent::TouchEnd, QEvent::TabletRelease}, std::move(handler));
}

QObject* UIFrameworkExtensions::AddHandlerPointerExited(QQuickItem* element, EventHandler handler)
{
    return AddHandler(element, {QEvent::HoverLeave}, std::move(handler));
}

// Without from, the animation starts at the value the property has when it begins, after the
// delay. The target owns the animation, which deletes itself on stopping, so the returned pointer
// should not be kept beyond that.
QPropertyAnimation* UIFrameworkExtensions::Animate(QObject* target, std::optional<double> from, double to,
                                                   const QByteArray& propertyName, int duration, int delay,
                                                   std::optional<QEasingCurve> easing, std::function<void()> completed)
{
    auto* animation = new QPropertyAnimation(target, propertyName, target);
    animation->setEasingCurve(easing.value_or(QEasingCurve(QEasingCurve::OutCubic)));
    animation->setDuration(std::max(0, duration));
    if (from)
        animation->setStartValue(*from);
    animation->setEndValue(to);
    if (completed)
        QObject::connect(animation, &QAbstractAnimation::finished, animation, std::move(completed));
    QPointer<QPropertyAnimation> guard(animation);
    auto start = [guard] {
        if (guard)
            guard->start(QAbstractAnimation::DeleteWhenStopped);
    };
    // The animation is also the timer's context, so deleting it during the delay cancels the
    // start.
    if (delay > 0)
        QTimer::singleShot(delay, animation, start);
    else
        start();
    return animation;
}

QCoro::Task<void> UIFrameworkExtensions::FadeIn(QQuickItem* element, uint32_t duration, std::optional<double> from, double to,
                                                QEasingCurve easing)
{
    if (duration == 0) {
        element->setOpacity(to);
        co_return;
    }
    auto* animation = new QPropertyAnimation(element, "opacity", element);
    animation->setDuration(static_cast<int>(std::min<uint32_t>(duration, INT32_MAX)));
    if (from)
        animation->setStartValue(*from);
    animation->setEndValue(to);
    animation->setEasingCurve(easing);
    auto running = BeginAsync(animation);
    co_await std::move(running);
    // BeginAsync leaves a stopped animation alive, so it is released here. The deletion is
    // deferred because this code may be running from inside the animation's own finished signal.
    animation->deleteLater();
}

QCoro::Task<bool> UIFrameworkExtensions::BeginAsync(QAbstractAnimation* animation)
{
    if (!animation)
        co_return false;
    const int total = animation->totalDuration();
    if (total < 0)
        co_return false;  // loops for ever: it never completes
    // The limit grows with the animation: one of 300 ms may take 5300 ms before the wait gives up.
    // An animation stopped short of its end emits no finished and ends in false that way.
    auto wait = std::make_unique<SignalWait>(std::chrono::milliseconds(total) + SignalWait::DefaultTimeout);
    SignalWait* waitPtr = wait.get();
    // Connected before the start, as an animation of zero length finishes inside start().
    QObject::connect(animation, &QAbstractAnimation::finished, waitPtr, [waitPtr] { waitPtr->Complete(true); });
    animation->start();
    auto result = waitPtr->Result();
    co_return co_await std::move(result);
}

// With a null relatedTo, Qt maps to the scene.
QPointF UIFrameworkExtensions::GetPosition(const QQuickItem* element, const QQuickItem* relatedTo)
{
    return element->mapToItem(relatedTo, QPointF(0, 0));
}

std::optional<QRectF> UIFrameworkExtensions::GetBoundsRelativeTo(const QQuickItem* element, const QQuickItem* otherElement)
{
    if (!element)
        throw ArgumentNullException("element");
    if (!otherElement)
        throw ArgumentNullException("otherElement");
    // Items of different trees have no transform between them; Qt would map
    // them through two unrelated scenes.
    if (element->window() != otherElement->window() || TreeRootOfItem(element) != TreeRootOfItem(otherElement))
        return std::nullopt;
    const QPointF a = element->mapToItem(otherElement, QPointF(0, 0));
    const QPointF b = element->mapToItem(otherElement, QPointF(element->width(), element->height()));
    if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) || !std::isfinite(b.y()))
        return std::nullopt;
    // A mirroring transform can put the second corner left of or above the first; normalizing
    // turns the negative size back into a positive one.
    return QRectF(a, b).normalized();
}

QRectF UIFrameworkExtensions::GetElementRect(const QQuickItem* element)
{
    return {element->mapToScene(QPointF(0, 0)), QSizeF(element->width(), element->height())};
}

bool UIFrameworkExtensions::IsFullyVisibile(const QQuickItem* element, const QQuickItem* parent)
{
    if (!element || !parent || !element->isVisible())
        return false;
    const QRectF b = element->mapRectToItem(parent, QRectF(0, 0, element->width(), element->height()));
    const QRectF c(0, 0, parent->width(), parent->height());
    const QRectF i = b.intersected(c);
    // Clipping shrinks the intersection: an element 50 high at y 580 in a parent 600 high keeps
    // only 20, so it is not fully visible. Touching the edge exactly still counts.
    return i.width() == b.width() && i.height() == b.height();
}

QColor UIFrameworkExtensions::ToColor(uint32_t numericValue)
{
    return QColor::fromRgba(numericValue);
}

QColor UIFrameworkExtensions::ToColor(int32_t numericValue)
{
    // A negative number gives transparent black instead of having its bits read as a colour, so -1
    // is not opaque white.
    return numericValue < 0 ? QColor::fromRgba(0u) : ToColor(static_cast<uint32_t>(numericValue));
}

QColor UIFrameworkExtensions::ToColor(ColorComponents components)
{
    return ToColor(components.Value());
}

// Packs alpha, red, green and blue from the highest byte down, the layout ToColor reads; opaque
// red is 0xFFFF0000.
uint32_t UIFrameworkExtensions::ToNumericValue(const QColor& color)
{
    return (static_cast<uint32_t>(color.alpha()) << 24) | (static_cast<uint32_t>(color.red()) << 16)
        | (static_cast<uint32_t>(color.green()) << 8) | static_cast<uint32_t>(color.blue());
}

ColorComponents UIFrameworkExtensions::ToComponents(const QColor& color)
{
    return ColorComponents(ToNumericValue(color));
}

ColorComponents UIFrameworkExtensions::ToComponents(const std::optional<QColor>& brush, float opacity)
{
    if (!brush)
        return ColorComponents();
    const float x = opacity * (static_cast<float>(brush->alpha()) / 255.0f);
    // The product is checked, not the opacity alone, so an opacity above 1 passes with a faint
    // enough brush. Written as a negation, the test also rejects NaN.
    if (!(x >= 0.0f && x <= 1.0f))
        throw ArgumentOutOfRangeException("value", QVariant(x), "Value must be between 0 and 1.");
    // Adding 0.5 rounds to the nearest step: alpha 128 at opacity 0.5 gives 64.
    const auto alpha = static_cast<uint8_t>(static_cast<int>(x * 255.0f + 0.5f));
    return ColorComponents(static_cast<uint8_t>(brush->red()), static_cast<uint8_t>(brush->green()),
                           static_cast<uint8_t>(brush->blue()), alpha);
}

// Replaces the alpha instead of multiplying it, and does not clamp: 0.5 gives 128, while 2 gives
// 510, whose low byte is 254. NaN, infinite and very large values give 0.
QColor UIFrameworkExtensions::WithOpacity(const QColor& color, float opacity)
{
    QColor result = color;
    const double scaled = static_cast<double>(opacity) * 255.0 + 0.5;
    const auto whole = std::isfinite(scaled) && std::abs(scaled) < 2147483647.0 ? static_cast<int64_t>(scaled) : 0;
    result.setAlpha(static_cast<int>(static_cast<uint8_t>(whole & 0xFF)));
    return result;
}

QColor UIFrameworkExtensions::Invert(const QColor& color)
{
    return QColor(255 - color.red(), 255 - color.green(), 255 - color.blue(), color.alpha());
}

void UIFrameworkExtensions::SetCursor(QQuickItem* item, Qt::CursorShape type)
{
    // An item without a cursor of its own reads as the arrow, so a request for the arrow leaves it
    // unset.
    if (!item || item->cursor().shape() == type)
        return;
    item->setCursor(QCursor(type));
}

QVersionNumber UIFrameworkExtensions::GetVersion()
{
    QVector<int> parts = QVersionNumber::fromString(QSysInfo::kernelVersion()).segments();
    // Brought to exactly four parts: a kernel version such as 1.2.3-x is read as 1.2.3 and becomes
    // 1.2.3.0.
    while (parts.size() < 4)
        parts.append(0);
    parts.resize(4);
    return QVersionNumber(parts);
}

QVersionNumber UIFrameworkExtensions::ToVersion(uint64_t packed)
{
    // Four 16-bit fields, the highest first: 0x0001000200030004 becomes 1.2.3.4.
    return QVersionNumber({static_cast<int>(packed >> 48), static_cast<int>((packed >> 32) & 0xFFFF),
                           static_cast<int>((packed >> 16) & 0xFFFF), static_cast<int>(packed & 0xFFFF)});
}

} // namespace Kestrova::Shared::Services::Extensions
