/*
 * Collects the samples of one pointer into _points and reports them as they arrive. A press, or
 * Start for a pointer already down, leads to TryStart, which takes the capture, opens the
 * transformer's input, stores the first point and connects the remaining handlers. Moves append to
 * the path, a release adds the last point, and a lost or canceled pointer goes through DropPath.
 * All endings, Dispose included, meet in Reset, which undoes what TryStart set up. Samples pass
 * through ToInput and then Transformed, so subscribers and Points() see the same transformed
 * values.
 */
#include "Kv.Shared.Canvas/Gestures/PathCapture.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <algorithm>

namespace Kestrova::Shared::Canvas::Gestures {

using Diagnostics::Logging::Logger;

namespace {

// As a default argument, the source location is taken at the call, so the log entry names the
// handler that found no pointer and not this helper.
void WarnNoPointer(std::source_location where = std::source_location::current())
{
    Logger::AsWarning(QStringLiteral("Still active when pointer is null.")).Write(where);
}

bool IsKnownCaptureDevice(PointerType type)
{
    return type == PointerType::Touch || type == PointerType::Pen || type == PointerType::Mouse;
}

} // namespace

PathCapture::PathCapture(IPointerTarget& target, const IPointerElement& reference, QVariant state)
    : _target(target), _reference(reference), _state(std::move(state))
{
}

PathCapture::~PathCapture()
{
    Dispose();
}

std::shared_ptr<PathCapture> PathCapture::Create(IPointerTarget& target, const IPointerElement& reference,
                                                 QVariant state)
{
    std::shared_ptr<PathCapture> capture(new PathCapture(target, reference, std::move(state)));
    // Done after construction, because weak_from_this is empty until the shared_ptr exists.
    capture->Subscribe(capture->_pressed, target.PointerPressed, &PathCapture::OnPointerPressed);
    return capture;
}

std::shared_ptr<PathCapture> PathCapture::Start(IPointerTarget& target, const IPointerElement& reference,
                                                const PointerPoint& pointer, const PointerInput& startInput,
                                                std::shared_ptr<Services::Input::IInputTransformerService> transformer,
                                                QVariant state)
{
    if (!IsKnownCaptureDevice(pointer.DeviceType) || !target.CapturePointer(pointer.PointerId))
        return nullptr;
    auto capture = Create(target, reference, std::move(state));
    // Must be set before TryStart, which opens the transformer's input and transforms the first
    // point. It stays with the capture, so paths begun by later presses use it too; a capture from
    // Create alone has none and passes samples through unchanged.
    capture->_transformer = std::move(transformer);
    switch (pointer.DeviceType) {
    case PointerType::Touch: capture->_isTouchEnabled = true; break;
    case PointerType::Pen: capture->_isPenEnabled = true; break;
    case PointerType::Mouse: capture->_isMouseEnabled = true; break;
    }
    if (!capture->TryStart(pointer, startInput)) {
        // TryStart failed before setting _currentPointer, so this only disconnects the press
        // handler.
        capture->Dispose();
        return nullptr;
    }
    return capture;
}

void PathCapture::Dispose()
{
    _pressed.Disconnect();
    // When idle, Reset would switch the target's manipulation on and release a pointer that was
    // never captured. Canceled is not raised on this way out, so whoever disposes a running
    // capture must end the stroke itself.
    if (_currentPointer)
        Reset();
}

void PathCapture::Subscribe(Types::Framework::EventConnection& connection,
                            Types::Framework::Event<PointerEventArgs&>& event,
                            void (PathCapture::*handler)(PointerEventArgs&))
{
    // A handler may drop the last owner; it runs on a strong reference.
    connection = event.Subscribe([weak = weak_from_this(), handler](PointerEventArgs& args) {
        if (const auto self = weak.lock())
            ((*self).*handler)(args);
    });
}

bool PathCapture::IsDeviceEnabled(PointerType type) const
{
    switch (type) {
    case PointerType::Touch: return _isTouchEnabled;
    case PointerType::Pen: return _isPenEnabled;
    case PointerType::Mouse: return _isMouseEnabled;
    }
    return false;
}

bool PathCapture::IsValidPointer(const PointerPoint& pointer) const
{
    // While a path is running only its own pointer qualifies; when idle, any pointer of an enabled
    // kind does.
    return (!_currentPointer || _currentPointer->PointerId == pointer.PointerId) && IsDeviceEnabled(pointer.DeviceType);
}

PathCapture::PointerInput PathCapture::ToInput(const PointerPoint& point) const
{
    // Only the position is converted, from scene to reference coordinates; id, device kind and
    // pressure are carried over.
    return PointerInput(point.PointerId, point.DeviceType, _reference.MapFromScene(point.Position), point.Pressure);
}

PathCapture::PointerInput PathCapture::Transformed(const PointerInput& input) const
{
    return _transformer ? _transformer->Transform(input) : input;
}

bool PathCapture::TryStart(const PointerPoint& pointer, const PointerInput& startInput)
{
    // Nothing has been changed yet at this point, so a refused capture needs no undoing.
    if (!_target.CapturePointer(pointer.PointerId))
        return false;
    // The transformer is told of the new path before it is given the first point to transform, and
    // Reset ends that input again.
    if (_transformer)
        _transformer->StartInput(startInput);
    const PointerInput first = Transformed(startInput);
    _currentPointer = pointer;
    _points.clear();
    _points.push_back(first);
    const auto self = shared_from_this();
    _target.SetManipulationEnabled(false);
    Subscribe(_moved, _target.PointerMoved, &PathCapture::OnPointerMoved);
    Subscribe(_released, _target.PointerReleased, &PathCapture::OnPointerReleased);
    Subscribe(_lost, _target.PointerCaptureLost, &PathCapture::OnPointerLost);
    Subscribe(_canceled, _target.PointerCanceled, &PathCapture::OnPointerCanceled);
    // Raised last, so that a subscriber finds IsActive true and Points() holding the first point,
    // and can already dispose the capture with Reset undoing a complete setup.
    Started.Raise(self, first);
    return true;
}

void PathCapture::OnPointerPressed(PointerEventArgs& args)
{
    if (_currentPointer || !IsValidPointer(args.Current))
        return;
    if (TryStart(args.Current, ToInput(args.Current)))
        args.Handled = true;
}

void PathCapture::OnPointerMoved(PointerEventArgs& args)
{
    if (!_currentPointer) {
        WarnNoPointer();
        return;
    }
    if (args.Current.PointerId != _currentPointer->PointerId)
        return;
    args.Handled = true;
    std::vector<PointerInput> added;
    if (_usePrecision) {
        if (args.Intermediate.empty())
            return;
        added.reserve(args.Intermediate.size());
        // Samples arrive newest first, so they are walked backwards: t3, t2, t1 become t1, t2, t3.
        // The transformer thus also receives them in time order.
        for (auto it = args.Intermediate.rbegin(); it != args.Intermediate.rend(); ++it)
            added.push_back(Transformed(ToInput(*it)));
    } else {
        added.push_back(Transformed(ToInput(args.Current)));
    }
    // Appended before the event, so Points() already ends with the samples being reported; the
    // event itself carries only the new ones.
    _points.insert(_points.end(), added.begin(), added.end());
    PointsAdded.Raise(shared_from_this(), added);
}

void PathCapture::OnPointerReleased(PointerEventArgs& args)
{
    if (!_currentPointer) {
        WarnNoPointer();
        return;
    }
    if (args.Current.PointerId != _currentPointer->PointerId)
        return;
    const auto self = shared_from_this();
    const PointerInput last = Transformed(ToInput(args.Current));
    _points.push_back(last);
    // Raised before Reset, which clears _points: a subscriber can still read the whole path, last
    // point included, but has to copy it to keep it.
    Ended.Raise(self, last);
    Reset();
    args.Handled = true;
}

void PathCapture::OnPointerLost(PointerEventArgs& args)
{
    if (!_currentPointer) {
        WarnNoPointer();
        return;
    }
    DropPath(args);
}

void PathCapture::OnPointerCanceled(PointerEventArgs& args)
{
    if (!_currentPointer) {
        WarnNoPointer();
        return;
    }
    DropPath(args);
}

void PathCapture::DropPath(PointerEventArgs& args)
{
    // Reads _currentPointer unchecked; both callers have made sure that it is set.
    if (args.Current.PointerId != _currentPointer->PointerId)
        return;
    // Holds the object through Reset and the event, even if a subscriber lets go of it.
    const auto self = shared_from_this();
    // Unlike on release, the path is gone before the event: a Canceled subscriber finds Points()
    // empty and IsActive false.
    Reset();
    args.Handled = true;
    // Without this the tool that began the stroke would wait for an end
    // that never comes and refuse every later press.
    Canceled.Raise(self);
}

void PathCapture::Reset()
{
    // The handlers go first, so that a PointerCaptureLost caused by the release below does not
    // come back here as a cancel.
    _moved.Disconnect();
    _released.Disconnect();
    _lost.Disconnect();
    _canceled.Disconnect();
    _target.SetManipulationEnabled(true);
    // Read before the optional is emptied, since the release still needs the id.
    const uint32_t pointerId = _currentPointer ? _currentPointer->PointerId : 0;
    _currentPointer.reset();
    _target.ReleasePointerCapture(pointerId);
    _points.clear();
    // Comes after the last sample was transformed, and closes the input that TryStart opened.
    if (_transformer)
        _transformer->EndInput();
}

} // namespace Kestrova::Shared::Canvas::Gestures
