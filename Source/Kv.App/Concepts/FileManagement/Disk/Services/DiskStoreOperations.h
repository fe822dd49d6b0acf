#pragma once

#include "Kv.App/Concepts/FileManagement/Disk/Services/DiskFileDetail.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/IDiskStoreOperations.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/IPackageFacade.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFutureAccessListWrapper.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Types/Async/AsyncReadWriteLock.h"

namespace Kestrova::FileManagement {

// Every storage operation runs under one read-write lock: reads share it,
// writes and folder changes have it alone. Callbacks run under the write
// lock and must not call back into the store.
class DiskStoreOperations final : public IDiskStoreOperations, public std::enable_shared_from_this<DiskStoreOperations>
{
public:
    // Opens, reads and details the user's files behind future-access tokens.
    class FutureAccessListFacade
    {
    public:
        explicit FutureAccessListFacade(std::shared_ptr<Services::IFutureAccessListWrapper> futureAccessList);

        QString Add(const std::shared_ptr<Shared::Services::Storage::IDirectoryItem>& item);
        SharedTask<std::shared_ptr<DiskFileDetail>> GetFileDetails(QString accessToken);
        // Null when the token is unknown or the file cannot be opened; a file
        // that is gone or unreadable also loses its token.
        SharedTask<std::shared_ptr<Shared::Services::Storage::ByteStream>> GetFileAsReadOnlyStream(QString accessToken);

    private:
        std::shared_ptr<Services::IFutureAccessListWrapper> _futureAccessList;
    };

    DiskStoreOperations(std::shared_ptr<Services::IFutureAccessListWrapper> futureAccessList,
                        std::shared_ptr<Shared::Services::Storage::IDirectory> localStateFolder,
                        std::shared_ptr<Services::IPackageFacade> packageFacade);

    void FinaliseConstruction(std::shared_ptr<Services::IRecentFilesService> recentFilesService,
                              std::shared_ptr<Services::IApplicationFileStoreOperations> applicationFileOperations,
                              std::shared_ptr<Services::ICampaign> oldCampaignService) override;
    bool IsPathRootedAtLocal(const QString& relativePath, const QString& path) const override;
    QUrl CreateUriToLocal(const QString& relativePath, const QString& fileName) const override;
    QString GetUriPathToLocal(const QString& relativeFilePath) const override;
    SharedTask<std::shared_ptr<IDiskMediumFileDetail>> GetFileDetailFromLocal(QString relativeFilePath) override;
    SharedTask<QString> GetFileTextFromLocal(QString relativeFilePath) override;
    SharedTask<void> WriteFileTextToLocal(QString relativeFilePath, QString content) override;
    SharedTask<void> CopyFilesFromPackageToLocal(QStringList fileNames, QString packageFolderPath,
                                                 QString relativeFolderPath) override;
    SharedTask<void> CreateFolderLocal(QString relativePath) override;
    SharedTask<void> RenameOrCreateFolderLocal(QString fromName, QString toName, QString relativePath) override;
    SharedTask<void> DeleteFolderLocal(QString folderName, QString relativePath) override;
    SharedTask<void> CleanseFolderLocal(QString relativeFolderPath, CanRemoveAction canRemoveAction) override;
    SharedTask<std::shared_ptr<IDiskMediumFileDetail>> GetFileDetailFromSystem(QString accessToken) override;
    SharedTask<std::vector<std::shared_ptr<IDiskMediumFileDetail>>> GetFileDetailsFromSystem(QStringList accessTokens) override;
    SharedTask<std::optional<StartMenuTileDetails>>
    GenerateThumbnailsForStartMenuTilesInLocal(QString accessToken, RenderAction renderAction, QString relativePath) override;
    // Its thumbnails render through the kit and its editor reports to the
    // campaign; before FinaliseConstruction it reports to none. Throws
    // ArgumentException for a blank token. The store must be held by a shared
    // pointer.
    std::shared_ptr<IDiskDocument> GetFileAsDiskPdfDocument(QString sourceFileAccessToken) override;

    const QString& LocalStateFolderPath() const { return _localStateFolderPath; }

private:
    // The full path of a relative path below the local folder; blank paths
    // throw ArgumentNullException, paths leaving the folder ArgumentException.
    QString LocalPath(const QString& relativePath, const char* parameterName) const;
    static void CreateThumbnailFilesSeriallyInLocal(const QString& folderPath, const ThumbnailStreamBatch& batch);

    std::shared_ptr<Shared::Services::Storage::IDirectory> _localStateFolder;
    QString _localStateFolderPath;
    FutureAccessListFacade _futureAccessListFacade;
    std::shared_ptr<Services::IFutureAccessListWrapper> _futureAccessList;
    std::shared_ptr<Services::IPackageFacade> _packageFacade;
    std::shared_ptr<Services::IRecentFilesService> _recentFilesService;
    std::shared_ptr<Services::IApplicationFileStoreOperations> _applicationFileOperations;
    std::shared_ptr<Services::ICampaign> _oldCampaignService;
    std::shared_ptr<Shared::Types::Async::AsyncReadWriteLock> _lock = std::make_shared<Shared::Types::Async::AsyncReadWriteLock>();
};

} // namespace Kestrova::FileManagement
