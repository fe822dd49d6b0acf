/*
 * Closes, reopens, selects and names the tabs of a window, and closes a previous user's cloud tabs
 * when the user changes. Closing requests for a given tab funnel through CloseOnce, which guards
 * against repeats with _closingHosts and hands over to CloseDocument, where the selection moves
 * away before the document is disposed. Prompting variants ask the save service first and give it
 * CloseWithoutPromptAction as the way to close. The flows are coroutines that hold the part, and
 * mostly its owner, across their awaits, while event handlers hold weak pointers and hop to the UI
 * thread before acting. Start must follow construction, and Detach cuts the ties to the owner.
 */
#include "Kv.App/Views/Workspace/WorkspaceTabsPart.h"
#include "Kv.App/Views/Workspace/WorkspaceNotifier.h"

#include "Kv.App/Services/Contracts/IDocumentsController.h"
#include "Kv.App/Services/Contracts/IFileSystemService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/WindowManagement/INewWindowService.h"
#include "Kv.App/Views/Workspace/Chrome/TabMoveDetails.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostQueryService.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"
#include "Kv.DataModel/Services/Tabs/ITabPersistenceService.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Workspace {

using Controllers::ContextResponseType;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::FireAndForget;

namespace {

// An empty result stands for nobody signed in, which CloseCloudDocumentsOfAnotherUser relies on
// when it compares the previous user with the present one.
QString SignedInUserIdOf(const AppData::User::IAppCloudState& cloud)
{
    const auto user = cloud.User();
    return user ? user->Id() : QString();
}
} // namespace

WorkspaceTabsPart::WorkspaceTabsPart(TabsServices services, Owner owner)
    : _services(std::move(services)), _owner(std::move(owner))
{
    // Read from _services, since the parameter has already been moved from. The table order
    // decides which name is thrown: with both Window and Files missing, the exception names
    // Window. Metrics is left out because it is optional.
    const std::pair<const void*, const char*> required[] = {
        {_services.UIThread.get(), "UIThread"},
        {_services.Workspace.get(), "Workspace"},
        {_services.DocumentHosts.get(), "DocumentHosts"},
        {_services.DocumentHostQuery.get(), "DocumentHostQuery"},
        {_services.Window.get(), "Window"},
        {_services.TabPersistence.get(), "TabPersistence"},
        {_services.DocumentsController.get(), "DocumentsController"},
        {_services.Files.get(), "Files"},
        {_services.DocumentSave.get(), "DocumentSave"},
        {_services.FileSystem.get(), "FileSystem"},
        {_services.AppModelApp.get(), "AppModelApp"},
        {_services.NewWindow.get(), "NewWindow"},
    };
    for (const auto& [service, name] : required) {
        if (!service)
            throw Shared::Diagnostics::ArgumentNullException(QString::fromLatin1(name));
    }
}

void WorkspaceTabsPart::Start()
{
    // Dropping earlier subscriptions first keeps a repeated call from handling each event twice.
    _connections.clear();
    // Weak pointers exist only once a shared_ptr owns the part, so this subscribing cannot move
    // into the constructor.
    const auto weak = weak_from_this();
    _connections.push_back(
        Notifier(*_services.AppModelApp).PropertyChanged.Subscribe([this, weak](const QString& name) {
            // Files that arrived during the default-app check open once it ends.
            if ((name.isEmpty() || name == u"IsSelectingDefaultApplication") &&
                !_services.AppModelApp->IsSelectingDefaultApplication() && IsOwnerActive() && !_startupQueue.isEmpty()) {
                // The queue is drained from a callback on the UI thread service, not inside the
                // notification itself. The weak pointer is locked again there because the part may
                // have gone in between.
                _services.UIThread->Invoke([weak] {
                    if (auto self = weak.lock())
                        FireAndForget(self->DrainStartupQueue(), QStringLiteral("Unable to open the queued files"));
                }, true);
            }
        }));
    // Names are brought up to date before TabsChanged is raised, so a listener that reads TabNames
    // sees the new strip.
    _connections.push_back(Tabs()->CollectionChanged.Subscribe([this](const auto&...) {
        SynchroniseTabNames();
        if (_owner.TabsChanged)
            _owner.TabsChanged();
    }));
    // Picks up the tabs that were already in the strip before the subscription was made.
    SynchroniseTabNames();
}

// Emptying the owner makes its callbacks read as absent: later notifications are skipped,
// IsOwnerActive answers false and HoldOwner returns null. A flow already running still has the
// owner it took at its start.
void WorkspaceTabsPart::Detach()
{
    _connections.clear();
    _tabConnections.clear();
    _signedInUserConnection.Disconnect();
    _owner = {};
}

