/*
 * Samples a Catmull-Rom spline through the given points, building one four-point segment per gap
 * and writing evenly spaced parameters into a single array.
 */
#include "Kv.Shared.Types/Geometry/CatmullRomSplineUtils.h"

#include "Kv.Shared.Types/Geometry/CatmullRomSpline2D.h"

#include "Kv.Shared.Diagnostics/Guard.h"

#include <cstddef>

namespace Kestrova::Shared::Types::Geometry {

using Diagnostics::Guard;

std::vector<Point2D> CatmullRomSplineUtils::SubdividePoints(std::span<const Point2D> points, int32_t subdivisions)
{
    Guard::IsPositive(subdivisions, "subdivisions");
    const size_t n = points.size();
    if (n < 2)
        return {points.begin(), points.end()};

    const auto count = static_cast<size_t>(subdivisions);
    // Three points with 4 subdivisions give 2·4 + 1 = 9 results, with the knots at 0, 4 and 8.
    std::vector<Point2D> result((n - 1) * count + 1);
    const double step = 1.0 / subdivisions;
    for (size_t i = 0; i + 1 < n; ++i) {
        const CatmullRomSpline2D spline(points[i == 0 ? 0 : i - 1], points[i], points[i + 1],
                                        points[i + 2 < n ? i + 2 : n - 1]);
        // Neighbouring segments share an index: the next one overwrites this one's last point at t
        // = 0, where the spline returns the knot itself.
        for (size_t j = 0; j <= count; ++j)
            result[i * count + j] = spline.Interpolate(static_cast<double>(j) * step);
    }
    return result;
}

} // namespace Kestrova::Shared::Types::Geometry
