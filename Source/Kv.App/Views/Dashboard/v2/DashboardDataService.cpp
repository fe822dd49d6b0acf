/*
 * Keeps one observable list of local recent files and cloud documents. A load fills it with a row
 * per recent token that yields a PDF, catches up with token changes that arrived meanwhile, then
 * subscribes to the cloud document stream. After that, recent-list changes go through Reconcile
 * and cloud events through OnDocumentsEvent, both posted to the UI thread. The held tokens are the
 * baseline that each new recent list is compared with, and a lock guards the handover from loading
 * to following. A failed load can be run again with Retry, and Dispose ends the following but
 * leaves the rows.
 */
#include "Kv.App/Views/Dashboard/v2/DashboardDataService.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/IRecentFilesService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Views/Dashboard/v2/Files/DashboardLocalFileModel.h"
#include "Kv.App/Views/Dashboard/v2/Files/DashboardOnlineFileModel.h"
#include "Kv.App/Views/Dashboard/v2/Tags/IFileTagService.h"

#include "Kv.Cloud/Services/CloudResource.h"
#include "Kv.Cloud/Services/IDownloadService.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"

#include "Kv.Shared.Canvas.Model/Data/Storage/UserItemBase.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include <QFileInfo>

namespace Kestrova::Views::Dashboard::v2 {

using Files::DashboardLocalFileModel;
using Files::DashboardOnlineFileModel;
using Shared::Canvas::Model::Data::Storage::UserItemBase;
using Shared::Canvas::Model::Data::Storage::UserPdfFile;
using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::SharedTask;

namespace {

// Takes both arguments by value: the callers do not wait for it, so the coroutine has to own the
// service pointer and the tokens until the removal ends.
SharedTask<void> ForgetRecentTokens(std::shared_ptr<::Kestrova::Services::IRecentFilesService> recent, QStringList tokens)
{
    auto removing = recent->Remove(std::move(tokens));
    co_await std::move(removing);
}

} // namespace

// Subscribing and loading happen here and not in the constructor, because the weak pointer and
// shared_from_this need a shared_ptr that already owns the object.
std::shared_ptr<DashboardDataService> DashboardDataService::Create(
    std::shared_ptr<::Kestrova::Services::IRecentFilesService> recentFilesService,
    std::shared_ptr<::Kestrova::Services::IFileSystemService> fileSystemService,
    std::shared_ptr<Cloud::IDataRepository> dataRepository,
    std::shared_ptr<Cloud::Services::IDownloadService> downloadService,
    std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService, LocalFactory localFileViewModelFactory,
    OnlineFactory onlineFileViewModelFactory)
{
    auto service = std::make_shared<DashboardDataService>(
        PassKey{}, std::move(recentFilesService), std::move(fileSystemService), std::move(dataRepository),
        std::move(downloadService), std::move(uiThreadService), std::move(localFileViewModelFactory),
        std::move(onlineFileViewModelFactory));
    // Before the load reads the tokens, so that no change is missed.
    std::weak_ptr<DashboardDataService> weak = service;
    // The handler holds a weak pointer, so being subscribed does not keep the service alive.
    service->_recentFilesChanged = service->_recentFilesService->RecentFilesChanged.Subscribe([weak](const QStringList& tokens) {
        if (auto self = weak.lock())
            self->OnRecentFilesChanged(tokens);
    });
    // The load is not awaited, so the caller gets a service whose list may still be empty;
    // WaitForInitialization tells when the load has ended.
    FireAndForget(service->LoadAsync(), QStringLiteral("Unable to load the dashboard's files"));
    return service;
}

// Public so that make_shared can reach it; the PassKey parameter steers callers to Create.
DashboardDataService::DashboardDataService(PassKey,
                                           std::shared_ptr<::Kestrova::Services::IRecentFilesService> recentFilesService,
                                           std::shared_ptr<::Kestrova::Services::IFileSystemService> fileSystemService,
                                           std::shared_ptr<Cloud::IDataRepository> dataRepository,
                                           std::shared_ptr<Cloud::Services::IDownloadService> downloadService,
                                           std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService,
                                           LocalFactory localFileViewModelFactory, OnlineFactory onlineFileViewModelFactory)
    : _recentFilesService(std::move(recentFilesService))
    , _fileSystemService(std::move(fileSystemService))
    , _dataRepository(std::move(dataRepository))
    , _downloadService(std::move(downloadService))
    , _uiThreadService(std::move(uiThreadService))
    , _localFactory(std::move(localFileViewModelFactory))
    , _onlineFactory(std::move(onlineFileViewModelFactory))
{
    // The checks read the members, since the parameters have been moved from by now. A throw here
    // comes before Create subscribes or loads anything.
    Guard::IsNotNull(_recentFilesService, "recentFilesService");
    Guard::IsNotNull(_fileSystemService, "fileSystemService");
    Guard::IsNotNull(_dataRepository, "dataRepository");
    Guard::IsNotNull(_downloadService, "downloadService");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Guard::IsNotNull(_localFactory, "localFileViewModelFactory");
    Guard::IsNotNull(_onlineFactory, "onlineFileViewModelFactory");
}

DashboardDataService::~DashboardDataService()
{
    Dispose();
}

// Can be called again, as the destructor does after an explicit call. The flag goes up first, so
// work already queued for the UI thread finds it and does nothing. A load still under way checks
// the flag too, before it subscribes to the stream and after it gets its registration.
void DashboardDataService::Dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    _recentFilesChanged.Disconnect();
    for (auto& subscription : _subscriptions)
        subscription.Dispose();
    _subscriptions.clear();
    if (_registration)
        _registration->Dispose();
}

