/*
 * Drives one file entry of the dashboard: commands become calls on the file's model and the
 * window's services, and model changes come back as command states and tags. Create builds the
 * item and then subscribes to its model, whose notices are passed to the UI thread before they
 * reach OnFilePropertyChanged. A command starts its Do coroutine through Start and does not wait
 * for it. The coroutine finds out by cast whether the file is a cloud or a local one and takes the
 * matching path or ends; several ask EnsureSession first. Dispose ends the reaction to the model,
 * not the commands.
 */
#include "Kv.App/Views/Dashboard/v2/Files/FileViewItem.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/IRecentFilesService.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/StartupPopup/StartupPopupService.h"
#include "Kv.App/Services/Contracts/UserFile.h"
#include "Kv.App/Services/WindowManagement/INewWindowService.h"
#include "Kv.App/Views/Dashboard/v2/DocumentOperations/DashboardStatusViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Files/DashboardLocalFileModel.h"
#include "Kv.App/Views/Dashboard/v2/Files/DashboardOnlineFileModel.h"
#include "Kv.App/Views/Dashboard/v2/Files/ITagPanelHost.h"
#include "Kv.DataModel/AppData/Window/FileToDocBuilderArgs.h"
#include "Kv.DataModel/AppData/Window/IAppModelWindowRegistrar.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QHashFunctions>

namespace Kestrova::Views::Dashboard::v2::Files {

namespace {

using Shared::Types::Async::SharedTask;

// Compares tags by name as well as by pointer: two Tag objects named "Work" hash alike and count
// as one entry. The hash uses the name alone because equal tags must have equal hashes; a null tag
// hashes to 0 and equals only another null.
Shared::Types::Collections::EqualityComparer<Tags::TagPtr> TagsByName()
{
    return {[](const Tags::TagPtr& tag) { return tag ? static_cast<std::size_t>(qHash(tag->Name())) : std::size_t{0}; },
            [](const Tags::TagPtr& a, const Tags::TagPtr& b) {
                return a == b || (a && b && a->Name() == b->Name());
            }};
}

template <typename T>
void RequireItemService(const std::shared_ptr<T>& service, const char* name)
{
    if (!service)
        throw Shared::Diagnostics::ArgumentNullException(QString::fromLatin1(name));
}

// The tests stop at the first null, so with two services missing the exception names the earlier
// one. Every field of FileViewItemServices is tested, which is why the coroutines use them
// unchecked; a field added there needs a line here.
void CheckItemServices(const FileViewItemServices& s)
{
    RequireItemService(s.dialogService, "dialogService");
    RequireItemService(s.modalService, "modalService");
    RequireItemService(s.documentService, "documentService");
    RequireItemService(s.dataRepository, "dataRepository");
    RequireItemService(s.documentOperations, "documentOperations");
    RequireItemService(s.tabPersistenceService, "tabPersistenceService");
    RequireItemService(s.newWindowService, "newWindowService");
    RequireItemService(s.recentFilesService, "recentFilesService");
    RequireItemService(s.uiThreadService, "uiThreadService");
    RequireItemService(s.sessionExpiredService, "sessionExpiredService");
    RequireItemService(s.windowRegistrar, "windowRegistrar");
    RequireItemService(s.documentOperationManagersViewModel, "documentOperationManagersViewModel");
}

} // namespace

// Subscribes after make_shared because a weak_ptr to the item exists only once a shared_ptr owns
// it. The handlers hold just that weak_ptr, so a model that outlives the item does not keep it
// alive.
std::shared_ptr<FileViewItem> FileViewItem::Create(const FileViewItemServices& services, FileModelPtr file)
{
    auto item = std::make_shared<FileViewItem>(PassKey{}, services, std::move(file));
    std::weak_ptr<FileViewItem> weak = item;
    item->_fileChanged = item->_file->PropertyChanged.Subscribe([weak](const QString& name) {
        auto self = weak.lock();
        if (!self || self->_disposed)
            return;
        // Models may change on any thread; the reaction runs on the UI thread.
        self->_services.uiThreadService->Invoke(
            [weak, name] {
                // Tested again here, because Dispose may have run, or the item may be gone,
                // between the notice and this call.
                if (auto alive = weak.lock(); alive && !alive->_disposed)
                    alive->OnFilePropertyChanged(name);
            },
            false);
    });
    if (auto online = std::dynamic_pointer_cast<DashboardOnlineFileModel>(item->_file)) {
        // The launcher is handed to the model, so it holds the modal service weakly; once the
        // service is gone, the call ends without a prompt.
        std::weak_ptr<::Kestrova::Services::Modal::IModalService> modals = services.modalService;
        online->SetWebLauncher([modals](QString address) -> SharedTask<void> {
            if (auto modal = modals.lock()) {
                auto asking = modal->ShowSecurityWarningPromptModal(std::move(address));
                co_await std::move(asking);
            }
        });
    }
    return item;
}

// The commands are declared, and so built, before _services and _file. Their lambdas therefore
// only capture this and read the members when run. The predicates use _file without a test,
// relying on the throw below for a null file.
FileViewItem::FileViewItem(PassKey, const FileViewItemServices& services, FileModelPtr file)
    : OpenFileCommand([this] { Start(DoOpen(), "open"); }, [this] { return !_file->IsOpenInProgress(); }),
      OpenInNewWindowCommand([this] { Start(DoOpenInNewWindow(), "open in a new window"); }),
      RenameCommand([this] { Start(DoRename(), "rename"); }),
      ShareFileCommand([this] { Start(DoShare(), "share"); }),
      CollaboratorsCommand([this] { Start(DoCollaborators(), "show collaborators"); }),
      ShowTagPanelCommand([this] { Start(DoShowTagPanel(_tagPanelHost.lock()), "show tags"); }),
      DownloadFileCommand([this] { Start(DoDownload(), "download"); }),
      UploadFileCommand([this] { Start(DoUpload(), "upload"); }, [this] { return !_file->IsUploadInProgress(); }),
      ExportPdfCommand([this] { Start(DoExport(), "export"); }, [this] { return !_file->IsExportInProgress(); }),
      CombinePdfCommand([this] { Start(DoCombine(), "send to the document builder"); }),
      DeleteFileCommand([this] { Start(DoDelete(true), "delete"); }, [this] { return !_file->IsDeleteInProgress(); }),
      DeleteFileNoWarningCommand([this] { Start(DoDelete(false), "delete"); },
                                 [this] { return !_file->IsDeleteInProgress(); }),
      _services(services), _file(std::move(file))
{
    CheckItemServices(_services);
    if (!_file)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("file"));
    // Captures this, as weak_from_this is still empty inside a constructor; the event belongs to
    // the same object.
    _ownChanged = PropertyChanged.Subscribe([this](const QString& name) { OnOwnPropertyChanged(name); });
    // Every cloud document gets a chip set, so a first record without tags
    // does not leave it without chips for good.
    if (auto online = std::dynamic_pointer_cast<DashboardOnlineFileModel>(_file)) {
        _tags = std::make_unique<TagSet>(TagsByName());
        for (const QString& name : online->MetadataDto().Tags)
            _tags->Add(std::make_shared<Tags::Tag>(name, Tags::TagType::Custom));
        _hasTag = _tags->Count() > 0;
    }
}

