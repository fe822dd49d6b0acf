#pragma once

#include "Kv.Shared.Types/Geometry/Line2D.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Numerics/Angle.h"

namespace Kestrova::Shared::Types::Geometry {

// The quadrilateral over a run of text, possibly turned or flowing right to
// left. From a rectangle: Point1 (MinX, MinY), Point2 (MaxX, MinY), Point3
// (MaxX, MaxY), Point4 (MinX, MaxY); Point1 to Point2 is the direction of
// the text, Point1 to Point4 that of the line's height. In the quad's own
// right-flowing frame the text runs along +x and the quad is a rectangle.
class TextQuad2D
{
public:
    constexpr TextQuad2D() noexcept = default;
    constexpr TextQuad2D(Point2D point1, Point2D point2, Point2D point3, Point2D point4) noexcept
        : _point1(point1), _point2(point2), _point3(point3), _point4(point4)
    {
    }

    static constexpr TextQuad2D CreateEmpty() noexcept { return {}; }

    constexpr Point2D Point1() const noexcept { return _point1; }
    constexpr Point2D Point2() const noexcept { return _point2; }
    constexpr Point2D Point3() const noexcept { return _point3; }
    constexpr Point2D Point4() const noexcept { return _point4; }

    // The height direction lies counter-clockwise of the text direction.
    bool IsLeftToRight() const noexcept;
    Numerics::Angle Rotation() const noexcept;
    Rectangle2D Bounds() const noexcept { return Rectangle2D::From({_point1, _point2, _point3, _point4}); }
    // All eight coordinates exactly 0.
    bool IsEmpty() const noexcept;

    // The quad's rectangle in its right-flowing frame; matrix is always
    // overwritten with the transform from the page into that frame.
    Rectangle2D AsRightFlowingRect(Matrix2D& matrix) const noexcept;
    Rectangle2D AsRightFlowingRect() const noexcept;
    TextQuad2D Transform(const Matrix2D& matrix) const noexcept;
    // The smallest quad in this quad's frame that covers both.
    TextQuad2D Union(const TextQuad2D& other) const noexcept;
    friend TextQuad2D operator+(const TextQuad2D& left, const TextQuad2D& right) noexcept
    {
        return left.Union(right);
    }
    // The gap from the end of quad1 to the start of quad2, two quads of one
    // line with the same flow.
    static TextQuad2D CreateSpace(const TextQuad2D& quad1, const TextQuad2D& quad2) noexcept;
    // Tested in the right-flowing frame.
    bool Contains(Point2D point, double tolerance) const noexcept;
    bool IntersectsWith(const Line2D& line, double tolerance) const noexcept;
    // Rotations within tolerance radians and the same direction of flow.
    bool IsSameFlow(const TextQuad2D& other, double tolerance) const noexcept;
    // Whether a selection drag runs against the text: backwards along it
    // (asSingular), else across it towards the quad's negative y.
    bool IsOpposing(const Line2D& selectionLine, bool asSingular) const noexcept;

private:
    Point2D _point1;
    Point2D _point2;
    Point2D _point3;
    Point2D _point4;
};

} // namespace Kestrova::Shared::Types::Geometry
