#pragma once

#include "Kv.App/Behaviors/Behavior.h"
#include "Kv.App/Behaviors/PointerDragSource.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QCoro/QCoroTask>
#include <QMarginsF>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QVariant>

namespace Kestrova::Behaviors {

class CompositeTransform;

// `FlickAndBounce.ignored: true` on an element inside the floating one: no
// drag starts from a press below it.
class FlickAndBounceAttached : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ignored READ Ignored WRITE SetIgnored NOTIFY ignoredChanged)

public:
    explicit FlickAndBounceAttached(QObject* element) : QObject(element) {}
    bool Ignored() const { return _ignored; }
    void SetIgnored(bool value);

Q_SIGNALS:
    void ignoredChanged();

private:
    bool _ignored = false;
};

// Lets the user drag and fling a floating element, which bounces off the
// container's limits while the fling runs out. The element moves only by
// its translation; the limits bound that translation (its top-left
// offset), widened or narrowed by Padding.
class FlickAndBounce : public Behavior<QQuickItem>
{
    Q_OBJECT
    QML_ATTACHED(FlickAndBounceAttached)
    Q_PROPERTY(QQuickItem* container READ Container WRITE SetContainer NOTIFY containerChanged)
    Q_PROPERTY(QVariant padding READ PaddingValue WRITE SetPadding NOTIFY paddingChanged)
    Q_PROPERTY(QQuickItem* thumb READ Thumb WRITE SetThumb NOTIFY thumbChanged)

public:
    static constexpr double Easing = 0.92;
    // The inertial deltas come at this pace and stop once a step is shorter.
    static constexpr int FrameMs = 16;
    static constexpr double InertiaStopLength = 0.1;

    explicit FlickAndBounce(QObject* parent = nullptr);
    ~FlickAndBounce() override;

    static FlickAndBounceAttached* qmlAttachedProperties(QObject* element);
    static bool GetIgnored(QObject* element);
    static void SetIgnored(QObject* element, bool value);

    QQuickItem* Container() const { return _container; }
    void SetContainer(QQuickItem* value);
    QMarginsF Padding() const { return _padding; }
    QVariant PaddingValue() const { return QVariant::fromValue(_padding); }
    // An unset padding reads 0 on every side.
    void SetPadding(const QVariant& value);
    QQuickItem* Thumb() const { return _thumb; }
    void SetThumb(QQuickItem* value);

    double TranslateX() const;
    double TranslateY() const;
    // No limits apply to these three.
    Q_INVOKABLE void MoveTo(double x, double y);
    Q_INVOKABLE void MoveBy(double dx, double dy);
    QCoro::Task<void> AnimateMoveToAsync(double x, double y, int durationMs);
    Q_INVOKABLE void ResetTranslations();
    void CalculateLimits();
    void EnsureWithinLimits();
    double LeftLimit() const { return _left; }
    double TopLimit() const { return _top; }
    double RightLimit() const { return _right; }
    double BottomLimit() const { return _bottom; }

    // The manipulation steps, from the thumb's drag or a scripted source.
    // `source` is the item where the press arose.
    void OnPointerPressed(QQuickItem* source);
    void OnManipulationStarting();
    void OnManipulationDelta(QPointF delta, bool isInertial);
    void OnManipulationCompleted();
    // One inertial step of a running fling; false when it ran out.
    bool StepInertia();
    bool IsFlinging() const { return _inertia.isActive(); }
    void StopInertia();
    bool IsAllowed() const { return _isAllowed; }
    QQuickItem* UnderlyingElement() const { return _underlyingElement; }

    Shared::Types::Framework::Event<> CollidedLeft;
    Shared::Types::Framework::Event<> CollidedRight;
    Shared::Types::Framework::Event<> CollidedTop;
    Shared::Types::Framework::Event<> CollidedBottom;

Q_SIGNALS:
    void containerChanged();
    void paddingChanged();
    void thumbChanged();
    void collidedLeft();
    void collidedRight();
    void collidedTop();
    void collidedBottom();

protected:
    void OnAttached() override;
    void OnDetaching() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnContainerChanged(QQuickItem* oldContainer, QQuickItem* newContainer);
    void WatchContainer(QQuickItem* container);
    void OnThumbChanged(QQuickItem* oldThumb, QQuickItem* newThumb);
    void OnSizeChanged();
    void WatchWindow(QQuickWindow* window);
    void StartInertia(QPointF velocity);
    QQuickItem* SourceAt(QPointF scenePoint) const;

    QPointer<QQuickItem> _container;
    QMarginsF _padding;
    QPointer<QQuickItem> _thumb;
    QPointer<CompositeTransform> _transform;
    QPointer<PointerDragSource> _drag;
    QPointer<QQuickItem> _underlyingElement;
    QPointer<QQuickWindow> _window;
    QMetaObject::Connection _containerWidth;
    QMetaObject::Connection _containerHeight;
    QMetaObject::Connection _thumbWindow;
    QSizeF _lastSize;
    double _friction = 1.0;
    bool _reverseX = false;
    bool _reverseY = false;
    double _left = 0;
    double _right = 0;
    double _top = 0;
    double _bottom = 0;
    bool _isAllowed = false;
    QTimer _inertia;
    QPointF _inertiaStep;
};

} // namespace Kestrova::Behaviors
