/*
 * Feeds one dashboard row with what is known of a recent local PDF and runs the row's open, remove
 * and upload actions. The constructor takes the folder from the stored record alone; Initialize
 * then finds the file, reads its size and the PDF's facts, corrects the folder and ends in
 * Refresh, which fills the dates. Thumbnails are outside that sequence: the first read of a size
 * starts a load, and a property change tells the view to read it again. Coroutines hold a shared
 * pointer to the model while they wait, so it must be owned by a shared_ptr before they run.
 */
#include "Kv.App/Views/Dashboard/v2/Files/DashboardLocalFileModel.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/IRecentFilesService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/ServiceLocator.h"
#include "Kv.App/Services/Contracts/IThumbnailDumpService.h"
#include "Kv.App/Views/Dashboard/v2/Common/DashboardImageSizes.h"
#include "Kv.App/Views/Dashboard/v2/DocumentOperations/DashboardStatusViewModel.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/Window/IAppModelWindowRegistrar.h"
#include "Kv.DataModel/Services/Tabs/ClosedDocumentHostData.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHost.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostQueryService.h"
#include "Kv.DataModel/Services/Tabs/ITabPersistenceService.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Canvas.Model/Services/IPdfFileService.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/UnauthorizedAccessException.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Foundation/ReadOnlyBuffer.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QStandardPaths>
#include <QUrl>

