#pragma once

#include "Kv.App/Concepts/FileManagement/Disk/Services/IDiskStoreOperations.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/RecentFilesModel.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <optional>

namespace Kestrova::Services {

class IProgressReporter;
class IStartMenuTileOperations;

// The "v2" store below the local folder: its layout, its upgrades at
// start-up, the getting-started documents, the recent-files file and the
// thumbnail store.
class IApplicationFileStoreOperations
{
public:
    template <typename T>
    using SharedTask = Shared::Types::Async::SharedTask<T>;

    virtual ~IApplicationFileStoreOperations() = default;

    virtual SharedTask<void> Initialise() = 0;
    virtual void FinaliseConstruction(std::shared_ptr<IStartMenuTileOperations> startMenuTileOperations) = 0;
    // FatalStartupException when the tab list cannot be brought up to date.
    virtual SharedTask<void> UpgradeApplicationFiles(std::shared_ptr<IProgressReporter> progressReporter) = 0;
    virtual SharedTask<bool> IsFileStoredInTemporaryStore(QString accessToken) = 0;
    virtual SharedTask<void> CreateGettingStartedDocuments(bool readmeOnly) = 0;
    // None for a missing, blank or unreadable file (the unreadable one is kept aside).
    virtual SharedTask<std::shared_ptr<const RecentFilesModel>> ReadRecentFiles() = 0;
    virtual SharedTask<void> WriteRecentFiles(RecentFilesModel model) = 0;
    // Copies the recent-files file aside before the list starts anew.
    virtual SharedTask<void> SetRecentFilesAside() = 0;
    virtual QUrl CreateUriToThumbnailStore(const QString& fileName) const = 0;
    virtual SharedTask<std::optional<::Kestrova::FileManagement::StartMenuTileDetails>>
    GenerateThumbnailsForStartMenuTiles(QString accessToken, ::Kestrova::FileManagement::IDiskStoreOperations::RenderAction renderAction) = 0;
    virtual SharedTask<void> CleanseThumbnailStore() = 0;
};

} // namespace Kestrova::Services
