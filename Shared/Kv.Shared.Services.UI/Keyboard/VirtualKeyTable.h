#pragma once

#include "Kv.Shared.Services.UI/Keyboard/Enums.h"

#include <Qt>

namespace Kestrova::Shared::Services::Keyboard {

// Qt's key codes as virtual keys. Qt reports the symbol a key produced, so
// shifted symbols map back to their key on a US layout (Key_Exclam is
// Number1, Key_Less is the comma key 188); digits and operators with the
// keypad modifier are the number-pad keys. Keys without a virtual key give
// None.
class VirtualKeyTable
{
public:
    static VirtualKey FromQtKey(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
};

} // namespace Kestrova::Shared::Services::Keyboard
