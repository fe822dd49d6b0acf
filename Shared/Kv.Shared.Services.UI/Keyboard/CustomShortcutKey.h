/*
 * Holds a command together with its custom shortcut and its default shortcut as plain values, with
 * no check that they differ or that a command was set.
 */
#pragma once

#include "Kv.Shared.Services.UI/Keyboard/ShortcutKey.h"

namespace Kestrova::Shared::Services::Keyboard {

// One user override of a command's shortcut, next to the command's default.
template <typename TCommand>
class CustomShortcutKey
{
public:
    const ShortcutKey& Shortcut() const { return _shortcut; }
    void SetShortcut(const ShortcutKey& value) { _shortcut = value; }
    const ShortcutKey& Default() const { return _default; }
    void SetDefault(const ShortcutKey& value) { _default = value; }
    TCommand Command() const { return _command; }
    void SetCommand(TCommand value) { _command = value; }

private:
    ShortcutKey _shortcut = ShortcutKey::Empty;
    ShortcutKey _default = ShortcutKey::Empty;
    // Value-initialised, so an enumeration starts at its zero value instead of an undefined one.
    TCommand _command{};
};

} // namespace Kestrova::Shared::Services::Keyboard
