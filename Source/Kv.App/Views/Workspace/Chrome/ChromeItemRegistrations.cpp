/*
 * Registers how the models of a window's title bar are built from services the resolver supplies.
 * The title bar model is shared within a window scope, while the document action, profile and tab
 * items are made anew for each request from arguments passed by the caller. Control runs from the
 * outside in: the title bar gets factories, and a tab item gets one for its own document actions.
 * Items asked for without operations fall back to those of the resolver's WorkspaceViewModel.
 * Building the title bar also hands it to that workspace model.
 */
#include "Kv.App/Views/Workspace/Chrome/ChromeItemRegistrations.h"

#include "Kv.Cloud/Services/IDocumentResourceService.h"
#include "Kv.App/Services/Contracts/IFlyoutManager.h"
#include "Kv.App/Services/Contracts/IOperatingSystemInfo.h"
#include "Kv.App/Services/Contracts/IUIBannerStackService.h"
#include "Kv.App/Services/ISoundService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/Ticket/ITicketService.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"
#include "Kv.App/Services/WindowManagement/INewWindowService.h"
#include "Kv.App/Views/Parts/Document/IDocumentClipboard.h"
#include "Kv.App/Views/Workspace/Chrome/DocumentActionViewItem.h"
#include "Kv.App/Views/Workspace/Chrome/ProfileViewItem.h"
#include "Kv.App/Views/Workspace/Chrome/SystemAppIconViewModel.h"
#include "Kv.App/Views/Workspace/Chrome/TitleBarViewItem.h"
#include "Kv.App/Views/Workspace/Chrome/TitleBarViewModel.h"
#include "Kv.App/Views/Workspace/WorkspaceOperationsViewItem.h"
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/AppData/Window/AppModelWindow.h"
#include "Kv.DataModel/Cloud/IDataRepository.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"
#include "Kv.DataModel/Services/Tabs/ITabPersistenceService.h"

namespace Kestrova::Views::Workspace::Chrome {

using namespace ::Kestrova::Shared::Services::DependencyInjection;
namespace Svc = ::Kestrova::Services;

namespace {
using ChromeHost = std::shared_ptr<Svc::IDocumentHost>;
using ChromeOperations = std::shared_ptr<WorkspaceOperationsViewItem>;

// Resolves when an item is built, not at registration, so the operations come from the scope that
// asks for the item.
ChromeOperations WindowOperations(const Resolver& r) { return r.Resolve<WorkspaceViewModel>()->WorkspaceOperationsItem(); }
} // namespace

void RegisterChromeItems(Container& container)
{

    // Host and operations come from the caller, the rest from the resolver. The host may be null,
    // since the item checks its services but treats a missing host as nothing to act on.
    container.RegisterFactory<DocumentActionViewItem, DocumentActionViewItem, ChromeHost, ChromeOperations>(
        Lifetime::PerRequest(), [](const Resolver& r, ChromeHost host, ChromeOperations operations) {
            // The item's constructor rejects null operations, so the fallback in the last argument
            // is what makes a null request valid.
            return std::make_shared<DocumentActionViewItem>(
                r.Resolve<Cloud::Services::IDocumentResourceService>(), r.Resolve<Cloud::IDataRepository>(),
                r.Resolve<Svc::IOperatingSystemInfo>(), r.Resolve<Svc::ITabPersistenceService>(),
                r.Resolve<Svc::WindowManagement::INewWindowService>(), r.Resolve<Svc::IUIThreadService>(),
                r.Resolve<Parts::Document::IDocumentClipboard>(), r.Resolve<Svc::IUIBannerStackService>(),
                r.Resolve<Svc::Ticket::ITicketService>(), r.Resolve<AppData::Window::AppModelWindow>(),
                r.Resolve<AppData::User::AppUserState>(), std::move(host),
                operations ? std::move(operations) : WindowOperations(r));
        });
    // Follows the same rule for null operations as the document actions, but takes no host.
    container.RegisterFactory<ProfileViewItem, ProfileViewItem, ChromeOperations>(
        Lifetime::PerRequest(), [](const Resolver& r, ChromeOperations operations) {
            return std::make_shared<ProfileViewItem>(r.Resolve<Svc::IOperatingSystemInfo>(),
                                                     operations ? std::move(operations) : WindowOperations(r),
                                                     r.Resolve<Svc::IUIThreadService>(), r.Resolve<AppData::IAppModelApp>(),
                                                     r.Resolve<AppData::User::AppUserState>());
        });
    container.RegisterFactory<TitleBarViewItem, TitleBarViewItem, ChromeHost>(
        Lifetime::PerRequest(), [](const Resolver& r, ChromeHost host) {
            // Fetched here and captured by value, because the lambda below can outlive this call
            // and must not hold on to r.
            auto actions = r.ResolveFactory<DocumentActionViewItem, ChromeHost, ChromeOperations>();
            // The lambda narrows the two-argument factory to the host alone. Its nullptr makes the
            // registration above choose the window's operations.
            return std::make_shared<TitleBarViewItem>(
                r.Resolve<Svc::IFlyoutManager>(), r.Resolve<Svc::IUIThreadService>(), r.Resolve<Svc::ISoundService>(),
                std::move(host), [actions](ChromeHost tabHost) { return actions(std::move(tabHost), nullptr); });
        });
    // Passing factories instead of finished items lets the title bar make items later, for hosts
    // that are not known here.
    container.Register<TitleBarViewModel>(Lifetime::Scoped(ContainerScope::Window), [](const Resolver& r) {
        auto titleBar = std::make_shared<TitleBarViewModel>(
            r.Resolve<Svc::WindowManagement::IApplicationWindowFacade>(), r.Resolve<Svc::IDocumentHostService>(),
            r.Resolve<Svc::ICampaign>(), r.Resolve<Svc::IWorkspaceService>(), r.Resolve<Svc::IFlyoutManager>(),
            r.Resolve<Svc::WindowManagement::INewWindowService>(), r.Resolve<Svc::ISoundService>(),
            r.Resolve<Svc::IUIThreadService>(), r.Resolve<AppData::Settings::AppSettings>(),
            r.Resolve<AppData::Window::AppModelWindow>(), r.Resolve<AppData::User::AppUserState>(),
            r.Resolve<AppData::UI::DocumentHostDisplay>(), WindowOperations(r),
            r.ResolveFactory<TitleBarViewItem, ChromeHost>(),
            r.ResolveFactory<DocumentActionViewItem, ChromeHost, ChromeOperations>(),
            r.ResolveFactory<ProfileViewItem, ChromeOperations>());
        // Links the workspace model before anyone receives the title bar. WorkspaceViewModel must
        // not resolve TitleBarViewModel while it is being built, as this factory resolves the
        // workspace in turn and the two would depend on each other.
        r.Resolve<WorkspaceViewModel>()->SetTitleBar(titleBar);
        return titleBar;
    });
    // Scoped to the window because it works on that window's AppModelWindow.
    container.Register<SystemAppIconViewModel>(Lifetime::Scoped(ContainerScope::Window), [](const Resolver& r) {
        return std::make_shared<SystemAppIconViewModel>(r.Resolve<Svc::IWorkspaceService>(), r.Resolve<Svc::IUIThreadService>(),
                                                        r.Resolve<AppData::Window::AppModelWindow>());
    });
}

} // namespace Kestrova::Views::Workspace::Chrome
