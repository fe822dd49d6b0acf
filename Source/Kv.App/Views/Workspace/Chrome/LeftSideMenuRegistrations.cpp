/*
 * Teaches the container how to build the side menu and its inner menus, then puts the finished
 * menu into a workspace window. RegisterLeftSideMenu stores recipes that run when something is
 * resolved, and has to come before ComposeLeftSideMenu, which resolves the menu from the window's
 * scope. Composing places the menu's item in the workspace's QML tree and ties two widths
 * together: the menu's current width goes to the layout, and the layout's limit comes back to the
 * menu. A failure while composing is logged and does not reach the caller.
 */
#include "Kv.App/Views/Workspace/Chrome/LeftSideMenuRegistrations.h"

#include "Kv.App/Services/Contracts/IFlyoutManager.h"
#include "Kv.App/Services/Contracts/IUIBannerStackService.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IPagesCombineExtractService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/WindowManagement/INewWindowService.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/CreateTemplateViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/CreateTemplateViews.h"
#include "Kv.App/Views/Parts/Document/IDocumentClipboard.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/BookmarksView.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/BookmarksViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/MarkupHistory/MarkupHistoryView.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/MarkupHistory/MarkupHistoryViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Search/DocumentSearchViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Search/SearchView.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/WindowNavigationOwner.h"
#include "Kv.App/Views/Workspace/Chrome/DocumentActionViewItem.h"
#include "Kv.App/Views/Workspace/Chrome/LeftSideMenuView.h"
#include "Kv.App/Views/Workspace/Chrome/LeftSideMenuViewModel.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/BookmarksMenuView.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/DocumentsMenuView.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/DocumentsMenuViewItem.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/DocumentsMenuViewModel.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/MarkupMenuView.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/PagesMenuView.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/PagesMenuViewModel.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/SearchMenuView.h"
#include "Kv.App/Views/Workspace/WorkspaceLayoutModel.h"
#include "Kv.App/Views/Workspace/WorkspaceLegacyMenuViews.h"
#include "Kv.App/Views/Workspace/WorkspaceOperationsViewItem.h"
#include "Kv.App/Views/Workspace/WorkspaceView.h"
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/AppModelEnumExtensions.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/AppData/Window/AppModelWindow.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/DependencyInjection/Scope.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"

#include <QQmlProperty>
#include <QQuickItem>

