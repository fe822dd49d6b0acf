/*
 * Declares the application's shortcut manager and the factory that makes it. The manager passes
 * its services and flag tables to the base template and adds one decision of its own: whether the
 * focused element keeps a key. The factory holds the shared services, so the managers it makes
 * work over the same ones.
 */
#pragma once

#include "Kv.App/Services/Keyboard/KeyboardShortcutManagerConfiguration.h"

#include "Kv.Shared.Services.UI/Keyboard/KeyboardShortcutManagerBase.h"

#include <unordered_set>

namespace Kestrova::Services {

// The application's shortcut manager: a focused colour swatch or grid item
// keeps the keys it navigates with.
class KeyboardShortcutManager final
    : public Shared::Services::Keyboard::KeyboardShortcutManagerBase<Keyboard::ShortcutKeyContext, Keyboard::ShortcutKeyCommand>
{
public:
    using Base = Shared::Services::Keyboard::KeyboardShortcutManagerBase<Keyboard::ShortcutKeyContext,
                                                                          Keyboard::ShortcutKeyCommand>;

    KeyboardShortcutManager(std::shared_ptr<KeyboardShortcutManagerConfiguration::ICustomService> customKeyboardShortcutService,
                            std::shared_ptr<KeyboardShortcutManagerConfiguration::ICommandsFactory> shortcutKeyCommandFactory,
                            std::shared_ptr<Shared::Services::Keyboard::IKeyboardInputProvider> keyboardInputProvider,
                            std::shared_ptr<const CommandFlags> commandAllowsRepeatedCallsConfiguration,
                            std::shared_ptr<const CommandFlags> commandAllowsSeparateHoldActionConfiguration);

protected:
    // True means the focused element keeps the key. Swatches and grid items are tested first, then
    // lists that keep the arrow keys, then lists that keep only Delete and Enter; the first match
    // decides. A null element gives false.
    bool HandleUnknownUIElementWithFocus(QObject* focusedElement, Shared::Services::Keyboard::VirtualKey key) override;

private:
    // The four arrows, Enter, Execute, Space and Escape, set in the constructor. Lists that keep
    // their arrow keys are tested against a separate set, which lacks Execute.
    std::unordered_set<Shared::Services::Keyboard::VirtualKey> _colorChooserKeys;
};

// Every call makes a new manager over the merged tables.
class KeyboardShortcutManagerFactory
{
public:
    // Throws ArgumentNullException naming "customKeyboardShortcutService",
    // "keyboardInputProvider" or "shortcutKeyCommandsFactory".
    KeyboardShortcutManagerFactory(
        std::shared_ptr<KeyboardShortcutManagerConfiguration::ICustomService> customKeyboardShortcutService,
        std::shared_ptr<Shared::Services::Keyboard::IKeyboardInputProvider> keyboardInputProvider,
        std::shared_ptr<KeyboardShortcutManagerConfiguration::ICommandsFactory> shortcutKeyCommandsFactory);

    // The flag tables are built afresh for each manager, while the three services are shared with
    // it.
    std::shared_ptr<KeyboardShortcutManager> Create() const;

private:
    // The constructor rejects a null for each of these three, so Create passes them on without a
    // check.
    std::shared_ptr<KeyboardShortcutManagerConfiguration::ICustomService> _customKeyboardShortcutService;
    std::shared_ptr<Shared::Services::Keyboard::IKeyboardInputProvider> _keyboardInputProvider;
    std::shared_ptr<KeyboardShortcutManagerConfiguration::ICommandsFactory> _shortcutKeyCommandsFactory;
};

} // namespace Kestrova::Services
