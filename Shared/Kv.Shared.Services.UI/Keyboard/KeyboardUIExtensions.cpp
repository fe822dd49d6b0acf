/*
 * Answers held-key questions by testing the Down flag in the state the given source reports; the
 * Shift and Control queries go through the general one.
 */
#include "Kv.Shared.Services.UI/Keyboard/KeyboardUIExtensions.h"

namespace Kestrova::Shared::Services::Keyboard {

bool KeyboardUIExtensions::IsKeyDown(const IKeyStateSource& window, VirtualKey key)
{
    return HasFlag(window.GetKeyState(key), CoreVirtualKeyStates::Down);
}

bool KeyboardUIExtensions::IsShiftDown(const IKeyStateSource& window)
{
    return IsKeyDown(window, VirtualKey::Shift);
}

bool KeyboardUIExtensions::IsControlDown(const IKeyStateSource& window)
{
    return IsKeyDown(window, VirtualKey::Control);
}

} // namespace Kestrova::Shared::Services::Keyboard
