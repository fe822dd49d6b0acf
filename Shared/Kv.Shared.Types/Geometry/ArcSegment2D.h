#pragma once

#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/PathSegmentBase.h"
#include "Kv.Shared.Types/Numerics/Angle.h"

namespace Kestrova::Shared::Types::Geometry {

// An elliptical arc from the previous end point to Point. Direction is 0
// until set by whoever builds the segment.
class ArcSegment2D final : public PathSegmentBase {
public:
    using RotationDirection = Enumerations::RotationDirection;

    ArcSegment2D() = default;
    ArcSegment2D(Point2D point, double radiusX, double radiusY, Numerics::Angle angle, bool isLarge,
                 RotationDirection direction)
        : PathSegmentBase(point), _radiusX(radiusX), _radiusY(radiusY), _angle(angle), _isLarge(isLarge),
          _direction(direction)
    {
    }

    double RadiusX() const { return _radiusX; }
    void SetRadiusX(double value) { _radiusX = value; }
    double RadiusY() const { return _radiusY; }
    void SetRadiusY(double value) { _radiusY = value; }
    // The rotation of the ellipse's x axis.
    Numerics::Angle Angle() const { return _angle; }
    void SetAngle(Numerics::Angle value) { _angle = value; }
    bool IsLarge() const { return _isLarge; }
    void SetIsLarge(bool value) { _isLarge = value; }
    RotationDirection Direction() const { return _direction; }
    void SetDirection(RotationDirection value) { _direction = value; }

    PathSegmentType Type() const override { return PathSegmentType::Arc; }
    void AppendAbbreviation(std::string& out) const override;
    std::shared_ptr<PathSegmentBase> Reduce(Point2D currentPoint, double tolerance) const override;
    std::shared_ptr<PathSegmentBase> Clone() const override;
    // Not supported for arcs.
    std::shared_ptr<PathSegmentBase> Transform(const Matrix2D& matrix) const override;
    // Fails for a negative or not-a-number radius.
    Rectangle2D ComputeBounds(Point2D fromPoint, Numerics::UFloat strokeThickness) const override;

private:
    double _radiusX = 0;
    double _radiusY = 0;
    Numerics::Angle _angle;
    bool _isLarge = false;
    RotationDirection _direction = static_cast<RotationDirection>(0);
};

} // namespace Kestrova::Shared::Types::Geometry
