#pragma once

#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include <QPainterPath>
#include <QPointF>

#include <memory>

namespace Kestrova::Shared::Canvas::Geometry {

// Rebuilds a geometry it is streamed, figure by figure, as a PathGeometry2D.
class PathReceiver
{
public:
    enum class FilledRegion { Alternate, Winding };
    enum class SweepDirection { CounterClockwise, Clockwise };

    PathReceiver();

    const std::shared_ptr<Types::Geometry::PathGeometry2D>& Geometry() const { return _geometry; }

    void SetFilledRegionDetermination(FilledRegion mode);
    void BeginFigure(QPointF startPoint, bool isFilled);
    void AddLine(QPointF endPoint);
    void AddQuadraticBezier(QPointF controlPoint, QPointF endPoint);
    void AddCubicBezier(QPointF controlPoint1, QPointF controlPoint2, QPointF endPoint);
    // rotationAngle in degrees.
    void AddArc(QPointF endPoint, double radiusX, double radiusY, double rotationAngle, SweepDirection sweepDirection,
                bool isLargeArc);
    void EndFigure(bool isClosed);

    // Streams path into receiver: one filled figure per sub-path, closed when
    // it ends where it began.
    static void Stream(const QPainterPath& path, PathReceiver& receiver);
    static std::shared_ptr<Types::Geometry::PathGeometry2D> Receive(const QPainterPath& path);

private:
    std::shared_ptr<Types::Geometry::PathGeometry2D> _geometry;
    std::shared_ptr<Types::Geometry::PathFigure2D> _currentFigure;
};

} // namespace Kestrova::Shared::Canvas::Geometry
