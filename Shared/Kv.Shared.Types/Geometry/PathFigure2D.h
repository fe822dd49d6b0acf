#pragma once

#include "Kv.Shared.Types/Geometry/ArcSegment2D.h"
#include "Kv.Shared.Types/Geometry/BezierSegment2D.h"
#include "Kv.Shared.Types/Geometry/Ellipse2D.h"
#include "Kv.Shared.Types/Geometry/Line2D.h"
#include "Kv.Shared.Types/Geometry/LineSegment2D.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/PathSegmentBase.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"
#include "Kv.Shared.Types/Geometry/QuadraticBezierSegment2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Geometry/TextQuad2D.h"
#include "Kv.Shared.Types/Numerics/Angle.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <ranges>
#include <span>
#include <string>
#include <vector>

namespace Kestrova::Shared::Types::Geometry {

// One connected piece of a path: a start point and segments, each starting
// where the one before it ends; optionally closed back to the start.
class PathFigure2D {
public:
    using Segment = std::shared_ptr<PathSegmentBase>;
    using RotationDirection = Enumerations::RotationDirection;

    PathFigure2D() = default;
    explicit PathFigure2D(Point2D startPoint) : _startPoint(startPoint) {}

    bool IsClosed() const { return _isClosed; }
    void SetIsClosed(bool value) { _isClosed = value; }
    bool IsFilled() const { return _isFilled; }
    void SetIsFilled(bool value) { _isFilled = value; }
    Point2D StartPoint() const { return _startPoint; }
    void SetStartPoint(Point2D value) { _startPoint = value; }
    std::vector<Segment>& Segments() { return _segments; }
    const std::vector<Segment>& Segments() const { return _segments; }

    // The end of the last segment, or the start point.
    Point2D EndPoint() const { return _segments.empty() ? _startPoint : _segments.back()->Point(); }
    uint32_t LineCount() const { return Count(PathSegmentType::Line); }
    uint32_t CubicBezierCount() const { return Count(PathSegmentType::Bezier); }
    uint32_t QuadraticBezierCount() const { return Count(PathSegmentType::QuadraticBezier); }
    uint32_t ArcCount() const { return Count(PathSegmentType::Arc); }
    QString Abbreviation() const;
    void AppendAbbreviation(std::string& out) const;

    static std::shared_ptr<PathFigure2D> CreateLine(const Line2D& line);
    static std::shared_ptr<PathFigure2D> CreateRectangle(const Rectangle2D& rectangle, bool isFilled);
    static std::shared_ptr<PathFigure2D> CreateQuad(const TextQuad2D& quad, bool isFilled);
    static std::shared_ptr<PathFigure2D> CreatePolygon(const Polygon2D& polygon, bool isFilled);
    // Four cubic quarters from the positive x axis towards positive y.
    static std::shared_ptr<PathFigure2D> CreateEllipse(const Ellipse2D& ellipse, bool isFilled);
    static std::shared_ptr<PathFigure2D> CreateAsLines(std::span<const Point2D> points, double threshold);
    // Straight to the second point, smooth from there through the rest.
    static std::shared_ptr<PathFigure2D> CreateBezierSpline(std::span<const Point2D> points, double threshold);

    std::shared_ptr<LineSegment2D> AppendLine(Point2D point);
    std::shared_ptr<LineSegment2D> AppendLine(double x, double y) { return AppendLine(Point2D(x, y)); }
    std::shared_ptr<BezierSegment2D> AppendBezier(Point2D point, Point2D controlPoint1, Point2D controlPoint2);
    std::shared_ptr<QuadraticBezierSegment2D> AppendBezier(Point2D point, Point2D controlPoint);
    std::shared_ptr<ArcSegment2D> AppendArc(Point2D point, double radiusX, double radiusY, Numerics::Angle angle,
                                            RotationDirection direction, bool isLarge);
    std::shared_ptr<ArcSegment2D> AppendArc(Point2D point, double radius, Numerics::Angle angle,
                                            RotationDirection direction, bool isLarge)
    {
        return AppendArc(point, radius, radius, angle, direction, isLarge);
    }
    std::shared_ptr<ArcSegment2D> AppendArc(Point2D point, double radius, RotationDirection direction, bool isLarge)
    {
        return AppendArc(point, radius, radius, Numerics::Angle(0), direction, isLarge);
    }
    // A line to the first corner, then the four sides.
    void AppendRectangle(const Rectangle2D& rectangle);
    // Thinned first when tolerance > 0.
    void AppendLines(std::span<const Point2D> points, double tolerance);
    void AppendBezierSpline(std::span<const Point2D> points, double tolerance);

    std::shared_ptr<PathFigure2D> Clone() const;
    // Not supported for a figure with arcs.
    std::shared_ptr<PathFigure2D> Transform(const Matrix2D& matrix) const;
    // Segments smaller than the tolerance are dropped or straightened; the
    // last segment is always kept.
    std::shared_ptr<PathFigure2D> Reduce(double tolerance) const;
    Rectangle2D ComputeBounds(Numerics::UFloat strokeThickness) const;

    // The start point, then every segment's end point. Reads the figure as
    // it is walked.
    auto GetVertices() const
    {
        return std::views::iota(size_t{0}, _segments.size() + 1)
            | std::views::transform([this](size_t i) { return Vertex(i); });
    }
    // Chords between consecutive vertices; none for the closing side.
    auto GetLines() const
    {
        return std::views::iota(size_t{0}, _segments.size())
            | std::views::transform([this](size_t i) { return Line2D(Vertex(i), Vertex(i + 1)); });
    }

private:
    uint32_t Count(PathSegmentType type) const;
    Point2D Vertex(size_t i) const { return i == 0 ? _startPoint : _segments[i - 1]->Point(); }
    static std::vector<Point2D> Thinned(std::span<const Point2D> points, double tolerance);

    bool _isClosed = false;
    bool _isFilled = false;
    Point2D _startPoint;
    std::vector<Segment> _segments;
};

} // namespace Kestrova::Shared::Types::Geometry
