/*
 * Drags a floating element by its translation and lets a released drag coast, bouncing at limits
 * taken from the container and padding. A press passes the window's event filter first, which
 * stops a running fling and decides whether a drag may start there. The drag source then reports
 * start, deltas and release velocity, and the release starts a timer whose steps run through the
 * same delta method with shrinking friction. When the motion ends, the translation is clamped
 * unless the thumb is fully visible.
 */
#include "Kv.App/Behaviors/FlickAndBounce.h"

#include "Kv.App/Behaviors/BehaviorSupport.h"
#include "Kv.App/Behaviors/CompositeTransform.h"
#include "Kv.App/Behaviors/PointerDragSource.h"
#include "Kv.Shared.Services.UI/Extensions/UIFrameworkExtensions.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QQuickWindow>
#include <QTouchEvent>

#include <cmath>

namespace Kestrova::Behaviors {

using Shared::Services::Extensions::UIFrameworkExtensions;

namespace {

// The exponential ease-in of exponent 5: slow start, fast end.
qreal FlickAndBounceExponentialEaseIn(qreal t)
{
    // Dividing by e^5 - 1, about 147.4, makes the curve run exactly from 0 to 1. Halfway through
    // the time, e^2.5 - 1 is about 11.2, so only some 8% of the way is done.
    static const double scale = std::expm1(5.0);
    return std::expm1(5.0 * t) / scale;
}

bool FlickAndBounceIsRangeControl(const QObject* item)
{
    // These controls use a drag for themselves or show a value along a range, so a press on one
    // must not move the element.
    return item->inherits("QQuickSlider") || item->inherits("QQuickRangeSlider") || item->inherits("QQuickScrollBar")
        || item->inherits("QQuickProgressBar") || item->inherits("QQuickDial");
}

bool FlickAndBounceIsButton(const QObject* item) { return item->inherits("QQuickAbstractButton"); }

QQuickItem* FlickAndBounceDeepestAt(QQuickItem* item, QPointF scenePoint)
{
    const QList<QQuickItem*> children = item->childItems();
    // At equal z, later siblings are painted over earlier ones, so the backward walk meets the
    // upper one first. A hidden or disabled child is passed over with its whole subtree, and an
    // item with no hit among its children is the answer itself.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        QQuickItem* child = *it;
        if (!child->isVisible() || !child->isEnabled())
            continue;
        if (child->contains(child->mapFromScene(scenePoint)))
            return FlickAndBounceDeepestAt(child, scenePoint);
    }
    return item;
}

} // namespace

void FlickAndBounceAttached::SetIgnored(bool value)
{
    if (_ignored == value)
        return;
    _ignored = value;
    Q_EMIT ignoredChanged();
}

FlickAndBounce::FlickAndBounce(QObject* parent) : Behavior(parent)
{
    _inertia.setInterval(FrameMs);
    _inertia.setTimerType(Qt::PreciseTimer);
    connect(&_inertia, &QTimer::timeout, this, [this] { StepInertia(); });
}

FlickAndBounce::~FlickAndBounce()
{
    // Detaching here, not in the base destructor, lets virtual calls still reach this class's
    // overrides while its members are alive.
    Detach();
}

FlickAndBounceAttached* FlickAndBounce::qmlAttachedProperties(QObject* element) { return new FlickAndBounceAttached(element); }

bool FlickAndBounce::GetIgnored(QObject* element)
{
    // Passing false looks up the attached object without creating one, so the walk over a press's
    // ancestors adds nothing to them. An element without one counts as not ignored.
    auto* attached = qobject_cast<FlickAndBounceAttached*>(qmlAttachedPropertiesObject<FlickAndBounce>(element, false));
    return attached && attached->Ignored();
}

void FlickAndBounce::SetIgnored(QObject* element, bool value)
{
    if (auto* attached = qobject_cast<FlickAndBounceAttached*>(qmlAttachedPropertiesObject<FlickAndBounce>(element, true)))
        attached->SetIgnored(value);
}

void FlickAndBounce::SetContainer(QQuickItem* value)
{
    if (_container == value)
        return;
    QQuickItem* old = std::exchange(_container, value);
    Q_EMIT containerChanged();
    OnContainerChanged(old, value);
}

