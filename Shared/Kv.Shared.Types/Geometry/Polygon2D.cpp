/*
 * Builds polygons from rectangles, strokes and point sets, measures them and tests points against
 * them. The vertex list is the only state, and the closing edge from last vertex back to first is
 * supplied by the loops that need it. The transforming methods leave the polygon alone and return
 * a new one with vertices in the same order, so an index still names the same corner afterwards.
 * Rotation goes through Transform with a matrix.
 */
#include "Kv.Shared.Types/Geometry/Polygon2D.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace Kestrova::Shared::Types::Geometry {

Polygon2D::Polygon2D(const Rectangle2D& rectangle)
    : _points{rectangle.BottomLeft(), rectangle.BottomRight(), rectangle.TopRight(), rectangle.TopLeft()}
{
}

Point2D Polygon2D::operator[](std::size_t index) const
{
    // The index is unsigned, so a negative argument arrives as a huge value and fails this same
    // test.
    if (index >= _points.size())
        throw Diagnostics::ArgumentOutOfRangeException(
            QStringLiteral("index"), QVariant::fromValue(static_cast<qulonglong>(index)),
            QStringLiteral("Index was out of range. Must be non-negative and less than the size of the collection."));
    return _points[index];
}

namespace {

Numerics::UFloat EdgeLength(Point2D from, Point2D to)
{
    const double length = std::sqrt(std::pow(to.X() - from.X(), 2) + std::pow(to.Y() - from.Y(), 2));
    return Numerics::UFloat(static_cast<float>(length));
}

} // namespace

Numerics::UFloat Polygon2D::Perimeter() const
{
    const std::size_t n = _points.size();
    if (n <= 1)
        return {};
    double sum = 0;
    // Edge lengths are rounded to single precision before being added in double. The closing edge
    // follows the loop, so two points count their segment twice: (0,0) and (3,4) give 10.
    for (std::size_t i = 1; i < n; ++i)
        sum += static_cast<float>(EdgeLength(_points[i - 1], _points[i]));
    sum += static_cast<float>(EdgeLength(_points[n - 1], _points[0]));
    return Numerics::UFloat(static_cast<float>(sum));
}

Numerics::UFloat Polygon2D::ComputeSimpleArea() const
{
    const std::size_t n = _points.size();
    if (n <= 2)
        return {};
    double sum = 0;
    // For (0,0), (2,0), (2,1) the terms are 0, 2 and 0, giving an area of 1. A clockwise order
    // only flips the sign, which fabs removes.
    for (std::size_t i = 0; i < n; ++i) {
        const Point2D a = _points[i];
        const Point2D b = _points[(i + 1) % n];
        sum += b.Y() * a.X() - b.X() * a.Y();
    }
    return Numerics::UFloat(static_cast<float>(std::fabs(sum * 0.5)));
}

bool Polygon2D::Contains(Point2D point) const noexcept
{
    const double px = point.X();
    const double py = point.Y();
    if (!Bounds().Contains(px, py, 0))
        return false;
    bool inside = false;
    const std::size_t n = _points.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Point2D a = _points[i];
        const Point2D b = _points[j];
        // The first test holds only when the ends lie on different sides of py, so horizontal
        // edges are skipped and the division never sees equal Y values. Treating a vertex at py as
        // below it keeps two edges that meet there from both counting as a crossing.
        if ((a.Y() > py) != (b.Y() > py) && px < (b.X() - a.X()) * (py - a.Y()) / (b.Y() - a.Y()) + a.X())
            inside = !inside;
    }
    return inside;
}

Polygon2D Polygon2D::Transform(const Matrix2D& matrix) const
{
    std::vector<Point2D> points;
    points.reserve(_points.size());
    for (const Point2D point : _points)
        points.push_back(point.Transform(matrix));
    return Polygon2D(std::move(points));
}

Polygon2D Polygon2D::Translate(Point2D offset) const
{
    std::vector<Point2D> points;
    points.reserve(_points.size());
    for (const Point2D point : _points)
        points.push_back(offset + point);
    return Polygon2D(std::move(points));
}

Polygon2D Polygon2D::Rotate(Numerics::Angle rotation, Point2D center) const
{
    return Transform(Matrix2D::CreateRotation(rotation, center));
}

Polygon2D Polygon2D::CreateFromLineStroke(Point2D p1, Point2D p2, Numerics::UFloat thickness)
{
    // Turns the segment level about its midpoint, boxes it, then turns the box back. From (0,0) to
    // (0,4) with thickness 2, the level ends are (-2,2) and (2,2), the box is (-2,1) to (2,3), and
    // the result starts at (1,0).
    const Point2D center = Rectangle2D(p1, p2).Center();
    const Numerics::Angle angle(std::atan2(p2.Y() - p1.Y(), p2.X() - p1.X()));
    const Point2D q1 = p1.Rotate(-angle, center);
    const Point2D q2 = p2.Rotate(-angle, center);
    const double half = static_cast<double>(static_cast<float>(thickness)) * 0.5;
    const Rectangle2D outline(q1.X(), q1.Y() - half, q2.X(), q2.Y() + half);
    return outline.Rotate(angle, outline.Center());
}

Polygon2D Polygon2D::CreateConvexHull(std::span<const Point2D> points)
{
    std::vector<Point2D> sorted(points.begin(), points.end());
    if (sorted.size() <= 1)
        return Polygon2D(std::move(sorted));
    std::sort(sorted.begin(), sorted.end(), [](Point2D a, Point2D b) {
        const int byX = Numerics::CompareValues(a.X(), b.X());
        return byX != 0 ? byX < 0 : Numerics::CompareValues(a.Y(), b.Y()) < 0;
    });

    // One list grown at both ends: the chain at the back turns one way, the
    // chain at the front the other, and the two meet at the leftmost point.
    std::deque<Point2D> hull;
    // Chain lengths, both counting the rightmost point that seeds the list. Popping only from a
    // length of 2 upwards keeps that shared seed in place.
    std::size_t back = 0;
    std::size_t front = 0;
    for (std::size_t i = sorted.size(); i-- > 0;) {
        const Point2D p = sorted[i];
        while (back >= 2 && hull.size() >= 2) {
            const Point2D e = hull[hull.size() - 1];
            const Point2D q = hull[hull.size() - 2];
            const double c = (e.X() - q.X()) * (p.Y() - e.Y()) - (e.Y() - q.Y()) * (p.X() - e.X());
            // A zero product means three points in line, so the middle one is popped too.
            // Not-a-number ends the loop instead of popping.
            if (!(c >= 0))
                break;
            hull.pop_back();
            --back;
        }
        hull.push_back(p);
        ++back;
        while (front >= 2 && hull.size() >= 2) {
            const Point2D f = hull[0];
            const Point2D q = hull[1];
            const double c = (f.X() - q.X()) * (p.Y() - f.Y()) - (f.Y() - q.Y()) * (p.X() - f.X());
            if (!(c <= 0))
                break;
            hull.pop_front();
            --front;
        }
        // The first point is already in the list from push_back; adding it here as well would
        // double the seed.
        if (front != 0)
            hull.push_front(p);
        ++front;
    }
    // The leftmost point was pushed at both ends, so one copy goes: two points A and B leave A, B,
    // A before this.
    hull.pop_back();
    return Polygon2D(std::vector<Point2D>(hull.begin(), hull.end()));
}

} // namespace Kestrova::Shared::Types::Geometry
