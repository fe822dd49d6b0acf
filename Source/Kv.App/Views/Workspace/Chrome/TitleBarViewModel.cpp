/*
 * Keeps a window's tab strip, selection and documents manager list in step with its host
 * collection and the workspace service. Host changes flow through a projection into _viewItems,
 * and a tab reinserted in another place has its position written back to the hosts. Selection runs
 * as a chain of property changes: the index picks the tab, the tab is reported to the workspace,
 * and the workspace answers with the index to use. _isIgnoreEventsFromReorder stops these paths
 * from answering each other during a reorder. Deferred work reaches the view model through
 * _uiGuard or its weak token.
 */
#include "Kv.App/Views/Workspace/Chrome/TitleBarViewModel.h"

#include "Kv.App/Services/Contracts/IFlyoutManager.h"
#include "Kv.App/Services/ISoundService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"
#include "Kv.App/Services/WindowManagement/INewWindowService.h"
#include "Kv.App/Views/Workspace/Chrome/DocumentActionViewItem.h"
#include "Kv.App/Views/Workspace/Chrome/ProfileViewItem.h"
#include "Kv.App/Views/Workspace/Chrome/TabMoveDetails.h"
#include "Kv.App/Views/Workspace/Chrome/TitleBarViewItem.h"
#include "Kv.App/Views/Workspace/WorkspaceOperationsViewItem.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/AppData/Window/AppModelWindow.h"
#include "Kv.DataModel/Cloud/Extensions/StreamExtensions.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Services/Thumbnail/ThumbCache.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Services/Storage/ByteStream.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include <algorithm>

