/*
 * Connects one window's title bar QML item to its view model, which holds the state, and to the
 * window facades. User actions arrive as invokable calls with an index, a flyout name or a drag
 * token, are checked and then written to the model. The model's property changes come back through
 * OnViewModelPropertyChanged and are pushed into the QML item, so the strip mirrors the model.
 * Work that may finish late (delayed selection, drag ports, model hooks, full screen) reaches the
 * view through a weak handle on _alive and does nothing once the view has gone. The constructor
 * subscribes first and then pulls the current state once; the destructor undoes this before the
 * members go.
 */
#include "Kv.App/Views/Workspace/Chrome/TitleBarView.h"

#include "Kv.App/Services/Contracts/IDocumentHost.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"
#include "Kv.App/Services/WindowManagement/IWindowTitleBarFacade.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/Workspace/Chrome/DocumentActionViewItem.h"
#include "Kv.App/Views/Workspace/Chrome/TabDragBridge.h"
#include "Kv.App/Views/Workspace/Chrome/TabMoveDetails.h"
#include "Kv.App/Views/Workspace/Chrome/TitleBarBindings.h"
#include "Kv.App/Views/Workspace/Chrome/TitleBarDragHelper.h"
#include "Kv.App/Views/Workspace/Chrome/TitleBarTabListModel.h"
#include "Kv.App/Views/Workspace/Chrome/TitleBarViewItem.h"
#include "Kv.App/Views/Workspace/Chrome/TitleBarViewModel.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QQuickItem>
#include <QCursor>
#include <QTimer>

#include <algorithm>

