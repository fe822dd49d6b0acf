#pragma once

#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDocStub.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QList>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

namespace Kestrova::Services {

// Rebuilds the future-access list from the open tabs and the recent files
// when the list cannot be read: every item still found gets a new token,
// written back into its tab and the recent-files list.
class FutureAccessListRecoveryService
{
public:
    template <typename T>
    using SharedTask = Shared::Types::Async::SharedTask<T>;
    using ContextDocStub = Shared::Canvas::Model::Data::ContextDoc::ContextDocStub;

    struct RecentFiles
    {
        int32_t Version = 0;
        QStringList SourceFileAccessTokens;
    };

    // The persisted tabs and recent files.
    struct Sources
    {
        std::function<SharedTask<QList<ContextDocStub>>()> LoadStubs;
        std::function<SharedTask<void>(QList<ContextDocStub>)> SaveStubs;
        // Null when there is no recent-files file.
        std::function<SharedTask<std::shared_ptr<const RecentFiles>>()> ReadRecentFiles;
        std::function<SharedTask<void>(RecentFiles)> WriteRecentFiles;
    };

    // Throws ArgumentNullException for a missing source or service.
    FutureAccessListRecoveryService(Sources sources, std::shared_ptr<IFileSystemService> fileSystemService);

    // The new list replaces the old one whole, so a failure before that
    // leaves every old token; a stub whose file is gone keeps its old token,
    // the recent list keeps the found files in their order. Failures
    // propagate.
    SharedTask<void> RecoverFutureAccessList();

private:
    Sources _sources;
    std::shared_ptr<IFileSystemService> _fileSystemService;
};

} // namespace Kestrova::Services
