#pragma once

#include "Kv.Shared.Types/Geometry/Dimensions.h"
#include "Kv.Shared.Types/Geometry/Line2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Numerics/Angle.h"
#include "Kv.Shared.Types/Numerics/UDouble.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <array>

namespace Kestrova::Shared::Types::Geometry {

class Matrix2D;

// An axis-aligned ellipse: Radius holds the x radius as Width and the y
// radius as Height.
class Ellipse2D
{
public:
    Ellipse2D() noexcept = default;
    Ellipse2D(Point2D center, Dimensions radius) noexcept : _center(center), _radius(radius) {}
    // Throws ArgumentOutOfRangeException for a negative radius.
    Ellipse2D(Point2D center, Point2D radius);
    Ellipse2D(Point2D center, Numerics::UDouble radiusX, Numerics::UDouble radiusY) noexcept
        : _center(center), _radius(radiusX, radiusY)
    {
    }

    // The ellipse drawn by dragging a box from Point1 to Point2 with a pen
    // thickness wide: it passes near the box's corners.
    static Ellipse2D FromLineDrag(const Line2D& line, Numerics::UFloat thickness);

    Point2D Center() const noexcept { return _center; }
    const Dimensions& Radius() const noexcept { return _radius; }
    Numerics::UDouble Width() const { return Numerics::UDouble(2 * _radius.Width()); }
    Numerics::UDouble Height() const { return Numerics::UDouble(2 * _radius.Height()); }
    Numerics::UDouble Area() const;
    bool IsCircle() const noexcept { return _radius.Width() == _radius.Height(); }
    bool HasDimensions() const noexcept { return _radius.Width() * _radius.Height() > 0; }
    Rectangle2D Bounds() const noexcept
    {
        return Rectangle2D::FromEllipse(_center, _radius.Width(), _radius.Height());
    }

    // The boundary counts; an ellipse without dimensions contains nothing.
    bool Contains(Point2D point) const noexcept;
    // The point at the angle of the ellipse's parametric form.
    Point2D Interpolate(Numerics::Angle angle) const noexcept;
    Ellipse2D Translate(Point2D offset) const noexcept { return {_center + offset, _radius}; }
    Numerics::Angle FindAngleOf(Point2D point) const noexcept;
    // Only for matrices without rotation; throws ArgumentException otherwise.
    Ellipse2D Transform(const Matrix2D& matrix) const;
    // The bounds of the ellipse turned about its centre.
    Rectangle2D ComputeRotatedBounds(Numerics::Angle rotation) const noexcept;
    // The rightmost, leftmost, top and bottom points of the turned ellipse.
    std::array<Point2D, 4> FindExtrema(Numerics::Angle rotation) const noexcept;

private:
    Point2D _center;
    Dimensions _radius;
};

} // namespace Kestrova::Shared::Types::Geometry
