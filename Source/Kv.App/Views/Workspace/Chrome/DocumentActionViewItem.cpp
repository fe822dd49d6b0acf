/*
 * Supplies the commands and the bindable state for acting on one document host: closing, saving,
 * uploading, sharing, copying and more. Changes of the host, the connection, the cloud state and
 * the window's host list are turned into flags, and the item listens to its own flags to refresh
 * the commands that depend on them. For a cloud host it also follows the document record and loads
 * the users' pictures. That work runs in coroutines that hold only a weak token and check it again
 * after waiting. A generation number discards pictures that a newer record or host has overtaken.
 */
#include "Kv.App/Views/Workspace/Chrome/DocumentActionViewItem.h"

#include "Kv.Cloud/Services/IDocumentResourceService.h"
#include "Kv.App/Services/Contracts/IOperatingSystemInfo.h"
#include "Kv.App/Services/Contracts/IUIBannerStackService.h"
#include "Kv.App/Services/Contracts/SimpleBannerConfiguration.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Ticket/ITicketService.h"
#include "Kv.App/Services/WindowManagement/INewWindowService.h"
#include "Kv.App/Views/Parts/Document/IDocumentClipboard.h"
#include "Kv.App/Views/Workspace/WorkspaceOperationsViewItem.h"

#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/AppData/Window/AppModelWindow.h"
#include "Kv.DataModel/AppData/Window/DocumentHostToDocBuilderArgs.h"
#include "Kv.DataModel/Services/Tabs/ITabPersistenceService.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <chrono>

namespace Kestrova::Views::Workspace::Chrome {

namespace {
using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::SharedTask;

constexpr std::chrono::milliseconds kClipboardBannerTimeToLive{2500};
} // namespace

// A pure function of its inputs. Without a document or access to it, all three permissions are
// false. Example: an accessible, sharable, writable cloud document with two collaborators cannot
// be shared anew but its collaborators can be managed; if it is read-only, managing is off as
// well.
DocumentActionViewItem::Permissions DocumentActionViewItem::ComputePermissions(bool hasContext, bool hasAccess,
                                                                               bool isSharable, bool isReadOnly,
                                                                               bool isCloudDocument,
                                                                               bool anyCollaborators)
{
    const bool access = hasContext && hasAccess;
    Permissions permissions;
    // Sharing needs an empty collaborator list and managing a filled one, so the two are never
    // allowed together.
    permissions.IsShareAllowed = access && isSharable && !anyCollaborators;
    permissions.IsReadOnly = access && isCloudDocument && isReadOnly;
    permissions.IsManageCollaboratorsAllowed =
        access && anyCollaborators && !permissions.IsShareAllowed && !permissions.IsReadOnly;
    return permissions;
}

// A single collaborator needs no number beside the picture. Otherwise 9 gives "9", while 10 and
// above give "9+".
std::optional<QString> DocumentActionViewItem::OverlayText(int collaboratorCount)
{
    if (collaboratorCount == 1)
        return std::nullopt;
    if (collaboratorCount <= 9)
        return QString::number(collaboratorCount);
    return QStringLiteral("9+");
}

// Tries the owner's full name, then the email, then a localised text for an unknown owner.
QString DocumentActionViewItem::OwnerName(const Cloud::CachedDocument& document)
{
    QString name;
    if (document && !document->OwnerId.trimmed().isEmpty()) {
        for (const auto& user : document->Users) {
            if (user.Id != document->OwnerId)
                continue;
            // The joining space makes two empty names " " and not empty, so the check below trims
            // before testing.
            name = user.FirstName + QLatin1Char(' ') + user.LastName;
            if (name.trimmed().isEmpty())
                name = user.Email;
            break;
        }
    }
    // Reached with no name when the record or its owner id is missing, when the owner is not among
    // the users, or when that user has neither name nor email.
    if (name.trimmed().isEmpty())
        name = Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("_LinkContextMenuUnknown"));
    return name;
}

