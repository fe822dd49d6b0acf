/*
 * Holds what the segment kinds share: text built through the virtual AppendAbbreviation, and a
 * curve reduction that measures the curve through the virtual ComputeBounds.
 */
#include "Kv.Shared.Types/Geometry/PathSegmentBase.h"

#include "Kv.Shared.Types/Geometry/LineSegment2D.h"
#include "Kv.Shared.Types/Geometry/PathNumber.h"

#include <cmath>

namespace Kestrova::Shared::Types::Geometry {

QString PathSegmentBase::Abbreviation() const
{
    std::string text;
    AppendAbbreviation(text);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

void PathSegmentBase::AppendPoint(std::string& out, Point2D point)
{
    PathNumber::Append(out, point.X());
    out += ',';
    PathNumber::Append(out, point.Y());
}

std::shared_ptr<PathSegmentBase> PathSegmentBase::ReduceCurve(Point2D currentPoint, double tolerance) const
{
    const Rectangle2D bounds = ComputeBounds(currentPoint, Numerics::UFloat(0));
    // A width or height that is not finite counts as 0, so it cannot force a copy by itself.
    const auto extent = [](double value) { return std::isfinite(value) ? value : 0.0; };
    if (extent(bounds.Width()) >= tolerance || extent(bounds.Height()) >= tolerance)
        return Clone();
    // Small bounds can still have a longer diagonal: at tolerance 5, a curve from (0, 0) to (4, 4)
    // spans about 5.66 and becomes a line.
    if (tolerance > currentPoint.DistanceTo(_point))
        return nullptr;
    return std::make_shared<LineSegment2D>(_point);
}

} // namespace Kestrova::Shared::Types::Geometry
