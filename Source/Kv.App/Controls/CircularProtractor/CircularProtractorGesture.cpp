/*
 * Measures how far the pointer turns around a fixed centre and reports it as angles. The drag's
 * start stores a direction, each move is compared with the direction before it, and the small
 * turns add up in _cumulative. Turn feeds the same total and the same Rotated event without a
 * drag.
 */
#include "Kv.App/Controls/CircularProtractor/CircularProtractorGesture.h"

#include <cmath>

namespace Kestrova::Controls {

using Shared::Types::Geometry::Point2D;
using Shared::Types::Numerics::Angle;

CircularProtractorGesture::CircularProtractorGesture(Shared::Canvas::Gestures::IPointerTarget& target,
                                                     const Shared::Canvas::Gestures::IPointerElement& reference,
                                                     Point2D center)
    : _center(center), _drag(Shared::Canvas::Gestures::DragGesture::Create(target, reference))
{
    _drag->SetUsePrecision(false);
    _drag->SetTouchSnapThreshold(1.0);
    _drag->SetPenSnapThreshold(25.0);
    _drag->SetAutoResetDeadZone(true);
    _started = _drag->DragStarted.Subscribe([this](auto, const auto& e) {
        _cumulative = Angle();
        _turned = false;
        _currentAngle = AngleTo(e.Start());
        Started.Raise(CircularProtractorGestureArgs{Angle(), Angle()});
    });
    _delta = _drag->DragDelta.Subscribe([this](auto, const auto& e) {
        const double a = AngleTo(e.Current());
        // Taking the shortest way keeps the crossing at 180 degrees smooth: from 179 to -179 is a
        // turn of 2, not of -358.
        const Angle delta = Angle::FromShortest(Angle(a), Angle(_currentAngle));
        _currentAngle = a;
        if (delta.Radians() == 0)
            return;
        _turned = true;
        _cumulative = Angle(_cumulative.Radians() + delta.Radians());
        Rotated.Raise(CircularProtractorGestureArgs{delta, _cumulative});
    });
    _completed = _drag->DragCompleted.Subscribe([this](auto, const auto&) {
        // Completed comes first, also for a tap, where its total is zero.
        Completed.Raise(CircularProtractorGestureArgs{Angle(), _cumulative});
        if (!_turned)
            Tapped.Raise();
    });
}

double CircularProtractorGesture::AngleTo(Point2D point) const
{
    // Screen y runs down: flip it so counter-clockwise on screen is positive.
    return std::atan2(-(point.Y() - _center.Y()), point.X() - _center.X());
}

CircularProtractorGesture::~CircularProtractorGesture()
{
    Dispose();
}

void CircularProtractorGesture::Dispose()
{
    // The handlers hold this object, so they are cut off before the drag is disposed. The
    // destructor calls this again after an explicit Dispose, hence the null check.
    _started.Disconnect();
    _delta.Disconnect();
    _completed.Disconnect();
    if (_drag)
        _drag->Dispose();
    _drag.reset();
}

void CircularProtractorGesture::Turn(Point2D from, Point2D to)
{
    const Angle delta = Angle::FromShortest(Angle(AngleTo(to)), Angle(AngleTo(from)));
    if (delta.Radians() == 0)
        return;
    // _currentAngle stays as it is, so a running drag goes on measuring from its own last
    // direction.
    _turned = true;
    _cumulative = Angle(_cumulative.Radians() + delta.Radians());
    Rotated.Raise(CircularProtractorGestureArgs{delta, _cumulative});
}

} // namespace Kestrova::Controls
