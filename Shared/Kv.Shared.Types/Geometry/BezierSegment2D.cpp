/*
 * Writes, copies, transforms and measures a cubic segment whose start is the end of the segment
 * before it. ComputeBounds joins the passed start to the stored points in a temporary Curve2D.
 */
#include "Kv.Shared.Types/Geometry/BezierSegment2D.h"

#include "Kv.Shared.Types/Geometry/Curve2D.h"

namespace Kestrova::Shared::Types::Geometry {

void BezierSegment2D::AppendAbbreviation(std::string& out) const
{
    out += 'C';
    AppendPoint(out, _controlPoint1);
    out += ' ';
    AppendPoint(out, _controlPoint2);
    out += ", ";
    AppendPoint(out, Point());
}

std::shared_ptr<PathSegmentBase> BezierSegment2D::Reduce(Point2D currentPoint, double tolerance) const
{
    return ReduceCurve(currentPoint, tolerance);
}

std::shared_ptr<PathSegmentBase> BezierSegment2D::Clone() const
{
    return std::make_shared<BezierSegment2D>(Point(), _controlPoint1, _controlPoint2);
}

std::shared_ptr<PathSegmentBase> BezierSegment2D::Transform(const Matrix2D& matrix) const
{
    // An affine map of a Bézier curve is the curve of its mapped control points, so mapping three
    // points is enough. The start is not held here, and the caller must map it as well.
    return std::make_shared<BezierSegment2D>(Point().Transform(matrix), _controlPoint1.Transform(matrix),
                                             _controlPoint2.Transform(matrix));
}

Rectangle2D BezierSegment2D::ComputeBounds(Point2D fromPoint, Numerics::UFloat strokeThickness) const
{
    const Rectangle2D bounds
        = Curve2D(fromPoint, _controlPoint1, _controlPoint2, Point()).ComputeBounds(Curve2D::DefaultTolerance);
    return strokeThickness > 0 ? bounds.Inflate(strokeThickness) : bounds;
}

} // namespace Kestrova::Shared::Types::Geometry
