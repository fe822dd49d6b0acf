// The documents handed to the clipboard are complete types here.
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"

#include "Kv.App/Views/Workspace/Chrome/Menus/DocumentsMenuViewModel.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"

#include "Kv.App/Services/Contracts/IFlyoutManager.h"
#include "Kv.App/Services/Contracts/IUIBannerStackService.h"
#include "Kv.App/Services/Contracts/SimpleBannerConfiguration.h"
#include "Kv.App/Services/IPagesCombineExtractService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/WindowManagement/INewWindowService.h"
#include "Kv.App/Views/Parts/Document/IDocumentClipboard.h"
#include "Kv.App/Views/Workspace/Chrome/DocumentActionViewItem.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/DocumentsMenuViewItem.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/IMultiSelectViewModelHelper.h"
#include "Kv.App/Views/Workspace/WorkspaceOperationsViewItem.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/AppData/Window/AppModelWindow.h"
#include "Kv.DataModel/AppData/Window/DocumentHostToDocBuilderArgs.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <algorithm>

namespace Kestrova::Views::Workspace::Chrome::Menus {

using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::SharedTask;
using Shared::Types::Collections::NotifyCollectionChangedAction;
namespace MenuSelection = IMultiSelectViewModelHelper;

// Order matters here: check the services, fill the list, read the stored layout, build the
// commands, then subscribe. The first fill therefore reaches none of the handlers below, and the
// closing call to SynchroniseSelectedItem brings the selection up to date once they are connected.
DocumentsMenuViewModel::DocumentsMenuViewModel(
    std::shared_ptr<Services::IDocumentHostService> documentHostService,
    std::shared_ptr<Services::IWorkspaceService> parentWindowService, std::shared_ptr<Services::IFlyoutManager> flyoutManager,
    std::shared_ptr<Services::WindowManagement::INewWindowService> newWindowService,
    std::shared_ptr<Services::IUIThreadService> uiThreadService,
    std::shared_ptr<IPagesCombineExtractService> pagesCombineExtractService,
    std::shared_ptr<Parts::Document::IDocumentClipboard> clipboardService,
    std::shared_ptr<Services::IUIBannerStackService> bannerStackService,
    std::shared_ptr<AppData::Settings::AppSettings> appSettings, std::shared_ptr<AppData::Chrome::AppChromeState> appModelChrome,
    std::shared_ptr<AppData::Window::AppModelWindow> appModelWindow,
    std::shared_ptr<AppData::UI::DocumentHostDisplay> documentHostDisplay,
    std::shared_ptr<WorkspaceOperationsViewItem> workspaceOperations, ActionItemFactory documentActionViewItemFactory,
    MenuItemFactory documentMenuViewItemFactory)
    : MultiSelectMenuViewModel(QStringLiteral("The anchor is not an item of the documents menu"))
    , _documentHostService(std::move(documentHostService))
    , _workspaceService(std::move(parentWindowService))
    , _flyoutManager(std::move(flyoutManager))
    , _newWindowService(std::move(newWindowService))
    , _uiThreadService(std::move(uiThreadService))
    , _pagesCombineExtractService(std::move(pagesCombineExtractService))
    , _clipboardService(std::move(clipboardService))
    , _bannerStackService(std::move(bannerStackService))
    , _appSettings(std::move(appSettings))
    , _appModelChrome(std::move(appModelChrome))
    , _appModelWindow(std::move(appModelWindow))
    , _documentHostDisplay(std::move(documentHostDisplay))
    , _workspaceOperations(std::move(workspaceOperations))
    , _documentActionViewItemFactory(std::move(documentActionViewItemFactory))
    , _documentMenuViewItemFactory(std::move(documentMenuViewItemFactory))
    , _alive(std::make_shared<DocumentsMenuViewModel*>(this))
{
    using Shared::Diagnostics::Guard;
    // The parameters have been moved from by now, so the checks look at the members but report the
    // parameter names the caller knows.
    Guard::IsNotNull(_documentHostService, "documentHostService");
    Guard::IsNotNull(_workspaceService, "parentWindowService");
    Guard::IsNotNull(_flyoutManager, "flyoutManager");
    Guard::IsNotNull(_newWindowService, "newWindowService");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Guard::IsNotNull(_pagesCombineExtractService, "pagesCombineExtractService");
    Guard::IsNotNull(_clipboardService, "clipboardService");
    Guard::IsNotNull(_bannerStackService, "bannerStackService");
    Guard::IsNotNull(_appSettings, "appSettings");
    Guard::IsNotNull(_appModelChrome, "appModelChrome");
    Guard::IsNotNull(_appModelWindow, "appModelWindow");
    Guard::IsNotNull(_documentHostDisplay, "documentHostDisplay");
    Guard::IsNotNull(_workspaceOperations, "workspaceOperations");
    // The factories are checked as well, since Fill below may already call them for hosts that are
    // open.
    Guard::IsNotNull(_documentActionViewItemFactory, "documentActionViewItemFactory");
    Guard::IsNotNull(_documentMenuViewItemFactory, "documentMenuViewItemFactory");

    // The projection keeps one item per host in _viewItems and leaves to these callbacks what is
    // special to this menu: making an item, telling its host, and letting go of it.
    DocumentHostProjection<DocumentsMenuViewItem>::Callbacks callbacks;
    callbacks.Create = [this](const HostPtr& host) { return CreateItem(host); };
    callbacks.HostOf = [](const ItemPtr& item) { return item ? item->DocumentHost() : nullptr; };
    // _lastSelectedViewItem is cleared before SelectedViewItem, because the change of the latter
    // runs OnOwnPropertyChanged, which under Compact would otherwise queue a restore of the very
    // item being removed. Dispose comes last, as the item has no host afterwards.
    callbacks.Removed = [this](const ItemPtr& item) {
        ForgetAnchor(item.get());
        if (item == _lastSelectedViewItem)
            _lastSelectedViewItem = nullptr;
        if (item == _selectedViewItem)
            SetValue(_selectedViewItem, ItemPtr(), "SelectedViewItem");
        item->Dispose();
    };
    // Works directly on _viewItems, so the items must be changed through it, or moved in step with
    // the hosts, to keep both lists in the same order.
    _projection = std::make_unique<DocumentHostProjection<DocumentsMenuViewItem>>(_viewItems, std::move(callbacks));
    if (const auto& hosts = _appModelWindow->DocumentHosts())
        _projection->Fill(*hosts);
    // Written straight to the field and before the subscription to own changes, so reading the
    // setting does not write it back.
    _isListViewShown = _appSettings->Get(AppData::Settings::Keys::IsDocumentsMenuViewListView);

    // The commands belong to this object and may capture it directly. Work that outlives the click
    // gets _alive instead.
    _addDocumentCommand = std::make_unique<Command>([this] { DoAddDocumentHost(); });
    _buildDocumentCommand = std::make_unique<Command>(
        [this] { Start(BuildDocument(_alive), QStringLiteral("Unable to show the document builder")); });
    _newWindowCommand =
        std::make_unique<Command>([this] { Start(NewWindow(_alive), QStringLiteral("Unable to open a new window")); });
    _closeAllDocumentsCommand = std::make_unique<Command>([this] { DoCloseAllDocumentHosts(); });
    // Goes through the setter rather than the field, so that OnOwnPropertyChanged hears of the
    // change and stores it.
    _toggleGridListViewCommand = std::make_unique<Command>([this] { SetIsListViewShown(!_isListViewShown); });
    _selectAllCommand = std::make_unique<Command>([this] { MenuSelection::DoSelectAll(*this); });
    _selectNoneCommand = std::make_unique<Command>([this] { MenuSelection::DoSelectNone(*this); });
    _invertSelectCommand = std::make_unique<Command>([this] { MenuSelection::DoInvertSelect(*this); });
    _rangeSelectCommand = std::make_unique<Command>([this] { MenuSelection::DoRangeSelect(*this); });
    _toggleMultiSelectModeCommand = std::make_unique<Command>([this] { MenuSelection::DoToggleMultiSelectMode(*this); });
    // Shared by the commands that need no more than a non-empty selection. It is evaluated afresh
    // on every call, so nothing has to be kept up to date here.
    auto anySelected = [this] { return !MultiSelectedDocumentHosts().isEmpty(); };
    _openInNewWindowCommand = std::make_unique<Command>([this] { OpenSelectedInNewWindow(); }, anySelected);
    _closeSelectedCommand = std::make_unique<Command>([this] { CloseSelected(); }, anySelected);
    // One unsaved document is enough: with three selected and one changed, the command can run.
    _saveSelectedCommand = std::make_unique<Command>([this] { SaveSelected(); }, [this] {
        const auto hosts = MultiSelectedDocumentHosts();
        return std::any_of(hosts.begin(), hosts.end(), [](const HostPtr& host) { return host->IsUnsavedChanges(); });
    });
    // Can run as soon as one selected document is not in the cloud; UploadSelected then leaves out
    // those that are.
    _uploadSelectedCommand = std::make_unique<Command>([this] { UploadSelected(); }, [this] {
        const auto hosts = MultiSelectedDocumentHosts();
        return std::any_of(hosts.begin(), hosts.end(), [](const HostPtr& host) { return !host->IsCloud(); });
    });
    _sendSelectedCommand = std::make_unique<Command>([this] { SendMultiSelectedToDocBuilder(); }, anySelected);
    _exportSelectedCommand = std::make_unique<Command>([this] { ExportMultiSelected(); }, anySelected);
    _copySelectedCommand = std::make_unique<Command>([this] { CopyMultiSelected(); }, anySelected);

    _displayConnection = _documentHostDisplay->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"DocumentHost")
            SynchroniseSelectedItem();
    });
    if (const auto& hosts = _appModelWindow->DocumentHosts())
        _hostsConnection = hosts->CollectionChanged.Subscribe(
            [this](const Shared::Types::Collections::CollectionChangedEventArgs<HostPtr>& change) {
                OnDocumentHostsChanged(change);
            });
    // Connected after the fill but before the first SynchroniseSelectedItem, so the initial
    // selection takes the same path as later ones.
    _ownConnection = PropertyChanged.Subscribe([this](const QString& name) { OnOwnPropertyChanged(name); });
    // SelectedIndex is worked out from the list, so it can change while the selected item stays
    // the same: removing the item at 0 turns index 2 into 1.
    _itemsConnection = _viewItems.CollectionChanged.Subscribe([this](const auto&) {
        RaisePropertyChanged(u"DocumentCount");
        RaisePropertyChanged(u"SelectedIndex");
    });
    SynchroniseSelectedItem();
}

