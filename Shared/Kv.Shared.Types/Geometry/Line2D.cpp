#include "Kv.Shared.Types/Geometry/Line2D.h"

#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Geometry/TextQuad2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kestrova::Shared::Types::Geometry {

namespace {

// The offset (distance, 0) turned by radians, term by term as a rotation.
Point2D TurnedOffset(double distance, double radians) noexcept
{
    const double cos = std::cos(radians);
    const double sin = std::sin(radians);
    return {distance * cos - 0 * sin, 0 * cos + distance * sin};
}

} // namespace

Line2D::Line2D(Point2D point1, double length, Numerics::Angle rotation) noexcept
    : _point1(point1), _point2(point1 + TurnedOffset(length, rotation.Radians()))
{
}

Line2D Line2D::FromCenter(Point2D center, double length, Numerics::Angle rotation) noexcept
{
    const double radians = rotation.Radians();
    return {center + TurnedOffset(-length / 2, radians), center + TurnedOffset(length / 2, radians)};
}

Numerics::UFloat Line2D::Length() const
{
    const Point2D d = AsVector();
    return Numerics::UFloat(static_cast<float>(std::sqrt(std::pow(d.X(), 2) + std::pow(d.Y(), 2))));
}

Rectangle2D Line2D::ToRectangle() const noexcept
{
    return {_point1, _point2};
}

Line2D Line2D::Rotate(Numerics::Angle angle) const noexcept
{
    return {_point1, _point2.Rotate(angle, _point1)};
}

Line2D Line2D::SnapTo(Numerics::Angle interval) const
{
    const Numerics::Angle angle = Angle();
    return Rotate(angle.SnapTo(interval) - angle);
}

Line2D Line2D::WithUniformBounds() const noexcept
{
    const Rectangle2D bounds = ToRectangle();
    const double r = std::min(static_cast<double>(bounds.Width()), static_cast<double>(bounds.Height()));
    switch (Direction()) {
    case Enumerations::Quadrant::Quadrant1:
        return {_point1, _point1 + Point2D(r, r)};
    case Enumerations::Quadrant::Quadrant2:
        return {_point1, _point1 + Point2D(-r, r)};
    case Enumerations::Quadrant::Quadrant3:
        return {_point1, _point1 + Point2D(-r, -r)};
    case Enumerations::Quadrant::Quadrant4:
        break;
    }
    return {_point1, _point1 + Point2D(r, -r)};
}

Line2D Line2D::CutEnd(double subtrahend) const
{
    const double length = static_cast<double>(static_cast<float>(Length())) - subtrahend;
    const Point2D d = AsVector();
    return {_point1, _point1 + TurnedOffset(length, std::atan2(d.Y(), d.X()))};
}

Line2D Line2D::CutStart(double subtrahend) const
{
    return Reverse().CutEnd(subtrahend).Reverse();
}

Line2D Line2D::Inflate(double length) const noexcept
{
    const Point2D d = AsVector();
    const double n = std::sqrt(d.X() * d.X() + d.Y() * d.Y());
    const Point2D half(d.X() / n * length * 0.5, d.Y() / n * length * 0.5);
    return {_point1 - half, _point2 + half};
}

Point2D Line2D::Interpolate(Numerics::ProportionF percentage) const noexcept
{
    const double p = static_cast<float>(percentage);
    return {(_point2.X() - _point1.X()) * p + _point1.X(), (_point2.Y() - _point1.Y()) * p + _point1.Y()};
}

Line2D Line2D::Transform(const Matrix2D& matrix) const noexcept
{
    return {_point1.Transform(matrix), _point2.Transform(matrix)};
}

Line2D Line2D::FitIn(const Rectangle2D& rectangle) const
{
    return {_point1.FitIn(rectangle), _point2.FitIn(rectangle)};
}

Line2D Line2D::FitIn(const TextQuad2D& quad) const
{
    Matrix2D matrix;
    const Rectangle2D rectangle = quad.AsRightFlowingRect(matrix);
    return Transform(matrix).FitIn(rectangle).Transform(matrix.Inverse());
}

Point2D Line2D::Project(Point2D point) const noexcept
{
    double ratio = 0;
    return Project(point, ratio);
}

Point2D Line2D::Project(Point2D point, double& ratio) const noexcept
{
    const Point2D a = _point1;
    const Point2D d = AsVector();
    ratio = ((point.Y() - a.Y()) * d.Y() + (point.X() - a.X()) * d.X()) / (d.Y() * d.Y() + d.X() * d.X());
    return {a.X() + d.X() * ratio, a.Y() + d.Y() * ratio};
}

bool Line2D::IntersectsWith(const Line2D& line, double tolerance) const noexcept
{
    const Point2D r = AsVector();
    const Point2D s = line.AsVector();
    const double d = r.X() * s.Y() - r.Y() * s.X();
    if (tolerance >= std::fabs(d))
        return false;
    const Point2D q = _point1 - line._point1;
    const double t = (q.Y() * s.X() - q.X() * s.Y()) / d;
    const double u = (q.Y() * r.X() - q.X() * r.Y()) / d;
    return !(t < 0 || t > 1 || u < 0 || u > 1);
}

bool Line2D::TryIntersect(const Line2D& line, Point2D& point) const noexcept
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const double x1 = _point1.X();
    const double y1 = _point1.Y();
    const double x2 = _point2.X();
    const double y2 = _point2.Y();
    const double a1 = y2 - y1;
    const double b1 = x1 - x2;
    const double c1 = a1 * x1 + b1 * y1;
    const double a2 = line._point2.Y() - line._point1.Y();
    const double b2 = line._point1.X() - line._point2.X();
    const double c2 = a2 * line._point1.X() + b2 * line._point1.Y();
    const double det = a1 * b2 - a2 * b1;
    if (det == 0) {
        point = {nan, nan};
        return false;
    }
    const double x = (b2 * c1 - c2 * b1) / det;
    const double y = (c2 * a1 - a2 * c1) / det;
    const auto outside = [](double value, double end1, double end2) {
        return Numerics::CompareValues(value, Numerics::FloatMin(end1, end2)) < 0
               || Numerics::CompareValues(value, Numerics::FloatMax(end1, end2)) > 0;
    };
    if (outside(x, x1, x2) || outside(y, y1, y2)) {
        point = {nan, nan};
        return false;
    }
    point = {x, y};
    return true;
}

QString Line2D::ToString() const
{
    return _point1.ToString() + QStringLiteral(" => ") + _point2.ToString();
}

} // namespace Kestrova::Shared::Types::Geometry