namespace Kestrova::Views::Workspace::Chrome {

namespace {
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::SharedTask;
using Shared::Types::Collections::NotifyCollectionChangedAction;

// The document's own thumbnail cache, first page.
SharedTask<QByteArray> ReadTitleBarThumbnail(std::shared_ptr<Services::IDocumentHost::ContextDoc> doc, uint32_t width,
                                             uint32_t height)
{
    // Without a document or a cache the result is an empty array, which DoRefreshTabThumbnails
    // skips. The document is a by-value parameter, so the coroutine keeps it alive while the cache
    // is read.
    auto cache = doc ? doc->ThumbCache() : nullptr;
    if (!cache)
        co_return QByteArray();
    auto reading = cache->GetThumb(1, width, height);
    co_return co_await std::move(reading);
}
// Passes the workspace's answer on; no workspace, no recording to keep.
SharedTask<bool> WarnCancelRecording(std::shared_ptr<WorkspaceOperationsViewItem> actions)
{
    if (!actions)
        co_return false;
    // The first call fetches the hook and the second runs it. The by-value parameter keeps the
    // workspace operations alive until the answer arrives.
    auto asking = actions->DoWarnCancelRecordingInProgress()();
    co_return co_await std::move(asking);
}
} // namespace

// Tells where the selected tab ends up once another has moved. Moving 3 to 1 with 2 selected
// pushes it right to 3; moving 0 to 2 with 1 selected pulls it left to 0; moving 0 to 1 with 3
// selected leaves 3. A moved tab that is itself selected takes the selection to toIndex. With no
// selection, -1 stays -1 for valid indexes.
int32_t TitleBarViewModel::CalculateSelectionIndexAfterMoveIsComplete(int32_t fromIndex, int32_t toIndex,
                                                                       int32_t selectedIndex)
{
    if (fromIndex == selectedIndex)
        return toIndex;
    if (fromIndex > selectedIndex && toIndex <= selectedIndex)
        return selectedIndex + 1;
    if (fromIndex < selectedIndex && toIndex >= selectedIndex)
        return selectedIndex - 1;
    return selectedIndex;
}

TitleBarViewModel::TitleBarViewModel(
    std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> windowFacade,
    std::shared_ptr<Services::IDocumentHostService> documentHostService, std::shared_ptr<Services::ICampaign> campaignService,
    std::shared_ptr<Services::IWorkspaceService> workspaceService, std::shared_ptr<Services::IFlyoutManager> flyoutManager,
    std::shared_ptr<Services::WindowManagement::INewWindowService> newWindowService,
    std::shared_ptr<Services::ISoundService> soundService, std::shared_ptr<Services::IUIThreadService> uiThreadService,
    std::shared_ptr<AppData::Settings::AppSettings> appSettings, std::shared_ptr<AppData::Window::AppModelWindow> appModelWindow,
    std::shared_ptr<AppData::User::AppUserState> kestrovaAccount,
    std::shared_ptr<AppData::UI::DocumentHostDisplay> documentHostDisplay, Operations originalActions,
    TitleBarViewItemFactory titleBarViewItemFactory, DocumentActionViewItemFactory documentActionViewItemFactory,
    ProfileViewItemFactory profileViewItemFactory)
    : _windowFacade(std::move(windowFacade))
    , _documentHostService(std::move(documentHostService))
    , _campaignService(std::move(campaignService))
    , _workspaceService(std::move(workspaceService))
    , _flyoutManager(std::move(flyoutManager))
    , _newWindowService(std::move(newWindowService))
    , _soundService(std::move(soundService))
    , _uiThreadService(std::move(uiThreadService))
    , _appSettings(std::move(appSettings))
    , _appModelWindow(std::move(appModelWindow))
    , _kestrovaAccount(std::move(kestrovaAccount))
    , _documentHostDisplay(std::move(documentHostDisplay))
    , _originalActions(std::move(originalActions))
    , _titleBarViewItemFactory(std::move(titleBarViewItemFactory))
    , _documentActionViewItemFactory(std::move(documentActionViewItemFactory))
    , _thumbnailReader(&ReadTitleBarThumbnail)
{
    using Shared::Diagnostics::Guard;
    Guard::IsNotNull(_windowFacade, "windowFacade");
    Guard::IsNotNull(_documentHostService, "documentHostService");
    Guard::IsNotNull(_campaignService, "campaignService");
    Guard::IsNotNull(_workspaceService, "workspaceService");
    Guard::IsNotNull(_flyoutManager, "flyoutManager");
    Guard::IsNotNull(_newWindowService, "newWindowService");
    Guard::IsNotNull(_soundService, "soundService");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Guard::IsNotNull(_appSettings, "appSettings");
    Guard::IsNotNull(_appModelWindow, "appModelWindow");
    Guard::IsNotNull(_kestrovaAccount, "kestrovaAccount");
    Guard::IsNotNull(_documentHostDisplay, "documentHostDisplay");
    Guard::IsNotNull(_originalActions, "originalActions");
    Guard::IsNotNull(_titleBarViewItemFactory, "titleBarViewItemFactory");
    Guard::IsNotNull(_documentActionViewItemFactory, "documentActionViewItemFactory");
    // Checked as a parameter because it is used once, further down in this constructor, and is not
    // stored.
    Guard::IsNotNull(profileViewItemFactory, "profileViewItemFactory");

    // The active document's upload and share close the flyout first.
    WeakAlive alive = _uiGuard.Token();
    WorkspaceOperations overrides;
    // The overrides hold a weak token, so an action item that outlives the title bar calls
    // nothing.
    overrides.DoUploadDocumentHost = [alive](WorkspaceHost host) {
        if (auto self = alive.lock())
            (*self)->DoUploadDocumentHost(host);
    };
    overrides.DoShareDocumentHost = [alive](WorkspaceHost host) {
        if (auto self = alive.lock())
            (*self)->DoShareDocumentHost(host);
    };
    overrides.DoUploadAndShareDocumentHost = [alive](WorkspaceHost host) {
        if (auto self = alive.lock())
            (*self)->DoUploadAndShareDocumentHost(host);
    };
    // This copy goes to the active document's action item. The overridden methods call
    // _originalActions, not the copy, so they do not come back to themselves.
    _activeDocumentHostActions = _originalActions->CloneWithOverrides(overrides);
    // The two hooks below hold the workspace operations weakly, so a copy of a hook does not
    // prolong their life. Once they are gone, closing does nothing and the recording warning
    // answers false.
    std::weak_ptr<WorkspaceOperationsViewItem> original = _originalActions;
    DoCloseDocumentHostWithSavePrompt = [original](HostPtr host) {
        if (auto actions = original.lock())
            actions->DoCloseDocumentHost()(std::move(host), true);
    };
    DoWarnCancelRecordingInProgress = [original] { return WarnCancelRecording(original.lock()); };

    // Prerequisites run first, then the menu is dismissed, and only then is the document added.
    // The commands may capture this because the view model owns them.
    _addDocumentCommand = std::make_unique<Command>([this] {
        _originalActions->DoActionPrerequisites()();
        Run(DoDismissDocumentManagerMenu);
        _originalActions->DoAddDocumentHost()();
    });
    // The null test matters because this command exists before _profileViewItem is set, and the
    // factory may also return none.
    _createAccountCommand = std::make_unique<Command>([this] { _originalActions->DoCreateAccount()(); },
                                                      [this] { return _profileViewItem && _profileViewItem->IsInternetAvailable(); });
    _documentsManagerOpenedCommand = std::make_unique<Command>([this] { DoDocumentsManagerOpened(); });
    _newWindowCommand = std::make_unique<Command>([this] {
        Run(DoDismissDocumentManagerMenu);
        FireAndForget(_newWindowService->TryCreateNewWindow(), QStringLiteral("Unable to open a new window"));
    });
    // Without an active document there is nothing to hand the workspace.
    _uploadAndShareActiveDocumentCommand = std::make_unique<Command>(
        [this] { DoUploadAndShareDocumentHost(_activeDocumentHost); }, [this] { return _activeDocumentHost != nullptr; });
    _uploadActiveDocumentCommand = std::make_unique<Command>([this] { DoUploadDocumentHost(_activeDocumentHost); },
                                                             [this] { return _activeDocumentHost != nullptr; });
    _selectListViewCommand = std::make_unique<Command>([this] { SelectDocumentsManagerLayout(true); });
    _selectGridViewCommand = std::make_unique<Command>([this] { SelectDocumentsManagerLayout(false); });
    _closeAllDocumentsCommand = std::make_unique<Command>([this] {
        Run(DoDismissDocumentManagerMenu);
        _originalActions->DoCloseAllDocumentHosts()();
    });
    _toggleFullScreenCommand = std::make_unique<Command>([this] { SetIsFullScreenMode(!_isFullScreenMode); });
    _toggleDocBuilderCommand = std::make_unique<Command>(
        [this] { FireAndForget(_workspaceService->ShowDocBuilder(), QStringLiteral("Unable to show the document builder")); });

    DocumentHostProjection<TitleBarViewItem>::Callbacks callbacks;
    callbacks.Create = [this](const HostPtr& host) { return _titleBarViewItemFactory(host); };
    // A disposed tab has no host either, so the projection can match it only until Dispose has
    // run.
    callbacks.HostOf = [](const ItemPtr& item) { return item ? item->DocumentHost() : nullptr; };
    // The flag is raised just for the tab recorded as closed from the tab view itself. Removed
    // clears both the flag and that record after each removal.
    callbacks.Removing = [this](const ItemPtr& item) {
        if (item == _lastViewItemClosedByTabViewTabUI)
            SetIsRemovingItemClosedByTabViewUI(true);
    };
    callbacks.Removed = [this](const ItemPtr& item) {
        SetIsRemovingItemClosedByTabViewUI(false);
        SetLastViewItemClosedByTabViewTabUI(nullptr);
        if (item == _selectedViewItem) {
            // The workspace has already chosen what shows next; a gone tab
            // is only let go of here.
            _isIgnoreEventsFromReorder = true;
            // With the flag set, the SelectedViewItem branch returns early; otherwise it would
            // report an empty selection to the workspace and overwrite its choice.
            SetSelectedViewItem(nullptr);
            _isIgnoreEventsFromReorder = false;
        }
        // This must come before Dispose, which clears the host that the call reads from the tab.
        ReleaseActiveHost(item->DocumentHost());
        item->Dispose();
    };
    _projection = std::make_unique<DocumentHostProjection<TitleBarViewItem>>(_viewItems, std::move(callbacks));
    // The first tabs are filled in before _viewItems is subscribed to, so they do not pass through
    // OnViewItemsChanged. The Synchronise calls at the end of the constructor set the title and
    // document properties it would have set.
    _projection->Fill(*_appModelWindow->DocumentHosts());
    SetValue(_profileViewItem, profileViewItemFactory(_originalActions), "ProfileViewItem");

    _boundsConnection = _windowFacade->VisibleBoundsChanged.Subscribe(
        [this](Services::WindowManagement::IApplicationWindowFacade*) { SynchroniseDocumentsManagerSize(); });
    _hostsConnection = _appModelWindow->DocumentHosts()->CollectionChanged.Subscribe(
        [this](const Shared::Types::Collections::CollectionChangedEventArgs<HostPtr>& change) { OnDocumentHostsChanged(change); });
    // Both login properties feed IsAvailableDocumentActions: a login in progress hides the actions
    // even while the account still counts as logged in.
    _accountConnection = _kestrovaAccount->KestrovaAccount().PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"IsLoginStateChanging" || name == u"IsLoggedIn")
            OnUIThread([](TitleBarViewModel& self) { self.SynchroniseIsAvailableDocumentActions(); });
    });
    _workspaceConnection =
        _workspaceService->PropertyChanged.Subscribe([this](const QString& name) { OnWorkspacePropertyChanged(name); });
    _displayConnection =
        _documentHostDisplay->PropertyChanged.Subscribe([this](const QString& name) { OnDisplayPropertyChanged(name); });
    if (_profileViewItem) {
        _profileConnection = _profileViewItem->PropertyChanged.Subscribe([this](const QString& name) {
            if (name == u"IsStoreAndShareFeatureAvailable")
                OnUIThread([](TitleBarViewModel& self) { self.SynchroniseIsAvailableDocumentActions(); });
            else if (name == u"IsInternetAvailable")
                OnUIThread([](TitleBarViewModel& self) { self.CreateAccountCommand().Refresh(); });
        });
    }
    // Connected before the first synchronisation, so the values set below set off the same
    // follow-up work as later changes.
    _ownConnection = PropertyChanged.Subscribe([this](const QString& name) { OnOwnPropertyChanged(name); });
    _viewItemsConnection = _viewItems.CollectionChanged.Subscribe(
        [this](const Shared::Types::Collections::CollectionChangedEventArgs<ItemPtr>& change) { OnViewItemsChanged(change); });

    // The index comes first because its change selects the tab, and SynchroniseDocumentProperties
    // then reads that tab. IsWorkspaceActive follows the dashboard and document builder flags it
    // is computed from, and drops the index to -1 when either is on.
    SynchroniseSelectedViewItemIndex();
    SynchroniseDocumentProperties();
    SynchroniseIsDashboardActive();
    SynchroniseIsDocBuilderActive();
    SynchroniseIsWorkspaceActive();
    SynchroniseDocumentsManagerTitle();
    SynchroniseDocumentsManagerSize();
}

