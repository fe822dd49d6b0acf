#pragma once

#include "Kv.Shared.Services.UI/Keyboard/ShortcutKey.h"

#include <unordered_map>

namespace Kestrova::Shared::Services::Keyboard {

// The shortcut table of a context: its defaults merged with the user's
// custom shortcuts, new on every call.
template <typename TContext, typename TCommand>
class IShortcutKeyCommandsFactory
{
public:
    virtual ~IShortcutKeyCommandsFactory() = default;
    virtual std::unordered_map<ShortcutKey, TCommand> CreateShortcutKeyCommands(TContext context) = 0;
};

} // namespace Kestrova::Shared::Services::Keyboard