namespace Kestrova::Views::Dashboard::v2::Files {

using Common::DashboardImageSizes;
using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::SharedTask;

namespace {

struct LocalThumbnailSize
{
    int Width;
    int Height;
};

// Indexed directly by the thumbnail size in LoadThumbnail, so the rows must stay in the order of
// the slot values: grid, list, details.
constexpr LocalThumbnailSize kLocalThumbnailSizes[] = {
    {DashboardImageSizes::GridImageWidth, DashboardImageSizes::GridImageHeight},
    {DashboardImageSizes::ListImageWidth, DashboardImageSizes::ListImageHeight},
    {DashboardImageSizes::DetailsImageWidth, DashboardImageSizes::DetailsImageHeight},
};

// Decoded to fit the size with its aspect kept; a picture no thumbnail
// needs (over 64 MB decoded) is refused.
QImage DecodeLocalThumbnail(const QByteArray& bytes, int width, int height)
{
    // Declared before the reader, which reads through it by pointer: locals go in reverse order,
    // so the buffer outlives the reader.
    const auto buffer = Shared::Foundation::ReadOnlyBuffer(bytes);
    QImageReader reader(buffer.get());
    reader.setAllocationLimit(64);
    const QSize full = reader.size();
    // The scaled size must be set before read(). A 1000 x 2000 page for a 100 x 100 box is decoded
    // as 50 x 100. When the format does not report a size, the picture is decoded at its full size
    // instead.
    if (full.isValid() && !full.isEmpty())
        reader.setScaledSize(full.scaled(width, height, Qt::KeepAspectRatio));
    // Gives a null image when decoding fails, which LoadThumbnail checks before it stores
    // anything.
    return reader.read();
}

// Both separators count, so a path written in either style is cut at the right places by
// FileLocationFolder and DisplayPathOf.
bool IsLocalPathSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

} // namespace

DashboardLocalFileModel::DashboardLocalFileModel(
    std::shared_ptr<::Kestrova::Services::IFileSystemService> fileSystemService,
    std::shared_ptr<::Kestrova::Services::IDocumentHostQueryService> documentHostQueryService,
    std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService, std::shared_ptr<AppData::IAppModelApp> appModel,
    std::shared_ptr<UserPdfFile> file)
    : _fileSystemService(std::move(fileSystemService))
    , _documentHostQueryService(std::move(documentHostQueryService))
    , _uiThreadService(std::move(uiThreadService))
    , _appModel(std::move(appModel))
    , _item(std::move(file))
    , _openExternallyCommand([this] {
        // Launcher and folder are read when the command runs, so a launcher set later, or a folder
        // corrected by Initialize, is the one used.
        if (_folderLauncher)
            _folderLauncher(_directoryFullPath);
    })
{
    // The members are checked, not the parameters: those have been moved from by now and would be
    // null.
    Guard::IsNotNull(_fileSystemService, "fileSystemService");
    Guard::IsNotNull(_documentHostQueryService, "documentHostQueryService");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Guard::IsNotNull(_appModel, "appModel");
    Guard::IsNotNull(_item, "file");
    // An empty folder means that no place is known, and then nothing is opened.
    _folderLauncher = [](const QString& folder) {
        if (!folder.isEmpty())
            QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    };
    // For a local file the two dates are one: whichever branch of Refresh sets LastModified, this
    // handler carries the value over to LastModifiedByMe.
    _ownChanged = PropertyChanged.Subscribe([this](const QString& name) {
        if (name == QLatin1String("LastModified"))
            SetValue(_lastModifiedByMe, _lastModified, "LastModifiedByMe");
    });
    // The record's own path: a list row reads the folder once, as soon as
    // it shows, before the file is looked at.
    SetFolderOf(_item->Path());
    // The starting value only; OnAppModelChanged follows later changes.
    _isUploadFileAvailable = _appModel->IsStoreAndShareAvailable();
    _appModelChanged = _appModel->PropertyChanged.Subscribe([this](const QString& name) { OnAppModelChanged(name); });
}

// Both handlers capture a plain this, so they are disconnected before any member they use is
// destroyed.
DashboardLocalFileModel::~DashboardLocalFileModel()
{
    _appModelChanged.Disconnect();
    _ownChanged.Disconnect();
}

// Handles a change of the app model by moving the update to the UI thread. The new value is read
// when the posted call runs, not when the event came, so several quick changes end on the latest
// one.
void DashboardLocalFileModel::OnAppModelChanged(const QString& name)
{
    if (name != QLatin1String("IsStoreAndShareAvailable"))
        return;
    // A weak pointer, because the posted call can come after the model is gone; it then does
    // nothing.
    std::weak_ptr<DashboardLocalFileModel> weak = weak_from_this();
    _uiThreadService->Invoke(
        [weak] {
            if (auto model = weak.lock())
                model->SetValue(model->_isUploadFileAvailable, model->_appModel->IsStoreAndShareAvailable(),
                                "IsUploadFileAvailable");
        },
        false);
}

QString DashboardLocalFileModel::Name() const
{
    return _item->Name();
}

// The record's key. The same value finds the file, names its cached thumbnails and takes it off
// the recent list, so it has to stay stable while the row exists.
QString DashboardLocalFileModel::Id() const
{
    return _item->Key();
}

QString DashboardLocalFileModel::DeleteDescription() const
{
    return Shared::Services::Localization::Localizer::Localize(QStringLiteral("LocalFileDelete"));
}

QString DashboardLocalFileModel::FileLocationFolder() const
{
    // A file the app keeps in its own data (the packaged samples, a scratch
    // copy) is in no folder of the user's: its place is not shown.
    const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // The slash added to both sides makes the prefix match whole folder names: with app data in
    // "/data/App", the folder "/data/App" itself and "/data/App/x" match, but "/data/AppOld" does
    // not.
    if (!appData.isEmpty() && !_directoryFullPath.isEmpty()
        && (QDir::cleanPath(_directoryFullPath) + u'/').startsWith(QDir::cleanPath(appData) + u'/'))
        return {};
    // Keeps what follows the last separator of the display path: "D:/Work/Plans" becomes
    // "../Plans". Without a separator the whole text is kept.
    QString last = _directoryDisplayPath;
    for (qsizetype i = last.size() - 1; i >= 0; --i) {
        if (IsLocalPathSeparator(last[i])) {
            last = last.mid(i + 1);
            break;
        }
    }
    return QStringLiteral("../") + last.trimmed();
}

// A local file passes for the device filter and for custom tags without a look at the tags
// themselves; the cloud and sharing filters leave it out.
bool DashboardLocalFileModel::IsTagType(Tags::TagType type) const
{
    using Tags::TagType;
    return type == TagType::All || type == TagType::Device || type == TagType::Custom;
}

// The change is raised only when the slots report that they took the picture.
void DashboardLocalFileModel::SetDetailsThumbnail(const QImage& value)
{
    if (_thumbnails.SetDetails(value))
        RaisePropertyChanged("DetailsThumbnail");
}

// Raises no property change itself: the constructor has no need of one, and Initialize raises it
// when the result is true.
bool DashboardLocalFileModel::SetFolderOf(const QString& path)
{
    const QString folder = path.isEmpty() ? QString() : QFileInfo(path).path();
    // QFileInfo gives "." for a bare file name; that is no known folder, so it is kept as empty.
    const QString full = folder == QLatin1String(".") ? QString() : folder;
    if (full == _directoryFullPath)
        return false;
    // The display text is derived here, together with the full path, so the two cannot drift
    // apart.
    _directoryFullPath = full;
    _directoryDisplayPath = DisplayPathOf(_directoryFullPath);
    return true;
}

// Traced with "C:/Users/Public/Documents/Projects/Reports", 42 characters: the last 32 are
// "ublic/Documents/Projects/Reports", the first separator is at index 5, and the result is
// ".../Documents/Projects/Reports".
QString DashboardLocalFileModel::DisplayPathOf(const QString& folder)
{
    constexpr qsizetype shown = 32;
    if (folder.isEmpty())
        return QString();
    if (folder.size() < shown)
        return folder;
    QString tail = folder.right(shown);
    for (qsizetype i = 0; i < tail.size(); ++i) {
        if (IsLocalPathSeparator(tail[i])) {
            // Drops a name that was cut in half. At index 0 there is nothing to drop; past 9 the
            // partial name stays, so that not too much of the 32 characters is lost.
            if (i >= 1 && i <= 9)
                tail = tail.mid(i);
            break;
        }
    }
    return QStringLiteral("...") + tail;
}

// The initial comes from the second word, not the last: "First Middle Last" gives "First M". A
// text of one word or none is returned untouched, so a null author stays null and HasAuthor stays
// false.
QString DashboardLocalFileModel::AuthorOf(const QString& author)
{
    const QStringList parts = author.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The two-argument form of arg() fills both places in one pass, so a "%2" inside the first
    // word is not taken for a placeholder.
    if (parts.size() >= 2)
        return QStringLiteral("%1 %2").arg(parts[0], parts[1].left(1));
    return author;
}

SharedTask<void> DashboardLocalFileModel::Initialize()
{
    // Keeps the model alive over the waits below, during which the caller may let go of it.
    auto self = shared_from_this();
    try {
        // Has its own try block so that a file that cannot be read still gets its folder and dates
        // from the record. _file is then null, or is set without a size when only the size failed.
        auto getting = _fileSystemService->GetFile(_item->Key());
        _file = co_await std::move(getting);
        if (_file) {
            // Written without a property change: these facts are meant to be in place before a
            // view binds to the model.
            _createdUploaded = _file->DateCreated();
            auto sizing = _file->GetSize();
            _fileSize = static_cast<std::int64_t>(co_await std::move(sizing));
        }
    } catch (...) {
        Logger::WithProperty(QStringLiteral("File"), _item->Path())
            .WithException(std::current_exception())
            .AsError(QStringLiteral("Could not read the recent file"))
            .Write();
    }
    // Must come after the file lookup, since it works on _file and returns at once without it.
    auto reading = ReadPdf();
    co_await std::move(reading);

    // The file found may report another folder than the record did; only then is a change raised.
    const QString path = _file ? _file->Path() : _item->Path();
    if (SetFolderOf(path))
        RaisePropertyChanged("FileLocationFolder");

    // Refresh lets its failures through to its callers; here they are logged, so that missing
    // dates do not fail the whole initialisation.
    try {
        auto refreshing = Refresh();
        co_await std::move(refreshing);
    } catch (...) {
        Logger::WithProperty(QStringLiteral("File"), path)
            .WithException(std::current_exception())
            .AsError(QStringLiteral("Could not read the dates of the recent file"))
            .Write();
    }
}

// Opens the PDF just long enough to take the author and the password state. Failures end here: a
// cancelled open is passed over silently, a refused one marks the file as encrypted, others are
// logged.
SharedTask<void> DashboardLocalFileModel::ReadPdf()
{
    if (!_file)
        co_return;
    try {
        auto service = ::Kestrova::Services::ServiceLocator::PdfFileService();
        if (!service)
            co_return;
        auto opening = service->Open(_file, false);
        std::shared_ptr<Shared::Document::IDocument> document = co_await std::move(opening);
        if (!document)
            co_return;
        if (document->IsCorrupt()) {
            _author = QStringLiteral("");
        } else {
            if (document->IsPasswordProtected())
                _isEncrypted = true;
            _author = AuthorOf(document->Author());
        }
        // The document was opened for this reading alone, so it is disposed here unless that has
        // already happened.
        if (!document->IsDisposed())
            document->Dispose();
    } catch (const Shared::Diagnostics::UnauthorizedAccessException&) {
        // What a file locked by a password gives when it cannot be read plain.
        _isEncrypted = true;
    } catch (const Shared::Types::Async::OperationCanceledException&) {
    } catch (...) {
        Logger::WithProperty(QStringLiteral("File"), _file->Path())
            .WithException(std::current_exception())
            .AsError(QStringLiteral("Could not open pdf file"))
            .Write();
    }
}

// Takes the dates from the loaded document when the file is open in a tab, else from the record.
SharedTask<void> DashboardLocalFileModel::Refresh()
{
    auto self = shared_from_this();
    const QString path = _file ? _file->Path() : _item->Path();
    const auto host = _documentHostQueryService->GetLoadedDocumentBySourceFilePath(path);
    if (const auto doc = host ? host->Doc() : nullptr) {
        SetValue(_lastModified, doc->DateDocumentModified(), "LastModified");
        SetValue(_lastAccessed, doc->LastAccessed(), "LastAccessed");
        co_return;
    }
    // Both dates are awaited before either is set, so a failure in the second leaves the row with
    // its old pair and not with one new date.
    auto modified = _item->GetDateModified();
    const QDateTime lastModified = co_await std::move(modified);
    auto accessed = _item->GetLastAccessed();
    const QDateTime lastAccessed = co_await std::move(accessed);
    SetValue(_lastModified, lastModified, "LastModified");
    SetValue(_lastAccessed, lastAccessed, "LastAccessed");
}

// Returns at once with what the slot holds, which is a null image until the load is done. The
// loading mark is set before the load starts, so repeated reads by the view do not start a second
// one.
QImage DashboardLocalFileModel::Thumbnail(ThumbnailSize size)
{
    if (_thumbnails.Image(size).isNull() && !_thumbnails.IsLoading(size)) {
        _thumbnails.SetLoading(size, true);
        FireAndForget(LoadThumbnail(size), QStringLiteral("Failed to create thumbnail"));
    }
    return _thumbnails.Image(size);
}

// Looks in the cache, creates the picture when it is not there, and hands the bytes to the UI
// thread. A size that ends without a picture is tried again at the next read.
SharedTask<void> DashboardLocalFileModel::LoadThumbnail(ThumbnailSize size)
{
    auto self = shared_from_this();
    const auto [width, height] = kLocalThumbnailSizes[size];
    QByteArray bytes;
    try {
        auto thumbnails = ::Kestrova::Services::ServiceLocator::ThumbnailDumpService();
        if (thumbnails) {
            // Moves the cache and rendering work off the calling thread; from here on the slots
            // may be touched only through the UI thread service.
            co_await Shared::Types::Async::ResumeOnThreadPool();
            const auto w = static_cast<std::uint32_t>(width);
            const auto h = static_cast<std::uint32_t>(height);
            auto cached = thumbnails->CachedThumbnailRead(_item->Key(), 1, w, h, {});
            bytes = co_await std::move(cached);
            // Null bytes mean that the cache had nothing. Creating needs the file itself, so a row
            // whose file was not found stays without a thumbnail.
            if (bytes.isNull() && _file) {
                auto creating = thumbnails->CreateThumbnail(_file, 1, w, h, {});
                bytes = co_await std::move(creating);
                // Stored under the same key and dimensions that the read above uses, so the next
                // read finds it.
                if (!bytes.isNull()) {
                    auto writing = thumbnails->CachedThumbnailWrite(bytes, _item->Key(), 1, w, h, {});
                    co_await std::move(writing);
                }
            }
        }
    } catch (...) {
        Logger::WithProperty(QStringLiteral("File"), _item->Path())
            .WithException(std::current_exception())
            .AsError(QStringLiteral("Failed to create thumbnail"))
            .Write();
        // The bytes can already be filled when the cache write is what failed; clearing them gives
        // all failures the same end.
        bytes = QByteArray();
    }
    // Runs after a failure too: the loading mark has to be cleared, or Thumbnail would not start
    // another load for this size.
    auto storing = _uiThreadService->InvokeAsync(
        [this, self, size, bytes, width, height] {
            _thumbnails.SetLoading(size, false);
            if (bytes.isNull())
                return;
            const QImage image = DecodeLocalThumbnail(bytes, width, height);
            if (image.isNull())
                return;
            _thumbnails.Store(size, image, [this](const char* name) { RaisePropertyChanged(name); });
        },
        false);
    co_await std::move(storing);
}

// Opens the record in a window and marks the row as busy meanwhile. A failure clears the mark and
// goes on to the caller.
SharedTask<void> DashboardLocalFileModel::OpenFile(
    std::shared_ptr<::Kestrova::Services::ITabPersistenceService> tabPersistence,
    std::shared_ptr<AppData::Window::IAppModelWindowRegistrar> windowRegistrar)
{
    auto self = shared_from_this();
    SetValue(_isOpenInProgress, true, "IsOpenInProgress");
    try {
        auto opening = windowRegistrar->OpenUserFile(_item, true);
        const auto response = co_await std::move(opening);
        // The document is open again, so its entry among the closed tabs is removed. This is
        // skipped when the open gave no context or no persistence service was passed.
        if (const auto& context = response.Result(); context && tabPersistence)
            tabPersistence->RemoveClosedDocumentHost(::Kestrova::Services::ClosedDocumentHostData(
                context->CloudId(), context->UniqueDocId(), context->DisplayName(), context->SourceFileAccessToken()));
    } catch (...) {
        SetValue(_isOpenInProgress, false, "IsOpenInProgress");
        throw;
    }
    SetValue(_isOpenInProgress, false, "IsOpenInProgress");
    // Read again because opening can change the access date; the busy mark is already down, so a
    // failure here does not leave it set.
    auto accessed = _item->GetLastAccessed();
    const QDateTime lastAccessed = co_await std::move(accessed);
    SetValue(_lastAccessed, lastAccessed, "LastAccessed");
}

// Removes the record by its key and reports failure to the caller after clearing the busy mark.
// The model does not take itself out of any list.
SharedTask<void>
DashboardLocalFileModel::DeleteFile(std::shared_ptr<::Kestrova::Services::IRecentFilesService> recentFilesService)
{
    auto self = shared_from_this();
    SetValue(_isDeleteInProgress, true, "IsDeleteInProgress");
    try {
        auto removing = recentFilesService->Remove(_item->Key());
        co_await std::move(removing);
    } catch (...) {
        SetValue(_isDeleteInProgress, false, "IsDeleteInProgress");
        throw;
    }
    SetValue(_isDeleteInProgress, false, "IsDeleteInProgress");
}

SharedTask<void> DashboardLocalFileModel::UploadFile(UploadOperation upload,
                                                     std::shared_ptr<DocumentOperations::DashboardStatusViewModel> status)
{
    auto self = shared_from_this();
    // Checked before the busy mark is raised, so a missing function leaves the row unchanged.
    Guard::IsNotNull(upload, "upload");
    SetValue(_isUploadInProgress, true, "IsUploadInProgress");
    try {
        // Shared between the operation and the upload: a stop requested through the operation
        // reaches the upload by the token passed below.
        auto stop = std::make_shared<std::stop_source>();
        auto operation = std::make_shared<::Kestrova::Services::DocumentOperationManager>(
            _uiThreadService, ::Kestrova::Services::DocumentOperationType::Uploading, _item->Name(), stop);
        // Added before the upload starts, so the strip can show it from the beginning.
        if (status)
            status->AddOperationManager(operation);
        // The file can be null here if Initialize did not find it; key and name come from the
        // record and are passed either way.
        auto uploading = upload(_file, _item->Key(), _item->Name(), operation, true, stop->get_token());
        co_await std::move(uploading);
    } catch (...) {
        SetValue(_isUploadInProgress, false, "IsUploadInProgress");
        throw;
    }
    SetValue(_isUploadInProgress, false, "IsUploadInProgress");
}

} // namespace Kestrova::Views::Dashboard::v2::Files
