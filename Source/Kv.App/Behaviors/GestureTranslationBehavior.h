#pragma once

#include "Kv.App/Behaviors/Behavior.h"
#include "Kv.App/Behaviors/PointerDragSource.h"
#include "Kv.App/Behaviors/BehaviorSupport.h"

#include <QPointF>
#include <QPointer>
#include <QQuickItem>

namespace Kestrova::Behaviors {

class CompositeTransform;

// Lets any pointer drag a panel inside a bounding container: the drag's
// deltas move the panel's translation, clamped so that its top-left corner
// stays in the container and its far corner short of the far edge. Set up
// on the first load, size change or drag; the subscriptions last as long as
// the panel.
class GestureTranslationBehavior : public Behavior<QQuickItem>
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem* boundingContainer READ BoundingContainer WRITE SetBoundingContainer NOTIFY boundingContainerChanged)
    Q_PROPERTY(QQuickItem* sizeElement READ SizeElement WRITE SetSizeElement NOTIFY sizeElementChanged)
    Q_PROPERTY(QPointF topLeftOffset READ TopLeftOffset WRITE SetTopLeftOffset)

public:
    using Behavior::Behavior;

    QQuickItem* BoundingContainer() const { return _boundingContainer; }
    void SetBoundingContainer(QQuickItem* value);
    QQuickItem* SizeElement() const { return _sizeElement; }
    void SetSizeElement(QQuickItem* value);
    QPointF TopLeftOffset() const { return _topLeftOffset; }
    void SetTopLeftOffset(QPointF value) { _topLeftOffset = value; }

    double TranslateX() const;
    double TranslateY() const;
    bool IsInitialised() const { return _isInitialised; }
    QPointF TranslateMax() const { return _translateMax; }

    // The recogniser's steps, from the drag or a scripted source.
    void OnManipulationStarted();
    void UpdateTranslationTransforms(QPointF offset);

Q_SIGNALS:
    void boundingContainerChanged();
    void sizeElementChanged();

protected:
    void OnAttached() override;

private:
    void EnsureInitialised();
    void OnSizeElementChanged(QQuickItem* newValue);
    void OnSizeChanged();
    void CalculateTransformMaximums();

    QPointer<QQuickItem> _boundingContainer;
    QPointer<QQuickItem> _sizeElement;
    QPointF _topLeftOffset;
    bool _attached = false;
    bool _isInitialised = false;
    QPointer<CompositeTransform> _transform;
    QPointF _translateMax;
    QPointer<PointerDragSource> _drag;
    QPointer<QQuickItem> _lastSizeElement;
    LoadTracker _loaded;
};

} // namespace Kestrova::Behaviors
