/*
 * Translates figures and segments into QPainterPath elements and back again, so that Qt can
 * stroke, measure and combine the model's shapes. Going out, each figure opens with a move, and
 * the end point of the last segment is carried along because an arc needs to know where it starts.
 * Coming back, the flat element list is cut into figures at its moves. QPainterPath holds just
 * moves, lines and cubics, so arcs and quadratic curves return from a round trip as cubic
 * segments. Coordinates pass through unscaled in both directions.
 */
#include "Kv.Shared.Canvas/Services/Geometry/PainterPathConversion.h"

#include "Kv.Shared.Types/Geometry/Arc2D.h"
#include "Kv.Shared.Types/Geometry/ArcSegment2D.h"
#include "Kv.Shared.Types/Geometry/BezierSegment2D.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"
#include "Kv.Shared.Types/Geometry/QuadraticBezierSegment2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Kestrova::Shared::Canvas::Services::Geometry {

using Types::Geometry::ArcSegment2D;
using Types::Geometry::BezierSegment2D;
using Types::Geometry::PathFigure2D;
using Types::Geometry::PathGeometry2D;
using Types::Geometry::PathSegmentType;
using Types::Geometry::Point2D;
using Types::Geometry::QuadraticBezierSegment2D;

namespace {

QPointF ToQt(Point2D point)
{
    return {point.X(), point.Y()};
}

// The endpoint form of an elliptic arc, resolved by Arc2D, as cubic
// Béziers of at most a quarter turn each.
void AppendArc(QPainterPath& path, Point2D from, const ArcSegment2D& segment)
{
    const Point2D to = segment.Point();
    const double radiusX = std::abs(segment.RadiusX());
    const double radiusY = std::abs(segment.RadiusY());
    // The negated comparisons also catch NaN radii. A flat, non-finite or zero-length arc becomes
    // a straight line to its end, so the path still reaches the point from which the next segment
    // starts.
    if (!(radiusX > 0) || !(radiusY > 0) || !std::isfinite(radiusX) || !std::isfinite(radiusY) || from == to) {
        path.lineTo(ToQt(to));
        return;
    }
    const Types::Geometry::Arc2D arc(from, to, radiusX, radiusY, segment.Angle(), segment.IsLarge(),
                                     segment.Direction());
    const double rx = arc.Ellipse().Radius().Width();
    const double ry = arc.Ellipse().Radius().Height();
    const Point2D centre = arc.Ellipse().Center();
    const double phi = segment.Angle().Radians();
    const double cosPhi = std::cos(phi);
    const double sinPhi = std::sin(phi);
    const double theta = arc.StartAngle().Radians();
    const double delta = arc.SweepAngle().Radians();

    // The small subtraction keeps rounding from adding a piece: a half turn that comes out a hair
    // above 2 quarters still gives 2 pieces, while 100 degrees gives 2 of 50. At least one piece
    // is kept so that the division below is defined.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(delta) / (std::numbers::pi / 2) - 1e-9)));
    const double step = delta / pieces;
    // Length of the control arms for a unit circle; a quarter turn gives 4/3 * tan(22.5°), about
    // 0.5523. The sign follows the sweep, so the arms point the right way in both directions.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    // A point of the unit circle's frame on the ellipse.
    const auto pointAt = [&](double ex, double ey) {
        const double px = rx * ex;
        const double py = ry * ey;
        return QPointF(centre.X() + cosPhi * px - sinPhi * py, centre.Y() + sinPhi * px + cosPhi * py);
    };
    double t = theta;
    for (int i = 0; i < pieces; ++i) {
        const double t2 = t + step;
        const double c1 = std::cos(t), s1 = std::sin(t), c2 = std::cos(t2), s2 = std::sin(t2);
        const QPointF control1 = pointAt(c1 - k * s1, s1 + k * c1);
        const QPointF control2 = pointAt(c2 + k * s2, s2 - k * c2);
        // The last piece ends on the given point itself rather than the computed one, so rounding
        // leaves no gap before the next segment.
        const QPointF end = i == pieces - 1 ? ToQt(to) : pointAt(c2, s2);
        path.cubicTo(control1, control2, end);
        t = t2;
    }
}

} // namespace