// The box is emptied first, so deferred work that still runs finds a null pointer and stops.
// Disposing the items waits until the handlers are disconnected, since it could otherwise call
// into an object that is half torn down.
DocumentsMenuViewModel::~DocumentsMenuViewModel()
{
    *_alive = nullptr;
    _ownConnection = {};
    _itemsConnection = {};
    _hostsConnection = {};
    _displayConnection = {};
    for (const auto& item : _viewItems)
        item->Dispose();
}

DocumentsMenuViewModel::ItemPtr DocumentsMenuViewModel::CreateItem(const HostPtr& host)
{
    // The action item comes first because the menu item takes it over; both are made for the same
    // host.
    auto actions = _documentActionViewItemFactory(host);
    return _documentMenuViewItemFactory(host, std::move(actions));
}

// Returns the hosts in menu order as a list of its own. Callers can close documents or clear the
// selection while they work with it.
QList<DocumentsMenuViewModel::HostPtr> DocumentsMenuViewModel::MultiSelectedDocumentHosts() const
{
    QList<HostPtr> hosts;
    for (const auto& item : _viewItems) {
        // A disposed item has no host and is skipped, so callers may use each entry without a null
        // test.
        if (item->IsMultiSelected() && item->DocumentHost())
            hosts.append(item->DocumentHost());
    }
    return hosts;
}