namespace Kestrova::Views::Workspace::Chrome {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Strategy = Enumerations::ChromeRevealStrategy;
using ChromeState = Enumerations::ChromeItemVisualState;

namespace {

// The model outlives the view; the flows hold on to what they use.
Shared::Types::Async::SharedTask<void> CloseTabFlow(std::shared_ptr<TitleBarViewModel> viewModel,
                                                    std::shared_ptr<TitleBarViewItem> item)
{
    try {
        viewModel->SetLastViewItemClosedByTabViewTabUI(item);
        // A running recording asks first, and the flow waits here for the answer; with no warning
        // hook set, the close goes on unasked. A recorder that is started but not recording is
        // closed without a question.
        if (item->IsRecordingSound()) {
            if (viewModel->DoWarnCancelRecordingInProgress) {
                auto warning = viewModel->DoWarnCancelRecordingInProgress();
                const bool goOn = co_await warning;
                if (!goOn)
                    co_return;
            }
        } else if (item->IsRecorderStarted()) {
            viewModel->DoCloseSoundRecorder();
        }
        // The host is read only after the question has been answered. An item without a host, or a
        // model without the close hook, ends the flow with nothing closed.
        const auto host = item->DocumentHost();
        if (host && viewModel->DoCloseDocumentHostWithSavePrompt)
            viewModel->DoCloseDocumentHostWithSavePrompt(host);
    } catch (...) {
        Logger::WithException(std::current_exception()).AsError(QStringLiteral("Unable to close the tab")).Write();
    }
}

// A change of the toggle: the window is asked once and an entry counted once,
// also when it refuses (the toggle then goes back off, and that is applied in
// turn as an exit).
Shared::Types::Async::SharedTask<void> ApplyFullScreenMode(
    std::shared_ptr<TitleBarViewModel> viewModel,
    std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> facade,
    std::shared_ptr<AppData::Settings::AppSettings> settings, std::function<void()> done)
{
    try {
        if (viewModel->IsFullScreenMode()) {
            auto entering = facade->TryEnterFullScreenMode(5);
            const bool entered = co_await entering;
            // Writing the toggle raises the model's change again, which starts a second run of
            // this flow that takes the exit branch.
            if (!entered)
                viewModel->SetIsFullScreenMode(false);
            settings->IncrementUseCountByName(QStringLiteral("FullScreenMode"));
        } else {
            facade->ExitFullScreenMode();
        }
    } catch (...) {
        Logger::WithException(std::current_exception()).AsError(QStringLiteral("Unable to change full screen mode")).Write();
    }
    // Stands after the try block so that it also runs when the facade throws. Without it the
    // caller's _isIgnoreEvents would stay set and the toggle would stop mirroring the window.
    done();
}

} // namespace

const QUrl& TitleBarView::ViewUrl()
{
    static const QUrl url(QStringLiteral("qrc:/Kestrova/App/Views/Workspace/Chrome/TitleBarView.qml"));
    return url;
}

// The view item is the QObject parent, so it deletes this object. _alive owns only a cell holding
// the pointer to this, not the view itself: locking a weak copy tells whether the view still
// exists but does not keep it alive, which is enough on a single thread.
TitleBarView::TitleBarView(QQuickItem& view, std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> windowFacade,
                           std::shared_ptr<Services::WindowManagement::IWindowTitleBarFacade> windowTitleBarFacade,
                           std::shared_ptr<Services::IDocumentHostService> documentHostService,
                           std::shared_ptr<Services::IUIThreadService> uiThreadService,
                           std::shared_ptr<AppData::UI::DocumentHostDisplay> documentHostDisplay,
                           TabMoveDetailsFactory tabMoveDetailsFactory,
                           std::shared_ptr<Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService> themeApplicator,
                           std::shared_ptr<AppData::Chrome::AppChromeState> appModelChrome,
                           std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                           std::shared_ptr<TitleBarViewModel> viewModel)
    : QObject(&view), _view(&view), _alive(std::make_shared<TitleBarView*>(this))
{
    // All checks come before the first std::move, which may leave a parameter empty, and before
    // any subscription or registration, so a throw here leaves nothing to undo.
    Guard::IsNotNull(windowFacade, "windowFacade");
    Guard::IsNotNull(windowTitleBarFacade, "windowTitleBarFacade");
    Guard::IsNotNull(documentHostService, "documentHostService");
    Guard::IsNotNull(uiThreadService, "uiThreadService");
    Guard::IsNotNull(documentHostDisplay, "documentHostDisplay");
    Guard::IsNotNull(tabMoveDetailsFactory, "tabMoveDetailsFactory");
    Guard::IsNotNull(themeApplicator, "themeApplicator");
    Guard::IsNotNull(appModelChrome, "appModelChrome");
    Guard::IsNotNull(appSettings, "appSettings");
    Guard::IsNotNull(viewModel, "viewModel");
    _windowFacade = std::move(windowFacade);
    _windowTitleBarFacade = std::move(windowTitleBarFacade);
    _documentHostService = std::move(documentHostService);
    _uiThreadService = std::move(uiThreadService);
    _documentHostDisplay = std::move(documentHostDisplay);
    _tabMoveDetailsFactory = std::move(tabMoveDetailsFactory);
    _appModelChrome = std::move(appModelChrome);
    _appSettings = std::move(appSettings);
    _viewModel = std::move(viewModel);
    themeApplicator->Register(&view, Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette::Dark);

    const WeakAlive alive = _alive;
    TabDragBridge::Ports ports;
    // Gives null both for a view that has gone and for an index outside the list. The ports
    // capture the weak handle rather than this, so a copy of them may be kept longer than the
    // view.
    ports.HostAt = [alive](int index) -> HostPtr {
        const auto self = alive.lock();
        const auto tab = self ? (*self)->TabAt(index) : nullptr;
        return tab ? tab->DocumentHost() : nullptr;
    };
    ports.Details = _tabMoveDetailsFactory;
    ports.CanAccept = [alive](const TabMoveDetails& details) {
        const auto self = alive.lock();
        return self && (*self)->CanAccept(details);
    };
    ports.Move = [alive](std::shared_ptr<TabMoveDetails> details) {
        if (const auto self = alive.lock())
            (*self)->_viewModel->MoveDocumentHost(std::move(details));
    };
    _tabDrag = new TabDragBridge(std::move(ports), this);
    _tabs = new TitleBarTabListModel(_viewModel->ViewItems(), this);
    _managerItems = new TitleBarTabListModel(_viewModel->DocumentsManagerItems(), this);
    auto* bridge = new Shared::Foundation::Qml::ViewModelBridge(TitleBarBindings::Bind(_viewModel), this);
    // The item receives its model and lists before the first synchronisation at the end, because
    // that one calls functions of the item and sets a selected index that refers to these rows.
    view.setProperty("view", QVariant::fromValue<QObject*>(this));
    view.setProperty("viewModel", QVariant::fromValue<QObject*>(bridge));
    view.setProperty("tabs", QVariant::fromValue<QObject*>(_tabs));
    view.setProperty("managerItems", QVariant::fromValue<QObject*>(_managerItems));

    // From here on changes arrive by event. The calls at the end of the constructor fetch what was
    // already true before, for which no event will come.
    _viewModelConnection = _viewModel->PropertyChanged.Subscribe([this](const QString& name) { OnViewModelPropertyChanged(name); });
    _viewItemsConnection = _viewModel->ViewItems().CollectionChanged.Subscribe(
        [this](const Shared::Types::Collections::CollectionChangedEventArgs<std::shared_ptr<TitleBarViewItem>>& e) {
            // Only the position and whether it was a removal are passed on; the selection index is
            // corrected for removals alone.
            OnViewItemsChanged(e.OldStartingIndex(),
                               e.Action() == Shared::Types::Collections::NotifyCollectionChangedAction::Remove);
        });
    _fullScreenConnection = _windowFacade->IsFullScreenMode().Changed.Subscribe([this](const auto&) { SynchroniseFullScreenToggle(); });
    // Both title bar events lead to the same calculation, which stops when nothing differs, so
    // being told twice about one change emits one signal at most.
    _layoutMetricsConnection = _windowTitleBarFacade->LayoutMetricsChanged.Subscribe([this] { DoWorkaroundTitleBarNoGoZone(); });
    _titleBarConnection = _windowTitleBarFacade->PropertyChanged.Subscribe([this](const QString&) { DoWorkaroundTitleBarNoGoZone(); });

    GiveViewModelItsHooks();
    DoWorkaroundTitleBarNoGoZone();
    SynchroniseFullScreenToggle();
    ApplySelectedIndexToStrip();
    SetDocumentsManagerIndex();
}

// The connections go first, so that no event can call into the view while the rest is taken down.
TitleBarView::~TitleBarView()
{
    _viewModelConnection.Disconnect();
    _viewItemsConnection.Disconnect();
    _fullScreenConnection.Disconnect();
    _layoutMetricsConnection.Disconnect();
    _titleBarConnection.Disconnect();
    // The model outlives the view: its hooks must not reach a gone view.
    _viewModel->DoDismissDocumentManagerMenu = {};
    _viewModel->DoDismissUploadAndShareMenu = {};
    _viewModel->DoScrollIntoViewDocumentsManagerList = {};
    _viewModel->DoScrollIntoViewDocumentsManagerThickList = {};
    _viewModel->DoShowReadOnlyFlyout = {};
    // With the one strong reference dropped, pending delays, drag ports and a full screen request
    // still waiting for the window all find an empty handle.
    _alive.reset();
    // The lists follow the model's collections: they go while it is held.
    delete _tabs;
    // Left to the QObject base, these children would be deleted after _viewModel has been
    // released, while each list holds a plain reference to a collection of that model.
    delete _managerItems;
}

QString TitleBarView::CloseTabToolTip() const
{
    return Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("CloseTabTooltip"));
}