const std::shared_ptr<AppData::Window::AppModelWindow::DocumentHostCollection>& WorkspaceTabsPart::Tabs() const
{
    return _services.Window->DocumentHosts();
}

void WorkspaceTabsPart::TrackSaveEvent(Enumerations::CampaignSaveEvent saveEvent) const
{
    if (_owner.TrackSaveEvent)
        _owner.TrackSaveEvent(saveEvent);
}

// The displayed tab

bool WorkspaceTabsPart::SetDisplayedHost(HostPtr host)
{
    // Setting the same host again leaves the generation alone, so awaits in progress for that tab
    // stay valid.
    if (host == _displayedHost)
        return false;
    // A flow that remembered generation 4 before an await finds 5 afterwards, so
    // IsCurrentGeneration(4) is false and it can tell that its tab is no longer displayed.
    ++_generation;
    _displayedHost = std::move(host);
    return true;
}

bool WorkspaceTabsPart::IsDisplayedHostLoading() const
{
    return _displayedHost && _loadingHosts.contains(_displayedHost.get());
}

void WorkspaceTabsPart::SetLoading(const HostPtr& host, bool loading)
{
    if (loading)
        _loadingHosts.insert(host.get());
    else
        _loadingHosts.remove(host.get());
    // The tab's own flag is what the workspace and the tab strip show.
    if (host)
        host->SetIsLoading(loading);
    if (_owner.LoadingChanged)
        _owner.LoadingChanged();
}

// Rebuilds both the name list and the per-tab subscriptions from the strip as it is now, so it can
// be called after any change to either. TabNamesChanged is raised only when the resulting list
// differs.
void WorkspaceTabsPart::SynchroniseTabNames()
{
    _tabConnections.clear();
    QStringList names;
    for (const auto& host : *Tabs()) {
        // An empty host still contributes an empty name, which keeps positions in TabNames equal
        // to positions in the strip.
        names << (host ? host->DisplayName() : QString());
        if (!host)
            continue;
        // A tab's name follows its document once that is loaded.
        _tabConnections.push_back(Notifier(*host).PropertyChanged.Subscribe([weak = weak_from_this()](const QString& name) {
            // An empty property name means that everything may have changed, so it passes the
            // filter along with the two names that can alter the shown text.
            if (!name.isEmpty() && name != u"DisplayName" && name != u"Doc")
                return;
            if (auto self = weak.lock()) {
                // Rebuilding clears _tabConnections, including the subscription this handler was
                // called through, so the work is handed to the UI thread service instead of being
                // called from here.
                self->_services.UIThread->Invoke([weak] {
                    if (auto inner = weak.lock())
                        inner->SynchroniseTabNames();
                }, false);
            }
        }));
    }
    // The comparison covers order as well as text: moving a tab turns [A, B] into [B, A] and is
    // reported, while a document change that keeps the name is not.
    if (names == _tabNames)
        return;
    _tabNames = std::move(names);
    if (_owner.TabNamesChanged)
        _owner.TabNamesChanged();
}

// Selecting and moving

void WorkspaceTabsPart::SelectNext() { _services.Workspace->SelectNextDocumentHostWithWrap(); }

void WorkspaceTabsPart::SelectPrevious() { _services.Workspace->SelectPreviousDocumentHostWithWrap(); }

void WorkspaceTabsPart::Select(int index)
{
    if (auto host = TabAt(index))
        _services.Workspace->SetDocumentHostById(host->DocId());
}

WorkspaceTabsPart::HostPtr WorkspaceTabsPart::TabAt(int index) const
{
    const auto& tabs = Tabs();
    // Indexes outside the strip give null instead of failing: with three tabs, 0 to 2 are valid,
    // and -1 or 3 make Select do nothing.
    return index >= 0 && index < tabs->Count() ? tabs->At(index) : nullptr;
}

bool WorkspaceTabsPart::CanAcceptTabMove(const Chrome::TabMoveDetails& details) const
{
    return Chrome::TabMove::CanAccept(&details, *_services.DocumentHosts);
}

WorkspaceTabsPart::SharedTask<bool> WorkspaceTabsPart::MoveDocumentHost(std::shared_ptr<Chrome::TabMoveDetails> details)
{
    return Chrome::TabMove::Move(std::move(details), _services.Workspace, _services.DocumentHosts);
}

// Closing

