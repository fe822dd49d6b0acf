#pragma once

#include "Kv.App/Services/Contracts/IFiles.h"

#include "Kv.App/Controllers/PinnedDirectoryJson.h"

#include "Kv.DataModel/Controllers/ControllerBase.h"
#include "Kv.DataModel/DataCollection.h"

#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Async/AsyncSemaphore.h"

#include <QStringList>

#include <memory>

namespace Kestrova::AppData::User {
class IAppCloudState;
}
namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class ContextDocStub;
}
namespace Kestrova::Shared::Canvas::Model::Data::Storage {
class UserPdfFile;
}
namespace Kestrova::Shared::Canvas::Model::Services::Settings {
class ICanvasSettings;
}
namespace Kestrova::Services {
class IApplicationFileStoreOperations;
class IDialogService;
class IDocumentHost;
class IDocumentHostService;
class IDocumentsController;
class IFileSystemService;
class IPdfFileService;
class IRecentFilesService;
class IStartMenuTileOperations;
class IThumbnailDumpService;
class IUIThreadService;
} // namespace Kestrova::Services

namespace Kestrova::Controllers {

// The main road of the window: a file the user chose becomes a ready
// open-document context. Opens of one file run in turn; a PDF keeps its
// access token and moves to the top of the recent files; any other file
// becomes a new document.
class FilesController final : public ControllerBase,
                              public Services::IFiles,
                              public std::enable_shared_from_this<FilesController>
{
public:
    static const QStringList SoundFileTypes;
    static const QStringList OfficeFileTypes;

    // Every argument is required (ArgumentNullException naming it). The PDF
    // file service is the one the back-end registered; the UI-thread
    // service carries the failure message from the pool to the window.
    FilesController(std::shared_ptr<Services::IApplicationFileStoreOperations> applicationFileOperations,
                    std::shared_ptr<Services::IRecentFilesService> recentFilesService,
                    std::shared_ptr<Services::IStartMenuTileOperations> tileOperations,
                    std::shared_ptr<Services::IDocumentHostService> documentHostService,
                    std::shared_ptr<Services::IFileSystemService> fileSystemService,
                    std::shared_ptr<Services::IThumbnailDumpService> thumbnailDumpService,
                    std::shared_ptr<Services::IDialogService> dialogService,
                    std::shared_ptr<Shared::Canvas::Model::Services::Settings::ICanvasSettings> appSettings,
                    std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                    std::shared_ptr<Services::IPdfFileService> pdfFileService,
                    std::shared_ptr<Services::IUIThreadService> uiThreadService);

    void FinalizeConstruction(std::shared_ptr<Services::IDocumentsController> documentsController);

    Task Initialize() override { return ControllerBase::Initialize(); }
    Task Suspend() override { return ControllerBase::Suspend(); }
    Task Reset() override { return ControllerBase::Reset(); }

    SharedTask<ContextDocResponse> Open(std::shared_ptr<UserFile> file, bool asNewDocument) override;
    SharedTask<ContextDocResponse> Open(std::shared_ptr<UserFile> file, QString cloudId, bool asNewDocument) override;
    SharedTask<ContextResponseOf<std::shared_ptr<UserFile>>> Get(QString token) override;
    SharedTask<std::shared_ptr<IDocument>> OpenPdf(std::shared_ptr<IFile> file, bool autoFix) override;
    // Host work runs on the window's UI thread, the opens on the pool.
    SharedTask<QList<std::shared_ptr<Services::IDocumentHost>>>
    OpenFilesViaFileBrowser(std::function<void(const std::shared_ptr<Services::IDocumentHost>&)> onDocumentHostCreated,
                            bool asNewDocument, ::Kestrova::Enumerations::AcceptedFiles acceptedFiles) override;
    // The extensions the open picker offers for the accepted kinds.
    QStringList PickerFileTypes(::Kestrova::Enumerations::AcceptedFiles acceptedFiles) const;
    SharedTask<std::shared_ptr<IFile>> PickFile() override;
    SharedTask<std::vector<std::shared_ptr<IFile>>> PickFiles() override;
    SharedTask<std::shared_ptr<IFile>> PickSoundFile() override;
    SharedTask<void> BuildDocument(QString title, std::shared_ptr<IFile> output,
                                   Shared::Document::BuildDocumentsData buildData, std::stop_token stop,
                                   std::function<void(double)> percentComplete) override;
    SharedTask<ContextResponseOf<std::shared_ptr<const DirectoryCollection>>> GetDirectories() override;
    SharedTask<ContextResponseOf<std::shared_ptr<UserDirectory>>> AddDirectory() override;
    SharedTask<ContextResponse> RemoveDirectory(std::shared_ptr<UserDirectory> directory) override;
    Shared::Types::Collections::Generator<std::shared_ptr<UserItemBase>>
    GetItems(std::shared_ptr<UserDirectory> directory) override;
    SharedTask<ContextResponseOf<QByteArray>> GetThumbnail(std::shared_ptr<UserFile> file, std::uint32_t pageNumber,
                                                           std::uint32_t width, std::uint32_t height,
                                                           std::stop_token stop) override;
    SharedTask<void> ClearAccessToken(std::shared_ptr<UserItemBase> item) override;
    void ShowOpenFailure(const QString& fileName, Services::OpenFailure why) override;

    const QStringList& SupportedFileTypes() const { return _supportedFileTypes; }
    // The key of the file's open lock.
    static int32_t OpenLockKey(const UserItemBase& file);

    static constexpr const char* DirectoriesFileName = "Directories.json";
    // Pictures are shown as their own thumbnails, decoded at this size at most.
    static constexpr int ImageThumbnailLimit = 1024;

protected:
    Task OnInitialize() override;
    Task OnReset() override;

private:
    // GetThumbnail without its failure mapping: every failure is thrown.
    SharedTask<ContextResponseOf<QByteArray>> MakeThumbnail(std::shared_ptr<UserFile> file, std::uint32_t pageNumber,
                                                            std::uint32_t width, std::uint32_t height,
                                                            std::stop_token stop);
    using UserPdfFile = Shared::Canvas::Model::Data::Storage::UserPdfFile;

    SharedTask<ContextDocResponse> OpenFlow(std::shared_ptr<UserFile> file, QString cloudId, bool asNewDocument);
    SharedTask<ContextDocResponse> GetOrCreateContextDoc(std::shared_ptr<UserPdfFile> file, QString cloudId);
    SharedTask<QList<std::shared_ptr<Services::IDocumentHost>>>
    OpenPickedFiles(std::vector<std::shared_ptr<IFile>> picked,
                    std::function<void(const std::shared_ptr<Services::IDocumentHost>&)> onDocumentHostCreated,
                    bool asNewDocument);

    std::shared_ptr<Services::IApplicationFileStoreOperations> _applicationFileOperations;
    std::shared_ptr<Services::IRecentFilesService> _recentFilesService;
    std::shared_ptr<Services::IStartMenuTileOperations> _tileOperations;
    std::shared_ptr<Services::IDocumentHostService> _documentHostService;
    std::shared_ptr<Services::IFileSystemService> _fileSystemService;
    std::shared_ptr<Services::IThumbnailDumpService> _thumbnailDumpService;
    std::shared_ptr<Services::IDialogService> _dialogService;
    std::shared_ptr<Shared::Canvas::Model::Services::Settings::ICanvasSettings> _appSettings;
    std::shared_ptr<AppData::User::IAppCloudState> _appCloudState;
    std::shared_ptr<Services::IPdfFileService> _pdfFileService;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<Services::IDocumentsController> _documentsController;
    QStringList _supportedFileTypes;
    QStringList _supportedImageFileTypes;
    Shared::Types::Async::AsyncLock<int32_t> _openLock;
    std::shared_ptr<DataCollection<std::shared_ptr<UserDirectory>>> _directories;
    Shared::Types::Async::AsyncLock<QString> _thumbnailLock;
    Shared::Types::Async::AsyncSemaphore _thumbnailGate{3};
};

} // namespace Kestrova::Controllers
