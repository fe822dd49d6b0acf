/*
 * Thins a polyline by splitting a range at the point farthest from its chord, until no inner point
 * lies farther away than epsilon; the inner points of such a range are dropped together.
 * DouglasPeucker keeps the open ranges on a stack and gets each distance from PointLineDistance.
 * Indices on the stack refer to the whole span, while the flags are counted from startIndex.
 */
#include "Kv.Shared.Types/Geometry/PathReduction.h"

#include "Kv.Shared.Types/Numerics/UFloat.h"

#include "Kv.Shared.Diagnostics/Guard.h"

#include <cmath>
#include <utility>

namespace Kestrova::Shared::Types::Geometry {

using Diagnostics::Guard;
using Numerics::UFloat;

std::vector<bool> PathReduction::DouglasPeucker(std::span<const Point2D> points, int32_t startIndex,
                                                int32_t lastIndex, float epsilon)
{
    Guard::IsBetween(startIndex, 0, lastIndex, "startIndex");
    Guard::IsInRange(static_cast<size_t>(lastIndex) < points.size(), "lastIndex", "Must be less than the number of points.");

    // With startIndex 3 and lastIndex 7 there are five flags, and point 5 has flag 2.
    std::vector<bool> keep(static_cast<size_t>(lastIndex - startIndex) + 1, true);
    std::vector<std::pair<int32_t, int32_t>> stack{{startIndex, lastIndex}};
    while (!stack.empty()) {
        const auto [s, e] = stack.back();
        stack.pop_back();
        // Below any distance, so that a point on the line is still found.
        float farthestDistance = -1;
        int32_t farthest = -1;
        for (int32_t i = s + 1; i < e; ++i) {
            if (!keep[static_cast<size_t>(i - startIndex)])
                continue;
            const float distance = PointLineDistance(points[static_cast<size_t>(i)], points[static_cast<size_t>(s)],
                                                     points[static_cast<size_t>(e)]);
            if (distance > farthestDistance) {
                farthestDistance = distance;
                farthest = i;
            }
        }
        // Neighbouring indices have no inner point, so such a range is finished.
        if (farthest < 0)
            continue;
        // The split point ends both halves and is inner to neither, so its flag stays set.
        if (farthestDistance > epsilon) {
            stack.emplace_back(s, farthest);
            stack.emplace_back(farthest, e);
        } else {
            for (int32_t i = s + 1; i < e; ++i)
                keep[static_cast<size_t>(i - startIndex)] = false;
        }
    }
    return keep;
}

float PathReduction::PointLineDistance(Point2D point, Point2D start, Point2D end)
{
    if (start.X() == end.X() && start.Y() == end.Y())
        return point.DistanceTo(start);
    const double dx = end.X() - start.X();
    const double dy = end.Y() - start.Y();
    // The area of the parallelogram over the chord, divided by the chord's length, is the height.
    // For (1, 3) and a chord from (0, 0) to (4, 0) that is 12 / 4 = 3.
    const double area = std::abs(dx * (point.Y() - start.Y()) - dy * (point.X() - start.X()));
    return UFloat(static_cast<float>(area / std::sqrt(dx * dx + dy * dy)));
}

} // namespace Kestrova::Shared::Types::Geometry
