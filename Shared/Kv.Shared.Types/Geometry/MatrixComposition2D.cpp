/*
 * Rebuilds one matrix from the separate parts; a product applies its left factor first, so the
 * factor order matters.
 */
#include "Kv.Shared.Types/Geometry/MatrixComposition2D.h"

#include "Kv.Shared.Types/Geometry/Matrix2D.h"

namespace Kestrova::Shared::Types::Geometry {

Matrix2D MatrixComposition2D::Matrix() const noexcept
{
    return Matrix2D::CreateRotation(Rotation, Center) * Matrix2D::CreateScale(ScaleX, ScaleY, Center)
           * Matrix2D::CreateTranslation(Translation);
}

} // namespace Kestrova::Shared::Types::Geometry
