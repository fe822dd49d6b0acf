/*
 * Turns one file entry of a pinned folder into an item that a view can show, open, pin and draw.
 * Create builds the item and starts two independent background runs: ReadProperties fills in the
 * size and modified date, while Ready obtains an access token, stores the document in Data and
 * makes the commands. Opening, pinning and thumbnails all go through File(), so they do nothing
 * useful before Data is set. Results come back through property notifications. Disposal can happen
 * during an await, so both background runs test for it before they publish.
 */
#include "Kv.App/Views/Screens/Explorer/PinnedFolders/DirectoryBrowserFileItem.h"

#include "Kv.App/Services/Contracts/IFiles.h"
#include "Kv.App/Services/Contracts/IStartMenuTileOperations.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Views/Workspace/IMain.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/FileExplorerFutureAccessOperations.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"

#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/Enums.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Foundation/ReadOnlyBuffer.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"


#include <cmath>

namespace Kestrova::Views::Screens::Explorer::PinnedFolders {

using Concepts::FileManagement::MonitoredFolderItemType;
using Controllers::ContextResponseType;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::SharedTask;
using UserPdfFile = Shared::Canvas::Model::Data::Storage::UserPdfFile;

// The services are checked before the entry, so a missing service is reported first. Quick facts
// are copied out of the entry here, which lets the getters keep working after OnDispose has
// released it. No background work starts here, because no shared_ptr owns the item yet and the
// coroutines need one.
DirectoryBrowserFileItem::DirectoryBrowserFileItem(PinnedFolderServices services,
                                                   std::shared_ptr<Concepts::FileManagement::MonitoredFolderItem> fileItem)
    : _services(std::move(services)), _fileItem(std::move(fileItem))
{
    _services.CheckFileServices();
    if (!_fileItem)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("fileItem"));
    if (_fileItem->Type() != MonitoredFolderItemType::File)
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("fileItem"), QStringLiteral("fileItem"));
    // The breaker's test captures a raw this. That holds because the item owns the breaker and
    // cancels it both in OnDispose and in the destructor.
    _createThumbnailCircuitBreaker = std::make_unique<Patterns::TaskDelayCircuitBreaker>(
        [this] { return Data != nullptr; }, ThumbnailTries, ThumbnailTryInterval);
    _path = _fileItem->Path();
    SetName(_fileItem->Name());
    _dateCreated = _fileItem->DateCreated();
    _parentFolderPath = _fileItem->ParentFolderPath();
    _defaultAppName = _fileItem->DefaultAppName();
}

DirectoryBrowserFileItem::~DirectoryBrowserFileItem()
{
    if (_createThumbnailCircuitBreaker)
        _createThumbnailCircuitBreaker->Cancel();
}

std::shared_ptr<DirectoryBrowserFileItem> DirectoryBrowserFileItem::Create(PinnedFolderServices services,
                                                                           std::shared_ptr<Concepts::FileManagement::MonitoredFolderItem> fileItem)
{
    // The shared_ptr must exist before the two runs start: they take a weak_ptr made from it, and
    // UpdatePinCommands calls shared_from_this.
    auto item = std::make_shared<DirectoryBrowserFileItem>(std::move(services), std::move(fileItem));
    item->_reading = ReadProperties(item);
    item->_readying = Ready(item);
    return item;
}

std::shared_ptr<UserPdfFile> DirectoryBrowserFileItem::File() const
{
    // Gives null both when Data is not set yet and when it holds another kind of document, so
    // callers use a null result as their "not ready" test.
    return std::dynamic_pointer_cast<UserPdfFile>(Data);
}