WorkspaceTabsPart::SharedTask<void> WorkspaceTabsPart::CloseDocument(QUuid docId)
{
    // Keeps the members usable after each await, even if the last outside reference to the part is
    // dropped meanwhile.
    auto self = shared_from_this();
    auto owner = HoldOwner();
    // Disposing the document waits in a nested event loop, which deletes
    // what was let go before it; the control that asked (a tab's close
    // button, whose tab goes) has to be out of its handler first.
    auto yielding = _services.UIThread->InvokeAsync(Services::IUIThreadService::Action([] {}), true);
    co_await std::move(yielding);
    // Taken after the yield, because the strip may have changed while this flow was suspended.
    const QList<HostPtr> hosts = Tabs()->ToList();
    const auto count = hosts.size();
    if (count == 0) {
        Logger::AsWarning(
            QStringLiteral("WorkspaceViewModel.CloseContextDoc() - Attempting to close document when doc count is 0"))
            .Write();
        co_return;
    }
    const auto shown = _owner.ShownDocument ? _owner.ShownDocument() : nullptr;
    if (count == 1) {
        _services.Workspace->SetDocumentHostById(std::nullopt);
    } else if (shown && shown->DocId() == docId) {
        // The selection moves before the document is disposed, so the workspace is not left
        // showing it. With tabs A, B, C, closing a shown C selects B at index 1, since SelectNext
        // would wrap round to A; closing a shown A or B selects the tab to its right. Closing a
        // tab that is not shown leaves the selection as it is.
        if (hosts.last()->DocId() == docId)
            _services.Workspace->SetDocumentHostById(hosts.at(count - 2)->DocId());
        else
            SelectNext();
    }
    const QUuid permit = _services.DocumentsController->GetLicenseToKill(docId);
    // The controller removes the tab; awaited here so that the window's list
    // changes on this, the UI, thread.
    co_await _services.DocumentsController->KillContextDoc(docId, permit);
    // Reached only when the disposal succeeded; an exception from the controller passes to the
    // caller without this notification.
    if (_owner.DocumentClosed)
        _owner.DocumentClosed();
}

WorkspaceTabsPart::SharedTask<void> WorkspaceTabsPart::CloseOnce(HostPtr documentHost, bool recordAsClosed)
{
    if (!documentHost)
        co_return;
    auto self = shared_from_this();
    // Closing is not idempotent: a second close of the same tab, while the
    // first runs or after it, records and disposes nothing.
    if (_closingHosts.contains(documentHost.get()) || !Tabs()->Contains(documentHost))
        co_return;
    // Entered before the first await, so a second request arriving while this one is suspended is
    // turned away by the check above. The raw pointer stays valid because the documentHost
    // parameter holds the tab for the whole coroutine.
    _closingHosts.insert(documentHost.get());
    std::exception_ptr failure;
    try {
        if (recordAsClosed) {
            _services.TabPersistence->AddClosedDocumentHost(Services::ClosedDocumentHostData(
                documentHost->CloudId(), documentHost->UniqueDocId(), documentHost->DisplayName(),
                documentHost->SourceFileAccessToken()));
        }
        co_await CloseDocument(documentHost->DocId());
    } catch (...) {
        // The failure is kept and thrown again below so that the entry in _closingHosts is removed
        // on both paths. Left in place, it would block any later attempt to close this tab.
        failure = std::current_exception();
    }
    _closingHosts.remove(documentHost.get());
    if (failure)
        std::rethrow_exception(failure);
}

WorkspaceTabsPart::SharedTask<void> WorkspaceTabsPart::CloseWithoutSavePrompt(HostPtr documentHost)
{
    return CloseOnce(std::move(documentHost), true);
}

WorkspaceTabsPart::SharedTask<void> WorkspaceTabsPart::CloseDocumentHost(HostPtr documentHost, bool isSavePromptAllowed)
{
    // Checked here as well as in CloseOnce, because otherwise a second click during a close would
    // bring up the save question again.
    if (!documentHost || _closingHosts.contains(documentHost.get()))
        co_return;
    auto self = shared_from_this();
    auto owner = HoldOwner();
    // Cloud documents close without the question, whatever the caller allows.
    if (!isSavePromptAllowed || documentHost->IsCloud()) {
        co_await CloseWithoutSavePrompt(documentHost);
        co_return;
    }
    using Shared::Services::Localization::Localizer;
    const bool close = co_await _services.DocumentSave->SaveDocumentWithDiscardPrompt(
        documentHost, Localizer::Localize(QStringLiteral("SaveChangesQuestion")),
        Localizer::Localize(QStringLiteral("SaveChangesQuestionDescription")), Localizer::Localize(QStringLiteral("Save")),
        Localizer::Localize(QStringLiteral("Ignore")), Localizer::Localize(QStringLiteral("Cancel")));
    if (close)
        co_await CloseWithoutSavePrompt(documentHost);
}

