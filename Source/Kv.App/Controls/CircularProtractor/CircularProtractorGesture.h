#pragma once

#include "Kv.Shared.Canvas/Gestures/DragGesture.h"
#include "Kv.Shared.Types/Framework/Event.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Numerics/Angle.h"

#include <memory>

namespace Kestrova::Controls {

struct CircularProtractorGestureArgs
{
    // The least turn since the last report; counter-clockwise on screen is
    // positive.
    Shared::Types::Numerics::Angle Delta;
    Shared::Types::Numerics::Angle Cumulative;
};

// Turns drags on a target around a centre (in the reference's coordinates)
// into rotation reports: Started (zero), Rotated per move, Completed with
// the drag's total. A finger moves it at once, a pen after 25 units.
class CircularProtractorGesture
{
public:
    CircularProtractorGesture(Shared::Canvas::Gestures::IPointerTarget& target,
                              const Shared::Canvas::Gestures::IPointerElement& reference,
                              Shared::Types::Geometry::Point2D center);
    ~CircularProtractorGesture();

    void Dispose();
    // Reports the turn from `from` to `to`; what a drag on the target does.
    void Turn(Shared::Types::Geometry::Point2D from, Shared::Types::Geometry::Point2D to);

    const Shared::Canvas::Gestures::DragGesture* Drag() const { return _drag.get(); }

    Shared::Types::Framework::Event<const CircularProtractorGestureArgs&> Started;
    Shared::Types::Framework::Event<const CircularProtractorGestureArgs&> Rotated;
    Shared::Types::Framework::Event<const CircularProtractorGestureArgs&> Completed;
    // A press and release that turned nothing.
    Shared::Types::Framework::Event<> Tapped;

private:
    double AngleTo(Shared::Types::Geometry::Point2D point) const;

    Shared::Types::Geometry::Point2D _center;
    // The direction to the pointer at the last report, y up.
    double _currentAngle = 0;
    Shared::Types::Numerics::Angle _cumulative;
    bool _turned = false;
    std::shared_ptr<Shared::Canvas::Gestures::DragGesture> _drag;
    Shared::Types::Framework::EventConnection _started;
    Shared::Types::Framework::EventConnection _delta;
    Shared::Types::Framework::EventConnection _completed;
};

} // namespace Kestrova::Controls
