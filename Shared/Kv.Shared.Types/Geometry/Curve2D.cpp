/*
 * Evaluates, measures, intersects and splits a cubic Bézier curve held as four points. Intersect
 * turns a line onto the x axis, so that crossings become roots of a cubic in the curve parameter,
 * and Slice passes those parameters to Split. Hull computes the intermediate points from which
 * Split assembles both halves. Parameters run from 0 to 1 throughout, and roots outside that range
 * are dropped as they are found.
 */
#include "Kv.Shared.Types/Geometry/Curve2D.h"

#include "Kv.Shared.Types/Numerics/FloatHash.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Guard.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Kestrova::Shared::Types::Geometry {

using Diagnostics::ArgumentOutOfRangeException;
using Diagnostics::Guard;
using Geometry::Enumerations::RotationDirection;

namespace {

constexpr double MaxSamples = 65536;

Point2D Lerp(Point2D a, Point2D b, double t)
{
    return Point2D(a.X() + (b.X() - a.X()) * t, a.Y() + (b.Y() - a.Y()) * t);
}

void KeepInUnitRange(std::vector<double>& roots, double t)
{
    // Not-a-number fails both comparisons and is dropped too.
    if (t >= 0 && t <= 1)
        roots.push_back(t);
}

// a·t² + b·t + c = 0, ascending; nothing for a constant function.
void SolveQuadratic(double a, double b, double c, std::vector<double>& roots)
{
    // A zero a would divide by zero below, so the linear case is solved on its own.
    if (a == 0) {
        if (b != 0)
            KeepInUnitRange(roots, -c / b);
        return;
    }
    const double discriminant = b * b - 4 * a * c;
    if (discriminant < 0)
        return;
    if (discriminant == 0) {
        KeepInUnitRange(roots, -b / (2 * a));
        return;
    }
    // The form without cancellation between b and the root.
    const double q = -0.5 * (b + std::copysign(std::sqrt(discriminant), b));
    // For t² - 0.75t + 0.125 the square root is 0.25 and q = 0.5, giving 0.5 and 0.125 / 0.5 =
    // 0.25, which the swap puts in order. A positive discriminant keeps q away from zero.
    double t1 = q / a;
    double t2 = c / q;
    if (t2 < t1)
        std::swap(t1, t2);
    KeepInUnitRange(roots, t1);
    KeepInUnitRange(roots, t2);
}

} // namespace

Point2D Curve2D::Interpolate(double percentage) const
{
    Guard::IsBetween(percentage, 0.0, 1.0, "percentage");
    const double t = percentage;
    const double u = 1 - t;
    const double a = u * u * u;
    const double b = 3 * u * u * t;
    const double c = 3 * u * t * t;
    const double d = t * t * t;
    return Point2D(a * _start.X() + b * _control1.X() + c * _control2.X() + d * _end.X(),
                   a * _start.Y() + b * _control1.Y() + c * _control2.Y() + d * _end.Y());
}

Curve2D Curve2D::Transform(const Matrix2D& transform) const
{
    return Curve2D(_start.Transform(transform), _control1.Transform(transform), _control2.Transform(transform),
                   _end.Transform(transform));
}

double Curve2D::Area() const
{
    // The polyline start, a, b, end stands in for the curve, and each bracket is a signed
    // trapezoid against the x axis. Reversing the curve flips the sign, which Direction relies on.
    const Point2D a = Lerp(_start, _control1, 0.5);
    const Point2D b = Lerp(_control2, _end, 0.5);
    return ((_start.X() - a.X()) * (_start.Y() + a.Y()) + (a.X() - b.X()) * (a.Y() + b.Y())
            + (b.X() - _end.X()) * (b.Y() + _end.Y()))
        * 6 / 10;
}

RotationDirection Curve2D::Direction() const
{
    // An area of exactly zero counts as clockwise.
    return Area() < 0 ? RotationDirection::CounterClockwise : RotationDirection::Clockwise;
}

