#pragma once

#include "Kv.Shared.Canvas/Gestures/DragGestureArgs.h"
#include "Kv.Shared.Canvas/Gestures/IPointerTarget.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QVariant>

#include <memory>
#include <optional>

namespace Kestrova::Shared::Canvas::Gestures {

// Reports the drag of one pointer over a target: started on the press,
// deltas once past the device's dead zone, completed on release, canceled
// when the capture is lost. UI thread only; the elements must outlive it.
class DragGesture : public std::enable_shared_from_this<DragGesture>
{
public:
    using Sender = const std::shared_ptr<DragGesture>&;

    // Waits for a press on target; the target's own panning is off for the
    // gesture's life.
    static std::shared_ptr<DragGesture> Create(IPointerTarget& target, const IPointerElement& reference,
                                               QVariant state = {});
    // For a pointer that is already down, starting at startPoint (scene
    // coordinates); raises no DragStarted. Null when the target refuses the
    // capture or the device kind is unknown.
    static std::shared_ptr<DragGesture> Start(IPointerTarget& target, const IPointerElement& reference,
                                              const PointerPoint& pointer, const PointerPoint& startPoint,
                                              QVariant state = {});
    // Starts from the press event itself, as a press on the target would.
    static std::shared_ptr<DragGesture> Start(IPointerTarget& target, const IPointerElement& reference,
                                              PointerEventArgs& pointerArgs, QVariant state = {});
    ~DragGesture();
    DragGesture(const DragGesture&) = delete;
    DragGesture& operator=(const DragGesture&) = delete;

    // Stops listening and releases a capture held.
    void Dispose();

    IPointerTarget& Target() const { return _target; }
    const IPointerElement& Reference() const { return _reference; }
    const QVariant& State() const { return _state; }
    bool UsePrecision() const { return _usePrecision; }
    void SetUsePrecision(bool value) { _usePrecision = value; }
    bool IsMouseEnabled() const { return _isMouseEnabled; }
    void SetIsMouseEnabled(bool value) { _isMouseEnabled = value; }
    bool IsPenEnabled() const { return _isPenEnabled; }
    void SetIsPenEnabled(bool value) { _isPenEnabled = value; }
    bool IsTouchEnabled() const { return _isTouchEnabled; }
    void SetIsTouchEnabled(bool value) { _isTouchEnabled = value; }
    // Dead zones in reference units: no delta until the pointer is this far
    // from where it went down.
    double TouchSnapThreshold() const { return _touchSnapThreshold; }
    void SetTouchSnapThreshold(double value) { _touchSnapThreshold = value; }
    double PenSnapThreshold() const { return _penSnapThreshold; }
    void SetPenSnapThreshold(double value) { _penSnapThreshold = value; }
    double MouseSnapThreshold() const { return _mouseSnapThreshold; }
    void SetMouseSnapThreshold(double value) { _mouseSnapThreshold = value; }
    // When set the dead zone holds for every drag, else only the first.
    bool AutoResetDeadZone() const { return _autoResetDeadZone; }
    void SetAutoResetDeadZone(bool value) { _autoResetDeadZone = value; }
    bool IsActive() const { return _currentPointer.has_value(); }

    Types::Framework::Event<Sender, const DragGestureArgs&> DragStarted;
    Types::Framework::Event<Sender, const DragGestureArgs&> DragDelta;
    Types::Framework::Event<Sender, const DragGestureArgs&> DragCompleted;
    Types::Framework::Event<Sender, const DragGestureArgs&> DragCanceled;

private:
    DragGesture(IPointerTarget& target, const IPointerElement& reference, QVariant state);
    void Subscribe(Types::Framework::EventConnection& connection, Types::Framework::Event<PointerEventArgs&>& event,
                   void (DragGesture::*handler)(PointerEventArgs&));
    bool IsDeviceEnabled(PointerType type) const;
    void EnableDevice(PointerType type);
    double DeadZone(PointerType type) const;
    Types::Geometry::Point2D Position(const PointerPoint& point) const;
    void AttachEvents();
    void DetachEvents();
    void OnPointerPressed(PointerEventArgs& args);
    void OnPointerMoved(PointerEventArgs& args);
    void OnPointerReleased(PointerEventArgs& args);
    void OnPointerLost(PointerEventArgs& args);

    IPointerTarget& _target;
    const IPointerElement& _reference;
    QVariant _state;
    std::optional<PointerPoint> _currentPointer;
    Types::Geometry::Point2D _startPoint;
    Types::Geometry::Point2D _lastPoint;
    bool _hasMoved = false;
    bool _usePrecision = false;
    bool _isMouseEnabled = true;
    bool _isPenEnabled = true;
    bool _isTouchEnabled = true;
    double _touchSnapThreshold = 0;
    double _penSnapThreshold = 0;
    double _mouseSnapThreshold = 0;
    bool _autoResetDeadZone = false;
    Types::Framework::EventConnection _pressed;
    Types::Framework::EventConnection _moved;
    Types::Framework::EventConnection _released;
    Types::Framework::EventConnection _lost;
    Types::Framework::EventConnection _canceled;
};

} // namespace Kestrova::Shared::Canvas::Gestures
