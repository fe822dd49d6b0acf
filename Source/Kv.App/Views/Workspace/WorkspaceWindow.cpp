/*
 * Builds what a document window shows and keeps it together until the window goes. Show takes the
 * window's services from its scope, makes the view and the presenters that draw in it, activates
 * the workspace view model, attaches what needs an active workspace, and at the end gives the
 * view's root item to the window facade. ComposeChrome adds the toolbar, the left side bar and the
 * title bar, either inside Show before activation or later, after the first render or a one-second
 * timer. Regions are found by object name, and several optional parts log a failure and are left
 * out, so the window still opens without them.
 */
#include "Kv.App/Views/Workspace/Chrome/LeftSideBarView.h"
#include "Kv.App/Views/Workspace/Chrome/LeftSideBarViewModel.h"
#include "Kv.App/Views/Workspace/WorkspaceWindow.h"

#include "Kv.App/Services/DocumentRedactionPreviewLayersOrchestrator.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.App/Views/Workspace/WorkspaceExplorerPresenter.h"
#include "Kv.App/Views/Workspace/WorkspacePageManagerPresenter.h"
#include "Kv.App/Views/Workspace/WorkspaceDocBuilderPresenter.h"
#include "Kv.App/Views/Workspace/WorkspaceDashboardPresenter.h"
// First: the canvas headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"

#include "Kv.App/Views/Toolbar/ToolbarHostView.h"
#include "Kv.App/Views/Toolbar/ToolbarRegistrations.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/DocumentViewSettingsCacheService.h"
#include "Kv.App/Controls/DocumentViewer/Views/NoteAnnotationToolTipViewModel.h"
#include "Kv.App/Controls/DocumentViewer/Views/VisualDebuggingToolViewModel.h"
#include "Kv.App/Controls/DocumentViewer/Views/VisualToolIconViewModel.h"
#include "Kv.App/Services/AppLaunch/HyperLinkRegistrations.h"
#include "Kv.App/Services/DocumentEdit/DocumentEditRegistrations.h"
#include "Kv.App/Services/IDiagnosticService.h"
#include "Kv.App/Services/ILegacyModalService.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Contracts/IUIBannerStackService.h"
#include "Kv.App/Views/BannerStack/BannerStackView.h"
#include "Kv.App/Views/BannerStack/Banners/DocBuilderReceiptBanner/DocBuilderReceiptBannerSynchroniser.h"
#include "Kv.App/Views/BannerStack/BannerStackViewModel.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"
#include "Kv.App/Services/WindowManagement/IWindowCloseService.h"
#include "Kv.App/Services/WindowManagement/IWindowTitleBarFacade.h"
#include "Kv.App/Services/IManagedLightDismissService.h"
#include "Kv.App/Themes/Behaviours/FocusIntoView.h"
#include "Kv.App/Themes/Behaviours/ModalFocusRule.h"
#include "Kv.App/Themes/KvTheme.h"
#include "Kv.App/Views/Workspace/WorkspaceLayoutModel.h"
#include "Kv.App/Views/Parts/Document/ApplyAnnotationsToPagesModal.h"
#include "Kv.App/Views/Parts/Document/DocumentViewModelFactory.h"
#include "Kv.App/Views/Workspace/Chrome/TitleBarComposition.h"
#include "Kv.App/Views/Workspace/Chrome/LeftSideMenuRegistrations.h"
#include "Kv.App/Views/Workspace/Chrome/ChromeStateMachineHost.h"
#include "Kv.App/Views/Workspace/Chrome/TabMoveDetails.h"
#include "Kv.App/Views/Workspace/WorkspaceDocumentPresenter.h"
#include "Kv.App/Views/Workspace/WorkspaceModalPresenter.h"
#include "Kv.App/Views/Workspace/ExtractPagesPrompt.h"
#include "Kv.App/Views/Workspace/WorkspaceOverlays.h"
#include "Kv.App/Views/Workspace/OverlayKeepAliveRules.h"
#include "Kv.App/Views/Workspace/DisplayedHostFollower.h"
#include "Kv.App/Views/Workspace/WorkspaceRatingWorkflow.h"
#include "Kv.App/Services/Keyboard/KeyboardShortcutManager.h"
#include "Kv.App/Views/Workspace/WorkspaceShortcutActions.h"
#include "Kv.App/Views/Workspace/WorkspaceView.h"
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/AppData/UI/SelectionState.h"
#include "Kv.DataModel/Controllers/IDocumentsController.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerViewModel.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Services/Localization/ILocalizationService.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