// The one range check for tab indexes coming from QML: -1, or an index made stale by a closed tab,
// gives null, and callers treat null as nothing to do.
std::shared_ptr<TitleBarViewItem> TitleBarView::TabAt(int index) const
{
    const auto& items = _viewModel->ViewItems();
    return index >= 0 && index < items.Count() ? items[index] : nullptr;
}

void TitleBarView::Call(const char* function, const QVariant& argument) const
{
    // _view is a QPointer and reads null once the item is being destroyed. The function is looked
    // up by name at run time, so renaming it in the QML is not caught when compiling.
    if (_view)
        QMetaObject::invokeMethod(_view.data(), function, Q_ARG(QVariant, argument));
}

void TitleBarView::Later(int milliseconds, std::function<void(TitleBarView&)> work)
{
    // The handle is checked inside run because a delay given through SetDelay knows nothing of
    // this object; the QTimer branch is also tied to this as its context.
    auto run = [alive = WeakAlive(_alive), work = std::move(work)] {
        if (const auto self = alive.lock())
            work(**self);
    };
    if (_delay)
        _delay(milliseconds, std::move(run));
    else
        QTimer::singleShot(milliseconds, this, std::move(run));
}

void TitleBarView::GiveViewModelItsHooks()
{
    const WeakAlive alive = _alive;
    // Builds a hook that calls one QML function. The name is kept as a bare pointer, so it must be
    // a string literal or something else that outlives the hook.
    auto call = [alive](const char* function, QVariant argument = {}) {
        return [alive, function, argument] {
            if (const auto self = alive.lock())
                (*self)->Call(function, argument);
        };
    };
    _viewModel->DoDismissDocumentManagerMenu = call("closeDocumentsManager");
    _viewModel->DoDismissUploadAndShareMenu = call("closeUploadAndShare");
    _viewModel->DoShowReadOnlyFlyout = call("showReadOnlyFlyout");
    auto scroll = [alive](bool isList) {
        return [alive, isList] {
            const auto self = alive.lock();
            if (!self)
                return;
            auto& vm = *(*self)->_viewModel;
            // The index is read when the hook runs, not when it is made, so it follows the present
            // selection. With the dashboard active, no selection (-1) or an index past the end,
            // nothing scrolls.
            const int index = vm.DocumentsManagerSelectedItemIndex();
            if (vm.IsDashboardActive() || index < 0 || index >= vm.DocumentsManagerItems().Count())
                return;
            (*self)->Call(isList ? "scrollDocumentsList" : "scrollDocumentsGrid", index);
        };
    };
    _viewModel->DoScrollIntoViewDocumentsManagerList = scroll(true);
    _viewModel->DoScrollIntoViewDocumentsManagerThickList = scroll(false);
    if (_view) {
        // Read once, while the hooks are given; a later change of these QML properties is not
        // passed on from here. A property the item does not have would read as 0.
        _viewModel->SetDocumentsManagerThumbnailMaxWidth(_view->property("thumbnailWidth").toDouble());
        _viewModel->SetDocumentsManagerThumbnailMaxHeight(_view->property("thumbnailHeight").toDouble());
    }
}

