/*
 * Makes the navigation and options menu views on demand, from view models reached through the
 * workspace. A call to For makes the requested view if it is still missing and hands out its item.
 * The view stays cached here, so it can still be returned after the workspace has gone. The
 * workspace itself is held weakly and looked up afresh at the start of a call.
 */
#include "Kv.App/Views/Workspace/WorkspaceLegacyMenuViews.h"

#include "Kv.App/Views/Parts/MainMenu/MainMenuViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/DocNavigationVM.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/NavigationView.h"
#include "Kv.App/Views/Parts/MainMenu/Options/OptionsView.h"
#include "Kv.App/Views/Parts/MainMenu/Options/OptionsViewModel.h"
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

namespace Kestrova::Views::Workspace {

using Enumerations::LeftSideMenuType;

WorkspaceLegacyMenuViews::WorkspaceLegacyMenuViews(QQmlEngine& engine, std::shared_ptr<WorkspaceViewModel> workspace)
    : _engine(engine)
{
    if (!workspace)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("workspace"));
    _workspace = workspace;
}

// Defaulted here, where both view classes are complete: unique_ptr cannot delete the types the
// header only declares.
WorkspaceLegacyMenuViews::~WorkspaceLegacyMenuViews() = default;

QQuickItem* WorkspaceLegacyMenuViews::For(LeftSideMenuType type)
{
    auto workspace = _workspace.lock();
    auto menu = workspace ? workspace->LegacyMenuViewModel() : nullptr;
    switch (type) {
    case LeftSideMenuType::LegacyNavigation:
        if (!_navigationView && menu) {
            // Without a view model nothing is cached, so a later call tries again.
            if (auto navigation = menu->LegacyNavigationViewModel())
                _navigationView = std::make_unique<Parts::MainMenu::Navigation::NavigationView>(_engine, navigation);
        }
        return _navigationView ? _navigationView->Item() : nullptr;
    case LeftSideMenuType::OtherOptions:
        if (!_otherOptionsView && menu) {
            if (auto options = menu->LegacyOptionsViewModel())
                _otherOptionsView = std::make_unique<Parts::MainMenu::Options::OptionsView>(_engine, options);
        }
        return _otherOptionsView ? _otherOptionsView->Item() : nullptr;
    default:
        return nullptr;
    }
}

} // namespace Kestrova::Views::Workspace
