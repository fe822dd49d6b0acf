/*
 * Turns the raw pointer events of a target into start, delta, end and cancel reports. From Create
 * on, an instance listens for presses; AttachEvents connects the move, release, lost and canceled
 * handlers when a drag begins, and DetachEvents drops them together with _currentPointer. That
 * optional is therefore the state: empty means idle, set means one pointer is followed and other
 * pointers are ignored. _startPoint, _lastPoint and _hasMoved carry what one report needs from
 * those before it, and each handler updates them before raising its event, so subscribers see the
 * new state.
 */
#include "Kv.Shared.Canvas/Gestures/DragGesture.h"

#include <cmath>

namespace Kestrova::Shared::Canvas::Gestures {

using Types::Geometry::Point2D;

namespace {

// A pointer of another kind has neither an enable flag nor a dead zone here, so Start turns it
// away.
bool IsKnownDevice(PointerType type)
{
    return type == PointerType::Touch || type == PointerType::Pen || type == PointerType::Mouse;
}

} // namespace

DragGesture::DragGesture(IPointerTarget& target, const IPointerElement& reference, QVariant state)
    : _target(target), _reference(reference), _state(std::move(state))
{
}

DragGesture::~DragGesture()
{
    // Dispose must not call shared_from_this: by now no shared_ptr owns the object and the call
    // would throw.
    Dispose();
}

std::shared_ptr<DragGesture> DragGesture::Create(IPointerTarget& target, const IPointerElement& reference,
                                                 QVariant state)
{
    std::shared_ptr<DragGesture> gesture(new DragGesture(target, reference, std::move(state)));
    // Subscribe relies on weak_from_this, which stays empty until a shared_ptr owns the object, so
    // this cannot move into the constructor.
    gesture->Subscribe(gesture->_pressed, target.PointerPressed, &DragGesture::OnPointerPressed);
    target.SetManipulationEnabled(false);
    return gesture;
}

std::shared_ptr<DragGesture> DragGesture::Start(IPointerTarget& target, const IPointerElement& reference,
                                                const PointerPoint& pointer, const PointerPoint& startPoint,
                                                QVariant state)
{
    // Checked before Create, so a refusal leaves the target's manipulation setting as it was, and
    // an unknown kind never asks for the capture.
    if (!IsKnownDevice(pointer.DeviceType) || !target.CapturePointer(pointer.PointerId))
        return nullptr;
    auto gesture = Create(target, reference, std::move(state));
    gesture->EnableDevice(pointer.DeviceType);
    gesture->_currentPointer = pointer;
    // The pointer to follow and the origin are separate arguments: when the pointer has already
    // travelled from startPoint, the first delta covers that distance too.
    gesture->_startPoint = gesture->_lastPoint = gesture->Position(startPoint);
    gesture->AttachEvents();
    return gesture;
}

std::shared_ptr<DragGesture> DragGesture::Start(IPointerTarget& target, const IPointerElement& reference,
                                                PointerEventArgs& pointerArgs, QVariant state)
{
    auto gesture = Create(target, reference, std::move(state));
    // The press handler's own checks apply. When they turn the press down the result is still not
    // null, but a gesture waiting for the next press; IsActive tells the two apart.
    gesture->OnPointerPressed(pointerArgs);
    return gesture;
}

void DragGesture::Dispose()
{
    _pressed.Disconnect();
    if (_currentPointer) {
        // Copied first, because DetachEvents empties _currentPointer.
        const uint32_t pointerId = _currentPointer->PointerId;
        DetachEvents();
        _target.ReleasePointerCapture(pointerId);
    }
}

void DragGesture::Subscribe(Types::Framework::EventConnection& connection,
                            Types::Framework::Event<PointerEventArgs&>& event,
                            void (DragGesture::*handler)(PointerEventArgs&))
{
    // The target's event holds only a weak reference, so it does not keep the gesture alive. The
    // locked reference keeps the object in existence until the handler returns, even if a
    // subscriber drops the last other owner.
    connection = event.Subscribe([weak = weak_from_this(), handler](PointerEventArgs& args) {
        if (const auto self = weak.lock())
            ((*self).*handler)(args);
    });
}

bool DragGesture::IsDeviceEnabled(PointerType type) const
{
    switch (type) {
    case PointerType::Touch: return _isTouchEnabled;
    case PointerType::Pen: return _isPenEnabled;
    case PointerType::Mouse: return _isMouseEnabled;
    }
    return false;
}

void DragGesture::EnableDevice(PointerType type)
{
    switch (type) {
    case PointerType::Touch: _isTouchEnabled = true; break;
    case PointerType::Pen: _isPenEnabled = true; break;
    case PointerType::Mouse: _isMouseEnabled = true; break;
    }
}

double DragGesture::DeadZone(PointerType type) const
{
    switch (type) {
    case PointerType::Touch: return _touchSnapThreshold;
    case PointerType::Pen: return _penSnapThreshold;
    case PointerType::Mouse: return _mouseSnapThreshold;
    }
    return 0;
}

Point2D DragGesture::Position(const PointerPoint& point) const
{
    return _reference.MapFromScene(point.Position);
}

void DragGesture::AttachEvents()
{
    Subscribe(_moved, _target.PointerMoved, &DragGesture::OnPointerMoved);
    Subscribe(_released, _target.PointerReleased, &DragGesture::OnPointerReleased);
    Subscribe(_lost, _target.PointerCaptureLost, &DragGesture::OnPointerLost);
    Subscribe(_canceled, _target.PointerCanceled, &DragGesture::OnPointerLost);
}

void DragGesture::DetachEvents()
{
    _moved.Disconnect();
    _released.Disconnect();
    _lost.Disconnect();
    _canceled.Disconnect();
    _currentPointer.reset();
    // Otherwise _hasMoved stays true and later drags of this instance report from their first
    // move.
    if (_autoResetDeadZone)
        _hasMoved = false;
}

void DragGesture::OnPointerPressed(PointerEventArgs& args)
{
    const PointerPoint& pointer = args.Current;
    // The capture is asked for last, so a second pointer or a disabled device kind never takes it.
    if (_currentPointer || !IsDeviceEnabled(pointer.DeviceType) || !_target.CapturePointer(pointer.PointerId))
        return;
    _currentPointer = pointer;
    _startPoint = _lastPoint = Position(pointer);
    AttachEvents();
    args.Handled = true;
    // Start, previous and current are the same point, so Delta and Displacement are both zero.
    DragStarted.Raise(shared_from_this(), DragGestureArgs(_startPoint, _startPoint, _startPoint, args.KeyModifiers,
                                                                   _target.IsBarrelButtonPressed()));
}

void DragGesture::OnPointerMoved(PointerEventArgs& args)
{
    if (!_currentPointer || args.Current.PointerId != _currentPointer->PointerId)
        return;
    args.Handled = true;
    const Point2D current = Position(args.Current);
    if (!_hasMoved) {
        // Measured from the press, not from the last move. With a threshold of 5 and a press at
        // (10, 10), a move to (12, 12) is about 2.8 away and is swallowed; (13, 14) is exactly 5
        // away and passes, and its delta is the full (3, 4) because _lastPoint is still the start.
        const double distance = std::hypot(current.X() - _startPoint.X(), current.Y() - _startPoint.Y());
        if (DeadZone(_currentPointer->DeviceType) > distance)
            return;
        _hasMoved = true;
    }
    // _lastPoint stays put when nobody listens, so the next report's Delta still begins where the
    // last reported one ended.
    if (!DragDelta.HasSubscribers())
        return;
    const auto self = shared_from_this();
    if (_usePrecision && !args.Intermediate.empty()) {
        // Samples come newest first and are walked backwards to report them in time order. With
        // _lastPoint at x = 0 and samples at x = 9, 6, 3, the deltas run 0 to 3, 3 to 6 and 6 to
        // 9.
        for (auto it = args.Intermediate.rbegin(); it != args.Intermediate.rend(); ++it) {
            const Point2D point = Position(*it);
            const Point2D previous = _lastPoint;
            _lastPoint = point;
            DragDelta.Raise(self, DragGestureArgs(_startPoint, previous, point, args.KeyModifiers,
                                                          _target.IsBarrelButtonPressed()));
        }
    } else {
        const Point2D previous = _lastPoint;
        _lastPoint = current;
        DragDelta.Raise(self, DragGestureArgs(_startPoint, previous, current, args.KeyModifiers,
                                                      _target.IsBarrelButtonPressed()));
    }
}

void DragGesture::OnPointerReleased(PointerEventArgs& args)
{
    if (!_currentPointer || args.Current.PointerId != _currentPointer->PointerId)
        return;
    const auto self = shared_from_this();
    const uint32_t pointerId = _currentPointer->PointerId;
    // Built before DetachEvents, while the pointer and the capture are still held.
    const DragGestureArgs completed(_startPoint, _lastPoint, Position(args.Current), args.KeyModifiers,
                                    _target.IsBarrelButtonPressed());
    // Detaching comes before the release: the PointerCaptureLost that a release may raise would
    // otherwise reach OnPointerLost and report a finished drag as canceled.
    DetachEvents();
    _target.ReleasePointerCapture(pointerId);
    args.Handled = true;
    DragCompleted.Raise(self, completed);
}

void DragGesture::OnPointerLost(PointerEventArgs& args)
{
    if (!_currentPointer || args.Current.PointerId != _currentPointer->PointerId)
        return;
    const auto self = shared_from_this();
    const Point2D current = Position(args.Current);
    // The barrel button is not passed, so a canceled report always shows it as not pressed.
    const DragGestureArgs canceled(_startPoint, _lastPoint, current, args.KeyModifiers);
    DetachEvents();
    args.Handled = true;
    DragCanceled.Raise(self, canceled);
}

} // namespace Kestrova::Shared::Canvas::Gestures
