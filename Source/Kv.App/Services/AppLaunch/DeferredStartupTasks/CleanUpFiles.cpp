/*
 * Gathers what is still in use, then deletes what is not. MakeCleanUpFiles wraps the application's
 * services as the Sources callbacks, and CleanUpFiles::Run awaits those callbacks one at a time,
 * so no two reads overlap. The gathered tokens drive the future-access cleanse, while the open
 * documents' identifiers and some of the same tokens protect scratch folders by name. The reads
 * must all finish before the first trim, because an item missing from the lists counts as unused.
 * Run logs failures itself and lets none out to the start-up manager.
 */
#include "Kv.App/Services/AppLaunch/DeferredStartupTasks/CleanUpFiles.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/IApplicationFileStoreOperations.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/IRecentFilesService.h"
#include "Kv.App/Services/Contracts/IDocumentHost.h"
#include "Kv.App/Services/Contracts/IFiles.h"
#include "Kv.App/Services/Contracts/IStartMenuTileOperations.h"
#include "Kv.App/Services/IDocumentHostService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Tiles/StartMenuTileOperations.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Serialization/IDocBuilderSerializationService.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserDirectory.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/IOException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"
#include "Kv.Shared.Types/Async/WhenAll.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace Kestrova::Services {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::ResumeOnThreadPool;

namespace {

constexpr int ScratchKeptMonths = 2;

// Whether the folder or a file directly in it was modified after the
// cut-off. The folder's own time keeps the one a document being opened has
// just made, still empty: the open lists no token yet and would fail.
bool HasRecentFile(const QString& folder, const QDateTime& cutOff)
{
    // Strictly later counts as recent, so a time equal to the cut-off is old. This test also
    // spares a listing of the folder when its own time already decides.
    if (QFileInfo(folder).lastModified().toUTC() > cutOff)
        return true;
    // Without the Subdirectories flag only direct children are seen: a fresh file in a nested
    // folder does not by itself keep the scratch folder.
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    while (files.hasNext()) {
        files.next();
        if (files.fileInfo().lastModified().toUTC() > cutOff)
            return true;
    }
    return false;
}

// The path is taken by value because the coroutine suspends at once; a reference to the caller's
// temporary string would dangle by the time the pool thread used it.
Shared::Types::Async::SharedTask<void> DeleteFolder(QString path)
{
    co_await ResumeOnThreadPool();
    // removeRecursively carries on past an item it cannot delete and then returns false, so the
    // folder may be partly emptied when this throws. A folder that is already gone counts as
    // deleted.
    if (!QDir(path).removeRecursively())
        throw Shared::Diagnostics::IOException(QStringLiteral("Unable to delete the scratch folder %1").arg(path));
}

using LoadedDocuments = QList<CleanUpFiles::LoadedDocument>;

// The services are taken by value so that the coroutine frame keeps them alive while it waits for
// the UI thread.
Shared::Types::Async::SharedTask<LoadedDocuments> ReadLoadedDocuments(std::shared_ptr<IDocumentHostService> hosts,
                                                                     std::shared_ptr<IUIThreadService> uiThread)
{
    // The hosts belong to the UI thread.
    auto documents = std::make_shared<LoadedDocuments>();
    // The lambda and this coroutine share ownership of the list, so it stays valid for whichever
    // of them finishes last. It is read only after the await, when the UI thread has finished
    // filling it.
    auto reading = uiThread->InvokeAsync([hosts, documents] {
        for (const auto& host : hosts->GetLoadedDocuments())
            if (host)
                documents->push_back({host->UniqueDocId().toString(QUuid::WithoutBraces), host->SourceFileAccessToken()});
    });
    co_await std::move(reading);
    co_return *documents;
}

Shared::Types::Async::SharedTask<QStringList> ReadRecentTokens(std::shared_ptr<IRecentFilesService> recentFiles)
{
    auto reading = recentFiles->GetFileAccessTokensAll();
    co_return co_await std::move(reading);
}

Shared::Types::Async::SharedTask<QStringList> ReadPinnedTokens(std::shared_ptr<IStartMenuTileOperations> tiles)
{
    // Only the launcher store itself can list what is pinned.
    auto* launchers = dynamic_cast<StartMenuTileOperations*>(tiles.get());
    // Another implementation of the interface gives an empty list, not an error, so the rest of
    // the clean-up still runs.
    if (!launchers)
        co_return QStringList();
    auto reading = launchers->GetAccessTokensOfAllPinnedFiles();
    co_return co_await std::move(reading);
}

Shared::Types::Async::SharedTask<QStringList> ReadFolderTokens(std::shared_ptr<IFiles> files)
{
    auto reading = files->GetDirectories();
    const auto response = co_await std::move(reading);
    QStringList tokens;
    // Both tests come before the dereference below: a response may be unsuccessful, or may carry
    // no result.
    if (!response.IsSuccessful() || !response.Result())
        co_return tokens;
    for (const auto& folder : response.Result()->ToList())
        if (folder)
            tokens.push_back(folder->Key());
    co_return tokens;
}

// The thumbnail store, then the launchers' own images: a pinned file's
// icon lives apart from the store, and goes once its launcher has gone.
Shared::Types::Async::SharedTask<void> CleanseThumbnails(std::shared_ptr<IApplicationFileStoreOperations> fileStore,
                                                         std::shared_ptr<IStartMenuTileOperations> tiles)
{
    auto cleansing = fileStore->CleanseThumbnailStore();
    co_await std::move(cleansing);
    // The cast is repeated here as in ReadPinnedTokens: with another tile implementation only the
    // thumbnail store is cleansed. A failure in the store's cleanse leaves the launchers' images
    // untouched.
    if (auto* launchers = dynamic_cast<StartMenuTileOperations*>(tiles.get())) {
        auto cleaning = launchers->CleanUnpinnedThumbnails();
        co_await std::move(cleaning);
    }
}

// A do-nothing task for the case without document-builder storage. It lets the constructor insist
// on every source and spares Run a special case.
Shared::Types::Async::SharedTask<void> NoDocBuilderFolders() { co_return; }

Shared::Types::Async::SharedTask<void>
RemoveDocBuilderFolders(std::shared_ptr<DocumentBuilder::Serialization::IDocBuilderSerializationService> builds)
{
    auto removing = builds->RemoveUnusedFolders();
    co_await std::move(removing);
}

} // namespace