SharedTask<void> DirectoryBrowserFileItem::ReadProperties(std::weak_ptr<DirectoryBrowserFileItem> weak)
{
    auto self = weak.lock();
    if (!self)
        co_return;
    // The entry and the UI service are copied out and the strong reference dropped before the
    // wait, so slow disk reading does not keep a closed item alive. The local entry also stays
    // valid if OnDispose resets _fileItem meanwhile.
    const auto entry = self->_fileItem;
    const auto ui = self->_services.uiThreadService;
    self.reset();
    try {
        auto reading = entry->DoPopulateSlowProperties(ui);
        co_await std::move(reading);
    } catch (...) {
        // After a failure the size stays 0 and IsPropertiesPopulated stays false, which lets a
        // view tell "not known" from an empty file.
        Logger::Write(std::current_exception(), true, QStringLiteral("The facts of a file in a pinned folder could not be read"));
        co_return;
    }
    // The item may have been destroyed or disposed during the wait, so it is locked and tested
    // again before anything is written.
    self = weak.lock();
    if (!self || self->IsDisposed())
        co_return;
    self->SetProperty(self->_dateModified, entry->DateModified(), "DateModified");
    self->SetProperty(self->_size, entry->Size(), "Size");
    // Raised last: whoever reacts to this flag finds the date and size already in place.
    self->SetProperty(self->_isPropertiesPopulated, true, "IsPropertiesPopulated");
}

SharedTask<void> DirectoryBrowserFileItem::Ready(std::weak_ptr<DirectoryBrowserFileItem> weak)
{
    // Unlike ReadProperties, this run keeps its strong reference to the end, so the item lives at
    // least until readying finishes.
    auto self = weak.lock();
    if (!self)
        co_return;
    try {
        using Shared::Services::Storage::FileWrapper;
        using Shared::Services::Storage::StorageType;
        // The user's own folder: the file is external to the application.
        const auto file = std::make_shared<FileWrapper>(self->_path, StorageType::External);
        auto finding = self->_services.fileExplorerFutureAccessOperations->GetExistingToken(file);
        QString token = co_await std::move(finding);
        // A token of blanks only counts as none. An existing token is reused, and Add is called
        // only when the lookup gave nothing usable.
        if (token.trimmed().isEmpty())
            token = self->_services.fileExplorerFutureAccessOperations->Add(file);
        if (token.trimmed().isEmpty())
            throw Shared::Diagnostics::ArgumentException(QStringLiteral("The file could not be remembered."),
                                                         QStringLiteral("token"));
        if (self->IsDisposed())
            co_return;
        // Data is set before the commands exist, since their handlers read it through File(). It
        // is also what the thumbnail breaker waits for.
        self->Data = UserPdfFile::Create(file, token);
        // The handlers hold weak references because the item owns the commands; a strong one would
        // form a cycle and the item would never be freed.
        self->_commandOpen = std::make_shared<Command>([weak] {
            if (auto item = weak.lock())
                FireAndForget(item->OnOpen(), QStringLiteral("Unable to open a file of a pinned folder"));
        });
        self->_commandPin = std::make_shared<Command>([weak] {
            if (auto item = weak.lock())
                FireAndForget(item->OnPin(), QStringLiteral("Unable to pin a file"));
        }, false);
        self->_commandUnpin = std::make_shared<Command>([weak] {
            if (auto item = weak.lock())
                FireAndForget(item->OnUnpin(), QStringLiteral("Unable to unpin a file"));
        }, false);
        // The picture asked before the item was ready got none: it asks again.
        self->NotifyPropertyChanged("CommandOpen", {"CommandPin", "CommandUnpin", "IsReady", "CreateThumbnailHandler"});
    } catch (...) {
        // Nobody waits on this: the entry says it cannot be opened rather
        // than sitting there dead.
        Logger::Write(std::current_exception(), true, QStringLiteral("A file of a pinned folder cannot be opened"));
        self->_isUnavailable = true;
        self->NotifyPropertyChanged("IsUnavailable");
        co_return;
    }
    // Asked after the notification, so opening is offered without waiting for the answer about the
    // launcher.
    auto updating = self->UpdatePinCommands();
    co_await std::move(updating);
}

// Keeps the two commands opposite: with pinned true, pin is disabled and unpin enabled. Both
// pointers are null until Ready has made them.
void DirectoryBrowserFileItem::SetPinCommands(bool pinned)
{
    if (_commandPin)
        _commandPin->SetIsEnabled(!pinned);
    if (_commandUnpin)
        _commandUnpin->SetIsEnabled(pinned);
}