DocumentActionViewItem::DocumentActionViewItem(
    std::shared_ptr<::Kestrova::Cloud::Services::IDocumentResourceService> documentResourceService,
    std::shared_ptr<Cloud::IDataRepository> dataRepository, std::shared_ptr<Services::IOperatingSystemInfo> operatingSystemInfo,
    std::shared_ptr<Services::ITabPersistenceService> tabPersistenceService,
    std::shared_ptr<Services::WindowManagement::INewWindowService> newWindowService,
    std::shared_ptr<Services::IUIThreadService> uiThreadService,
    std::shared_ptr<Parts::Document::IDocumentClipboard> clipboardService,
    std::shared_ptr<Services::IUIBannerStackService> bannerStackService,
    std::shared_ptr<Services::Ticket::ITicketService> ticketService,
    std::shared_ptr<AppData::Window::AppModelWindow> appModelWindow,
    std::shared_ptr<AppData::User::AppUserState> appModelUser, HostPtr documentHost,
    std::shared_ptr<WorkspaceOperationsViewItem> workspaceOperations)
    : _documentResourceService(std::move(documentResourceService))
    , _dataRepository(std::move(dataRepository))
    , _operatingSystemInfo(std::move(operatingSystemInfo))
    , _tabPersistenceService(std::move(tabPersistenceService))
    , _newWindowService(std::move(newWindowService))
    , _uiThreadService(std::move(uiThreadService))
    , _clipboardService(std::move(clipboardService))
    , _bannerStackService(std::move(bannerStackService))
    , _ticketService(std::move(ticketService))
    , _appModelWindow(std::move(appModelWindow))
    , _appModelUser(std::move(appModelUser))
    , _workspaceOperations(std::move(workspaceOperations))
{
    // A missing service throws here, before any subscription is made. The host is not checked,
    // because an item without one is a valid state.
    Guard::IsNotNull(_documentResourceService, "documentResourceService");
    Guard::IsNotNull(_dataRepository, "dataRepository");
    Guard::IsNotNull(_operatingSystemInfo, "operatingSystemInfo");
    Guard::IsNotNull(_tabPersistenceService, "tabPersistenceService");
    Guard::IsNotNull(_newWindowService, "newWindowService");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Guard::IsNotNull(_clipboardService, "clipboardService");
    Guard::IsNotNull(_bannerStackService, "bannerStackService");
    Guard::IsNotNull(_ticketService, "ticketService");
    Guard::IsNotNull(_appModelWindow, "appModelWindow");
    Guard::IsNotNull(_appModelUser, "appModelUser");
    Guard::IsNotNull(_workspaceOperations, "workspaceOperations");

    // Set before the item subscribes to its own changes, so OnOwnPropertyChanged does not see this
    // one. The calls at the end of the constructor do the first synchronisation instead.
    SetValue(_documentHost, std::move(documentHost), "DocumentHost");
    // Has to come before the subscription to own changes, whose handler refreshes the commands
    // without checking that they exist.
    CreateCommands();

    _internetConnection = _operatingSystemInfo->HasInternetConnectionChanged.Subscribe(
        [this](Services::IOperatingSystemInfo*) { OnUIThread([](DocumentActionViewItem& self) { self.SynchroniseIsInternetConnection(); }); });
    // A user state without cloud gets no connection, and the online API then counts as
    // unavailable.
    if (const auto& cloud = _appModelUser->Cloud())
        _cloudConnection = cloud->PropertyChanged.Subscribe([this](const QString& name) { OnCloudStateChanged(name); });
    // Lets one flag drive another: a lost connection changes IsInternetAvailable, whose handler
    // recomputes the API flag and the action flags, whose handlers refresh the commands.
    _ownConnection = PropertyChanged.Subscribe([this](const QString& name) { OnOwnPropertyChanged(name); });
    _hostsConnection = _appModelWindow->DocumentHosts()->CollectionChanged.Subscribe([this](const auto&) {
        OnUIThread([](DocumentActionViewItem& self) { self.SynchroniseIsAnyOtherDocumentHostsOpen(); });
    });
    _recentlyClosedConnection = _tabPersistenceService->RecentlyClosedDocumentHostsChanged.Subscribe(
        [this](Services::ITabPersistenceService*) {
            OnUIThread([](DocumentActionViewItem& self) { self.SynchroniseIsAnyRecentlyClosedDocumentHosts(); });
        });
    // Whether there are collaborators decides between sharing and managing, so each change of the
    // list recomputes the permissions.
    _collaboratorsConnection = _collaborators.CollectionChanged.Subscribe([this](const auto&) {
        OnUIThread([](DocumentActionViewItem& self) { self.SynchroniseDocumentActions(); });
    });

    FireAndForget(InitialiseFlow(_uiGuard.Token()), QStringLiteral("Unable to initialise the document's actions"));
    // The connection is read before the API flag, which is computed from it.
    SynchroniseIsInternetConnection();
    SynchroniseIsKestrovaCloudApiAvailable();
    SynchroniseIsAnyOtherDocumentHostsOpen();
    SynchroniseIsAnyRecentlyClosedDocumentHosts();
    // Subscribes to the host and runs the initialise flow too. If both flows end up following the
    // same cloud document, the later subscription replaces the earlier one.
    FireAndForget(SynchroniseActiveDocumentHost(_uiGuard.Token()), QStringLiteral("Unable to follow the document host"));
    SynchroniseIsCloudDocument();
    SynchroniseIsBusy();
    SynchroniseIsError();
}