std::shared_ptr<CleanUpFiles> MakeCleanUpFiles(std::shared_ptr<IFileSystemService> fileSystemService,
                                               std::shared_ptr<IDocumentHostService> loadedDocuments,
                                               std::shared_ptr<IUIThreadService> uiThreadService,
                                               std::shared_ptr<IRecentFilesService> recentFilesService,
                                               std::shared_ptr<IStartMenuTileOperations> tileOperations,
                                               std::shared_ptr<IFiles> filesController,
                                               std::shared_ptr<IApplicationFileStoreOperations> applicationFileOperations,
                                               std::shared_ptr<DocumentBuilder::Serialization::IDocBuilderSerializationService> docBuilderSerializationService)
{
    // Each service is checked here, before it disappears into a lambda; the constructor can only
    // see that the lambdas exist. The document-builder service is left out because null is allowed
    // for it.
    Guard::IsNotNull(fileSystemService, "fileSystemService");
    Guard::IsNotNull(loadedDocuments, "loadedDocuments");
    Guard::IsNotNull(uiThreadService, "uiThreadService");
    Guard::IsNotNull(recentFilesService, "recentFilesService");
    Guard::IsNotNull(tileOperations, "tileOperations");
    Guard::IsNotNull(filesController, "filesController");
    Guard::IsNotNull(applicationFileOperations, "applicationFileOperations");
    CleanUpFiles::Sources sources;
    // The lambdas are plain functions that call the coroutines above, which copy the pointers into
    // their own frames. Were a lambda itself a coroutine, it would reach its captures through the
    // closure object and depend on that outliving the await.
    sources.LoadedDocuments = [loadedDocuments, uiThreadService] {
        return ReadLoadedDocuments(loadedDocuments, uiThreadService);
    };
    sources.RecentFileAccessTokens = [recentFilesService] { return ReadRecentTokens(recentFilesService); };
    sources.PinnedFileAccessTokens = [tileOperations] { return ReadPinnedTokens(tileOperations); };
    sources.KnownDirectoryAccessTokens = [filesController] { return ReadFolderTokens(filesController); };
    sources.CleanseThumbnailStore = [applicationFileOperations, tileOperations] {
        return CleanseThumbnails(applicationFileOperations, tileOperations);
    };
    if (docBuilderSerializationService)
        sources.RemoveUnusedDocBuilderFolders = [docBuilderSerializationService] {
            return RemoveDocBuilderFolders(docBuilderSerializationService);
        };
    else
        sources.RemoveUnusedDocBuilderFolders = [] { return NoDocBuilderFolders(); };
    // The path must be read before the next line moves fileSystemService away. It is fixed here
    // for the life of the task.
    sources.ScratchFolder = fileSystemService->AppData()->ScratchFolder()->Path();
    return std::make_shared<CleanUpFiles>(std::move(fileSystemService), std::move(sources));
}