namespace Kestrova::Views::Workspace {

using Shared::Types::Async::SharedTask;

namespace {

// Above the content and below Qt Quick's own popup overlay.
constexpr double DialogLayerZ = 1000;
// Above the workspace's modal layer and form region.
constexpr int DialogLayerRank = 3;

} // namespace

// Resolves the services once, while the factory is being made, so the document view models it
// makes work over the same set. The redaction preview orchestrator is the exception: it is
// resolved when its callback runs. A service that cannot be resolved here makes the whole call
// fail, not a later document.
IDocumentViewModel::Factory MakeWindowDocumentViewModelFactory(
    const std::shared_ptr<Shared::Services::DependencyInjection::Scope>& windowScope)
{
    using namespace Parts::Document;
    DocumentViewModelServices services;
    services.AppDelegate = windowScope->Resolve<WorkspaceViewModel>();
    services.UIThread = windowScope->Resolve<Services::IUIThreadService>();
    services.Display = windowScope->Resolve<AppData::UI::DocumentHostDisplay>();
    services.ViewSettings = windowScope->Resolve<Services::FileManagement::IDocumentViewSettingsCacheService>();
    services.CanvasModelUI = windowScope->Resolve<AppData::UI::AppModelUI>();
    services.Localisation = windowScope->Resolve<Shared::Services::Localization::ILocalizationService>();
    services.Dialogs = windowScope->Resolve<Services::IDialogService>();
    services.Banners = windowScope->Resolve<IDocumentBanners>();
    services.TrackEvent = [](const QString&) {};
    services.Settings = windowScope->Resolve<AppData::Settings::AppSettings>();
    services.CanvasSettings = windowScope->Resolve<Shared::Canvas::Model::Services::Settings::ICanvasSettings>();
    services.VisualToolIconViewModel = windowScope->Resolve<Controls::DocViewer::Layers::VisualToolIconViewModel>();
    services.VisualDebuggingToolViewModel =
        windowScope->Resolve<Controls::DocViewer::Layers::VisualDebuggingToolViewModel>();
    services.NoteAnnotationToolTipViewModel =
        windowScope->Resolve<Controls::DocViewer::Layers::NoteAnnotationToolTipViewModel>();
    services.DocumentViewerFeatures = windowScope->ResolveAll<Shared::Canvas::KestrovaCanvas::IDocumentViewerFeature>();
    // The modal is made once and captured by shared pointer, so copies of this callback use the
    // same one. The callback returns nothing, so the task is started and left to run, with the
    // message passed along for a failure.
    services.ShowApplyAnnotationsToPages =
        [modal = std::make_shared<ApplyAnnotationsToPagesModal>(windowScope->Resolve<Services::Modal::IModalService>())](
            const DuplicateToPagesArgs& args) {
            Shared::Types::Async::FireAndForget(modal->ShowApplyAnnotationsToPagesView(args),
                                                QStringLiteral("Unable to show the apply to pages view"));
        };
    services.ShowHyperlinkModal = Services::AppLaunch::MakeHyperLinkModalShower(*windowScope);
    services.ShowExtractPages = MakeExtractPagesPrompt(windowScope);
    // The scope is captured weakly, so this callback does not keep a closed window's scope alive.
    // The caller must accept null, which comes back both when the scope is gone and when resolving
    // throws.
    services.DocumentRedactionPreviewLayersOrchestratorFactory =
        [scope = std::weak_ptr<Shared::Services::DependencyInjection::Scope>(windowScope)]()
        -> std::shared_ptr<Services::IDocumentRedactionPreviewLayersOrchestrator> {
        const auto window = scope.lock();
        if (!window)
            return nullptr;
        try {
            return window->Resolve<Services::IDocumentRedactionPreviewLayersOrchestrator>();
        } catch (...) {
            // A window without redaction previews shows its documents without them.
            Shared::Diagnostics::Logging::Logger::WithException(std::current_exception(), true)
                .AsWarning(QStringLiteral("No redaction preview layers for the document viewer"))
                .Write();
            return nullptr;
        }
    };
    services.LinkSelectionState = windowScope->Resolve<AppData::UI::SelectionState>();
    // The order in which arguments are evaluated is not fixed, so services may already be moved
    // from when the others are worked out. They must therefore read from the scope and not from
    // services.
    return MakeDocumentViewModelFactory(
        std::move(services), windowScope->Resolve<Services::IDocumentsController>(),
        windowScope->Resolve<Services::DocumentEdit::DocumentEditActionsFactory>()->PerDocument());
}

namespace {

// Keeps the window's title bar on the workspace's drag-region choice and in
// its theme's title-bar colours, again whenever one of their inputs changes.
class WorkspaceWindowFrame final : public QObject
{
public:
    // Parented to the view's root item, so Qt deletes the frame with that item and nobody else has
    // to own it. The view model is held weakly, so the frame does not prolong its life.
    WorkspaceWindowFrame(WorkspaceView& view, std::shared_ptr<Services::WindowManagement::IWindowTitleBarFacade> titleBar)
        : QObject(view.Root()), _root(view.Root()), _viewModel(view.ViewModel()), _titleBar(std::move(titleBar))
    {
        // findChild searches the whole tree under the root by objectName, so these strings must
        // match the names in the QML. A name that is not found gives null, which Apply accepts for
        // both items.
        _strip = _root->findChild<QQuickItem*>(QStringLiteral("TabStrip"));
        _chromelessDragRegion = _root->findChild<QQuickItem*>(QStringLiteral("ChromelessWindowDragRegion"));
        // The names in the list are the five view model properties that Apply passes to
        // ChooseDragRegion. An input added there needs its name here as well, or the title bar
        // keeps its old state when that property changes.
        _viewModelChanged = view.ViewModel()->PropertyChanged.Subscribe([this](const QString& name) {
            static const QStringList triggers{QStringLiteral("IsUseOperatingSystemTitleBar"), QStringLiteral("IsDashboardActive"),
                                              QStringLiteral("IsDocBuilderActive"), QStringLiteral("IsFullScreenMode"),
                                              QStringLiteral("IsChromelessWindowDragRegionAvailable")};
            if (triggers.contains(name))
                Apply();
        });
        // A theme change alters only the colours, but Apply sets everything again from current
        // values, so there is no partial state to keep in step.
        connect(Themes::KvTheme::For(_root), &Themes::KvThemeAttached::darkChanged, this, &WorkspaceWindowFrame::Apply);
        // Neither signal fires for the state the window starts in, so the first pass is made by
        // hand.
        Apply();
    }

