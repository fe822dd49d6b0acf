/*
 * Wraps a Matrix2D as a Qt Quick render transform and keeps it as the sole entry of an item's
 * transform list; Set reuses the entry that Of finds, so repeated calls during a drag only swap
 * the matrix.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/AffineTransform2D.h"

#include "Kv.Shared.Canvas/Extensions/UIExtensions.h"

#include <QMatrix4x4>
#include <QQuickItem>

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

void AffineTransform2D::SetMatrix(const Types::Geometry::Matrix2D& value)
{
    if (value == _matrix)
        return;
    _matrix = value;
    update();
}

void AffineTransform2D::applyTo(QMatrix4x4* matrix) const
{
    *matrix *= QMatrix4x4(Extensions::UIExtensions::ToWin2D(_matrix));
}

AffineTransform2D* AffineTransform2D::Set(QQuickItem* item, const Types::Geometry::Matrix2D& matrix)
{
    auto list = item->transform();
    if (AffineTransform2D* existing = Of(item)) {
        existing->SetMatrix(matrix);
        return existing;
    }
    // Drops whatever other transforms were attached, because Of recognises an item only when its
    // list holds exactly one entry.
    list.clear(&list);
    auto* transform = new AffineTransform2D(item);
    transform->SetMatrix(matrix);
    list.append(&list, transform);
    return transform;
}

AffineTransform2D* AffineTransform2D::Of(QQuickItem* item)
{
    if (!item)
        return nullptr;
    auto list = item->transform();
    if (list.count(&list) != 1)
        return nullptr;
    return qobject_cast<AffineTransform2D*>(list.at(&list, 0));
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
