/*
 * Builds a window's main menu from the services registered in that window's dependency scope.
 * MakeWindowMainMenuFactory returns a function that resolves the menu's own services at once but
 * hands the menu two further functions, which build the options and navigation menus when the menu
 * first asks for them. The scope is held weakly throughout, so neither the factory nor a finished
 * menu keeps the window's scope alive. Because the child menus are built later than the main menu,
 * the scope is locked again at each of these stages and may have gone in between.
 */
#include "Kv.App/Views/Parts/MainMenu/MainMenuFactory.h"

#include "Kv.App/Services/Contracts/IFlyoutManager.h"
#include "Kv.App/Services/IAppContext.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IManagedLightDismissService.h"
#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/Ticket/ITicketService.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/CreateTemplateViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/MainMenuViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/BookmarksViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/DocNavigationVM.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/MainMenuRegistrations.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/MarkupHistory/MarkupHistoryViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Search/DocumentSearchViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Options/OptionsViewModel.h"
#include "Kv.App/Views/Workspace/IMain.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/AppData/Window/AppModelWindow.h"
#include "Kv.DataModel/Controllers/IDocumentsController.h"
#include "Kv.DataModel/Controllers/IDocumentsReadOnly.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"
#include "Kv.Shared.Diagnostics/ObjectDisposedException.h"
#include "Kv.Shared.Services/DependencyInjection/Scope.h"

namespace Kestrova::Views::Parts::MainMenu {

using Shared::Services::DependencyInjection::Scope;
namespace Svc = ::Kestrova::Services;

namespace {

// Turns the weak scope into a strong one for the length of one build. The child menus cannot be
// made without it, so a scope that has gone is reported by an exception here, unlike in the outer
// factory, which returns null.
std::shared_ptr<Scope> Require(const std::weak_ptr<Scope>& weak)
{
    auto scope = weak.lock();
    if (!scope)
        throw Shared::Diagnostics::ObjectDisposedException(QStringLiteral("windowScope"));
    return scope;
}

std::shared_ptr<Options::IOptionsViewModel> MakeOptions(const std::weak_ptr<Scope>& weak,
                                                        std::shared_ptr<Options::IDocOptVMDelegate> owner)
{
    auto scope = Require(weak);
    // Extras carries the dependencies that are passed as a group, after the constructor's
    // positional arguments.
    Options::OptionsViewModel::Extras extras;
    extras.AppSettings = scope->Resolve<AppData::Settings::AppSettings>();
    extras.AppContext = scope->Resolve<Svc::IAppContext>();
    using CreateTemplateViewModel = Options::OptionsViewModel::CreateTemplateViewModel;
    // The read-only documents interface is reached by a cast from the resolved controller. The
    // cast yields null, not an exception, if the controller's object does not implement it.
    return std::make_shared<Options::OptionsViewModel>(
        std::move(owner), scope->Resolve<Workspace::IMain>(),
        std::dynamic_pointer_cast<Svc::IDocumentsReadOnly>(scope->Resolve<Svc::IDocumentsController>()),
        scope->Resolve<Svc::IDialogService>(), scope->Resolve<Svc::Ticket::ITicketService>(),
        scope->Resolve<Svc::INavigationService>(), scope->Resolve<Svc::IFlyoutManager>(),
        scope->Resolve<Svc::IManagedLightDismissService>(), scope->Resolve<Svc::Modal::IModalService>(),
        scope->Resolve<Svc::IUIThreadService>(), scope->Resolve<Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay>(),
        scope->Resolve<AppData::Chrome::AppChromeState>(),
        [weak]() -> std::shared_ptr<CreateTemplateViewModel> {
            // Runs whenever the options menu asks for a template view model, possibly long after
            // this method has returned. It therefore locks the scope afresh and gives null once
            // the scope has gone.
            auto current = weak.lock();
            return current ? current->Resolve<CreateTemplateViewModel>() : nullptr;
        },
        extras);
}

std::shared_ptr<Navigation::IDocNavVM> MakeNavigation(const std::weak_ptr<Scope>& weak,
                                                      std::shared_ptr<Navigation::IDocNavVMDelegate> owner)
{
    auto scope = Require(weak);
    // The three factories are resolved now and captured by shared pointer in the functions below.
    // The navigation menu can thus create its search, bookmarks and markup history parts later
    // without going back to the scope.
    auto search = scope->Resolve<DocumentSearchViewModelFactory>();
    auto bookmarks = scope->Resolve<BookmarksViewModelFactory>();
    auto markup = scope->Resolve<MarkupHistoryViewModelFactory>();
    return std::make_shared<Navigation::DocNavigationVM>(
        scope->Resolve<Svc::IWorkspaceService>(), scope->Resolve<Svc::IFlyoutManager>(), std::move(owner),
        scope->Resolve<AppData::Chrome::AppChromeState>(),
        [search](std::shared_ptr<Search::IDocSearchUIDelegate> parent) { return search->Create(std::move(parent)); },
        [bookmarks](std::shared_ptr<Bookmarks::IBookmarksDelegate> parent) { return bookmarks->Create(std::move(parent)); },
        [markup](std::shared_ptr<MarkupHistory::IMarkupHistoryVMDelegate> parent) { return markup->Create(std::move(parent)); });
}

} // namespace

MainMenuFactory MakeWindowMainMenuFactory(std::weak_ptr<Scope> windowScope)
{
    // Captures the weak pointer by value, so the returned function may outlive the caller and can
    // be called again for another owner; each call makes a new menu.
    return [windowScope](std::shared_ptr<IMainMenuDelegate> owner) -> std::shared_ptr<MainMenuViewModel> {
        auto scope = windowScope.lock();
        if (!scope)
            return nullptr;
        // Building the main menu makes neither child menu. The two functions passed last run on
        // first use and throw ObjectDisposedException if the scope has gone by then.
        return std::make_shared<MainMenuViewModel>(
            scope->Resolve<Svc::IFlyoutManager>(), scope->Resolve<AppData::Chrome::AppChromeState>(),
            scope->Resolve<AppData::Window::AppModelWindow>(), scope->Resolve<AppData::UI::DocumentHostDisplay>(),
            std::move(owner),
            [windowScope](std::shared_ptr<Options::IDocOptVMDelegate> parent) { return MakeOptions(windowScope, std::move(parent)); },
            [windowScope](std::shared_ptr<Navigation::IDocNavVMDelegate> parent) {
                // The parent is the menu's own child owner, not the workspace delegate passed in
                // above.
                return MakeNavigation(windowScope, std::move(parent));
            });
    };
}

} // namespace Kestrova::Views::Parts::MainMenu
