#pragma once

#include "Kv.Shared.Types/Geometry/Enums.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <QString>

#include <memory>
#include <string>

namespace Kestrova::Shared::Types::Geometry {

// One piece of a figure. A segment stores where it ends and how it gets
// there; where it starts is the end of the segment before it, so every
// operation that needs the start takes it as an argument.
class PathSegmentBase {
public:
    virtual ~PathSegmentBase() = default;

    Point2D Point() const { return _point; }
    void SetPoint(Point2D value) { _point = value; }

    virtual PathSegmentType Type() const = 0;
    // The segment's text in the path language.
    QString Abbreviation() const;
    virtual void AppendAbbreviation(std::string& out) const = 0;
    // The segment simplified when drawn from currentPoint: a copy, a
    // straight line, or nothing when it is smaller than the tolerance.
    virtual std::shared_ptr<PathSegmentBase> Reduce(Point2D currentPoint, double tolerance) const = 0;
    virtual std::shared_ptr<PathSegmentBase> Clone() const = 0;
    virtual std::shared_ptr<PathSegmentBase> Transform(const Matrix2D& matrix) const = 0;
    virtual Rectangle2D ComputeBounds(Point2D fromPoint, Numerics::UFloat strokeThickness) const = 0;

protected:
    PathSegmentBase() = default;
    explicit PathSegmentBase(Point2D point) : _point(point) {}
    PathSegmentBase(const PathSegmentBase&) = default;
    PathSegmentBase& operator=(const PathSegmentBase&) = default;

    // The reduction shared by the curved kinds: a copy when the bounds reach
    // the tolerance in width or height, else a line or nothing.
    std::shared_ptr<PathSegmentBase> ReduceCurve(Point2D currentPoint, double tolerance) const;
    // Appends "x,y" in the path's number format.
    static void AppendPoint(std::string& out, Point2D point);

private:
    Point2D _point;
};

} // namespace Kestrova::Shared::Types::Geometry
