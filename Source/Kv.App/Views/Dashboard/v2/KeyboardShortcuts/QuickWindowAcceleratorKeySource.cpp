/*
 * Turns the key events of one window into accelerator reports and keeps the key state that
 * handlers can query. An application-wide filter sees each event first, drops those of other
 * windows, updates the held keys and modifiers, and only then raises the activation event, so
 * GetKeyState called from a handler already reflects the current key. Whether a handler marks the
 * arguments handled decides if the event travels on.
 */
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/QuickWindowAcceleratorKeySource.h"

#include "Kv.Shared.Services.UI/Keyboard/VirtualKeyTable.h"

#include "Kv.Shared.Diagnostics/Guard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>

namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts {

using Shared::Services::Keyboard::CoreVirtualKeyStates;
using Shared::Services::Keyboard::VirtualKey;
using Shared::Services::Keyboard::VirtualKeyTable;

QuickWindowAcceleratorKeySource::QuickWindowAcceleratorKeySource(QQuickWindow* window) : _window(window)
{
    Shared::Diagnostics::Guard::IsNotNull(window, "window");
    // The override goes to the focused item, not the window: only the
    // application sees both.
    QCoreApplication::instance()->installEventFilter(this);
}

QuickWindowAcceleratorKeySource::~QuickWindowAcceleratorKeySource()
{
    // The application object can already be gone when this runs at shutdown, so it is looked up
    // again and checked.
    if (auto* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

CoreVirtualKeyStates QuickWindowAcceleratorKeySource::GetKeyState(VirtualKey key) const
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
        // Modifiers are answered from the last event's flags, other keys from the set of held
        // keys.
        down = _downKeys.contains(key);
        break;
    }
    return down ? CoreVirtualKeyStates::Down : CoreVirtualKeyStates::None;
}

bool QuickWindowAcceleratorKeySource::IsOfWindow(QObject* watched) const
{
    // The window pointer clears itself when the window is destroyed, after which no object
    // matches.
    if (!_window || watched == nullptr)
        return false;
    if (watched == _window)
        return true;
    const auto* item = qobject_cast<QQuickItem*>(watched);
    return item != nullptr && item->window() == _window;
}

bool QuickWindowAcceleratorKeySource::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    const VirtualKey key = VirtualKeyTable::FromQtKey(keyEvent->key(), keyEvent->modifiers());
    bool report = false;
    switch (type) {
    case QEvent::ShortcutOverride:
        if (!IsOfWindow(watched))
            return false;
        report = true;
        _downKeys.insert(key);
        break;
    case QEvent::KeyPress:
        // Its override came first and was reported; only the state counts.
        if (watched != _window)
            return false;
        _downKeys.insert(key);
        break;
    default:
        // Auto-repeat sends releases while the key is still physically down; ignoring them keeps
        // it in the held set.
        if (watched != _window || keyEvent->isAutoRepeat())
            return false;
        // Decided before the erase below: with Tab held, releasing A is reported, without Tab it
        // only leaves the set.
        report = key == VirtualKey::Tab || _downKeys.contains(VirtualKey::Tab);
        _downKeys.erase(key);
        break;
    }
    _modifiers = keyEvent->modifiers();
    if (!report)
        return false;
    AcceleratorKeyEventArgs args(key, type != QEvent::KeyRelease);
    AcceleratorKeyActivated.Raise(_window, args);
    if (!args.Handled())
        return false;
    // Accepting an override makes Qt deliver the key as an ordinary press instead of running a
    // shortcut.
    event->accept();
    return true;
}

} // namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts
