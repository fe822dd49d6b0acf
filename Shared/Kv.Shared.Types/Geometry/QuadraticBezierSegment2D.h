/*
 * Declares a path segment that adds one control point to the end point held by its base class. The
 * start is not stored, so Reduce and ComputeBounds take it as an argument, and the same segment
 * gives different results after a different predecessor.
 */
#pragma once

#include "Kv.Shared.Types/Geometry/PathSegmentBase.h"

namespace Kestrova::Shared::Types::Geometry {

// A quadratic Bézier from the previous end point to Point.
class QuadraticBezierSegment2D final : public PathSegmentBase {
public:
    QuadraticBezierSegment2D() = default;
    // The end point comes first and the control second; both have the same type, so swapping them
    // still compiles.
    QuadraticBezierSegment2D(Point2D point, Point2D controlPoint)
        : PathSegmentBase(point), _controlPoint(controlPoint)
    {
    }

    Point2D ControlPoint() const { return _controlPoint; }
    void SetControlPoint(Point2D value) { _controlPoint = value; }

    PathSegmentType Type() const override { return PathSegmentType::QuadraticBezier; }
    void AppendAbbreviation(std::string& out) const override;
    std::shared_ptr<PathSegmentBase> Reduce(Point2D currentPoint, double tolerance) const override;
    std::shared_ptr<PathSegmentBase> Clone() const override;
    std::shared_ptr<PathSegmentBase> Transform(const Matrix2D& matrix) const override;
    Rectangle2D ComputeBounds(Point2D fromPoint, Numerics::UFloat strokeThickness) const override;

private:
    Point2D _controlPoint;
};

} // namespace Kestrova::Shared::Types::Geometry
