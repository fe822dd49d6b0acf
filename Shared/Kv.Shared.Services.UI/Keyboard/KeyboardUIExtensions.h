#pragma once

#include "Kv.Shared.Services.UI/Keyboard/IKeyStateSource.h"

namespace Kestrova::Shared::Services::Keyboard {

// Whether keys are held down in a window. A toggle key that is only locked
// (Caps Lock on, not pressed) is not down. There is no Alt query: ask
// IsKeyDown for Menu.
class KeyboardUIExtensions
{
public:
    static bool IsKeyDown(const IKeyStateSource& window, VirtualKey key);
    static bool IsShiftDown(const IKeyStateSource& window);
    static bool IsControlDown(const IKeyStateSource& window);
};

} // namespace Kestrova::Shared::Services::Keyboard
