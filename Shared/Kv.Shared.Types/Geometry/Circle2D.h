#pragma once

#include "Kv.Shared.Types/Geometry/Ellipse2D.h"
#include "Kv.Shared.Types/Geometry/Line2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Numerics/Angle.h"
#include "Kv.Shared.Types/Numerics/UDouble.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <array>
#include <optional>

namespace Kestrova::Shared::Types::Geometry {

class Matrix2D;

// A circle, with intersections and tangents for drawing tools. Distances
// are compared in single precision, as the canvas measures them.
class Circle2D
{
public:
    Circle2D() noexcept = default;
    Circle2D(Point2D center, Numerics::UDouble radius) noexcept : _ellipse(center, radius, radius) {}
    Circle2D(Point2D center, Numerics::UFloat radius) : Circle2D(center, Numerics::UDouble(radius)) {}
    Circle2D(double centerX, double centerY, Numerics::UDouble radius) noexcept
        : Circle2D(Point2D(centerX, centerY), radius)
    {
    }
    Circle2D(double centerX, double centerY, Numerics::UFloat radius) : Circle2D(Point2D(centerX, centerY), radius) {}

    Point2D Center() const noexcept { return _ellipse.Center(); }
    Numerics::UDouble Radius() const noexcept { return Numerics::UDouble(_ellipse.Radius().Width()); }
    Numerics::UDouble Diameter() const { return _ellipse.Width(); }
    Rectangle2D Bounds() const noexcept { return _ellipse.Bounds(); }
    Numerics::UDouble Area() const { return _ellipse.Area(); }
    operator Ellipse2D() const noexcept { return _ellipse; }

    // The boundary counts.
    bool Contains(Point2D point) const;
    Circle2D Translate(Point2D offset) const noexcept { return {Center() + offset, Radius()}; }
    Numerics::Angle FindAngleOf(Point2D point) const noexcept { return _ellipse.FindAngleOf(point); }
    // The image of the centre, with the image of one radius as radius.
    Circle2D Transform(const Matrix2D& matrix) const;

    // The two crossing points (the touching point twice); none when the
    // circles are apart, nested or coincide within tolerance.
    std::optional<std::array<Point2D, 2>> FindIntersections(const Circle2D& circle, Numerics::UFloat tolerance) const;
    // The lines from point to where they touch the circle; none from inside.
    std::optional<std::array<Line2D, 2>> FindTangents(Point2D point, Numerics::UFloat tolerance) const;
    // The two outer common tangents, each from where it touches the smaller
    // circle (this one when the radii are equal) to where it touches the other.
    std::optional<std::array<Line2D, 2>> FindOuterTangents(const Circle2D& circle, Numerics::UFloat tolerance) const;

private:
    Ellipse2D _ellipse;
};

} // namespace Kestrova::Shared::Types::Geometry
