#pragma once

#include "Kv.Shared.Services.UI/Keyboard/IKeyStateSource.h"
#include "Kv.Shared.Services.UI/Keyboard/KeyRoutedEventArgs.h"

#include "Kv.Shared.Types/Framework/Event.h"

#include <QObject>

namespace Kestrova::Shared::Services::Keyboard {

// Raised with the sender and the key event; a handler may mark it handled.
using KeyEvent = Types::Framework::Event<QObject*, KeyRoutedEventArgs&>;

// A window's key events, focused element and key state.
class IKeyboardInputProvider : public IKeyStateSource
{
public:
    KeyEvent KeyDown;
    KeyEvent KeyUp;

    // False when the window cannot tell (no content); otherwise true with
    // the focused element, which may be null.
    virtual bool TryGetFocusedElement(QObject*& element) const = 0;
};

} // namespace Kestrova::Shared::Services::Keyboard
