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
    _started = _drag->DragStarted.Subscribe([this](auto, const auto&) {
        _cumulative = Angle();
        _turned = false;
    });
    _delta = _drag->DragDelta.Subscribe([this](auto, const auto& e) { Turn(e.Previous(), e.Current()); });
    _completed = _drag->DragCompleted.Subscribe([this](auto, const auto&) {
        if (!_turned)
            Tapped.Raise();
    });
}

CircularProtractorGesture::~CircularProtractorGesture()
{
    Dispose();
}

void CircularProtractorGesture::Dispose()
{
    _started.Disconnect();
    _delta.Disconnect();
    _completed.Disconnect();
    if (_drag)
        _drag->Dispose();
    _drag.reset();
}

void CircularProtractorGesture::Turn(Point2D from, Point2D to)
{
    // Screen y runs down: flip it so counter-clockwise on screen is positive.
    const double a = std::atan2(-(from.Y() - _center.Y()), from.X() - _center.X());
    const double b = std::atan2(-(to.Y() - _center.Y()), to.X() - _center.X());
    const Angle delta = Angle::FromShortest(Angle(b), Angle(a));
    if (delta.Radians() == 0)
        return;
    _turned = true;
    _cumulative = Angle(_cumulative.Radians() + delta.Radians());
    Rotated.Raise(CircularProtractorGestureArgs{delta, _cumulative});
}

} // namespace Kestrova::Controls
