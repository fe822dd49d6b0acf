/*
 * Declares the class that takes an open document to the cloud in separate steps: login and quota
 * checks, a queue slot, the document itself, then its annotations and bookmarks. Most steps are
 * tasks that the caller awaits one by one, passing ids and a stop token between them, so the order
 * of the steps lies with the caller. What the steps share is held in the object: the collaborators
 * given at construction, one semaphore for uploads, and a weak link to the main view that arrives
 * later through FinalizeConstruction.
 */
#pragma once

#include "Kv.App/Services/DocumentOperations/IUploadHandler.h"

#include "Kv.Shared.Types/Async/AsyncSemaphore.h"

#include <memory>
#include <mutex>

namespace Kestrova::AppData {
// Forward declarations are enough for these types because the class holds them only through
// shared_ptr, whose destructor does not need the complete type. Code that calls into them must
// include the real headers.
class AppModelInstance;
}
namespace Kestrova::AppData::User {
class IAppCloudState;
}
namespace Kestrova::Cloud {
class IDataRepository;
}
namespace Kestrova::Cloud::Services {
class IDocumentDataService;
class IDocumentService;
class IDownloadService;
}
namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class ContextDoc;
}
namespace Kestrova::Services {
class IDialogService;
class IDocumentHostQueryService;
class IDocumentSaveService;
class IFileSystemService;
class ILoginService;
class IRecentFilesService;
}

namespace Kestrova::DocumentManagement {

// Instances must be owned by a shared_ptr before anything calls shared_from_this; on a stack
// object, or inside the constructor, that call throws std::bad_weak_ptr.
class UploadHandler final : public IUploadHandler, public std::enable_shared_from_this<UploadHandler>
{
public:
    // Ten minutes, in whole seconds.
    static constexpr std::int32_t AnnotationTimeoutInSeconds = 600;
    // Counted in items: at 500 to a batch, 1,200 annotations would fill two batches and leave 200
    // for a third.
    static constexpr std::int32_t AnnotationUploadBatch = 500;
    static constexpr std::int32_t MaxConcurrentUploads = 1;
    // Thirty of these intervals fit into the 600 seconds of AnnotationTimeoutInSeconds, so
    // changing one shifts the ratio to the other.
    static constexpr std::int32_t RefreshIntervalInSeconds = 20;

    // Throws ArgumentNullException naming the first missing collaborator.
    UploadHandler(std::shared_ptr<Cloud::Services::IDocumentService> documentService,
                  std::shared_ptr<Cloud::Services::IDocumentDataService> documentDataService,
                  std::shared_ptr<Kestrova::Services::ILoginService> loginService,
                  std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                  std::shared_ptr<Cloud::Services::IDownloadService> downloadService,
                  std::shared_ptr<Cloud::IDataRepository> dataRepository,
                  std::shared_ptr<Kestrova::Services::IDocumentHostQueryService> documentHostQueryService,
                  std::shared_ptr<Kestrova::Services::IDialogService> dialogService,
                  std::shared_ptr<Kestrova::Services::IRecentFilesService> recentFilesService,
                  std::shared_ptr<Kestrova::Services::IFileSystemService> fileSystemService,
                  std::shared_ptr<Kestrova::Services::IDocumentSaveService> documentSaveService,
                  std::shared_ptr<AppData::AppModelInstance> appModel);

    std::int32_t UploadQuota() const override;
    std::int32_t FileSizeQuota() const override;

