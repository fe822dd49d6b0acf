/*
 * Turns a polygon into a scalloped outline. Circles of one radius are placed along the edges, then
 * Draw walks round them pair by pair and joins their crossings with arcs, each with a short tail
 * running on past the crossing. PlaceAlong spaces the circles for closed outlines and for the open
 * line alike, and CloudPath carries the cloud's style and matrix over to the path. The walk relies
 * on the polygon overload of CreateCircles to orient the circles.
 */
#include "Kv.Shared.Document/Geometry/Graphics/FluffyCloud.h"

#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"
#include "Kv.Shared.Types/Numerics/FloatMinMax.h"

#include <algorithm>
#include <cmath>

namespace Kestrova::Shared::Document::Geometry::Graphics {

using Elements::Path2D;
using Types::Geometry::Circle2D;
using Types::Geometry::PathFigure2D;
using Types::Geometry::PathGeometry2D;
using Types::Geometry::Point2D;
using Types::Geometry::Polygon2D;
using Types::Geometry::Rectangle2D;
using Types::Geometry::Enumerations::CapStyle;
using Types::Geometry::Enumerations::LineJoin;
using Types::Geometry::Enumerations::RotationDirection;
using Types::Numerics::Angle;
using Types::Numerics::ProportionF;
using Types::Numerics::UFloat;

const ProportionF FluffyCloud::DefaultOverlap{5.0f / 6.0f};

namespace {

// The proportion scales the diameter, so a larger value means less actual overlap: radius 6 with
// 5/6 gives 10, and at 1 the circles merely touch at 12.
double Spacing(UFloat radius, ProportionF overlap)
{
    return static_cast<float>(2.0f * static_cast<float>(radius) * static_cast<float>(overlap));
}

// Centres from a every step along the edge while short of b.
void PlaceAlong(QList<Circle2D>& circles, Point2D a, Point2D b, double step, UFloat radius)
{
    const double length = (b - a).Length();
    // A step that is not above 0 would never reach b.
    if (!(step > 0) || !std::isfinite(step))
        return;
    const Point2D u = (b - a).Normalized();
    // The tolerance of a tenth of a step keeps a circle off b, where the next edge starts its own.
    // With step 10 a length of 100 gives ten circles, at 0 to 90; a length of 102 adds one at 100.
    for (double d = 0; length > d + 0.1 * step; d += step)
        circles.append(Circle2D(a + u * d, radius));
}

std::shared_ptr<Path2D> CloudPath(const FluffyCloud& cloud)
{
    auto path = std::make_shared<Path2D>();
    path->SetTransform(cloud.Matrix());
    path->SetStrokeThickness(cloud.StrokeThickness());
    path->SetStroke(cloud.StrokeColor());
    path->SetFill(cloud.FillColor());
    path->SetStartCap(CapStyle::Round);
    path->SetEndCap(CapStyle::Round);
    path->SetLineJoin(LineJoin::Round);
    path->SetData(std::make_shared<PathGeometry2D>());
    path->SetDashedPattern(cloud.DashedPattern());
    return path;
}

double AngleOf(Point2D v) { return std::atan2(v.Y(), v.X()); }

// The angle from a1 forward to a2, brought into 0 to 2π: from 170° to -170° the difference of
// -340° becomes 20°.
double Sweep(double a1, double a2)
{
    double sweep = std::fmod(a2 - a1, 2 * std::numbers::pi);
    if (sweep < 0)
        sweep += 2 * std::numbers::pi;
    return sweep;
}

} // namespace

FluffyCloud::FluffyCloud() : _overlap(DefaultOverlap) {}

// Insets the rectangle so that circles centred on its edges, stroke included, stay within the
// bounds. Bounds 0 to 100 with radius 10 and thickness 2 give k = 11 and edges at 11 and 89.
FluffyCloud FluffyCloud::CreateFromBounds(const Rectangle2D& bounds, UFloat radius, UFloat strokeThickness)
{
    const double k = static_cast<double>(radius) + static_cast<double>(strokeThickness) / 2;
    const double x1 = bounds.MinX() + k, x2 = bounds.MaxX() - k;
    const double y1 = bounds.MinY() + k, y2 = bounds.MaxY() - k;
    // When the bounds are narrower than 2k the inset edges swap sides; sorting them keeps the
    // vertex order, though the cloud then reaches beyond the bounds.
    const double minX = std::min(x1, x2), maxX = std::max(x1, x2);
    const double minY = std::min(y1, y2), maxY = std::max(y1, y2);
    FluffyCloud cloud;
    cloud.SetShape(Polygon2D{Point2D(minX, minY), Point2D(maxX, minY), Point2D(maxX, maxY), Point2D(minX, maxY)});
    cloud.SetRadius(radius);
    cloud.SetStrokeThickness(strokeThickness);
    return cloud;
}

FluffyCloud FluffyCloud::CreateFromShape(const Polygon2D& shape, UFloat radius, UFloat strokeThickness,
                                         std::optional<QList<double>> dashedPattern)
{
    FluffyCloud cloud;
    cloud.SetShape(shape);
    cloud.SetRadius(radius);
    cloud.SetStrokeThickness(strokeThickness);
    cloud.SetDashedPattern(std::move(dashedPattern));
    return cloud;
}

UFloat FluffyCloud::ComputeRadius(UFloat strokeThickness) { return UFloat(5.0f * static_cast<float>(strokeThickness)); }

Rectangle2D FluffyCloud::ComputeBounds(const Polygon2D& shape, UFloat radius, UFloat strokeThickness)
{
    const double side = 2.0 * static_cast<double>(radius) + static_cast<double>(strokeThickness);
    Rectangle2D bounds;
    bool first = true;
    for (const Point2D vertex : shape.Points()) {
        const Rectangle2D square(vertex, side, side);
        // The first square replaces the default rectangle, which would otherwise be united into
        // the result.
        bounds = first ? square : bounds.Union(square);
        first = false;
    }
    return bounds;
}

QList<Circle2D> FluffyCloud::CreateCircles(const QList<Point2D>& points, UFloat radius, ProportionF overlap,
                                           bool isStretched)
{
    QList<Circle2D> circles;
    const double spacing = Spacing(radius, overlap);
    const qsizetype n = points.size();
    for (qsizetype i = 0; i < n; ++i) {
        // For i = 0 this is the last point, so the closing edge comes first and needs no repeated
        // end point.
        const Point2D a = points[(i + n - 1) % n];
        const Point2D b = points[i];
        double step = spacing;
        if (isStretched && spacing > 0) {
            const double length = (b - a).Length();
            // Rounds to the nearest whole number of steps, at least one: with spacing 10, a length
            // of 94 is split into 9 steps of about 10.4 and 95 into 10 of 9.5. A step stays below
            // 1.5 times the spacing.
            const double k = std::max(1.0, std::floor(length / spacing + 0.5));
            step = length / k;
        }
        PlaceAlong(circles, a, b, step, radius);
    }
    return circles;
}

std::optional<QList<Circle2D>> FluffyCloud::CreateCircles(const Polygon2D& polygon, UFloat radius, ProportionF overlap,
                                                          bool isStretched)
{
    const auto& vertices = polygon.Points();
    auto circles = CreateCircles(QList<Point2D>(vertices.begin(), vertices.end()), radius, overlap, isStretched);
    if (circles.size() < 3)
        return std::nullopt;
    const auto crossings = circles[0].FindIntersections(circles[1], UFloat(0.0f));
    if (!crossings)
        return std::nullopt;
    // The order of the crossings depends on the direction of travel, so one pair is tested for the
    // whole ring and reversing the list turns the others as well.
    if (polygon.Contains((*crossings)[0]))
        std::reverse(circles.begin(), circles.end());
    return circles;
}

QList<Circle2D> FluffyCloud::CreateLineCircles(Point2D pointA, Point2D pointB, UFloat radius, ProportionF overlap)
{
    QList<Circle2D> circles;
    PlaceAlong(circles, pointB, pointA, Spacing(radius, overlap), radius);
    return circles;
}

QList<std::shared_ptr<Elements::IVectorElement2D>> FluffyCloud::Draw() const
{
    auto path = CloudPath(*this);
    const auto circles = CreateCircles(_shape, _radius, _overlap, _isStretched);
    if (!circles || circles->isEmpty())
        return {path};
    const auto& c = *circles;
    auto figure = std::make_shared<PathFigure2D>();
    figure->SetIsClosed(true);
    figure->SetIsFilled(_fillColor.Alpha() != 0);
    path->Data()->Figures().push_back(figure);

    const double r = _radius;
    const bool inverted = _isInverted;
    const qsizetype n = c.size();
    // Starting from the last circle lets the first pass handle the pair that closes the ring.
    Circle2D previousCircle = c[n - 1];
    Point2D previous, closing;
    bool started = false;
    qsizetype first = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const Circle2D& circle = c[i];
        const auto crossings = previousCircle.FindIntersections(circle, UFloat(0.0f));
        if (!crossings)
            continue;
        const Point2D e = inverted ? (*crossings)[1] : (*crossings)[0];
        // A crossing covered by the next circle is not on the outline. Skipping leaves
        // previousCircle as it was, so circle i drops out and its successor is crossed with the
        // same predecessor.
        if (c[(i + 1) % n].Contains(e))
            continue;
        const Point2D k = inverted ? circle.Center() : previousCircle.Center();
        // Turning e about the circle's own centre keeps q on that circle; the default overshoot of
        // 22.5° makes a tail about 0.39 radii long.
        const Point2D q = k + (e - k).Rotate(_overshoot);
        // The first usable crossing fixes the start, as i = 0 may be skipped; closing keeps the
        // other end of its tail for the last arc.
        if (!started) {
            figure->SetStartPoint(inverted ? q : e);
            closing = inverted ? e : q;
            previous = figure->StartPoint();
            started = true;
            first = i;
        }
        const Point2D center = previousCircle.Center();
        if (inverted) {
            const double a1 = AngleOf(previous - center), a2 = AngleOf(e - center);
            // The arc runs against the direction Sweep measures, so it is the large one when the
            // sweep is below π. The first arc is just the short tail from q to e.
            const bool large = i == first ? false : Sweep(a1, a2) < std::numbers::pi;
            figure->AppendArc(e, r, r, Angle(0), RotationDirection::CounterClockwise, large);
            figure->AppendArc(q, r, r, Angle(0), RotationDirection::Clockwise, false);
        } else {
            // Here previous lies on this circle, so the sweep spans the scallop and its tail, and
            // above π the large arc is needed to follow it. In the first pass previous equals e
            // and just the tail is drawn.
            const double sweep = Sweep(AngleOf(previous - center), AngleOf(q - center));
            figure->AppendArc(q, r, r, Angle(0), RotationDirection::Clockwise, sweep > std::numbers::pi);
            figure->AppendArc(e, r, r, Angle(0), RotationDirection::CounterClockwise, false);
        }
        previous = e;
        previousCircle = circle;
    }
    figure->AppendArc(closing, r, r, Angle(0),
                      inverted ? RotationDirection::CounterClockwise : RotationDirection::Clockwise, false);
    return {path};
}

