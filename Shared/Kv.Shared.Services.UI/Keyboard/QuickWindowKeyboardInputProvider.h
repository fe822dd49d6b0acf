#pragma once

#include "Kv.Shared.Services.UI/Keyboard/IKeyboardInputProvider.h"

#include <QObject>
#include <QPointer>
#include <QQuickWindow>

#include <unordered_set>

namespace Kestrova::Shared::Services::Keyboard {

// The key input of a Qt Quick window, read by an event filter before the
// window delivers the key to its focused item. A key event a handler marks
// handled is consumed. Auto-repeat gives further key-downs only, without the
// key-ups Qt sends between them.
class QuickWindowKeyboardInputProvider final : public QObject, public IKeyboardInputProvider
{
    Q_OBJECT

public:
    explicit QuickWindowKeyboardInputProvider(QQuickWindow* window);
    ~QuickWindowKeyboardInputProvider() override;

    bool TryGetFocusedElement(QObject*& element) const override;
    // Control, Shift and Menu as the latest key event reported them; other
    // keys while the window has seen them pressed and not released.
    CoreVirtualKeyStates GetKeyState(VirtualKey key) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QQuickWindow> _window;
    Qt::KeyboardModifiers _modifiers;
    std::unordered_set<VirtualKey> _downKeys;
};

} // namespace Kestrova::Shared::Services::Keyboard