CleanUpFiles::CleanUpFiles(std::shared_ptr<IFileSystemService> fileSystemService, Sources sources)
    : _fileSystemService(std::move(fileSystemService)), _sources(std::move(sources))
{
    Guard::IsNotNull(_fileSystemService, "fileSystemService");
    // An empty std::function is refused under the name of the factory parameter that feeds it.
    // UtcNow has a default, so it fails only if a caller has cleared it.
    Guard::IsNotNull(_sources.LoadedDocuments, "loadedDocuments");
    Guard::IsNotNull(_sources.RecentFileAccessTokens, "recentFilesService");
    Guard::IsNotNull(_sources.PinnedFileAccessTokens, "tileOperations");
    Guard::IsNotNull(_sources.KnownDirectoryAccessTokens, "filesController");
    Guard::IsNotNull(_sources.CleanseThumbnailStore, "applicationFileOperations");
    Guard::IsNotNull(_sources.RemoveUnusedDocBuilderFolders, "docBuilderSerializationService");
    Guard::IsNotNull(_sources.UtcNow, "utcNow");
}

CleanUpFiles::SharedTask<void> CleanUpFiles::Run()
{
    // If any read below throws, control goes straight to the outer catch and nothing is trimmed. A
    // list that could not be read must not pass for an empty one, or items in use would be
    // deleted.
    try {
        // Before the first token is read: what the user opens from here on
        // is in none of the lists below.
        const int64_t useMark = _fileSystemService->FutureAccessUseMark();
        auto loading = _sources.LoadedDocuments();
        const auto loaded = co_await std::move(loading);
        QStringList openDocumentIds;
        QStringList openDocumentAccessTokens;
        for (const auto& document : loaded)
            openDocumentIds.push_back(document.UniqueDocId);
        const QStringList recentFileAccessTokens = co_await _sources.RecentFileAccessTokens();
        for (const auto& document : loaded)
            openDocumentAccessTokens.push_back(document.SourceFileAccessToken);
        const QStringList pinnedFileAccessTokens = co_await _sources.PinnedFileAccessTokens();
        const QStringList knownDirectoryAccessTokens = co_await _sources.KnownDirectoryAccessTokens();

        // Its own log, so the other trims still run when the list is unreadable.
        try {
            // One appearance in any of the four lists is enough to keep a token: a file dropped
            // from the recent list stays reachable while it is still pinned. The mark taken at the
            // top covers whatever was opened during the awaits since.
            auto cleansing = _fileSystemService->CleanseFutureAccessListAsOf(
                openDocumentAccessTokens + recentFileAccessTokens + pinnedFileAccessTokens + knownDirectoryAccessTokens,
                useMark);
            co_await std::move(cleansing);
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("Failed to cleanse future access list"));
        }

        // From here on a failure ends the run: if the thumbnail cleanse throws, neither the
        // scratch folders nor the document-builder folders are trimmed at this start.
        co_await _sources.CleanseThumbnailStore();
        // Scratch folders are matched by name against document identifiers and access tokens
        // alike. Pinned and known-folder tokens are not passed, so a folder named after one of
        // those is judged by age alone.
        auto trimming = TrimScratch(openDocumentIds + recentFileAccessTokens + openDocumentAccessTokens);
        co_await std::move(trimming);
        co_await _sources.RemoveUnusedDocBuilderFolders();
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Run"));
    }
}

CleanUpFiles::SharedTask<void> CleanUpFiles::TrimScratch(QStringList activeNames)
{
    // Calendar months, not a fixed number of days: on 15 March the cut-off is 15 January at the
    // same time. A day the target month lacks is pulled back to its last one, so 30 April gives 28
    // February, or 29 in a leap year.
    const QDateTime cutOff = _sources.UtcNow().addMonths(-ScratchKeptMonths);
    std::vector<SharedTask<void>> deletions;
    // Lists only the folders directly under the scratch folder, hidden ones included; loose files
    // there are never touched.
    QDirIterator folders(_sources.ScratchFolder, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    while (folders.hasNext()) {
        folders.next();
        const QFileInfo folder = folders.fileInfo();
        // A link is not a folder of ours: following it could delete elsewhere.
        if (folder.isSymLink())
            continue;
        if (activeNames.contains(folder.fileName(), Qt::CaseSensitive))
            continue;
        // Done after the name test, so the disk is searched only for folders that no open or
        // recent document claims.
        if (HasRecentFile(folder.absoluteFilePath(), cutOff))
            continue;
        deletions.push_back(DeleteFolder(folder.absoluteFilePath()));
    }
    // Waiting here keeps Run from moving on to the document-builder folders while scratch folders
    // are still being deleted.
    co_await Shared::Types::Async::WhenAll(std::move(deletions));
}

} // namespace Kestrova::Services
