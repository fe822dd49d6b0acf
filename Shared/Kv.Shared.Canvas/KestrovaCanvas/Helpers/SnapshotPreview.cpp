/*
 * Hit-tests a polygon held in memory and gives the fixed property values of the annotation built
 * on it. The line, rectangle and circle tests combine the point test with a walk along the
 * polygon's edges, so they find both shapes that lie inside one another and shapes that only
 * cross. Nothing is cached: a new shape counts from the next call on.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/SnapshotPreview.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers {

using Types::Geometry::Line2D;
using Types::Geometry::Point2D;

namespace {

// The sign tells on which side of the line from o to a the point b lies, and zero means all three
// are in line. For o (0,0), a (4,0), b (2,3) it is 4 * 3 - 0 * 2 = 12.
double Cross(Point2D o, Point2D a, Point2D b)
{
    return (a.X() - o.X()) * (b.Y() - o.Y()) - (a.Y() - o.Y()) * (b.X() - o.X());
}

// Checks only the box around a and b, so p must already be known to lie on their line (Cross is
// 0).
bool OnSegment(Point2D a, Point2D b, Point2D p)
{
    return std::min(a.X(), b.X()) <= p.X() && p.X() <= std::max(a.X(), b.X()) && std::min(a.Y(), b.Y()) <= p.Y() &&
           p.Y() <= std::max(a.Y(), b.Y());
}

bool SegmentsIntersect(Point2D a, Point2D b, Point2D c, Point2D d)
{
    const double d1 = Cross(c, d, a);
    const double d2 = Cross(c, d, b);
    const double d3 = Cross(a, b, c);
    const double d4 = Cross(a, b, d);
    // A true crossing: each segment has its ends on opposite sides of the other.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    // The rest are touches, where an end of one segment lies on the other; overlapping segments in
    // one line are caught here too.
    return (d1 == 0 && OnSegment(c, d, a)) || (d2 == 0 && OnSegment(c, d, b)) || (d3 == 0 && OnSegment(a, b, c)) ||
           (d4 == 0 && OnSegment(a, b, d));
}

double DistanceToSegment(Point2D p, Point2D a, Point2D b)
{
    const double dx = b.X() - a.X();
    const double dy = b.Y() - a.Y();
    const double lengthSquared = dx * dx + dy * dy;
    // t is the place of p's foot along the segment, 0 at a and 1 at b; a segment of no length is
    // treated as the point a. For a (0,0), b (10,0), p (13,4), t is 1.3, clamped to 1, and the
    // distance is 5.
    double t = lengthSquared > 0 ? ((p.X() - a.X()) * dx + (p.Y() - a.Y()) * dy) / lengthSquared : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.X() - (a.X() + t * dx), p.Y() - (a.Y() + t * dy));
}

template <typename F>
bool AnyEdge(const Types::Geometry::Polygon2D& polygon, F&& test)
{
    const auto& points = polygon.Points();
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The modulo adds the closing edge from the last point to the first; without points the
        // loop does not run and the answer is false.
        if (test(points[i], points[(i + 1) % n]))
            return true;
    }
    return false;
}

} // namespace

SnapshotPreview::SnapshotPreview(Types::Geometry::Polygon2D shape, std::shared_ptr<Document::IPage> page)
    : _page(std::move(page)), _shape(std::move(shape))
{
}

Document::Objects::DocumentObjectType SnapshotPreview::ObjectType() const
{
    return Document::Objects::DocumentObjectType::Annotation;
}

Document::Annotations::AnnotationType SnapshotPreview::Type() const
{
    return Document::Annotations::AnnotationType::SnapshotPreview;
}

// Taken anew on each call, so two calls can give different times.
std::optional<QDateTime> SnapshotPreview::DateCreated() const
{
    return QDateTime::currentDateTimeUtc();
}

std::optional<QDateTime> SnapshotPreview::DateModified() const
{
    return QDateTime::currentDateTimeUtc();
}

Types::Numerics::Angle SnapshotPreview::Rotation() const
{
    return Types::Numerics::Angle();
}

Types::Numerics::Proportion SnapshotPreview::Opacity() const
{
    return Types::Numerics::Proportion(1.0);
}

Types::Numerics::UFloat SnapshotPreview::StrokeThickness() const
{
    return Types::Numerics::UFloat(0.0F);
}

bool SnapshotPreview::HitTest(Point2D pagePoint) const
{
    // Fewer than three points enclose no area, so Contains is not asked.
    return _shape.Points().size() >= 3 && _shape.Contains(pagePoint);
}

bool SnapshotPreview::HitTest(const Line2D& pageLine) const
{
    // Catches a line wholly inside the polygon, which crosses no edge.
    if (HitTest(pageLine.Point1()) || HitTest(pageLine.Point2()))
        return true;
    return AnyEdge(_shape, [&](Point2D a, Point2D b) { return SegmentsIntersect(a, b, pageLine.Point1(), pageLine.Point2()); });
}

bool SnapshotPreview::HitTest(const Types::Geometry::Rectangle2D& pageRegion) const
{
    if (!pageRegion.IsValid())
        return false;
    for (const auto& point : _shape.Points()) {
        if (pageRegion.Contains(point))
            return true;
    }
    const Types::Geometry::Polygon2D region(pageRegion);
    for (const auto& corner : region.Points()) {
        if (HitTest(corner))
            return true;
    }
    // Needed when neither holds a corner of the other: a shape over x 0 to 10, y 4 to 6 and a
    // region over x 4 to 6, y 0 to 10 form a cross and meet only at their edges.
    return AnyEdge(_shape, [&](Point2D a, Point2D b) {
        return AnyEdge(region, [&](Point2D c, Point2D d) { return SegmentsIntersect(a, b, c, d); });
    });
}

bool SnapshotPreview::HitTest(const Types::Geometry::Circle2D& circle) const
{
    if (HitTest(circle.Center()))
        return true;
    const double radius = static_cast<double>(circle.Radius());
    // With the centre outside, the circle reaches the polygon only through an edge; just touching
    // it counts as a hit.
    return AnyEdge(_shape, [&](Point2D a, Point2D b) { return DistanceToSegment(circle.Center(), a, b) <= radius; });
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers
