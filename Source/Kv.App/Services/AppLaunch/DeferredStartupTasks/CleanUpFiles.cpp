#include "Kv.App/Services/AppLaunch/DeferredStartupTasks/CleanUpFiles.h"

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

// Whether a file directly in the folder was modified after the cut-off.
bool HasRecentFile(const QString& folder, const QDateTime& cutOff)
{
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    while (files.hasNext()) {
        files.next();
        if (files.fileInfo().lastModified().toUTC() > cutOff)
            return true;
    }
    return false;
}

Shared::Types::Async::SharedTask<void> DeleteFolder(QString path)
{
    co_await ResumeOnThreadPool();
    if (!QDir(path).removeRecursively())
        throw Shared::Diagnostics::IOException(QStringLiteral("Unable to delete the scratch folder %1").arg(path));
}

} // namespace

CleanUpFiles::CleanUpFiles(std::shared_ptr<IFileSystemService> fileSystemService, Sources sources)
    : _fileSystemService(std::move(fileSystemService)), _sources(std::move(sources))
{
    Guard::IsNotNull(_fileSystemService, "fileSystemService");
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
    try {
        const auto loaded = _sources.LoadedDocuments();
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
            co_await _fileSystemService->CleanseFutureAccessList(openDocumentAccessTokens + recentFileAccessTokens +
                                                                 pinnedFileAccessTokens + knownDirectoryAccessTokens);
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("Failed to cleanse future access list"));
        }

        co_await _sources.CleanseThumbnailStore();
        co_await TrimScratch(openDocumentIds + recentFileAccessTokens + openDocumentAccessTokens);
        co_await _sources.RemoveUnusedDocBuilderFolders();
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Run"));
    }
}

CleanUpFiles::SharedTask<void> CleanUpFiles::TrimScratch(QStringList activeNames)
{
    const QDateTime cutOff = _sources.UtcNow().addMonths(-ScratchKeptMonths);
    std::vector<SharedTask<void>> deletions;
    QDirIterator folders(_sources.ScratchFolder, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    while (folders.hasNext()) {
        folders.next();
        const QFileInfo folder = folders.fileInfo();
        // A link is not a folder of ours: following it could delete elsewhere.
        if (folder.isSymLink())
            continue;
        if (activeNames.contains(folder.fileName(), Qt::CaseSensitive))
            continue;
        if (HasRecentFile(folder.absoluteFilePath(), cutOff))
            continue;
        deletions.push_back(DeleteFolder(folder.absoluteFilePath()));
    }
    co_await Shared::Types::Async::WhenAll(std::move(deletions));
}

} // namespace Kestrova::Services