DocumentActionViewItem::~DocumentActionViewItem() = default;

// Most commands are built by one helper that adds the host rule; only closing all hosts and
// reopening the last one work without a host.
void DocumentActionViewItem::CreateCommands()
{
    const auto operations = _workspaceOperations;
    // Wraps an action so that it receives the host present when the command runs, not the one
    // present now. An empty canRun means that having a host is enough.
    auto hostCommand = [this](std::function<void(WorkspaceOperationsViewItem&, const HostPtr&)> run,
                              std::function<bool()> canRun = {}) {
        return std::make_unique<Command>(
            [this, run] {
                // Checked again at execution, because the host may have gone since the command was
                // last found enabled.
                if (_documentHost)
                    run(*_workspaceOperations, _documentHost);
            },
            [this, canRun] { return HasHost() && (!canRun || canRun()); });
    };
    // The callback is read from the operations at each run, so one assigned later takes effect.
    // While it is empty the command does nothing.
    _closeDocumentHostCommand = hostCommand([](auto& ops, const HostPtr& host) {
        if (ops.DoCloseDocumentHost())
            ops.DoCloseDocumentHost()(host, true);
    });
    _closeAllOtherDocumentHostsCommand = hostCommand(
        [](auto& ops, const HostPtr& host) {
            if (ops.DoCloseAllButThisDocumentHost())
                ops.DoCloseAllButThisDocumentHost()(host);
        },
        [this] { return _isAnyOtherDocumentHostsOpen; });
    // Taken once: these two do not follow later changes of the operations.
    auto closeAll = operations->DoCloseAllDocumentHosts();
    _closeAllDocumentHostsCommand = std::make_unique<Command>([closeAll] {
        if (closeAll)
            closeAll();
    });
    auto reopenLast = operations->DoReopenLastDocumentHost();
    _reopenLastDocumentHostCommand = std::make_unique<Command>([reopenLast] {
        if (reopenLast)
            reopenLast();
    });
    // Uses the window's registrar and not the workspace operations, which is why the second
    // parameter is unnamed.
    _sendToDocumentBuilderCommand = hostCommand([this](auto&, const HostPtr& host) {
        FireAndForget(_appModelWindow->Registrar()->SendDocumentHostToDocBuilder(DocBuilder::DocumentHostToDocBuilderArgs{host, std::nullopt}),
                      QStringLiteral("Unable to send the document to the document builder"));
    });
    _showInFileExplorerCommand = hostCommand([](auto& ops, const HostPtr& host) {
        if (ops.DoShowDiskDocumentHostInFileExplorer())
            ops.DoShowDiskDocumentHostInFileExplorer()(host);
    });
    // Needs only a connection, so it stays enabled when the cloud API is unavailable.
    _showInWebBrowserCommand = hostCommand([](auto& ops, const HostPtr& host) { ops.DoShowCloudDocumentHostInWebBrowser()(host); },
                                           [this] { return _isInternetAvailable; });
    _saveDocumentHostCommand = hostCommand([](auto& ops, const HostPtr& host) { ops.DoSaveDocumentHost()(host); },
                                           [this] { return _isDiskDocumentWithUnsavedChanges; });
    // Shared by the two disk document commands. The first flag tells the kind of document, the
    // second that the API is reachable and no operation is attached to the host.
    auto diskCloudAction = [this] { return _isDiskDocumentUploadAllowed && _isEnabledDiskDocumentCloudActions; };
    _uploadDocumentHostCommand = hostCommand(
        [](auto& ops, const HostPtr& host) {
            if (ops.DoUploadDocumentHost())
                ops.DoUploadDocumentHost()(host);
        },
        diskCloudAction);
    _shareDiskDocumentHostCommand =
        hostCommand([](auto& ops, const HostPtr& host) { ops.DoUploadAndShareDocumentHost()(host); }, diskCloudAction);
    // Unlike the disk commands, this one does not depend on a running operation, only on being
    // online.
    _shareCloudDocumentHostCommand = hostCommand(
        [](auto& ops, const HostPtr& host) {
            if (ops.DoShareDocumentHost())
                ops.DoShareDocumentHost()(host);
        },
        [this] { return _isEnabledCloudDocumentCloudActions; });
    // Has no condition beyond the host, so going offline does not disable it.
    _uploadAndShareDocumentHostCommand =
        hostCommand([](auto& ops, const HostPtr& host) { ops.DoUploadAndShareDocumentHost()(host); });
    _manageCollaboratorsCommand =
        hostCommand([](auto& ops, const HostPtr& host) { ops.DoManageCollaboratorsForDocumentHost()(host); },
                    [this] { return _isEnabledCloudDocumentCloudActions; });
    // With a single host in the window the flag is false and the command stays disabled.
    _openInNewWindowCommand = hostCommand(
        [this](auto&, const HostPtr&) { FireAndForget(OpenInNewWindow(_uiGuard.Token()), QStringLiteral("Unable to open a new window")); },
        [this] { return _isAnyOtherDocumentHostsOpen; });
    // The clipboard copies open documents only.
    _copyDocumentCommand = hostCommand(
        [this](auto&, const HostPtr&) { FireAndForget(CopyDocument(_uiGuard.Token()), QStringLiteral("Unable to copy the document")); },
        [this] { return HasOpenDocument(); });
    _reportDocumentHostCommand = hostCommand([this](auto&, const HostPtr& host) {
        FireAndForget(_ticketService->RaiseDocumentHostIssue(host), QStringLiteral("Unable to report the document"));
    });
}

