/*
 * Tells the dependency container how to build the search, bookmarks and markup history sub-menus
 * of a window. For each sub-menu there is a factory that gathers the services once and takes the
 * owner as an argument, a view model made by calling that factory with the window's
 * WindowNavigationOwner, and a view that wraps this view model. Resolving a view therefore pulls
 * in its view model, which pulls in the factory and the owner, and the factory pulls in the
 * services. Another owner can call the same factory with itself and gets a separate view model
 * over the same services.
 */
#include "Kv.App/Views/Parts/MainMenu/Navigation/MainMenuRegistrations.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/DocumentViewSettingsCacheService.h"
#include "Kv.App/Services/Contracts/IFlyoutManager.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/ILegacyModalService.h"
#include "Kv.App/Services/IManagedLightDismissService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/BookmarksView.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/BookmarksViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/MarkupHistory/MarkupHistoryView.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/MarkupHistory/MarkupHistoryViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Search/DocumentSearchViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Search/SearchView.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/WindowNavigationOwner.h"

#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/AppData/Window/IAppModelWindowRegistrar.h"
#include "Kv.DataModel/Controllers/IDocumentsController.h"
#include "Kv.DataModel/Controllers/IDocumentsReadOnly.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"

#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"
#include "Kv.Shared.Services/DependencyInjection/Container.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"

