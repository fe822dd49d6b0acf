/*
 * Turns Qt's mouse, pen and touch events on a Quick item into one set of pointer events for
 * gestures. Mouse and pen input goes through DeliverMouse, touch points through touchEvent, and
 * both build their arguments with ArgsOf. While an event is being raised the item remembers it and
 * its point, so that a handler calling CapturePointer can grab through that same event. The stored
 * capture ids tell the ungrab handlers whether a grab was taken from outside, and _releasing mutes
 * them during the item's own release.
 */
#include "Kv.Shared.Canvas/Gestures/PointerTargetItem.h"

#include <QMouseEvent>
#include <QPointingDevice>
#include <QTouchEvent>

namespace Kestrova::Shared::Canvas::Gestures {

using Types::Geometry::Point2D;

namespace {

bool IsPen(const QPointerEvent* event)
{
    const QPointingDevice* device = event->pointingDevice();
    return device
        && (device->type() == QInputDevice::DeviceType::Stylus || device->type() == QInputDevice::DeviceType::Airbrush);
}

} // namespace

PointerTargetItem::PointerTargetItem(QQuickItem* parent) : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::AllButtons);
    setAcceptTouchEvents(true);
}

Point2D PointerTargetItem::MapFromScene(Point2D scenePoint) const
{
    const QPointF local = mapFromScene(QPointF(scenePoint.X(), scenePoint.Y()));
    return Point2D(local.x(), local.y());
}

bool PointerTargetItem::CapturePointer(uint32_t pointerId)
{
    if (!isVisible() || !isEnabled())
        return false;
    // Ids from TouchPointerBase up are touch points: 103 becomes Qt's point 3. Smaller ids take
    // the mouse branch, which the pen shares because its events arrive as mouse events.
    if (pointerId >= TouchPointerBase) {
        // Inside a handler the grab is set on the event being delivered; at other times there is
        // no such event and the item asks Qt directly.
        if (_delivering && _deliveringPoint)
            _delivering->setExclusiveGrabber(*_deliveringPoint, this);
        else
            grabTouchPoints({static_cast<int>(pointerId - TouchPointerBase)});
        setKeepTouchGrab(true);
        _touchCapture = pointerId;
    } else {
        if (_delivering && _deliveringPoint)
            _delivering->setExclusiveGrabber(*_deliveringPoint, this);
        else
            grabMouse();
        setKeepMouseGrab(true);
        _mouseCapture = pointerId;
    }
    return true;
}

void PointerTargetItem::ReleasePointerCapture(uint32_t pointerId)
{
    // Our own release is no lost capture.
    _releasing = true;
    // The id only chooses between the touch and the mouse side. The capture is forgotten before
    // the ungrab and _releasing stays set through it, because Qt can call the ungrab handler from
    // within these calls.
    if (pointerId >= TouchPointerBase) {
        setKeepTouchGrab(false);
        _touchCapture.reset();
        ungrabTouchPoints();
    } else {
        setKeepMouseGrab(false);
        _mouseCapture.reset();
        ungrabMouse();
    }
    _releasing = false;
}

PointerEventArgs PointerTargetItem::ArgsOf(uint32_t pointerId, PointerType type, const QEventPoint& point,
                                           Qt::KeyboardModifiers modifiers) const
{
    const QPointF scene = point.scenePosition();
    // A device that reports no pressure gives 0 and is taken as a medium 0.5. Values above 1 are
    // cut: 0.3 stays 0.3, 1.2 becomes 1.0.
    const float pressure = point.pressure() > 0 ? static_cast<float>(std::min<qreal>(point.pressure(), 1.0)) : 0.5f;
    const PointerPoint current{pointerId, type, Point2D(scene.x(), scene.y()), Types::Numerics::ProportionF(pressure)};
    // Qt folds moves without keeping the samples: the current one stands
    // for them all.
    return PointerEventArgs{current, {current}, modifiers, false};
}

