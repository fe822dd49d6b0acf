/*
 * Uploads a local PDF as a new cloud document, and opens, fetches and exports documents already in
 * the cloud, reporting through shared tasks. Setup has two steps: the constructor takes the
 * services, then FinalizeConstruction supplies the workspace, held weakly. An export runs its
 * steps to an outcome value, and an early end goes through FailExport, which can be paired with a
 * retry callable. An object needs a shared_ptr owner before shared_from_this works; calling it
 * inside the constructor throws bad_weak_ptr.
 */
#pragma once

#include "Kv.App/Services/DocumentOperations/IDocumentOperations.h"

#include <QString>

#include <cstdint>
#include <mutex>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <stop_token>

namespace Kestrova::AppData::User {
// Forward declarations are enough here because shared_ptr members and parameters accept incomplete
// types. Code that calls these services must include their full headers.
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
class IMetricsService;
class IDocumentHostService;
class IFileSystemService;
class IOnlineDocumentFactory;
class IPdfFileService;
class IUIThreadService;
class IWorkspaceService;
}
namespace Kestrova::Shared::Services::Storage {
class IDirectory;
}
namespace Kestrova::Views::Workspace {
class IMain;
}

namespace Kestrova::DocumentManagement {

class IUploadHandler;

// The long cloud operations of one window.
class DocumentOperations final : public IDocumentOperations, public std::enable_shared_from_this<DocumentOperations>
{
public:
    // Cloud documents: opening, fetching and exporting.
    static constexpr std::chrono::milliseconds WaitForApiAvailableTimeout{30000};
    // More than this many refreshes pending and the batch is awaited first.
    static constexpr int MaxConcurrentDownloads = 5;

    // Uploading a local PDF as a new cloud document.
    static constexpr std::int32_t WaitForUploadTimeout = 60;
    // Being inline, the constant is one object for the whole program although it is defined in a
    // header.
    static inline const QString DocumentUploadQuotaExceeded = QStringLiteral("Document upload quota Exceeded");
    static inline const QString FileSizeTooLarge = QStringLiteral("File size too large");

    // ArgumentNullException naming the first missing service, in this order.
    DocumentOperations(std::shared_ptr<Cloud::Services::IDocumentService> documentService,
                       std::shared_ptr<::Kestrova::Services::IOnlineDocumentFactory> documentFactory,
                       std::shared_ptr<Cloud::Services::IDownloadService> downloadService,
                       std::shared_ptr<IUploadHandler> uploadHandler,
                       std::shared_ptr<::Kestrova::Services::IDocumentHostService> documentHostService,
                       std::shared_ptr<::Kestrova::Services::IDocumentHostQueryService> documentHostQueryService,
                       std::shared_ptr<Cloud::IDataRepository> dataRepository,
                       std::shared_ptr<::Kestrova::Services::IPdfFileService> pdfFileService,
                       std::shared_ptr<::Kestrova::Services::IFileSystemService> fileSystemService,
                       std::shared_ptr<::Kestrova::Services::IMetricsService> metricsService,
                       std::shared_ptr<::Kestrova::Services::IWorkspaceService> parentWindowService,
                       std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService,
                       std::shared_ptr<AppData::User::IAppCloudState> appCloudState);

    // These texts have no initialiser here and are const, so one that the constructor's
    // initialiser list leaves out stays an empty string for good. Members are initialised in
    // declaration order, so these are set before the service members below and their initialisers
    // must not read those.
    const QString ProgressTextOptimising;
    const QString ProgressTextCompressing;
    const QString ProgressTextQueued;
    const QString ProgressTextUploading;
    const QString ProgressTextSyncing;

    // The window's workspace, which opens what the operations fetched.
    // ArgumentNullException ("main").
    void FinalizeConstruction(std::shared_ptr<Views::Workspace::IMain> main) override;

    // Uploading a local PDF as a new cloud document.
    SharedTask<QString> Upload(std::shared_ptr<IFile> file, QString accessKey, QString name,
                               ManagerPtr operationManager, bool offerOpenCallToAction, std::stop_token token,
                               std::shared_ptr<::Kestrova::Services::IDocumentHost> documentHost) override;

    // Cloud documents: opening, fetching and exporting.

    SharedTask<void> OpenCloudDocument(QString cloudId, QString name) override;
    SharedTask<std::shared_ptr<IFile>> GetPdfFile(QString cloudId, ProgressSink progress) override;
    // Cancelling through a stop_token is cooperative: a request takes effect where the running
    // code checks the token, not at the moment it is made.
    SharedTask<bool> DownloadAllDocumentData(QString cloudId, ManagerPtr operationManager,
                                             std::stop_token token) override;
    SharedTask<void> ExportDocument(QString cloudId, std::shared_ptr<IFile> file, ManagerPtr operationManager,
                                    std::stop_token token) override;

