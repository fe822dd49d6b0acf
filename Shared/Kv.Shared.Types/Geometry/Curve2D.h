#pragma once

#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace Kestrova::Shared::Types::Geometry {

// A cubic Bézier curve from Start through two controls to End.
class Curve2D {
public:
    // How close a split ratio may come to 0 or 1 and still cut.
    static constexpr double DoubleTolerance = 1e-05;
    // The sampling tolerance path segments bound their curves with.
    static constexpr double DefaultTolerance = 0.025;

    Curve2D() = default;
    Curve2D(Point2D start, Point2D control1, Point2D control2, Point2D end)
        : _start(start), _control1(control1), _control2(control2), _end(end)
    {
    }

    Point2D Start() const { return _start; }
    Point2D Control1() const { return _control1; }
    Point2D Control2() const { return _control2; }
    Point2D End() const { return _end; }

    // percentage in [0, 1].
    Point2D Interpolate(double percentage) const;
    Curve2D Transform(const Matrix2D& transform) const;

    // Signed area measure of the control polygon's midpoints; its sign gives
    // Direction.
    double Area() const;
    Geometry::Enumerations::RotationDirection Direction() const;

    // The chord's box, widened by samples every tolerance along the chord
    // when a control point lies outside it. tolerance > 0.
    Rectangle2D ComputeBounds(double tolerance) const;

    // Parameters in [0, 1] where y is 0.
    std::vector<double> Roots() const;
    // Parameters in [0, 1] where the cubic Bézier function of the four
    // control values is 0. Quadratic and linear functions (a cubic
    // coefficient of 0) are solved as such.
    static std::vector<double> FindCubicPolynomialRoots(double coefficientA, double coefficientB,
                                                        double coefficientC, double coefficientD);

    // Sorted parameters where the curve crosses the line through start and
    // end; for a finite line only crossings between start and end.
    std::vector<double> Intersect(Point2D start, Point2D end, bool isInfinite) const;

    // The de Casteljau points: the four controls, the three first-level
    // points, the two second-level points and the point on the curve.
    std::array<Point2D, 10> Hull(double ratio) const;
    // The pieces before and after ratio; nothing when ratio is within
    // DoubleTolerance of 0 or 1. ratio in [0, 1].
    static std::optional<std::pair<Curve2D, Curve2D>> Split(const Curve2D& curve, double ratio);
    // The pieces cut at every ratio that cuts; sorts ratios in place.
    std::vector<Curve2D> Split(std::vector<double>& ratios) const;
    std::vector<Curve2D> Slice(Point2D start, Point2D end, bool isInfinite) const;

    static double Map(double value, double inputStart, double inputEnd, double outputStart, double outputEnd)
    {
        return (outputEnd - outputStart) / (inputEnd - inputStart) * (value - inputStart) + outputStart;
    }

    bool Equals(const Curve2D& other) const;
    int32_t GetHashCode() const;
    friend bool operator==(const Curve2D& a, const Curve2D& b) { return a.Equals(b); }

private:
    Point2D _start;
    Point2D _control1;
    Point2D _control2;
    Point2D _end;
};

} // namespace Kestrova::Shared::Types::Geometry