// The pointer is not owned and is null without a selection; it holds good only while the item
// stays selected.
IMultiSelectItem* DocumentsMenuViewModel::SelectedItem() const { return _selectedViewItem.get(); }

int32_t DocumentsMenuViewModel::CountMultiSelected() const
{
    // Counts hosts rather than marked items, so the number shown agrees with what the commands
    // will act on.
    return static_cast<int32_t>(MultiSelectedDocumentHosts().size());
}

void DocumentsMenuViewModel::OnMultiSelectionSynced()
{
    // These are the commands built with a condition. Their conditions read the items' marks, which
    // do not notify the commands, so a new command of this kind has to be added here too.
    for (auto* command : {_openInNewWindowCommand.get(), _closeSelectedCommand.get(), _saveSelectedCommand.get(),
                          _uploadSelectedCommand.get(), _sendSelectedCommand.get(), _exportSelectedCommand.get(),
                          _copySelectedCommand.get()})
        command->Refresh();
    // Two or more marked documents take the plural key; one or none takes the singular.
    const QString key = MultiSelectedCount() > 1 ? QStringLiteral("CopyAllDocumentsPages") : QStringLiteral("CopyAllDocumentPages");
    SetValue(_copyDescription, Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(key),
             "CopyMultiSelectDocumentsDescription");
}

