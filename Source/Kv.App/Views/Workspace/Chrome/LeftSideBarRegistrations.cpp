/*
 * Tells the window's container how to build the left side bar, the utility bar and their two
 * views. Each factory pulls what it needs from the resolver it is given. Both view models start
 * from WorkspaceViewModel and take their document operations from its WorkspaceOperationsItem.
 * Each view resolves its own view model, so asking for a view is enough to build the pair.
 */
#include "Kv.App/Views/Workspace/Chrome/LeftSideBarRegistrations.h"

#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/Contracts/IFlyoutManager.h"
#include "Kv.App/Services/Contracts/IOperatingSystemInfo.h"
#include "Kv.App/Services/IManagedLightDismissService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"
#include "Kv.App/Services/WindowManagement/INewWindowService.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/UtilityBar/UtilityBarView.h"
#include "Kv.App/Views/UtilityBar/UtilityBarViewModel.h"
#include "Kv.App/Views/Workspace/Chrome/DocumentActionViewItem.h"
#include "Kv.App/Views/Workspace/Chrome/LeftSideBarView.h"
#include "Kv.App/Views/Workspace/Chrome/LeftSideBarViewModel.h"
#include "Kv.App/Views/Workspace/Chrome/ProfileViewItem.h"
#include "Kv.App/Views/Workspace/WorkspaceOperationsViewItem.h"
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/AppModelFeatureFlags.h"
#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.DataModel/AppData/Window/AppModelWindow.h"

#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"

namespace Kestrova::Views::Workspace::Chrome {

using namespace ::Kestrova::Shared::Services::DependencyInjection;
namespace Svc = ::Kestrova::Services;

void RegisterLeftSideBar(Container& container)
{
    // One instance per window scope: the view and the workspace of a window share the same view
    // model, while a second window gets its own.
    constexpr Lifetime Window = Lifetime::Scoped(ContainerScope::Window);
    using ChromeHost = std::shared_ptr<Svc::IDocumentHost>;
    using ChromeOperations = std::shared_ptr<WorkspaceOperationsViewItem>;
    container.Register<LeftSideBarViewModel>(Window, [](const Resolver& r) {
        // Resolved first because the bar needs its operations and is handed back to it below.
        // Building WorkspaceViewModel must not itself resolve LeftSideBarViewModel, or the two
        // factories would call each other without end.
        auto workspace = r.Resolve<WorkspaceViewModel>();
        auto bar = std::make_shared<LeftSideBarViewModel>(
            r.Resolve<Svc::IOperatingSystemInfo>(), r.Resolve<Svc::IManagedLightDismissService>(),
            r.Resolve<Svc::WindowManagement::IApplicationWindowFacade>(), r.Resolve<Svc::IFlyoutManager>(),
            r.Resolve<Svc::IWorkspaceService>(), r.Resolve<Svc::WindowManagement::INewWindowService>(),
            r.Resolve<Svc::IUIThreadService>(), r.Resolve<AppData::IAppModelApp>(), r.Resolve<AppData::UI::AppModelUI>(),
            r.Resolve<AppData::Chrome::AppChromeState>(), r.Resolve<AppData::Settings::AppSettings>(),
            r.Resolve<AppData::User::IAppCloudState>(), r.Resolve<AppData::Window::AppModelWindow>(),
            r.Resolve<AppData::IAppModelFeatureFlags>(), r.Resolve<AppData::User::AppUserState>(),
            r.Resolve<AppData::UI::DocumentHostDisplay>(), workspace->WorkspaceOperationsItem(),
            r.ResolveFactory<DocumentActionViewItem, ChromeHost, ChromeOperations>(),
            r.ResolveFactory<ProfileViewItem, ChromeOperations>());
        // The link back is a setter call because the bar has to exist first. It is made here and
        // not in the bar's constructor, so a bar built by hand stays unknown to the workspace.
        workspace->SetLeftSideBar(bar);
        return bar;
    });
    // Resolving the view model here runs the factory above when the window has no bar yet, which
    // also ties the bar to the workspace.
    container.Register<LeftSideBarView>(Window, [](const Resolver& r) {
        return std::make_shared<LeftSideBarView>(r.Resolve<Svc::WindowManagement::IApplicationWindowFacade>(),
                                                 r.Resolve<Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService>(),
                                                 r.Resolve<AppData::Chrome::AppChromeState>(),
                                                 r.Resolve<LeftSideBarViewModel>());
    });
    container.Register<UtilityBar::UtilityBarViewModel>(Window, [](const Resolver& r) {
        auto workspace = r.Resolve<WorkspaceViewModel>();
        // The utility bar takes the workspace itself as its last argument, and nothing is set on
        // the workspace in return.
        return std::make_shared<UtilityBar::UtilityBarViewModel>(
            r.Resolve<Shared::Canvas::Model::UI::State::ICanvasModelUI>(), r.Resolve<AppData::Chrome::AppChromeState>(),
            workspace->WorkspaceOperationsItem(), workspace);
    });
    container.Register<UtilityBar::UtilityBarView>(Window, [](const Resolver& r) {
        return std::make_shared<UtilityBar::UtilityBarView>(r.Resolve<Svc::IDialogService>(),
                                                            r.Resolve<UtilityBar::UtilityBarViewModel>());
    });
}

} // namespace Kestrova::Views::Workspace::Chrome
