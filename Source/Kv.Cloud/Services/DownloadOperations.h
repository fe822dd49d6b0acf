#pragma once

#include "Kv.Cloud/Services/IDocumentDataService.h"
#include "Kv.Cloud/Services/IDocumentService.h"
#include "Kv.Cloud/Services/IDownloadOperations.h"
#include "Kv.Cloud/Services/IUserCloudService.h"
#include "Kv.Cloud/Services/WebService.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.DataModel/Cloud/IDataRepository.h"

#include "Kv.Shared.Types/Async/AsyncLock.h"

#include <QDateTime>

#include <functional>
#include <memory>

namespace Kestrova::AppData::Settings {
class AppSettings;
}

namespace Kestrova::Cloud::Services {

// The download of each kind of resource into the cloud cache. Many refreshes
// may run at once; the cache keeps its own files consistent, and one page's
// annotation refreshes run one at a time under that page's lock.
class DownloadOperations final : public IDownloadOperations
{
public:
    template <typename T>
    using Task = Shared::Types::Async::SharedTask<T>;

    // Throws ArgumentNullException naming the first missing service.
    DownloadOperations(std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                       std::shared_ptr<IDocumentService> documentService,
                       std::shared_ptr<IDocumentDataService> documentDataService,
                       std::shared_ptr<IUserCloudService> userCloudService,
                       std::shared_ptr<IDataRepository> dataRepository, std::shared_ptr<IWebService> webService,
                       std::shared_ptr<AppData::Settings::AppSettings> appSettings);

    Task<void> Refresh(CloudResource resource) override;

    // Held while a page's annotations are merged into the cache. Whoever else
    // writes that page's server records from the service (the notification
    // handlers) takes it too, so neither overwrites the other's change.
    Shared::Types::Async::AsyncLock<>::LockAwaiter LockPage(const QString& documentId, const QString& pageId);

    // The time a sent command's age is measured against.
    std::function<QDateTime()> UtcNow = [] { return QDateTime::currentDateTimeUtc(); };

private:
    Task<void> DownloadDocuments();
    Task<void> DownloadRecentDocuments();
    Task<void> DownloadUsages();
    Task<void> DownloadConfig();
    Task<Data::DocumentDto> DownloadDocument(QString documentId, std::int32_t version);
    Task<void> DownloadPdf(QString documentId, CloudResource::ProgressSink progress);
    Task<void> DownloadThumbnail(QString documentId, QString link);
    Task<void> DownloadUserProfile(QString userId, QString link);
    Task<void> DownloadDocumentUserProfile(QString documentId, QString userId, QString link);
    Task<void> DownloadAnnotationResource(CloudResource resource);
    Task<void> DownloadAnnotations(QString documentId, QString pageId);
    Task<void> DownloadResources(QList<Data::AnnotationRootDto> roots);
    Task<void> DownloadBookmarks(QString documentId);
    Task<void> DownloadSignatures();
    Task<void> DownloadCalibration(QString documentId, QString pageId);
    Task<void> DownloadDocumentTemplates();
    Task<void> DownloadTemplateThumbnail(QString templateId, QString address);
    Task<void> DownloadTemplatePdf(QString templateId, QString address);
    Task<QByteArray> DownloadBytes(QString address);

    // Sent at least a minute ago: the fresh download includes it.
    bool IsConfirmed(Enumerations::CommandState state, const QDateTime& timeSent) const;

    std::shared_ptr<AppData::User::IAppCloudState> _appCloudState;
    std::shared_ptr<IDocumentService> _documentService;
    std::shared_ptr<IDocumentDataService> _documentDataService;
    std::shared_ptr<IUserCloudService> _userCloudService;
    std::shared_ptr<IDataRepository> _dataRepository;
    std::shared_ptr<IWebService> _webService;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    Shared::Types::Async::AsyncLock<QString> _pageLocks;
};

} // namespace Kestrova::Cloud::Services