Rectangle2D Curve2D::ComputeBounds(double tolerance) const
{
    Guard::IsPositive(tolerance, "tolerance");
    const float chord = _start.DistanceTo(_end);
    const Rectangle2D box(_start.X(), _start.Y(), _end.X(), _end.Y());
    if (tolerance >= chord)
        return box;
    // The curve stays inside the convex hull of its four points, so control points within the box
    // of the ends cannot push it out.
    if (box.Contains(_control1, 0) && box.Contains(_control2, 0))
        return box;

    // The sample count is bounded, so that a huge or infinite chord cannot
    // stall the loop.
    const double step = std::max(tolerance / chord, 1.0 / MaxSamples);
    double minX = _start.X();
    double minY = _start.Y();
    double maxX = minX;
    double maxY = minY;
    // A chord of 100 and a tolerance of 0.5 give steps of 0.005. The end point is not sampled, but
    // the box in the final union already covers it.
    for (double t = step; t < 1; t += step) {
        const Point2D p = Interpolate(t);
        minX = std::min(minX, p.X());
        minY = std::min(minY, p.Y());
        maxX = std::max(maxX, p.X());
        maxY = std::max(maxY, p.Y());
    }
    return box.Union(Rectangle2D(minX, minY, maxX, maxY));
}

std::vector<double> Curve2D::Roots() const
{
    return FindCubicPolynomialRoots(_start.Y(), _control1.Y(), _control2.Y(), _end.Y());
}

// The arguments are the Bézier ordinates of the cubic, not its power coefficients. With three real
// roots the order is largest, smallest, middle, so callers that need them ascending must sort.
std::vector<double> Curve2D::FindCubicPolynomialRoots(double coefficientA, double coefficientB, double coefficientC,
                                                      double coefficientD)
{
    const double pa = coefficientA;
    const double pb = coefficientB;
    const double pc = coefficientC;
    const double pd = coefficientD;
    std::vector<double> roots;

    // f(t) = d·t³ + e·t² + f·t + pa in the power basis.
    const double d = -pa + 3 * pb - 3 * pc + pd;
    const double e = 3 * pa - 6 * pb + 3 * pc;
    const double f = -3 * pa + 3 * pb;
    const double scale = std::max({std::abs(pa), std::abs(pb), std::abs(pc), std::abs(pd)});
    // Dividing by a cubic coefficient of (almost) nothing would lose every
    // root of a quadratic or straight curve.
    if (std::abs(d) <= scale * 1e-12) {
        SolveQuadratic(e, f, pa, roots);
        return roots;
    }

    const double a = e / d;
    const double b = f / d;
    const double c = pa / d;
    // Substituting t = s - a/3 removes the square term and leaves s³ + p·s + q = 0; every root
    // below subtracts a/3 to undo it.
    const double p = (3 * b - a * a) / 3;
    const double q = (2 * a * a * a - 9 * a * b + 27 * c) / 27;
    const double q2 = q / 2;
    const double discriminant = std::pow(p / 3, 3) + q2 * q2;

    if (discriminant < 0) {
        // A negative discriminant needs p < 0, so m and r are positive and the division is sound.
        // The clamp keeps rounding from pushing the argument outside the domain of acos.
        const double m = -p / 3;
        const double r = std::sqrt(m * m * m);
        const double cosPhi = std::clamp(-q / (2 * r), -1.0, 1.0);
        const double phi = std::acos(cosPhi);
        const double t1 = 2 * std::cbrt(r);
        KeepInUnitRange(roots, t1 * std::cos(phi / 3) - a / 3);
        KeepInUnitRange(roots, t1 * std::cos((phi + 2 * std::numbers::pi) / 3) - a / 3);
        KeepInUnitRange(roots, t1 * std::cos((phi + 4 * std::numbers::pi) / 3) - a / 3);
    } else if (discriminant == 0) {
        const double u = -std::cbrt(q2);
        KeepInUnitRange(roots, 2 * u - a / 3);
        KeepInUnitRange(roots, -u - a / 3);
    } else {
        const double s = std::sqrt(discriminant);
        // One real root. Ordinates -1, -1, -1, 7 mean 8t³ - 1: q2 = -1/16 and s = 1/16, so the
        // result is the cube root of 1/8, which is 0.5.
        KeepInUnitRange(roots, std::cbrt(s - q2) - std::cbrt(s + q2) - a / 3);
    }
    return roots;
}