TitleBarViewModel::~TitleBarViewModel() { Dispose(); }

void TitleBarViewModel::Dispose()
{
    if (_disposed)
        return;
    // Set before anything is released, so the destructor's call after an explicit Dispose does
    // nothing. The connections go first, so changes raised while the tabs are being disposed no
    // longer reach this view model.
    _disposed = true;
    _boundsConnection = {};
    _hostsConnection = {};
    _accountConnection = {};
    _workspaceConnection = {};
    _displayConnection = {};
    _profileConnection = {};
    _ownConnection = {};
    _viewItemsConnection = {};
    // The tabs and the two items follow hosts and the application model:
    // they end with the title bar.
    for (const auto& item : _viewItems)
        item->Dispose();
    if (_activeDocumentActionViewItem)
        _activeDocumentActionViewItem->Dispose();
    if (_profileViewItem)
        _profileViewItem->Dispose();
}

// Hooks may be left unset, in which case the step is skipped.
void TitleBarViewModel::Run(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

// The work receives the view model as an argument, so callers need not capture this in something
// that may run later.
void TitleBarViewModel::OnUIThread(std::function<void(TitleBarViewModel&)> work)
{
    _uiGuard.Run(Services::UIThreadPost(*_uiThreadService), std::move(work));
}

// Used where selection must wait for a collection change to finish: setting an index while the
// strip is still handling the move would act on a half-changed list.
void TitleBarViewModel::PostToUIThread(std::function<void(TitleBarViewModel&)> work)
{
    // Always after the UI work in progress.
    _uiGuard.Run(
        [this](Services::IUIThreadService::Action action) {
            FireAndForget(_uiThreadService->InvokeAsync(std::move(action), true),
                          QStringLiteral("Unable to update the title bar"));
        },
        std::move(work));
}

TitleBarViewModel::HostPtr TitleBarViewModel::HostOf(const ItemPtr& item) const
{
    return item ? item->DocumentHost() : nullptr;
}

// A null host gives -1, the same value that stands for no selection.
int32_t TitleBarViewModel::IndexOfHostInWindow(const HostPtr& host) const
{
    return host ? _appModelWindow->DocumentHosts()->IndexOf(host) : -1;
}

void TitleBarViewModel::OnOwnPropertyChanged(const QString& name)
{
    OnUIThread([name](TitleBarViewModel& self) {
        if (name == u"SelectedViewItemIndex") {
            // While the dashboard shows, an index change does not touch the selected tab. Setting
            // the index to -1 for the dashboard thus keeps _selectedViewItem, whereas the document
            // builder clears it.
            if (self._isDashboardActive)
                return;
            const int32_t index = self._selectedViewItemIndex;
            // An index outside the strip selects nothing. With three tabs, 2 gives the last one,
            // while -1 and 3 both give null.
            self.SetSelectedViewItem(index >= 0 && index < self._viewItems.Count() ? self._viewItems[index] : nullptr);
        } else if (name == u"SelectedViewItem") {
            if (self._isIgnoreEventsFromReorder)
                return;
            self._originalActions->DoActionPrerequisites()();
            const auto host = self.HostOf(self._selectedViewItem);
            // The workspace is told which document to show and returns the index to use. Writing
            // it back closes the circle: an index that is already set raises nothing, so the chain
            // stops.
            self.SetSelectedViewItemIndex(
                self._workspaceService->SetDocumentHostById(host ? std::optional(host->DocId()) : std::nullopt));
            // The active host follows the workspace's switch, and the document properties then
            // announce whether a tab is selected.
            self.SynchroniseActiveDocumentHost();
            self.SynchroniseDocumentProperties();
        } else if (name == u"IsDocumentSelected") {
            self.SynchroniseIsAvailableDocumentActions();
            self.SynchroniseIsAddButtonVisible();
        } else if (name == u"IsSelectedDocumentsManagerList") {
            Run(self._isSelectedDocumentsManagerList ? self.DoScrollIntoViewDocumentsManagerList
                                                     : self.DoScrollIntoViewDocumentsManagerThickList);
        } else if (name == u"IsDashboardActive") {
            // IsWorkspaceActive is refreshed before tracking and may reset the index. The index
            // branch above then sees _isDashboardActive already updated.
            self.SynchroniseIsWorkspaceActive();
            self.TrackDashboardData();
        } else if (name == u"IsDocBuilderActive") {
            self.SynchroniseIsWorkspaceActive();
            self.SynchroniseIsAddButtonVisible();
        } else if (name == u"IsDocumentsManagerOpen" || name == u"IsUploadAndShareOpen" || name == u"IsReadOnlyFlyoutOpen") {
            // The three flyouts share one route to the flyout manager; only the flag that says
            // whether to open differs. Opening the read-only flyout is also reported to the
            // workspace first, closing it is not.
            bool isOpen = self._isDocumentsManagerOpen;
            if (name == u"IsUploadAndShareOpen")
                isOpen = self._isUploadAndShareOpen;
            if (name == u"IsReadOnlyFlyoutOpen") {
                isOpen = self._isReadOnlyFlyoutOpen;
                if (isOpen)
                    self._originalActions->DoMarkReadOnlyMenuShown()();
            }
            self._flyoutManager->DoFlyoutOpenClose(self._activeFlyoutBase, isOpen, Services::FlyoutLocation::TitleBar, false);
        }
    });
}

void TitleBarViewModel::OnWorkspacePropertyChanged(const QString& name)
{
    if (name == u"IsDashboardActive")
        SynchroniseIsDashboardActive();
    else if (name == u"IsDocBuilderActive")
        SynchroniseIsDocBuilderActive();
}

void TitleBarViewModel::OnDisplayPropertyChanged(const QString& name)
{
    if (name != u"DocumentHost")
        return;
    // The switch of the displayed document is handled through the guard, as it changes the
    // selection and the active host.
    OnUIThread([](TitleBarViewModel& self) { self.SelectFromWorkspace(); });
}

void TitleBarViewModel::SelectFromWorkspace()
{
    // Nothing on display, or something that is not a document host, becomes an empty id and so
    // asks for no document.
    const auto shown = std::dynamic_pointer_cast<Services::IDocumentHost>(_documentHostDisplay->DocumentHost());
    SetSelectedViewItemIndex(_workspaceService->SetDocumentHostById(shown ? std::optional(shown->DocId()) : std::nullopt));
    // Called directly because the index may come back unchanged. In that case no property change
    // would bring the active host up to date.
    SynchroniseActiveDocumentHost();
}

void TitleBarViewModel::OnDocumentHostsChanged(const Shared::Types::Collections::CollectionChangedEventArgs<HostPtr>& change)
{
    // The change is copied into the work, since the event's argument may be gone by the time it
    // runs.
    OnUIThread([change](TitleBarViewModel& self) { self.ApplyDocumentHostsChange(change); });
    SynchroniseDocumentProperties();
}

void TitleBarViewModel::ApplyDocumentHostsChange(const Shared::Types::Collections::CollectionChangedEventArgs<HostPtr>& change)
{
    // Adds, removes and the rest go through the projection, which gets the current hosts as well.
    // Only a move is applied to the existing tabs by hand, so they are kept rather than rebuilt.
    if (change.Action() != NotifyCollectionChangedAction::Move) {
        _projection->Apply(change, *_appModelWindow->DocumentHosts());
        return;
    }
    // Here the move came from OnViewItemInserted, and the strip already has the new order.
    // Applying it again would shift the tab a second time.
    if (_isIgnoreEventsFromReorder)
        return;
    ItemPtr remembered;
    if (!_isDashboardActive) {
        // The tab itself is remembered, because its index may be different after the move. If no
        // tab is set, the one at the selected index stands in. With the dashboard showing, nothing
        // is remembered and no tab gets selected later.
        remembered = _selectedViewItem;
        if (!remembered && _selectedViewItemIndex >= 0 && _selectedViewItemIndex < _viewItems.Count())
            remembered = _viewItems[_selectedViewItemIndex];
    }
    // The tab is found by its host: an index the strip no longer agrees
    // with would move another tab.
    const int from = change.NewItems().isEmpty() ? -1 : _projection->IndexOf(change.NewItems().first());
    // The target is held inside the strip: with three tabs a start index of 5 becomes 2. The inner
    // max keeps the upper bound at 0 for an empty strip, as clamp needs a range that is not
    // reversed.
    const int to = std::clamp(change.NewStartingIndex(), 0, std::max(0, _viewItems.Count() - 1));
    // Raised for the length of the move so that selection changes it causes are not reported to
    // the workspace. The catch lowers it again, otherwise one failed move would block selection
    // for good.
    _isIgnoreEventsFromReorder = true;
    try {
        if (from >= 0 && from != to)
            _viewItems.Move(from, to);
    } catch (...) {
        _isIgnoreEventsFromReorder = false;
        throw;
    }
    _isIgnoreEventsFromReorder = false;
    if (remembered) {
        // Held weakly so that waiting work does not keep a closed tab alive. Its index is looked
        // up when the work runs, after the strip has settled.
        std::weak_ptr<TitleBarViewItem> tab = remembered;
        PostToUIThread([tab](TitleBarViewModel& self) {
            if (auto item = tab.lock())
                self.SetSelectedViewItemIndex(self._viewItems.IndexOf(item));
        });
    }
}

// Handles changes to the strip from the projection and from the tab view. A reorder may arrive as
// a removal followed by an insertion, so the removal notes the selected host and the insertion
// uses it to restore the selection.
void TitleBarViewModel::OnViewItemsChanged(const Shared::Types::Collections::CollectionChangedEventArgs<ItemPtr>& change)
{
    SynchroniseDocumentsManagerTitle();
    try {
        if (change.Action() == NotifyCollectionChangedAction::Remove) {
            if (_isDashboardActive)
                SetIsRemovingAndCouldBeTabDragReorder(true);
            // Noted before the follow-up selection changes, and kept as a host rather than an
            // index because the indexes shift. It stays null if no tab is selected.
            _moveActionDocumentHost = HostOf(_selectedViewItem);
            for (const auto& removed : change.OldItems()) {
                if (!_documentsManagerItems.Remove(removed))
                    continue;
                // The list is useful from two documents on, the same limit as
                // IsDocumentsManagerAvailable. With fewer left the menu closes; otherwise the
                // list's selection is corrected once the removal is complete.
                if (_documentsManagerItems.Count() < 2)
                    Run(DoDismissDocumentManagerMenu);
                else
                    PostToUIThread([](TitleBarViewModel& self) { self.SynchroniseDocumentsManagerIndex(); });
            }
        } else if (change.Action() == NotifyCollectionChangedAction::Add) {
            // The inserted items lie next to each other, so each one's position is the start index
            // plus its place in the list.
            int index = change.NewStartingIndex();
            for (const auto& item : change.NewItems())
                OnViewItemInserted(item, index++);
        }
    } catch (...) {
        // The document properties are brought up to date even when a step above fails, since the
        // strip has already changed.
        SynchroniseDocumentProperties();
        throw;
    }
    SynchroniseDocumentProperties();
}

// Carries a tab's new place over to the host collection. With hosts A, B, C and tab A dropped at
// the end, the strip reads B, C, A; index 2 holds C, A is found at 0, and Move(0, 2) gives the
// hosts the same order.
void TitleBarViewModel::OnViewItemInserted(const ItemPtr& item, int index)
{
    const auto& hosts = *_appModelWindow->DocumentHosts();
    const auto host = HostOf(item);
    // The insertion index must also exist among the hosts, because it is used to read from that
    // collection.
    if (!host || index < 0 || index > hosts.Count() - 1)
        return;
    // This is the case for a tab added because its host was added: both collections already agree
    // and nothing is moved.
    if (hosts[index] && hosts[index]->DocId() == host->DocId())
        return;
    const int32_t current = IndexOfHostInWindow(host);
    if (current < 0)
        return;
    // Tells ApplyDocumentHostsChange to ignore the move notice that this call sets off.
    _isIgnoreEventsFromReorder = true;
    try {
        _documentHostService->Move(current, index);
    } catch (...) {
        _isIgnoreEventsFromReorder = false;
        throw;
    }
    PostToUIThread([](TitleBarViewModel& self) {
        int32_t selected = -1;
        for (int i = 0; i < self._viewItems.Count(); ++i) {
            // The selected host noted at removal is searched for in the finished strip. If none
            // was noted, or it is no longer there, the index becomes -1.
            if (self._moveActionDocumentHost && self.HostOf(self._viewItems[i]) == self._moveActionDocumentHost) {
                selected = i;
                break;
            }
        }
        self.SetSelectedViewItemIndex(selected);
    });
    _isIgnoreEventsFromReorder = false;
}

// Lets go of a closing tab's host in both places that may still refer to it. The action item has
// to be cleared here, because SynchroniseActiveDocumentActionViewItem skips a null active host and
// would leave the old one in place.
void TitleBarViewModel::ReleaseActiveHost(const HostPtr& host)
{
    if (!host)
        return;
    if (_activeDocumentHost == host)
        SetActiveDocumentHost(nullptr);
    if (_activeDocumentActionViewItem && _activeDocumentActionViewItem->DocumentHost() == host)
        _activeDocumentActionViewItem->SetDocumentHost(nullptr);
}

void TitleBarViewModel::SynchroniseSelectedViewItemIndex()
{
    const auto shown = std::dynamic_pointer_cast<Services::IDocumentHost>(_documentHostDisplay->DocumentHost());
    // Only looks up the position, without asking the workspace to switch; the index change then
    // starts the usual chain.
    SetSelectedViewItemIndex(IndexOfHostInWindow(shown));
}

void TitleBarViewModel::SynchroniseDocumentProperties()
{
    SetValue(_isDocumentSelected, _selectedViewItem != nullptr, "IsDocumentSelected");
    // One open document counts for IsAnyDocument but not for the documents manager, which needs at
    // least two.
    SetValue(_isDocumentsManagerAvailable, _viewItems.Count() > 1, "IsDocumentsManagerAvailable");
    SetValue(_isAnyDocument, _viewItems.Count() > 0, "IsAnyDocument");
}

void TitleBarViewModel::SynchroniseIsDashboardActive()
{
    SetValue(_isDashboardActive, _workspaceService->IsDashboardActive(), "IsDashboardActive");
    // With an empty strip the change is raised even if the value is the same, so
    // OnOwnPropertyChanged still recomputes IsWorkspaceActive and does the tracking.
    if (_viewItems.Count() > 0)
        TrackDashboardData();
    else
        RaisePropertyChanged(u"IsDashboardActive");
}

void TitleBarViewModel::SynchroniseIsDocBuilderActive()
{
    SetValue(_isDocBuilderActive, _workspaceService->IsDocBuilderActive(), "IsDocBuilderActive");
}

void TitleBarViewModel::SynchroniseIsWorkspaceActive()
{
    SetValue(_isWorkspaceActive, !_isDashboardActive && !_isDocBuilderActive, "IsWorkspaceActive");
    // The strip shows no selected tab while the dashboard or the document builder covers the
    // workspace.
    if (!_isWorkspaceActive)
        SetSelectedViewItemIndex(-1);
}

void TitleBarViewModel::SynchroniseIsAddButtonVisible()
{
    // The second case is needed because the document builder clears the selection: the button then
    // stays as long as a document is open.
    SetValue(_isAddButtonVisible, _isDocumentSelected || (_workspaceService->IsDocBuilderActive() && _isAnyDocument),
             "IsAddButtonVisible");
}

void TitleBarViewModel::SynchroniseIsAvailableDocumentActions()
{
    const auto& account = _kestrovaAccount->KestrovaAccount();
    // All conditions must hold together, and a missing profile item counts as the feature being
    // unavailable.
    SetValue(_isAvailableDocumentActions,
             account.IsLoggedIn() && _isDocumentSelected && !account.IsLoginStateChanging() && _profileViewItem &&
                 _profileViewItem->IsStoreAndShareFeatureAvailable(),
             "IsAvailableDocumentActions");
}

void TitleBarViewModel::SynchroniseActiveDocumentHost()
{
    // The order matters, since the next call compares the action item's host with
    // _activeDocumentHost.
    SetActiveDocumentHost(HostOf(_selectedViewItem));
    SynchroniseActiveDocumentActionViewItem();
}

void TitleBarViewModel::SetActiveDocumentHost(HostPtr host)
{
    if (host == _activeDocumentHost)
        return;
    _activeDocumentHost = std::move(host);
    // Both commands are enabled only with an active host, so they are asked again when it changes.
    // The early return above spares that for the same host.
    _uploadActiveDocumentCommand->Refresh();
    _uploadAndShareActiveDocumentCommand->Refresh();
}

void TitleBarViewModel::SynchroniseActiveDocumentActionViewItem()
{
    // The action item is made once, for the first selected tab, and later pointed at other hosts
    // instead of being rebuilt. Without a selection it keeps its last host until ReleaseActiveHost
    // clears it.
    if (!_activeDocumentActionViewItem && _selectedViewItem) {
        SetValue(_activeDocumentActionViewItem, _documentActionViewItemFactory(HostOf(_selectedViewItem), _activeDocumentHostActions),
                 "ActiveDocumentActionViewItem");
    }
    if (_activeDocumentActionViewItem && _activeDocumentHost && _activeDocumentActionViewItem->DocumentHost() != _activeDocumentHost)
        _activeDocumentActionViewItem->SetDocumentHost(_activeDocumentHost);
}

void TitleBarViewModel::SynchroniseDocumentsManagerTitle()
{
    // The count comes first, then a space and the localised text, so three tabs give "3 " followed
    // by that text.
    SetValue(_documentsManagerTitle,
             QString::number(_viewItems.Count()) + QLatin1Char(' ') +
                 Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("_FilesOpen")),
             "DocumentsManagerTitle");
}

