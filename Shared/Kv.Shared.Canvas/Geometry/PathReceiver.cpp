/*
 * Turns a QPainterPath into the model's path geometry. Stream walks the path's elements and
 * replays them as figure calls on a receiver, which builds one figure at a time and adds it to its
 * geometry when the figure ends. The calls must come as BeginFigure, segments, EndFigure; segments
 * outside a figure are ignored. Receive wraps the whole run for a single path.
 */
#include "Kv.Shared.Canvas/Geometry/PathReceiver.h"

#include <numbers>

namespace Kestrova::Shared::Canvas::Geometry {

using Types::Geometry::PathFigure2D;
using Types::Geometry::PathGeometry2D;
using Types::Geometry::Point2D;
using Types::Geometry::Enumerations::FillRule2D;
using Types::Geometry::Enumerations::RotationDirection;

namespace {

Point2D ToPoint(QPointF p) { return {p.x(), p.y()}; }

} // namespace

PathReceiver::PathReceiver() : _geometry(std::make_shared<PathGeometry2D>())
{
    _geometry->SetFillRule(FillRule2D::EvenOdd);
}

void PathReceiver::SetFilledRegionDetermination(FilledRegion mode)
{
    _geometry->SetFillRule(mode == FilledRegion::Winding ? FillRule2D::Nonzero : FillRule2D::EvenOdd);
}

// Replaces a figure still being built, which is then lost: only EndFigure puts a figure into the
// geometry.
void PathReceiver::BeginFigure(QPointF startPoint, bool isFilled)
{
    _currentFigure = std::make_shared<PathFigure2D>(ToPoint(startPoint));
    _currentFigure->SetIsFilled(isFilled);
}

void PathReceiver::AddLine(QPointF endPoint)
{
    if (_currentFigure)
        _currentFigure->AppendLine(ToPoint(endPoint));
}

void PathReceiver::AddQuadraticBezier(QPointF controlPoint, QPointF endPoint)
{
    // The model takes the end point first and the control points after it, the reverse of the
    // order here.
    if (_currentFigure)
        _currentFigure->AppendBezier(ToPoint(endPoint), ToPoint(controlPoint));
}

void PathReceiver::AddCubicBezier(QPointF controlPoint1, QPointF controlPoint2, QPointF endPoint)
{
    if (_currentFigure)
        _currentFigure->AppendBezier(ToPoint(endPoint), ToPoint(controlPoint1), ToPoint(controlPoint2));
}

void PathReceiver::AddArc(QPointF endPoint, double radiusX, double radiusY, double rotationAngle,
                          SweepDirection sweepDirection, bool isLargeArc)
{
    if (!_currentFigure)
        return;
    const auto direction = sweepDirection == SweepDirection::Clockwise ? RotationDirection::Clockwise
                                                                        : RotationDirection::CounterClockwise;
    // The angle arrives in degrees and is passed on in radians: 90 becomes about 1.5708.
    _currentFigure->AppendArc(ToPoint(endPoint), radiusX, radiusY,
                              Types::Numerics::Angle(rotationAngle * std::numbers::pi / 180.0), direction, isLargeArc);
}

void PathReceiver::EndFigure(bool isClosed)
{
    if (!_currentFigure)
        return;
    _currentFigure->SetIsClosed(isClosed);
    _geometry->Figures().push_back(std::move(_currentFigure));
    _currentFigure.reset();
}

// Quadratic curves and arcs reach this loop as cubics, since QPainterPath stores them that way.
void PathReceiver::Stream(const QPainterPath& path, PathReceiver& receiver)
{
    receiver.SetFilledRegionDetermination(path.fillRule() == Qt::WindingFill ? FilledRegion::Winding
                                                                              : FilledRegion::Alternate);
    QPointF start;
    QPointF last;
    bool open = false;
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            // A path has no element for the end of a figure, so the next move ends the one before
            // it. It counts as closed when its last point meets its start: (0,0), (10,0), (10,10),
            // (0,0) gives a closed figure with three lines. A move with no segments after it also
            // counts as closed.
            if (open)
                receiver.EndFigure(last == start);
            start = last = QPointF(e.x, e.y);
            receiver.BeginFigure(start, true);
            open = true;
            break;
        case QPainterPath::LineToElement:
            last = QPointF(e.x, e.y);
            receiver.AddLine(last);
            break;
        case QPainterPath::CurveToElement:
            // A cubic takes three elements: this one holds the first control point, the next two
            // the second control point and the end.
            if (i + 2 < count) {
                const QPainterPath::Element c2 = path.elementAt(i + 1);
                const QPainterPath::Element end = path.elementAt(i + 2);
                last = QPointF(end.x, end.y);
                receiver.AddCubicBezier(QPointF(e.x, e.y), QPointF(c2.x, c2.y), last);
            }
            // With the loop's own step this passes all three: from 4 to 7.
            i += 2;
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    // No move follows the last figure, so it is ended here.
    if (open)
        receiver.EndFigure(last == start);
}

std::shared_ptr<PathGeometry2D> PathReceiver::Receive(const QPainterPath& path)
{
    PathReceiver receiver;
    Stream(path, receiver);
    return receiver.Geometry();
}

} // namespace Kestrova::Shared::Canvas::Geometry
