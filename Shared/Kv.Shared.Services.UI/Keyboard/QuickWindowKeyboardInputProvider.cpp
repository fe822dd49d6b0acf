/*
 * Turns the key events of one window into KeyDown and KeyUp notifications and a key state that can
 * be queried. The constructor installs the object as the window's event filter; an accepted event
 * is mapped by VirtualKeyTable, recorded, then raised, and GetKeyState reads back the record. The
 * window is held by a QPointer, so it may be destroyed before this object.
 */
#include "Kv.Shared.Services.UI/Keyboard/QuickWindowKeyboardInputProvider.h"

#include "Kv.Shared.Services.UI/Keyboard/VirtualKeyTable.h"

#include "Kv.Shared.Diagnostics/Guard.h"

#include <QKeyEvent>
#include <QQuickItem>


namespace Kestrova::Shared::Services::Keyboard {

QuickWindowKeyboardInputProvider::QuickWindowKeyboardInputProvider(QQuickWindow* window)
    : _window(window)
{
    Diagnostics::Guard::IsNotNull(window, "window");
    window->installEventFilter(this);
}

QuickWindowKeyboardInputProvider::~QuickWindowKeyboardInputProvider()
{
    if (_window)
        _window->removeEventFilter(this);
}

bool QuickWindowKeyboardInputProvider::TryGetFocusedElement(QObject*& element) const
{
    element = nullptr;
    if (!_window || _window->contentItem() == nullptr)
        return false;
    // True with a null element means that the window exists but no item in it has active focus.
    element = _window->activeFocusItem();
    return true;
}

CoreVirtualKeyStates QuickWindowKeyboardInputProvider::GetKeyState(VirtualKey key) const
{
    bool down = false;
    switch (key) {
    case VirtualKey::Control:
        down = _modifiers.testFlag(Qt::ControlModifier);
        break;
    case VirtualKey::Shift:
        down = _modifiers.testFlag(Qt::ShiftModifier);
        break;
    case VirtualKey::Menu:
        down = _modifiers.testFlag(Qt::AltModifier);
        break;
    default:
        down = _downKeys.contains(key);
        break;
    }
    return down ? CoreVirtualKeyStates::Down : CoreVirtualKeyStates::None;
}

bool QuickWindowKeyboardInputProvider::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != _window || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    const bool press = event->type() == QEvent::KeyPress;
    // Dropping the release half of an auto-repeat keeps a held key in _downKeys until it is really
    // let go.
    if (!press && keyEvent->isAutoRepeat())
        return false;
    const VirtualKey key = VirtualKeyTable::FromQtKey(keyEvent->key(), keyEvent->modifiers());
    // State changes before the event is raised, so a handler that calls GetKeyState sees this
    // press or release already counted.
    _modifiers = keyEvent->modifiers();
    if (press)
        _downKeys.insert(key);
    else
        _downKeys.erase(key);
    KeyRoutedEventArgs args(key);
    (press ? KeyDown : KeyUp).Raise(_window, args);
    return args.Handled();
}

} // namespace Kestrova::Shared::Services::Keyboard
