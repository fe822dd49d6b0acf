// A navigation menu over real search, markup-history and bookmark parts,
// contexts of fake PDFs and a recording owner.
#pragma once

#include "Views/Parts/MainMenu/Options/DocumentOptionsFakes.h"

#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/BookmarksViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/DocNavigationVM.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/MarkupHistory/MarkupHistoryViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Search/DocumentSearchViewModel.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"

namespace Kestrova::Views::Parts::MainMenu::Navigation::Testing {

// A workspace where no screen is active and each request is accepted without effect, enough to
// construct the navigation view model.
class NavigationWorkspace final : public ::Kestrova::Services::IWorkspaceService, public Shared::Foundation::NotifyBase2
{
public:
    bool IsDashboardActive() const override { return false; }
    // The handler is dropped, so it is not consulted when IsDocumentSaveAllowed answers true
    // below.
    void RegisterIsDocumentSaveAllowedHandler(SaveAllowedHandler, const void*) override {}
    bool IsDocBuilderActive() const override { return false; }
    void ShowDashboard() override {}
    void HideDashboard() override {}
    // The co_return turns the empty body into a coroutine, which gives callers a task to await
    // although there is no work.
    Shared::Types::Async::SharedTask<void> ShowDocBuilder() override { co_return; }
    void HideDocBuilder() override {}
    void SetDocumentHost(const std::shared_ptr<::Kestrova::Services::IDocumentHost>&) override {}
    int32_t SetDocumentHostById(std::optional<QUuid>) override { return 0; }
    void SelectNextDocumentHostWithWrap() override {}
    void SelectPreviousDocumentHostWithWrap() override {}
    void SelectDocumentHostBeforeRemoveOf(const std::shared_ptr<::Kestrova::Services::IDocumentHost>&) override {}
    Shared::Types::Async::SharedTask<bool> IsDocumentSaveAllowed() override { co_return true; }
};

// Answers for the menu's owner. A test sets Doc to choose the document the view model finds when
// it loads; a null Doc means none is selected.
class NavigationOwner final : public IDocNavVMDelegate
{
public:
    std::shared_ptr<IDocNavVM::ContextDoc> GetSelectedDoc() override { return Doc; }
    // Counts the requests and does not keep the bookmark.
    void GotoBookmark(const std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>&) override { ++Bookmarks; }
    std::shared_ptr<IDocNavVM::ContextDoc> Doc;
    int Bookmarks = 0;
};

class NavigationFixture : public Options::Testing::OptionsFixture
{
protected:
    // Each call builds a new view model with its own three parts, while the services behind them
    // are the fixture's. The parts come from factories because each needs its parent, which is
    // known only when the factory is called.
    std::shared_ptr<DocNavigationVM> MakeNavigation()
    {
        // Copies in locals let the lambdas capture the shared pointers by value. Naming a member
        // inside a lambda would capture the fixture's address instead and tie the factory to its
        // lifetime.
        auto docsController = std::static_pointer_cast<::Kestrova::Services::IDocumentsReadOnly>(docs);
        auto searchDisplay = display;
        auto chromeState = chrome;
        auto uiThread = ui;
        return std::make_shared<DocNavigationVM>(
            workspace, flyouts, navigationOwner, chrome,
            [=](std::shared_ptr<Search::IDocSearchUIDelegate> parent) {
                Search::DocumentSearchViewModel::Services services;
                services.Parent = std::move(parent);
                services.DocumentsController = docsController;
                services.UIThreadService = uiThread;
                // The parts all receive this one display, so they follow the same document.
                services.Display = searchDisplay;
                services.Chrome = chromeState;
                // Made afresh for each search part, so counts do not carry over between view
                // models.
                services.AppSettings = std::make_shared<MainMenu::Testing::CountingSettings>();
                return std::make_shared<Search::DocumentSearchViewModel>(std::move(services));
            },
            [=, this](std::shared_ptr<Bookmarks::IBookmarksDelegate> parent) {
                Bookmarks::BookmarksViewModel::Services services;
                services.Delegate = std::move(parent);
                services.ModalService = std::make_shared<MainMenu::Testing::FakeMarkupModals>();
                // The dialogs, flyouts and light dismiss service are read through the captured
                // fixture when the factory runs, so this factory must not be called once the
                // fixture is gone.
                services.DialogService = dialogs;
                services.DocsController = docsController;
                services.UIThreadService = uiThread;
                services.DocumentHostDisplay = searchDisplay;
                services.FlyoutManager = flyouts;
                services.ChromeLightDismissService = lightDismiss;
                return std::make_shared<Bookmarks::BookmarksViewModel>(std::move(services));
            },
            [=](std::shared_ptr<MarkupHistory::IMarkupHistoryVMDelegate> parent) {
                MarkupHistory::MarkupHistoryViewModel::Services services;
                services.Delegate = std::move(parent);
                // No reference to this fake is kept, so a test cannot inspect it afterwards; the
                // bookmarks factory does the same with its own.
                services.ModalService = std::make_shared<MainMenu::Testing::FakeMarkupModals>();
                services.DocsController = docsController;
                services.UIThreadService = uiThread;
                // ViewSettings and its scope are left unset, so this list works without a settings
                // store, unlike the one in the sort order tests.
                services.Display = searchDisplay;
                return std::make_shared<MarkupHistory::MarkupHistoryViewModel>(std::move(services));
            });
    }

    std::shared_ptr<NavigationWorkspace> workspace = std::make_shared<NavigationWorkspace>();
    // Held by its concrete type so that tests can set Doc and read the bookmark count, which the
    // delegate interface does not offer.
    std::shared_ptr<NavigationOwner> navigationOwner = std::make_shared<NavigationOwner>();
};

} // namespace Kestrova::Views::Parts::MainMenu::Navigation::Testing