FileViewItem::~FileViewItem() = default;

void FileViewItem::Dispose()
{
    if (_disposed)
        return;
    // The flag stops notices already queued for the UI thread, which cutting the connection alone
    // would not call back.
    _disposed = true;
    _fileChanged.Disconnect();
}

// The check box shows while the item is marked or hovered: when the pointer leaves a marked item,
// hover turns false but the mark keeps the result true. A notice raised by this SetValue carries
// another name and so fails the test here, which keeps the handler from looping.
void FileViewItem::OnOwnPropertyChanged(const QString& name)
{
    if (name == QLatin1String("IsMultiSelected") || name == QLatin1String("IsHovered"))
        SetValue(_isShowMultiSelectCheckBox, _isMultiSelected || _isHovered, "IsShowMultiSelectCheckBox");
}

// Refresh makes a command ask its predicate again, so the flag named here has to match the one
// that the command's predicate reads in the constructor. IsDeleteInProgress guards two commands.
void FileViewItem::OnFilePropertyChanged(const QString& name)
{
    if (name == QLatin1String("IsOpenInProgress"))
        OpenFileCommand.Refresh();
    else if (name == QLatin1String("IsDeleteInProgress")) {
        DeleteFileCommand.Refresh();
        DeleteFileNoWarningCommand.Refresh();
    } else if (name == QLatin1String("IsExportInProgress"))
        ExportPdfCommand.Refresh();
    else if (name == QLatin1String("IsUploadInProgress"))
        UploadFileCommand.Refresh();
    else if (name == QLatin1String("MetadataDto"))
        SynchronizeTags();
}

// Changes the set in place, so tags that stay are left untouched. With tags {A, B} and new names
// {B, C}, C is added first and then A is removed. Adding first keeps the set from being empty for
// a moment when all names are exchanged for new ones.
void FileViewItem::SynchronizeTags()
{
    auto online = std::dynamic_pointer_cast<DashboardOnlineFileModel>(_file);
    if (!online || !_tags)
        return;
    const QSet<QString>& names = online->MetadataDto().Tags;
    for (const QString& name : names) {
        const bool present = std::any_of(_tags->begin(), _tags->end(),
                                         [&name](const Tags::TagPtr& tag) { return tag->Name() == name; });
        if (!present)
            _tags->Add(std::make_shared<Tags::Tag>(name, Tags::TagType::Custom));
    }
    _tags->RemoveWhere([&names](const Tags::TagPtr& tag) { return !names.contains(tag->Name()); });
    SetValue(_hasTag, _tags->Count() > 0, "HasTag");
}