    const QString ProgressTextExporting;
    const QString ProgressTextDownloading;

private:
    // Uploading a local PDF as a new cloud document.
    struct UploadArguments;
    // The arguments come by reference, so the caller must keep them alive for as long as the
    // returned task may read them. The log text and the reason for the user travel separately.
    SharedTask<void> Fail(const UploadArguments& arguments, QString id, QString logMessage, QString userReason,
                          std::exception_ptr exception, bool isError);
    SharedTask<void> CancelUpload(QString id);
    // Shares ownership of the arguments, so they can outlast the upload they were first made for.
    // It returns no task, so a caller cannot await the retry.
    void DoRetry(std::shared_ptr<UploadArguments> arguments);
    void DoOpen(const ManagerPtr& operationManager, QString id, QString name);
    SharedTask<void> DeleteCloudDocument(QString id, QString failureMessage);

    // Cloud documents: opening, fetching and exporting.
    struct ExportState;
    // Carries the end of an export as a value, so cancellation and failure can be told apart
    // without catching an exception.
    struct ExportOutcome
    {
        enum class Kind { Succeeded, Cancelled, Failed };
        // Starting as Failed means an outcome that nobody filled in counts as a failure, not as a
        // finished export.
        Kind Outcome = Kind::Failed;
        QString LogMessage;
        QString UserReason;
        // Null unless set. Check it before rethrowing, since std::rethrow_exception must not be
        // given a null pointer.
        std::exception_ptr Error;
    };

    SharedTask<bool> WaitForApiConnection();
    // The state is shared with the caller, which can still look at it once the steps have ended.
    // The outcome's two texts and its error match the last three parameters of FailExport.
    SharedTask<ExportOutcome> ExportSteps(QString cloudId, std::shared_ptr<IFile> file, ManagerPtr operationManager,
                                          std::stop_token token, std::shared_ptr<ExportState> state);
    // Leaves in started the manager of the tab it fills, so that a failure
    // after it was shown can still end it.
    SharedTask<void> OpenCloudDocumentWorker(QString cloudId, QString name, std::shared_ptr<ManagerPtr> started);
    // Hands back the retry as a callable instead of a task. The id and name are taken by value so
    // that the callable can own them after the first attempt is gone.
    std::function<void()> RetryOpen(QString cloudId, QString name);
    // What the export leaves when it ends early; the target is never touched.
    void FailExport(const QString& cloudId, const ManagerPtr& operationManager, const std::shared_ptr<IFile>& file,
                    std::stop_token token, const QString& logMessage, const QString& userReason,
                    std::exception_ptr error);
    std::function<void()> RetryExport(QString cloudId, std::shared_ptr<IFile> file, ManagerPtr operationManager,
                                      std::stop_token token);

    // The service pointers are const, so they cannot be reseated after construction and several
    // threads may read them without a lock. That covers the pointers only, not the services behind
    // them.
    const std::shared_ptr<Cloud::Services::IDocumentService> _documentService;
    const std::shared_ptr<::Kestrova::Services::IOnlineDocumentFactory> _documentFactory;
    const std::shared_ptr<Cloud::Services::IDownloadService> _downloadService;
    const std::shared_ptr<IUploadHandler> _uploadHandler;
    const std::shared_ptr<::Kestrova::Services::IDocumentHostService> _documentHostService;
    const std::shared_ptr<::Kestrova::Services::IDocumentHostQueryService> _documentHostQueryService;
    const std::shared_ptr<Cloud::IDataRepository> _dataRepository;
    const std::shared_ptr<::Kestrova::Services::IPdfFileService> _pdfFileService;
    const std::shared_ptr<::Kestrova::Services::IFileSystemService> _fileSystemService;
    const std::shared_ptr<::Kestrova::Services::IMetricsService> _metricsService;
    const std::shared_ptr<::Kestrova::Services::IWorkspaceService> _workspaceService;
    const std::shared_ptr<::Kestrova::Services::IUIThreadService> _uiThreadService;
    const std::shared_ptr<AppData::User::IAppCloudState> _appCloudState;
    // Not const like the services above, so it can be assigned after construction; it is null
    // until then.
    std::shared_ptr<Shared::Services::Storage::IDirectory> _tempFolder;
    // The workspace holds these operations: kept weakly.
    mutable std::mutex _mutex;
    // Empty until a workspace is assigned, and expired once that workspace is destroyed; in both
    // cases lock() gives null, so check the result before use. Assigning this object while another
    // thread locks it would be a data race, so both sides need the same mutex.
    std::weak_ptr<Views::Workspace::IMain> _main;
};

} // namespace Kestrova::DocumentManagement
