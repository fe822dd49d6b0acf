#pragma once

#include "Kv.Shared.Types/Geometry/CatmullRomSpline.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"

namespace Kestrova::Shared::Types::Geometry {

// A uniform Catmull-Rom segment between p1 and p2 in the plane.
class CatmullRomSpline2D {
public:
    CatmullRomSpline2D(Point2D p0, Point2D p1, Point2D p2, Point2D p3)
        : _splineXVals(p0.X(), p1.X(), p2.X(), p3.X()), _splineYVals(p0.Y(), p1.Y(), p2.Y(), p3.Y())
    {
    }

    Point2D Interpolate(double t) const { return Point2D(_splineXVals.Interpolate(t), _splineYVals.Interpolate(t)); }

private:
    CatmullRomSpline _splineXVals;
    CatmullRomSpline _splineYVals;
};

} // namespace Kestrova::Shared::Types::Geometry
