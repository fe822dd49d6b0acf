#pragma once

#include "Kv.Shared.Types/Geometry/Dimensions.h"
#include "Kv.Shared.Types/Geometry/Ellipse2D.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Numerics/Angle.h"

#include <cstdint>

namespace Kestrova::Shared::Types::Geometry {

// An elliptical arc given by its end points, radii, rotation, large-arc
// flag and direction, held in centre form: the one place the endpoint form
// is resolved, for drawing, bounds and lengths alike. Radii too small to
// join the end points are scaled up; an arc whose end points coincide is
// empty and one with a zero radius is the straight line between its ends.
class Arc2D {
public:
    using RotationDirection = Enumerations::RotationDirection;

    // Clockwise is SVG's sweep flag 1, as the PDF writer reads it too: the
    // angle grows from start to end. On a y-down screen that turns
    // clockwise; in y-up page space the same arc turns counter-clockwise.
    static constexpr bool SweepFlag(RotationDirection direction)
    {
        return direction == RotationDirection::Clockwise;
    }
    static constexpr RotationDirection FromSweepFlag(bool sweep)
    {
        return sweep ? RotationDirection::Clockwise : RotationDirection::CounterClockwise;
    }

    Arc2D(Point2D start, Point2D end, Dimensions radius, Numerics::Angle rotation, bool isLarge,
          RotationDirection direction);
    // Both radii at least 0.
    Arc2D(Point2D start, Point2D end, double radiusX, double radiusY, Numerics::Angle rotation, bool isLarge,
          RotationDirection direction);

    Point2D StartPoint() const { return _startPoint; }
    Point2D EndPoint() const { return _endPoint; }
    const Ellipse2D& Ellipse() const { return _ellipse; }
    Numerics::Angle Rotation() const { return _rotation; }
    bool IsLarge() const { return _isLarge; }
    RotationDirection Direction() const { return _direction; }
    Numerics::Angle StartAngle() const { return _startAngle; }
    Numerics::Angle SweepAngle() const { return _sweepAngle; }

    // 0 gives the start, 1 the end; any t is accepted.
    Point2D Interpolate(double t) const;
    // The sum of resolution chords; resolution > 0.
    double ComputeLength(uint32_t resolution) const;
    Rectangle2D ComputeBounds() const;

    // The start point in the ellipse's own frame.
    static Point2D ComputeTransformPoint(Point2D start, Point2D end, Point2D size, Numerics::Angle rotation);
    // The centre in the ellipse's own frame, with the radii corrected.
    static Point2D ComputeTransformCenter(Point2D transformPoint, Point2D size, bool isLarge,
                                          RotationDirection direction);

private:
    enum class Shape : uint8_t { Elliptic, Empty, Straight };

    Point2D _startPoint;
    Point2D _endPoint;
    Ellipse2D _ellipse;
    Numerics::Angle _rotation;
    bool _isLarge = false;
    RotationDirection _direction = RotationDirection::CounterClockwise;
    Numerics::Angle _startAngle;
    Numerics::Angle _sweepAngle;
    Shape _shape = Shape::Elliptic;
};

} // namespace Kestrova::Shared::Types::Geometry