// Stricter than having a host, since a host may have no Doc yet.
bool DocumentActionViewItem::HasOpenDocument() const { return _documentHost && _documentHost->Doc() != nullptr; }

// Only stores and announces the value. Moving subscriptions to the new host and refreshing the
// commands happens in OnOwnPropertyChanged.
void DocumentActionViewItem::SetDocumentHost(HostPtr value) { SetValue(_documentHost, std::move(value), "DocumentHost"); }

// Work receives the item as an argument, so callers that may run late need not capture this, which
// could be gone by then.
void DocumentActionViewItem::OnUIThread(std::function<void(DocumentActionViewItem&)> work, bool)
{
    _uiGuard.Run(Services::UIThreadPost(*_uiThreadService), std::move(work));
}

// The centre of the dependencies between flags and commands. A flag that a command newly depends
// on needs its refresh here, or the command keeps its old enabled state.
void DocumentActionViewItem::OnOwnPropertyChanged(const QString& name)
{
    // The name is copied into the lambda because the reference may not last until the work runs.
    OnUIThread([name](DocumentActionViewItem& self) {
        if (name == u"DocumentHost") {
            FireAndForget(SynchroniseActiveDocumentHost(self._uiGuard.Token()), QStringLiteral("Unable to follow the document host"));
            // Every host command depends on having one.
            for (auto* command : {&self.CloseDocumentHostCommand(), &self.CloseAllOtherDocumentHostsCommand(),
                                  &self.SendDocumentHostToDocumentBuilderCommand(),
                                  &self.ShowDiskDocumentHostInFileExplorerCommand(),
                                  &self.ShowCloudDocumentHostInWebBrowserCommand(), &self.SaveDocumentHostCommand(),
                                  &self.UploadDocumentHostCommand(), &self.ShareDiskDocumentHostCommand(),
                                  &self.ShareCloudDocumentHostCommand(), &self.UploadAndShareDocumentHostCommand(),
                                  &self.ManageCollaboratorsForDocumentHostCommand(), &self.OpenInNewWindowCommand(),
                                  &self.CopyDocumentCommand(), &self.ReportDocumentHostCommand()})
                command->Refresh();
        } else if (name == u"IsInternetAvailable") {
            // Comes before the action flags, which combine the connection with this API flag.
            self.SynchroniseIsKestrovaCloudApiAvailable();
            self.SynchroniseDocumentActionProperties();
            self.ShowCloudDocumentHostInWebBrowserCommand().Refresh();
        } else if (name == u"IsKestrovaCloudApiAvailable") {
            self.SynchroniseDocumentActionProperties();
        } else if (name == u"IsCloudDocument" || name == u"IsDiskDocumentWithUnsavedChanges") {
            self.SaveDocumentHostCommand().Refresh();
        } else if (name == u"IsAnyOtherDocumentHostsOpen") {
            // Both commands require a second host in the window.
            self.CloseAllOtherDocumentHostsCommand().Refresh();
            self.OpenInNewWindowCommand().Refresh();
        } else if (name == u"IsDiskDocumentUploadAllowed" || name == u"IsEnabledDiskDocumentCloudActions") {
            self.UploadDocumentHostCommand().Refresh();
            self.ShareDiskDocumentHostCommand().Refresh();
        } else if (name == u"IsEnabledCloudDocumentCloudActions") {
            self.ShareCloudDocumentHostCommand().Refresh();
            self.ManageCollaboratorsForDocumentHostCommand().Refresh();
        }
    });
}

