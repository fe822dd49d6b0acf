/*
 * Declares the dashboard entry for a cloud document: what it shows and what the user can do with
 * it. Create is the way in and returns shared ownership, which the operations rely on to keep the
 * entry alive while they are suspended. The inline getters answer from cached fields, from the
 * current record or with a fixed value, and a thumbnail read may also start a load. Opening,
 * deleting, downloading and PDF export take their services as arguments and mark themselves
 * through the in-progress flags, some of which the Can... checks read back.
 */
#pragma once

#include "Kv.App/Views/Dashboard/v2/Files/DashboardThumbnailSlots.h"
#include "Kv.App/Views/Dashboard/v2/Files/IDashboardFileModel.h"

#include "Kv.DataModel/Cloud/Data/DocumentRecords.h"
#include "Kv.DataModel/Cloud/IDataRepository.h"

#include "Kv.App/Views/Dashboard/v2/Files/DashboardDocumentOperations.h"

#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::AppData::Settings {
// Forward declarations are enough here because the header only names these types inside
// shared_ptr, which accepts an incomplete type. A source file that calls into one of them has to
// include its full header.
class AppSettings;
}
namespace Kestrova::Cloud::Services {
class IDocumentService;
}
namespace Kestrova::Services {
class IDialogService;
class ITabPersistenceService;
} // namespace Kestrova::Services
namespace Kestrova::Services::WindowManagement {
class INewWindowService;
}
namespace Kestrova::Shared::Services::Storage {
class IFile;
}
namespace Kestrova::Views::Dashboard::v2::DocumentOperations {
class DashboardStatusViewModel;
}
namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::AppData::User {
class IAppCloudState;
}
namespace Kestrova::Cloud::Services {
class IApiVersionService;
}
namespace Kestrova::Cloud::Services {
class IDocumentResourceService;
}
namespace Kestrova::Services {
class IFileSystemService;
class IUIThreadService;
} // namespace Kestrova::Services
namespace Kestrova::Views::Dashboard::v2::Tags {
class IFileTagService;
}

namespace Kestrova::Views::Dashboard::v2::Files {

// One cloud document as the dashboard lists it: its record's facts, whether
// it opens without the network, and every newer record of it from the cloud
// document stream. Lives on the UI thread.
class DashboardOnlineFileModel final : public Shared::Foundation::ViewModelBase2,
                                       public IDashboardFileModel,
                                       public std::enable_shared_from_this<DashboardOnlineFileModel>
{
    // Tag for the constructor, which has to be public for std::make_shared to reach it. Code
    // outside the class cannot name this private type, which steers it to Create.
    struct PassKey
    {
    };

public:
    using Record = Cloud::Data::DocumentMetaDataDto;

    // Makes the entry and starts its initialisation. Throws
    // ArgumentNullException naming the missing service.
    static std::shared_ptr<DashboardOnlineFileModel>
    Create(std::shared_ptr<Cloud::IDataRepository> dataRepository,
           std::shared_ptr<::Kestrova::Cloud::Services::IDocumentResourceService> documentResourceService,
           std::shared_ptr<Cloud::Services::IApiVersionService> apiVersionService,
           std::shared_ptr<Tags::IFileTagService> fileTagService,
           std::shared_ptr<::Kestrova::Services::IFileSystemService> fileSystemService,
           std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService,
           std::shared_ptr<AppData::Settings::AppSettings> appSettings,
           std::shared_ptr<AppData::User::IAppCloudState> appCloudState, Record metadataDto);

    // shared_from_this throws until a shared_ptr owns the object, so work that needs it cannot run
    // inside the constructor.
    DashboardOnlineFileModel(PassKey, std::shared_ptr<Cloud::IDataRepository> dataRepository,
                             std::shared_ptr<::Kestrova::Cloud::Services::IDocumentResourceService> documentResourceService,
                             std::shared_ptr<Cloud::Services::IApiVersionService> apiVersionService,
                             std::shared_ptr<Tags::IFileTagService> fileTagService,
                             std::shared_ptr<::Kestrova::Services::IFileSystemService> fileSystemService,
                             std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService,
                             std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                             std::shared_ptr<AppData::User::IAppCloudState> appCloudState, Record metadataDto);
    ~DashboardOnlineFileModel() override;

    // Refers to the entry's own record, which SetMetadataDto can replace. Code that suspends
    // should copy what it needs first, as DeleteFile does with the id.
    const Record& MetadataDto() const { return _metadataDto; }
    // A record equal to the current one changes nothing.
    void SetMetadataDto(Record value);
    // True once the entry follows the stream; false when a step failed.
    Shared::Types::Async::SharedTask<bool> EnsureInitialized() const { return _initialized.Task(); }
    // Stops following the cloud state and the stream; once.
    void Dispose();

    // Answers from a field of its own, unlike Id, which reads the record directly. The open,
    // download and export operations use this field as the display name.
    QString Name() const override { return _name; }
    QString Author() const override;
    QDateTime LastModified() const override { return _lastModified; }
    QDateTime LastModifiedByMe() const override { return _lastModifiedByMe; }
    QDateTime LastAccessed() const override { return _lastAccessed; }
    QDateTime CreatedUploaded() const override { return _createdUploaded; }
    std::int64_t FileSize() const override { return _fileSize; }
    // Fixed answers: a cloud entry is online by nature and has nothing to upload, so neither value
    // reflects the current connection. OpenFile asks the cloud state for that.
    bool IsOnline() const override { return true; }
    bool IsUploadFileAvailable() const override { return false; }
    bool IsRenameAllowed() const override { return _isRenameAllowed; }
    bool IsSharable() const override { return _isSharable; }
    // Separate from IsDownloaded. A complete download sets both, but OpenFile tests only the
    // downloaded flag when the cloud cannot be reached.
    bool IsAvailableOffline() const override { return _isAvailableOffline; }
    bool IsDownloaded() const override { return _isDownloaded; }
    std::int32_t UserCount() const override { return _userCount; }
    QString SharedWithDescription() const override { return _sharedWithDescription; }
    bool IsDeleteAllowed() const override { return _isDeleteAllowed; }
    bool IsOpenInProgress() const override { return _isOpenInProgress; }
    // A plain bool rather than a count: the first operation to finish clears it, whatever else is
    // still running. Opening here and opening in a new window share this one flag.
    void SetIsOpenInProgress(bool value) { SetValue(_isOpenInProgress, value, "IsOpenInProgress"); }
    bool IsDownloadInProgress() const override { return _isDownloadInProgress; }
    void SetIsDownloadInProgress(bool value) { SetValue(_isDownloadInProgress, value, "IsDownloadInProgress"); }
    bool IsDeleteInProgress() const override { return _isDeleteInProgress; }
    void SetIsDeleteInProgress(bool value) { SetValue(_isDeleteInProgress, value, "IsDeleteInProgress"); }
    bool IsUploadInProgress() const override { return false; }
    bool IsExportInProgress() const override { return _isExportInProgress; }
    void SetIsExportInProgress(bool value) { SetValue(_isExportInProgress, value, "IsExportInProgress"); }
    QString DeleteDescription() const override { return _deleteDescription; }
    QString Id() const override { return _metadataDto.Id; }
    // A read of a thumbnail still empty starts its load and answers empty;
    // the property changes when the picture arrives.
    QImage GridThumbnail() override { return Thumbnail(Grid); }
    // Holds a preset size until a grid picture is stored, so a layout has a usable width before
    // the load ends. Afterwards it is the width of that picture.
    double GridThumbnailWidth() const override { return _thumbnails.GridWidth(); }
    double GridThumbnailHeight() const override { return _thumbnails.GridHeight(); }
    QImage ListThumbnail() override { return Thumbnail(List); }
    double ListThumbnailWidth() const override { return _thumbnails.ListWidth(); }
    double ListThumbnailHeight() const override { return _thumbnails.ListHeight(); }
    QImage DetailsThumbnail() override { return Thumbnail(Details); }
    void SetDetailsThumbnail(const QImage& value) override;
    // Points at a member, so it is never null, but it is valid only as long as the entry lives.
    // Callers must not delete it.
    const Profiles* UserProfiles() const override { return &_userProfiles; }
    QString FileLocationFolder() const override { return {}; }
    bool IsSelected() const override { return _isSelected; }
    void SetIsSelected(bool value) override { SetValue(_isSelected, value, "IsSelected"); }
    // A constant, not the result of looking into the document.
    bool IsEncrypted() const override { return false; }
    // Compares the role in the current record, so it follows a replaced record at once. The
    // wording of the delete dialog depends on IsDeleteAllowed instead.
    bool IsOwnedByMe() const override { return _metadataDto.Role == Cloud::Enumerations::UserRole::Owner; }
    std::int32_t TagsCount() const override { return _tagsCount; }
    bool HasTag() const override { return _hasTag; }
    bool IsTagType(Tags::TagType type) const override;

    using Status = std::shared_ptr<DocumentOperations::DashboardStatusViewModel>;
    using Operations = std::shared_ptr<DashboardDocumentOperations>;
    using IFile = Shared::Services::Storage::IFile;
    // Asks before an address opens and opens it when the user agrees.
    using WebLauncher = std::function<Shared::Types::Async::SharedTask<void>(QString)>;

    // Neither reachable nor downloaded: nothing happens, and nothing is said.
    Shared::Types::Async::SharedTask<void>
    OpenFile(std::shared_ptr<::Kestrova::Services::ITabPersistenceService> tabPersistence, Operations operations);
    // Does nothing without a window service or while another open is running. Unlike OpenFile it
    // does not check whether the cloud is reachable.
    Shared::Types::Async::SharedTask<void>
    OpenInNewWindow(std::shared_ptr<::Kestrova::Services::WindowManagement::INewWindowService> newWindowService);
    // Deletes the owner's document, or takes a shared one off the user's
    // list; a failure is logged and told to the user.
    Shared::Types::Async::SharedTask<void>
    DeleteFile(std::shared_ptr<Cloud::Services::IDocumentService> documentService,
               std::shared_ptr<Cloud::IDataRepository> dataRepository,
               std::shared_ptr<::Kestrova::Services::IDialogService> dialogService, bool showWarning);
    // The document counts as downloaded only when everything arrived.
    Shared::Types::Async::SharedTask<void> DownloadFile(Operations operations, Status status,
                                                        std::function<void()> openAction,
                                                        std::function<void()> retryAction);
    // Asks the user for a target first; closing the picker without a choice ends the operation
    // before any status entry exists. A null status is accepted and just leaves the progress
    // unlisted.
    Shared::Types::Async::SharedTask<void> ExportPdf(Operations operations, Status status);
    // A copy in the temporary folder under a unique name; null, with the
    // copy deleted, when the export failed or was cancelled.
    Shared::Types::Async::SharedTask<std::shared_ptr<IFile>> GetExportFile(Operations operations, Status status);
    // OpenFile and OpenInNewWindow repeat this test themselves. DeleteFile and ExportPdf do not
    // test their flags, so a caller that wants to avoid a second run has to ask the matching check
    // first.
    bool CanOpenFile() const { return !_isOpenInProgress; }
    bool CanDeleteFile() const { return !_isDeleteInProgress; }
    bool CanExportFile() const { return !_isExportInProgress; }

    // Opens the document in the web application, through the launcher set
    // here (nothing without one).
    Shared::Foundation::ICommand* OpenExternallyCommand() override { return &_openExternallyCommand; }
    // Replaces any earlier launcher. Until one is set, the command still builds and checks the
    // address but opens nothing.
    void SetWebLauncher(WebLauncher launcher) { _webLauncher = std::move(launcher); }
    // https under the web address only, the id as one encoded segment;
    // empty for anything else.
    static QUrl WebAddressOf(const QString& webUrl, const QString& documentId);

private:
    using ThumbnailSize = DashboardThumbnailSlots::Size;
    // Short names for the sizes. DashboardThumbnailSlots uses the same values as array indexes, so
    // they are not free to change on their own.
    static constexpr ThumbnailSize Grid = DashboardThumbnailSlots::Grid;
    static constexpr ThumbnailSize List = DashboardThumbnailSlots::List;
    static constexpr ThumbnailSize Details = DashboardThumbnailSlots::Details;

    // Body of the external-open command. It returns without waiting for the launcher's task.
    void OpenOnWeb();
    QImage Thumbnail(ThumbnailSize size);
    Shared::Types::Async::SharedTask<void> LoadThumbnail(ThumbnailSize size);

    Shared::Types::Async::SharedTask<void> Initialize();
    Shared::Types::Async::SharedTask<void> LoadAvatars();
    Shared::Types::Async::SharedTask<bool> ComputeOfflineAvailability();
    Shared::Types::Async::SharedTask<void> OnCloudStateChanged();
    void OnOwnPropertyChanged(const QString& name);
    void OnDocumentsEvent(const Cloud::DocumentListEvent& event);
    void UpdateFromMetadata();
    void UpdateDeleteDescription();
    void UpdateSharedWithDescription();

    // The services are declared before the connections and subscriptions below. Members are
    // destroyed in reverse order, so those go first, while the services are still held. DeleteFile
    // removes the document from the repository passed to it, not from this one.
    std::shared_ptr<Cloud::IDataRepository> _dataRepository;
    std::shared_ptr<::Kestrova::Cloud::Services::IDocumentResourceService> _documentResourceService;
    std::shared_ptr<Cloud::Services::IApiVersionService> _apiVersionService;
    std::shared_ptr<Tags::IFileTagService> _fileTagService;
    std::shared_ptr<::Kestrova::Services::IFileSystemService> _fileSystemService;
    std::shared_ptr<::Kestrova::Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    std::shared_ptr<AppData::User::IAppCloudState> _appCloudState;

    // Source of Id and of the ownership test, and handed whole to the new-window service. The id
    // in it keys the calls to open, delete, download and export.
    Record _metadataDto;
    QString _name;
    // A default QDateTime is invalid, so until these fields are filled their getters return an
    // invalid date rather than an early one.
    QDateTime _lastModified;
    QDateTime _lastModifiedByMe;
    QDateTime _lastAccessed;
    QDateTime _createdUploaded;
    std::int64_t _fileSize = 0;
    std::int32_t _userCount = 0;
    QString _sharedWithDescription;
    QString _deleteDescription;
    bool _isSharable = false;
    bool _isRenameAllowed = false;
    // Also picks the dialog text in DeleteFile: true asks about deleting, false about removing
    // from the list.
    bool _isDeleteAllowed = false;
    std::int32_t _tagsCount = 0;
    bool _hasTag = false;
    // Lets OpenFile go on without the cloud. DownloadFile sets it only after a complete transfer
    // that was not stopped.
    bool _isDownloaded = false;
    bool _isAvailableOffline = false;
    bool _isOpenInProgress = false;
    bool _isDeleteInProgress = false;
    bool _isDownloadInProgress = false;
    bool _isExportInProgress = false;
    bool _isSelected = false;
    Profiles _userProfiles;
    // Holds the pictures for the three sizes together with the grid and list dimensions. It
    // reports changes through a callback instead of raising them itself.
    DashboardThumbnailSlots _thumbnails;

    // Backs EnsureInitialized, so those who ask early and those who ask late wait on the same
    // result.
    Shared::Types::Async::TaskCompletionSource<bool> _initialized;
    Shared::Types::Framework::EventConnection _ownChanged;
    Shared::Types::Framework::EventConnection _cloudStateChanged;
    std::vector<Shared::Types::Reactive::Subscription> _subscriptions;
    bool _disposed = false;
    // The lambda captures the bare this pointer. That holds because the command is a member and
    // cannot outlive the entry, but whoever keeps the pointer from OpenExternallyCommand must keep
    // the entry alive too.
    Shared::Foundation::RelayCommand<> _openExternallyCommand{[this] { OpenOnWeb(); }};
    WebLauncher _webLauncher;
    // Avatar loads answer in order; only the latest fills the list.
    int _avatarGeneration = 0;
};

} // namespace Kestrova::Views::Dashboard::v2::Files
