/*
 * Derives a hover and pressed state for a Quick item by watching its events through an event
 * filter. The filter maps each event it handles to one of the On methods, which add or remove a
 * flag and pass the result to SetCurrent, the one place that stores the state and raises Changed.
 * A press also grabs the mouse and holds until the first release, ungrab or touch end.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/PointerStateManager.h"

#include <QEvent>

namespace Kestrova::Controls {

namespace {

PointerState With(PointerState state, PointerState flag)
{
    return static_cast<PointerState>(static_cast<int>(state) | static_cast<int>(flag));
}

PointerState Without(PointerState state, PointerState flag)
{
    return static_cast<PointerState>(static_cast<int>(state) & ~static_cast<int>(flag));
}

} // namespace

// The element becomes the QObject parent, so this object is deleted along with it at the latest.
PointerStateManager::PointerStateManager(QQuickItem& element) : QObject(&element), _element(&element)
{
    element.setAcceptHoverEvents(true);
    element.installEventFilter(this);
}

PointerStateManager::~PointerStateManager()
{
    if (_element)
        _element->removeEventFilter(this);
}

// An equal value raises nothing, so repeated moves stay silent. The new value is stored first, so
// handlers that read the state already see it.
void PointerStateManager::SetCurrent(PointerState value)
{
    if (value == _current)
        return;
    const PointerState old = _current;
    _current = value;
    Changed.Raise(*this, Shared::Foundation::Collections::ValueChangedEventArgs<PointerState>(old, value));
}

void PointerStateManager::OnEntered()
{
    SetCurrent(With(_current, PointerState::Hover));
}

void PointerStateManager::OnExited()
{
    SetCurrent(Without(_current, PointerState::Hover));
}

void PointerStateManager::OnMoved()
{
    // While pressed, moves don't bring Hover back after the pointer has left the element.
    if (!_ignoreMovement)
        SetCurrent(With(_current, PointerState::Hover));
}

void PointerStateManager::OnPressed()
{
    if (_element)
        _element->grabMouse();
    _followsRelease = true;
    _ignoreMovement = true;
    SetCurrent(With(_current, PointerState::Pressed));
}

void PointerStateManager::OnReleased()
{
    if (!_followsRelease)
        return;
    // Cleared before ungrabMouse, which can send UngrabMouse back through the filter; the nested
    // call then returns at the check above.
    _followsRelease = false;
    if (_element && _element->keepMouseGrab())
        _element->setKeepMouseGrab(false);
    if (_element)
        _element->ungrabMouse();
    _ignoreMovement = false;
    SetCurrent(Without(_current, PointerState::Pressed));
}

bool PointerStateManager::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != _element)
        return false;
    switch (event->type()) {
    case QEvent::HoverEnter:
        OnEntered();
        break;
    case QEvent::HoverLeave:
        OnExited();
        break;
    case QEvent::HoverMove:
    case QEvent::MouseMove:
        OnMoved();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        OnPressed();
        break;
    case QEvent::MouseButtonRelease:
    // A lost grab or cancelled touch ends the press too, so Pressed doesn't stick when no release
    // arrives.
    case QEvent::UngrabMouse:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        OnReleased();
        break;
    default:
        break;
    }
    // False lets the element still handle the event itself.
    return false;
}

} // namespace Kestrova::Controls
