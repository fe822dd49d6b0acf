#pragma once

#include "Kv.App/Concepts/FileManagement/Disk/Services/IApplicationFileStoreOperations.h"
#include "Kv.App/Services/Contracts/IPackageService.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"

#include <functional>

namespace Kestrova::Services {

class ApplicationFileStoreOperations final : public IApplicationFileStoreOperations
{
public:
    static constexpr const char* ApplicationFileStoreRootName = "v2";
    static constexpr const char* ScratchStoreRelativePath = "v2/Scratch";
    static constexpr const char* TempStoreRelativePath = "v2/Temp";
    static constexpr const char* ThumbnailStoreRelativePath = "v2/Thumbnails";
    static constexpr const char* ActiveDocumentsFileRelativePath = "v2/ActiveDocuments.json";
    static constexpr const char* RecentFilesFileRelativePath = "v2/RecentFiles.json";
    // The upgraded tab list and its folder renames, written before the first
    // rename, so an interrupted upgrade is completed at the next start.
    static constexpr const char* ActiveDocumentsUpgradeStageRelativePath = "v2/ActiveDocuments.upgrade.json";
    static constexpr const char* RecentFilesAsideRelativePath = "v2/RecentFiles.unreadable.json";
    static constexpr const char* GettingStartedPackageFolder = "GettingStarted";

    ApplicationFileStoreOperations(std::shared_ptr<::Kestrova::FileManagement::IDiskStoreOperations> diskStores,
                                   std::shared_ptr<IPackageService> packageService,
                                   std::shared_ptr<IFileSystemService> fileSystemService);

    SharedTask<void> Initialise() override;
    void FinaliseConstruction(std::shared_ptr<IStartMenuTileOperations> startMenuTileOperations) override;
    SharedTask<void> UpgradeApplicationFiles(std::shared_ptr<IProgressReporter> progressReporter) override;
    SharedTask<bool> IsFileStoredInTemporaryStore(QString accessToken) override;
    SharedTask<void> CreateGettingStartedDocuments(bool readmeOnly) override;
    SharedTask<std::shared_ptr<const RecentFilesModel>> ReadRecentFiles() override;
    SharedTask<void> WriteRecentFiles(RecentFilesModel model) override;
    SharedTask<void> SetRecentFilesAside() override;
    QUrl CreateUriToThumbnailStore(const QString& fileName) const override;
    SharedTask<std::optional<::Kestrova::FileManagement::StartMenuTileDetails>>
    GenerateThumbnailsForStartMenuTiles(QString accessToken, ::Kestrova::FileManagement::IDiskStoreOperations::RenderAction renderAction) override;
    SharedTask<void> CleanseThumbnailStore() override;

    // The thumbnail clean-up predicate of one run: a thumbnail may go when
    // the tile of its braced token is no longer pinned. Consecutive names of
    // one token ask the tiles once; a name without a token stays.
    std::function<SharedTask<bool>(QString)> CanRemoveFile();

    // The recent-files text: two-space indentation, CR LF line ends.
    static QString SerializeRecentFiles(const RecentFilesModel& model);
    // The user-facing text of a failed upgrade.
    static QString FatalUpgradeMessage(const QString& localFolderPath);

private:
    SharedTask<bool> UpgradeActiveDocuments();
    SharedTask<bool> UpgradeRecentFiles();
    SharedTask<bool> ApplyActiveDocumentsUpgrade(QList<QPair<QString, QString>> renames, QString newJson);
    SharedTask<void> ReportProgress(QString fileDisplayName, QString message);
    QString LocalFolderPath() const;

    std::shared_ptr<::Kestrova::FileManagement::IDiskStoreOperations> _diskStores;
    std::shared_ptr<IPackageService> _packageService;
    std::shared_ptr<IFileSystemService> _fileSystemService;
    std::shared_ptr<IStartMenuTileOperations> _startMenuTileOperations;
    std::shared_ptr<IProgressReporter> _progressReporter;
};

} // namespace Kestrova::Services
