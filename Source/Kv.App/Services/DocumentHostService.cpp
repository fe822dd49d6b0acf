/*
 * Keeps the collection of document hosts, and brings the saved tabs and the listeners of
 * LoadedDocumentsChanged into step with it. The create methods reuse a matching host or add a new
 * one; the collection's change event then starts a save, subscribes to the host and announces it
 * if it already has a document. A host added without one is announced later, when its "Doc" change
 * has been passed to the UI thread. Removal takes a host out of the collection first and disposes
 * it afterwards, because the removal notice still needs its document.
 */
#include "Kv.App/Services/DocumentHostService.h"

// Before the document headers, whose namespaces would hide its own look-ups.
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"

#include "Kv.App/Services/DocumentHost.h"
#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Services {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::SharedTask;
using Shared::Types::Collections::CollectionChangedEventArgs;
using Shared::Types::Collections::NotifyCollectionChangedAction;

namespace {

using Args = NotifyCollectionChangedEventArgs<IDocumentHostService::HostPtr>;

// Keeps the order of the given hosts and drops null entries and those still without a document.
QList<IDocumentHostService::HostPtr> LoadedOf(const QList<IDocumentHostService::HostPtr>& hosts)
{
    QList<IDocumentHostService::HostPtr> loaded;
    for (const auto& host : hosts) {
        if (host && host->Doc())
            loaded.push_back(host);
    }
    return loaded;
}

// Clears the flag however the block is left.
class SuppressScope
{
public:
    // Leaving a scope sets the flag to false rather than to its earlier value, so scopes on one
    // flag must not be nested: the inner one would end the suppression for both.
    explicit SuppressScope(bool& flag) : _flag(flag) { _flag = true; }
    ~SuppressScope() { _flag = false; }
    SuppressScope(const SuppressScope&) = delete;
    SuppressScope& operator=(const SuppressScope&) = delete;

private:
    bool& _flag;
};

} // namespace

DocumentHostService::DocumentHostService(std::shared_ptr<DocumentHostCollection> documentHostSourceCollection,
                                         std::shared_ptr<ITabPersistenceService> tabPersistenceService,
                                         std::shared_ptr<IDocumentHostQueryService> documentHostQueryService,
                                         std::shared_ptr<IUIThreadService> uiThreadService,
                                         std::shared_ptr<IUIBannerStackService> uiBannerStackService,
                                         std::shared_ptr<::Kestrova::FileManagement::IDiskStoreOperations> diskStores,
                                         std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
                                         std::shared_ptr<AppData::IAppModelApp> appModelApp,
                                         std::shared_ptr<AppData::User::AppUserState> appUserState)
    : _documentHosts(std::move(documentHostSourceCollection))
    , _tabPersistenceService(std::move(tabPersistenceService))
    , _documentHostQueryService(std::move(documentHostQueryService))
    , _uiThreadService(std::move(uiThreadService))
    , _uiBannerStackService(std::move(uiBannerStackService))
    , _diskStores(std::move(diskStores))
    , _canvasModelUI(std::move(canvasModelUI))
    , _appModelApp(std::move(appModelApp))
    , _appUserState(std::move(appUserState))
    , _alive(std::make_shared<DocumentHostService*>(this))
{
    // The checks read the members because the parameters have been moved from. They come before
    // the subscriptions, so a missing service throws before any handler has captured this.
    Guard::IsNotNull(_documentHosts, "documentHostSourceCollection");
    Guard::IsNotNull(_tabPersistenceService, "tabPersistenceService");
    Guard::IsNotNull(_documentHostQueryService, "documentHostQueryService");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Guard::IsNotNull(_uiBannerStackService, "uiBannerStackService");
    Guard::IsNotNull(_diskStores, "diskStores");
    Guard::IsNotNull(_canvasModelUI, "canvasModelUI");
    Guard::IsNotNull(_appModelApp, "appModelApp");
    Guard::IsNotNull(_appUserState, "appUserState");

    // Hosts already in the collection are not observed.
    _collectionConnection = _documentHosts->CollectionChanged.Subscribe(
        [this](const CollectionChangedEventArgs<HostPtr>& e) { OnCollectionChanged(e); });
    _appModelConnection =
        _appModelApp->PropertyChanged.Subscribe([this](const QString& propertyName) { OnAppModelChanged(propertyName); });
}

// The handlers hold a plain pointer to this service, while the collection, the app model and the
// hosts may live on. Each connection is therefore cut here.
DocumentHostService::~DocumentHostService()
{
    _collectionConnection.Disconnect();
    _appModelConnection.Disconnect();
    for (auto& [host, connection] : _hostConnections)
        connection.Disconnect();
}

