#pragma once

#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <span>
#include <vector>

namespace Kestrova::Shared::Types::Geometry {

// Control points of a chain of cubic Béziers through given knots, with
// continuous first and second derivatives at every knot.
class BezierSpline {
public:
    // One entry per gap between knots in each array. At least two knots.
    static void GetCurveControlPoints(std::span<const Point2D> points, std::vector<Point2D>& controlPoints1,
                                      std::vector<Point2D>& controlPoints2);

private:
    static std::vector<double> GetFirstControlPoints(std::span<const double> rhs);
};

} // namespace Kestrova::Shared::Types::Geometry
