#pragma once

#include "Kv.App/Services/DocumentOperations/IDocumentOperations.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace Kestrova::AppData::User {
class IAppCloudState;
}
namespace Kestrova::Cloud {
class IDataRepository;
}
namespace Kestrova::Cloud::Services {
class IDocumentService;
class IDownloadService;
}
namespace Kestrova::Services {
class IDocumentHostQueryService;
class IDocumentHostService;
class IFileSystemService;
class IMetricsService;
class IOnlineDocumentFactory;
class IPdfFileService;
class IUIThreadService;
class IWorkspaceService;
}
namespace Kestrova::Shared::Diagnostics::Logging {
class LogBuilder;
}
namespace Kestrova::Shared::Services::Storage {
class IDirectory;
}

namespace Kestrova::DocumentManagement {

class IUploadHandler;

class DocumentOperations final : public IDocumentOperations, public std::enable_shared_from_this<DocumentOperations>
{
public:
    static constexpr std::int32_t WaitForUploadTimeout = 60;
    static constexpr std::int32_t WaitForApiAvailableTimeoutInMs = 30000;
    static inline const QString DocumentUploadQuotaExceeded = QStringLiteral("Document upload quota Exceeded");
    static inline const QString FileSizeTooLarge = QStringLiteral("File size too large");

    // Throws ArgumentNullException naming the first missing collaborator.
    DocumentOperations(std::shared_ptr<Cloud::Services::IDocumentService> documentService,
                       std::shared_ptr<Kestrova::Services::IOnlineDocumentFactory> documentFactory,
                       std::shared_ptr<Cloud::Services::IDownloadService> downloadService,
                       std::shared_ptr<IUploadHandler> uploadHandler,
                       std::shared_ptr<Kestrova::Services::IDocumentHostService> documentHostService,
                       std::shared_ptr<Kestrova::Services::IDocumentHostQueryService> documentHostQueryService,
                       std::shared_ptr<Cloud::IDataRepository> dataRepository,
                       std::shared_ptr<Kestrova::Services::IPdfFileService> pdfFileService,
                       std::shared_ptr<Kestrova::Services::IFileSystemService> fileSystemService,
                       std::shared_ptr<Kestrova::Services::IMetricsService> metricsService,
                       std::shared_ptr<Kestrova::Services::IWorkspaceService> parentWindowService,
                       std::shared_ptr<Kestrova::Services::IUIThreadService> uiThreadService,
                       std::shared_ptr<AppData::User::IAppCloudState> appCloudState);

    const QString ProgressTextOptimising;
    const QString ProgressTextCompressing;
    const QString ProgressTextQueued;
    const QString ProgressTextUploading;
    const QString ProgressTextSyncing;
    const QString ProgressTextExporting;
    const QString ProgressTextDownloading;

    void FinalizeConstruction(std::shared_ptr<Views::Workspace::IMain> main) override;

    // Uploading a local PDF as a new cloud document.
    Shared::Types::Async::SharedTask<QString> Upload(std::shared_ptr<IFile> file, QString accessKey, QString name,
                                                     ManagerPtr operationManager, bool offerOpenCallToAction,
                                                     std::stop_token token,
                                                     std::shared_ptr<Kestrova::Services::IDocumentHost> documentHost) override;
    // What the "Open" action of a finished upload runs: (cloud id, name).
    using OpenCloudDocumentAction = std::function<Shared::Types::Async::SharedTask<void>(QString, QString)>;
    void SetOpenCloudDocument(OpenCloudDocumentAction open);

private:
    struct UploadArguments;
    Shared::Types::Async::SharedTask<void> Fail(const UploadArguments& arguments, QString id, QString logMessage,
                                                QString userReason, std::exception_ptr exception, bool isError);
    Shared::Types::Async::SharedTask<void> CancelUpload(QString id);
    void DoRetry(std::shared_ptr<UploadArguments> arguments);
    void DoOpen(const ManagerPtr& operationManager, QString id, QString name);
    Shared::Types::Async::SharedTask<void> DeleteCloudDocument(QString id, QString failureMessage);

    std::shared_ptr<Cloud::Services::IDocumentService> _documentService;
    std::shared_ptr<Kestrova::Services::IOnlineDocumentFactory> _documentFactory;
    std::shared_ptr<Cloud::Services::IDownloadService> _downloadService;
    std::shared_ptr<IUploadHandler> _uploadHandler;
    std::shared_ptr<Kestrova::Services::IDocumentHostService> _documentHostService;
    std::shared_ptr<Kestrova::Services::IDocumentHostQueryService> _documentHostQueryService;
    std::shared_ptr<Cloud::IDataRepository> _dataRepository;
    std::shared_ptr<Kestrova::Services::IPdfFileService> _pdfFileService;
    std::shared_ptr<Kestrova::Services::IFileSystemService> _fileSystemService;
    std::shared_ptr<Kestrova::Services::IMetricsService> _metricsService;
    std::shared_ptr<Kestrova::Services::IWorkspaceService> _workspaceService;
    std::shared_ptr<Kestrova::Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<AppData::User::IAppCloudState> _appCloudState;
    std::shared_ptr<Shared::Services::Storage::IDirectory> _tempFolder;
    mutable std::mutex _mutex;
    std::weak_ptr<Views::Workspace::IMain> _main;
    OpenCloudDocumentAction _openCloudDocument;
};

} // namespace Kestrova::DocumentManagement
