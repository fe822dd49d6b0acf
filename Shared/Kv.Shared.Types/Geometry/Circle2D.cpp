/*
 * Intersects circles and derives tangents from those intersections. FindOuterTangents reduces its
 * task to FindTangents, which in turn calls FindIntersections with a helper circle. The order of
 * the two crossing points carries through all three, so changing it in one place breaks the
 * offsets in the last.
 */
#include "Kv.Shared.Types/Geometry/Circle2D.h"

#include "Kv.Shared.Types/Geometry/Matrix2D.h"

#include <algorithm>
#include <cmath>

namespace Kestrova::Shared::Types::Geometry {

using Numerics::UDouble;
using Numerics::UFloat;

bool Circle2D::Contains(Point2D point) const
{
    return static_cast<float>(point.DistanceTo(Center())) <= Radius();
}

Circle2D Circle2D::Transform(const Matrix2D& matrix) const
{
    const Point2D center = Center().Transform(matrix);
    // The radius follows the image of the x direction alone: radius 5 scaled by 2 in x and 3 in y
    // becomes 10.
    return {center, center.DistanceTo((Center() + Point2D(Radius(), 0)).Transform(matrix))};
}

std::optional<std::array<Point2D, 2>> Circle2D::FindIntersections(const Circle2D& circle, UFloat tolerance) const
{
    const Point2D c0 = Center();
    const Point2D c1 = circle.Center();
    const double r0 = Radius();
    const double r1 = circle.Radius();
    const float d = c0.DistanceTo(c1);
    const float radiusDifference = static_cast<float>(std::fabs(r0 - r1));
    if (d > static_cast<float>(r0 + r1) || radiusDifference > d)
        return std::nullopt;
    // Also keeps d = 0 from the divisions below, since concentric circles of different radii have
    // already left above.
    if (d <= tolerance && radiusDifference <= tolerance)
        return std::nullopt;
    // The distance from c0 to the common chord. Radii 5 and centres (0,0) and (8,0) give a = 4 and
    // h = 3, so the result is (4,-3), then (4,3).
    const double a = (r0 * r0 - r1 * r1 + static_cast<double>(d) * d) / (2 * static_cast<double>(d));
    // Touching circles can leave a rounding error below zero here.
    const double h = std::sqrt(std::max(r0 * r0 - a * a, 0.0));
    const Point2D delta = c1 - c0;
    const Point2D foot = c0 + delta * a / d;
    const double ox = h * delta.Y() / d;
    const double oy = h * delta.X() / d;
    return std::array<Point2D, 2>{Point2D(foot.X() + ox, foot.Y() - oy), Point2D(foot.X() - ox, foot.Y() + oy)};
}

std::optional<std::array<Line2D, 2>> Circle2D::FindTangents(Point2D point, UFloat tolerance) const
{
    const double d = static_cast<float>(Center().DistanceTo(point));
    const double r = Radius();
    if (r * r > d * d)
        return std::nullopt;
    // A tangent meets the radius at a right angle, so its length is √(d² - r²), and a circle of
    // that radius around point crosses this one at the touching points. With r = 3 and d = 5 the
    // length is 4.
    const auto touching = FindIntersections(Circle2D(point, UDouble(std::sqrt(d * d - r * r))), tolerance);
    if (!touching)
        return std::nullopt;
    return std::array<Line2D, 2>{Line2D(point, (*touching)[0]), Line2D(point, (*touching)[1])};
}

std::optional<std::array<Line2D, 2>> Circle2D::FindOuterTangents(const Circle2D& circle, UFloat tolerance) const
{
    const bool thisIsSmaller = Radius() <= circle.Radius();
    const Circle2D& small = thisIsSmaller ? *this : circle;
    const Circle2D& large = thisIsSmaller ? circle : *this;
    const Point2D center = small.Center();
    const double radius = small.Radius();
    // Shrinking the larger circle by the smaller radius turns the smaller one into a point. Moving
    // the tangents from that point outward by the same radius gives the common tangents. Equal
    // radii leave a circle of radius 0, whose two tangents coincide until they are shifted to
    // opposite sides.
    const Circle2D reduced(large.Center(), UDouble(large.Radius() - radius));
    const auto tangents = reduced.FindTangents(center, tolerance);
    if (!tangents)
        return std::nullopt;
    const Point2D p = (*tangents)[0].Point2();
    const Point2D v = p - center;
    // The quarter turns go opposite ways because FindTangents returns its touching points in a
    // fixed order, one on each side of the centre line.
    const Point2D offset1 = Point2D(-v.Y(), v.X()) * radius / v.Length();
    const Point2D q = (*tangents)[1].Point2();
    const Point2D w = q - center;
    const Point2D offset2 = Point2D(w.Y(), -w.X()) * radius / w.Length();
    return std::array<Line2D, 2>{Line2D(center + offset1, p + offset1), Line2D(center + offset2, q + offset2)};
}

} // namespace Kestrova::Shared::Types::Geometry
