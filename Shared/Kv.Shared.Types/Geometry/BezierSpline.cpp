/*
 * Finds Bézier control points for a smooth chain through knots by solving one tridiagonal system
 * for x and one for y. The solution gives the first control point of each gap, and the second ones
 * follow from it.
 */
#include "Kv.Shared.Types/Geometry/BezierSpline.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Shared::Types::Geometry {

using Diagnostics::Guard;

void BezierSpline::GetCurveControlPoints(std::span<const Point2D> points, std::vector<Point2D>& controlPoints1,
                                         std::vector<Point2D>& controlPoints2)
{
    Guard::IsTrue(points.size() >= 2, "At least two knot points required", "points");
    const size_t n = points.size() - 1;
    if (n == 1) {
        // A straight segment: 3·P1 = 2·P0 + P3.
        const Point2D first((2 * points[0].X() + points[1].X()) / 3, (2 * points[0].Y() + points[1].Y()) / 3);
        controlPoints1 = {first};
        controlPoints2 = {Point2D(2 * first.X() - points[0].X(), 2 * first.Y() - points[0].Y())};
        return;
    }

    // The inner rows read x[i-1] + 4·x[i] + x[i+1] = 4·P[i] + 2·P[i+1]. The first and last rows
    // differ because the second derivative is zero at both ends of the chain.
    std::vector<double> rhs(n);
    for (size_t i = 1; i + 1 < n; ++i)
        rhs[i] = 4 * points[i].X() + 2 * points[i + 1].X();
    rhs[0] = points[0].X() + 2 * points[1].X();
    rhs[n - 1] = (8 * points[n - 1].X() + points[n].X()) * 0.5;
    const std::vector<double> x = GetFirstControlPoints(rhs);

    for (size_t i = 1; i + 1 < n; ++i)
        rhs[i] = 4 * points[i].Y() + 2 * points[i + 1].Y();
    rhs[0] = points[0].Y() + 2 * points[1].Y();
    rhs[n - 1] = (8 * points[n - 1].Y() + points[n].Y()) * 0.5;
    const std::vector<double> y = GetFirstControlPoints(rhs);

    // points is still read below, so neither output may be the storage behind it.
    controlPoints1.assign(n, Point2D());
    controlPoints2.assign(n, Point2D());
    for (size_t i = 0; i < n; ++i) {
        controlPoints1[i] = Point2D(x[i], y[i]);
        // Mirroring the next first control point in the shared knot keeps the first derivative
        // continuous there.
        if (i < n - 1)
            controlPoints2[i] = Point2D(2 * points[i + 1].X() - x[i + 1], 2 * points[i + 1].Y() - y[i + 1]);
        else
            controlPoints2[i] = Point2D((points[n].X() + x[n - 1]) / 2, (points[n].Y() + y[n - 1]) / 2);
    }
}

std::vector<double> BezierSpline::GetFirstControlPoints(std::span<const double> rhs)
{
    const size_t m = rhs.size();
    std::vector<double> x(m);
    std::vector<double> tmp(m);
    double b = 2.0;
    x[0] = rhs[0] / b;
    // Knots 0, 1, 2 give rhs = {2, 5}. The forward pass makes x = {1, 4/3} with tmp[1] = 0.5, and
    // the backward pass corrects x[0] to 1/3. The pivot b never falls below 2, so no division
    // fails.
    for (size_t i = 1; i < m; ++i) {
        tmp[i] = 1 / b;
        b = (i < m - 1 ? 4.0 : 3.5) - tmp[i];
        x[i] = (rhs[i] - x[i - 1]) / b;
    }
    for (size_t i = 1; i < m; ++i)
        x[m - i - 1] -= tmp[m - i] * x[m - i];
    return x;
}

} // namespace Kestrova::Shared::Types::Geometry