void DocumentActionViewItem::OnDocumentHostPropertyChanged(const QString& name)
{
    OnUIThread([name](DocumentActionViewItem& self) {
        // The host can be cleared between the notification and this work, and nothing is then left
        // to read.
        if (!self._documentHost)
            return;
        if (name == u"IsCloud") {
            // The kind of document is brought up to date first, because the permissions below are
            // computed from it.
            self.SynchroniseIsCloudDocument();
            self.SynchroniseIsDiskDocumentWithUnsavedChanges();
            self.SynchroniseDocumentActions();
            // A disk document that has become a cloud one now has a record to follow, which the
            // earlier initialisation skipped.
            if (self._isCloudDocument)
                FireAndForget(InitialiseCloudFlow(self._uiGuard.Token()), QStringLiteral("Unable to follow the cloud document"));
        } else if (name == u"IsBusy") {
            self.SynchroniseIsBusy();
        } else if (name == u"IsUploadError") {
            self.SynchroniseIsError();
        } else if (name == u"Doc") {
            // Permissions are read from the Doc and copying needs one, so both depend on this
            // change.
            self.SynchroniseDocumentActions();
            self.CopyDocumentCommand().Refresh();
        } else if (name == u"OperationManager") {
            // An attached operation blocks uploading and sharing a disk document, so starting or
            // ending one changes that flag.
            self.SynchroniseDocumentActionProperties();
        } else if (name == u"IsUnsavedChanges") {
            self.SynchroniseIsDiskDocumentWithUnsavedChanges();
        }
    });
}

void DocumentActionViewItem::OnCloudStateChanged(const QString& name)
{
    // Filtered before posting, so unrelated cloud changes put no work on the UI thread.
    if (name != u"IsAvailableOnlineApi")
        return;
    OnUIThread([](DocumentActionViewItem& self) { self.SynchroniseIsKestrovaCloudApiAvailable(); });
}

// Moves the subscriptions from the previous host to the current one and then recomputes the state.
// It takes a weak token because the item may be destroyed while the coroutine is suspended.
SharedTask<void> DocumentActionViewItem::SynchroniseActiveDocumentHost(WeakAlive alive)
{
    {
        // The lock lives only in this block, so the coroutine does not hold it while waiting.
        // Nothing reached through self may be used after the block.
        auto locked = alive.lock();
        if (!locked)
            co_return;
        auto& self = **locked;
        // The old host and its document record are released first; otherwise their changes would
        // still reach this item as if they belonged to the new host.
        if (self._lastDocumentHost) {
            self._hostConnection = {};
            if (self._documentSubscription) {
                self._documentSubscription->Dispose();
                self._documentSubscription.reset();
            }
        }
        if (self._documentHost) {
            self._hostConnection = self._documentHost->PropertyChanged.Subscribe(
                [&self](const QString& name) { self.OnDocumentHostPropertyChanged(name); });
        }
        self._lastDocumentHost = self._documentHost;
    }
    auto initialising = InitialiseFlow(alive);
    co_await std::move(initialising);
    // Locked afresh, as the item may have gone during the wait.
    auto locked = alive.lock();
    if (!locked)
        co_return;
    auto& self = **locked;
    // The order matters: the permissions set by SynchroniseDocumentActions use the cloud flag.
    self.SynchroniseIsCloudDocument();
    self.SynchroniseIsDiskDocumentWithUnsavedChanges();
    self.SynchroniseDocumentActions();
    self.SynchroniseDocumentActionProperties();
}

SharedTask<void> DocumentActionViewItem::Initialise() { return InitialiseFlow(_uiGuard.Token()); }

SharedTask<void> DocumentActionViewItem::InitialiseCloud() { return InitialiseCloudFlow(_uiGuard.Token()); }

