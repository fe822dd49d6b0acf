#pragma once

#include "Kv.Shared.Services.UI/Keyboard/Enums.h"

namespace Kestrova::Shared::Services::Keyboard {

// A key event of a window: the key and whether a handler consumed it.
class KeyRoutedEventArgs
{
public:
    explicit KeyRoutedEventArgs(VirtualKey key) : _key(key) {}

    VirtualKey Key() const { return _key; }
    bool Handled() const { return _handled; }
    void SetHandled(bool value) { _handled = value; }

private:
    VirtualKey _key;
    bool _handled = false;
};

} // namespace Kestrova::Shared::Services::Keyboard
