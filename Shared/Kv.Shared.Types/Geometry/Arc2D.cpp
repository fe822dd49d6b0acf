/*
 * Resolves an elliptical arc from its end points into a centre, a start angle and a signed sweep,
 * then answers queries from that result. The constructor settles the shape once as empty, straight
 * or elliptic, and Interpolate and ComputeBounds branch on it. For an elliptic arc it moves half
 * the chord into the ellipse's own frame, enlarges radii that are too short, finds the centre
 * there and turns it back. ComputeLength measures through Interpolate, so it needs no branch of
 * its own.
 */
#include "Kv.Shared.Types/Geometry/Arc2D.h"

#include "Kv.Shared.Types/Numerics/UDouble.h"

#include "Kv.Shared.Diagnostics/Guard.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Kestrova::Shared::Types::Geometry {

using Diagnostics::Guard;
using Numerics::Angle;
using Numerics::UDouble;

namespace {

constexpr double Tau = 2 * std::numbers::pi;

Point2D Rotate(double x, double y, double cosine, double sine)
{
    // Passing the negated sine turns the other way: ComputeTransformPoint enters the ellipse's
    // frame like that, and the constructor leaves it with the plain sine.
    return Point2D(x * cosine - y * sine, x * sine + y * cosine);
}

// x'²/rx² + y'²/ry²: above 1 when the radii cannot join the end points.
double RadiiScale(Point2D p, double rx, double ry)
{
    return p.X() * p.X() / (rx * rx) + p.Y() * p.Y() / (ry * ry);
}

double NormalisedAngle(double radians)
{
    // fmod keeps the sign of its dividend, so -π/2 stays -π/2 here and the next line moves it to
    // 3π/2.
    const double r = std::fmod(radians, Tau);
    return r < 0 ? r + Tau : r;
}

} // namespace

Arc2D::Arc2D(Point2D start, Point2D end, double radiusX, double radiusY, Angle rotation, bool isLarge,
             RotationDirection direction)
    : Arc2D(start, end, Dimensions(UDouble(radiusX), UDouble(radiusY)), rotation, isLarge, direction)
{
}

Arc2D::Arc2D(Point2D start, Point2D end, Dimensions radius, Angle rotation, bool isLarge,
             RotationDirection direction)
    : _startPoint(start), _endPoint(end), _ellipse(start, radius), _rotation(rotation), _isLarge(isLarge),
      _direction(direction)
{
    double rx = radius.Width();
    double ry = radius.Height();
    if (start == end) {
        // The angles keep their defaults and the ellipse stays centred on the start point;
        // Interpolate returns that point for every t.
        _shape = Shape::Empty;
        return;
    }
    // Written as a negation so that a not-a-number radius would also end up here instead of
    // reaching the divisions below.
    if (!(rx > 0 && ry > 0)) {
        _shape = Shape::Straight;
        _ellipse = Ellipse2D(Point2D((start.X() + end.X()) / 2, (start.Y() + end.Y()) / 2), radius);
        return;
    }

    const Point2D p = ComputeTransformPoint(start, end, Point2D(rx, ry), rotation);
    const double lambda = RadiiScale(p, rx, ry);
    // Ends (0,0) and (4,0) with both radii 1 give p = (-2,0) and lambda = 4, so both radii double
    // to 2 and just span the chord. Using one factor for both keeps the ellipse's proportions.
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const Point2D c = ComputeTransformCenter(p, Point2D(rx, ry), isLarge, direction);

    const double phi = rotation.Radians();
    const Point2D turned = Rotate(c.X(), c.Y(), std::cos(phi), std::sin(phi));
    const Point2D center(turned.X() + (start.X() + end.X()) / 2, turned.Y() + (start.Y() + end.Y()) / 2);

    // Dividing by the radii maps the ellipse onto the unit circle, where u points to the start and
    // v to the end. The angles are therefore the ones Interpolate feeds to cos and sin, not those
    // seen from the centre.
    const double ux = (p.X() - c.X()) / rx;
    const double uy = (p.Y() - c.Y()) / ry;
    const double vx = (-p.X() - c.X()) / rx;
    const double vy = (-p.Y() - c.Y()) / ry;
    _startAngle = Angle(std::atan2(uy, ux));
    // atan2 yields the shorter turn from u to v, between -π and π. When its sign disagrees with
    // the direction, a full turn is added or taken away, so a short turn of -π/2 becomes 3π/2 for
    // a clockwise arc.
    double delta = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    if (!SweepFlag(direction) && delta > 0)
        delta -= Tau;
    else if (SweepFlag(direction) && delta < 0)
        delta += Tau;
    _sweepAngle = Angle(std::fmod(delta, Tau));
    _ellipse = Ellipse2D(center, Dimensions(UDouble(rx), UDouble(ry)));
}