void FlickAndBounce::SetPadding(const QVariant& value)
{
    const QMarginsF padding = value.metaType() == QMetaType::fromType<QMarginsF>() ? value.value<QMarginsF>() : ToThickness(value);
    if (padding == _padding)
        return;
    _padding = padding;
    Q_EMIT paddingChanged();
    // New padding takes effect at once: an element now outside the limits is moved, not just held
    // back on its next drag.
    CalculateLimits();
}

void FlickAndBounce::SetThumb(QQuickItem* value)
{
    if (_thumb == value)
        return;
    QQuickItem* old = std::exchange(_thumb, value);
    Q_EMIT thumbChanged();
    OnThumbChanged(old, value);
}

double FlickAndBounce::TranslateX() const { return _transform ? _transform->TranslateX() : 0; }
double FlickAndBounce::TranslateY() const { return _transform ? _transform->TranslateY() : 0; }

void FlickAndBounce::MoveTo(double x, double y)
{
    if (!_transform)
        return;
    _transform->SetTranslateX(x);
    _transform->SetTranslateY(y);
}

void FlickAndBounce::MoveBy(double dx, double dy) { MoveTo(TranslateX() + dx, TranslateY() + dy); }

QCoro::Task<void> FlickAndBounce::AnimateMoveToAsync(double x, double y, int durationMs)
{
    if (!_transform)
        co_return;
    QEasingCurve easing;
    easing.setCustomType(&FlickAndBounceExponentialEaseIn);
    auto* group = new QParallelAnimationGroup(this);
    for (auto [name, to] : {std::pair{"translateX", x}, std::pair{"translateY", y}}) {
        // With no start value set, each animation begins at the translation current when it
        // starts.
        auto* animation = new QPropertyAnimation(_transform, name, group);
        animation->setDuration(durationMs);
        animation->setEndValue(to);
        animation->setEasingCurve(easing);
        group->addAnimation(animation);
    }
    QPointer<QParallelAnimationGroup> guard(group);
    const auto running = UIFrameworkExtensions::BeginAsync(group);
    co_await running;
    // The group is a child of this behavior and may be deleted during the wait, so after it only
    // the guarded pointer is touched.
    if (guard)
        guard->deleteLater();
}

void FlickAndBounce::ResetTranslations() { MoveTo(0, 0); }

void FlickAndBounce::CalculateLimits()
{
    // A container not laid out yet has no limits to keep.
    if (!AssociatedObject() || !_container || _container->width() <= 0 || _container->height() <= 0)
        return;
    _left = _padding.left();
    _top = _padding.top();
    // The limits bound the top-left offset and leave out the element's own size. In a container
    // 800 wide, a right padding of 10 gives a limit of 790; an element 100 wide laid out at 0
    // needs a padding of 100, thus a limit of 700, to stay inside.
    _right = _container->width() - _padding.right();
    _bottom = _container->height() - _padding.bottom();
    EnsureWithinLimits();
}

void FlickAndBounce::EnsureWithinLimits()
{
    if (!_transform)
        return;
    double x = TranslateX();
    double y = TranslateY();
    if (x < _left)
        x = _left;
    else if (x > _right)
        x = _right;
    // The vertical tests include equality.
    if (y <= _top)
        y = _top;
    else if (y >= _bottom)
        y = _bottom;
    MoveTo(x, y);
}

void FlickAndBounce::OnAttached()
{
    QQuickItem* element = AssociatedObject();
    _transform = CompositeTransform::Ensure(element);
    _lastSize = element->size();
    connect(element, &QQuickItem::widthChanged, this, &FlickAndBounce::OnSizeChanged);
    connect(element, &QQuickItem::heightChanged, this, &FlickAndBounce::OnSizeChanged);
    // Without a container, the window's content is the container, as if it
    // had been from the start: the translation is kept.
    auto adopt = [this](QQuickWindow* window) {
        if (!window || _container)
            return;
        _container = window->contentItem();
        Q_EMIT containerChanged();
        WatchContainer(_container);
        CalculateLimits();
    };
    adopt(element->window());
    connect(element, &QQuickItem::windowChanged, this, adopt);
    // adopt does nothing when a container was set before attaching, so the limits for that case
    // are worked out here.
    CalculateLimits();
    if (!_thumb)
        SetThumb(element);
}

