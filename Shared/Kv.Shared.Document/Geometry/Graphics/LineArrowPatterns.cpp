/*
 * Turns a line or polyline into repeated pattern figures, spaced at four times a radius taken from
 * ComputeMinorLength. The ApplyCustomLineStyle overloads wrap style and thickness in a callback,
 * the builders walk each segment and invoke it once per step, and the figures are appended to the
 * caller's geometry. Styles that exclude the main line also get straight pieces for the stretches
 * outside the pattern. CreateCustomPolyline and VectorGeometryString run the same path on a fresh
 * geometry and return body paths or abbreviated path text.
 */
#include "Kv.Shared.Document/Geometry/Graphics/LineArrow.h"

#include "Kv.Shared.Document/Enumerations/LinePatternExtensions.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"

#include <cmath>

namespace Kestrova::Shared::Document::Geometry::Graphics {

using Enumerations::LinePatternExtensions;
using Types::Geometry::Line2D;
using Types::Geometry::PathFigure2D;
using Types::Geometry::PathGeometry2D;
using Types::Geometry::Point2D;
using Types::Numerics::UFloat;

namespace {

LineArrow::Figure Straight(Point2D from, Point2D to)
{
    auto figure = std::make_shared<PathFigure2D>(from);
    figure->AppendLine(to);
    return figure;
}

Point2D Direction(Point2D from, Point2D to) { return (to - from).Normalized(); }

// Captures style and thickness by value, so the walker supplies only positions and a radius. The
// shape-only flag reaches ToPathFigure2D as true only when both the caller of this factory and the
// code invoking the callback ask for it.
LineArrow::GetPathFigureDelegate PatternCallback(Enumerations::LinePattern style, UFloat thickness, bool passShapeOnly)
{
    return [style, thickness, passShapeOnly](const Line2D& targetLine, Point2D point1, Point2D point2, double radius,
                                              bool isCreateShapeOnly) {
        return LinePatternExtensions::ToPathFigure2D(style, targetLine, point1, point2, radius, thickness,
                                                     passShapeOnly && isCreateShapeOnly);
    };
}

} // namespace

LineArrow::DistributedFigures LineArrow::CreateEvenlyDistributedFigureAlongLine(
    const Line2D& line, double radius, double distanceBetweenPoints, const GetPathFigureDelegate& getPathFigure)
{
    DistributedFigures result;
    result.lastPoint = line.Point1();
    // A step that is not above 0 would never reach the end of the line.
    if (!(distanceBetweenPoints > 0) || !std::isfinite(distanceBetweenPoints))
        return result;
    const double length = static_cast<float>(line.Length());
    const Point2D d = line.AsVector().Normalized();
    // The test keeps placed points more than radius short of the end. With length 100, radius 5
    // and step 20 the limit is 75: offsets 0, 20, 40 and 60 pass, so four figures are placed and
    // lastPoint ends at 80. A line no longer than one step plus the radius gets none, and
    // lastPoint stays at the start.
    while (length - distanceBetweenPoints - radius > result.count * distanceBetweenPoints) {
        ++result.count;
        // Measured from the start each time, so rounding errors do not add up from step to step.
        const Point2D p = line.Point1() + d * (result.count * distanceBetweenPoints);
        for (auto& figure : getPathFigure(line, result.lastPoint, p, radius, false))
            result.figures.push_back(std::move(figure));
        result.lastPoint = p;
    }
    return result;
}

LineArrow::Figures LineArrow::CreateLineCustomFigures(const Line2D& line, UFloat thickness, bool isExcludeMainLine,
                                                      const GetPathFigureDelegate& getPathFigure)
{
    const double r = ComputeMinorLength(line, thickness) / 2.0;
    auto placed = CreateEvenlyDistributedFigureAlongLine(line, r, 4 * r, getPathFigure);
    if (isExcludeMainLine) {
        const Point2D s = line.Point1(), e = line.Point2();
        // The stretch from r past the start to r past the last placed point is left to the pattern
        // figures. With length 100 and r 5, the straight ends run from 0 to 5 and from 85 to 100.
        if (placed.count > 0) {
            placed.figures.push_back(Straight(s, s + Direction(s, e) * r));
            placed.figures.push_back(Straight(placed.lastPoint + Direction(placed.lastPoint, e) * r, e));
        } else {
            // Nothing was placed, so lastPoint is still the start and the whole line is drawn
            // straight.
            placed.figures.push_back(Straight(placed.lastPoint, e));
        }
    }
    return placed.figures;
}

LineArrow::Figures LineArrow::CreatePolylineCustomFigures(const QList<Point2D>& polylinePoints, UFloat thickness,
                                                          bool isExcludeMainLine,
                                                          const GetPathFigureDelegate& getPathFigure)
{
    Figures figures;
    // An empty list gives -1 and a single point gives 0; the loop is skipped for both.
    const qsizetype segments = polylinePoints.size() - 1;
    const double t = thickness;
    for (qsizetype i = 0; i < segments; ++i) {
        const Line2D segment(polylinePoints[i], polylinePoints[i + 1]);
        const double r = ComputeMinorLength(segment, thickness) / 2.0;
        const double spacing = 4 * r;
        auto placed = CreateEvenlyDistributedFigureAlongLine(segment, r, spacing, getPathFigure);
        for (auto& figure : placed.figures)
            figures.push_back(std::move(figure));
        if (!isExcludeMainLine)
            continue;
        const Point2D s = segment.Point1(), e = segment.Point2();
        const Point2D d = Direction(s, e);
        if (i + 1 < segments) {
            const Point2D next = Direction(e, polylinePoints[i + 2]);
            // One figure bends through the shared point into the next segment. With r 5 and t 2 it
            // starts 5.5 past lastPoint and runs 14.5 beyond the corner.
            const Point2D corner[] = {placed.lastPoint + d * ((3 * t + r) / 2), e, e + next * (spacing - r - t / 4)};
            figures.push_back(PathFigure2D::CreateAsLines(corner, 0));
        } else {
            figures.push_back(Straight(placed.lastPoint + Direction(placed.lastPoint, e) * r, e));
        }
        // Only the first segment needs a lead-in; later ones are entered by the corner figure of
        // the segment before.
        if (i == 0 && placed.count > 0)
            figures.push_back(Straight(s, s + d * r));
    }
    return figures;
}

Line2D LineArrow::ApplyCustomLineStyle(PathGeometry2D& geometry, const Line2D& line, Enumerations::LinePattern style,
                                       UFloat thickness)
{
    const bool excluded = LinePatternExtensions::IsExcludeMainLine(style);
    for (auto& figure : CreateLineCustomFigures(line, thickness, excluded, PatternCallback(style, thickness, false)))
        geometry.Figures().push_back(std::move(figure));
    if (!excluded)
        ApplyMainLine(geometry, line);
    return line;
}

// Unlike the single-line overload, this adds no main line when the style keeps one; the geometry
// then receives pattern figures alone.
PathGeometry2D& LineArrow::ApplyCustomLineStyle(PathGeometry2D& geometry, const QList<Point2D>& polylinesPoint,
                                                Enumerations::LinePattern style, UFloat thickness)
{
    const bool excluded = LinePatternExtensions::IsExcludeMainLine(style);
    for (auto& figure :
         CreatePolylineCustomFigures(polylinesPoint, thickness, excluded, PatternCallback(style, thickness, true)))
        geometry.Figures().push_back(std::move(figure));
    return geometry;
}

QList<std::shared_ptr<Elements::Path2D>> LineArrow::CreateCustomPolyline(const QList<Point2D>& polylinePoints,
                                                                         Enumerations::LinePattern linePattern,
                                                                         std::optional<QList<double>> dashedLine,
                                                                         UFloat thickness,
                                                                         Types::Color::ColorComponents stroke)
{
    PathGeometry2D geometry;
    ApplyCustomLineStyle(geometry, polylinePoints, linePattern, thickness);
    return ToBodyPaths(geometry, dashedLine, thickness, stroke);
}

QString LineArrow::VectorGeometryString(UFloat length, UFloat thickness, Enumerations::LinePattern style)
{
    PathGeometry2D geometry;
    ApplyCustomLineStyle(geometry, Line2D(0, 0, length, 0), style, thickness);
    return geometry.Abbreviation();
}

} // namespace Kestrova::Shared::Document::Geometry::Graphics