    // The main view comes in here and not through the constructor, so a handler can exist before
    // it has one.
    void FinalizeConstruction(std::shared_ptr<Views::Workspace::IMain> main) override;
    Task<bool> EnsureLoggedIn() override;
    bool HasQuota() const override;
    Task<bool> HasFileSizeQuota(std::shared_ptr<IFile> file) override;
    Task<bool> EnsureFileIsSaved(std::shared_ptr<IFile> file) override;
    Task<QString> GetRecentFileKey(std::shared_ptr<IFile> file) override;
    // The slot is shared, so it lives until its last holder lets go; keep the returned pointer for
    // as long as the slot is needed.
    Task<std::shared_ptr<UploadSlot>> QueueUpload(std::stop_token token) override;
    Task<> RemoveRecentFiles(QString key) override;
    Task<> MakeTabCloud(std::shared_ptr<IFile> file, std::shared_ptr<IFile> optimizedFile, QString cloudId,
                        std::shared_ptr<Kestrova::Services::IDocumentHost> originDocumentHost) override;
    // The one upload step that is neither a task nor a plain query: it runs to its end on the
    // calling thread, which is why it can take the document and the progress sink by reference.
    UploadData GetUploadDataFromDocument(const std::shared_ptr<Shared::Document::IDocument>& document,
                                         const ProgressSink& progress, std::stop_token token) override;
    // Arguments come by value so that they stay valid in the coroutine while it is suspended. The
    // result is optional, so test it before reading the response.
    Task<std::optional<Cloud::Data::UploadPdfResponseDto>>
    UploadDocument(std::shared_ptr<IFile> file, Enumerations::FileCompressionType compressionType, QString fileName,
                   Cloud::Data::UploadPdfDto uploadDto, QString correlationId, ProgressSink progress,
                   std::stop_token token) override;
    Task<std::pair<bool, QString>> WaitForUpload(QString id, std::int32_t timeout, std::stop_token token) override;
    Task<bool> UploadAnnotations(QString documentId, PageAnnotationCommands allAnnotations, QString correlationId,
                                 std::stop_token token) override;
    Task<bool> WaitForAnnotationsProcessed(QString documentId, std::int32_t totalAnnotations, ProgressSink progress,
                                           QString correlationId, std::stop_token token) override;
    Task<bool> UploadBookmarks(QString documentId, QList<Cloud::Data::BookmarkCommandDto> bookmarkCommands,
                               QString correlationId, std::stop_token token) override;

private:
    Task<std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::ContextDoc>>
    CreateContextDocTask(std::shared_ptr<IFile> file, std::shared_ptr<IFile> optimizedFile, QString cloudId);
    // Unlike the public tasks, this one takes both ids by reference. The caller must keep the
    // strings alive until the task has finished, which awaiting it in the same scope does.
    Task<bool> SendUploads(const QString& documentId, Cloud::Data::Annotation::AnnotationBulkUploadDto batch,
                           const QString& correlationId, std::stop_token token);

    // First, so that a refused construction never leaves a slot behind.
    std::shared_ptr<Shared::Types::Async::AsyncSemaphore> _uploadSemaphore;
    std::shared_ptr<Cloud::Services::IDocumentService> _documentService;
    std::shared_ptr<Cloud::Services::IDocumentDataService> _documentDataService;
    std::shared_ptr<Cloud::Services::IDownloadService> _downloadService;
    std::shared_ptr<Kestrova::Services::ILoginService> _loginService;
    std::shared_ptr<AppData::User::IAppCloudState> _appCloudState;
    std::shared_ptr<Cloud::IDataRepository> _dataRepository;
    std::shared_ptr<Kestrova::Services::IDocumentHostQueryService> _documentHostQueryService;
    std::shared_ptr<Kestrova::Services::IDialogService> _dialogService;
    std::shared_ptr<Kestrova::Services::IRecentFilesService> _recentFilesService;
    std::shared_ptr<Kestrova::Services::IFileSystemService> _fileSystemService;
    std::shared_ptr<Kestrova::Services::IDocumentSaveService> _documentSaveService;
    std::shared_ptr<AppData::AppModelInstance> _appModel;
    // Mutable so that const methods can lock it too.
    mutable std::mutex _mainMutex;
    // Weak, so the handler does not keep the main view alive; lock it and test the result at each
    // use, as the view may be gone or not yet set.
    std::weak_ptr<Views::Workspace::IMain> _main;
};

} // namespace Kestrova::DocumentManagement