void TitleBarView::selectTab(int index)
{
    const auto item = TabAt(index);
    if (!item)
        return;
    try {
        // Both the item and its index are written, as the model keeps them separately. When the
        // model reports the new index, ApplySelectedIndexToStrip carries it back to the strip.
        _viewModel->SetSelectedViewItem(item);
        _viewModel->SetSelectedViewItemIndex(index);
    } catch (...) {
        Logger::WithException(std::current_exception()).AsError(QStringLiteral("Unable to select the tab")).Write();
    }
}

void TitleBarView::closeTab(int index)
{
    // The index is turned into an item before the flow starts. While the recording question is
    // open other tabs may close and shift the indexes, yet the flow still closes the tab that was
    // clicked.
    const auto item = TabAt(index);
    if (!item)
        return;
    Shared::Types::Async::FireAndForget(CloseTabFlow(_viewModel, item), QStringLiteral("Unable to close the tab"));
}

void TitleBarView::moveTab(int fromIndex, int toIndex)
{
    auto& items = _viewModel->ViewItems();
    // Dropping a tab on its own place returns here, so the list raises no removal and insertion
    // for it.
    if (fromIndex < 0 || fromIndex >= items.Count() || toIndex < 0 || toIndex >= items.Count() || fromIndex == toIndex)
        return;
    try {
        // As a tab strip reorders: out, then in at the new place; the model
        // turns the pair into a move of its host.
        const auto item = items[fromIndex];
        // The local item is a copy of the shared pointer, so the tab stays alive while out of the
        // list. toIndex is the final place, counted after the removal: with A B C D, moving 0 to 2
        // leaves B C D and then B C A D.
        items.RemoveAt(fromIndex);
        items.Insert(toIndex, item);
    } catch (...) {
        Logger::WithException(std::current_exception()).AsError(QStringLiteral("Unable to reorder the tabs")).Write();
    }
}