void DashboardDataService::Retry()
{
    {
        std::lock_guard lock(_loadLock);
        if (!_loadFailed || _disposed)
            return;
        _loadFailed = false;
        // Sends changes of the recent list back to being parked until the new load has made its
        // entries.
        _loaded = false;
        // The new load reads the whole token list itself, so a list parked during the failed one
        // is no longer needed.
        _pendingTokens.reset();
    }
    // The failed load may have got as far as subscribing, for instance when the registration after
    // it threw. Keeping that subscription would have two of them feeding the same cloud documents
    // into the list.
    for (auto& subscription : _subscriptions)
        subscription.Dispose();
    _subscriptions.clear();
    if (_registration)
        _registration->Dispose();
    _registration.reset();
    RemoveWhere([](const FileModelPtr&) { return true; }, true);
    // The held tokens must match the emptied list. If the new load fails before it reads any, the
    // next Reconcile then counts the reported tokens as added.
    _heldTokens.clear();
    // The new stream's first event has to replace the online entries, even if it is not marked
    // First.
    _firstCloudEvent = true;
    // The old signal has already been given its result, so this load needs a fresh one. Whoever
    // waited on the old task keeps its false.
    _initialized = Shared::Types::Async::TaskCompletionSource<bool>();
    FireAndForget(LoadAsync(), QStringLiteral("Unable to load the dashboard's files"));
}

