#pragma once

#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Numerics/Angle.h"

namespace Kestrova::Shared::Types::Geometry {

class Matrix2D;

// A transform split into rotation and scale about Center, then translation.
class MatrixComposition2D
{
public:
    MatrixComposition2D() noexcept = default;
    MatrixComposition2D(Numerics::Angle rotation, double scaleX, double scaleY, Point2D translation,
                        Point2D center) noexcept
        : Center(center), ScaleX(scaleX), ScaleY(scaleY), Rotation(rotation), Translation(translation)
    {
    }

    // Rotation first, then scale, then translation.
    Matrix2D Matrix() const noexcept;

    Point2D Center;
    double ScaleX = 1;
    double ScaleY = 1;
    Numerics::Angle Rotation{0.0};
    Point2D Translation;
};

} // namespace Kestrova::Shared::Types::Geometry
