/*
 * Builds a path figure segment by segment and derives text, copies, transformed or reduced
 * versions and bounds from it. The Create functions start a figure and most fill it through the
 * Append functions, which push onto one segment list. A segment is given its end point but not its
 * start, so walks that need the start carry the previous end along, beginning at _startPoint. List
 * order is therefore part of the shape. The closing side is no segment: it exists only as the
 * _isClosed flag.
 */
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"

#include "Kv.Shared.Types/Geometry/BezierSpline.h"
#include "Kv.Shared.Types/Geometry/PathNumber.h"

#include <algorithm>

namespace Kestrova::Shared::Types::Geometry {

namespace {

// The control distance of a quarter ellipse as four cubics.
constexpr double Kappa = 0.551784;

} // namespace

// The closing side is not in the list, so a figure from CreateRectangle counts three lines, not
// four.
uint32_t PathFigure2D::Count(PathSegmentType type) const
{
    return static_cast<uint32_t>(
        std::ranges::count_if(_segments, [type](const Segment& segment) { return segment->Type() == type; }));
}

QString PathFigure2D::Abbreviation() const
{
    std::string text;
    AppendAbbreviation(text);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

void PathFigure2D::AppendAbbreviation(std::string& out) const
{
    // A figure that starts at (0, 0) begins "M0.00,0.00 ". An open figure ends in a space and a
    // closed one in Z, so the M of a following figure can be appended directly.
    out += 'M';
    PathNumber::Append(out, _startPoint.X());
    out += ',';
    PathNumber::Append(out, _startPoint.Y());
    out += ' ';
    for (const Segment& segment : _segments) {
        segment->AppendAbbreviation(out);
        out += ' ';
    }
    if (_isClosed)
        out += 'Z';
}

std::shared_ptr<PathFigure2D> PathFigure2D::CreateLine(const Line2D& line)
{
    auto figure = std::make_shared<PathFigure2D>(line.Point1());
    figure->AppendLine(line.Point2());
    return figure;
}

// Three lines are enough: _isClosed supplies the side from (MinX, MaxY) back to the start.
std::shared_ptr<PathFigure2D> PathFigure2D::CreateRectangle(const Rectangle2D& rectangle, bool isFilled)
{
    auto figure = std::make_shared<PathFigure2D>(Point2D(rectangle.MinX(), rectangle.MinY()));
    figure->AppendLine(rectangle.MaxX(), rectangle.MinY());
    figure->AppendLine(rectangle.MaxX(), rectangle.MaxY());
    figure->AppendLine(rectangle.MinX(), rectangle.MaxY());
    figure->_isClosed = true;
    figure->_isFilled = isFilled;
    return figure;
}

std::shared_ptr<PathFigure2D> PathFigure2D::CreateQuad(const TextQuad2D& quad, bool isFilled)
{
    auto figure = std::make_shared<PathFigure2D>(quad.Point1());
    figure->AppendLine(quad.Point2());
    figure->AppendLine(quad.Point3());
    figure->AppendLine(quad.Point4());
    figure->_isClosed = true;
    figure->_isFilled = isFilled;
    return figure;
}

// The first point becomes the start and the rest become lines, so n points give n - 1 segments. An
// empty polygon still returns a figure, closed and without segments, at the default start point.
std::shared_ptr<PathFigure2D> PathFigure2D::CreatePolygon(const Polygon2D& polygon, bool isFilled)
{
    auto figure = std::make_shared<PathFigure2D>();
    const auto& points = polygon.Points();
    if (!points.empty()) {
        figure->_startPoint = points[0];
        for (size_t i = 1; i < points.size(); ++i)
            figure->AppendLine(points[i]);
    }
    figure->_isClosed = true;
    figure->_isFilled = isFilled;
    return figure;
}

std::shared_ptr<PathFigure2D> PathFigure2D::CreateEllipse(const Ellipse2D& ellipse, bool isFilled)
{
    const double cx = ellipse.Center().X();
    const double cy = ellipse.Center().Y();
    const double rx = ellipse.Radius().Width();
    const double ry = ellipse.Radius().Height();
    auto figure = std::make_shared<PathFigure2D>(Point2D(cx + rx, cy));
    // The arguments are the end point first, then the two controls. For center (0, 0) and radii 10
    // this quarter runs from (10, 0) to (0, 10) with controls (10, 5.51784) and (5.51784, 10).
    // Each quarter starts where the last one ended, so their order cannot change.
    figure->AppendBezier(Point2D(cx, cy + ry), Point2D(cx + rx, cy + Kappa * ry), Point2D(cx + Kappa * rx, cy + ry));
    figure->AppendBezier(Point2D(cx - rx, cy), Point2D(cx - Kappa * rx, cy + ry), Point2D(cx - rx, cy + Kappa * ry));
    figure->AppendBezier(Point2D(cx, cy - ry), Point2D(cx - rx, cy - Kappa * ry), Point2D(cx - Kappa * rx, cy - ry));
    figure->AppendBezier(Point2D(cx + rx, cy), Point2D(cx + Kappa * rx, cy - ry), Point2D(cx + rx, cy - Kappa * ry));
    figure->_isClosed = true;
    figure->_isFilled = isFilled;
    return figure;
}

std::shared_ptr<PathFigure2D> PathFigure2D::CreateAsLines(std::span<const Point2D> points, double threshold)
{
    auto figure = std::make_shared<PathFigure2D>();
    if (!points.empty()) {
        figure->_startPoint = points[0];
        // The first point is already the start, so only the rest are thinned and appended; one
        // point gives a figure without segments.
        figure->AppendLines(points.subspan(1), threshold);
    }
    return figure;
}

std::shared_ptr<PathFigure2D> PathFigure2D::CreateBezierSpline(std::span<const Point2D> points, double threshold)
{
    auto figure = std::make_shared<PathFigure2D>();
    if (!points.empty()) {
        figure->_startPoint = points[0];
        figure->AppendBezierSpline(points.subspan(1), threshold);
    }
    return figure;
}

// The returned segment is the same object the figure holds, so a change made through it changes
// the figure. The other Append functions that return a segment work alike.
std::shared_ptr<LineSegment2D> PathFigure2D::AppendLine(Point2D point)
{
    auto segment = std::make_shared<LineSegment2D>(point);
    _segments.push_back(segment);
    return segment;
}

std::shared_ptr<BezierSegment2D> PathFigure2D::AppendBezier(Point2D point, Point2D controlPoint1,
                                                            Point2D controlPoint2)
{
    auto segment = std::make_shared<BezierSegment2D>(point, controlPoint1, controlPoint2);
    _segments.push_back(segment);
    return segment;
}

std::shared_ptr<QuadraticBezierSegment2D> PathFigure2D::AppendBezier(Point2D point, Point2D controlPoint)
{
    auto segment = std::make_shared<QuadraticBezierSegment2D>(point, controlPoint);
    _segments.push_back(segment);
    return segment;
}

std::shared_ptr<ArcSegment2D> PathFigure2D::AppendArc(Point2D point, double radiusX, double radiusY,
                                                      Numerics::Angle angle, RotationDirection direction,
                                                      bool isLarge)
{
    // The constructor takes isLarge before direction, the reverse of this method's parameters.
    auto segment = std::make_shared<ArcSegment2D>(point, radiusX, radiusY, angle, isLarge, direction);
    _segments.push_back(segment);
    return segment;
}

void PathFigure2D::AppendRectangle(const Rectangle2D& rectangle)
{
    AppendLine(rectangle.MinX(), rectangle.MinY());
    AppendLine(rectangle.MaxX(), rectangle.MinY());
    AppendLine(rectangle.MaxX(), rectangle.MaxY());
    AppendLine(rectangle.MinX(), rectangle.MaxY());
    // The last side is a real segment because this method leaves _isClosed alone.
    AppendLine(rectangle.MinX(), rectangle.MinY());
}

std::vector<Point2D> PathFigure2D::Thinned(std::span<const Point2D> points, double tolerance)
{
    // Written as a negation so that a not-a-number tolerance also returns the points unchanged.
    if (!(tolerance > 0))
        return {points.begin(), points.end()};
    std::vector<Point2D> thinned;
    for (const Point2D point : Point2D::Reduce(points, tolerance))
        thinned.push_back(point);
    return thinned;
}

void PathFigure2D::AppendLines(std::span<const Point2D> points, double tolerance)
{
    for (const Point2D point : Thinned(points, tolerance))
        AppendLine(point);
}

void PathFigure2D::AppendBezierSpline(std::span<const Point2D> points, double tolerance)
{
    const std::vector<Point2D> knots = Thinned(points, tolerance);
    // Short lists, including an empty one, become plain lines. The 0 keeps the knots from being
    // thinned a second time.
    if (knots.size() < 3) {
        AppendLines(knots, 0);
        return;
    }
    std::vector<Point2D> controls1;
    std::vector<Point2D> controls2;
    BezierSpline::GetCurveControlPoints(knots, controls1, controls2);
    // The line joins the figure's current end to the first knot; the curves start there. Four
    // knots give this line and three cubics, where cubic i runs from knot i to knot i + 1 and uses
    // controls1[i] and controls2[i].
    AppendLine(knots[0]);
    for (size_t i = 0; i + 1 < knots.size(); ++i)
        AppendBezier(knots[i + 1], controls1[i], controls2[i]);
}

// Segments are cloned, not shared, so later edits to either figure leave the other's segments
// alone.
std::shared_ptr<PathFigure2D> PathFigure2D::Clone() const
{
    auto figure = std::make_shared<PathFigure2D>(_startPoint);
    figure->_isClosed = _isClosed;
    figure->_isFilled = _isFilled;
    figure->_segments.reserve(_segments.size());
    for (const Segment& segment : _segments)
        figure->_segments.push_back(segment->Clone());
    return figure;
}

std::shared_ptr<PathFigure2D> PathFigure2D::Transform(const Matrix2D& matrix) const
{
    // The start point and the segments must go through the same matrix, or the first segment would
    // no longer begin where it did relative to the rest.
    auto figure = std::make_shared<PathFigure2D>(_startPoint.Transform(matrix));
    figure->_isClosed = _isClosed;
    figure->_isFilled = _isFilled;
    figure->_segments.reserve(_segments.size());
    for (const Segment& segment : _segments)
        figure->_segments.push_back(segment->Transform(matrix));
    return figure;
}

std::shared_ptr<PathFigure2D> PathFigure2D::Reduce(double tolerance) const
{
    auto figure = std::make_shared<PathFigure2D>(_startPoint);
    figure->_isClosed = _isClosed;
    figure->_isFilled = _isFilled;
    if (_segments.empty())
        return figure;
    // Each segment is measured from the last point kept.
    Point2D current = _startPoint;
    // The last segment is left out here and handled below. The early return for an empty list is
    // what makes back() valid there.
    for (size_t i = 0; i + 1 < _segments.size(); ++i) {
        // A null result means the segment is dropped. current then stays put, so small steps add
        // up: with ends at 0.4, 0.8 and 1.2 along a line from 0, dropping the first two has the
        // third measured from 0.
        if (auto reduced = _segments[i]->Reduce(current, tolerance)) {
            figure->_segments.push_back(std::move(reduced));
            current = _segments[i]->Point();
        }
    }
    // Cloned without reduction, so the end point of the figure never moves.
    figure->_segments.push_back(_segments.back()->Clone());
    return figure;
}

Rectangle2D PathFigure2D::ComputeBounds(Numerics::UFloat strokeThickness) const
{
    Rectangle2D bounds;
    // The start of the segment in hand; it has to advance after each one, since a segment's extent
    // depends on where it begins.
    Point2D current = _startPoint;
    for (const Segment& segment : _segments) {
        bounds = bounds.Union(segment->ComputeBounds(current, strokeThickness));
        current = segment->Point();
    }
    // The closing side is measured as a temporary line from the last end back to the start, so
    // that its stroke counts too.
    if (_isClosed)
        bounds = bounds.Union(LineSegment2D(_startPoint).ComputeBounds(current, strokeThickness));
    return bounds;
}

} // namespace Kestrova::Shared::Types::Geometry