SharedTask<void> DashboardDataService::LoadAsync()
{
    // Keeps the service alive across the awaits below, as the caller holds on to nothing.
    auto self = shared_from_this();
    // This load's own signal: a retry makes a new one.
    const auto initialized = _initialized;
    co_await Shared::Types::Async::ResumeOnThreadPool();
    try {
        auto reading = _recentFilesService->GetFileAccessTokensAll();
        const QStringList tokens = co_await std::move(reading);
        // Holds tokens that turn out to give no entry as well, so a later Reconcile does not take
        // them for new ones and try them again.
        _heldTokens = tokens;
        // One row per file: a later token of a file already listed (an
        // older open) leaves the recent list.
        QStringList duplicates;
        // Entries are made one after another to keep the order of the tokens. With tokens a, b, c
        // where a and c lead to the same file, a and b are listed and c is collected as a
        // duplicate.
        for (const QString& token : tokens) {
            auto making = MakeLocalEntry(token);
            auto entry = co_await std::move(making);
            if (!entry)
                continue;
            if (const auto listed = LocalEntryOf(ResolvedPathOf(*entry))) {
                // A token that merely occurs twice must not be forgotten, because the listed row
                // still stands for it.
                if (listed->Id() != token && !duplicates.contains(token))
                    duplicates.append(token);
            } else {
                _files.Add(entry);
            }
        }
        if (!duplicates.isEmpty())
            FireAndForget(ForgetRecentTokens(_recentFilesService, duplicates),
                          QStringLiteral("Unable to drop a file's older recent entries"));
        // Changes that came while the entries were made, applied in order
        // before anyone sees the list.
        for (;;) {
            std::optional<QStringList> pending;
            {
                // Finding nothing parked and setting _loaded happen under one lock. A change thus
                // comes either before, and is picked up by another round, or after, and goes to
                // the UI thread. The lock is released before the await.
                std::lock_guard lock(_loadLock);
                if (!_pendingTokens) {
                    _loaded = true;
                    break;
                }
                pending = std::move(_pendingTokens);
                // A moved-from optional still counts as holding a value, so without the reset the
                // next round would find a parked list again.
                _pendingTokens.reset();
            }
            auto reconciling = Reconcile(*pending);
            co_await std::move(reconciling);
        }

        auto documents = _dataRepository->GetDocuments();
        Cloud::CacheStream<Cloud::DocumentListEvent> stream = co_await std::move(documents);
        if (stream && !_disposed) {
            std::weak_ptr<DashboardDataService> weak = self;
            // The event is copied into the posted call, which may run after this callback has
            // returned. The service is locked only on the UI thread, since it may be gone or
            // disposed by then.
            _subscriptions.push_back(stream->Subscribe([weak, ui = _uiThreadService](const Cloud::DocumentListEvent& e) {
                ui->Invoke(
                    [weak, e] {
                        if (auto service = weak.lock(); service && !service->_disposed)
                            service->OnDocumentsEvent(e);
                    },
                    false);
            }));
        }
        auto registering = _downloadService->Register(Cloud::Services::CloudResource::CreateDocumentsResource());
        _registration = co_await std::move(registering);
        // A Dispose that ran during the await found no registration to release, so it is done
        // here.
        if (_disposed && _registration)
            _registration->Dispose();
        // True means that the local entries are in and the stream, if there is one, is subscribed.
        // The first cloud event may still be on its way.
        initialized.TrySetResult(true);
    } catch (...) {
        {
            std::lock_guard lock(_loadLock);
            // Counts as loaded even though it failed, so that later changes go to Reconcile and
            // are not parked with no load left to take them.
            _loaded = true;
            _loadFailed = true;
        }
        Logger::WithException(std::current_exception())
            .AsError(QStringLiteral("Failed to load the dashboard's files"))
            .Write();
        // Signalled after the flags are set, so that a waiter who calls Retry at once is not
        // turned away.
        initialized.TrySetResult(false);
    }
}

// Goes from token to file, to PDF item, to model, and gives null at the first step that yields
// nothing. Exceptions end here, so one unreadable file costs its own row and not the whole load.
SharedTask<std::shared_ptr<DashboardLocalFileModel>> DashboardDataService::MakeLocalEntry(QString token)
{
    try {
        auto getting = _fileSystemService->GetFile(token);
        std::shared_ptr<Shared::Services::Storage::IFile> file = co_await std::move(getting);
        if (!file)
            co_return nullptr;
        auto pdf = std::dynamic_pointer_cast<UserPdfFile>(UserItemBase::Create(file, token));
        if (!pdf)
            co_return nullptr;
        auto entry = _localFactory(pdf);
        if (!entry)
            co_return nullptr;
        auto initializing = entry->Initialize();
        // Awaited before the entry is handed out, so the list does not receive a half-initialized
        // one.
        co_await std::move(initializing);
        co_return entry;
    } catch (...) {
        Logger::WithProperty(QStringLiteral("Token"), token)
            .WithException(std::current_exception())
            .AsError(QStringLiteral("Failed to list a recent file"))
            .Write();
    }
    co_return nullptr;
}

void DashboardDataService::OnRecentFilesChanged(const QStringList& tokens)
{
    {
        std::lock_guard lock(_loadLock);
        if (!_loaded) {
            // Replaces a list parked earlier. Each change carries the full token list, so the
            // newest alone is enough for Reconcile to reach the final state.
            _pendingTokens = tokens;
            return;
        }
    }
    std::weak_ptr<DashboardDataService> weak = weak_from_this();
    _uiThreadService->Invoke(
        [weak, tokens] {
            if (auto self = weak.lock(); self && !self->_disposed)
                FireAndForget(self->Reconcile(tokens), QStringLiteral("Unable to follow the recent files"));
        },
        false);
}