IDocumentHostService::HostPtr DocumentHostService::CreateWithoutDocument(
    QString displayName, QString cloudId, std::shared_ptr<DocumentOperationManager> operationHandler)
{
    Guard::IsNotNullOrEmpty(displayName, "displayName");
    // Held over both the search and the Add, so that two callers with the same cloud id cannot
    // each create a host. Add leads to GetLoadedDocuments, which takes the lock again if the
    // change event is raised within the call, so the lock has to be re-entrant.
    std::lock_guard lock(_lock);
    if (!cloudId.isEmpty()) {
        for (const auto& host : *_documentHosts) {
            // The existing host is returned as it stands; the display name and operation handler
            // passed in are not applied to it.
            if (host && host->CloudId() == cloudId)
                return host;
        }
    }
    auto host = std::make_shared<DocumentHost>(_diskStores, _uiBannerStackService, _appUserState, _appUserState->Cloud(),
                                               std::move(displayName), std::move(cloudId), nullptr);
    // Set before the host joins the collection, so whoever reacts to the addition already finds
    // the operation on it.
    if (operationHandler)
        host->SetOperationManager(std::move(operationHandler));
    _documentHosts->Add(host);
    return host;
}

IDocumentHostService::HostPtr DocumentHostService::CreateWithDocument(std::shared_ptr<IDocumentHost::ContextDoc> contextDoc)
{
    if (!contextDoc)
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("Value cannot be null."), QStringLiteral("contextDoc"));
    const QString displayName = contextDoc->DisplayName();
    if (displayName.isEmpty())
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("The document has no display name."),
                                                     QStringLiteral("Value"));
    std::lock_guard lock(_lock);
    // Hosts are matched by the document's unique id here, not by cloud id, so local documents are
    // recognised too. When one matches, it is returned with the document it has, and the one
    // passed in is not used.
    const QUuid uniqueDocId = contextDoc->UniqueDocId();
    for (const auto& host : *_documentHosts) {
        if (host && host->UniqueDocId() == uniqueDocId)
            return host;
    }
    auto host = std::make_shared<DocumentHost>(_diskStores, _uiBannerStackService, _appUserState, _appUserState->Cloud(),
                                               displayName, contextDoc->CloudId(), nullptr);
    // The document goes in before Add, while this service is not yet subscribed to the host. The
    // addition alone then announces it as loaded; in the reverse order the host would be added as
    // a placeholder and announced only through its "Doc" change.
    host->SetDocument(std::move(contextDoc));
    _documentHosts->Add(host);
    return host;
}

// Nothing is loaded here: the callback is only handed to the host, whose Initialise runs it. Until
// the document arrives the host sits in the collection without being announced as loaded, and the
// stub stands in for it. Only a non-empty cloud id is checked against the existing hosts, not
// uniqueDocId.
IDocumentHostService::HostPtr DocumentHostService::CreateWithDeferredDocumentLoad(
    QString displayName, QString cloudId, QString accessToken, QUuid uniqueDocId,
    LoadContextDocCallback loadContextDocCallback, std::optional<IDocumentHost::ContextDocStub> stub)
{
    std::lock_guard lock(_lock);
    if (!cloudId.isEmpty()) {
        for (const auto& host : *_documentHosts) {
            if (host && host->CloudId() == cloudId)
                return host;
        }
    }
    auto host = std::make_shared<DocumentHost>(_diskStores, _uiBannerStackService, _appUserState, _appUserState->Cloud(),
                                               std::move(displayName), std::move(cloudId), std::move(accessToken),
                                               uniqueDocId, std::move(loadContextDocCallback), std::move(stub));
    _documentHosts->Add(host);
    return host;
}

void DocumentHostService::Remove(const HostPtr& documentHost)
{
    if (!documentHost)
        return;
    // Must come before Dispose: the removal handler announces only hosts that still have a
    // document, and a disposed host has none.
    _documentHosts->Remove(documentHost);
    // A host still loading is not among any window's loaded hosts, so every
    // window's tabs are asked, not only the loaded ones.
    if (!_documentHostQueryService->Contains(documentHost) && !IsHeldByAnyWindow(documentHost))
        documentHost->Dispose();
}

bool DocumentHostService::IsHeldByAnyWindow(const HostPtr& host) const
{
    // The id only narrows the search. Several hosts can share a document id, so the window must
    // hold this very host to count.
    for (const auto& window : _documentHostQueryService->GetWindowsWithDocumentId(host->DocId())) {
        if (window->DocumentHosts()->Contains(host))
            return true;
    }
    return false;
}