// Resets the collaborators and, for a cloud host, starts following its document. A missing or disk
// host ends after the reset.
SharedTask<void> DocumentActionViewItem::InitialiseFlow(WeakAlive alive)
{
    {
        auto locked = alive.lock();
        if (!locked)
            co_return;
        auto& self = **locked;
        // A load still running belongs to the previous state.
        ++self._collaboratorsGeneration;
        // Emptied before the host is tested, so that a disk document does not inherit the users of
        // a cloud document shown before it.
        self._collaborators.Clear();
        if (!self._documentHost || !self._documentHost->IsCloud())
            co_return;
    }
    auto following = InitialiseCloudFlow(alive);
    co_await std::move(following);
}

// Asks the repository for the host's document and subscribes to its records. Failures are logged
// and end the flow, leaving the item without a new subscription.
SharedTask<void> DocumentActionViewItem::InitialiseCloudFlow(WeakAlive alive)
{
    HostPtr host;
    // Declared outside the block so that the request starts under the lock but is awaited without
    // it.
    SharedTask<Cloud::CacheStream<Cloud::CachedDocument>> getting;
    {
        auto locked = alive.lock();
        if (!locked)
            co_return;
        auto& self = **locked;
        host = self._documentHost;
        if (!host || self._disposed)
            co_return;
        // The call itself may throw before there is a task to await, so it has its own handler
        // besides the one around co_await.
        try {
            getting = self._dataRepository->GetDocument(host->CloudId());
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("Unable to read the cloud document"));
            co_return;
        }
    }
    Cloud::CacheStream<Cloud::CachedDocument> stream;
    try {
        stream = co_await std::move(getting);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to read the cloud document"));
        co_return;
    }
    // A null stream or an item disposed during the wait ends here too, so no subscription is made
    // after Dispose has released them.
    auto locked = alive.lock();
    // Another host came meanwhile: its own initialisation follows it.
    if (!locked || !stream || (*locked)->_documentHost != host || (*locked)->_disposed)
        co_return;
    auto& self = **locked;
    // Another flow for the same host may have subscribed first; without this, each record would be
    // handled twice.
    if (self._documentSubscription)
        self._documentSubscription->Dispose();
    // Captures the weak token and not the item, since the stream may deliver a record after the
    // item is gone.
    self._documentSubscription = stream->Subscribe([alive](const Cloud::CachedDocument& document) {
        auto current = alive.lock();
        if (!current)
            return;
        (*current)->OnUIThread([document](DocumentActionViewItem& item) {
            // Each record makes the loads before it outdated. If two records get generations 5 and
            // 6 and the pictures for 5 arrive last, 5 no longer matches and they are dropped.
            const uint64_t generation = ++item._collaboratorsGeneration;
            FireAndForget(OnDocumentChanged(item._uiGuard.Token(), document, generation),
                          QStringLiteral("Unable to show the cloud document's users"));
        });
    });
}

// Shows the owner at once, then loads the users' pictures, which are applied only if the
// generation is still current.
SharedTask<void> DocumentActionViewItem::OnDocumentChanged(WeakAlive alive, Cloud::CachedDocument document,
                                                           uint64_t generation)
{
    SharedTask<QList<QImage>> loading;
    {
        auto locked = alive.lock();
        if (!locked)
            co_return;
        auto& self = **locked;
        // Set before the null check, so a missing record shows the text for an unknown owner and
        // not the previous name.
        self.SetValue(self._documentOwner, OwnerName(document), "DocumentOwner");
        if (!self._documentHost)
            co_return;
        // No record for this user (another signed in, say): nobody to show,
        // and the service is not asked for a document that may not be theirs.
        if (!document) {
            if (self._collaboratorsGeneration == generation)
                self.ApplyCollaborators({});
            co_return;
        }
        try {
            loading = self._documentResourceService->GetUserProfiles(self._documentHost->CloudId());
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("Unable to load the document's users"));
            co_return;
        }
    }
    QList<QImage> pictures;
    try {
        pictures = co_await std::move(loading);
    } catch (...) {
        // The users shown stay as they were.
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to load the document's users"));
        co_return;
    }
    auto locked = alive.lock();
    // InitialiseFlow raises the generation as well, so this also rejects pictures requested for an
    // earlier host.
    if (!locked || (*locked)->_collaboratorsGeneration != generation)
        co_return;
    (*locked)->ApplyCollaborators(std::move(pictures));
}

