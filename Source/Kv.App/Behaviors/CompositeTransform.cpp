/*
 * Moves an item by a translation kept in its transform list, leaving its x and y alone. Ensure
 * reuses the first instance in the list or appends one, Of only looks, and Remove takes one out
 * again. A changed value requests a repaint before it is announced.
 */
#include "Kv.App/Behaviors/CompositeTransform.h"

#include <QMatrix4x4>
#include <QQmlListReference>

namespace Kestrova::Behaviors {

void CompositeTransform::SetTranslateX(double value)
{
    if (value == _x)
        return;
    _x = value;
    update();
    Q_EMIT translateXChanged();
}

void CompositeTransform::SetTranslateY(double value)
{
    if (value == _y)
        return;
    _y = value;
    update();
    Q_EMIT translateYChanged();
}

void CompositeTransform::applyTo(QMatrix4x4* matrix) const
{
    matrix->translate(static_cast<float>(_x), static_cast<float>(_y));
}

CompositeTransform* CompositeTransform::Of(QQuickItem* item)
{
    if (!item)
        return nullptr;
    QQmlListReference transforms(item, "transform");
    for (qsizetype i = 0; i < transforms.count(); ++i)
        if (auto* transform = qobject_cast<CompositeTransform*>(transforms.at(i)))
            return transform;
    return nullptr;
}

CompositeTransform* CompositeTransform::Ensure(QQuickItem* item)
{
    if (auto* existing = Of(item))
        return existing;
    auto* transform = new CompositeTransform(item);
    QQmlListReference(item, "transform").append(transform);
    return transform;
}

void CompositeTransform::Remove(QQuickItem* item, CompositeTransform* transform)
{
    if (!item || !transform)
        return;
    QQmlListReference transforms(item, "transform");
    // The list reference cannot remove a single entry, so the others are saved, the list is
    // cleared and they go back in their old order, which counts because transforms combine in
    // sequence.
    QList<QObject*> kept;
    for (qsizetype i = 0; i < transforms.count(); ++i)
        if (transforms.at(i) != transform)
            kept.append(transforms.at(i));
    transforms.clear();
    for (QObject* other : kept)
        transforms.append(other);
    transform->deleteLater();
}

} // namespace Kestrova::Behaviors