namespace Kestrova::Views::Workspace::Chrome {

using namespace ::Kestrova::Shared::Services::DependencyInjection;
namespace Svc = ::Kestrova::Services;
namespace CreateTemplate = ::Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate;

// The order of the registrations does not matter, since each lambda runs when its type is resolved
// and not here. LeftSideMenuView, for instance, resolves WorkspaceLegacyMenuViews, which is
// registered after it.
void RegisterLeftSideMenu(Container& container)
{
    // One instance per window scope. The DocumentsMenuViewModel that DocumentsMenuView receives is
    // therefore the same one that the side menu's factory yields in that window, while a second
    // window gets its own. With a per-request lifetime the view and the side menu would work on
    // different objects.
    constexpr Lifetime Window = Lifetime::Scoped(ContainerScope::Window);
    using ChromeHost = std::shared_ptr<Svc::IDocumentHost>;
    using ChromeOperations = std::shared_ptr<WorkspaceOperationsViewItem>;
    using ChromeActions = std::shared_ptr<DocumentActionViewItem>;
    // The one registration here that is made anew on each request, since every row stands for a
    // different document. The host and the actions come from the caller; the remaining arguments
    // are resolved, and the workspace operations are those of the window's WorkspaceViewModel, so
    // all rows of a window act through the same workspace.
    container.RegisterFactory<Menus::DocumentsMenuViewItem, Menus::DocumentsMenuViewItem, ChromeHost, ChromeActions>(
        Lifetime::PerRequest(), [](const Resolver& r, ChromeHost host, ChromeActions actions) {
            return std::make_shared<Menus::DocumentsMenuViewItem>(r.Resolve<Svc::IFlyoutManager>(),
                                                                  r.Resolve<Svc::IUIThreadService>(), std::move(host),
                                                                  std::move(actions),
                                                                  r.Resolve<WorkspaceViewModel>()->WorkspaceOperationsItem());
        });
    container.Register<Menus::DocumentsMenuViewModel>(Window, [](const Resolver& r) {
        // This factory wants a host and operations, but the menu supplies just a host. The small
        // lambda at the end of the constructor call bridges the two and passes nullptr for the
        // operations.
        auto actions = r.ResolveFactory<DocumentActionViewItem, ChromeHost, ChromeOperations>();
        auto items = r.ResolveFactory<Menus::DocumentsMenuViewItem, ChromeHost, ChromeActions>();
        // Both factories are captured by value in the lambdas handed over here, because the view
        // model calls them long after this recipe has returned and its locals are gone.
        return std::make_shared<Menus::DocumentsMenuViewModel>(
            r.Resolve<Svc::IDocumentHostService>(), r.Resolve<Svc::IWorkspaceService>(), r.Resolve<Svc::IFlyoutManager>(),
            r.Resolve<Svc::WindowManagement::INewWindowService>(), r.Resolve<Svc::IUIThreadService>(),
            r.Resolve<IPagesCombineExtractService>(), r.Resolve<Parts::Document::IDocumentClipboard>(),
            r.Resolve<Svc::IUIBannerStackService>(), r.Resolve<AppData::Settings::AppSettings>(),
            r.Resolve<AppData::Chrome::AppChromeState>(), r.Resolve<AppData::Window::AppModelWindow>(),
            r.Resolve<AppData::UI::DocumentHostDisplay>(), r.Resolve<WorkspaceViewModel>()->WorkspaceOperationsItem(),
            [actions](ChromeHost host) { return actions(std::move(host), nullptr); },
            [items](ChromeHost host, ChromeActions action) { return items(std::move(host), std::move(action)); });
    });
    container.Register<Menus::DocumentsMenuView>(Window, [](const Resolver& r) {
        return std::make_shared<Menus::DocumentsMenuView>(r.Resolve<AppData::Settings::AppSettings>(),
                                                          r.Resolve<Menus::DocumentsMenuViewModel>());
    });
    container.Register<Menus::PagesMenuViewModel>(Window, [](const Resolver& r) {
        // Resolved once and used twice: the view model receives it, and the template maker below
        // captures a copy. It must not be moved into the constructor call, or the maker would
        // capture an empty pointer.
        auto modals = r.Resolve<Svc::Modal::IModalService>();
        auto pages = std::make_shared<Menus::PagesMenuViewModel>(
            r.Resolve<Svc::IUIThreadService>(), r.Resolve<AppData::UI::DocumentHostDisplay>(),
            r.Resolve<Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay>(),
            r.Resolve<Parts::Document::IDocumentClipboard>(), r.Resolve<Svc::IDialogService>(),
            r.Resolve<Svc::IUIBannerStackService>(), modals);
        // A page's menu makes a template of that page, as the main menu does of page 1.
        using CreateTemplate::CreateTemplateViewModel;
        // A factory and not a view model, so nothing is built for the template dialog until
        // someone asks for a template.
        auto makeDialog = r.ResolveFactory<CreateTemplateViewModel>();
        // The document is taken by value, so the coroutine's frame holds a share of it from the
        // start and the caller may let go of its own while the flow waits.
        pages->SetTemplateMaker([makeDialog, modals](std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::ContextDoc> document,
                                                    std::uint32_t pageNumber) -> Shared::Types::Async::SharedTask<void> {
            // Without a document the factory is not called at all. A null document and a factory
            // that returns nothing end the same way: the task completes normally and no dialog
            // appears.
            auto viewModel = document ? makeDialog() : nullptr;
            if (!viewModel)
                co_return;
            // The page is added and awaited before the dialog is shown, so the dialog opens on a
            // view model that already holds it. If adding throws, the flow ends here and the
            // dialog is not shown.
            auto adding = viewModel->AddDoc(std::move(document), static_cast<int>(pageNumber));
            co_await std::move(adding);
            auto showing = modals->ShowModal(std::make_shared<CreateTemplate::CreateTemplateView>(viewModel), false);
            co_await std::move(showing);
        });
        // Returned after the maker has been set, so nobody who resolves the view model meets it
        // without one.
        return pages;
    });
    container.Register<Menus::PagesMenuView>(Window, [](const Resolver& r) {
        return std::make_shared<Menus::PagesMenuView>(r.Resolve<AppData::Settings::AppSettings>(),
                                                      r.Resolve<Menus::PagesMenuViewModel>());
    });
    namespace Navigation = Parts::MainMenu;
    // Navigation is a local alias for Parts::MainMenu, so Navigation::Bookmarks means
    // Parts::MainMenu::Bookmarks, although the headers lie in a folder called Navigation. The
    // alias ends with this function, which is why ComposeLeftSideMenu spells the namespace out.
    container.Register<Menus::BookmarksMenuView>(Window, [](const Resolver& r) {
        return std::make_shared<Menus::BookmarksMenuView>(r.Resolve<Navigation::Bookmarks::BookmarksView>(),
                                                          r.Resolve<Navigation::WindowNavigationOwner>());
    });
    container.Register<Menus::SearchMenuView>(Window, [](const Resolver& r) {
        return std::make_shared<Menus::SearchMenuView>(r.Resolve<Navigation::Search::SearchView>(),
                                                       r.Resolve<Navigation::WindowNavigationOwner>(),
                                                       r.Resolve<AppData::Chrome::AppChromeState>());
    });
    // Besides the view, this menu takes the markup list's view model directly. ComposeLeftSideMenu
    // resolves that same type early, before the menu is first opened.
    container.Register<Menus::MarkupMenuView>(Window, [](const Resolver& r) {
        return std::make_shared<Menus::MarkupMenuView>(r.Resolve<Navigation::MarkupHistory::MarkupHistoryView>(),
                                                       r.Resolve<Navigation::MarkupHistory::MarkupHistoryViewModel>(),
                                                       r.Resolve<Navigation::WindowNavigationOwner>());
    });
    container.Register<LeftSideMenuViewModel>(Window, [](const Resolver& r) {
        return std::make_shared<LeftSideMenuViewModel>(r.Resolve<Svc::IUIThreadService>(),
                                                       r.Resolve<AppData::Chrome::AppChromeState>(),
                                                       r.Resolve<AppData::Settings::AppSettings>());
    });
    // The menus are passed as pairs of factories, one for the view model and one for its view, so
    // making the side menu does not by itself require the inner menus to exist. Each pair has to
    // name a view model and the view that belongs to it. The legacy menus differ: their holder is
    // resolved at once and captured.
    container.Register<LeftSideMenuView>(Window, [](const Resolver& r) {
        return std::make_shared<LeftSideMenuView>(
            r.Resolve<Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService>(),
            r.Resolve<Svc::IUIThreadService>(), r.Resolve<AppData::Chrome::AppChromeState>(),
            r.Resolve<AppData::UI::DocumentHostDisplay>(), r.Resolve<LeftSideMenuViewModel>(),
            SideMenuFactories::Of<Menus::DocumentsMenuViewModel, Menus::DocumentsMenuView>(
                r.ResolveFactory<Menus::DocumentsMenuViewModel>(), r.ResolveFactory<Menus::DocumentsMenuView>()),
            SideMenuFactories::Of<Menus::PagesMenuViewModel, Menus::PagesMenuView>(
                r.ResolveFactory<Menus::PagesMenuViewModel>(), r.ResolveFactory<Menus::PagesMenuView>()),
            SideMenuFactories::Of<Navigation::Search::DocumentSearchViewModel, Menus::SearchMenuView>(
                r.ResolveFactory<Navigation::Search::DocumentSearchViewModel>(), r.ResolveFactory<Menus::SearchMenuView>()),
            SideMenuFactories::Of<Navigation::Bookmarks::BookmarksViewModel, Menus::BookmarksMenuView>(
                r.ResolveFactory<Navigation::Bookmarks::BookmarksViewModel>(), r.ResolveFactory<Menus::BookmarksMenuView>()),
            SideMenuFactories::Of<Navigation::MarkupHistory::MarkupHistoryViewModel, Menus::MarkupMenuView>(
                r.ResolveFactory<Navigation::MarkupHistory::MarkupHistoryViewModel>(), r.ResolveFactory<Menus::MarkupMenuView>()),
            // The workspace's own navigation and options menus.
            [legacy = r.Resolve<WorkspaceLegacyMenuViews>()](Enumerations::LeftSideMenuType type) {
                // The captured shared pointer keeps the legacy menus alive for as long as the side
                // menu keeps this function. The type passed in picks the view.
                return legacy->For(type);
            });
    });
    // Built while LeftSideMenuView is being built, because that recipe resolves it directly. The
    // window's WorkspaceViewModel must therefore be resolvable before the side menu is.
    container.Register<WorkspaceLegacyMenuViews>(Window, [](const Resolver& r) {
        return std::make_shared<WorkspaceLegacyMenuViews>(*Shared::Services::Controls::TemplateEngine::For(nullptr),
                                                          r.Resolve<WorkspaceViewModel>());
    });
}

// Expects the scope of the same window that the view belongs to, and a view whose root item
// already exists, since the root is used without a test. It runs in two independent steps, and the
// second is tried even when the first has failed.
void ComposeLeftSideMenu(WorkspaceView& view, Scope& windowScope)
{
    try {
        auto host = windowScope.Resolve<LeftSideMenuView>();
        // Searches all descendants of the root by objectName, not by QML id. Renaming the object
        // in QML makes this return null, which the check below turns into an error.
        auto* container = view.Root()->findChild<QQuickItem*>(QStringLiteral("leftSideMenuContainer"));
        auto* item = host->Item();
        // Tested before anything is attached, so a missing container or item leaves the QML tree
        // as it was. The exception goes no further than the catch below, which logs it.
        if (!container || !item)
            throw std::runtime_error("the side menu has no place in the workspace");
        // Has to come before the anchors: a QML item can be anchored just to its parent or a
        // sibling, so the lines below would be refused while the item still had another parent.
        // This sets the visual parent and does not hand over ownership of the item.
        item->setParentItem(container);
        // Does from C++ what "anchors.top: container.top" does in QML: it reads the container's
        // anchor line and writes it to the item's grouped property. Top, bottom and left are tied
        // and right is left free, so the item fills the height but keeps a width of its own.
        QQmlProperty(item, QStringLiteral("anchors.top")).write(QQmlProperty(container, QStringLiteral("top")).read());
        QQmlProperty(item, QStringLiteral("anchors.bottom")).write(QQmlProperty(container, QStringLiteral("bottom")).read());
        QQmlProperty(item, QStringLiteral("anchors.left")).write(QQmlProperty(container, QStringLiteral("left")).read());
        // QML bindings see this if the container declares a hostedMenu property. Otherwise
        // setProperty creates a dynamic property that no binding follows, and it reports no error.
        container->setProperty("hostedMenu", true);
        // The closures below are stored in the host through Keep. If they held the host by shared
        // pointer it would own itself and never be freed, so they hold weak pointers and look each
        // one up when they run.
        std::weak_ptr<WorkspaceLayoutModel> weakLayout = view.Layout();
        auto chrome = windowScope.Resolve<AppData::Chrome::AppChromeState>();
        std::weak_ptr<AppData::Chrome::AppChromeState> weakChrome = chrome;
        std::weak_ptr<LeftSideMenuView> weakHost = host;
        // Sends the menu's present width to the layout, and does nothing once either of them has
        // gone.
        auto follow = [weakHost, weakLayout] {
            auto layout = weakLayout.lock();
            if (auto shown = weakHost.lock(); shown && layout)
                layout->UpdateMenuWidth(shown->CurrentMenuWidth());
        };
        // The subscriptions end with the host, which the window's scope holds.
        host->Keep(host->PropertyChanged.Subscribe([follow](const QString& name) {
            if (name == u"CurrentMenuWidth")
                follow();
        }));
        auto* root = view.Root();
        // QPointer turns null when the root item is destroyed. The chrome state can outlive the
        // root, so a change in it may still call the closure afterwards.
        QPointer<QQuickItem> guardedRoot = root;
        // The opposite direction to follow: it works out how wide the menu may become and passes
        // that limit to the menu. If any of the four objects has gone there is nothing left to
        // limit, and it returns.
        auto room = [weakHost, weakLayout, guardedRoot, weakChrome] {
            auto shown = weakHost.lock();
            auto layout = weakLayout.lock();
            auto chrome = weakChrome.lock();
            if (!shown || !layout || !guardedRoot || !chrome)
                return;
            // Whether the bar is visible is part of the calculation, so the limit has to be worked
            // out again when the bar's state changes and not just when the window is resized.
            const bool bar = AppData::AppModelEnumExtensions::IsChromeItemVisible(chrome->LeftSideBarState());
            shown->SetMaxMenuWidth(layout->MaximumMenuWidth(guardedRoot->width(), bar, false));
        };
        // With the item as context object, Qt drops this connection when either the root or the
        // item is destroyed, so it needs no Keep.
        QObject::connect(root, &QQuickItem::widthChanged, item, room);
        host->Keep(chrome->PropertyChanged.Subscribe([room](const QString& name) {
            if (name == u"LeftSideBarState")
                room();
        }));
        // Both are called once by hand because the subscriptions report later changes and not the
        // present state. The limit is set first, so the width that follow then reads is the one
        // that holds under that limit.
        room();
        follow();
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                     QStringLiteral("The side menu could not be shown"));
    }
    // A separate block, so the markup list is made even if the side menu could not be shown. The
    // resolved object is not used here; the call is made for the creation alone.
    try {
        // The markup list keeps its state in each document's view settings:
        // it is there before the first document's settings load.
        windowScope.Resolve<Parts::MainMenu::MarkupHistory::MarkupHistoryViewModel>();
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                     QStringLiteral("The markup list could not be made"));
    }
}

} // namespace Kestrova::Views::Workspace::Chrome
