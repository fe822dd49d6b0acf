#include "kv_side_triangles.h"

#include "kv_geometry.h"
#include "kv_ink_updater.h"
#include "kv_point.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace KvInkLib::SideTriangles {
namespace {

bool Collinear(const CKvPoint& p0, const CKvPoint& p1, const CKvPoint& p2)
{
    return (p1.y - p0.y) * p2.x + (p0.y - p2.y) * p1.x + (p2.y - p1.y) * p0.x == 0;
}

// Drops, walking from the end, every point equal to the one before it or in
// line with the two before it.  A removal never changes the points below
// it, so each point is judged against its original neighbours.
void Clean(std::vector<CKvPoint>& points)
{
    std::vector<CKvPoint> kept;
    kept.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const bool repeated = i >= 1 && SamePoint(points[i], points[i - 1]);
        const bool inLine = !repeated && i >= 2 && Collinear(points[i - 2], points[i - 1], points[i]);
        if (!repeated && !inLine)
            kept.push_back(points[i]);
    }
    points.swap(kept);
}

void AddTriangle(const CKvPoint& p0, const CKvPoint& p1, const CKvPoint& p2, CKvGeometry& result)
{
    auto differs = [](const CKvPoint& a, const CKvPoint& b) { return !SamePoint(a, b); };
    const CKvPoint& a = p0.x < p1.x && p0.x < p2.x ? p0
        : p0.x > p1.x && p1.x < p2.x             ? p1
                                                 : p2;
    const CKvPoint& b = p0.y < p1.y && p0.y < p2.y && differs(p0, a) ? p0
        : p0.y > p1.y && p1.y < p2.y && differs(p1, a)             ? p1
                                                                   : p2;
    const CKvPoint& c = differs(p0, a) && differs(p0, b) ? p0
        : differs(p1, a) && differs(p1, b)               ? p1
                                                         : p2;
    CKvPath& path = result.NewPath();
    path.Reserve(3);
    path.AppendMove(a);
    path.AppendLine(a, b);
    path.AppendLine(b, c);
}

// Cuts the triangles (k-2, k-1, k) for k = n-offset-1, stepping down by two,
// and removes each middle point.  The triangles only reach below the points
// already removed, so they all read the original list.
void Cut(std::vector<CKvPoint>& points, std::size_t offset, CKvGeometry& result)
{
    const std::size_t n = points.size();
    if (offset + 2 >= n)
        return;
    std::vector<bool> removed(n, false);
    for (std::size_t k = n - offset - 1; k >= 2; k -= 2) {
        AddTriangle(points[k - 2], points[k - 1], points[k], result);
        removed[k - 1] = true;
        if (k <= 3)
            break;
    }
    std::size_t out = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (!removed[i])
            points[out++] = points[i];
    points.resize(out);
}

} // namespace

void Level(std::vector<CKvPoint> points, int level, int depth, CKvGeometry& result)
{
    // Fewer than three points give no triangle here or below.
    if (depth < level + 1 || points.size() < 3)
        return;
    Clean(points);
    std::vector<CKvPoint> shifted = points;
    Cut(points, 0, result);
    Cut(shifted, 1, result);
    Level(std::move(points), level + 1, depth, result);
    Level(std::move(shifted), level + 1, depth, result);
}

std::unique_ptr<CKvGeometry> Triangulate(const CKvGeometry& input, double depth)
{
    auto result = input.MakeEmpty();
    if (input.Size() < 3)
        return result;
    std::vector<CKvPoint> sideA;
    std::deque<CKvPoint> sideB;
    for (std::size_t p = 0; p < input.Size(); ++p) {
        const CKvPath& path = input[p];
        if (InkUpdater::Classify(path) != InkUpdater::PathKind::Quadrilateral)
            continue;
        sideA.push_back(path[2].Point(0));
        sideA.push_back(path[2].Point(1));
        sideB.push_front(path[3].Point(1));
        sideB.push_front(path[1].Point(0));
    }
    const int levels = static_cast<int>(std::min(std::trunc(depth), static_cast<double>(kMaxDepth)));
    Level(std::move(sideA), 0, levels, *result);
    Level(std::vector<CKvPoint>(sideB.begin(), sideB.end()), 0, levels, *result);
    return result;
}

} // namespace KvInkLib::SideTriangles