void PointerTargetItem::DeliverMouse(QMouseEvent* event, Types::Framework::Event<PointerEventArgs&>& target)
{
    const bool pen = IsPen(event);
    const QEventPoint& point = event->point(0);
    PointerEventArgs args =
        ArgsOf(pen ? PenPointerId : MousePointerId, pen ? PointerType::Pen : PointerType::Mouse, point,
               event->modifiers());
    _lastMouse = args.Current.Position;
    // Both pointers refer to objects that live no longer than this event, so they are set just
    // around Raise and cleared before returning.
    _delivering = event;
    _deliveringPoint = &point;
    // A pen reports its barrel button as the middle one.
    _barrelButtonPressed = pen && event->buttons().testFlag(Qt::MiddleButton);
    target.Raise(args);
    _delivering = nullptr;
    _deliveringPoint = nullptr;
    _barrelButtonPressed = false;
    // An event nobody handled stays unaccepted, so Qt can offer it to other items.
    event->setAccepted(args.Handled);
}

void PointerTargetItem::mousePressEvent(QMouseEvent* event)
{
    DeliverMouse(event, PointerPressed);
}

void PointerTargetItem::mouseMoveEvent(QMouseEvent* event)
{
    DeliverMouse(event, PointerMoved);
}

void PointerTargetItem::mouseReleaseEvent(QMouseEvent* event)
{
    DeliverMouse(event, PointerReleased);
}

void PointerTargetItem::mouseUngrabEvent()
{
    if (_releasing || !_mouseCapture)
        return;
    // The id is copied out and the capture cleared before the event is raised, so a new capture
    // made by a handler is not wiped afterwards.
    const uint32_t pointerId = *_mouseCapture;
    _mouseCapture.reset();
    setKeepMouseGrab(false);
    PointerEventArgs args{PointerPoint{pointerId, pointerId == PenPointerId ? PointerType::Pen : PointerType::Mouse,
                                       _lastMouse, Types::Numerics::ProportionF(0.5f)},
                          {}, Qt::NoModifier, false};
    PointerCaptureLost.Raise(args);
}

void PointerTargetItem::touchEvent(QTouchEvent* event)
{
    bool handled = false;
    _delivering = event;
    for (const QEventPoint& point : event->points()) {
        PointerEventArgs args =
            ArgsOf(TouchPointerBase + static_cast<uint32_t>(point.id()), PointerType::Touch, point, event->modifiers());
        _deliveringPoint = &point;
        // Only the captured touch point updates the remembered position, so another finger cannot
        // shift the place reported when the capture ends.
        if (_touchCapture && args.Current.PointerId == *_touchCapture)
            _lastTouch = args.Current.Position;
        switch (point.state()) {
        case QEventPoint::State::Pressed: PointerPressed.Raise(args); break;
        case QEventPoint::State::Updated: PointerMoved.Raise(args); break;
        case QEventPoint::State::Released: PointerReleased.Raise(args); break;
        default: break;
        }
        handled = handled || args.Handled;
    }
    _delivering = nullptr;
    _deliveringPoint = nullptr;
    // The capture is cleared before PointerCanceled is raised, so a touchUngrabEvent that follows
    // finds none and does not report a lost capture as well.
    if (event->type() == QEvent::TouchCancel && _touchCapture) {
        PointerEventArgs args{PointerPoint{*_touchCapture, PointerType::Touch, _lastTouch,
                                           Types::Numerics::ProportionF(0.5f)},
                              {}, Qt::NoModifier, false};
        _touchCapture.reset();
        setKeepTouchGrab(false);
        PointerCanceled.Raise(args);
        handled = true;
    }
    event->setAccepted(handled);
}

void PointerTargetItem::touchUngrabEvent()
{
    if (_releasing || !_touchCapture)
        return;
    const uint32_t pointerId = *_touchCapture;
    _touchCapture.reset();
    setKeepTouchGrab(false);
    PointerEventArgs args{PointerPoint{pointerId, PointerType::Touch, _lastTouch, Types::Numerics::ProportionF(0.5f)},
                          {}, Qt::NoModifier, false};
    PointerCaptureLost.Raise(args);
}

} // namespace Kestrova::Shared::Canvas::Gestures
