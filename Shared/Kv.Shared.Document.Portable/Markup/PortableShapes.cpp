/*
 * Measures the tilt of an appearance box and decides whether a point or a line hits a rectangular
 * shape that may be only an outline. Both hit tests refuse bounds without area, then let a filled
 * shape count whole, and only then look at the border.
 */
#include "Kv.Shared.Document.Portable/Markup/PortableShapes.h"

#include "Kv.Shared.Document/Annotations/AnnotationHitTests.h"

namespace Kestrova::Shared::Document::Portable {

using Types::Geometry::Line2D;
using Types::Geometry::Point2D;
using Types::Geometry::Polygon2D;
using Types::Geometry::Rectangle2D;

CurrentBox BoxOf(const Polygon2D& box)
{
    const auto& p = box.Points();
    // The direction of the edge from the first point to the second: (0,0) to (0,10) gives
    // atan2(10, 0), a quarter turn. Fewer than two points, or a result that is not finite, gives
    // 0.
    const double angle = p.size() >= 2 ? std::atan2(p[1].Y() - p[0].Y(), p[1].X() - p[0].X()) : 0.0;
    return {box, Types::Numerics::Angle(std::isfinite(angle) ? angle : 0.0)};
}

namespace {

bool Degenerate(const Rectangle2D& r)
{
    // Negated so that a NaN side also counts as degenerate.
    return !(r.MaxX() > r.MinX() && r.MaxY() > r.MinY());
}

// The band inside the bounds that the border covers: strictly inside
// half the thickness from every side is the hollow interior.
bool InInterior(const Rectangle2D& bounds, double half, Point2D p)
{
    // With bounds from 0 to 100 and a thickness of 4, half is 2: the interior lies between 2 and
    // 98, and a point at exactly 2 is on the border.
    return p.X() > bounds.MinX() + half && p.X() < bounds.MaxX() - half && p.Y() > bounds.MinY() + half &&
           p.Y() < bounds.MaxY() - half;
}

} // namespace

bool HollowHit(const Rectangle2D& bounds, double thickness, bool filled, Point2D p)
{
    if (Degenerate(bounds) || !Annotations::AnnotationHitTests::HitTest(bounds, p))
        return false;
    if (filled)
        return true;
    if (!(thickness > 0))
        return false;
    return !InInterior(bounds, thickness / 2, p);
}

bool HollowHit(const Rectangle2D& bounds, double thickness, bool filled, const Line2D& line)
{
    if (Degenerate(bounds))
        return false;
    if (filled)
        return Annotations::AnnotationHitTests::HitTest(bounds, line);
    if (!(thickness > 0))
        return false;
    const double half = thickness / 2;
    // The interior is convex, so a line with both ends in it never leaves it.
    if (InInterior(bounds, half, line.Point1()) && InInterior(bounds, half, line.Point2()))
        return false;
    const Point2D a(bounds.MinX(), bounds.MinY());
    const Point2D b(bounds.MaxX(), bounds.MinY());
    const Point2D c(bounds.MaxX(), bounds.MaxY());
    const Point2D d(bounds.MinX(), bounds.MaxY());
    for (const Line2D& edge : {Line2D(a, b), Line2D(b, c), Line2D(c, d), Line2D(d, a)})
        if (edge.IntersectsWith(line, 0))
            return true;
    return false;
}

} // namespace Kestrova::Shared::Document::Portable