void DocumentHostService::RemoveByDocumentId(QUuid docId)
{
    std::lock_guard lock(_lock);
    for (const auto& host : *_documentHosts) {
        if (host && host->DocId() == docId) {
            // Keeps its own reference, because host refers to an element that Remove takes out of
            // the collection. The loop ends straight after for the same reason: its iterators may
            // no longer be valid.
            const HostPtr found = host;
            Remove(found);
            return;
        }
    }
}

// A reorder is the user's drag: a failed one (a tab that is no longer
// there) is logged, never handed back to the view that asked.
void DocumentHostService::Move(int32_t sourceIndex, int32_t targetIndex)
{
    try {
        // The lock covers only the move itself and is released before the save starts.
        std::lock_guard lock(_lock);
        _documentHosts->Move(sourceIndex, targetIndex);
    } catch (...) {
        Logger::AsError(QStringLiteral("Unable to save new document order during move"))
            .WithException(std::current_exception())
            .Write();
        return;
    }
    Shared::Types::Async::FireAndForget(SaveAfterMove());
}

SharedTask<void> DocumentHostService::SaveAfterMove()
{
    // The coroutine keeps its own reference to the persistence service and does not touch this
    // after the wait, so the save can finish even if the host service has gone.
    auto persistence = _tabPersistenceService;
    try {
        // Started inside the try, so an exception thrown by the call itself is logged just like
        // one that comes out of the wait.
        auto saving = persistence->SaveLoadedDocuments();
        co_await std::move(saving);
    } catch (...) {
        Logger::AsError(QStringLiteral("Unable to save new document order during move"))
            .WithException(std::current_exception())
            .Write();
    }
}

void DocumentHostService::AddDocumentHostIfUnique(const HostPtr& documentHost)
{
    Guard::IsNotNull(documentHost, "documentHost");
    std::lock_guard lock(_lock);
    // Compares the host itself, not its ids: a different host for the same document is still
    // added.
    if (!_documentHosts->Contains(documentHost))
        _documentHosts->Add(documentHost);
}

QList<IDocumentHostService::HostPtr> DocumentHostService::GetLoadedDocuments() const
{
    std::lock_guard lock(_lock);
    // Works on a copy of the collection, so callers get a list that later additions and removals
    // do not alter.
    return LoadedOf(_documentHosts->ToList());
}

SharedTask<void> DocumentHostService::PersistLoadedDocumentDetails()
{
    return _tabPersistenceService->SaveLoadedDocuments();
}

void DocumentHostService::StartSave()
{
    Shared::Types::Async::FireAndForget(_tabPersistenceService->SaveLoadedDocuments(),
                                        QStringLiteral("Unable to save active documents"));
}

void DocumentHostService::OnCollectionChanged(const CollectionChangedEventArgs<HostPtr>& e)
{
    // Saves on each change, whatever the action; a move, for instance, falls to the default case
    // and does nothing more.
    StartSave();
    switch (e.Action()) {
    case NotifyCollectionChangedAction::Add:
        HandleAdded(e.NewItems(), true);
        break;
    case NotifyCollectionChangedAction::Remove:
        HandleRemoved(e.OldItems(), true);
        break;
    case NotifyCollectionChangedAction::Replace:
        // Old hosts go first: if a host is on both sides, the subscription made for it by
        // HandleAdded survives, whereas the reverse order would drop it. Neither half is
        // announced, so a replacement raises no LoadedDocumentsChanged.
        HandleRemoved(e.OldItems(), false);
        HandleAdded(e.NewItems(), false);
        break;
    default:
        break;
    }
}

void DocumentHostService::ClearCanvasSelection()
{
    // Held weakly so that a call still waiting for the UI thread does not keep the canvas model
    // alive; if it has gone by then, nothing is cleared.
    std::weak_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvas = _canvasModelUI;
    _uiThreadService->Invoke(
        [canvas] {
            if (const auto target = canvas.lock())
                target->SelectedAnnotations().Clear();
        },
        false);
}

void DocumentHostService::HandleAdded(const QList<HostPtr>& hosts, bool announce)
{
    ClearCanvasSelection();
    for (const auto& host : hosts) {
        if (!host)
            continue;
        // The handler is stored in the host's own event, so a strong reference would make the host
        // keep itself alive.
        std::weak_ptr<IDocumentHost> weak = host;
        _hostConnections[host.get()] = host->PropertyChanged.Subscribe(
            [this, weak](const QString& propertyName) { OnHostPropertyChanged(weak, propertyName); });
    }
    // Tested only after subscribing, so a host that is added without an announcement is still
    // observed.
    if (!announce || _suppressLoadedDocumentsChanged)
        return;
    // Placeholders are left out of the notice, and if no added host has a document none is raised.
    // Adding one loaded host and one placeholder announces just the first.
    const auto loaded = LoadedOf(hosts);
    if (!loaded.isEmpty())
        LoadedDocumentsChanged.Raise(GetLoadedDocuments(), Args::CreateAdd(std::make_shared<QList<HostPtr>>(loaded)));
}