// Brings the menu's selection in line with the host the window displays. A displayed host without
// an item, or no host at all, clears the selection.
void DocumentsMenuViewModel::SynchroniseSelectedItem()
{
    const auto shown = _documentHostDisplay->DocumentHost();
    ItemPtr found;
    for (const auto& item : _viewItems) {
        // The display holds the host under another type. Base parts of one object can have
        // different addresses, so the host is first cast to IDocumentHost and only then compared
        // by address. A failed cast gives null and matches no item.
        if (shown && item->DocumentHost() && static_cast<const void*>(item->DocumentHost().get()) ==
                                                 static_cast<const void*>(dynamic_cast<Services::IDocumentHost*>(shown.get()))) {
            found = item;
            break;
        }
    }
    // Runs OnOwnPropertyChanged, which finds that this host is already displayed and does not ask
    // for it again. That ends the round trip between display and menu.
    SetSelectedViewItem(found);
    // Outside Compact the remembered item follows the selection, even to none. Under Compact it is
    // kept, because OnOwnPropertyChanged needs it to restore a lost selection.
    if (_appModelChrome->ChromeRevealStrategy() != Enumerations::ChromeRevealStrategy::Compact)
        _lastSelectedViewItem = _selectedViewItem;
}

// Carries out the side effects of property changes in one place, so a setter needs no more than
// SetValue. The names compared here must match those the setters raise.
void DocumentsMenuViewModel::OnOwnPropertyChanged(const QString& name)
{
    if (name == u"SelectedViewItem") {
        RaisePropertyChanged(u"SelectedIndex");
        // While the dashboard or the document builder is in front, a change of selection neither
        // switches the document nor alters the remembered item.
        if (_workspaceService->IsDashboardActive() || _workspaceService->IsDocBuilderActive())
            return;
        // Under Compact a selection that drops to none is undone rather than passed on, so the
        // workspace is not told to show no document.
        if (_appModelChrome->ChromeRevealStrategy() == Enumerations::ChromeRevealStrategy::Compact && !_selectedViewItem &&
            _lastSelectedViewItem) {
            WeakAlive alive = _alive;
            // The restore is handed to the UI thread service instead of being set here, inside the
            // notification for the same property.
            auto restoring = _uiThreadService->InvokeAsync(
                [alive] {
                    auto locked = alive.lock();
                    if (!locked || !*locked)
                        return;
                    auto& self = **locked;
                    // The item may have left the list between queueing and running, so membership
                    // is checked again.
                    if (self._lastSelectedViewItem && self._viewItems.Contains(self._lastSelectedViewItem))
                        self.SetSelectedViewItem(self._lastSelectedViewItem);
                },
                true);
            Shared::Types::Async::FireAndForget(std::move(restoring), QStringLiteral("Unable to restore the selected document"));
            return;
        }
        // The displayed host already shows; asking again changes nothing.
        const auto host = _selectedViewItem ? _selectedViewItem->DocumentHost() : nullptr;
        // A cast from null gives null, so no selection and no displayed host count as equal and
        // cause no call.
        const auto shown = std::dynamic_pointer_cast<Services::IDocumentHost>(_documentHostDisplay->DocumentHost());
        if (host != shown)
            _workspaceService->SetDocumentHost(host);
        _lastSelectedViewItem = _selectedViewItem;
    } else if (name == u"IsContextMenuOpen") {
        _flyoutManager->DoFlyoutOpenClose(ActiveFlyoutBase, _isContextMenuOpen, Services::FlyoutLocation::LeftSideMenu, false);
    } else if (name == u"IsMultiSelectingMode") {
        // Leaving the mode drops the marks; otherwise documents would stay marked, and the
        // commands enabled, with no mode to show it.
        if (!IsMultiSelectingMode())
            MenuSelection::DoSelectNone(*this);
    } else if (name == u"IsListViewShown") {
        // Counterpart of the read in the constructor: the layout is stored with each change, not
        // on closing.
        _appSettings->Set(AppData::Settings::Keys::IsDocumentsMenuViewListView, _isListViewShown);
    }
}