// Puts what into the message for a failed task, for example "File item command failed: rename"; it
// has to be Latin-1 text.
void FileViewItem::Start(Task task, const char* what)
{
    Shared::Types::Async::FireAndForget(std::move(task),
                                        QStringLiteral("File item command failed: %1").arg(QString::fromLatin1(what)));
}

SharedTask<bool> FileViewItem::EnsureSession()
{
    auto checking = _services.sessionExpiredService->EnsureValidSession();
    co_return co_await std::move(checking);
}

SharedTask<void> FileViewItem::DoOpen()
{
    // Keeps the item alive in the coroutine frame while it waits, as its owners may drop it in the
    // meantime; the other Do methods do the same.
    auto self = shared_from_this();
    if (auto online = std::dynamic_pointer_cast<DashboardOnlineFileModel>(_file)) {
        // The order matters: a document available offline skips the session question and so opens
        // without a valid sign-in.
        if (!online->IsAvailableOffline() && !co_await EnsureSession())
            co_return;
        auto opening = online->OpenFile(_services.tabPersistenceService, _services.documentOperations);
        co_await std::move(opening);
    } else if (auto local = std::dynamic_pointer_cast<DashboardLocalFileModel>(_file)) {
        auto opening = local->OpenFile(_services.tabPersistenceService, _services.windowRegistrar);
        co_await std::move(opening);
    }
}

SharedTask<void> FileViewItem::DoOpenInNewWindow()
{
    auto self = shared_from_this();
    if (auto online = std::dynamic_pointer_cast<DashboardOnlineFileModel>(_file)) {
        if (!online->IsAvailableOffline() && !co_await EnsureSession())
            co_return;
        auto opening = online->OpenInNewWindow(_services.newWindowService);
        co_await std::move(opening);
    } else if (auto local = std::dynamic_pointer_cast<DashboardLocalFileModel>(_file)) {
        auto opening = _services.newWindowService->TryCreateUserFileInNewWindow(
            std::make_shared<::Kestrova::Services::UserFile>(local->StorageItem()));
        co_await std::move(opening);
    }
}

SharedTask<void> FileViewItem::DoRename()
{
    auto self = shared_from_this();
    auto online = std::dynamic_pointer_cast<DashboardOnlineFileModel>(_file);
    // For a local file the test stops at its first half, so the user is not asked to sign in for a
    // command that does nothing.
    if (!online || !co_await EnsureSession())
        co_return;
    // The record is read after the wait, so the dialog gets the one the model holds by then.
    auto showing = _services.modalService->ShowRenameDocumentModal(online->MetadataDto());
    co_await std::move(showing);
}

SharedTask<void> FileViewItem::DoShare()
{
    auto self = shared_from_this();
    auto online = std::dynamic_pointer_cast<DashboardOnlineFileModel>(_file);
    if (!online || !co_await EnsureSession())
        co_return;
    auto showing = _services.modalService->ShowShareModal(online->MetadataDto());
    co_await std::move(showing);
}

SharedTask<void> FileViewItem::DoCollaborators()
{
    auto self = shared_from_this();
    auto online = std::dynamic_pointer_cast<DashboardOnlineFileModel>(_file);
    if (!online || !co_await EnsureSession())
        co_return;
    auto showing = _services.modalService->ShowCollaboratorsModal(online->MetadataDto(), online->GridThumbnail());
    co_await std::move(showing);
}

// A cloud document needs a host, and without one the command ends quietly; a local file gets the
// modal and ignores the host.
SharedTask<void> FileViewItem::DoShowTagPanel(std::shared_ptr<ITagPanelHost> host)
{
    auto self = shared_from_this();
    if (auto online = std::dynamic_pointer_cast<DashboardOnlineFileModel>(_file)) {
        if (!host)
            co_return;
        host->SelectFileForTags(self);
        // One posted UI step lets the details pane follow the selection
        // before the panel opens over it.
        auto following = _services.uiThreadService->InvokeAsync([] {}, true);
        co_await std::move(following);
        host->ShowFileTagsDetail(online);
    } else {
        auto showing = _services.modalService->ShowAddTagModal({_file});
        co_await std::move(showing);
    }
}