QString DashboardDataService::ResolvedPathOf(const DashboardLocalFileModel& entry)
{
    const QString path = entry.File() ? entry.File()->Path() : entry.StorageItem()->Path();
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // Qt gives an empty canonical path for a file that does not exist; the absolute path then
    // still gives such a file a key of its own.
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// Resolves the paths anew on each call, which asks the file system once per local entry passed.
// Online entries fail the cast and are skipped.
std::shared_ptr<DashboardLocalFileModel> DashboardDataService::LocalEntryOf(const QString& resolvedPath) const
{
    for (const auto& entry : _files)
        if (auto local = std::dynamic_pointer_cast<DashboardLocalFileModel>(entry))
            if (ResolvedPathOf(*local) == resolvedPath)
                return local;
    return nullptr;
}

// Compares the new list with the held one. From a, b, c to d, c, a it removes b and makes d. From
// a, b, c to c, a, b nothing is added or removed, but c is refreshed as the new first.
SharedTask<void> DashboardDataService::Reconcile(QStringList tokens)
{
    auto self = shared_from_this();
    const QString previousFirst = _heldTokens.value(0);
    QStringList removed;
    for (const QString& held : _heldTokens)
        if (!tokens.contains(held) && !removed.contains(held))
            removed.append(held);
    QStringList added;
    for (const QString& token : tokens)
        if (!_heldTokens.contains(token) && !added.contains(token))
            added.append(token);
    // Replaced before the first await, so a Reconcile that starts while entries are being made
    // compares with this list, and the check after the await sees any newer one.
    _heldTokens = tokens;

    // The online check keeps a cloud document whose id happens to equal the token.
    for (const QString& token : removed)
        RemoveWhere([&](const FileModelPtr& entry) { return !entry->IsOnline() && entry->Id() == token; }, false);
    // A listed file opened again moved to the front: its last open changed.
    if (const QString first = tokens.value(0); !first.isEmpty() && first != previousFirst && !added.contains(first))
        for (const auto& entry : _files)
            if (!entry->IsOnline() && entry->Id() == first)
                FireAndForget(entry->Refresh(), QStringLiteral("Unable to refresh a recent file"));
    for (const QString& token : added) {
        auto making = MakeLocalEntry(token);
        auto entry = co_await std::move(making);
        // Gone again while it was being made.
        if (!entry || !_heldTokens.contains(token) || _disposed)
            continue;
        // The file under a token of its own (opened again from outside):
        // the new row takes the old one's place, and the old token leaves
        // the recent list.
        if (auto older = LocalEntryOf(ResolvedPathOf(*entry))) {
            const QString olderToken = older->Id();
            RemoveWhere([&](const FileModelPtr& shown) { return shown == older; }, false);
            // If the older row has this same token, forgetting it would drop the file just listed
            // from the recent list.
            if (!olderToken.isEmpty() && olderToken != token)
                FireAndForget(ForgetRecentTokens(_recentFilesService, {olderToken}),
                              QStringLiteral("Unable to drop a file's older recent entry"));
        }
        _files.Add(entry);
    }
}

// The first event is a snapshot that replaces the online entries; later ones are differences. A
// snapshot of A and B, then C added and A removed, leaves B and C. Local entries are not touched.
void DashboardDataService::OnDocumentsEvent(const Cloud::DocumentListEvent& event)
{
    if (!event)
        return;
    if (event->First || _firstCloudEvent) {
        RemoveWhere([](const FileModelPtr& entry) { return entry->IsOnline(); }, true);
        if (event->List)
            for (const auto& record : *event->List)
                if (auto entry = _onlineFactory(record))
                    _files.Add(entry);
        _firstCloudEvent = false;
        return;
    }
    // Additions go before removals, so a document named in both ends up off the list.
    if (event->Added)
        for (const auto& record : *event->Added)
            if (auto entry = _onlineFactory(record))
                _files.Add(entry);
    if (event->Removed)
        for (const auto& record : *event->Removed) {
            RemoveWhere([&](const FileModelPtr& entry) { return entry->IsOnline() && entry->Id() == record.Id; }, true);
            // Tags are dropped just for a reported removal; replacing the entries from a snapshot
            // leaves them alone.
            if (_tags)
                _tags->RemoveDocumentTags(record.Id);
        }
}

void DashboardDataService::RemoveWhere(const std::function<bool(const FileModelPtr&)>& predicate, bool dispose)
{
    // Runs backwards so that a removal does not shift entries still to be visited. With matches at
    // 1 and 2, going forwards would remove 1, move the other match into its place and step past
    // it.
    for (int i = _files.Count() - 1; i >= 0; --i) {
        // A copy, not a reference: it keeps the entry alive after RemoveAt, so that it can be
        // disposed once it has left the list.
        const FileModelPtr entry = _files[i];
        if (!predicate(entry))
            continue;
        _files.RemoveAt(i);
        if (dispose)
            if (auto online = std::dynamic_pointer_cast<DashboardOnlineFileModel>(entry))
                online->Dispose();
    }
}

} // namespace Kestrova::Views::Dashboard::v2