QString TitleBarView::beginTabDrag(int index, QPointF scenePressPosition)
{
    // An empty token tells QML that there is no drag to start.
    if (!TabAt(index))
        return {};
    // From the press: the handler starts the drag only past its threshold,
    // and the pointer may be well on by the time it is told.
    const QPointF start = _view ? _view->mapToGlobal(_view->mapFromScene(scenePressPosition)) : scenePressPosition;
    // Replaces a helper left over from an earlier drag, so that the validity check judges this
    // drag alone.
    _dragHelper = std::make_unique<TitleBarDragHelper>(start, _pointer, _clock);
    return _tabDrag->beginDrag(index);
}

// Any action other than Qt::IgnoreAction means a drop area took the tab, and then only the token
// is ended. Otherwise the pointer decides: off the strip is a tear-off, over it a move to the tab
// place found there.
void TitleBarView::tabDragFinished(int index, const QString& token, int dropAction)
{
    if (dropAction == Qt::IgnoreAction) {
        // A drag released before the platform's drag loop had taken it (a
        // quick one) reaches no drop area at all: one let go over this
        // strip is a move within it all the same, not a tear-off. An
        // accidental one (short and quick: the platform may start a second
        // drag where the first one dropped) moves nothing.
        const int to = StripIndexAt(_dragHelper ? _dragHelper->PointerPosition() : QPointF(QCursor::pos()));
        if (to < 0) {
            OnTabDroppedOutside(TabAt(index));
        } else if (_dragHelper && !_dragHelper->IsDragInvalid()) {
            // The move is handed to the UI thread service with a weak handle, so it does nothing
            // if the view has gone when it runs. moveTab then checks both indexes against the list
            // as it is at that moment.
            _uiThreadService->Invoke(
                [alive = WeakAlive(_alive), index, to] {
                    if (const auto self = alive.lock())
                        (*self)->moveTab(index, to);
                },
                true);
        }
    }
    // Reached after a drop, a tear-off and a move alike, so the token does not outlast its drag.
    _tabDrag->endDrag(token);
}

int TitleBarView::StripIndexAt(QPointF screenPoint) const
{
    auto* strip = _view ? _view->findChild<QQuickItem*>(QStringLiteral("tabviewFiles")) : nullptr;
    // An item has a place on the screen only through its window; a strip outside a window counts
    // as not hit.
    if (!strip || !strip->window())
        return -1;
    const QPointF at = strip->mapFromGlobal(screenPoint);
    if (!strip->contains(at))
        return -1;
    QVariant index;
    // The QML side finds the tab place, since the layout knows how wide the tabs are. The x passed
    // is in the strip's own coordinates, and an invalid answer becomes -1.
    QMetaObject::invokeMethod(_view.data(), "indexAtStripX", Q_RETURN_ARG(QVariant, index), Q_ARG(QVariant, at.x()));
    return index.isValid() ? index.toInt() : -1;
}

// Opens the tab in a new window through the tab's own command. It needs the helper made by
// beginTabDrag: with no helper, no item or a drag judged accidental, nothing opens.
void TitleBarView::OnTabDroppedOutside(const std::shared_ptr<TitleBarViewItem>& item)
{
    try {
        if (item && _dragHelper && !_dragHelper->IsDragInvalid() && item->DocumentActionViewItem()) {
            auto& command = item->DocumentActionViewItem()->OpenInNewWindowCommand();
            // Only while the window holds another tab.
            if (command.CanExecute({}))
                command.Execute({});
        }
    } catch (...) {
        Logger::WithException(std::current_exception()).AsError(QStringLiteral("Unable to open the tab in a new window")).Write();
    }
    // Outside the try block, so the helper also goes after a failure. A second call without a new
    // beginTabDrag then opens nothing.
    _dragHelper.reset();
}