SharedTask<void> FileViewItem::DoDownload()
{
    auto self = shared_from_this();
    auto online = std::dynamic_pointer_cast<DashboardOnlineFileModel>(_file);
    if (!online || !co_await EnsureSession())
        co_return;
    // The callbacks may be called after this coroutine has ended, so they do not own the item and
    // do nothing once it is gone. The first opens the file and the second starts the download
    // again, both through the commands and thus through Start.
    std::weak_ptr<FileViewItem> weak = self;
    auto downloading = online->DownloadFile(
        _services.documentOperations, _services.documentOperationManagersViewModel,
        [weak] {
            if (auto item = weak.lock())
                item->OpenFileCommand.Execute(QVariant());
        },
        [weak] {
            if (auto item = weak.lock())
                item->DownloadFileCommand.Execute(QVariant());
        });
    co_await std::move(downloading);
}

SharedTask<void> FileViewItem::DoUpload()
{
    auto self = shared_from_this();
    auto local = std::dynamic_pointer_cast<DashboardLocalFileModel>(_file);
    if (!local || !co_await EnsureSession())
        co_return;
    auto operations = _services.documentOperations;
    // Upload may be unset; calling it would then fail in the middle of the upload, so the command
    // ends here with a log entry.
    if (!operations->Upload) {
        Shared::Diagnostics::Logging::Logger::AsWarning(QStringLiteral("The document operation is not available"))
            .WithProperty(QStringLiteral("Operation"), QStringLiteral("Upload"))
            .Write();
        co_return;
    }
    // The lambda holds its own reference to operations, so it does not depend on the item's
    // lifetime. It also supplies the last argument of Upload, which the model does not pass, as
    // null.
    auto uploading = local->UploadFile(
        [operations](std::shared_ptr<DashboardLocalFileModel::IFile> file, QString token, QString name,
                     DashboardLocalFileModel::ManagerPtr manager, bool open, std::stop_token stop) {
            return operations->Upload(std::move(file), std::move(token), std::move(name), std::move(manager), open,
                                      stop, nullptr);
        },
        _services.documentOperationManagersViewModel);
    co_await std::move(uploading);
}

SharedTask<void> FileViewItem::DoExport()
{
    auto self = shared_from_this();
    auto online = std::dynamic_pointer_cast<DashboardOnlineFileModel>(_file);
    if (!online || !co_await EnsureSession())
        co_return;
    auto exporting = online->ExportPdf(_services.documentOperations, _services.documentOperationManagersViewModel);
    co_await std::move(exporting);
}

// A local file goes to the builder as it is. A cloud document has to be exported first, and the
// result is sent under the document's name.
SharedTask<void> FileViewItem::DoCombine()
{
    auto self = shared_from_this();
    if (auto local = std::dynamic_pointer_cast<DashboardLocalFileModel>(_file)) {
        auto sending = _services.windowRegistrar->SendFileToDocBuilder(
            DocBuilder::FileToDocBuilderArgs{local->File(), local->StorageItem()->Name()});
        co_await std::move(sending);
    } else if (auto online = std::dynamic_pointer_cast<DashboardOnlineFileModel>(_file)) {
        auto exporting = online->GetExportFile(_services.documentOperations, _services.documentOperationManagersViewModel);
        auto exported = co_await std::move(exporting);
        // A failed export shows on its operation; nothing goes to the builder.
        if (!exported)
            co_return;
        auto sending = _services.windowRegistrar->SendFileToDocBuilder(
            DocBuilder::FileToDocBuilderArgs{exported, online->Name()});
        co_await std::move(sending);
    }
}

// showWarning reaches only the cloud path; for a local file both delete commands do the same
// thing.
SharedTask<void> FileViewItem::DoDelete(bool showWarning)
{
    auto self = shared_from_this();
    if (auto online = std::dynamic_pointer_cast<DashboardOnlineFileModel>(_file)) {
        auto deleting = online->DeleteFile(_services.documentService, _services.dataRepository, _services.dialogService,
                                           showWarning);
        co_await std::move(deleting);
    } else if (auto local = std::dynamic_pointer_cast<DashboardLocalFileModel>(_file)) {
        auto deleting = local->DeleteFile(_services.recentFilesService);
        co_await std::move(deleting);
    }
}

FileViewItemFactory::FileViewItemFactory(FileViewItemServices services) : _services(std::move(services))
{
    // Checked here although building an item checks again, so a missing service shows when the
    // factory is made and not at the first file.
    CheckItemServices(_services);
}

std::shared_ptr<FileViewItem> FileViewItemFactory::Create(FileViewItem::FileModelPtr file) const
{
    return FileViewItem::Create(_services, std::move(file));
}

std::function<std::shared_ptr<FileViewItem>(FileViewItem::FileModelPtr)> FileViewItemFactory::AsFunction() const
{
    // Captures a copy of the services, not this, so the function stays usable after the factory is
    // gone.
    return [services = _services](FileViewItem::FileModelPtr file) { return FileViewItem::Create(services, std::move(file)); };
}

} // namespace Kestrova::Views::Dashboard::v2::Files
