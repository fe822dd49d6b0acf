/*
 * Holds the two control points of a cubic segment and adds them to the end point kept by the base
 * class. The start is never stored, so Reduce and ComputeBounds take it as an argument.
 */
#pragma once

#include "Kv.Shared.Types/Geometry/PathSegmentBase.h"

namespace Kestrova::Shared::Types::Geometry {

// A cubic Bézier from the previous end point to Point.
class BezierSegment2D final : public PathSegmentBase {
public:
    BezierSegment2D() = default;
    // The end point comes first, although it is last along the curve and last in the text form;
    // all three share one type, so a swapped order still compiles.
    BezierSegment2D(Point2D point, Point2D controlPoint1, Point2D controlPoint2)
        : PathSegmentBase(point), _controlPoint1(controlPoint1), _controlPoint2(controlPoint2)
    {
    }

    Point2D ControlPoint1() const { return _controlPoint1; }
    void SetControlPoint1(Point2D value) { _controlPoint1 = value; }
    Point2D ControlPoint2() const { return _controlPoint2; }
    void SetControlPoint2(Point2D value) { _controlPoint2 = value; }

    PathSegmentType Type() const override { return PathSegmentType::Bezier; }
    void AppendAbbreviation(std::string& out) const override;
    std::shared_ptr<PathSegmentBase> Reduce(Point2D currentPoint, double tolerance) const override;
    std::shared_ptr<PathSegmentBase> Clone() const override;
    std::shared_ptr<PathSegmentBase> Transform(const Matrix2D& matrix) const override;
    Rectangle2D ComputeBounds(Point2D fromPoint, Numerics::UFloat strokeThickness) const override;

private:
    Point2D _controlPoint1;
    Point2D _controlPoint2;
};

} // namespace Kestrova::Shared::Types::Geometry
