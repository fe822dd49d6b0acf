#pragma once

#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Numerics/Angle.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

namespace Kestrova::Shared::Types::Geometry {

class Matrix2D;

// A closed polygon: its vertices in order, the closing edge implied. No
// vertex is validated: any count, repeats, crossings and either orientation.
class Polygon2D
{
public:
    Polygon2D() = default;
    explicit Polygon2D(std::vector<Point2D> points) noexcept : _points(std::move(points)) {}
    Polygon2D(std::initializer_list<Point2D> points) : _points(points) {}
    // The corners from (MinX, MinY), counter-clockwise.
    explicit Polygon2D(const Rectangle2D& rectangle);

    const std::vector<Point2D>& Points() const noexcept { return _points; }
    std::size_t Count() const noexcept { return _points.size(); }
    // Throws ArgumentOutOfRangeException outside 0 .. Count - 1.
    Point2D operator[](std::size_t index) const;
    auto begin() const noexcept { return _points.begin(); }
    auto end() const noexcept { return _points.end(); }

    Rectangle2D Bounds() const noexcept { return Rectangle2D::From(_points); }
    // Closed, in single precision; a not-a-number coordinate throws.
    Numerics::UFloat Perimeter() const;
    // Shoelace area, exact for simple polygons; crossing parts cancel.
    Numerics::UFloat ComputeSimpleArea() const;
    // Even-odd rule; points on an edge may fall either way.
    bool Contains(Point2D point) const noexcept;

    Polygon2D Transform(const Matrix2D& matrix) const;
    Polygon2D Translate(Point2D offset) const;
    Polygon2D Rotate(Numerics::Angle rotation, Point2D center) const;

    // The outline of the segment drawn with a pen thickness wide,
    // counter-clockwise from p1's right-hand end.
    static Polygon2D CreateFromLineStroke(Point2D p1, Point2D p2, Numerics::UFloat thickness);
    // Clockwise from the leftmost (then lowest) point; points on hull edges
    // and repeats are dropped.
    static Polygon2D CreateConvexHull(std::span<const Point2D> points);

private:
    std::vector<Point2D> _points;
};

} // namespace Kestrova::Shared::Types::Geometry