bool TitleBarView::CanAccept(const TabMoveDetails& details) const
{
    // The same service means the tab comes from this very strip, where moveTab does the reordering
    // instead of a transfer between windows.
    if (details.DocumentHostService() == _documentHostService)
        return false;
    const auto loaded = _documentHostService->GetLoadedDocuments();
    // Refuses details without a host, and a document that is already loaded here, which would
    // otherwise show up twice.
    return details.DocumentHost() && !loaded.contains(details.DocumentHost());
}

bool TitleBarView::canAcceptTab(const QString& token) const
{
    return _tabDrag->canAccept(token);
}

bool TitleBarView::dropTab(const QString& token)
{
    return _tabDrag->drop(token);
}

bool TitleBarView::isOwnTab(const QString& token) const
{
    // An empty token, or one the registry does not hold, gives null and so counts as not our own.
    // The comparison is by identity of the service, as in CanAccept.
    const auto details = token.isEmpty() ? nullptr : TabMoveRegistry::Instance().Find(token.toLatin1());
    return details && details->DocumentHostService() == _documentHostService;
}

void TitleBarView::newTab()
{
    // The menu is closed first and in any case, even if the command cannot run.
    Call("closeNewDocumentMenu");
    auto& command = _viewModel->AddDocumentCommand();
    if (command.CanExecute({}))
        command.Execute({});
}

void TitleBarView::newWindow()
{
    Call("closeNewDocumentMenu");
    auto& command = _viewModel->NewWindowCommand();
    if (command.CanExecute({}))
        command.Execute({});
}

void TitleBarView::documentsManagerOpened()
{
    // Set before the command runs, so whatever the command does already sees the manager as open.
    _viewModel->SetIsDocumentsManagerOpen(true);
    auto& command = _viewModel->DocumentsManagerOpenedCommand();
    if (command.CanExecute({}))
        command.Execute({});
}

void TitleBarView::saveAs()
{
    if (_viewModel && _viewModel->DoSaveActiveDocumentAs)
        _viewModel->DoSaveActiveDocumentAs();
}

void TitleBarView::flyoutOpened(const QString& flyout)
{
    // The name must match the flyout's objectName in the QML; an unknown name stores null. Only
    // the two names below also have an open flag in the model.
    _viewModel->SetActiveFlyoutBase(_view ? _view->findChild<QObject*>(flyout) : nullptr);
    if (flyout == u"readOnlyFlyout")
        _viewModel->SetIsReadOnlyFlyoutOpen(true);
    else if (flyout == u"uploadAndShareFlyout")
        _viewModel->SetIsUploadAndShareOpen(true);
}

void TitleBarView::flyoutClosed(const QString& flyout)
{
    if (flyout == u"readOnlyFlyout")
        _viewModel->SetIsReadOnlyFlyoutOpen(false);
    else if (flyout == u"uploadAndShareFlyout")
        _viewModel->SetIsUploadAndShareOpen(false);
}

void TitleBarView::documentsManagerClosed()
{
    _viewModel->SetIsDocumentsManagerOpen(false);
}

void TitleBarView::documentsManagerSelected(int index)
{
    // While the list is being filled or a row is dragged, its selection can change without the
    // user having chosen anything; passing that on would switch tabs.
    if (_viewModel->DocumentsManagerInitialising() || _isReorderingWithDocumentsManager)
        return;
    if (index < 0 || index >= _viewModel->DocumentsManagerItems().Count())
        return;
    // One index serves both the manager's list and the tab strip, so this relies on the two
    // collections having the same order.
    _viewModel->SetDocumentsManagerSelectedItemIndex(index);
    _viewModel->SetSelectedViewItemIndex(index);
}