    // Works out the drag region and the colours afresh from the view model and the theme, then
    // passes them to the title bar facade. It keeps nothing between calls, so calling it more
    // often than needed gives the same result.
    void Apply()
    {
        // A notification can come while the window is being taken down. With the view model or the
        // root item gone, the title bar is left as it was.
        const auto viewModel = _viewModel.lock();
        if (!viewModel || !_root)
            return;
        // Until the drawn title bar lands, the stand-in strip's empty area drags the window.
        const auto choice = WorkspaceLayoutModel::ChooseDragRegion(
            viewModel->IsUseOperatingSystemTitleBar(), viewModel->IsDashboardActive(), viewModel->IsDocBuilderActive(),
            viewModel->IsFullScreenMode(), viewModel->IsChromelessWindowDragRegionAvailable());
        const bool ours = choice != WindowDragRegionChoice::OperatingSystemTitleBar;
        _titleBar->SetCustomTitleBar(ours);
        // With the system's title bar the drag element is null. Otherwise it is the tab strip,
        // unless the chromeless region was chosen and its item exists. If that region was chosen
        // but not found, the strip still serves, so the window can be dragged.
        QQuickItem* dragElement = ours ? _strip.data() : nullptr;
        if (choice == WindowDragRegionChoice::ChromelessWindowDragRegion && _chromelessDragRegion)
            dragElement = _chromelessDragRegion;
        _titleBar->SetDragElement(dragElement);
        // The first argument asks for light colours, hence the negation: in a dark theme IsDark is
        // true and false is passed.
        const auto c = WorkspaceLayoutModel::ChooseTitleBarColours(!Themes::KvTheme::IsDark(_root), ours);
        _titleBar->SetBackgroundColour(c.BarBackground, c.BarBackgroundInactive);
        _titleBar->SetForegroundColour(c.BarForeground, c.BarForegroundInactive);
        _titleBar->SetCaptionButtonBackgroundColour(c.ButtonBackground, c.ButtonBackgroundHover, c.ButtonBackgroundPressed,
                                                    c.ButtonBackgroundInactive, c.IsButtonBackgroundTransparent);
        _titleBar->SetCaptionButtonForegroundColour(c.ButtonForeground, c.ButtonForegroundInactive);
    }

private:
    // These pointers turn null by themselves when Qt deletes the items, which is what makes the
    // checks in Apply meaningful.
    QPointer<QQuickItem> _root;
    QPointer<QQuickItem> _strip;
    QPointer<QQuickItem> _chromelessDragRegion;
    std::weak_ptr<WorkspaceViewModel> _viewModel;
    std::shared_ptr<Services::WindowManagement::IWindowTitleBarFacade> _titleBar;
    // The handler captures this, so it must not run once the frame is gone. The connection is
    // therefore kept in the frame itself.
    Shared::Types::Framework::EventConnection _viewModelChanged;
};

// The window's light-dismiss layer is the view's, given once per window.
void AttachWorkspaceLightDismissLayer(WorkspaceView& view, Services::IManagedLightDismissService& lightDismiss)
{
    auto* layer = view.Root()->findChild<QQuickItem*>(QStringLiteral("LightDismissLayer"));
    // While a light dismiss is being awaited the container is left alone, so the layer is not
    // changed under an open request. A view without the layer is skipped too.
    if (layer && !lightDismiss.IsAwaitingLightDismiss()) {
        try {
            lightDismiss.SetUIContainer(layer);
        } catch (...) {
            Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                         QStringLiteral("Unable to attach the light-dismiss layer"));
        }
    }
}

} // namespace

