#pragma once

#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Numerics/Angle.h"
#include "Kv.Shared.Types/Numerics/FloatHash.h"
#include "Kv.Shared.Types/Numerics/ProportionF.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace Kestrova::Shared::Types::Geometry {

class Matrix2D;
class Rectangle2D;
class TextQuad2D;

// A directed segment from Point1 to Point2. Nothing is normalised: the points
// keep their order and may coincide.
class Line2D
{
public:
    constexpr Line2D() noexcept = default;
    constexpr Line2D(double x1, double y1, double x2, double y2) noexcept : _point1(x1, y1), _point2(x2, y2) {}
    constexpr Line2D(Point2D point1, Point2D point2) noexcept : _point1(point1), _point2(point2) {}
    // From point1, length long, at rotation.
    Line2D(Point2D point1, double length, Numerics::Angle rotation) noexcept;

    // Centred on center.
    static Line2D FromCenter(Point2D center, double length, Numerics::Angle rotation) noexcept;
    static constexpr Line2D CreateHorizontal(double y, double x1, double x2) noexcept { return {x1, y, x2, y}; }
    static constexpr Line2D CreateVertical(double x, double y1, double y2) noexcept { return {x, y1, x, y2}; }

    constexpr Point2D Point1() const noexcept { return _point1; }
    constexpr Point2D Point2() const noexcept { return _point2; }

    // The smaller and larger x and y; not-a-number in either gives not-a-number.
    // Top is the smaller y, unlike a rectangle's y-up top.
    double Left() const noexcept { return Numerics::FloatMin(_point1.X(), _point2.X()); }
    double Right() const noexcept { return Numerics::FloatMax(_point1.X(), _point2.X()); }
    double Top() const noexcept { return Numerics::FloatMin(_point1.Y(), _point2.Y()); }
    double Bottom() const noexcept { return Numerics::FloatMax(_point1.Y(), _point2.Y()); }
    constexpr Enumerations::Quadrant Direction() const noexcept { return AsVector().Quadrant(); }
    Numerics::Angle Angle() const noexcept { return AsVector().Angle(); }
    // In single precision; a not-a-number coordinate throws.
    Numerics::UFloat Length() const;
    constexpr Line2D Reverse() const noexcept { return {_point2, _point1}; }
    constexpr Point2D MidPoint() const noexcept { return (_point1 + _point2) * 0.5; }

    constexpr Point2D AsVector() const noexcept { return _point2 - _point1; }
    constexpr Line2D Translate(Point2D offset) const noexcept { return {_point1 + offset, _point2 + offset}; }
    friend constexpr Line2D operator+(const Line2D& line, Point2D offset) noexcept { return line.Translate(offset); }
    friend constexpr Line2D operator-(const Line2D& line, Point2D offset) noexcept { return line.Translate(-offset); }
    Rectangle2D ToRectangle() const noexcept;
    // Point2 turned about Point1.
    Line2D Rotate(Numerics::Angle angle) const noexcept;
    // Turned about Point1 to the nearest multiple of interval.
    Line2D SnapTo(Numerics::Angle interval) const;
    // The 45-degree diagonal of the largest square from Point1 towards Point2.
    Line2D WithUniformBounds() const noexcept;
    // Shorter by subtrahend at the end (or the start); a longer subtrahend
    // passes the fixed point, a negative one lengthens.
    Line2D CutEnd(double subtrahend) const;
    Line2D CutStart(double subtrahend) const;
    // Longer by length in total, half at each end.
    Line2D Inflate(double length) const noexcept;
    Point2D Interpolate(Numerics::ProportionF percentage) const noexcept;
    Line2D Transform(const Matrix2D& matrix) const noexcept;
    // Both points clamped into the rectangle, or into the quad in its
    // right-flowing frame; throws ArgumentException when there are no dimensions.
    Line2D FitIn(const Rectangle2D& rectangle) const;
    Line2D FitIn(const TextQuad2D& quad) const;
    // The foot of the perpendicular on the infinite line; ratio is its
    // position, below 0 or above 1 beyond the ends.
    Point2D Project(Point2D point) const noexcept;
    Point2D Project(Point2D point, double& ratio) const noexcept;
    // Whether the segments cross; end points touching count, parallel and
    // collinear segments (|cross| <= tolerance) do not.
    bool IntersectsWith(const Line2D& line, double tolerance) const noexcept;
    // The crossing of the two infinite lines when it lies within this
    // segment's box; else false and (NaN, NaN).
    bool TryIntersect(const Line2D& line, Point2D& point) const noexcept;

    bool Equals(const Line2D& other) const noexcept { return *this == other; }
    friend bool operator==(const Line2D& a, const Line2D& b) noexcept
    {
        return a._point1 == b._point1 && a._point2 == b._point2;
    }
    std::int32_t GetHashCode() const noexcept
    {
        return Numerics::CombineHash(_point1.GetHashCode(), _point2.GetHashCode());
    }

    // "(x1, y1) => (x2, y2)".
    QString ToString() const;

private:
    Point2D _point1;
    Point2D _point2;
};

} // namespace Kestrova::Shared::Types::Geometry

template <>
struct std::hash<Kestrova::Shared::Types::Geometry::Line2D>
{
    std::size_t operator()(const Kestrova::Shared::Types::Geometry::Line2D& line) const noexcept
    {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(line.GetHashCode()));
    }
};
