#pragma once

#include "Kv.App/Services/Keyboard/ShortcutKeyEnums.h"

#include "Kv.Shared.Services.UI/Keyboard/ICustomKeyboardShortcutService.h"
#include "Kv.Shared.Services.UI/Keyboard/IShortcutKeyCommandsFactory.h"

#include <memory>
#include <unordered_map>

namespace Kestrova::Services {

// The default shortcut tables of every keyboard context, and which commands
// repeat or have a hold action.
class KeyboardShortcutManagerConfiguration
{
public:
    using ShortcutKey = Shared::Services::Keyboard::ShortcutKey;
    using ShortcutKeyContext = Keyboard::ShortcutKeyContext;
    using ShortcutKeyCommand = Keyboard::ShortcutKeyCommand;
    using Table = std::unordered_map<ShortcutKey, ShortcutKeyCommand>;
    using CommandFlags = std::unordered_map<ShortcutKeyCommand, bool>;
    using ICommandsFactory = Shared::Services::Keyboard::IShortcutKeyCommandsFactory<ShortcutKeyContext, ShortcutKeyCommand>;
    using ICustomService = Shared::Services::Keyboard::ICustomKeyboardShortcutService<ShortcutKeyCommand>;

    static constexpr int32_t CTRL = ShortcutKey::CTRL;
    static constexpr int32_t SHIFT = ShortcutKey::SHIFT;
    static constexpr int32_t ALT = ShortcutKey::ALT;
    static constexpr int32_t HOLD = ShortcutKey::HOLD;
    static constexpr int32_t RELEASE = ShortcutKey::RELEASE;

    // New on every read.
    static CommandFlags ShortcutKeyCommandAllowsRepeatedCalls();
    static CommandFlags ShortcutKeyCommandSeparateHoldAction();

    // The built-in tables. Throws InvalidOperationException for a context
    // it does not know.
    class DefaultShortcutKeyCommandsFactory final : public ICommandsFactory
    {
    public:
        Table CreateShortcutKeyCommands(ShortcutKeyContext context) override;
    };

    // The defaults with the user's custom shortcuts laid over them.
    class ShortcutKeyCommandsFactory final : public ICommandsFactory
    {
    public:
        // Throws ArgumentNullException naming "defaultShortcutKeyCommandsFactory"
        // or "customKeyboardShortcutService".
        ShortcutKeyCommandsFactory(std::shared_ptr<ICommandsFactory> defaultShortcutKeyCommandsFactory,
                                   std::shared_ptr<ICustomService> customKeyboardShortcutService);
        // A custom key that the table already binds to another command wins;
        // the displaced binding is dropped and logged.
        Table CreateShortcutKeyCommands(ShortcutKeyContext context) override;

    private:
        std::shared_ptr<ICommandsFactory> _defaultShortcutKeyCommandsFactory;
        std::shared_ptr<ICustomService> _customKeyboardShortcutService;
    };
};

} // namespace Kestrova::Services
