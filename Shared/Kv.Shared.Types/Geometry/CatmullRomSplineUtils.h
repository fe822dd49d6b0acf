#pragma once

#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Kestrova::Shared::Types::Geometry {

class CatmullRomSplineUtils {
public:
    // (n − 1)·subdivisions + 1 points along the Catmull-Rom spline through
    // the n points, every knot among them; the end points are repeated as
    // outer controls. subdivisions must be greater than 0.
    static std::vector<Point2D> SubdividePoints(std::span<const Point2D> points, int32_t subdivisions);
};

} // namespace Kestrova::Shared::Types::Geometry