void TitleBarView::documentsManagerDragStarting(int index)
{
    // Holds back documentsManagerSelected until documentsManagerDragCompleted clears it, so every
    // start needs its completion, also for a drag that moved nothing.
    _isReorderingWithDocumentsManager = true;
    _reorderFromIndex = index;
    const auto& items = _viewModel->DocumentsManagerItems();
    _reorderItem = index >= 0 && index < items.Count() ? items[index] : nullptr;
}

void TitleBarView::documentsManagerDragCompleted(bool moved, int toIndex)
{
    try {
        if (moved) {
            const auto& items = _viewModel->DocumentsManagerItems();
            // Found by its item: a row gone meanwhile moves nothing.
            const int from = _reorderItem ? items.IndexOf(_reorderItem) : -1;
            // from is the row now, not the one at the start: if row 1 was dragged and row 0 closed
            // meanwhile, from is 0. A missing item gives -1 and is logged, as is a target outside
            // the list.
            if (from < 0 || toIndex < 0 || toIndex >= items.Count()) {
                Logger::AsWarning(QStringLiteral("The dragged document is no longer in the documents manager"))
                    .WithProperty(QStringLiteral("From"), from)
                    .WithProperty(QStringLiteral("To"), toIndex)
                    .Write();
            } else if (from != toIndex) {
                _viewModel->DoReorderDocumentsManagerItems(from, toIndex);
            }
        }
    } catch (...) {
        Logger::WithException(std::current_exception()).AsError(QStringLiteral("Failed to reorder tabs via Documents Manager")).Write();
    }
    // Cleared for a move, a cancelled drag and a failure alike. A flag left set would make the
    // manager ignore later selections.
    _isReorderingWithDocumentsManager = false;
    _reorderItem.reset();
    _reorderFromIndex = -1;
}

// The direction from model to view. What the user picks in the strip goes the other way, through
// selectTab. Names not listed need no action here.
void TitleBarView::OnViewModelPropertyChanged(const QString& name)
{
    if (name == u"SelectedViewItemIndex") {
        ApplySelectedIndexToStrip();
    } else if (name == u"DocumentsManagerSelectedItemIndex") {
        SetDocumentsManagerIndex();
    } else if (name == u"IsFullScreenMode") {
        // Every change is applied, a mirrored one too: the window is asked
        // for the state it already has, which it grants at once.
        SetFullScreenMode();
    } else if (name == u"IsWorkspaceActive") {
        OnWorkspaceActiveChanged();
    }
}

// Removing a tab to the left of the selected one shifts it by one: with 3 selected, a removal at 1
// makes it 2. Removing the selected tab itself or one to its right leaves the index alone.
void TitleBarView::OnViewItemsChanged(int removedAt, bool isRemove)
{
    // The strip keeps pointing at the same tab.
    if (isRemove && removedAt >= 0 && removedAt < _viewModel->SelectedViewItemIndex())
        _viewModel->SetSelectedViewItemIndex(_viewModel->SelectedViewItemIndex() - 1);
}

bool TitleBarView::IsTabRealised(int index) const
{
    QVariant realised;
    if (_view)
        QMetaObject::invokeMethod(_view.data(), "isTabRealised", Q_RETURN_ARG(QVariant, realised), Q_ARG(QVariant, index));
    // With no view or no answer the variant stays invalid and reads as false, which sends the
    // caller down the delayed path.
    return realised.toBool();
}

void TitleBarView::SetStripIndex(int index)
{
    if (_view)
        _view->setProperty("selectedIndex", index);
}

void TitleBarView::ApplySelectedIndexToStrip()
{
    const int index = _viewModel->SelectedViewItemIndex();
    // Every call makes earlier waiting ones void. The index alone would not do: after choosing 7,
    // then 2, then 7 within a second, the first timer would find 7 selected again and act too
    // early.
    const int generation = ++_bringIntoViewGeneration;
    if (index < 0) {
        // No selection needs no laid out tab, so it is applied at once.
        SetStripIndex(-1);
        return;
    }
    if (IsTabRealised(index)) {
        SetStripIndex(index);
        return;
    }
    // Not laid out yet: once more a second later, if still the one chosen.
    Later(BringIntoViewDelayIntervalInMilliseconds, [index, generation](TitleBarView& self) {
        // By now the index is set without asking again whether the tab is laid out; there is no
        // further retry.
        if (self._viewModel->SelectedViewItemIndex() == index && self._bringIntoViewGeneration == generation)
            self.SetStripIndex(index);
    });
}