QPainterPath PainterPathConversion::ToPainterPath(const PathGeometry2D& geometry)
{
    QPainterPath path;
    path.setFillRule(geometry.FillRule() == Types::Geometry::Enumerations::FillRule2D::Nonzero ? Qt::WindingFill
                                                                                                : Qt::OddEvenFill);
    // Null figures and null segments are skipped; a skipped segment leaves the current point where
    // it was.
    for (const auto& figure : geometry.Figures()) {
        if (!figure)
            continue;
        Point2D current = figure->StartPoint();
        path.moveTo(ToQt(current));
        for (const auto& segment : figure->Segments()) {
            if (!segment)
                continue;
            switch (segment->Type()) {
            case PathSegmentType::Bezier: {
                const auto& bezier = static_cast<const BezierSegment2D&>(*segment);
                path.cubicTo(ToQt(bezier.ControlPoint1()), ToQt(bezier.ControlPoint2()), ToQt(bezier.Point()));
                break;
            }
            case PathSegmentType::QuadraticBezier: {
                const auto& quad = static_cast<const QuadraticBezierSegment2D&>(*segment);
                path.quadTo(ToQt(quad.ControlPoint()), ToQt(quad.Point()));
                break;
            }
            case PathSegmentType::Arc:
                AppendArc(path, current, static_cast<const ArcSegment2D&>(*segment));
                break;
            // Any other segment type is drawn as a straight line to its end point.
            default:
                path.lineTo(ToQt(segment->Point()));
                break;
            }
            current = segment->Point();
        }
        if (figure->IsClosed())
            path.closeSubpath();
    }
    return path;
}

std::shared_ptr<PathGeometry2D> PainterPathConversion::FromPainterPath(const QPainterPath& path)
{
    auto geometry = std::make_shared<PathGeometry2D>();
    geometry->SetFillRule(path.fillRule() == Qt::WindingFill ? Types::Geometry::Enumerations::FillRule2D::Nonzero
                                                             : Types::Geometry::Enumerations::FillRule2D::EvenOdd);
    std::shared_ptr<PathFigure2D> figure;
    // Stores the figure in progress if it has segments. A move with nothing drawn after it
    // therefore leaves no figure behind.
    const auto finish = [&] {
        if (figure && !figure->Segments().empty())
            geometry->Figures().push_back(figure);
        figure.reset();
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const auto element = path.elementAt(i);
        const Point2D point(element.x, element.y);
        switch (element.type) {
        case QPainterPath::MoveToElement:
            finish();
            figure = std::make_shared<PathFigure2D>();
            figure->SetStartPoint(point);
            figure->SetIsFilled(true);
            break;
        case QPainterPath::LineToElement:
            if (figure) {
                if (point == figure->StartPoint() && i + 1 < path.elementCount()
                    && path.elementAt(i + 1).type == QPainterPath::MoveToElement)
                    figure->SetIsClosed(true);
                figure->AppendLine(point);
            }
            break;
        // Qt spreads a cubic over three elements: first control point, second control point, end.
        // The two data elements are consumed here, and the loop's own increment then moves past
        // the curve. AppendBezier takes the end point first.
        case QPainterPath::CurveToElement:
            if (figure && i + 2 < path.elementCount()) {
                const auto c2 = path.elementAt(i + 1);
                const auto end = path.elementAt(i + 2);
                figure->AppendBezier(Point2D(end.x, end.y), point, Point2D(c2.x, c2.y));
                i += 2;
            }
            break;
        default:
            break;
        }
    }
    // No move follows the last figure, so it has to be stored here.
    finish();
    return geometry;
}

} // namespace Kestrova::Shared::Canvas::Services::Geometry
