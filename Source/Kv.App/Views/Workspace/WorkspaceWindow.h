#pragma once

#include "Kv.App/Views/Document/IDocumentViewModel.h"
#include "Kv.Shared.Services/DependencyInjection/Container.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QPointer>

#include <memory>

class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace Kestrova::Views::BannerStack {
class BannerStackViewModel;
}
namespace Kestrova::Services::WindowManagement {
class IApplicationWindowFacade;
}

namespace Kestrova::Views::Toolbar {
class ToolbarHostView;
}

namespace Kestrova::Views::Workspace::Chrome {
class LeftSideBarView;
}
namespace Kestrova::Views::Workspace {

class WorkspaceDocumentPresenter;
class WorkspaceModalPresenter;
class WorkspaceOverlays;
class WorkspaceRatingWorkflow;
class WorkspaceView;

// The document view models a window's workspace makes, over that window's
// services (its dialogs, modal layer, UI thread and canvas state).
::Kestrova::Views::IDocumentViewModel::Factory MakeWindowDocumentViewModelFactory(
    const std::shared_ptr<Shared::Services::DependencyInjection::Scope>& windowScope);

// The layer a window's dialogs show on, over everything else in it.
QQuickItem* AttachDialogLayer(QQuickWindow& window);

// The window's banners in the workspace's banner region, when the window
// has the stack that shows them.
// Places the window's side bar in its region, filling it.
void ShowWorkspaceLeftSideBar(WorkspaceView& view, Chrome::LeftSideBarView& leftSideBar);

void ShowWorkspaceBannerStack(WorkspaceView& view, const std::shared_ptr<BannerStack::BannerStackViewModel>& viewModel);

// What a window shows of its workspace: the view with its document region,
// the chrome's show-and-hide rules. The window's workspace view model is
// activated (it installs its keys then) and the view set as its content.
class WorkspaceExplorerPresenter;
class WorkspacePageManagerPresenter;
class WorkspaceDocBuilderPresenter;
class WorkspaceDashboardPresenter;

class WorkspaceWindowView final
{
public:
    using Scope = Shared::Services::DependencyInjection::Scope;

    // With chromeAfterFirstPage, the toolbar, the left side bar and the
    // title bar are made once the window's first page is drawn (or
    // ComposeChrome is called, or a second has passed): the start does not
    // wait for them.
    static Shared::Types::Async::SharedTask<std::shared_ptr<WorkspaceWindowView>> Show(
        std::shared_ptr<Scope> windowScope, Services::WindowManagement::IApplicationWindowFacade& facade,
        QQuickWindow& window, QQmlEngine& engine, bool chromeAfterFirstPage = false);

    WorkspaceWindowView(std::unique_ptr<WorkspaceView> view, std::unique_ptr<WorkspaceDocumentPresenter> presenter,
                        std::unique_ptr<WorkspaceModalPresenter> modals = nullptr);
    ~WorkspaceWindowView();
    WorkspaceWindowView(const WorkspaceWindowView&) = delete;
    WorkspaceWindowView& operator=(const WorkspaceWindowView&) = delete;

    WorkspaceView& View() const { return *_view; }
    // The window's modal layer and legacy form region.
    WorkspaceModalPresenter* Modals() const { return _modals.get(); }
    // The toolbar layer in the "ToolbarHost" region; it ends before the view.
    Toolbar::ToolbarHostView* ToolbarHost() const { return _toolbarHost.get(); }
    void SetToolbarHost(std::unique_ptr<Toolbar::ToolbarHostView> host);
    // The file explorer over the document while it is the overlay.
    WorkspaceExplorerPresenter* Explorer() const { return _explorer.get(); }
    void SetExplorer(std::unique_ptr<WorkspaceExplorerPresenter> explorer);
    WorkspacePageManagerPresenter* PageManager() const { return _pageManager.get(); }
    void SetPageManager(std::unique_ptr<WorkspacePageManagerPresenter> pageManager);
    // The document builder screen in its region.
    WorkspaceDocBuilderPresenter* DocBuilder() const { return _docBuilder.get(); }
    void SetDocBuilder(std::unique_ptr<WorkspaceDocBuilderPresenter> docBuilder);
    // The home screen in its region.
    WorkspaceDashboardPresenter* Dashboard() const { return _dashboard.get(); }
    void SetDashboard(std::unique_ptr<WorkspaceDashboardPresenter> dashboard);
    // The tips, the unavailable-tool panel and the pop-over message.
    WorkspaceOverlays* Overlays() const { return _overlays.get(); }
    void SetOverlays(std::unique_ptr<WorkspaceOverlays> overlays);
    // The rating workflow over the document.
    WorkspaceRatingWorkflow* RatingWorkflow() const { return _ratingWorkflow.get(); }
    void SetRatingWorkflow(std::unique_ptr<WorkspaceRatingWorkflow> workflow);
    // Makes the toolbar, the left side bar and the title bar, once.
    void ComposeChrome();
    bool IsChromeComposed() const { return _chromeComposed; }

private:
    std::weak_ptr<Scope> _scope;
    bool _chromeComposed = false;
    Shared::Types::Framework::EventConnection _chromeOnFirstRender;
    // The presenter draws into the view: it goes first.
    std::unique_ptr<WorkspaceView> _view;
    std::unique_ptr<WorkspaceDocumentPresenter> _presenter;
    // Shows its forms in the view: it goes before the view.
    std::unique_ptr<WorkspaceModalPresenter> _modals;
    std::unique_ptr<Toolbar::ToolbarHostView> _toolbarHost;
    std::unique_ptr<WorkspaceExplorerPresenter> _explorer;
    std::unique_ptr<WorkspacePageManagerPresenter> _pageManager;
    std::unique_ptr<WorkspaceDocBuilderPresenter> _docBuilder;
    std::unique_ptr<WorkspaceDashboardPresenter> _dashboard;
    std::unique_ptr<WorkspaceOverlays> _overlays;
    std::unique_ptr<WorkspaceRatingWorkflow> _ratingWorkflow;
};

} // namespace Kestrova::Views::Workspace