void TitleBarViewModel::SynchroniseDocumentsManagerSize()
{
    // A window lower than the chrome height would give a negative result, so the limit stops at 0.
    SetValue(_documentsManagerMaxHeight, std::max(0.0, _windowFacade->Size().height() - DocumentsManagerChromeHeight),
             "DocumentsManagerMaxHeight");
}

void TitleBarViewModel::SynchroniseDocumentsManagerIndex()
{
    if (_selectedViewItemIndex == -1)
        return;
    // An equal index is raised all the same: the list may have been refilled or shortened, and a
    // bound view then has to read its selection again.
    if (_documentsManagerSelectedItemIndex == _selectedViewItemIndex)
        RaisePropertyChanged(u"DocumentsManagerSelectedItemIndex");
    else
        SetDocumentsManagerSelectedItemIndex(_selectedViewItemIndex);
}

void TitleBarViewModel::TrackDashboardData()
{
    if (_isDashboardActive)
        _campaignService->TrackDashboardViewedEvent();
    else
        _campaignService->TrackCanvasViewedEvent();
}

void TitleBarViewModel::SelectDocumentsManagerLayout(bool isList)
{
    // A real change of layout also runs the matching scroll hook, through OnOwnPropertyChanged.
    // The choice is then stored and read back by DoDocumentsManagerOpened.
    SetValue(_isSelectedDocumentsManagerList, isList, "IsSelectedDocumentsManagerList");
    _appSettings->Set(AppData::Settings::Keys::IsDocumentsManagerViewListView, isList);
}

