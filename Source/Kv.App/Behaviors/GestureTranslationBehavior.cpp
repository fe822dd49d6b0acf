/*
 * Turns drag deltas and size changes into a clamped translation on the element's
 * CompositeTransform. EnsureInitialised creates the transform and drag source once, whichever of
 * load, resize or drag start comes first. A drag start or watched resize recomputes the maxima,
 * and each delta is then added to the current translation and clamped. The maxima are kept between
 * those events, so a change of the container's size counts from the next one.
 */
#include "Kv.App/Behaviors/GestureTranslationBehavior.h"

#include "Kv.App/Behaviors/CompositeTransform.h"
#include "Kv.App/Behaviors/PointerDragSource.h"

#include <algorithm>

namespace Kestrova::Behaviors {

void GestureTranslationBehavior::SetBoundingContainer(QQuickItem* value)
{
    if (_boundingContainer == value)
        return;
    _boundingContainer = value;
    Q_EMIT boundingContainerChanged();
}

void GestureTranslationBehavior::SetSizeElement(QQuickItem* value)
{
    if (_sizeElement == value)
        return;
    _sizeElement = value;
    Q_EMIT sizeElementChanged();
    // The change callback exists once attached: a size element set before
    // that is not watched until it changes again.
    if (_attached)
        OnSizeElementChanged(value);
}

double GestureTranslationBehavior::TranslateX() const { return _transform ? _transform->TranslateX() : 0; }
double GestureTranslationBehavior::TranslateY() const { return _transform ? _transform->TranslateY() : 0; }

void GestureTranslationBehavior::OnAttached()
{
    QQuickItem* element = AssociatedObject();
    _attached = true;
    _loaded.Start(element, this, [this] { EnsureInitialised(); }, {});
    if (element->window())
        EnsureInitialised();
}

void GestureTranslationBehavior::OnSizeElementChanged(QQuickItem* newValue)
{
    // The property already holds the new item by now, so the old one is remembered separately to
    // end its width and height connections.
    if (_lastSizeElement)
        disconnect(_lastSizeElement, nullptr, this, nullptr);
    _lastSizeElement = newValue;
    if (newValue) {
        connect(newValue, &QQuickItem::widthChanged, this, &GestureTranslationBehavior::OnSizeChanged);
        connect(newValue, &QQuickItem::heightChanged, this, &GestureTranslationBehavior::OnSizeChanged);
    }
}

void GestureTranslationBehavior::EnsureInitialised()
{
    QQuickItem* element = AssociatedObject();
    // Later loads, resizes and drags come through here too; without the flag each would add
    // another drag source and duplicate size connections.
    if (_isInitialised || !element)
        return;
    _transform = CompositeTransform::Ensure(element);
    connect(element, &QQuickItem::widthChanged, this, &GestureTranslationBehavior::OnSizeChanged);
    connect(element, &QQuickItem::heightChanged, this, &GestureTranslationBehavior::OnSizeChanged);
    _drag = new PointerDragSource(element, {
        [this] { OnManipulationStarted(); },
        [this](QPointF delta) { UpdateTranslationTransforms(delta); },
        {},
    });
    _isInitialised = true;
}

void GestureTranslationBehavior::OnManipulationStarted()
{
    EnsureInitialised();
    CalculateTransformMaximums();
}

void GestureTranslationBehavior::OnSizeChanged()
{
    if (!AssociatedObject())
        return;
    EnsureInitialised();
    CalculateTransformMaximums();
    // A zero offset adds no movement but clamps the current translation again, pulling the panel
    // back if the new maxima are smaller.
    UpdateTranslationTransforms(QPointF());
}

void GestureTranslationBehavior::CalculateTransformMaximums()
{
    QQuickItem* sized = _sizeElement ? _sizeElement.data() : AssociatedObject();
    // Without a container the previous maxima stay, which are zero at first.
    if (!sized || !_boundingContainer)
        return;
    // For a container 400 wide and a panel 100 wide resting at x = 20, the maximum is 400 - 100 -
    // 20 = 280, which puts the right edge at 20 + 280 + 100 = 400.
    _translateMax = QPointF(_boundingContainer->width() - sized->width() - _topLeftOffset.x(),
                            _boundingContainer->height() - sized->height() - _topLeftOffset.y());
}

void GestureTranslationBehavior::UpdateTranslationTransforms(QPointF offset)
{
    if (!_transform)
        return;
    // A container smaller than the panel: the lower bound wins.
    auto clamp = [](double value, double low, double high) { return std::max(low, std::min(value, high)); };
    // For a container 80 wide, a panel 100 wide and no offset, the maximum is -20 and the minimum
    // 0, so the result is 0 and the left edges stay aligned.
    _transform->SetTranslateX(clamp(_transform->TranslateX() + offset.x(), -_topLeftOffset.x(), _translateMax.x()));
    _transform->SetTranslateY(clamp(_transform->TranslateY() + offset.y(), -_topLeftOffset.y(), _translateMax.y()));
}

} // namespace Kestrova::Behaviors
