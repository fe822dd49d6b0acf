#pragma once

#include "Kv.Shared.Types/Geometry/PathSegmentBase.h"

namespace Kestrova::Shared::Types::Geometry {

class LineSegment2D final : public PathSegmentBase {
public:
    LineSegment2D() = default;
    explicit LineSegment2D(Point2D point) : PathSegmentBase(point) {}

    PathSegmentType Type() const override { return PathSegmentType::Line; }
    void AppendAbbreviation(std::string& out) const override;
    std::shared_ptr<PathSegmentBase> Reduce(Point2D currentPoint, double tolerance) const override;
    std::shared_ptr<PathSegmentBase> Clone() const override;
    std::shared_ptr<PathSegmentBase> Transform(const Matrix2D& matrix) const override;
    Rectangle2D ComputeBounds(Point2D fromPoint, Numerics::UFloat strokeThickness) const override;
};

} // namespace Kestrova::Shared::Types::Geometry
