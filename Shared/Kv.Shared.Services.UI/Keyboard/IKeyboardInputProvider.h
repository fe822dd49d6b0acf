#pragma once

#include "Kv.Shared.Services.UI/Keyboard/IKeyStateSource.h"
#include "Kv.Shared.Services.UI/Keyboard/KeyRoutedEventArgs.h"

#include <QObject>

#include <cstdint>
#include <functional>

namespace Kestrova::Shared::Services::Keyboard {

using KeyEventHandler = std::function<void(QObject* sender, KeyRoutedEventArgs& args)>;

// A window's key events, focused element and key state. Handlers are
// removed by the number their subscription returned.
class IKeyboardInputProvider : public IKeyStateSource
{
public:
    using HandlerId = std::uint64_t;

    virtual HandlerId AddKeyDown(KeyEventHandler handler) = 0;
    virtual void RemoveKeyDown(HandlerId handler) = 0;
    virtual HandlerId AddKeyUp(KeyEventHandler handler) = 0;
    virtual void RemoveKeyUp(HandlerId handler) = 0;

    // False when the window cannot tell (no content); otherwise true with
    // the focused element, which may be null.
    virtual bool TryGetFocusedElement(QObject*& element) const = 0;
};

} // namespace Kestrova::Shared::Services::Keyboard