// Replaces the whole list, then updates the two values derived from it. Clearing and adding change
// the observed collection, so the permissions are recomputed along the way.
void DocumentActionViewItem::ApplyCollaborators(QList<QImage> pictures)
{
    _collaborators.Clear();
    for (auto& picture : pictures)
        _collaborators.Add(std::move(picture));
    // A null image stands for having no collaborator.
    SetFirstCollaborator(_collaborators.IsEmpty() ? QImage() : _collaborators[0]);
    // Counts pictures, not the users in the record: 12 pictures give "9+", one gives no text.
    SetCollaboratorsOverlayText(OverlayText(_collaborators.Count()));
    // Views bound by name see the new list as one change.
    RaisePropertyChanged(u"Collaborators");
}

void DocumentActionViewItem::SetFirstCollaborator(QImage value)
{
    // Only null against null is treated as unchanged. Images are not compared, so setting an equal
    // picture still notifies.
    if (value.isNull() && _firstCollaborator.isNull())
        return;
    _firstCollaborator = std::move(value);
    RaisePropertyChanged(u"FirstCollaborator");
}

void DocumentActionViewItem::SetCollaboratorsOverlayText(std::optional<QString> value)
{
    if (value == _collaboratorsOverlayText)
        return;
    _collaboratorsOverlayText = std::move(value);
    RaisePropertyChanged(u"CollaboratorsOverlayText");
}

// Recomputes the permission flags from the host's Doc, the cloud flag and the collaborators. It
// has to run again whenever one of these changes.
void DocumentActionViewItem::SynchroniseDocumentActions()
{
    OnUIThread([](DocumentActionViewItem& self) {
        // Held in a local so that all the reads below use the same document, or none.
        const auto doc = self._documentHost ? self._documentHost->Doc() : nullptr;
        const auto permissions =
            ComputePermissions(doc != nullptr, doc && doc->HasAccess(), doc && doc->IsSharable(),
                               doc && doc->DataEditor().IsReadOnly(), self._isCloudDocument, !self._collaborators.IsEmpty());
        // Depends on the cloud flag alone, so it is true even without a host. The commands using
        // it are still disabled then, because they require a host.
        self.SetValue(self._isDiskDocumentUploadAllowed, !self._isCloudDocument, "IsDiskDocumentUploadAllowed");
        self.SetValue(self._isCloudDocumentShareAllowed, permissions.IsShareAllowed, "IsCloudDocumentShareAllowed");
        self.SetValue(self._isCloudDocumentReadOnly, permissions.IsReadOnly, "IsCloudDocumentReadOnly");
        self.SetValue(self._isCloudDocumentManageCollaboratorsAllowed, permissions.IsManageCollaboratorsAllowed,
                      "IsCloudDocumentManageCollaboratorsAllowed");
    });
}

// Both kinds of action need the connection and the API; disk documents also need a host free of
// operations. Online with an operation running, the disk flag is false and the cloud flag true.
void DocumentActionViewItem::SynchroniseDocumentActionProperties()
{
    const bool online = _isInternetAvailable && _isKestrovaCloudApiAvailable;
    // A missing host counts as having no operation, and the host rule of the commands covers that
    // case.
    const bool noOperation = !_documentHost || _documentHost->OperationManager() == nullptr;
    SetValue(_isEnabledDiskDocumentCloudActions, online && noOperation, "IsEnabledDiskDocumentCloudActions");
    SetValue(_isEnabledCloudDocumentCloudActions, online, "IsEnabledCloudDocumentCloudActions");
}

// Without a host the flag is false, so an empty item is treated as a disk document.
void DocumentActionViewItem::SynchroniseIsCloudDocument()
{
    OnUIThread([](DocumentActionViewItem& self) {
        self.SetValue(self._isCloudDocument, self._documentHost && self._documentHost->IsCloud(), "IsCloudDocument");
    });
}

void DocumentActionViewItem::SynchroniseIsBusy()
{
    OnUIThread([](DocumentActionViewItem& self) {
        self.SetValue(self._isBusy, self._documentHost && self._documentHost->IsBusy(), "IsBusy");
    });
}

void DocumentActionViewItem::SynchroniseIsError()
{
    OnUIThread([](DocumentActionViewItem& self) {
        self.SetValue(self._isError, self._documentHost && self._documentHost->IsUploadError(), "IsError");
    });
}

void DocumentActionViewItem::SynchroniseIsDiskDocumentWithUnsavedChanges()
{
    // Takes the host's flag as it is, without looking at IsCloud, and is false when there is no
    // host.
    SetValue(_isDiskDocumentWithUnsavedChanges, _documentHost && _documentHost->IsUnsavedChanges(),
             "IsDiskDocumentWithUnsavedChanges");
}