// Returns a plain pointer that the caller must not delete: the layer is a child of the window's
// content item and goes with it.
QQuickItem* AttachDialogLayer(QQuickWindow& window)
{
    auto* layer = new QQuickItem(window.contentItem());
    layer->setObjectName(QStringLiteral("DialogLayer"));
    layer->setZ(DialogLayerZ);
    // The anchors are not part of QQuickItem's public C++ interface, so they are set through the
    // QML property. As an anchor, and not a size copied once, it makes the layer follow the window
    // when it is resized.
    QQmlProperty(layer, QStringLiteral("anchors.fill")).write(QVariant::fromValue(window.contentItem()));
    // Every dialog of the window, and every popup, holds and gives back the focus alike.
    using Kestrova::Themes::Behaviours::ModalFocusRule;
    ModalFocusRule::Install(window);
    Kestrova::Themes::Behaviours::FocusIntoView::Install(window);
    // The rank given to the focus rule and the z value set above are separate numbers: z orders
    // drawing among sibling items. Moving this layer past another one means looking at both.
    ModalFocusRule::RegisterLayer(*layer, DialogLayerRank, ModalFocusRule::LayerKind::EachChild);
    return layer;
}

void ShowWorkspaceBannerStack(WorkspaceView& view, const std::shared_ptr<BannerStack::BannerStackViewModel>& viewModel)
{
    // Without a view model the region is not even registered, so it stays empty.
    if (!viewModel)
        return;
    view.Regions().Register(QStringLiteral("BannerStack"), BannerStack::BannerStackView::ViewUrl());
    auto* container = view.Root()->findChild<QObject*>(QStringLiteral("BannerStackContainer"));
    // The item is read straight after the region is registered, so it must exist by then. If the
    // container or its item is missing, or the item is not a QQuickItem, the result is null and no
    // banners are attached.
    auto* item = container ? qobject_cast<QQuickItem*>(container->property("item").value<QObject*>()) : nullptr;
    if (item)
        BannerStack::BannerStackView::Attach(*item, viewModel);
}