std::vector<double> Curve2D::Intersect(Point2D start, Point2D end, bool isInfinite) const
{
    const double dx = end.X() - start.X();
    const double dy = end.Y() - start.Y();
    const double length = std::sqrt(dx * dx + dy * dy);
    // Without a length the line has no direction, and the divisions below would fail.
    if (!(length > 0))
        return {};

    // Move start to the origin and turn the line onto the positive x axis.
    const double cosine = dx / length;
    const double sine = dy / length;
    const auto along = [&](Point2D p) { return (p.X() - start.X()) * cosine + (p.Y() - start.Y()) * sine; };
    const auto across = [&](Point2D p) { return (p.Y() - start.Y()) * cosine - (p.X() - start.X()) * sine; };

    std::vector<double> roots
        = FindCubicPolynomialRoots(across(_start), across(_control1), across(_control2), across(_end));
    std::sort(roots.begin(), roots.end());
    if (isInfinite)
        return roots;

    // Only the position along the line matters now, so y is left at 0. A crossing is kept when it
    // falls between 0 and length, with a little slack so that rounding does not lose hits at the
    // segment's ends.
    const Curve2D turned(Point2D(along(_start), 0), Point2D(along(_control1), 0), Point2D(along(_control2), 0),
                         Point2D(along(_end), 0));
    const double slack = length * 1e-12;
    std::erase_if(roots, [&](double t) {
        const double x = turned.Interpolate(t).X();
        return x < -slack || x > length + slack;
    });
    return roots;
}

// De Casteljau's construction in a fixed layout: 0 to 3 are the control points, 4 to 6 the first
// interpolation, 7 and 8 the second, and 9 the point on the curve. Split addresses these indices
// directly.
std::array<Point2D, 10> Curve2D::Hull(double ratio) const
{
    const double t = ratio;
    const Point2D q0 = Lerp(_start, _control1, t);
    const Point2D q1 = Lerp(_control1, _control2, t);
    const Point2D q2 = Lerp(_control2, _end, t);
    const Point2D r0 = Lerp(q0, q1, t);
    const Point2D r1 = Lerp(q1, q2, t);
    return {_start, _control1, _control2, _end, q0, q1, q2, r0, r1, Lerp(r0, r1, t)};
}

std::optional<std::pair<Curve2D, Curve2D>> Curve2D::Split(const Curve2D& curve, double ratio)
{
    // The negated test rejects not-a-number as well.
    if (!(ratio >= 0 && ratio <= 1))
        throw ArgumentOutOfRangeException();
    if (ratio < DoubleTolerance || ratio > 1 - DoubleTolerance)
        return std::nullopt;
    const auto p = curve.Hull(ratio);
    return std::pair{Curve2D(p[0], p[4], p[7], p[9]), Curve2D(p[9], p[8], p[6], p[3])};
}

std::vector<Curve2D> Curve2D::Split(std::vector<double>& ratios) const
{
    // Sorts the caller's vector in place. The order is needed because each cut is made in what the
    // previous cut left over.
    std::sort(ratios.begin(), ratios.end(), [](double a, double b) {
        // Not-a-number first, so the order stays strict.
        return std::isnan(a) ? !std::isnan(b) : a < b;
    });
    std::vector<Curve2D> pieces;
    Curve2D remaining = *this;
    double p = 0;
    for (const double r : ratios) {
        // Rescales the ratio to the remaining piece: for 0.25 and 0.5 the second cut falls at 0.25
        // / 0.75 = 1/3 of the rest.
        const double t = (r - p) / (1 - p);
        const auto parts = Split(remaining, t);
        // Repeated ratios map to 0 and are skipped, as are cuts at the very ends. p must then stay
        // put, since remaining has not changed.
        if (!parts)
            continue;
        pieces.push_back(parts->first);
        remaining = parts->second;
        p = r;
    }
    pieces.push_back(remaining);
    return pieces;
}

std::vector<Curve2D> Curve2D::Slice(Point2D start, Point2D end, bool isInfinite) const
{
    // Without a crossing the list is empty, and the result is the whole curve as one piece.
    std::vector<double> ratios = Intersect(start, end, isInfinite);
    return Split(ratios);
}

bool Curve2D::Equals(const Curve2D& other) const
{
    return _start == other._start && _control1 == other._control1 && _control2 == other._control2
        && _end == other._end;
}

int32_t Curve2D::GetHashCode() const
{
    // Covers the same four points that Equals compares, so the two must change together.
    int32_t hash = _start.GetHashCode();
    hash = Numerics::CombineHash(hash, _control1.GetHashCode());
    hash = Numerics::CombineHash(hash, _control2.GetHashCode());
    return Numerics::CombineHash(hash, _end.GetHashCode());
}

} // namespace Kestrova::Shared::Types::Geometry
