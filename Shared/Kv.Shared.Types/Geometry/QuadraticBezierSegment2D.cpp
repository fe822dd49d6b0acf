/*
 * Implements a path segment that stores only its control and end points, so callers hand in the
 * start point wherever the whole curve matters. Bounds come from raising the curve to a cubic and
 * letting Curve2D measure it, and reduction is left to the shared ReduceCurve.
 */
#include "Kv.Shared.Types/Geometry/QuadraticBezierSegment2D.h"

#include "Kv.Shared.Types/Geometry/Curve2D.h"

namespace Kestrova::Shared::Types::Geometry {

void QuadraticBezierSegment2D::AppendAbbreviation(std::string& out) const
{
    // The control point is written before the end point, the reverse of the constructor's argument
    // order.
    out += 'Q';
    AppendPoint(out, _controlPoint);
    out += ' ';
    AppendPoint(out, Point());
}

std::shared_ptr<PathSegmentBase> QuadraticBezierSegment2D::Reduce(Point2D currentPoint, double tolerance) const
{
    return ReduceCurve(currentPoint, tolerance);
}

std::shared_ptr<PathSegmentBase> QuadraticBezierSegment2D::Clone() const
{
    return std::make_shared<QuadraticBezierSegment2D>(Point(), _controlPoint);
}

std::shared_ptr<PathSegmentBase> QuadraticBezierSegment2D::Transform(const Matrix2D& matrix) const
{
    // Mapping the defining points maps the whole curve, since Bézier curves keep their form under
    // affine maps.
    return std::make_shared<QuadraticBezierSegment2D>(Point().Transform(matrix), _controlPoint.Transform(matrix));
}

Rectangle2D QuadraticBezierSegment2D::ComputeBounds(Point2D fromPoint, Numerics::UFloat strokeThickness) const
{
    // The same curve as a cubic: each control two thirds of the way from an end to the quadratic's control.
    const Point2D end = Point();
    // With X values 0, 3 and 6 for start, control and end, the cubic controls land at 2 and 4.
    const Point2D control1(fromPoint.X() + 2.0 / 3 * (_controlPoint.X() - fromPoint.X()),
                           fromPoint.Y() + 2.0 / 3 * (_controlPoint.Y() - fromPoint.Y()));
    const Point2D control2(end.X() + 2.0 / 3 * (_controlPoint.X() - end.X()),
                           end.Y() + 2.0 / 3 * (_controlPoint.Y() - end.Y()));
    const Rectangle2D bounds = Curve2D(fromPoint, control1, control2, end).ComputeBounds(Curve2D::DefaultTolerance);
    return strokeThickness > 0 ? bounds.Inflate(strokeThickness) : bounds;
}

} // namespace Kestrova::Shared::Types::Geometry