void ShowWorkspaceLeftSideBar(WorkspaceView& view, Chrome::LeftSideBarView& leftSideBar)
{
    auto* container = view.Root()->findChild<QQuickItem*>(QStringLiteral("leftSideBarContainer"));
    auto* item = leftSideBar.Item();
    if (!container || !item)
        return;
    // The parent has to be set before the anchor, because Qt Quick lets an item anchor only to its
    // parent or a sibling. setParentItem changes where the item is drawn, not which QObject owns
    // it.
    item->setParentItem(container);
    QQmlProperty(item, QStringLiteral("anchors.fill")).write(QVariant::fromValue(container));
}

// Only takes ownership; nothing is composed here. An object made directly, and not through Show,
// has no scope, so ComposeChrome returns at once on it. The modals may be null.
WorkspaceWindowView::WorkspaceWindowView(std::unique_ptr<WorkspaceView> view,
                                         std::unique_ptr<WorkspaceDocumentPresenter> presenter,
                                         std::unique_ptr<WorkspaceModalPresenter> modals)
    : _view(std::move(view)), _presenter(std::move(presenter)), _modals(std::move(modals))
{
}

WorkspaceWindowView::~WorkspaceWindowView()
{
    // Show gave the region presenters and the overlays the view's root item, so they are destroyed
    // while that item still exists. The toolbar host, the modals and the document presenter follow
    // for the same reason, and the view they work on comes last in this list.
    _dashboard.reset();
    _docBuilder.reset();
    _pageManager.reset();
    _explorer.reset();
    _overlays.reset();
    _toolbarHost.reset();
    _modals.reset();
    _presenter.reset();
    _view.reset();
}

// Takes ownership and destroys any presenter set before, so a pointer got earlier from Explorer()
// is no longer valid. Passing null clears it. The setters for the page manager, document builder,
// dashboard, overlays and rating workflow behave alike.
void WorkspaceWindowView::SetExplorer(std::unique_ptr<WorkspaceExplorerPresenter> explorer)
{
    _explorer = std::move(explorer);
}

void WorkspaceWindowView::SetPageManager(std::unique_ptr<WorkspacePageManagerPresenter> pageManager)
{
    _pageManager = std::move(pageManager);
}

void WorkspaceWindowView::SetDocBuilder(std::unique_ptr<WorkspaceDocBuilderPresenter> docBuilder)
{
    _docBuilder = std::move(docBuilder);
}

void WorkspaceWindowView::SetDashboard(std::unique_ptr<WorkspaceDashboardPresenter> dashboard)
{
    _dashboard = std::move(dashboard);
}