void TitleBarView::SetDocumentsManagerIndex()
{
    const int index = _viewModel->DocumentsManagerSelectedItemIndex();
    // Only the upper end is checked, so -1 passes and clears the manager's selection. An index
    // past the end is not written, and the view keeps its former one.
    if (_view && index < _viewModel->DocumentsManagerItems().Count())
        _view->setProperty("managerIndex", index);
}

void TitleBarView::OnWorkspaceActiveChanged()
{
    const auto strategy = _appModelChrome->ChromeRevealStrategy();
    // Entering the workspace hides the title bar only under the Compact strategy; the others keep
    // their state. Leaving it docks the title bar under every strategy, and two of the standard
    // ones also line the system icon up with it.
    if (_viewModel->IsWorkspaceActive()) {
        if (strategy == Strategy::Compact)
            _appModelChrome->SetTitleBarState(ChromeState::Dismissed);
        return;
    }
    if (strategy == Strategy::Standard_Toggle || strategy == Strategy::Standard_CycleFirstTopAddLeftThenNone)
        _appModelChrome->SetSystemAppIconState(Enumerations::SystemAppIconVisualState::AlignedWithTitleBar);
    _appModelChrome->SetTitleBarState(ChromeState::Docked);
}

void TitleBarView::DoWorkaroundTitleBarNoGoZone()
{
    // Under the system's frame the caption buttons are not ours to make room for.
    const bool system = _windowTitleBarFacade->IsOperatingSystemTitleBarVisible();
    // The inset counts only above the minimum: 140 gives 188, while 220 gives 220. With the
    // system's title bar visible both sizes are 0.
    const double width = system ? 0 : std::max(MinimumCaptionAreaWidth, _windowTitleBarFacade->SystemOverlayRightInset());
    const double height = system ? 0 : _windowTitleBarFacade->Height();
    // An exact comparison is enough, as the values are taken over unchanged rather than summed up.
    // It keeps repeated layout events from making QML lay out again.
    if (width == _noGoZoneWidth && height == _noGoZoneHeight)
        return;
    // Stored before the signal, since QML bindings read both properties again as soon as it is
    // emitted.
    _noGoZoneWidth = width;
    _noGoZoneHeight = height;
    emit captionAreaChanged();
}

void TitleBarView::SynchroniseFullScreenToggle()
{
    // Only a mirror: the window already is as it says.
    if (_isIgnoreEvents)
        return;
    // Keeps a change of the window's state raised during this write from entering here a second
    // time.
    _isIgnoreEvents = true;
    try {
        _viewModel->SetIsFullScreenMode(_windowFacade->IsFullScreenMode().Value());
    } catch (...) {
        Logger::WithException(std::current_exception()).AsError(QStringLiteral("Unable to mirror full screen mode")).Write();
    }
    _isIgnoreEvents = false;
}

void TitleBarView::SetFullScreenMode()
{
    // The window's own change that this request causes is not mirrored back.
    _isIgnoreEvents = true;
    // The request may wait for the window and finish after the view has closed, so the flag is
    // cleared through the weak handle. Until then SynchroniseFullScreenToggle returns at once.
    const WeakAlive alive = _alive;
    Shared::Types::Async::FireAndForget(ApplyFullScreenMode(_viewModel, _windowFacade, _appSettings,
                                                            [alive] {
                                                                if (const auto self = alive.lock())
                                                                    (*self)->_isIgnoreEvents = false;
                                                            }),
                                        QStringLiteral("Unable to change full screen mode"));
}

} // namespace Kestrova::Views::Workspace::Chrome