// Repeats a change of the window's host list in the menu. The work goes through the UI thread
// service and may run after this method returns, so it takes its own copy of the change and a weak
// hold on the view model.
void DocumentsMenuViewModel::OnDocumentHostsChanged(const Shared::Types::Collections::CollectionChangedEventArgs<HostPtr>& change)
{
    WeakAlive alive = _alive;
    _uiThreadService->Invoke(
        [alive, change] {
            auto locked = alive.lock();
            if (!locked || !*locked)
                return;
            auto& self = **locked;
            // A move shifts the existing item instead of making a new one, which keeps its
            // thumbnail and mark.
            if (change.Action() == NotifyCollectionChangedAction::Move) {
                // Set while DoReorderItems is calling the host service, so the echo of the menu's
                // own request is left out. This holds for notifications handled before that call
                // returns.
                if (self._isReordering)
                    return;
                const int from = change.OldStartingIndex();
                const int to = change.NewStartingIndex();
                const int count = self._viewItems.Count();
                // With three items the valid positions are 0 to 2; a move from 0 to 3, or from 1
                // to 1, is ignored.
                if (from >= 0 && from < count && to >= 0 && to < count && from != to)
                    self._viewItems.Move(from, to);
                return;
            }
            // Read when the work runs, not when the change was raised, so the projection gets the
            // current list along with the change.
            const auto& hosts = self._appModelWindow->DocumentHosts();
            if (!hosts)
                return;
            self._projection->Apply(change, *hosts);
            // A new host joins the list; which one shows is the window's.
            self.SynchroniseSelectedItem();
            if (!change.NewItems().isEmpty() && self.DoShowViewItem) {
                // Looked up after Apply, because the item for a new host does not exist before.
                // When several hosts arrive together, the last one is brought into view.
                const int index = self._projection->IndexOf(change.NewItems().last());
                if (index >= 0)
                    self.DoShowViewItem(self._viewItems[index]);
            }
        },
        false);
}

// Passes a drag in the menu on to the host service, which owns the order of the documents.
void DocumentsMenuViewModel::DoReorderItems(int32_t fromIndex, int32_t toIndex)
{
    if (fromIndex == toIndex)
        return;
    const int count = _viewItems.Count();
    // The list may have changed during the drag. With four items, 0 to 3 are accepted, and -1 or 4
    // ends in a warning without a move.
    if (fromIndex < 0 || toIndex < 0 || fromIndex >= count || toIndex >= count) {
        Logger::AsWarning(QStringLiteral("A dragged document is no longer in the menu")).Write();
        return;
    }
    // The flag has to be reset on both ways out. If it stayed set, later moves from elsewhere
    // would no longer reach the menu.
    _isReordering = true;
    try {
        _documentHostService->Move(fromIndex, toIndex);
    } catch (...) {
        _isReordering = false;
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to move the document"));
        return;
    }
    _isReordering = false;
}

