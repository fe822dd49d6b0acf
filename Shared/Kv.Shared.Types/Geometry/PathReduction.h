#pragma once

#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Kestrova::Shared::Types::Geometry {

// Douglas-Peucker thinning of a polyline.
class PathReduction {
public:
    // One flag per point from startIndex to lastIndex; a set flag keeps the
    // point. The first and last points are always kept. Works with its own
    // stack, so long strokes do not deepen the call stack.
    static std::vector<bool> DouglasPeucker(std::span<const Point2D> points, int32_t startIndex, int32_t lastIndex,
                                            float epsilon);

    // Distance, in single precision, from point to the infinite line through
    // start and end; the distance to start when the two are equal.
    static float PointLineDistance(Point2D point, Point2D start, Point2D end);
};

} // namespace Kestrova::Shared::Types::Geometry