QList<std::shared_ptr<Elements::IVectorElement2D>> FluffyCloud::DrawFluffyLine(double translateX,
                                                                               double translateY) const
{
    const auto& points = _shape.Points();
    if (points.size() < 2)
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("index"));
    auto path = CloudPath(*this);
    // Two circles exist only if the line is longer than 1.1 spacings, so with spacing 10 a line of
    // 11 or less throws below.
    const auto c = CreateLineCircles(points[0], points[1], _radius, _overlap);
    if (c.size() < 2)
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("index"));
    auto figure = std::make_shared<PathFigure2D>();
    figure->SetIsClosed(false);
    figure->SetIsFilled(_fillColor.Alpha() != 0);
    path->Data()->Figures().push_back(figure);
    const double r = _radius;
    const double shift = 2.0 * r * static_cast<float>(_overlap);
    bool started = false;
    // Pairing c[0] with c[1] lets the first pass find a crossing for the start point; the second
    // pass meets the same pair again, and new scallops begin with c[2].
    Circle2D previousCircle = c[1];
    for (const Circle2D& circle : c) {
        if (const auto crossings = previousCircle.FindIntersections(circle, UFloat(0.0f))) {
            // The test uses absolute Y, not the side of the line. On a line along y = 0 with
            // radius 6 and spacing 10 the crossings lie at about ±3.3 and the positive one is
            // taken; a pair with both below 0 throws.
            const auto above = std::find_if(crossings->begin(), crossings->end(),
                                            [](Point2D p) { return p.Y() >= 0; });
            if (above == crossings->end())
                throw Diagnostics::InvalidOperationException(
                    QStringLiteral("Sequence contains no matching element"));
            const Point2D q(above->X() + translateX - shift, above->Y() + translateY);
            if (!started) {
                figure->SetStartPoint(q);
                started = true;
            }
            figure->AppendArc(q, r, r, Angle(0),
                              _isInverted ? RotationDirection::Clockwise : RotationDirection::CounterClockwise, false);
        }
        previousCircle = circle;
    }
    return {path};
}

} // namespace Kestrova::Shared::Document::Geometry::Graphics
