#pragma once

#include "Kv.App/Concepts/FileManagement/Disk/Services/IDiskMediumFileDetail.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/StartMenuTileDetails.h"
#include "Kv.Shared.Services/Storage/ByteStream.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::Services {
class IApplicationFileStoreOperations;
class ICampaign;
class IRecentFilesService;
}

namespace Kestrova::FileManagement {

class IDiskDocument;

// The one door to the local data folder and to the user's files behind
// future-access tokens. Relative paths may be written with "\" or "/" and
// must stay inside the local folder. Blank arguments throw; other failures
// give the empty result without a log entry, except where said.
class IDiskStoreOperations
{
public:
    template <typename T>
    using SharedTask = Shared::Types::Async::SharedTask<T>;
    using CanRemoveAction = std::function<SharedTask<bool>(QString)>;
    using RenderAction = std::function<SharedTask<ThumbnailStreamBatch>(std::shared_ptr<Shared::Services::Storage::ByteStream>)>;

    virtual ~IDiskStoreOperations() = default;

    // Called once, after every service exists; each one is refused when absent.
    // The store lives for the process, so it holds no window's services: a
    // dialog a disk document needs is its window's.
    virtual void FinaliseConstruction(std::shared_ptr<Services::IRecentFilesService> recentFilesService,
                                      std::shared_ptr<Services::IApplicationFileStoreOperations> applicationFileOperations,
                                      std::shared_ptr<Services::ICampaign> oldCampaignService) = 0;
    // Whether path lies in (or is) the local folder's relativePath, compared
    // by path component.
    virtual bool IsPathRootedAtLocal(const QString& relativePath, const QString& path) const = 0;
    virtual QUrl CreateUriToLocal(const QString& relativePath, const QString& fileName) const = 0;
    virtual QString GetUriPathToLocal(const QString& relativeFilePath) const = 0;
    virtual SharedTask<std::shared_ptr<IDiskMediumFileDetail>> GetFileDetailFromLocal(QString relativeFilePath) = 0;
    // Null when the file is missing or cannot be read; only the latter is
    // logged, as its caller may write over a file it takes for empty.
    virtual SharedTask<QString> GetFileTextFromLocal(QString relativeFilePath) = 0;
    // UTF-8, replacing the file whole; failures propagate.
    virtual SharedTask<void> WriteFileTextToLocal(QString relativeFilePath, QString content) = 0;
    virtual SharedTask<void> CopyFilesFromPackageToLocal(QStringList fileNames, QString packageFolderPath,
                                                         QString relativeFolderPath) = 0;
    virtual SharedTask<void> CreateFolderLocal(QString relativePath) = 0;
    // Renames the folder fromName in relativePath to toName, or creates toName
    // when there is no fromName (a folder toName already there is kept); a
    // file fromName is left alone. Failures propagate.
    virtual SharedTask<void> RenameOrCreateFolderLocal(QString fromName, QString toName, QString relativePath) = 0;
    virtual SharedTask<void> DeleteFolderLocal(QString folderName, QString relativePath) = 0;
    // Deletes the files directly in the folder that canRemoveAction answers true for.
    virtual SharedTask<void> CleanseFolderLocal(QString relativeFolderPath, CanRemoveAction canRemoveAction) = 0;
    virtual SharedTask<std::shared_ptr<IDiskMediumFileDetail>> GetFileDetailFromSystem(QString accessToken) = 0;
    virtual SharedTask<std::vector<std::shared_ptr<IDiskMediumFileDetail>>> GetFileDetailsFromSystem(QStringList accessTokens) = 0;
    virtual SharedTask<std::optional<StartMenuTileDetails>>
    GenerateThumbnailsForStartMenuTilesInLocal(QString accessToken, RenderAction renderAction, QString relativePath) = 0;
    // A document model of the file behind the token, made without touching
    // the file or the lock; none from stores that make no documents.
    virtual std::shared_ptr<IDiskDocument> GetFileAsDiskPdfDocument(QString /*sourceFileAccessToken*/) { return nullptr; }
};

} // namespace Kestrova::FileManagement