void WorkspaceWindowView::SetToolbarHost(std::unique_ptr<Toolbar::ToolbarHostView> host)
{
    // The old host is destroyed before the region is registered and the new host attached, so two
    // toolbars never share the region. Passing null thus simply removes the toolbar.
    _toolbarHost.reset();
    _toolbarHost = std::move(host);
    if (!_toolbarHost || !_view)
        return;
    _view->Regions().Register(QStringLiteral("ToolbarHost"), Toolbar::ToolbarHostView::ViewUrl());
    auto* container = _view->Root()->findChild<QObject*>(QStringLiteral("toolbarHostContainer"));
    auto* item = container ? qobject_cast<QQuickItem*>(container->property("item").value<QObject*>()) : nullptr;
    if (!item) {
        // The host stays owned although it was not attached, so a non-null ToolbarHost() does not
        // prove that a toolbar is visible.
        Shared::Diagnostics::Logging::Logger::AsError(QStringLiteral("The toolbar could not be shown")).Write();
        return;
    }
    // The engine is taken from the region's own item, so callers of this setter need not pass one.
    _toolbarHost->Attach(item, *qmlEngine(item));
}

void WorkspaceWindowView::SetOverlays(std::unique_ptr<WorkspaceOverlays> overlays)
{
    _overlays = std::move(overlays);
}

void WorkspaceWindowView::SetRatingWorkflow(std::unique_ptr<WorkspaceRatingWorkflow> workflow)
{
    _ratingWorkflow = std::move(workflow);
}