Point2D Arc2D::ComputeTransformPoint(Point2D start, Point2D end, Point2D size, Angle rotation)
{
    if (start == end)
        return start;
    if (size.X() == 0 && size.Y() == 0)
        return Point2D((start.X() + end.X()) / 2, (start.Y() + end.Y()) / 2);
    const double phi = rotation.Radians();
    return Rotate((start.X() - end.X()) / 2, (start.Y() - end.Y()) / 2, std::cos(phi), -std::sin(phi));
}

Point2D Arc2D::ComputeTransformCenter(Point2D transformPoint, Point2D size, bool isLarge,
                                      RotationDirection direction)
{
    double rx = size.X();
    double ry = size.Y();
    const double x1 = transformPoint.X();
    const double y1 = transformPoint.Y();
    // Repeats the constructor's correction because this static method can be called with raw
    // radii.
    const double lambda = RadiiScale(transformPoint, rx, ry);
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // No chord or no radius: the centre is the chord's midpoint.
    if (!(denominator > 0) || !(rx > 0 && ry > 0))
        return Point2D(0, 0);
    // Two centres fit the chord, and the flags pick one. For (0,0) to (2,0) with radii √2, small
    // and clockwise, the flags differ, so coef = 1 and c = (0,1): the centre is (1,1) and the
    // sweep is π/2.
    const double sign = isLarge == SweepFlag(direction) ? -1.0 : 1.0;
    const double coef = sign * std::sqrt(std::max(0.0, (rx * rx * ry * ry - denominator) / denominator));
    return Point2D(coef * rx * y1 / ry, -coef * ry * x1 / rx);
}

Point2D Arc2D::Interpolate(double t) const
{
    switch (_shape) {
    case Shape::Empty:
        return _startPoint;
    case Shape::Straight:
        return Point2D(_startPoint.X() + (_endPoint.X() - _startPoint.X()) * t,
                       _startPoint.Y() + (_endPoint.Y() - _startPoint.Y()) * t);
    case Shape::Elliptic:
        break;
    }
    const double theta = _startAngle.Radians() + t * _sweepAngle.Radians();
    const double phi = _rotation.Radians();
    const Point2D p = Rotate(_ellipse.Radius().Width() * std::cos(theta), _ellipse.Radius().Height() * std::sin(theta),
                             std::cos(phi), std::sin(phi));
    return Point2D(p.X() + _ellipse.Center().X(), p.Y() + _ellipse.Center().Y());
}

double Arc2D::ComputeLength(uint32_t resolution) const
{
    Guard::IsPositive(resolution, "resolution");
    double length = 0;
    Point2D previous = Interpolate(0);
    for (uint32_t i = 1; i <= resolution; ++i) {
        // Dividing the index, rather than adding up a step, makes the last t exactly 1.
        const Point2D next = Interpolate(static_cast<double>(i) / resolution);
        length += previous.DistanceTo(next);
        previous = next;
    }
    return length;
}

Rectangle2D Arc2D::ComputeBounds() const
{
    Rectangle2D bounds(_startPoint.X(), _startPoint.Y(), _endPoint.X(), _endPoint.Y());
    if (_shape != Shape::Elliptic)
        return bounds;

    // Ends ordered so that the arc runs from a to b with increasing angle.
    const bool increasing = SweepFlag(_direction);
    const Point2D a = increasing ? _startPoint : _endPoint;
    const Point2D b = increasing ? _endPoint : _startPoint;
    const Point2D c = _ellipse.Center();
    const auto angleOf = [&](Point2D p) { return NormalisedAngle(std::atan2(p.Y() - c.Y(), p.X() - c.X())); };
    const double from = angleOf(a);
    double to = angleOf(b);
    // An arc from 350° to 20° gets the range 350° to 380°. An extremum at 0° is then lifted to
    // 360° and counts, while one at 90° becomes 450° and is left out.
    if (to <= from)
        to += Tau;
    for (const Point2D e : _ellipse.FindExtrema(_rotation)) {
        double angle = angleOf(e);
        if (angle < from)
            angle += Tau;
        if (angle < to)
            bounds = bounds.Union(e);
    }
    return bounds;
}

} // namespace Kestrova::Shared::Types::Geometry