void DocumentActionViewItem::SynchroniseIsInternetConnection()
{
    SetValue(_isInternetAvailable, _operatingSystemInfo->HasInternetConnection(), "IsInternetAvailable");
}

void DocumentActionViewItem::SynchroniseIsKestrovaCloudApiAvailable()
{
    const auto& cloud = _appModelUser->Cloud();
    // Combined with the connection so that going offline clears the flag at once, even if the
    // cloud state still reports the API as available.
    SetValue(_isKestrovaCloudApiAvailable, _isInternetAvailable && cloud && cloud->IsAvailableOnlineApi(),
             "IsKestrovaCloudApiAvailable");
}

void DocumentActionViewItem::SynchroniseIsAnyOtherDocumentHostsOpen()
{
    // The count covers every host in the window, so one host gives false and two give true.
    SetValue(_isAnyOtherDocumentHostsOpen, _appModelWindow->DocumentHosts()->Count() > 1, "IsAnyOtherDocumentHostsOpen");
}

void DocumentActionViewItem::SynchroniseIsAnyRecentlyClosedDocumentHosts()
{
    // Only whether the list is empty matters here, not what it holds.
    SetValue(_isAnyRecentlyClosedDocumentHosts, !_tabPersistenceService->RecentlyClosedDocumentHosts().isEmpty(),
             "IsAnyRecentlyClosedDocumentHosts");
}

// Puts the host's document on the clipboard and then shows a timed banner. It ends silently when
// the item or its document is gone.
SharedTask<void> DocumentActionViewItem::CopyDocument(WeakAlive alive)
{
    SharedTask<void> copying;
    std::shared_ptr<Services::IUIBannerStackService> banners;
    {
        auto locked = alive.lock();
        if (!locked)
            co_return;
        auto& self = **locked;
        auto doc = self._documentHost ? self._documentHost->Doc() : nullptr;
        if (!doc)
            co_return;
        // Kept as a shared pointer of its own, so the banner can still be shown if the item is
        // destroyed while the copy runs.
        banners = self._bannerStackService;
        try {
            copying = self._clipboardService->ClearAndSetDocuments({std::move(doc)});
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("Unable to copy the document"));
            co_return;
        }
    }
    // One handler covers both steps. If the copy fails, the banner is skipped and the error is
    // logged.
    try {
        co_await std::move(copying);
        auto configuration = Services::SimpleBannerConfiguration(
            QStringLiteral("Clipboard"),
            Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("CopyBannerMessage")),
            Services::BannerLifecycle::Timed, kClipboardBannerTimeToLive);
        configuration = Services::BannerStackExtensions::WithAquaStyle(std::move(configuration));
        configuration = Services::BannerStackExtensions::WithWhiteTickIcon(std::move(configuration));
        banners->AddOrUpdateBanner(configuration);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to copy the document"));
    }
}

// Passes the current host to the window service. Errors are not caught here but travel with the
// task to the FireAndForget call that started it.
SharedTask<void> DocumentActionViewItem::OpenInNewWindow(WeakAlive alive)
{
    SharedTask<bool> opening;
    {
        auto locked = alive.lock();
        if (!locked || !(*locked)->_documentHost)
            co_return;
        // The task is taken out of the block, so waiting for the new window holds neither the lock
        // nor the item.
        opening = (*locked)->_newWindowService->TryCreateDocumentHostInNewWindow((*locked)->_documentHost);
    }
    (void)co_await std::move(opening);
}

// Releases the subscriptions and the host; a second call does nothing.
void DocumentActionViewItem::Dispose()
{
    if (_disposed)
        return;
    // Set first, because a cloud flow still waiting checks it on resuming and must not subscribe
    // again.
    _disposed = true;
    if (_documentSubscription) {
        _documentSubscription->Dispose();
        _documentSubscription.reset();
    }
    _hostsConnection = {};
    _recentlyClosedConnection = {};
    _hostConnection = {};
    // The item's subscription to its own changes is left in place, so clearing the host goes
    // through OnOwnPropertyChanged and refreshes the host commands, which are then disabled.
    SetDocumentHost(nullptr);
    _collaboratorsConnection = {};
    _internetConnection = {};
    _cloudConnection = {};
}

} // namespace Kestrova::Views::Workspace::Chrome
