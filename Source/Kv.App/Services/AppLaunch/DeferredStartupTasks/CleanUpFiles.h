#pragma once

#include "Kv.App/Services/Contracts/IFileSystemService.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Kestrova::Services {

// The start-up task that trims what earlier runs left: future-access tokens
// nothing uses, the thumbnail store, old scratch folders and unused
// document-builder folders.
class CleanUpFiles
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
        std::function<QList<LoadedDocument>()> LoadedDocuments;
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
    SharedTask<void> Run();

private:
    SharedTask<void> TrimScratch(QStringList activeNames);

    std::shared_ptr<IFileSystemService> _fileSystemService;
    Sources _sources;
};

} // namespace Kestrova::Services
