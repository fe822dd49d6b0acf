/*
 * Thins polylines by repeatedly splitting them at the point farthest from a chord. Each non-empty
 * path is flattened into one list of points, passed through Thin, and written back as one move
 * followed by lines. The list is reused from path to path, and a segment that is neither move nor
 * line ends the whole run by throwing.
 */
#include "kv_simplifier.h"

#include "kv_error.h"
#include "kv_geometry.h"
#include "kv_point.h"

#include <cmath>
#include <utility>

namespace KvInkLib::Simplifier {
namespace {

// Distance from p to the infinite line through a and b; to a when they
// coincide.
double DistanceToLine(const CKvPoint& p, const CKvPoint& a, const CKvPoint& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    if (dx == 0 && dy == 0)
        return std::hypot(p.x - a.x, p.y - a.y);
    // The cross product is twice the area of the triangle a, b, p; dividing by the base leaves its
    // height. With a (0,0), b (4,0) and p (1,3) that is 12 / 4 = 3.
    return std::abs(dx * (p.y - a.y) - dy * (p.x - a.x)) / std::hypot(dx, dy);
}

} // namespace

std::vector<CKvPoint> Thin(const std::vector<CKvPoint>& points, double tolerance)
{
    const std::size_t n = points.size();
    if (n <= 1)
        return points;
    // The pieces to split wait on a stack: a long polyline cannot exhaust the
    // call stack.
    std::vector<bool> kept(n, false);
    kept[0] = kept[n - 1] = true;
    std::vector<std::pair<std::size_t, std::size_t>> pending{{0, n - 1}};
    while (!pending.empty()) {
        const auto [first, last] = pending.back();
        pending.pop_back();
        // Below any distance, so the first inner point is taken even when it lies on the chord. A
        // piece without inner points leaves index at first and is not split.
        double farthest = -1;
        std::size_t index = first;
        for (std::size_t i = first + 1; i < last; ++i) {
            const double distance = DistanceToLine(points[i], points[first], points[last]);
            if (distance > farthest) {
                farthest = distance;
                index = i;
            }
        }
        // A point exactly at the tolerance is dropped. Otherwise both halves share the kept point
        // as an end, so each later chord runs between kept points.
        if (index != first && farthest > tolerance) {
            kept[index] = true;
            pending.emplace_back(index, last);
            pending.emplace_back(first, index);
        }
    }
    std::vector<CKvPoint> result;
    for (std::size_t i = 0; i < n; ++i)
        if (kept[i])
            result.push_back(points[i]);
    if (result.size() < 2)
        throw KvError(KvErrorType::TooFewPoints, "thinned polyline has fewer than two points");
    return result;
}

std::unique_ptr<CKvGeometry> Simplify(const CKvGeometry& input, double tolerance)
{
    // Negated so that a tolerance that is not a number also becomes 0.2.
    if (!(tolerance > 0))
        tolerance = 0.2;
    auto result = input.MakeEmpty();
    std::vector<CKvPoint> polyline;
    for (std::size_t p = 0; p < input.Size(); ++p) {
        const CKvPath& path = input[p];
        if (path.Empty())
            continue;
        polyline.clear();
        for (std::size_t s = 0; s < path.Size(); ++s) {
            const CKvSegment& segment = path[s];
            if (segment.Type() == kMove) {
                polyline.push_back(segment.Point(0));
            } else if (segment.Type() == kLine) {
                // Joined lines share an end, which is taken once. A line starting elsewhere adds
                // its start too, so the gap before it becomes part of the polyline.
                if (polyline.empty() || !SamePoint(segment.Point(0), polyline.back()))
                    polyline.push_back(segment.Point(0));
                polyline.push_back(segment.Point(1));
            } else {
                throw KvError(KvErrorType::WrongShape, "only moves and lines can be simplified");
            }
        }
        const std::vector<CKvPoint> thinned = Thin(polyline, tolerance);
        CKvPath& simplified = result->NewPath();
        simplified.Reserve(thinned.size());
        simplified.AppendMove(thinned[0]);
        for (std::size_t i = 1; i < thinned.size(); ++i)
            simplified.AppendLine(thinned[i - 1], thinned[i]);
    }
    return result;
}

} // namespace KvInkLib::Simplifier