// A coroutine: the scope is held by value and lives as long as the call, but the facade, window
// and engine are references that are used after the suspension. The caller must keep them alive
// until the task has finished.
SharedTask<std::shared_ptr<WorkspaceWindowView>> WorkspaceWindowView::Show(
    std::shared_ptr<Scope> windowScope, Services::WindowManagement::IApplicationWindowFacade& facade,
    QQuickWindow& window, QQmlEngine& engine, bool chromeAfterFirstPage)
{
    // Closing the window asks to save what is unsaved.
    windowScope->Resolve<Services::WindowManagement::IWindowCloseService>();
    auto viewModel = windowScope->Resolve<WorkspaceViewModel>();
    auto view = std::make_unique<WorkspaceView>(viewModel, engine);
    // The banner stack's view model comes with the window's banner service.
    windowScope->Resolve<Services::IUIBannerStackService>();
    // Resolved so that it gets made; the result is not used here.
    windowScope->Resolve<BannerStack::Banners::DocBuilderReceiptBanner::DocBuilderReceiptBannerSynchroniser>();
    ShowWorkspaceBannerStack(*view, windowScope->Resolve<BannerStack::BannerStackViewModel>());
    view->SetTabMoveDetailsFactory(
        windowScope->ResolveFactory<Chrome::TabMoveDetails, std::shared_ptr<Kestrova::Services::IDocumentHost>>());
    auto presenter = std::make_unique<WorkspaceDocumentPresenter>(
        *view, engine, windowScope->Resolve<Shared::Canvas::KestrovaCanvas::DocumentViewerViewModel>());
    // Every window shows its own modals and legacy forms.
    auto modals = std::make_unique<WorkspaceModalPresenter>(*view->Root(), engine,
                                                            windowScope->Resolve<AppData::UI::ActiveScreenState>(),
                                                            windowScope->Resolve<Services::ILegacyModalService>(),
                                                            windowScope->Resolve<Services::KeyboardShortcutManager>());
    // Moving the unique pointers does not move the objects, so the references to the view given to
    // the presenters above stay valid. It has to be a shared pointer because the delayed chrome
    // below refers to it weakly.
    auto shown = std::make_shared<WorkspaceWindowView>(std::move(view), std::move(presenter), std::move(modals));
    // Must be set before ComposeChrome, which does nothing without a live scope. It is weak, so
    // the window view does not keep the scope alive.
    shown->_scope = windowScope;
    if (!chromeAfterFirstPage) {
        shown->ComposeChrome();
    } else {
        try {
            Toolbar::SettleToolbarStart(*windowScope);
        } catch (...) {
            Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                         QStringLiteral("The toolbar's start could not be settled"));
        }
    }
    // The side menu beside it.
    Chrome::ComposeLeftSideMenu(shown->View(), *windowScope);
    // The tips, the unavailable-tool panel and the pop-over message over the workspace.
    try {
        // Each optional part has its own try block, so one that fails does not stop the next. Its
        // getter then returns null: after a failure here Overlays() is null, and the same holds
        // for RatingWorkflow(), DocBuilder() and Dashboard().
        shown->SetOverlays(std::make_unique<WorkspaceOverlays>(*shown->View().Root(), *windowScope));
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                     QStringLiteral("The workspace's overlays could not be made"));
    }
    // The rating prompt, offered once to users who launch the app often.
    try {
        shown->SetRatingWorkflow(std::make_unique<WorkspaceRatingWorkflow>(*shown->View().Root(), *windowScope));
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                     QStringLiteral("The rating workflow could not be made"));
    }
    // The grouping keys and the eye dropper reach the window's document; the
    // keys cycle this window's chrome (attached once the workspace is
    // active) and open its diagnostics.
    viewModel->RegisterDocumentCommandCallbacks();
    // This presenter and the page manager's are made without a guard: an exception from either one
    // ends Show, and the window gets no content.
    shown->SetExplorer(std::make_unique<WorkspaceExplorerPresenter>(*shown->View().Root(), viewModel));
    shown->SetPageManager(std::make_unique<WorkspacePageManagerPresenter>(*shown->View().Root(), engine, viewModel));
    try {
        shown->SetDocBuilder(std::make_unique<WorkspaceDocBuilderPresenter>(*shown->View().Root(), windowScope));
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                     QStringLiteral("The document builder region could not be made"));
    }
    // The home screen, made once per window.
    try {
        shown->SetDashboard(std::make_unique<WorkspaceDashboardPresenter>(*shown->View().Root(), engine, windowScope, viewModel));
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                     QStringLiteral("The home screen could not be made"));
    }
    // The state machine is attached only after activation, but the handlers that drive it are
    // handed out before. They share this box, which is empty at first and filled later. The
    // QPointer inside turns null again when the host is deleted.
    auto chrome = std::make_shared<QPointer<Chrome::ChromeStateMachineHost>>();
    // Until the box is filled, a click or key press does nothing.
    const auto cycleChrome = [chrome] {
        if (*chrome)
            (*chrome)->Machine().CycleChromeItemState();
    };
    // The expander, its key and whoever knows only the window's screen move
    // the chrome alike.
    QObject::connect(&shown->View(), &WorkspaceView::chromeExpanderClicked, &shown->View(), cycleChrome);
    windowScope->Resolve<AppData::UI::ActiveScreenState>()->SetActionCycleChromeItemState(cycleChrome);
    // Set before Activate, because activation installs the keys and these are what they act on.
    viewModel->SetShortcutTargets({cycleChrome,
                                   windowScope->Resolve<Services::IDiagnosticService>(),
                                   windowScope->Resolve<Chrome::LeftSideBarViewModel>()});
    auto activating = viewModel->Activate();
    // What follows runs only once activation has finished. The window view and the scope are kept
    // alive across the wait by the coroutine's own variables.
    co_await std::move(activating);
    AttachWorkspaceLightDismissLayer(shown->View(), *windowScope->Resolve<Kestrova::Services::IManagedLightDismissService>());
    // The title bar, side bar and side menu show and hide by the chrome's rules.
    *chrome = Chrome::AttachChromeStateMachine(shown->View(), window, *windowScope);
    // The overlays fade by the window's state, and the window is named after
    // the document it shows.
    try {
        // Shares one try block with the follower below, so if attaching the rules throws, the
        // follower is not made either and the window keeps the title it had.
        AttachOverlayKeepAliveRules(shown->View(), *windowScope);
        // Owned by the view through its parent argument, so the pointer need not be kept.
        new DisplayedHostFollower({windowScope->Resolve<AppData::UI::DocumentHostDisplay>(),
                                   windowScope->Resolve<Services::WindowManagement::IApplicationWindowFacade>(),
                                   windowScope->Resolve<AppData::UI::AppModelUI>()},
                                  &shown->View());
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                     QStringLiteral("The workspace's overlay rules could not be made"));
    }
    new WorkspaceWindowFrame(shown->View(), windowScope->Resolve<Services::WindowManagement::IWindowTitleBarFacade>());
    if (chromeAfterFirstPage) {
        // Until then the view's stand-in tab strip holds the title bar's place;
        // neither bar changes the document's room, so the first page keeps its fit.
        std::weak_ptr<WorkspaceWindowView> weak = shown;
        // Captures the window view weakly for two reasons. The call may come after the window is
        // gone, and the subscription below is stored in the window view itself, so a strong
        // pointer would form a cycle that never frees it.
        const auto compose = [weak] {
            if (const auto alive = weak.lock())
                alive->ComposeChrome();
        };
        auto* root = shown->View().Root();
        // The connection is stored so that ComposeChrome can end it. With the root as the target
        // of the queued call, Qt drops the call if the root is deleted first.
        shown->_chromeOnFirstRender = windowScope->Resolve<AppData::UI::DocumentHostDisplay>()->FirstRenderOccurred.Subscribe(
            [root = QPointer<QQuickItem>(root), compose] {
                // Raised inside the render's own pass: the chrome is made after it.
                if (root)
                    QMetaObject::invokeMethod(root, compose, Qt::QueuedConnection);
            });
        // Covers a window whose first render never comes, or came before the subscription. The
        // second starts here, after activation, not when Show was called. If a page renders after
        // 200 ms, the queued call composes the chrome and the timer's call at 1000 ms returns
        // early. Passing the root cancels the timer if the root is deleted.
        QTimer::singleShot(std::chrono::seconds(1), root, compose);
    }
    // The workspace installed its keys when it was activated.
    facade.SetContent(shown->View().Root());
    // The caller must keep this pointer. The handlers set up above do not own the window view, so
    // dropping it destroys the view and its presenters, and any chrome still to come is not made.
    co_return shown;
}

