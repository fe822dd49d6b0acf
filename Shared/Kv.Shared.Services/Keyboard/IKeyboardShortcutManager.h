#pragma once

#include "Kv.Shared.Services/Keyboard/IKeyboardManagerDefaultFocusControl.h"
#include "Kv.Shared.Services/Keyboard/ShortcutCommandActionSet.h"

namespace Kestrova::Shared::Services::Keyboard {

// What screens and dialogs use of the window's shortcut engine: open their
// context while active, remove it when they go away.
template <typename TContext, typename TCommand>
class IKeyboardShortcutManager : public IKeyboardManagerDefaultFocusControl
{
public:
    virtual void SetCurrentContext(const ShortcutCommandActionSet<TContext, TCommand>& commandActionSet,
                                   bool allowFallback) = 0;
    virtual void RemoveContext(TContext context) = 0;
    virtual void Disable() = 0;
    virtual void Enable() = 0;
    virtual void ShowDebugMessages() = 0;
    virtual void HideDebugMessages() = 0;
};

} // namespace Kestrova::Shared::Services::Keyboard