SharedTask<void> DirectoryBrowserFileItem::UpdatePinCommands()
{
    // Keeps the item alive across the await; the coroutine itself holds only a bare this. The
    // other member coroutines below do the same.
    auto self = shared_from_this();
    const auto file = File();
    if (!file) {
        if (_commandPin)
            _commandPin->SetIsEnabled(false);
        if (_commandUnpin)
            _commandUnpin->SetIsEnabled(false);
        co_return;
    }
    auto asking = _services.tileOperations->IsFilePinnedToStartMenu(file->Key());
    const bool pinned = co_await std::move(asking);
    SetPinCommands(pinned);
}

SharedTask<void> DirectoryBrowserFileItem::OnOpen()
{
    auto self = shared_from_this();
    const auto file = File();
    if (!file || !_commandOpen)
        co_return;
    // Disabled for the length of the call so that a second click cannot start another open. Both
    // the normal path and the catch enable it again.
    _commandOpen->SetIsEnabled(false);
    try {
        auto opening = _services.main->OpenFile(file, true);
        const auto response = co_await std::move(opening);
        // A document that is already open only brings up the workspace and is not tracked as an
        // open. Other statuses pass through silently.
        if (response.Status() == ContextResponseType::AlreadyExists) {
            auto& showOpenDocuments = _services.main->GetCommandShowWorkspace();
            if (showOpenDocuments.CanExecute({}))
                showOpenDocuments.Execute({});
        } else if (response.Status() == ContextResponseType::Successful) {
            // Every entry here has a token, so the token cannot tell a
            // recent file from this browser's: the browser says itself.
            _services.analytics->TrackDocumentOpen(Enumerations::FileOpenMethod::PinnedFolder);
        }
        _commandOpen->SetIsEnabled(true);
        // Counts every call that returned without throwing, whatever its status, so an already
        // open document counts as well.
        _services.canvasSettings->IncrementUseCountByType(
            Shared::Canvas::Model::Services::Settings::CampaignUseCountType::PinnedFolderOpenDocument);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("OnOpen"));
        _commandOpen->SetIsEnabled(true);
    }
}

SharedTask<void> DirectoryBrowserFileItem::OnPin()
{
    auto self = shared_from_this();
    const auto file = File();
    if (!file)
        co_return;
    // The catch below does not return, so success and failure both reach the lines that restore
    // the commands and set Idle. The failure message is not awaited, so the loading state ends
    // without waiting for the user to close it.
    SetPinningState(LoadingState::Loading);
    bool pinned = false;
    try {
        auto pinning = _services.tileOperations->PinFileToStartMenu(file->Key(), Name());
        pinned = co_await std::move(pinning);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("OnPin"));
        // The launcher could not be made: say so, not only in the log.
        if (_services.dialogService)
            Shared::Types::Async::FireAndForget(
                _services.dialogService->ShowMessageOkOnly(
                    Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(
                        QStringLiteral("KestrovaCannotOpenYourFile"), {}),
                    Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(
                        QStringLiteral("KestrovaCannotAccessTheSelectedFile"), {})),
                QStringLiteral("Failed to show the pin failure"));
    }
    // After a failure pinned is still false, which leaves pin enabled for another try.
    SetPinCommands(pinned);
    SetPinningState(LoadingState::Idle);
}

SharedTask<void> DirectoryBrowserFileItem::OnUnpin()
{
    auto self = shared_from_this();
    const auto file = File();
    if (!file)
        co_return;
    SetPinningState(LoadingState::Loading);
    bool unpinned = false;
    try {
        auto unpinning = _services.tileOperations->UnpinFileFromStartMenu(file->Key());
        unpinned = co_await std::move(unpinning);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("OnUnpin"));
    }
    // The flag is inverted: a successful unpin passes false and enables pin, while a failed one
    // passes true and keeps unpin available.
    SetPinCommands(!unpinned);
    SetPinningState(LoadingState::Idle);
}