void DocumentHostService::HandleRemoved(const QList<HostPtr>& hosts, bool announce)
{
    ClearCanvasSelection();
    for (const auto& host : hosts) {
        if (host)
            Unsubscribe(host.get());
    }
    // As with additions, only the announcement is skipped; the hosts have already been
    // unsubscribed.
    if (!announce || _suppressLoadedDocumentsChanged)
        return;
    const auto loaded = LoadedOf(hosts);
    if (!loaded.isEmpty())
        LoadedDocumentsChanged.Raise(GetLoadedDocuments(), Args::CreateRemove(std::make_shared<QList<HostPtr>>(loaded)));
}

void DocumentHostService::Unsubscribe(const IDocumentHost* host)
{
    // A missing entry is normal: a host that became a cloud one was unsubscribed earlier, and
    // hosts present before this service was built never had a connection.
    const auto found = _hostConnections.find(host);
    if (found == _hostConnections.end())
        return;
    found->second.Disconnect();
    _hostConnections.erase(found);
}

// A host may announce a change from the thread that loaded its document;
// the collection is the UI thread's, so the handling moves there.
void DocumentHostService::OnHostPropertyChanged(const std::weak_ptr<IDocumentHost>& sender, const QString& propertyName)
{
    // The call may run after the service or the host has gone, so both are held weakly and it does
    // nothing unless both can still be reached.
    std::weak_ptr<DocumentHostService*> alive = _alive;
    _uiThreadService->Invoke(
        [alive, sender, propertyName] {
            const auto service = alive.lock();
            const auto host = sender.lock();
            if (service && host)
                (*service)->HandleHostPropertyChanged(host, propertyName);
        },
        false);
}

void DocumentHostService::HandleHostPropertyChanged(const HostPtr& host, const QString& propertyName)
{
    // Changes of a placeholder are ignored, its loading state and a switch to cloud included. The
    // test also covers a host that lost its document between the announcement and this call.
    if (!host->Doc())
        return;
    if (propertyName == QStringLiteral("Doc")) {
        // The host joined the collection earlier, as a placeholder, and was left out of the notice
        // then; for listeners this is the moment it is added.
        LoadedDocumentsChanged.Raise(GetLoadedDocuments(), Args::CreateAdd(host));
        std::lock_guard lock(_lock);
        // The document id may be known only once the document is there, so two hosts can turn out
        // to show the same one. The others are gathered first and removed afterwards, since
        // removing them inside the loop would change the collection being walked.
        QList<HostPtr> duplicates;
        const QUuid docId = host->DocId();
        for (const auto& other : *_documentHosts) {
            if (other && other != host && other->DocId() == docId)
                duplicates.push_back(other);
        }
        if (!duplicates.isEmpty()) {
            Logger::AsWarning(QStringLiteral("Found duplicate document host"))
                .WithProperty(QStringLiteral("count"), static_cast<int>(duplicates.size()))
                .WithProperty(QStringLiteral("IsCloud"), host->IsCloud())
                .Write();
            // Removing the duplicates still saves and unsubscribes them, but listeners get no
            // removal notice.
            SuppressScope suppress(_suppressLoadedDocumentsChanged);
            for (const auto& duplicate : duplicates)
                _documentHosts->Remove(duplicate);
        }
    } else if (propertyName == QStringLiteral("IsCloud")) {
        // Once a loaded host is in the cloud, its later property changes no longer start a save
        // from here; this change itself is still saved below.
        if (host->IsCloud())
            Unsubscribe(host.get());
    }
    StartSave();
}

void DocumentHostService::OnAppModelChanged(const QString& propertyName)
{
    // Acts only when the feature has become unavailable; its return brings no tabs back.
    if (propertyName != QStringLiteral("IsStoreAndShareAvailable") || _appModelApp->IsStoreAndShareAvailable())
        return;
    // Walks a copy, because each Remove alters the collection. Local hosts stay; with tabs local
    // A, cloud B and cloud C, only A is left.
    const auto snapshot = _documentHosts->ToList();
    for (const auto& host : snapshot) {
        if (host && host->IsCloud()) {
            // Removed before it is disposed, so the removal notice still sees a loaded document.
            // Unlike Remove, this does not ask whether a window holds the host.
            _documentHosts->Remove(host);
            host->Dispose();
        }
    }
}

} // namespace Kestrova::Services
