/*
 * Converts shapes into typed snap points, and snap points and lines back into plain geometry. It
 * keeps no state between calls.
 */
#include "Kv.Shared.Canvas/Services/Snapping/SnapExtensions.h"

#include "Kv.Shared.Types/Geometry/GeometryExtensions.h"

namespace Kestrova::Shared::Canvas::Services::Snapping {

using Types::Geometry::Point2D;

SnapPoint SnapExtensions::ToSnapPoint(Point2D point, SnapPointType type)
{
    return {point.X(), point.Y(), type};
}

Point2D SnapExtensions::ToPortable(const SnapPoint& point)
{
    // The point's type is dropped, so a round trip needs it supplied again.
    return Point2D(point.X, point.Y);
}

Types::Geometry::Line2D SnapExtensions::ToPortable(const SnapLine& line)
{
    return Types::Geometry::Line2D(line.X1, line.Y1, line.X2, line.Y2);
}

std::vector<SnapPoint> SnapExtensions::GetSnapPoints(const Types::Geometry::Rectangle2D& rectangle,
                                                     const Types::Geometry::Matrix2D& matrix)
{
    // Transforming first gives the corners of a rotated rectangle itself, not those of an upright
    // box around it.
    const Types::Geometry::Polygon2D corners = rectangle.Transform(matrix);
    std::vector<SnapPoint> points;
    // One extra place is for the centre: four corners reserve five.
    points.reserve(corners.Points().size() + 1);
    for (Point2D corner : corners.Points())
        points.push_back(ToSnapPoint(corner, SnapPointType::Corner));
    // The centre comes last and is taken from the transformed corners.
    points.push_back(ToSnapPoint(Types::Geometry::GeometryExtensions::GeometricCenter(corners), SnapPointType::Center));
    return points;
}

std::vector<SnapPoint> SnapExtensions::GetSnapPoints(const Types::Geometry::Polygon2D& polygon)
{
    // A polygon without points gives an empty list, and no centre is added.
    std::vector<SnapPoint> points;
    points.reserve(polygon.Points().size());
    for (Point2D vertex : polygon.Points())
        points.push_back(ToSnapPoint(vertex, SnapPointType::Vertex));
    return points;
}

std::vector<SnapPoint> SnapExtensions::GetSnapPoints(const Types::Geometry::Line2D& line)
{
    // Gives two points even when both ends coincide.
    return {ToSnapPoint(line.Point1(), SnapPointType::Vertex), ToSnapPoint(line.Point2(), SnapPointType::Vertex)};
}

} // namespace Kestrova::Shared::Canvas::Services::Snapping