// Can be reached from Show, the first render, the timer or an outside caller, in any order; the
// first call that finds the scope and the view alive does the work.
void WorkspaceWindowView::ComposeChrome()
{
    const auto windowScope = _scope.lock();
    if (_chromeComposed || !windowScope || !_view)
        return;
    // Set before the work, so a call made meanwhile returns at once and a part that fails is not
    // tried again. IsChromeComposed() therefore says that composing was started, not that each bar
    // exists.
    _chromeComposed = true;
    _chromeOnFirstRender.Disconnect();
    // The toolbar of favourites over the document; a new toolbar makes its
    // first fixed tool current.
    try {
        // The view model's operations item is read inside the try block as well, so a failure
        // there also costs only the toolbar.
        SetToolbarHost(Toolbar::CreateToolbarHost(windowScope, _view->ViewModel()->WorkspaceOperationsItem()));
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                     QStringLiteral("The toolbar could not be made"));
    }
    // The bar at the window's left edge.
    try {
        ShowWorkspaceLeftSideBar(*_view, *windowScope->Resolve<Chrome::LeftSideBarView>());
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                     QStringLiteral("The left side bar could not be made"));
    }
    // Reached even when the toolbar or the side bar could not be made, since their failures are
    // caught above.
    Chrome::ComposeTitleBar(*_view, *windowScope);
}

} // namespace Kestrova::Views::Workspace