void TitleBarViewModel::DoDocumentsManagerOpened()
{
    _originalActions->DoActionPrerequisites()();
    const bool isList = _appSettings->Get(AppData::Settings::Keys::IsDocumentsManagerViewListView);
    SelectDocumentsManagerLayout(isList);
    // Started before the list is filled, which is fine because it collects its tabs from
    // _viewItems and not from the manager's items.
    FireAndForget(DoRefreshTabThumbnails(_uiGuard.Token()), QStringLiteral("Unable to refresh the documents manager's thumbnails"));
    // Marks the time in which the list is emptied and refilled. The catch clears it too, so a
    // failure does not leave the manager initialising.
    _documentsManagerInitialising = true;
    try {
        _documentsManagerItems.Clear();
        for (const auto& item : _viewItems)
            _documentsManagerItems.Add(item);
    } catch (...) {
        _documentsManagerInitialising = false;
        throw;
    }
    _documentsManagerInitialising = false;
    // The list must be complete before its selection is set, and the selection must be set before
    // the scroll hooks run. Both layouts are scrolled, whichever is in use.
    SynchroniseDocumentsManagerIndex();
    Run(DoScrollIntoViewDocumentsManagerList);
    Run(DoScrollIntoViewDocumentsManagerThickList);
}

// Works in two parts: it first takes what it needs from the view model, then reads and decodes on
// the thread pool. It takes a token instead of relying on this, because the title bar may be gone
// while a thumbnail is still loading.
SharedTask<void> TitleBarViewModel::DoRefreshTabThumbnails(WeakAlive alive)
{
    struct Tab
    {
        // The tab is held weakly, so loading does not keep a closed one alive; the document is
        // held firmly, because its cache is being read.
        std::weak_ptr<TitleBarViewItem> Item;
        std::shared_ptr<Services::IDocumentHost::ContextDoc> Doc;
    };
    QList<Tab> tabs;
    uint32_t width = 0;
    uint32_t height = 0;
    ThumbnailReader reader;
    std::shared_ptr<Services::IUIThreadService> uiThread;
    {
        // The lock lasts only for this block. It keeps the token alive, not the view model, so
        // holding it across the waits below would make a destroyed title bar look present.
        auto locked = alive.lock();
        if (!locked)
            co_return;
        auto& self = **locked;
        // Negative sizes become 0 before the conversion, since a negative double has no defined
        // unsigned value. Fractions are cut off: 240.7 gives 240.
        width = static_cast<uint32_t>(std::max(0.0, self._thumbnailMaxWidth));
        height = static_cast<uint32_t>(std::max(0.0, self._thumbnailMaxHeight));
        // The view gives the size when it loads; no thumbnail is asked before.
        if (width == 0 || height == 0)
            co_return;
        reader = self._thumbnailReader;
        uiThread = self._uiThreadService;
        for (const auto& item : self._viewItems) {
            const auto& model = item->DocumentModel();
            if (item->Doc() && model && model->IsAvailable())
                tabs.append({item, item->Doc()});
        }
    }
    // From here on the code is off the UI thread, so it uses the local copies and touches tabs
    // only through Invoke.
    co_await Shared::Types::Async::ResumeOnThreadPool();
    for (const auto& tab : tabs) {
        // Each tab has its own try, so one unreadable thumbnail is logged and the following tabs
        // are still done.
        try {
            auto reading = reader(tab.Doc, width, height);
            const QByteArray bytes = co_await std::move(reading);
            // Nothing cached leaves the tab with the image it has.
            if (bytes.isEmpty())
                continue;
            auto decoding = Extensions::StreamExtensions::CreateSizedBitmapFromStream(
                Shared::Services::Storage::ByteStream::FromBytes(bytes), width, height);
            QImage image = co_await std::move(decoding);
            std::weak_ptr<TitleBarViewItem> target = tab.Item;
            uiThread->Invoke(
                [alive, target, image = std::move(image)]() mutable {
                    // Both are checked on the UI thread: the tab may have been closed, or the
                    // whole title bar closed, while the image was being decoded. The lambda is
                    // mutable so the image can be moved on.
                    auto item = target.lock();
                    if (item && alive.lock())
                        item->SetThumbnailImageDocumentsManager(std::move(image));
                },
                false);
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("Unable to make a documents manager thumbnail"));
        }
    }
}

