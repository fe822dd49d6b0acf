/*
 * Turns painter paths into integer polygons, lets Clipper unite or subtract them, and turns the
 * result back into a painter path. Both public operations take the same route through ToPaths,
 * Execute and FromPaths, and keep no state between calls. Curves become straight segments on the
 * way, so a result holds only polygons.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/PathClipping.h"

#include <QPainterPathStroker>

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>

namespace Kestrova::Controls {

namespace {

constexpr double GridScale = 1024.0;
// Keeps grid coordinates far inside Clipper's range for any page size.
constexpr double CoordinateLimit = 1.0e12;

// Scales and rounds to the nearest grid step: 1.5 becomes 1536, which FromPaths divides back to
// 1.5. NaN and infinities become 0, since llround has no defined result for them.
ClipperLib::cInt ToGrid(double v)
{
    if (!std::isfinite(v))
        v = 0;
    return static_cast<ClipperLib::cInt>(std::llround(std::clamp(v * GridScale, -CoordinateLimit, CoordinateLimit)));
}

ClipperLib::Paths ToPaths(const QPainterPath& path)
{
    ClipperLib::Paths paths;
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
        ClipperLib::Path p;
        p.reserve(static_cast<size_t>(polygon.size()));
        for (const QPointF& point : polygon)
            p.emplace_back(ToGrid(point.x()), ToGrid(point.y()));
        // Fewer than three points enclose no area.
        if (p.size() >= 3)
            paths.push_back(std::move(p));
    }
    return paths;
}

QPainterPath FromPaths(const ClipperLib::Paths& paths)
{
    QPainterPath result;
    // Clipper winds holes against their outer contour, so winding fill leaves them open.
    result.setFillRule(Qt::WindingFill);
    for (const auto& p : paths) {
        if (p.size() < 3)
            continue;
        result.moveTo(p[0].X / GridScale, p[0].Y / GridScale);
        for (size_t i = 1; i < p.size(); ++i)
            result.lineTo(p[i].X / GridScale, p[i].Y / GridScale);
        result.closeSubpath();
    }
    return result;
}

} // namespace

QPainterPath PathClipping::StrokeOutline(const QPainterPath& path, double thickness,
                                         const std::optional<QList<double>>& dashes)
{
    QPainterPathStroker stroker;
    stroker.setWidth(thickness > 0 ? thickness : 0);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    if (dashes && !dashes->isEmpty() && thickness > 0) {
        QList<qreal> pattern;
        // Qt counts dash lengths in pen widths, hence the division: a dash of 6 at thickness 2
        // becomes 3. Negative lengths count as 0.
        for (double d : *dashes)
            pattern.append(std::max(d, 0.0) / thickness);
        stroker.setDashPattern(pattern);
    }
    // The stroker's outline overlaps itself: unite it so it fills once.
    ClipperLib::Clipper clipper;
    clipper.AddPaths(ToPaths(stroker.createStroke(path)), ClipperLib::ptSubject, true);
    ClipperLib::Paths united;
    clipper.Execute(ClipperLib::ctUnion, united, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return FromPaths(united);
}

// Nonzero filling on both sides makes overlapping subpaths of the same direction count as one
// area. An empty clip leaves the subject's united area.
QPainterPath PathClipping::Difference(const QPainterPath& subject, const QPainterPath& clip)
{
    ClipperLib::Clipper clipper;
    clipper.AddPaths(ToPaths(subject), ClipperLib::ptSubject, true);
    clipper.AddPaths(ToPaths(clip), ClipperLib::ptClip, true);
    ClipperLib::Paths result;
    clipper.Execute(ClipperLib::ctDifference, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return FromPaths(result);
}

} // namespace Kestrova::Controls