Services::IDocumentSaveService::CustomSaveAction WorkspaceTabsPart::CloseWithoutPromptAction()
{
    // Holds the part weakly, so an action kept by the save service does not prolong its life. If
    // the part is gone, the caller still gets a task it can await, one that does nothing.
    return [weak = weak_from_this()](std::shared_ptr<Services::IDocumentHost> host) {
        auto that = weak.lock();
        return that ? CloseAndAnswer(that, std::move(host)) : CloseAndAnswer(nullptr, nullptr);
    };
}

// Static, with the part passed by value, so the coroutine itself owns the reference while it runs
// and does not depend on the closure that started it.
WorkspaceTabsPart::SharedTask<void> WorkspaceTabsPart::CloseAndAnswer(std::shared_ptr<WorkspaceTabsPart> self, HostPtr host)
{
    if (self)
        co_await self->CloseWithoutSavePrompt(std::move(host));
}

WorkspaceTabsPart::SharedTask<void> WorkspaceTabsPart::CloseDocumentHosts(QList<HostPtr> documentHosts)
{
    auto self = shared_from_this();
    auto owner = HoldOwner();
    QSet<QUuid> ids;
    for (const auto& host : documentHosts) {
        if (host)
            ids.insert(host->DocId());
    }
    QList<HostPtr> loaded;
    // Matches by document id against the loaded documents, so a requested tab that is not among
    // them is neither prompted for nor closed here.
    for (const auto& host : _services.DocumentHosts->GetLoadedDocuments()) {
        if (ids.contains(host->DocId()))
            loaded << host;
    }
    // A named action: g++ 12 mishandles closures made inside a co_await.
    const auto action = CloseWithoutPromptAction();
    co_await _services.DocumentSave->SaveDocumentsWithPrompt(loaded, action);
}

// Returns false when the prompt was not carried through, and then leaves the unprompted tabs open.
// With A excepted, B loaded and C still loading, B goes through the prompt and C is closed
// afterwards by the second loop.
WorkspaceTabsPart::SharedTask<bool> WorkspaceTabsPart::CloseAllDocs(QList<HostPtr> except)
{
    auto self = shared_from_this();
    auto owner = HoldOwner();
    QSet<QUuid> kept;
    for (const auto& host : except) {
        if (host)
            kept.insert(host->DocId());
    }
    QList<HostPtr> prompted;
    QSet<QUuid> promptedIds;
    for (const auto& host : _services.DocumentHosts->GetLoadedDocuments()) {
        if (!kept.contains(host->DocId())) {
            prompted << host;
            // Remembered by id so that a prompted tab still in the strip afterwards can be told
            // from one that was never asked about.
            promptedIds.insert(host->DocId());
        }
    }
    const auto action = CloseWithoutPromptAction();
    const bool goAhead = co_await _services.DocumentSave->SaveDocumentsWithPrompt(prompted, action);
    if (!goAhead)
        co_return false;
    // What is left of the prompted tabs failed to save: those stay. The
    // tabs never prompted for (still loading) close without a record.
    QList<QUuid> remaining;
    // The strip is read again after the prompt, as it has changed by then. Ids are collected first
    // because CloseDocument alters the strip while the closing loop runs.
    for (const auto& host : Tabs()->ToList()) {
        if (host && !kept.contains(host->DocId()) && !promptedIds.contains(host->DocId()))
            remaining << host->DocId();
    }
    for (const QUuid& id : remaining)
        co_await CloseDocument(id);
    co_return true;
}

WorkspaceTabsPart::SharedTask<void> WorkspaceTabsPart::CloseActiveWithPrompt()
{
    if (!_displayedHost)
        co_return;
    auto self = shared_from_this();
    auto owner = HoldOwner();
    auto host = _displayedHost;
    const bool close = co_await _services.DocumentSave->SaveDocumentWithDiscardPrompt(host);
    // The user may have switched tabs while the prompt was open. CloseActive closes whatever is
    // displayed, so without this comparison it could close a tab nobody was asked about.
    if (close && host == _displayedHost) {
        co_await CloseActive();
        TrackSaveEvent(Enumerations::CampaignSaveEvent::SaveWhilstClosingTab);
    }
}

WorkspaceTabsPart::SharedTask<void> WorkspaceTabsPart::CloseAllDocsAndReport(QList<HostPtr> except)
{
    auto self = shared_from_this();
    auto owner = HoldOwner();
    // Reported only when the closing went ahead, not when the prompt was cancelled.
    if (co_await CloseAllDocs(std::move(except)))
        TrackSaveEvent(Enumerations::CampaignSaveEvent::SaveWhilstClosingAllTabs);
}