SharedTask<void> TitleBarViewModel::ShowIsReadOnlyPopup()
{
    WeakAlive alive = _uiGuard.Token();
    return _uiThreadService->InvokeAsync(
        [alive] {
            auto self = alive.lock();
            // Dispose leaves the token valid until destruction, so the disposed flag is tested as
            // well.
            if (self && !(*self)->_disposed)
                Run((*self)->DoShowReadOnlyFlyout);
        },
        true);
}

void TitleBarViewModel::DoReorderDocumentsManagerItems(int32_t fromIndex, int32_t toIndex)
{
    if (fromIndex == toIndex)
        return;
    // Worked out before the move, because the move's own notices can change
    // _selectedViewItemIndex. Moving 0 to 2 with 1 selected gives 0 for the manager's list.
    const int32_t selection = CalculateSelectionIndexAfterMoveIsComplete(fromIndex, toIndex, _selectedViewItemIndex);
    _documentHostService->Move(fromIndex, toIndex);
    SetDocumentsManagerSelectedItemIndex(selection);
}

void TitleBarViewModel::DoCloseSoundRecorder() { _soundService->CloseSoundRecorder(); }

void TitleBarViewModel::MoveDocumentHost(std::shared_ptr<TabMoveDetails> details)
{
    FireAndForget(MoveDocumentHostFlow(_uiGuard.Token(), std::move(details)), QStringLiteral("Unable to move document host"));
}