void FlickAndBounce::OnDetaching()
{
    StopInertia();
    QQuickItem* element = AssociatedObject();
    if (element) {
        disconnect(element, nullptr, this, nullptr);
        // Without its transform the element returns to its layout position.
        CompositeTransform::Remove(element, _transform);
    }
    _transform = nullptr;
    disconnect(_containerWidth);
    disconnect(_containerHeight);
    OnThumbChanged(_thumb, nullptr);
}

void FlickAndBounce::OnContainerChanged(QQuickItem*, QQuickItem* newContainer)
{
    WatchContainer(newContainer);
    // Unlike the adopted window content, a container that is set starts the element over. The
    // clamp that follows may still shift it: with a left padding of 10 it ends at 10, not 0.
    ResetTranslations();
    CalculateLimits();
}

void FlickAndBounce::WatchContainer(QQuickItem* container)
{
    disconnect(_containerWidth);
    disconnect(_containerHeight);
    if (container) {
        _containerWidth = connect(container, &QQuickItem::widthChanged, this, &FlickAndBounce::CalculateLimits);
        _containerHeight = connect(container, &QQuickItem::heightChanged, this, &FlickAndBounce::CalculateLimits);
    }
}

void FlickAndBounce::OnThumbChanged(QQuickItem*, QQuickItem* newThumb)
{
    // The old source is deleted at once rather than later, so none of its callbacks can arrive
    // after the new one is in place.
    delete _drag.data();
    _drag = nullptr;
    disconnect(_thumbWindow);
    WatchWindow(nullptr);
    if (!newThumb || !AssociatedObject())
        return;
    _drag = new PointerDragSource(newThumb, {
        [this] { OnManipulationStarting(); },
        [this](QPointF delta) { OnManipulationDelta(delta, false); },
        [this](QPointF velocity) { StartInertia(velocity); },
    });
    // The presses are seen before any control inside takes them.
    WatchWindow(newThumb->window());
    _thumbWindow = connect(newThumb, &QQuickItem::windowChanged, this, &FlickAndBounce::WatchWindow);
}

void FlickAndBounce::WatchWindow(QQuickWindow* window)
{
    if (_window)
        _window->removeEventFilter(this);
    _window = window;
    if (_window)
        _window->installEventFilter(this);
}

void FlickAndBounce::OnSizeChanged()
{
    QQuickItem* element = AssociatedObject();
    if (!element)
        return;
    // Width and height of one resize arrive as two signals.
    if (element->size() == _lastSize)
        return;
    const QSizeF previous = std::exchange(_lastSize, element->size());
    // The first layout sets the size in steps: nothing until it has an area.
    if (previous.width() == 0 || previous.height() == 0)
        return;
    CalculateLimits();
}

QQuickItem* FlickAndBounce::SourceAt(QPointF scenePoint) const
{
    // A press outside the thumb yields null, and the event filter then leaves a running fling
    // alone.
    if (!_thumb || !_thumb->contains(_thumb->mapFromScene(scenePoint)))
        return nullptr;
    return FlickAndBounceDeepestAt(_thumb, scenePoint);
}

bool FlickAndBounce::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _window && _drag) {
        std::optional<QPointF> press;
        if (event->type() == QEvent::MouseButtonPress)
            press = static_cast<QMouseEvent*>(event)->scenePosition();
        else if (event->type() == QEvent::TouchBegin && !static_cast<QTouchEvent*>(event)->points().isEmpty())
            press = static_cast<QTouchEvent*>(event)->points().first().scenePosition();
        // While a drag is active, a second finger is ignored; otherwise it could change _isAllowed
        // in the middle of the move.
        if (press && !_drag->IsActive()) {
            if (QQuickItem* source = SourceAt(*press)) {
                // Pressing the thumb catches a moving element. The press is judged next, because
                // SetEnabled needs the fresh _isAllowed before the event goes on to the items.
                StopInertia();
                OnPointerPressed(source);
                _drag->SetEnabled(_isAllowed);
            }
        }
    }
    return Behavior::eventFilter(watched, event);
}