void DocumentsMenuViewModel::SendMultiSelectedToDocBuilder()
{
    Start(SendSelected(_alive), QStringLiteral("Unable to send the documents to the document builder"));
}

void DocumentsMenuViewModel::ExportMultiSelected()
{
    Start(ExportSelected(_alive), QStringLiteral("Unable to export the documents"));
}

void DocumentsMenuViewModel::CopyMultiSelected() { Start(CopySelected(_alive), QStringLiteral("Unable to copy the documents")); }

void DocumentsMenuViewModel::SelectNone() { MenuSelection::DoSelectNone(*this); }

// The hook is supplied from outside and may be empty, in which case there is no menu to close and
// the call does nothing.
void DocumentsMenuViewModel::Close(std::function<void()>& hook)
{
    if (hook)
        hook();
}

void DocumentsMenuViewModel::Start(SharedTask<void> operation, const QString& failure)
{
    // Stored before the task is moved away below. A later operation replaces the stored one
    // without stopping it.
    _lastOperation = operation;
    Shared::Types::Async::FireAndForget(std::move(operation), failure);
}

void DocumentsMenuViewModel::DoAddDocumentHost()
{
    Close(DoCloseMoreMenu);
    // The count tells whether adding has already changed the list when the call returns. If the
    // new host arrives later, OnDocumentHostsChanged brings it into view instead.
    const int before = _viewItems.Count();
    // The first pair of brackets fetches the operation, the second runs it; the other calls on
    // _workspaceOperations follow the same pattern.
    _workspaceOperations->DoAddDocumentHost()();
    if (before != _viewItems.Count() && _viewItems.Count() > 0 && DoShowViewItem)
        DoShowViewItem(_viewItems[_viewItems.Count() - 1]);
}

void DocumentsMenuViewModel::DoCloseAllDocumentHosts()
{
    Close(DoCloseMoreMenu);
    _workspaceOperations->DoCloseAllDocumentHosts()();
    SelectNone();
}

void DocumentsMenuViewModel::OpenSelectedInNewWindow()
{
    Close(DoCloseMoreMenu);
    const auto hosts = MultiSelectedDocumentHosts();
    if (!hosts.isEmpty()) {
        try {
            // The surrounding try catches a failure to start, which leaves the marks for another
            // attempt. A failure while the window opens is handled by FireAndForget, and by then
            // the marks are already cleared.
            Shared::Types::Async::FireAndForget(_newWindowService->TryCreateDocumentHostsInNewWindow(hosts),
                                                QStringLiteral("Unable to open the documents in a new window"));
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("Unable to open the documents in a new window"));
            return;
        }
    }
    SelectNone();
}

void DocumentsMenuViewModel::CloseSelected()
{
    // Taken before closing starts. The list holds its own shared pointers, so hosts stay alive and
    // the loop order is unaffected while their items disappear from the menu.
    const auto hosts = MultiSelectedDocumentHosts();
    try {
        if (!hosts.isEmpty())
            _workspaceOperations->DoCloseDocumentHosts()(hosts);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to close the documents"));
        return;
    }
    SelectNone();
}

void DocumentsMenuViewModel::SaveSelected()
{
    const auto hosts = MultiSelectedDocumentHosts();
    try {
        // The whole selection is handed over once one host has changes: of three hosts with one
        // unsaved, all three are passed. With none unsaved, nothing is called but the marks are
        // still cleared.
        if (std::any_of(hosts.begin(), hosts.end(), [](const HostPtr& host) { return host->IsUnsavedChanges(); }))
            _workspaceOperations->DoSaveDocumentHosts()(hosts);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to save the documents"));
        return;
    }
    SelectNone();
}

void DocumentsMenuViewModel::UploadSelected()
{
    // Only hosts outside the cloud are collected: three marked with one in the cloud gives a list
    // of two.
    QList<HostPtr> local;
    for (const auto& host : MultiSelectedDocumentHosts()) {
        if (!host->IsCloud())
            local.append(host);
    }
    try {
        if (!local.isEmpty())
            _workspaceOperations->DoUploadDocumentHosts()(local);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to upload the documents"));
        return;
    }
    SelectNone();
}

