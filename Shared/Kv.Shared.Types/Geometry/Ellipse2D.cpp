/*
 * Builds ellipses and measures them from a centre and two radii along the axes. The stored shape
 * never carries a rotation: a turn is an argument to the bounds and extrema queries, which share
 * one half-size formula and so agree on the extents. Newly computed radii go through UDouble
 * before they are stored.
 */
#include "Kv.Shared.Types/Geometry/Ellipse2D.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"

#include <cmath>
#include <numbers>

namespace Kestrova::Shared::Types::Geometry {

using Numerics::UDouble;

Ellipse2D::Ellipse2D(Point2D center, Point2D radius)
    : _center(center), _radius(UDouble(radius.X()), UDouble(radius.Y()))
{
}

Ellipse2D Ellipse2D::FromLineDrag(const Line2D& line, Numerics::UFloat thickness)
{
    const double pen = static_cast<float>(thickness);
    const Rectangle2D box = Rectangle2D(line.Point1(), line.Point2()).Inflate(-pen / 2);
    // With radii of half the box times the square root of 2, a corner satisfies 1/2 + 1/2 = 1 and
    // lies on the ellipse. The pen term adds a quarter of the thickness: width 100 and pen 4 give
    // about 71.7.
    const double radiusX = (box.Width() * std::numbers::sqrt2 + pen / 2) / 2;
    const double radiusY = (box.Height() * std::numbers::sqrt2 + pen / 2) / 2;
    return {box.Center(), UDouble(radiusX), UDouble(radiusY)};
}

UDouble Ellipse2D::Area() const
{
    return UDouble(std::numbers::pi * _radius.Width() * _radius.Height());
}

bool Ellipse2D::Contains(Point2D point) const noexcept
{
    // Keeps a zero radius out of the divisions below.
    if (!HasDimensions())
        return false;
    const double rx = _radius.Width();
    const double ry = _radius.Height();
    const Point2D d = point - _center;
    return d.X() * d.X() / (rx * rx) + d.Y() * d.Y() / (ry * ry) <= 1;
}

Point2D Ellipse2D::Interpolate(Numerics::Angle angle) const noexcept
{
    return {_center.X() + _radius.Width() * std::cos(angle.Radians()),
            _center.Y() + _radius.Height() * std::sin(angle.Radians())};
}

// The plain direction from the centre, so it undoes Interpolate only for a circle or on the axes:
// with radii 4 and 2, Interpolate at 45 degrees gives a point seen at about 26.6 degrees.
Numerics::Angle Ellipse2D::FindAngleOf(Point2D point) const noexcept
{
    return Numerics::Angle(std::atan2(point.Y() - _center.Y(), point.X() - _center.X()));
}

Ellipse2D Ellipse2D::Transform(const Matrix2D& matrix) const
{
    // Two axis radii cannot express a turned ellipse. The comparison is exact, so even a tiny
    // rotation is refused.
    Diagnostics::Guard::IsTrue(matrix.Rotation().Radians() == 0, u"Rotations are not supported at this time.",
                               u"matrix");
    const Point2D center = _center.Transform(matrix);
    // Measuring from the moved centre to the moved end of each axis cancels the translation and
    // never yields a negative radius. The float narrows the result to single precision.
    const float radiusX = center.DistanceTo((_center + Point2D(_radius.Width(), 0)).Transform(matrix));
    const float radiusY = center.DistanceTo((_center + Point2D(0, _radius.Height())).Transform(matrix));
    return {center, UDouble(radiusX), UDouble(radiusY)};
}

namespace {

struct HalfSizes
{
    double x;
    double y;
};

// The farthest reach along x and y of an ellipse turned about its centre. Radii 4 and 2 give 4 and
// 2 unturned, and 2 and 4 after a quarter turn.
HalfSizes RotatedHalfSizes(double rx, double ry, double cos, double sin) noexcept
{
    return {std::sqrt(rx * rx * cos * cos + ry * ry * sin * sin), std::sqrt(rx * rx * sin * sin + ry * ry * cos * cos)};
}

} // namespace

Rectangle2D Ellipse2D::ComputeRotatedBounds(Numerics::Angle rotation) const noexcept
{
    const auto [hx, hy] = RotatedHalfSizes(_radius.Width(), _radius.Height(), std::cos(rotation.Radians()),
                                           std::sin(rotation.Radians()));
    return {_center.X() - hx, _center.Y() - hy, _center.X() + hx, _center.Y() + hy};
}

std::array<Point2D, 4> Ellipse2D::FindExtrema(Numerics::Angle rotation) const noexcept
{
    const double rx = _radius.Width();
    const double ry = _radius.Height();
    const double cos = std::cos(rotation.Radians());
    const double sin = std::sin(rotation.Radians());
    const auto [hx, hy] = RotatedHalfSizes(rx, ry, cos, sin);
    // Couples the axes: it is 0 for a circle or an unturned ellipse, which puts the extrema on the
    // axes through the centre. As d1 is hx squared and d2 is hy squared, the offsets below amount
    // to k / hx and k / hy.
    const double k = (rx * rx - ry * ry) * sin * cos;
    const double d1 = ry * ry * sin * sin + rx * rx * cos * cos;
    const double d2 = ry * ry * cos * cos + rx * rx * sin * sin;
    const double cx = _center.X();
    const double cy = _center.Y();
    return {Point2D(cx + hx, cy + k * hx / d1), Point2D(cx - hx, cy - k * hx / d1), Point2D(cx + k * hy / d2, cy + hy),
            Point2D(cx - k * hy / d2, cy - hy)};
}

} // namespace Kestrova::Shared::Types::Geometry