WorkspaceTabsPart::SharedTask<void> WorkspaceTabsPart::CloseActive()
{
    if (!_displayedHost)
        co_return;
    auto self = shared_from_this();
    // The host is passed by value, so the close stays with this tab even though CloseDocument
    // changes which one is displayed.
    co_await CloseWithoutSavePrompt(_displayedHost);
}

WorkspaceTabsPart::SharedTask<void> WorkspaceTabsPart::ReopenLast()
{
    auto self = shared_from_this();
    auto owner = HoldOwner();
    const auto record = _services.TabPersistence->LatestClosedDocumentHost();
    if (!record)
        co_return;
    // Dropped whatever happens next, so repeated reopening walks back.
    _services.TabPersistence->RemoveLastClosedDocumentHost();
    if (record->IsCloud()) {
        // A local copy keeps the callable alive during the await, even if FollowSignedInUser
        // replaces _cloud meanwhile.
        const auto open = _cloud.OpenCloudDocument;
        if (!open) {
            Logger::AsWarning(QStringLiteral("Reopening a cloud document is not available"))
                .WithProperty(QStringLiteral("CloudId"), record->CloudId())
                .Write();
            co_return;
        }
        auto opening = open(record->CloudId(), record->DisplayName());
        co_await std::move(opening);
        co_return;
    }
    const QString token = record->SourceFileAccessToken();
    auto resolving = _services.FileSystem->GetFile(token);
    auto file = co_await std::move(resolving);
    // A file that can no longer be resolved ends the reopening quietly; its record has already
    // been dropped, so the next call tries the one before it.
    if (!file)
        co_return;
    auto userFile = Shared::Canvas::Model::Data::Storage::UserPdfFile::Create(file, record->SourceFileAccessToken());
    co_await OpenFile(userFile, true);
}

WorkspaceTabsPart::SharedTask<bool> WorkspaceTabsPart::CreateNewWindow()
{
    return _services.NewWindow->TryCreateNewWindow();
}

// A change of user

void WorkspaceTabsPart::FollowSignedInUser(CloudServices services)
{
    _cloud = std::move(services);
    const auto cloud = _cloud.CloudState;
    if (!cloud)
        return;
    // Sets the starting point for later comparisons, so it has to be read before changes are
    // followed.
    _signedInUserId = SignedInUserIdOf(*cloud);
    _signedInUserConnection = cloud->PropertyChanged.Subscribe([weak = weak_from_this()](const QString& name) {
        if (!name.isEmpty() && name != u"User")
            return;
        const auto self = weak.lock();
        if (!self)
            return;
        // Raised on the thread that set the user; the tabs are the UI thread's.
        self->_services.UIThread->Invoke([weak] {
            if (auto alive = weak.lock())
                alive->CloseCloudDocumentsOfAnotherUser();
        }, true);
    });
}

void WorkspaceTabsPart::CloseCloudDocumentsOfAnotherUser()
{
    const auto cloud = _cloud.CloudState;
    if (!cloud)
        return;
    // Stores the new id and yields the old one in a single step, so a repeated notification finds
    // both equal and stops. Going from nobody to u1 closes nothing; going from u1 to u2, or from
    // u1 to nobody, closes the cloud tabs.
    const QString previous = std::exchange(_signedInUserId, SignedInUserIdOf(*cloud));
    if (previous.isEmpty() || previous == _signedInUserId)
        return;
    // Their documents are theirs: no tab of one stays, shown or waiting to
    // load, and none is offered again among the recently closed.
    for (const auto& closed : _services.TabPersistence->RecentlyClosedDocumentHosts()) {
        if (!closed.CloudId().isEmpty())
            _services.TabPersistence->RemoveClosedDocumentHost(closed.CloudId());
    }
    // Works on a copy of the strip, since the closes started here remove tabs from it. They are
    // not awaited, so one failing does not keep the others from starting.
    for (const auto& host : Tabs()->ToList()) {
        if (host && !host->CloudId().isEmpty())
            FireAndForget(ForgetCloudDocumentHost(host), QStringLiteral("Unable to close the previous user's document"));
    }
}

WorkspaceTabsPart::SharedTask<void> WorkspaceTabsPart::ForgetCloudDocumentHost(HostPtr documentHost)
{
    // Passing false keeps the tab out of the recently closed list, from which the loop in
    // CloseCloudDocumentsOfAnotherUser has just removed the cloud entries.
    return CloseOnce(std::move(documentHost), false);
}

} // namespace Kestrova::Views::Workspace