// Takes the weak box by value, so it lives in the coroutine's own frame. The view model is used
// only inside the inner block, before the wait, and may be destroyed while the builder is opening.
SharedTask<void> DocumentsMenuViewModel::BuildDocument(WeakAlive alive)
{
    SharedTask<void> showing;
    {
        auto locked = alive.lock();
        if (!locked || !*locked)
            co_return;
        (*locked)->Close((*locked)->DoCloseMoreMenu);
        showing = (*locked)->_workspaceService->ShowDocBuilder();
    }
    // No try here: an exception ends the task and is reported by Start with its message.
    co_await std::move(showing);
}

SharedTask<void> DocumentsMenuViewModel::NewWindow(WeakAlive alive)
{
    SharedTask<bool> opening;
    {
        auto locked = alive.lock();
        if (!locked || !*locked)
            co_return;
        (*locked)->Close((*locked)->DoCloseMoreMenu);
        // The task is declared outside the block so that it outlives the lock. Its bool result is
        // not used, so only an exception leads to a message.
        opening = (*locked)->_newWindowService->TryCreateNewWindow();
    }
    co_await std::move(opening);
}

// Has three stages: gather under the lock, wait without touching the view model, then lock again
// to clear the marks. ExportSelected and CopySelected are built the same way.
SharedTask<void> DocumentsMenuViewModel::SendSelected(WeakAlive alive)
{
    SharedTask<void> sending;
    {
        auto locked = alive.lock();
        if (!locked || !*locked)
            co_return;
        auto& self = **locked;
        self.Close(self.DoCloseMoreMenu);
        // The selection is fixed here; marks changed during the wait do not affect what is sent.
        const auto hosts = self.MultiSelectedDocumentHosts();
        if (hosts.isEmpty())
            co_return;
        QList<std::shared_ptr<DocBuilder::DocumentHostToDocBuilderArgs>> args;
        for (const auto& host : hosts)
            args.append(std::make_shared<DocBuilder::DocumentHostToDocBuilderArgs>(DocBuilder::DocumentHostToDocBuilderArgs{host, std::nullopt}));
        // The call can throw before there is a task to wait for. It needs its own try, because it
        // happens under the lock while the wait happens after it.
        try {
            sending = self._appModelWindow->Registrar()->SendDocumentHostsToDocBuilder(args);
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("Unable to send the documents to the document builder"));
            co_return;
        }
    }
    try {
        co_await std::move(sending);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to send the documents to the document builder"));
        co_return;
    }
    // The view model may be gone after the wait, so both checks are repeated. This point is
    // reached only on success; a failure keeps the marks.
    if (auto locked = alive.lock(); locked && *locked)
        (*locked)->SelectNone();
}

SharedTask<void> DocumentsMenuViewModel::ExportSelected(WeakAlive alive)
{
    SharedTask<void> exporting;
    {
        auto locked = alive.lock();
        if (!locked || !*locked)
            co_return;
        auto& self = **locked;
        self.Close(self.DoCloseMoreMenu);
        const auto hosts = self.MultiSelectedDocumentHosts();
        if (hosts.isEmpty())
            co_return;
        try {
            // The hosts are passed in menu order, since MultiSelectedDocumentHosts walks the items
            // from the top.
            exporting = self._pagesCombineExtractService->ShowMergeView(hosts);
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("Unable to export the documents"));
            co_return;
        }
    }
    try {
        // Waits for the task returned by the merge view, so the marks stay until it has finished.
        co_await std::move(exporting);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to export the documents"));
        co_return;
    }
    if (auto locked = alive.lock(); locked && *locked)
        (*locked)->SelectNone();
}

