#pragma once

#include "Kv.App/Services/AppLaunch/DeferredStartupTaskManager.h"
#include "Kv.App/Services/Contracts/IFileSystemService.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Kestrova::DocumentBuilder::Serialization {
class IDocBuilderSerializationService;
}

namespace Kestrova::Services {

class IApplicationFileStoreOperations;
class IDocumentHostService;
class IFiles;
class IRecentFilesService;
class IStartMenuTileOperations;
class IUIThreadService;

// The start-up task that trims what earlier runs left: future-access tokens
// nothing uses, the thumbnail store, old scratch folders and unused
// document-builder folders. What is added to or used from the token list
// while it gathers what is in use stays.
class CleanUpFiles final : public ::Kestrova::Services::AppLaunch::IDeferredStartupTask
{
public:
    template <typename T>
    using SharedTask = Shared::Types::Async::SharedTask<T>;

    // The open documents' identifiers and source tokens, in host order.
    struct LoadedDocument
    {
        QString UniqueDocId;
        QString SourceFileAccessToken;
    };

    // Where the task reads what is still in use and what it trims.
    struct Sources
    {
        std::function<SharedTask<QList<LoadedDocument>>()> LoadedDocuments;
        std::function<SharedTask<QStringList>()> RecentFileAccessTokens;
        std::function<SharedTask<QStringList>()> PinnedFileAccessTokens;
        // The known folders' tokens; empty when the folder list cannot be read.
        std::function<SharedTask<QStringList>()> KnownDirectoryAccessTokens;
        std::function<SharedTask<void>()> CleanseThumbnailStore;
        std::function<SharedTask<void>()> RemoveUnusedDocBuilderFolders;
        QString ScratchFolder;
        // UTC; a test's clock stands in.
        std::function<QDateTime()> UtcNow = [] { return QDateTime::currentDateTimeUtc(); };
    };

    // Throws ArgumentNullException for a null file system service or a
    // missing source.
    CleanUpFiles(std::shared_ptr<IFileSystemService> fileSystemService, Sources sources);

    // Never fails: a failure is logged and ends the run.
    SharedTask<void> Run() override;

private:
    SharedTask<void> TrimScratch(QStringList activeNames);

    std::shared_ptr<IFileSystemService> _fileSystemService;
    Sources _sources;
};

// The task over the application's services: the window's loaded documents
// read on its UI thread, the recent files, the pinned launchers' files, the
// files controller's folders, the file store's thumbnails and the document
// builder's folders (none removed without its storage). Throws
// ArgumentNullException naming a null service.
std::shared_ptr<CleanUpFiles> MakeCleanUpFiles(std::shared_ptr<IFileSystemService> fileSystemService,
                                               std::shared_ptr<IDocumentHostService> loadedDocuments,
                                               std::shared_ptr<IUIThreadService> uiThreadService,
                                               std::shared_ptr<IRecentFilesService> recentFilesService,
                                               std::shared_ptr<IStartMenuTileOperations> tileOperations,
                                               std::shared_ptr<IFiles> filesController,
                                               std::shared_ptr<IApplicationFileStoreOperations> applicationFileOperations,
                                               std::shared_ptr<DocumentBuilder::Serialization::IDocBuilderSerializationService>
                                                   docBuilderSerializationService = nullptr);

} // namespace Kestrova::Services
