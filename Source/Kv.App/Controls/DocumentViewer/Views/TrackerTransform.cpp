/*
 * Moves an overlay by a stored offset that is applied at render time, and works out where a box
 * may sit inside its layer. Callers clamp a wanted corner first, then hand the result to
 * SetTranslate.
 */
#include "Kv.App/Controls/DocumentViewer/Views/TrackerTransform.h"

#include <QMatrix4x4>
#include <QQuickItem>

#include <algorithm>

namespace Kestrova::Controls::DocViewer::Layers {

void TrackerTransform::SetTranslateX(double value)
{
    if (_translateX == value)
        return;
    _translateX = value;
    update();
}

void TrackerTransform::SetTranslateY(double value)
{
    if (_translateY == value)
        return;
    _translateY = value;
    update();
}

void TrackerTransform::SetTranslate(QPointF value)
{
    // Both axes change with a single update; the two separate setters would ask for one each.
    if (_translateX == value.x() && _translateY == value.y())
        return;
    _translateX = value.x();
    _translateY = value.y();
    update();
}

void TrackerTransform::applyTo(QMatrix4x4* matrix) const
{
    matrix->translate(static_cast<float>(_translateX), static_cast<float>(_translateY));
}

TrackerTransform* TrackerTransform::AppendTo(QQuickItem* item)
{
    // The item becomes the QObject parent, so it deletes the transform with itself.
    auto* transform = new TrackerTransform(item);
    transform->appendToItem(item);
    return transform;
}

std::optional<QPointF> ClampIntoLayer(QPointF point, QSizeF container, QSizeF child)
{
    // A 24 x 24 child in a 100 x 50 container gives limits of 76 and 26, so (90, 10) becomes (76,
    // 10).
    const double maxX = container.width() - child.width();
    const double maxY = container.height() - child.height();
    // Must come before std::clamp, which is undefined when the upper limit is below the lower. A
    // child of exactly the container's size passes and lands at (0, 0).
    if (maxX < 0 || maxY < 0)
        return std::nullopt;
    return QPointF(std::clamp(point.x(), 0.0, maxX), std::clamp(point.y(), 0.0, maxY));
}

} // namespace Kestrova::Controls::DocViewer::Layers