SharedTask<void> DocumentsMenuViewModel::CopySelected(WeakAlive alive)
{
    SharedTask<void> copying;
    // Copied out of the view model so that the message after the wait can be shown even if the
    // menu has gone by then.
    std::shared_ptr<Services::IUIBannerStackService> banners;
    {
        auto locked = alive.lock();
        if (!locked || !*locked)
            co_return;
        auto& self = **locked;
        const auto hosts = self.MultiSelectedDocumentHosts();
        // Unlike sending and exporting, an empty selection still goes through SelectNone before
        // returning.
        if (hosts.isEmpty()) {
            self.SelectNone();
            co_return;
        }
        // A host still loading has no document to copy yet.
        QList<Parts::Document::IDocumentClipboard::ContextDoc> docs;
        // With three hosts of which one has no document yet, two documents go to the clipboard and
        // the copy goes ahead.
        for (const auto& host : hosts) {
            if (auto doc = host->Doc())
                docs.append(doc);
        }
        banners = self._bannerStackService;
        try {
            copying = self._clipboardService->ClearAndSetDocuments(docs);
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("Unable to copy the documents"));
            co_return;
        }
    }
    try {
        // The banner comes after the wait, so it does not announce a copy that failed. An
        // exception from the banner code lands in the same handler and also leaves the marks in
        // place.
        co_await std::move(copying);
        auto configuration = Services::SimpleBannerConfiguration(
            QStringLiteral("Clipboard"),
            Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("CopyBannerMessage")),
            Services::BannerLifecycle::Timed, CopyBannerTimeToLive);
        // Each helper takes the configuration over and returns it, so the result has to be
        // assigned back before the next step.
        configuration = Services::BannerStackExtensions::WithAquaStyle(std::move(configuration));
        configuration = Services::BannerStackExtensions::WithWhiteTickIcon(std::move(configuration));
        banners->AddOrUpdateBanner(configuration);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to copy the documents"));
        co_return;
    }
    if (auto locked = alive.lock(); locked && *locked)
        (*locked)->SelectNone();
}

const Shared::Foundation::Qml::BindingTable<DocumentsMenuViewModel>& DocumentsMenuViewModel::Bindings()
{
    using M = DocumentsMenuViewModel;
    // Built on first use and then shared by all view models, which is why the entries are member
    // pointers or functions taking the view model. DocumentCount and SelectedIndex have no field
    // behind them; they are computed on reading, so their changes must be raised by hand under
    // exactly these names.
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("IsMultiSelectingMode", &M::IsMultiSelectingMode)
                                  .Property("IsListViewShown", &M::IsListViewShown)
                                  .Property("MultiSelectedCount", &M::MultiSelectedCount)
                                  .Property("CopyMultiSelectDocumentsDescription", &M::CopyMultiSelectDocumentsDescription)
                                  .Property("DocumentCount", [](const M& m) { return m.ViewItems().Count(); })
                                  .Property("SelectedIndex", [](const M& m) { return m.ViewItems().IndexOf(m.SelectedViewItem()); })
                                  .Command("AddDocumentCommand", &M::AddDocumentCommand)
                                  .Command("BuildDocumentCommand", &M::BuildDocumentCommand)
                                  .Command("NewWindowCommand", &M::NewWindowCommand)
                                  .Command("CloseAllDocumentsCommand", &M::CloseAllDocumentsCommand)
                                  .Command("ToggleGridListViewCommand", &M::ToggleGridListViewCommand)
                                  .Command("SelectAllCommand", &M::SelectAllCommand)
                                  .Command("SelectNoneCommand", &M::SelectNoneCommand)
                                  .Command("InvertSelectCommand", &M::InvertSelectCommand)
                                  .Command("ToggleMultiSelectModeCommand", &M::ToggleMultiSelectModeCommand)
                                  .Command("OpenMultiSelectedInNewWindowCommand", &M::OpenMultiSelectedInNewWindowCommand)
                                  .Command("CloseMultiSelectedFilesCommand", &M::CloseMultiSelectedFilesCommand)
                                  .Command("SaveMultiSelectedFilesCommand", &M::SaveMultiSelectedFilesCommand)
                                  .Command("SendMultiSelectedToDocBuilderCommand", &M::SendMultiSelectedToDocBuilderCommand)
                                  .Command("ExportMultiSelectedCommand", &M::ExportMultiSelectedCommand)
                                  .Command("CopyMultiSelectedCommand", &M::CopyMultiSelectedCommand);
    return table;
}

} // namespace Kestrova::Views::Workspace::Chrome::Menus
