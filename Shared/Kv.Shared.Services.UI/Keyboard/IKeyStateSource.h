#pragma once

#include "Kv.Shared.Services.UI/Keyboard/Enums.h"

namespace Kestrova::Shared::Services::Keyboard {

// A window's keyboard state at this moment.
class IKeyStateSource
{
public:
    virtual ~IKeyStateSource() = default;
    virtual CoreVirtualKeyStates GetKeyState(VirtualKey key) const = 0;
};

} // namespace Kestrova::Shared::Services::Keyboard