// Takes a document over from another window. The steps overlap on purpose: the host joins this
// window before it leaves the other, so there is no moment at which no window holds it.
SharedTask<void> TitleBarViewModel::MoveDocumentHostFlow(WeakAlive alive, std::shared_ptr<TabMoveDetails> details)
{
    try {
        auto locked = alive.lock();
        if (!locked || !details)
            co_return;
        auto& self = **locked;
        const auto& host = details->DocumentHost();
        self._documentHostService->AddDocumentHostIfUnique(host);
        // The other workspace picks another document while the host is still in its list; after
        // the removal there would be no position to choose from.
        details->WorkspaceService()->SelectDocumentHostBeforeRemoveOf(host);
        details->DocumentHostService()->Remove(host);
        (void)self._workspaceService->SetDocumentHostById(host->DocId());
        // The other window stays open as long as it has documents left, and is closed when the
        // moved one was its last.
        if (!details->DocumentHostService()->GetLoadedDocuments().isEmpty())
            co_return;
        auto facade = details->ApplicationWindowFacade();
        // Given up before the wait, as a held token would still look alive after this title bar is
        // gone. Only the local facade is needed from here.
        locked.reset();
        auto closing = facade->Close();
        co_await std::move(closing);
    } catch (...) {
        // Failures end here as a warning, so a document may already be in this window when a later
        // step fails; the steps taken are not undone.
        Logger::WithException(std::current_exception()).AsWarning(QStringLiteral("Unable to move document host")).Write();
    }
}

// Serves both the command and the override given to the active action item. The prerequisites run
// first and the flyout is dismissed before the workspace starts, so the upload does not begin
// under an open menu.
void TitleBarViewModel::DoUploadDocumentHost(const HostPtr& host)
{
    _originalActions->DoActionPrerequisites()();
    Run(DoDismissUploadAndShareMenu);
    _originalActions->DoUploadDocumentHost()(host);
}

void TitleBarViewModel::DoShareDocumentHost(const HostPtr& host)
{
    // Same order as for the upload, ending in the workspace's own share action.
    _originalActions->DoActionPrerequisites()();
    Run(DoDismissUploadAndShareMenu);
    _originalActions->DoShareDocumentHost()(host);
}

void TitleBarViewModel::DoUploadAndShareDocumentHost(const HostPtr& host)
{
    // The prerequisites and the dismissal run once for the combined action, because it calls one
    // workspace hook rather than the two methods above.
    _originalActions->DoActionPrerequisites()();
    Run(DoDismissUploadAndShareMenu);
    _originalActions->DoUploadAndShareDocumentHost()(host);
}

} // namespace Kestrova::Views::Workspace::Chrome