SharedTask<QByteArray> DirectoryBrowserFileItem::CreateThumbnail(QSize size, std::stop_token stop)
{
    auto self = shared_from_this();
    // A picture may be asked for before Ready has set Data, so this waits for a limited number of
    // tries instead of failing at once.
    auto waiting = _createThumbnailCircuitBreaker->WaitUntilReadyOrTimeout();
    const bool ready = co_await std::move(waiting);
    const auto file = File();
    if (!ready || !file) {
        if (_commandPin)
            _commandPin->SetIsEnabled(false);
        if (_commandUnpin)
            _commandUnpin->SetIsEnabled(false);
        co_return QByteArray();
    }
    // Negative sizes become 0 before the cast; without that, a width of -5 would turn into
    // 4294967291.
    auto fetching = _services.fileController->GetThumbnail(file, 1, static_cast<std::uint32_t>(std::max(0, size.width())),
                                                           static_cast<std::uint32_t>(std::max(0, size.height())), stop);
    const auto response = co_await std::move(fetching);
    co_return response.IsSuccessful() ? response.Result() : QByteArray();
}

CreateImageHandler DirectoryBrowserFileItem::CreateThumbnailHandler()
{
    // The view may keep this handler longer than the item lives, hence the weak capture.
    return [weak = weak_from_this()](Shared::Types::Geometry::Dimensions size,
                                     std::stop_token stop) -> SharedTask<std::shared_ptr<QIODevice>> {
        auto self = weak.lock();
        if (!self || self->IsDisposed())
            co_return nullptr;
        // Fractions are cut off, not rounded: 120.9 by 80.5 asks for 120 by 80.
        const QSize pixels(static_cast<int>(std::trunc(size.Width())), static_cast<int>(std::trunc(size.Height())));
        auto making = self->CreateThumbnail(pixels, std::move(stop));
        QByteArray bytes = co_await std::move(making);
        if (bytes.isEmpty())
            co_return nullptr;
        co_return Shared::Foundation::ReadOnlyBuffer(std::move(bytes));
    };
}

SharedTask<void> DirectoryBrowserFileItem::OnDispose()
{
    // Cancelled first, so a waiting thumbnail request is not left polling a disposed item.
    _createThumbnailCircuitBreaker->Cancel();
    _fileItem.reset();
    return DirectoryItemViewModelBase::OnDispose();
}

const Shared::Foundation::Qml::BindingTable<DirectoryBrowserFileItem>& DirectoryBrowserFileItem::Bindings()
{
    using VM = DirectoryBrowserFileItem;
    // Built once, on first use, and shared by all items. The names must match the strings given to
    // SetProperty and NotifyPropertyChanged, or the view misses updates. Size is cast to
    // qulonglong, a type QVariant holds directly.
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("Name", &VM::Name)
                                  .Property("ParentFolderPath", &VM::ParentFolderPath)
                                  .Property("DefaultAppName", &VM::DefaultAppName)
                                  .Property("DateCreated", &VM::DateCreated)
                                  .Property("DateModified", &VM::DateModified)
                                  .Property("Size", [](const VM& vm) { return static_cast<qulonglong>(vm.Size()); })
                                  .Property("IsPropertiesPopulated", &VM::IsPropertiesPopulated)
                                  .Property("PinningState", &VM::PinningState)
                                  .Property("IsReady", &VM::IsReady)
                                  .Property("IsUnavailable", &VM::IsUnavailable)
                                  .Property("CreateThumbnailHandler",
                                            [](VM& vm) { return QVariant::fromValue(vm.CreateThumbnailHandler()); })
                                  .Command("CommandOpen", &VM::CommandOpen)
                                  .Command("CommandPin", &VM::CommandPin)
                                  .Command("CommandUnpin", &VM::CommandUnpin);
    return table;
}

} // namespace Kestrova::Views::Screens::Explorer::PinnedFolders
