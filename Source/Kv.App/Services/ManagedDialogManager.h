#pragma once

#include "Kv.App/Services/IManagedDialogManager.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Keyboard/ShortcutKeyEnums.h"

#include "Kv.Shared.Services/Keyboard/IKeyboardShortcutManager.h"

#include <functional>
#include <memory>

namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
class IThemeApplicatorService;
}

namespace Kestrova::Services {

// A window's dialog host: draws each managed dialog in its container over
// the dialog layer and answers the button chosen. While a dialog is shown
// the window's keys run the dialog's own context, whose Exit dismisses it.
// A dialog still shown when another comes is taken down and answers its
// configuration's Result, so its caller never waits forever.
class ManagedDialogManager final : public IManagedDialogManager
{
public:
    using ShortcutManager =
        Shared::Services::Keyboard::IKeyboardShortcutManager<Keyboard::ShortcutKeyContext, Keyboard::ShortcutKeyCommand>;
    // The window's keys are made after the first services; asked for at each
    // dialog. Null: the dialog has only its own Escape.
    using ShortcutSource = std::function<std::shared_ptr<ShortcutManager>()>;
    using ThemeApplicator = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;

    // Throws ArgumentNullException ("uiThreadService").
    explicit ManagedDialogManager(std::shared_ptr<IUIThreadService> uiThreadService,
                                  ShortcutSource keyboardShortcutManager = {},
                                  std::shared_ptr<ThemeApplicator> themeApplicator = nullptr);
    // Throws ArgumentNullException ("uiThreadService", "keyboardShortcutManager", "themeApplicator").
    ManagedDialogManager(std::shared_ptr<IUIThreadService> uiThreadService,
                         std::shared_ptr<ShortcutManager> keyboardShortcutManager,
                         std::shared_ptr<ThemeApplicator> themeApplicator);
    ~ManagedDialogManager() override;

    void FinaliseConstruction(QQuickItem* dialogContainer) override;
    // Throws InvalidOperationException before FinaliseConstruction.
    Shared::Types::Async::SharedTask<ManagedDialogAnswer> ShowDialog(
        std::shared_ptr<ManagedDialogConfiguration> configuration) override;

    // The dialog now shown, or null.
    QQuickItem* ShownView() const;
    // Milliseconds of each fade; 0 in tests.
    void SetFadeDuration(int milliseconds);
    // What managers made from now on start with; 0 in tests of a whole window.
    static void SetDefaultFadeDuration(int milliseconds);

private:
    struct State;

    std::shared_ptr<IUIThreadService> _uiThreadService;
    ShortcutSource _keyboardShortcutManager;
    std::shared_ptr<ThemeApplicator> _themeApplicator;
    std::shared_ptr<State> _state;
};

} // namespace Kestrova::Services
