#include "Kv.Shared.Canvas/KestrovaCanvas/AffineTransform2D.h"

#include "Kv.Shared.Canvas/Extensions/UIExtensions.h"

#include <QMatrix4x4>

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

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
