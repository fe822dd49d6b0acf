#pragma once

#include "Kv.App/Views/Dashboard/v2/Files/DashboardThumbnailSlots.h"
#include "Kv.App/Views/Dashboard/v2/Files/IDashboardFileModel.h"

#include "Kv.App/Services/DocumentOperationManager.h"

#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <array>
#include <functional>
#include <memory>
#include <stop_token>

namespace Kestrova::AppData {
class IAppModelApp;
}
namespace Kestrova::AppData::Window {
class IAppModelWindowRegistrar;
}
namespace Kestrova::Services {
class IDocumentHostQueryService;
class IFileSystemService;
class IRecentFilesService;
class ITabPersistenceService;
class IUIThreadService;
} // namespace Kestrova::Services
namespace Kestrova::Shared::Canvas::Model::Data::Storage {
class UserPdfFile;
}
namespace Kestrova::Shared::Services::Storage {
class IFile;
}
namespace Kestrova::Views::Dashboard::v2::DocumentOperations {
class DashboardStatusViewModel;
}

namespace Kestrova::Views::Dashboard::v2::Files {

// One recent local PDF as the dashboard lists it: its facts from the file
// and the PDF (or the open tab, so unsaved edits count), thumbnails from the
// thumbnail cache and its file operations. Made and initialised off the UI
// thread, used on it afterwards.
class DashboardLocalFileModel final : public Shared::Foundation::ViewModelBase2,
                                      public IDashboardFileModel,
                                      public std::enable_shared_from_this<DashboardLocalFileModel>
{
public:
    using UserPdfFile = Shared::Canvas::Model::Data::Storage::UserPdfFile;
    using IFile = Shared::Services::Storage::IFile;
    using ManagerPtr = std::shared_ptr<::Kestrova::Services::DocumentOperationManager>;
    // Uploads a file as a new cloud document (file, token, name, its
    // operation, open afterwards, stop); the new document's id.
    using UploadOperation = std::function<Shared::Types::Async::SharedTask<QString>(
        std::shared_ptr<IFile>, QString, QString, ManagerPtr, bool, std::stop_token)>;
    // Shows a folder in the system's file manager.
    using FolderLauncher = std::function<void(const QString&)>;

    // Throws ArgumentNullException naming the missing argument.
    DashboardLocalFileModel(std::shared_ptr<::Kestrova::Services::IFileSystemService> fileSystemService,
                            std::shared_ptr<::Kestrova::Services::IDocumentHostQueryService> documentHostQueryService,
                            std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService,
                            std::shared_ptr<AppData::IAppModelApp> appModel, std::shared_ptr<UserPdfFile> file);
    ~DashboardLocalFileModel() override;

    // Reads the file, the PDF and the dates; completes on every path.
    Shared::Types::Async::SharedTask<void> Initialize();

    const std::shared_ptr<UserPdfFile>& StorageItem() const { return _item; }
    const std::shared_ptr<IFile>& File() const { return _file; }

    Shared::Types::Async::SharedTask<void>
    OpenFile(std::shared_ptr<::Kestrova::Services::ITabPersistenceService> tabPersistence,
             std::shared_ptr<AppData::Window::IAppModelWindowRegistrar> windowRegistrar);
    // Off the recent list only: the file stays on disk.
    Shared::Types::Async::SharedTask<void>
    DeleteFile(std::shared_ptr<::Kestrova::Services::IRecentFilesService> recentFilesService);
    // Shows the upload in the strip; a failure is reported on the operation.
    Shared::Types::Async::SharedTask<void> UploadFile(UploadOperation upload,
                                                      std::shared_ptr<DocumentOperations::DashboardStatusViewModel> status);

    QString Name() const override;
    QString Author() const override { return _author; }
    // Null when the PDF could not be opened.
    bool HasAuthor() const { return !_author.isNull(); }
    QDateTime LastModified() const override { return _lastModified; }
    QDateTime LastModifiedByMe() const override { return _lastModifiedByMe; }
    QDateTime LastAccessed() const override { return _lastAccessed; }
    QDateTime CreatedUploaded() const override { return _createdUploaded; }
    std::int64_t FileSize() const override { return _fileSize; }
    bool IsOnline() const override { return false; }
    bool IsUploadFileAvailable() const override { return _isUploadFileAvailable; }
    bool IsAvailableOffline() const override { return true; }
    bool IsDeleteAllowed() const override { return true; }
    bool IsOpenInProgress() const override { return _isOpenInProgress; }
    bool IsDeleteInProgress() const override { return _isDeleteInProgress; }
    bool IsUploadInProgress() const override { return _isUploadInProgress; }
    QString DeleteDescription() const override;
    QString Id() const override;
    QImage GridThumbnail() override { return Thumbnail(Grid); }
    double GridThumbnailWidth() const override { return _thumbnails.GridWidth(); }
    double GridThumbnailHeight() const override { return _thumbnails.GridHeight(); }
    QImage ListThumbnail() override { return Thumbnail(List); }
    double ListThumbnailWidth() const override { return _thumbnails.ListWidth(); }
    double ListThumbnailHeight() const override { return _thumbnails.ListHeight(); }
    QImage DetailsThumbnail() override { return Thumbnail(Details); }
    void SetDetailsThumbnail(const QImage& value) override;
    QString DirectoryDisplayPath() const override { return _directoryDisplayPath; }
    QString DirectoryFullPath() const override { return _directoryFullPath; }
    QString FileLocationFolder() const override;
    Shared::Foundation::ICommand* OpenExternallyCommand() override { return &_openExternallyCommand; }
    bool IsSelected() const override { return _isSelected; }
    void SetIsSelected(bool value) override { SetValue(_isSelected, value, "IsSelected"); }
    bool IsEncrypted() const override { return _isEncrypted; }
    bool IsOwnedByMe() const override { return true; }
    bool IsTagType(Tags::TagType type) const override;
    Shared::Types::Async::SharedTask<void> Refresh() override;

    // The folder as the list shows it: the whole path under 32 characters,
    // else "..." and its last 32, from the first separator when that lies at
    // index 1 to 9 of them.
    static QString DisplayPathOf(const QString& folder);
    // "First L" from an author text of two or more words; empty parts of a
    // doubled space are skipped.
    static QString AuthorOf(const QString& author);

    // Where OpenExternallyCommand sends the folder; the desktop's file
    // manager unless replaced.
    void SetFolderLauncher(FolderLauncher launcher) { _folderLauncher = std::move(launcher); }

private:
    // The folder of a path; false when it is the one already known.
    bool SetFolderOf(const QString& path);
    using ThumbnailSize = DashboardThumbnailSlots::Size;
    static constexpr ThumbnailSize Grid = DashboardThumbnailSlots::Grid;
    static constexpr ThumbnailSize List = DashboardThumbnailSlots::List;
    static constexpr ThumbnailSize Details = DashboardThumbnailSlots::Details;

    QImage Thumbnail(ThumbnailSize size);
    Shared::Types::Async::SharedTask<void> LoadThumbnail(ThumbnailSize size);
    Shared::Types::Async::SharedTask<void> ReadPdf();
    void OnAppModelChanged(const QString& name);

    std::shared_ptr<::Kestrova::Services::IFileSystemService> _fileSystemService;
    std::shared_ptr<::Kestrova::Services::IDocumentHostQueryService> _documentHostQueryService;
    std::shared_ptr<::Kestrova::Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<AppData::IAppModelApp> _appModel;
    std::shared_ptr<UserPdfFile> _item;
    std::shared_ptr<IFile> _file;

    QString _author;
    QDateTime _lastModified;
    QDateTime _lastModifiedByMe;
    QDateTime _lastAccessed;
    QDateTime _createdUploaded;
    std::int64_t _fileSize = 0;
    bool _isEncrypted = false;
    QString _directoryFullPath;
    QString _directoryDisplayPath;
    bool _isUploadFileAvailable = false;
    bool _isOpenInProgress = false;
    bool _isDeleteInProgress = false;
    bool _isUploadInProgress = false;
    bool _isSelected = false;
    DashboardThumbnailSlots _thumbnails;
    Shared::Foundation::RelayCommand<> _openExternallyCommand;
    FolderLauncher _folderLauncher;
    Shared::Types::Framework::EventConnection _ownChanged;
    Shared::Types::Framework::EventConnection _appModelChanged;
};

} // namespace Kestrova::Views::Dashboard::v2::Files