void FlickAndBounce::OnPointerPressed(QQuickItem* source)
{
    _underlyingElement = nullptr;
    // Refusal is the starting point, so each early return below leaves the drag forbidden.
    _isAllowed = false;
    if (!source)
        return;
    // A range control is tested itself too: a Qt Quick control may be its
    // own innermost item.
    if (FlickAndBounceIsRangeControl(source))
        return;
    QQuickItem* button = nullptr;
    for (QQuickItem* parent : UIFrameworkExtensions::TraverseParents(source).Enumerate()) {
        if (FlickAndBounceIsRangeControl(parent) || GetIgnored(parent))
            return;
        if (!button && FlickAndBounceIsButton(parent))
            button = parent;
    }
    // A button among the ancestors wins over the source, which counts as the button only when none
    // was found above it.
    if (!button && FlickAndBounceIsButton(source))
        button = source;
    _underlyingElement = button ? button : source;
    _isAllowed = true;
}

void FlickAndBounce::OnManipulationStarting()
{
    // The previous fling leaves its friction decayed and its directions possibly flipped; without
    // this reset the next drag would lag behind the pointer or run against it.
    _reverseX = false;
    _reverseY = false;
    _friction = 1.0;
}

void FlickAndBounce::OnManipulationDelta(QPointF delta, bool isInertial)
{
    if (!_isAllowed || !_transform)
        return;
    // The drag handler has taken the pointer from the control pressed.
    _underlyingElement = nullptr;
    // The inertial step itself never changes during a fling; friction and the reverse flags shape
    // it. A step of 10 moves by 10, then 9.2, then 8.464. With a right limit of 700, a move from
    // 695 to 705 stops at 700 and flips the direction, so the next step leads to 690.8.
    double x = TranslateX() + delta.x() * (_reverseX ? -_friction : _friction);
    double y = TranslateY() + delta.y() * (_reverseY ? -_friction : _friction);
    bool left = false, right = false, top = false, bottom = false;
    // Only inertial steps are clamped and slowed. A drag by hand follows the pointer past the
    // limits, and OnManipulationCompleted deals with that afterwards.
    if (isInertial) {
        _friction *= Easing;
        if (_left > x) {
            x = _left;
            _reverseX = !_reverseX;
            left = true;
        } else if (x > _right) {
            x = _right;
            _reverseX = !_reverseX;
            right = true;
        }
        if (_top >= y) {
            y = _top;
            _reverseY = !_reverseY;
            top = true;
        } else if (y >= _bottom) {
            y = _bottom;
            _reverseY = !_reverseY;
            bottom = true;
        }
    }
    MoveTo(x, y);
    // The events come after the move, so a handler reads the clamped position. A hit in a corner
    // raises one horizontal and one vertical event.
    if (left) {
        CollidedLeft.Raise();
        Q_EMIT collidedLeft();
    }
    if (right) {
        CollidedRight.Raise();
        Q_EMIT collidedRight();
    }
    if (top) {
        CollidedTop.Raise();
        Q_EMIT collidedTop();
    }
    if (bottom) {
        CollidedBottom.Raise();
        Q_EMIT collidedBottom();
    }
}

void FlickAndBounce::OnManipulationCompleted()
{
    if (!_isAllowed)
        return;
    // When the thumb counts as fully visible in the container the clamp is skipped, so the element
    // may rest beyond limits that padding has narrowed.
    if (UIFrameworkExtensions::IsFullyVisibile(_thumb, _container))
        return;
    EnsureWithinLimits();
}

void FlickAndBounce::StartInertia(QPointF velocity)
{
    // The velocity is per second and the step per frame: 625 becomes 625 * 0.016 = 10. Releases
    // slower than 6.25 per second fall below the stop length and complete without a fling.
    _inertiaStep = velocity * (FrameMs / 1000.0);
    if (std::hypot(_inertiaStep.x(), _inertiaStep.y()) < InertiaStopLength) {
        OnManipulationCompleted();
        return;
    }
    _inertia.start();
}

bool FlickAndBounce::StepInertia()
{
    OnManipulationDelta(_inertiaStep, true);
    // Friction has already shrunk in the call above, so this measures the step to come. A step of
    // 10 falls below 0.1 after 56 steps, about 0.9 seconds at 16 ms each.
    if (_isAllowed && std::hypot(_inertiaStep.x(), _inertiaStep.y()) * _friction >= InertiaStopLength)
        return true;
    // The timer stops before completion, so no further step can move the element once it has been
    // clamped.
    StopInertia();
    OnManipulationCompleted();
    return false;
}

void FlickAndBounce::StopInertia() { _inertia.stop(); }

} // namespace Kestrova::Behaviors
