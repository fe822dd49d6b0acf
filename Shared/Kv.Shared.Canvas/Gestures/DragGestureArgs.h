#pragma once

#include "Kv.Shared.Canvas/Gestures/IPointerTarget.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"

namespace Kestrova::Shared::Canvas::Gestures {

// One report of a drag; every position is in the reference element's
// coordinates.
class DragGestureArgs
{
public:
    DragGestureArgs(Types::Geometry::Point2D start, Types::Geometry::Point2D previous,
                    Types::Geometry::Point2D current, Qt::KeyboardModifiers keyModifiers,
                    bool isBarrelButtonPressed = false)
        : _start(start), _previous(previous), _current(current), _keyModifiers(keyModifiers),
          _isBarrelButtonPressed(isBarrelButtonPressed)
    {
    }

    Types::Geometry::Point2D Start() const { return _start; }
    Types::Geometry::Point2D Previous() const { return _previous; }
    Types::Geometry::Point2D Current() const { return _current; }
    Qt::KeyboardModifiers KeyModifiers() const { return _keyModifiers; }
    // A pen's barrel button, as the pointer reported it with this position.
    bool IsBarrelButtonPressed() const { return _isBarrelButtonPressed; }
    // Since the previous report.
    Types::Geometry::Point2D Delta() const { return _current - _previous; }
    // Since the press.
    Types::Geometry::Point2D Displacement() const { return _current - _start; }

private:
    Types::Geometry::Point2D _start;
    Types::Geometry::Point2D _previous;
    Types::Geometry::Point2D _current;
    Qt::KeyboardModifiers _keyModifiers;
    bool _isBarrelButtonPressed = false;
};

} // namespace Kestrova::Shared::Canvas::Gestures