namespace Kestrova::Views::Parts::MainMenu {

using namespace ::Kestrova::Shared::Services::DependencyInjection;

// The lambdas look up what they need by type through the resolver they are handed, so every
// service named below must also be registered by the time one of them runs.
void RegisterMainMenuNavigation(Container& container)
{
    // Factories, owner, view models and views share this one scope because they resolve each
    // other: a view has to meet the view model, and a view model the owner, that belong to its own
    // window.
    constexpr Lifetime Window = Lifetime::Scoped(ContainerScope::Window);
    // The services are resolved when the factory is built, not when Create is called, so all
    // search view models made by one factory share the same service objects.
    container.Register<DocumentSearchViewModelFactory>(Window, [](const Resolver& r) {
        Search::DocumentSearchViewModel::Services services;
        // The container is asked for the controller interface, while the view model takes the
        // read-only one. The cast gives null, without throwing, if the registered controller does
        // not implement IDocumentsReadOnly as well.
        services.DocumentsController =
            std::dynamic_pointer_cast<Kestrova::Services::IDocumentsReadOnly>(r.Resolve<Kestrova::Services::IDocumentsController>());
        services.UIThreadService = r.Resolve<Kestrova::Services::IUIThreadService>();
        services.Display = r.Resolve<Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay>();
        services.Chrome = r.Resolve<AppData::UI::AppModelUI>()->Chrome();
        services.AppSettings = r.Resolve<Shared::Canvas::Model::Services::Settings::ICanvasSettings>();
        services.Campaign = r.Resolve<Kestrova::Services::ICampaign>();
        // The lambda captures the services by value, so the factory holds shared ownership of them
        // for as long as it lives.
        return std::make_shared<DocumentSearchViewModelFactory>(DocumentSearchViewModelFactory{
            [services](std::shared_ptr<Search::IDocSearchUIDelegate> parent) mutable {
                // Each call puts the parent into a fresh copy. Moving the captured services out
                // instead would leave the next call with empty pointers, and writing the parent
                // into them would keep that owner alive through the factory.
                auto withParent = services;
                withParent.Parent = std::move(parent);
                return std::make_shared<Search::DocumentSearchViewModel>(std::move(withParent));
            }});
    });
    // One object is the owner of all three of the window's view models, so WindowNavigationOwner
    // has to convert to the search, bookmarks and markup history delegate interfaces alike.
    container.Register<WindowNavigationOwner>(Window, [](const Resolver& r) {
        return std::make_shared<WindowNavigationOwner>(r.Resolve<AppData::UI::DocumentHostDisplay>(),
                                                       r.Resolve<AppData::Window::IAppModelWindowRegistrar>());
    });
    // Works like the search factory, with the owner going into the Delegate field of the copied
    // services.
    container.Register<BookmarksViewModelFactory>(Window, [](const Resolver& r) {
        Bookmarks::BookmarksViewModel::Services services;
        services.ModalService = r.Resolve<Kestrova::Services::ILegacyModalService>();
        services.DialogService = r.Resolve<Kestrova::Services::IDialogService>();
        services.DocsController =
            std::dynamic_pointer_cast<Kestrova::Services::IDocumentsReadOnly>(r.Resolve<Kestrova::Services::IDocumentsController>());
        services.UIThreadService = r.Resolve<Kestrova::Services::IUIThreadService>();
        services.DocumentHostDisplay = r.Resolve<Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay>();
        services.FlyoutManager = r.Resolve<Kestrova::Services::IFlyoutManager>();
        services.ChromeLightDismissService = r.Resolve<Kestrova::Services::IManagedLightDismissService>();
        services.Campaign = r.Resolve<Kestrova::Services::ICampaign>();
        services.Settings = r.Resolve<Shared::Canvas::Model::Services::Settings::ICanvasSettings>();
        return std::make_shared<BookmarksViewModelFactory>(BookmarksViewModelFactory{
            [services](std::shared_ptr<Bookmarks::IBookmarksDelegate> owner) mutable {
                // Copied for each call, so that the captured set stays complete and without an
                // owner.
                auto withOwner = services;
                withOwner.Delegate = std::move(owner);
                return std::make_shared<Bookmarks::BookmarksViewModel>(std::move(withOwner));
            }});
    });
    // The window's own bookmarks view model. It is a different object from one that a caller gets
    // by passing its own delegate to the factory.
    container.Register<Bookmarks::BookmarksViewModel>(Window, [](const Resolver& r) {
        return r.Resolve<BookmarksViewModelFactory>()->Create(r.Resolve<WindowNavigationOwner>());
    });
    container.Register<Bookmarks::BookmarksView>(Window, [](const Resolver& r) {
        // The engine is dereferenced at once and handed over by reference, so For(nullptr) must
        // already return one when the view is first resolved.
        return std::make_shared<Bookmarks::BookmarksView>(*Shared::Services::Controls::TemplateEngine::For(nullptr),
                                                          r.Resolve<Bookmarks::BookmarksViewModel>());
    });
    // The third factory follows the same pattern and adds the view settings cache together with
    // the scope that goes with it.
    container.Register<MarkupHistoryViewModelFactory>(Window, [](const Resolver& r) {
        MarkupHistory::MarkupHistoryViewModel::Services services;
        services.ModalService = r.Resolve<Kestrova::Services::ILegacyModalService>();
        services.DocsController =
            std::dynamic_pointer_cast<Kestrova::Services::IDocumentsReadOnly>(r.Resolve<Kestrova::Services::IDocumentsController>());
        services.UIThreadService = r.Resolve<Kestrova::Services::IUIThreadService>();
        services.Display = r.Resolve<Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay>();
        services.Campaign = r.Resolve<Kestrova::Services::ICampaign>();
        services.ViewSettings = r.Resolve<Kestrova::Services::FileManagement::IDocumentViewSettingsCacheService>();
        // The scope is resolved as the concrete DocumentHostDisplay, as for WindowNavigationOwner,
        // whereas Display above is asked for through its canvas interface. The two registrations
        // have to agree on the window they serve.
        services.ViewSettingsScope = r.Resolve<AppData::UI::DocumentHostDisplay>();
        return std::make_shared<MarkupHistoryViewModelFactory>(MarkupHistoryViewModelFactory{
            [services](std::shared_ptr<MarkupHistory::IMarkupHistoryVMDelegate> owner) mutable {
                auto withOwner = services;
                withOwner.Delegate = std::move(owner);
                return std::make_shared<MarkupHistory::MarkupHistoryViewModel>(std::move(withOwner));
            }});
    });
    // The window's own search and markup lists, which its side menu shows.
    container.Register<Search::DocumentSearchViewModel>(Window, [](const Resolver& r) {
        return r.Resolve<DocumentSearchViewModelFactory>()->Create(r.Resolve<WindowNavigationOwner>());
    });
    // Resolves the view model registered above rather than calling the factory, so the view shows
    // the same search state that other users of this window's view model see.
    container.Register<Search::SearchView>(Window, [](const Resolver& r) {
        return std::make_shared<Search::SearchView>(*Shared::Services::Controls::TemplateEngine::For(nullptr),
                                                    r.Resolve<Search::DocumentSearchViewModel>());
    });
    // Gets the same owner object as the search and bookmarks view models of the window.
    container.Register<MarkupHistory::MarkupHistoryViewModel>(Window, [](const Resolver& r) {
        return r.Resolve<MarkupHistoryViewModelFactory>()->Create(r.Resolve<WindowNavigationOwner>());
    });
    container.Register<MarkupHistory::MarkupHistoryView>(Window, [](const Resolver& r) {
        return std::make_shared<MarkupHistory::MarkupHistoryView>(*Shared::Services::Controls::TemplateEngine::For(nullptr),
                                                                  r.Resolve<MarkupHistory::MarkupHistoryViewModel>());
    });
}

} // namespace Kestrova::Views::Parts::MainMenu
