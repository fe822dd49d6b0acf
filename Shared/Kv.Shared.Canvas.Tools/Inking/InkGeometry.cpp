/*
 * Turns circles and polygons into outlines of integer points and merges them with Clipper.
 * Coordinates enter through one rounding step and leave through its inverse, so unions work on
 * integers while callers see ordinary units. Pieces are built with one winding and Clipper winds
 * holes the other way; painting and hit testing both read the result by the nonzero rule and so
 * agree on what is filled. An outline without paths passes through a union without effect.
 */
#include "Kv.Shared.Canvas.Tools/Inking/InkGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Kestrova::Shared::Canvas::Tools::Inking {

using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;

namespace {

// Far inside Clipper's full range, so unions never fall back to slow
// arithmetic and a hostile coordinate cannot overflow.
constexpr double CoordinateLimit = 1e12;

// Rounds to the nearest grid point: 0.3 becomes 307.2 and then 307. NaN and infinity turn into 0
// first, because llround has no defined result for them, and the clamp acts on the double, before
// the conversion to an integer.
ClipperLib::IntPoint ToGrid(double x, double y)
{
    const auto grid = [](double v) {
        if (!std::isfinite(v))
            v = 0;
        return static_cast<ClipperLib::cInt>(std::llround(std::clamp(v * InkGeometry::GridScale, -CoordinateLimit,
                                                                     CoordinateLimit)));
    };
    return {grid(x), grid(y)};
}

Point2D FromGrid(const ClipperLib::IntPoint& p)
{
    return {static_cast<double>(p.X) / InkGeometry::GridScale, static_cast<double>(p.Y) / InkGeometry::GridScale};
}

} // namespace

InkGeometry InkGeometry::Circle(const Types::Geometry::Circle2D& circle, double tolerance)
{
    const double r = static_cast<double>(circle.Radius());
    // The negated comparison also catches NaN, which r <= 0 would let through.
    if (!(r > 0) || !std::isfinite(r))
        return {};
    // Chord sagitta r(1 − cos(π/n)) within tolerance.
    const double t = std::clamp(std::isfinite(tolerance) && tolerance > 0 ? tolerance : 0.01, std::min(1e-4, r), r);
    // Solves the sagitta formula for the angle of one chord: radius 10 and tolerance 0.1 give
    // acos(0.99) = 0.1415, a step of 0.283 and 22.2 chords, rounded up to 23. If t / r is too
    // small to change 1.0, the step is 0 and must not be divided by.
    const double step = 2.0 * std::acos(std::clamp(1.0 - t / r, -1.0, 1.0));
    int n = step > 0 ? static_cast<int>(std::ceil(2.0 * std::numbers::pi / step)) : 256;
    // A coarse tolerance would leave no area: with t equal to r the formula asks for just 2
    // corners.
    n = std::clamp(n, 8, 256);
    ClipperLib::Path path;
    path.reserve(static_cast<size_t>(n));
    const Point2D c = circle.Center();
    // Rising angles already give the winding that Polygon enforces, so no reversal is needed here.
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * std::numbers::pi * i / n;
        path.push_back(ToGrid(c.X() + r * std::cos(a), c.Y() + r * std::sin(a)));
    }
    return InkGeometry(ClipperLib::Paths{std::move(path)});
}

InkGeometry InkGeometry::Polygon(const Types::Geometry::Polygon2D& polygon)
{
    ClipperLib::Path path;
    for (const Point2D& p : polygon.Points())
        path.push_back(ToGrid(p.X(), p.Y()));
    if (path.size() < 3)
        return {};
    // One winding direction for every piece, so that overlaps add up under
    // the nonzero rule instead of cancelling.
    if (!ClipperLib::Orientation(path))
        ClipperLib::ReversePath(path);
    return InkGeometry(ClipperLib::Paths{std::move(path)});
}

InkGeometry InkGeometry::Union(const InkGeometry& a, const InkGeometry& b)
{
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    ClipperLib::Clipper clipper;
    clipper.AddPaths(a._paths, ClipperLib::ptSubject, true);
    clipper.AddPaths(b._paths, ClipperLib::ptSubject, true);
    ClipperLib::Paths result;
    clipper.Execute(ClipperLib::ctUnion, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return InkGeometry(std::move(result));
}

InkGeometry InkGeometry::UnionAll(const std::vector<InkGeometry>& parts)
{
    ClipperLib::Clipper clipper;
    bool any = false;
    for (const InkGeometry& part : parts)
        if (!part.IsEmpty()) {
            clipper.AddPaths(part._paths, ClipperLib::ptSubject, true);
            any = true;
        }
    if (!any)
        return {};
    ClipperLib::Paths result;
    clipper.Execute(ClipperLib::ctUnion, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return InkGeometry(std::move(result));
}

std::vector<Point2D> InkGeometry::Corners(size_t polygon) const
{
    std::vector<Point2D> corners;
    if (polygon >= _paths.size())
        return corners;
    for (const auto& p : _paths[polygon])
        corners.push_back(FromGrid(p));
    return corners;
}

Rectangle2D InkGeometry::Bounds() const
{
    if (_paths.empty())
        return {};
    auto minX = std::numeric_limits<ClipperLib::cInt>::max(), minY = minX;
    auto maxX = std::numeric_limits<ClipperLib::cInt>::min(), maxY = maxX;
    for (const auto& path : _paths)
        for (const auto& p : path) {
            minX = std::min(minX, p.X);
            minY = std::min(minY, p.Y);
            maxX = std::max(maxX, p.X);
            maxY = std::max(maxY, p.Y);
        }
    // The start values are still inverted if the paths hold no points.
    if (minX > maxX)
        return {};
    return Rectangle2D(FromGrid({minX, minY}), FromGrid({maxX, maxY}));
}

QPainterPath InkGeometry::ToPainterPath() const
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const auto& polygon : _paths) {
        if (polygon.empty())
            continue;
        const Point2D first = FromGrid(polygon.front());
        path.moveTo(first.X(), first.Y());
        for (size_t i = 1; i < polygon.size(); ++i) {
            const Point2D p = FromGrid(polygon[i]);
            path.lineTo(p.X(), p.Y());
        }
        path.closeSubpath();
    }
    return path;
}

// Adds up the windings of the polygons around the point. Inside a ring's hole the outer polygon
// gives +1 and the hole -1, so the sum 0 means outside. A point exactly on an edge, a hole's
// included, counts as contained at once.
bool InkGeometry::Contains(Point2D point) const
{
    const auto p = ToGrid(point.X(), point.Y());
    int winding = 0;
    for (const auto& polygon : _paths) {
        const int inside = ClipperLib::PointInPolygon(p, polygon);
        if (inside == -1)
            return true;
        if (inside == 1)
            winding += ClipperLib::Orientation(polygon) ? 1 : -1;
    }
    return winding != 0;
}

} // namespace Kestrova::Shared::Canvas::Tools::Inking
