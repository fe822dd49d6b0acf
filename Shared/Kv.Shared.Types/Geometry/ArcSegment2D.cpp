/*
 * Writes, copies and measures an arc segment that stores its end point but not its start, so
 * callers must pass the start to the methods that need it. ComputeBounds leaves the geometry to a
 * temporary Arc2D.
 */
#include "Kv.Shared.Types/Geometry/ArcSegment2D.h"

#include "Kv.Shared.Types/Geometry/Arc2D.h"
#include "Kv.Shared.Types/Geometry/PathNumber.h"
#include "Kv.Shared.Types/Numerics/UDouble.h"

#include "Kv.Shared.Diagnostics/NotImplementedException.h"

namespace Kestrova::Shared::Types::Geometry {

using Numerics::UDouble;

void ArcSegment2D::AppendAbbreviation(std::string& out) const
{
    out += 'A';
    PathNumber::Append(out, _radiusX);
    out += ',';
    PathNumber::Append(out, _radiusY);
    out += ' ';
    PathNumber::Append(out, _angle.Radians());
    out += ' ';
    out += _isLarge ? '1' : '0';
    out += ',';
    // Any direction other than Clockwise, an unset one included, is written as 0.
    out += _direction == RotationDirection::Clockwise ? '1' : '0';
    out += ' ';
    AppendPoint(out, Point());
}

std::shared_ptr<PathSegmentBase> ArcSegment2D::Reduce(Point2D currentPoint, double tolerance) const
{
    return ReduceCurve(currentPoint, tolerance);
}

std::shared_ptr<PathSegmentBase> ArcSegment2D::Clone() const
{
    // The copy constructor carries over every field, so a new field needs no change here.
    return std::make_shared<ArcSegment2D>(*this);
}

std::shared_ptr<PathSegmentBase> ArcSegment2D::Transform(const Matrix2D&) const
{
    // Throws for every matrix, the identity included, so callers must deal with arcs before
    // transforming a list of segments.
    throw Diagnostics::NotImplementedException(QStringLiteral("The method or operation is not implemented."));
}

Rectangle2D ArcSegment2D::ComputeBounds(Point2D fromPoint, Numerics::UFloat strokeThickness) const
{
    const Arc2D arc(fromPoint, Point(), Dimensions(UDouble(_radiusX), UDouble(_radiusY)), _angle, _isLarge,
                    _direction);
    const Rectangle2D bounds = arc.ComputeBounds();
    return strokeThickness > 0 ? bounds.Inflate(strokeThickness) : bounds;
}

} // namespace Kestrova::Shared::Types::Geometry
