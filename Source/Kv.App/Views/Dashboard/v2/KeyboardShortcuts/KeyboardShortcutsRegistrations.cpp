#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/KeyboardShortcutsRegistrations.h"

#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Keyboard/KeyboardShortcutManager.h"
#include "Kv.App/Services/Keyboard/KeyboardShortcutManagerConfiguration.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/EditKeyboardShortcutViewModel.h"
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/KeyboardShortcutsView.h"
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/KeyboardShortcutsViewModel.h"
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/QuickWindowAcceleratorKeySource.h"

#include "Kv.Shared.Services.UI/Keyboard/IKeyboardInputProvider.h"

#include <QQuickItem>

namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts {

using namespace ::Kestrova::Shared::Services::DependencyInjection;
using Config = ::Kestrova::Services::KeyboardShortcutManagerConfiguration;

namespace {

// Null while the window shows no content yet: the editor then captures
// ordinary key presses only.
std::shared_ptr<IAcceleratorKeySource> MakeAcceleratorKeys(const Resolver& r)
{
    const auto facade = r.Resolve<::Kestrova::Services::WindowManagement::IApplicationWindowFacade>();
    auto* content = facade ? facade->Content() : nullptr;
    auto* window = content ? content->window() : nullptr;
    return window ? std::make_shared<QuickWindowAcceleratorKeySource>(window) : nullptr;
}

} // namespace

void RegisterKeyboardShortcutScreen(Container& container)
{
    const Lifetime perModal = Lifetime::Scoped(ContainerScope::Modal);
    container.Register<KeyboardShortcutsViewModel>(perModal, [](const Resolver& r) {
        auto customService = r.Resolve<Config::ICustomService>();
        auto manager = r.Resolve<::Kestrova::Services::KeyboardShortcutManager>();
        auto uiThread = r.Resolve<::Kestrova::Services::IUIThreadService>();
        auto input = r.Resolve<::Kestrova::Shared::Services::Keyboard::IKeyboardInputProvider>();
        auto accelerators = MakeAcceleratorKeys(r);
        const KeyboardShortcutsViewModel::EditViewModelFactory makeEditor =
            [=](const IShortcutDuplicateCheck& duplicateCheck) {
                return std::make_shared<EditKeyboardShortcutViewModel>(customService, &duplicateCheck, manager,
                                                                       uiThread, input, accelerators);
            };
        return std::make_shared<KeyboardShortcutsViewModel>(customService, r.Resolve<Config::ICommandsFactory>(),
                                                            r.Resolve<::Kestrova::Services::IDialogService>(),
                                                            makeEditor);
    });
    container.Register<KeyboardShortcutsView>(perModal, [](const Resolver& r) {
        return std::make_shared<KeyboardShortcutsView>(
            r.Resolve<KeyboardShortcutsViewModel>(),
            r.Resolve<::Kestrova::Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService>());
    });
}

} // namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts
