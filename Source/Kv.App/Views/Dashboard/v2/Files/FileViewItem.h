/*
 * Declares the item behind a file on the dashboard, the bundle of services it works with and the
 * factory that binds that bundle. The factory, or Create directly, takes a file model and returns
 * a shared item; shared ownership is required because the coroutines call shared_from_this. Views
 * use the commands and the notifying properties, while code that wants to wait for an action can
 * call the Do methods. Dispose cuts the item off from its model when it is no longer needed.
 */
#pragma once

#include "Kv.App/Views/Dashboard/v2/Files/DashboardDocumentOperations.h"
#include "Kv.App/Views/Dashboard/v2/Files/IDashboardFileModel.h"
#include "Kv.App/Views/Dashboard/v2/Tags/Tag.h"

#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Collections/ObservableHashSet.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <functional>
#include <memory>

namespace Kestrova::AppData::Window {
// Forward declarations are enough here, since a shared_ptr member may point to an incomplete type;
// code that calls these services needs their full headers.
class IAppModelWindowRegistrar;
}
namespace Kestrova::Cloud {
class IDataRepository;
}
namespace Kestrova::Cloud::Services {
class IDocumentService;
}
namespace Kestrova::Services {
class IDialogService;
class IRecentFilesService;
class ISessionExpiredService;
class ITabPersistenceService;
class IUIThreadService;
} // namespace Kestrova::Services
namespace Kestrova::Services::Modal {
class IModalService;
}
namespace Kestrova::Services::WindowManagement {
class INewWindowService;
}
namespace Kestrova::Views::Dashboard::v2::DocumentOperations {
class DashboardStatusViewModel;
}

namespace Kestrova::Views::Dashboard::v2::Files {

class ITagPanelHost;

// What every file item of one window works with.
struct FileViewItemServices
{
    // All twelve must be set, or building an item throws. Copying the struct copies only the
    // pointers, so items made from one bundle share the services.
    std::shared_ptr<::Kestrova::Services::IDialogService> dialogService;
    std::shared_ptr<::Kestrova::Services::Modal::IModalService> modalService;
    std::shared_ptr<Cloud::Services::IDocumentService> documentService;
    std::shared_ptr<Cloud::IDataRepository> dataRepository;
    std::shared_ptr<DashboardDocumentOperations> documentOperations;
    std::shared_ptr<::Kestrova::Services::ITabPersistenceService> tabPersistenceService;
    std::shared_ptr<::Kestrova::Services::WindowManagement::INewWindowService> newWindowService;
    std::shared_ptr<::Kestrova::Services::IRecentFilesService> recentFilesService;
    std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService;
    std::shared_ptr<::Kestrova::Services::ISessionExpiredService> sessionExpiredService;
    std::shared_ptr<AppData::Window::IAppModelWindowRegistrar> windowRegistrar;
    std::shared_ptr<DocumentOperations::DashboardStatusViewModel> documentOperationManagersViewModel;
};

// One row or tile of the home screen: its file, selection and hover, a
// cloud document's tag chips, and the file's commands, each for the kind of
// file it suits (the others do nothing).
class FileViewItem final : public Shared::Foundation::ViewModelBase2,
                           public std::enable_shared_from_this<FileViewItem>
{
    // Outside code cannot name this type, which steers it to Create, while the constructor stays
    // public as make_shared needs.
    struct PassKey
    {
    };

public:
    using FileModelPtr = std::shared_ptr<IDashboardFileModel>;
    using TagSet = Shared::Types::Collections::ObservableHashSet<Tags::TagPtr>;
    using Task = Shared::Types::Async::SharedTask<void>;

    // Throws ArgumentNullException naming the missing service, or "file".
    static std::shared_ptr<FileViewItem> Create(const FileViewItemServices& services, FileModelPtr file);
    FileViewItem(PassKey, const FileViewItemServices& services, FileModelPtr file);
    ~FileViewItem() override;

    const FileModelPtr& File() const { return _file; }
    // Null for a local file and for a cloud document whose first record had
    // no tag list.
    TagSet* Tags() const { return _tags.get(); }
    bool HasTag() const { return _hasTag; }
    bool IsSelected() const { return _isSelected; }
    void SetIsSelected(bool value) { SetValue(_isSelected, value, "IsSelected"); }
    bool IsMultiSelected() const { return _isMultiSelected; }
    void SetIsMultiSelected(bool value) { SetValue(_isMultiSelected, value, "IsMultiSelected"); }
    bool IsHovered() const { return _isHovered; }
    void SetIsHovered(bool value) { SetValue(_isHovered, value, "IsHovered"); }
    // Has no setter: it is derived from IsMultiSelected and IsHovered whenever one of them
    // changes.
    bool IsShowMultiSelectCheckBox() const { return _isShowMultiSelectCheckBox; }

    // Where the tag command opens the panel of a cloud document.
    void SetTagPanelHost(std::weak_ptr<ITagPanelHost> host) { _tagPanelHost = std::move(host); }

    // Calling one of these directly gives a task to wait for but passes by the command's
    // predicate, so the caller must itself mind an action already in progress. Rename, share,
    // collaborators, download and export end at once for a local file, upload for a cloud one.
    Task DoOpen();
    Task DoOpenInNewWindow();
    Task DoRename();
    Task DoShare();
    Task DoCollaborators();
    Task DoShowTagPanel(std::shared_ptr<ITagPanelHost> host);
    Task DoDownload();
    Task DoUpload();
    Task DoExport();
    Task DoCombine();
    Task DoDelete(bool showWarning);

    // Stops following the file; once.
    void Dispose();

    // Open, upload, export and the two deletes have a predicate that turns them off while the
    // model reports that action in progress; the others have none.
    Shared::Foundation::RelayCommand<> OpenFileCommand;
    Shared::Foundation::RelayCommand<> OpenInNewWindowCommand;
    Shared::Foundation::RelayCommand<> RenameCommand;
    Shared::Foundation::RelayCommand<> ShareFileCommand;
    Shared::Foundation::RelayCommand<> CollaboratorsCommand;
    Shared::Foundation::RelayCommand<> ShowTagPanelCommand;
    Shared::Foundation::RelayCommand<> DownloadFileCommand;
    Shared::Foundation::RelayCommand<> UploadFileCommand;
    Shared::Foundation::RelayCommand<> ExportPdfCommand;
    Shared::Foundation::RelayCommand<> CombinePdfCommand;
    Shared::Foundation::RelayCommand<> DeleteFileCommand;
    Shared::Foundation::RelayCommand<> DeleteFileNoWarningCommand;

private:
    void OnOwnPropertyChanged(const QString& name);
    void OnFilePropertyChanged(const QString& name);
    void SynchronizeTags();
    // False when the user did not renew an expired sign-in.
    Shared::Types::Async::SharedTask<bool> EnsureSession();
    void Start(Task task, const char* what);

    FileViewItemServices _services;
    FileModelPtr _file;
    // Tags compare by name, so the set holds one entry per name.
    std::unique_ptr<TagSet> _tags;
    bool _hasTag = false;
    bool _isSelected = false;
    bool _isMultiSelected = false;
    bool _isHovered = false;
    bool _isShowMultiSelectCheckBox = false;
    // Once true it stays true, and notices from the file are dropped from then on.
    bool _disposed = false;
    // Weak, so an item does not keep the panel's host alive; it is locked when the tag command
    // runs.
    std::weak_ptr<ITagPanelHost> _tagPanelHost;
    // Listens to this item's own PropertyChanged. Dispose leaves it connected, so hover and mark
    // still drive the check box afterwards.
    Shared::Types::Framework::EventConnection _ownChanged;
    // Set by Create once the item has a shared owner, and cut by Dispose.
    Shared::Types::Framework::EventConnection _fileChanged;
};

// Makes the items of one window.
class FileViewItemFactory
{
public:
    // Throws ArgumentNullException naming the missing service.
    explicit FileViewItemFactory(FileViewItemServices services);
    // Throws ArgumentNullException for a null file, as FileViewItem::Create does.
    std::shared_ptr<FileViewItem> Create(FileViewItem::FileModelPtr file) const;
    std::function<std::shared_ptr<FileViewItem>(FileViewItem::FileModelPtr)> AsFunction() const;

private:
    FileViewItemServices _services;
};

} // namespace Kestrova::Views::Dashboard::v2::Files
