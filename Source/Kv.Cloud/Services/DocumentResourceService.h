#pragma once

#include "Kv.Cloud/Services/IDocumentResourceService.h"

#include <memory>

namespace Kestrova::AppData::User {
class IAppCloudState;
}
namespace Kestrova::Cloud {
class IDataRepository;
}

namespace Kestrova::Cloud::Services {

class IDownloadService;

// Reads the cloud cache, cache first where a stored copy will do and
// refresh first where the views want the service's latest. Pictures are
// decoded on the thread pool: a QImage belongs to no thread.
class DocumentResourceService final : public IDocumentResourceService,
                                      public std::enable_shared_from_this<DocumentResourceService>
{
public:
    template <typename T>
    using Task = Shared::Types::Async::SharedTask<T>;

    // ArgumentNullException for "dataRepository", "downloadService",
    // "appCloudState" in that order. Make it through std::make_shared.
    DocumentResourceService(std::shared_ptr<IDataRepository> dataRepository,
                            std::shared_ptr<IDownloadService> downloadService,
                            std::shared_ptr<AppData::User::IAppCloudState> appCloudState);

    Task<QImage> GetThumbnail(Data::DocumentMetaDataDto document) override;
    Task<QImage> GetSizedThumbnail(Data::DocumentMetaDataDto document, std::uint32_t maxDecodeWidth,
                                   std::uint32_t maxDecodeHeight) override;
    Task<QImage> GetUserProfile(QString documentId, Data::DocumentUserDto userDto) override;
    Task<QImage> GetUserProfile(Data::AuthenticatedUser user) override;
    Task<QList<QImage>> GetUserProfiles(QString documentId) override;
    Task<QList<QImage>> GetUserProfiles(Data::DocumentMetaDataDto document) override;
    Task<std::optional<Data::DocumentMetaDataDto>> GetMetaDataDto(QString id) override;
    Task<std::optional<Data::DocumentDto>> GetLatestDocumentDto(QString id) override;

    Task<bool> HasDocument(QString documentId);
    // Fetched only when the cache lacks it; none when it still does.
    Task<std::optional<Data::DocumentDto>> GetDocument(QString documentId);
    Task<QImage> GetThumbnail(QString documentId, QString uri);
    Task<QImage> GetSizedThumbnail(QString documentId, QString uri, std::uint32_t maxDecodeWidth,
                                   std::uint32_t maxDecodeHeight);
    Task<QList<QImage>> GetUserProfiles(QString documentId, QList<Data::DocumentUserDto> users);
    // FormatException for none or bytes that give no image.
    static Task<QImage> GetBitmapImageFromBytes(std::optional<QByteArray> bytes);

private:
    // The document user's picture as the cache holds it after its refresh.
    Task<std::optional<QByteArray>> RefreshUserPicture(QString documentId, Data::DocumentUserDto user);
    Task<std::optional<QByteArray>> RefreshThumbnail(QString documentId, QString uri);
    Task<std::optional<Data::DocumentDto>> ReadDocument(QString documentId);

    std::shared_ptr<IDataRepository> _dataRepository;
    std::shared_ptr<IDownloadService> _downloadService;
    std::shared_ptr<AppData::User::IAppCloudState> _appCloudState;
};

} // namespace Kestrova::Cloud::Services
