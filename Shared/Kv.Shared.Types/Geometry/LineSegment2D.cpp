#include "Kv.Shared.Types/Geometry/LineSegment2D.h"

#include "Kv.Shared.Types/Geometry/Polygon2D.h"

namespace Kestrova::Shared::Types::Geometry {

void LineSegment2D::AppendAbbreviation(std::string& out) const
{
    out += 'L';
    AppendPoint(out, Point());
}

std::shared_ptr<PathSegmentBase> LineSegment2D::Reduce(Point2D currentPoint, double tolerance) const
{
    if (tolerance > currentPoint.DistanceTo(Point()))
        return nullptr;
    return Clone();
}

std::shared_ptr<PathSegmentBase> LineSegment2D::Clone() const
{
    return std::make_shared<LineSegment2D>(Point());
}

std::shared_ptr<PathSegmentBase> LineSegment2D::Transform(const Matrix2D& matrix) const
{
    return std::make_shared<LineSegment2D>(Point().Transform(matrix));
}

Rectangle2D LineSegment2D::ComputeBounds(Point2D fromPoint, Numerics::UFloat strokeThickness) const
{
    if (strokeThickness == 0)
        return Rectangle2D(fromPoint.X(), fromPoint.Y(), Point().X(), Point().Y());
    return Rectangle2D::From(Polygon2D::CreateFromLineStroke(fromPoint, Point(), strokeThickness).Points());
}

} // namespace Kestrova::Shared::Types::Geometry
