/*
 * Opens, picks, builds and previews files, and keeps the list of pinned folders. Files from the
 * browser pass through OpenFilesViaFileBrowser, OpenPickedFiles, Open and OpenFlow, which ends in
 * a context document or a response without one. FinalizeConstruction must supply the documents
 * controller before a file is opened, and OnInitialize must create _directories before the pinned
 * folder methods are used. Access tokens link the parts: recent files, pinned folders and stored
 * thumbnails are looked up by them. The member coroutines that await hold a shared pointer to the
 * controller, so it outlives their suspensions.
 */
#include "Kv.App/Controllers/FilesController.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/IApplicationFileStoreOperations.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/IRecentFilesService.h"
#include "Kv.App/Services/Contracts/IStartMenuTileOperations.h"
#include "Kv.App/Services/Contracts/IThumbnailDumpService.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/Controllers/IDocumentsController.h"
#include "Kv.DataModel/Extensions/EnumerationsExtensions.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserDirectory.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Canvas.Model/Services/Thumbnail/ThumbCache.h"
#include "Kv.Shared.Canvas.Model/Services/IPdfFileService.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/FileNotFoundException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/UnauthorizedAccessException.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Services.UI/Storage/FileAccessTime.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Services/Storage/ByteStream.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include <QBuffer>

#include <optional>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>

namespace Kestrova::Controllers {

using Shared::Canvas::Model::Data::DocLoadingState;
using Shared::Canvas::Model::Data::ContextDoc::ContextDocStub;
using Shared::Canvas::Model::Data::Storage::UserFile;
using Shared::Canvas::Model::Data::Storage::UserItemBase;
using Shared::Diagnostics::ArgumentException;
using Shared::Diagnostics::ArgumentNullException;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::ResumeOnThreadPool;

const QStringList FilesController::SoundFileTypes = {".mp3", ".mp4", ".wav", ".wma"};
// Offered by PickerFileTypes and matched one by one in FormatOfExtension; a type added here needs
// a case there too, or its host keeps the format it started with.
const QStringList FilesController::OfficeFileTypes = {".doc", ".docx", ".xlsx", ".pptx"};

namespace {

// Checks and passes on a pointer in one expression, so the constructor can refuse a null while it
// initialises its members.
template <typename T>
std::shared_ptr<T> Required(std::shared_ptr<T> value, const char* name)
{
    if (!value)
        throw ArgumentNullException(QString::fromLatin1(name));
    return value;
}

// A null string, an empty one and one made of spaces all count as having no token.
bool IsBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// A pinned folder whose token no longer resolves is dropped; the others are
// refreshed from the folder itself.
Shared::Types::Async::SharedTask<bool>
RefreshPinnedDirectory(std::shared_ptr<Services::IFileSystemService> fileSystem,
                       std::shared_ptr<Shared::Canvas::Model::Data::Storage::UserDirectory> record)
{
    if (!record || record->Key().trimmed().isEmpty())
        co_return false;
    auto resolving = fileSystem->GetDirectory(record->Key());
    const auto folder = co_await std::move(resolving);
    if (!folder)
        co_return false;
    // The key is left as it is, so the same token resolves this record at the next load; name,
    // path and storage type follow whatever the folder reports now.
    record->Data = folder;
    record->SetName(folder->Name());
    record->SetPath(folder->Path());
    record->SetStorageType(folder->StorageType());
    co_return true;
}

} // namespace

FilesController::FilesController(
    std::shared_ptr<Services::IApplicationFileStoreOperations> applicationFileOperations,
    std::shared_ptr<Services::IRecentFilesService> recentFilesService,
    std::shared_ptr<Services::IStartMenuTileOperations> tileOperations,
    std::shared_ptr<Services::IDocumentHostService> documentHostService,
    std::shared_ptr<Services::IFileSystemService> fileSystemService,
    std::shared_ptr<Services::IThumbnailDumpService> thumbnailDumpService,
    std::shared_ptr<Services::IDialogService> dialogService,
    std::shared_ptr<Shared::Canvas::Model::Services::Settings::ICanvasSettings> appSettings,
    std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
    std::shared_ptr<Services::IPdfFileService> pdfFileService,
    std::shared_ptr<Services::IUIThreadService> uiThreadService)
    : _applicationFileOperations(Required(std::move(applicationFileOperations), "applicationFileOperations"))
    , _recentFilesService(Required(std::move(recentFilesService), "recentFilesService"))
    , _tileOperations(Required(std::move(tileOperations), "tileOperations"))
    , _documentHostService(Required(std::move(documentHostService), "documentHostService"))
    , _fileSystemService(Required(std::move(fileSystemService), "fileSystemService"))
    , _thumbnailDumpService(Required(std::move(thumbnailDumpService), "thumbnailDumpService"))
    , _dialogService(Required(std::move(dialogService), "dialogService"))
    , _appSettings(Required(std::move(appSettings), "appSettings"))
    , _appCloudState(Required(std::move(appCloudState), "appCloudState"))
    , _pdfFileService(Required(std::move(pdfFileService), "pdfFileService"))
    , _uiThreadService(Required(std::move(uiThreadService), "uiThreadService"))
{
    _supportedImageFileTypes = _fileSystemService->SupportedImageFileTypes();
    // The combined list serves as the default of PickerFileTypes and as the filter of GetItems.
    _supportedFileTypes = QStringList{QStringLiteral(".pdf")} + _supportedImageFileTypes;
}

// OpenFlow and GetOrCreateContextDoc use this controller without testing it, so this call has to
// come before the first open.
void FilesController::FinalizeConstruction(std::shared_ptr<Services::IDocumentsController> documentsController)
{
    _documentsController = Required(std::move(documentsController), "documentsController");
}

// The key only chooses a lock and never decides whether two files are the same, so a hash
// collision merely makes two opens wait for each other. A storage type of value 1 with a null path
// gives 1 * 397 XOR 0 = 397.
int32_t FilesController::OpenLockKey(const UserItemBase& file)
{
    const auto path = file.Path();
    const auto pathHash = path.isNull() ? 0u : static_cast<uint32_t>(qHash(path));
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int32_t>(file.StorageType()) * 397) ^ pathHash);
}

FilesController::SharedTask<FilesController::ContextDocResponse> FilesController::Open(std::shared_ptr<UserFile> file,
                                                                                       bool asNewDocument)
{
    // The null cloud id passes the isEmpty tests in OpenFlow, so a file opened this way is
    // recorded among the recent files.
    return Open(std::move(file), QString(), asNewDocument);
}

FilesController::SharedTask<FilesController::ContextDocResponse>
FilesController::Open(std::shared_ptr<UserFile> file, QString cloudId, bool asNewDocument)
{
    // This function is no coroutine, so a null file throws at the call itself; inside OpenFlow the
    // exception would come out only through the task.
    if (!file)
        throw ArgumentNullException(QStringLiteral("file"));
    return OpenFlow(std::move(file), std::move(cloudId), asNewDocument);
}

// Works in stages: resolve the token or find a tab that shows the path, send new-document requests
// and files that are not PDFs to conversion, make sure a token exists, then create the context
// document and test that it can be read. A token that no longer resolves gives NotFound without a
// message, while unreadable content is both shown to the user and returned, so callers should not
// report it again.
FilesController::SharedTask<FilesController::ContextDocResponse>
FilesController::OpenFlow(std::shared_ptr<UserFile> file, QString cloudId, bool asNewDocument)
{
    auto self = shared_from_this();
    co_await ResumeOnThreadPool();
    // Opens of one file run in turn, so the second finds the first's tab.
    const int32_t lockKey = OpenLockKey(*file);
    // Stays held to the end of the coroutine, so that looking for an open document and creating
    // one act as a single step for this key.
    auto held = co_await _openLock.Lock(lockKey);

    const QString key = file->Key();
    if (!IsBlank(key)) {
        auto resolving = _fileSystemService->GetFile(key);
        if (!co_await std::move(resolving)) {
            // Only a PDF record is dropped from the recent files when its token is dead; other
            // kinds of file just get the NotFound answer.
            if (std::dynamic_pointer_cast<UserPdfFile>(file)) {
                auto removing = _recentFilesService->Remove(key);
                co_await std::move(removing);
            }
            co_return ContextDocResponse::Create(ContextResponseType::NotFound);
        }
    } else {
        // Without a token the path identifies the file. A file with a token skips this search and
        // relies on the documents controller, whose AlreadyExists answer is accepted below.
        for (const auto& host : _documentHostService->GetLoadedDocuments()) {
            const auto doc = host ? host->Doc() : nullptr;
            if (doc && doc->SourcePath().Value() == file->Path()) {
                // Opened again: its tab shows, and the open counts as its last.
                const QString opened = doc->SourceFileAccessToken();
                // An open with a cloud id is not recorded as recent, here or further down, and a
                // tab without a token has nothing to record.
                if (cloudId.isEmpty() && !IsBlank(opened)) {
                    auto recording = _recentFilesService->AddOrMove(opened);
                    co_await std::move(recording);
                }
                Shared::Services::Storage::FileAccessTime::MarkNow(file->Path());
                doc->SetLastAccessed(QDateTime::currentDateTime());
                co_return ContextDocResponse::CreateSuccess(doc);
            }
        }
    }

    const auto platformFile = file->File();
    if (!platformFile)
        throw ArgumentException(
            QStringLiteral("File must contain a reference to the system file. This instance is invalid."),
            QStringLiteral("file"));

    const bool isPdf = UserFile::DetermineIsPdf(*platformFile);
    // Whatever is not a PDF becomes a new one, and so does a PDF when the caller asks for a new
    // document. This branch returns before a token is made or a recent entry is written.
    if (asNewDocument || !isPdf) {
        // completeBaseName cuts only the last suffix, so scan.v2.png gives the title scan.v2.
        auto converting = _documentsController->CreateNewPdfAndContextDoc(QFileInfo(file->Name()).completeBaseName(),
                                                                         1, platformFile);
        auto response = co_await std::move(converting);
        // A cancelled conversion is no failure to report, and a PDF that could not be copied into
        // a new document goes back without a message.
        if (!isPdf && response.Status() != ContextResponseType::Successful &&
            response.Status() != ContextResponseType::Canceled)
            ShowOpenFailure(file->Name(), Services::OpenFailure::Unreadable);
        co_return response;
    }

    QString token = key;
    bool known = !IsBlank(token);
    if (known) {
        auto resolving = _fileSystemService->GetFile(token);
        known = static_cast<bool>(co_await std::move(resolving));
    }
    // Only a token that still resolves is used again. A new one is also written to the caller's
    // record, so later calls with the same object can find the file by it.
    if (!known) {
        auto remembering = _fileSystemService->AddFutureAccess(platformFile);
        token = co_await std::move(remembering);
        file->SetKey(token);
    }
    // Not awaited, so the tile neither delays the open nor makes it fail.
    FireAndForget(_tileOperations->RefreshApplicationTile(), QStringLiteral("Failed to refresh application tile"));
    // The system records reads only now and then: this open is the file's last.
    Shared::Services::Storage::FileAccessTime::MarkNow(platformFile->Path());
    if (cloudId.isEmpty()) {
        auto recording = _recentFilesService->AddOrMove(token);
        co_await std::move(recording);
    }

    // The record is built anew as a UserPdfFile, whatever kind of UserFile came in, because
    // GetOrCreateContextDoc takes that type.
    auto creating = GetOrCreateContextDoc(UserPdfFile::Create(platformFile, token), cloudId);
    auto response = co_await std::move(creating);
    // AlreadyExists takes the same road as Successful, and the caller gets a CreateSuccess
    // response for both.
    if (response.Result() &&
        (response.Status() == ContextResponseType::Successful || response.Status() == ContextResponseType::AlreadyExists)) {
        auto context = response.Result();
        // Opened now, shown as a tab or not: files opened together are each
        // the last opened, not only the one whose tab comes to the front.
        context->SetLastAccessed(QDateTime::currentDateTimeUtc());
        // This must finish before LoadingState is read below, since that state is how a corrupt
        // file is noticed.
        auto readying = context->EnsurePdfDocIsReady();
        co_await std::move(readying);
        // A file that is no readable PDF would open as an empty tab.
        if (context->LoadingState().Value() == DocLoadingState::Corrupt) {
            // Read while the context still exists; the choice of message after the discard depends
            // on it.
            const auto pdf = context->Document();
            // Not damaged at all: encrypted for certificate holders.
            const bool lockedToCertificate = pdf && pdf->IsLockedToCertificate();
            // Discarded before the answer goes out, so the caller never receives a corrupt
            // context.
            auto discarding = context->DisposeAndRemoveFolder();
            co_await std::move(discarding);
            ShowOpenFailure(file->Name(), lockedToCertificate ? Services::OpenFailure::LockedToCertificate
                                                              : Services::OpenFailure::Unreadable);
            co_return ContextDocResponse::Create(ContextResponseType::Failed,
                                                 QStringLiteral("The file is not a readable PDF."));
        }
        co_return ContextDocResponse::CreateSuccess(std::move(context));
    }
    // Reached when no context came back or the status was a different one; the documents
    // controller's own response is passed on unchanged.
    ShowOpenFailure(file->Name(), Services::OpenFailure::Unreadable);
    co_return response;
}

FilesController::SharedTask<FilesController::ContextDocResponse>
FilesController::GetOrCreateContextDoc(std::shared_ptr<UserPdfFile> file, QString cloudId)
{
    auto self = shared_from_this();
    auto readingModified = file->GetDateModified();
    const QDateTime modified = co_await std::move(readingModified);
    auto readingAccessed = file->GetLastAccessed();
    const QDateTime accessed = co_await std::move(readingAccessed);
    // The stub takes key and name from file, so it has to be built before file is moved into
    // CreateContextDoc. Each call puts a new id into it.
    const ContextDocStub stub(false, false, file->Key(), QUuid::createUuid(), cloudId, _appCloudState->UserId(),
                              file->Name(), accessed, modified);
    auto creating = _documentsController->CreateContextDoc(std::move(file), stub);
    co_return co_await std::move(creating);
}

FilesController::SharedTask<ContextResponseOf<std::shared_ptr<UserFile>>> FilesController::Get(QString token)
{
    auto self = shared_from_this();
    using Response = ContextResponseOf<std::shared_ptr<UserFile>>;
    auto resolving = _fileSystemService->GetFile(token);
    const auto file = co_await std::move(resolving);
    if (!file)
        co_return Response::Create(ContextResponseType::NotFound);
    // The token becomes the record's key, which lets a later Open resolve the file from it again.
    auto record = UserItemBase::Create(file, token);
    co_return Response(ContextResponseType::Successful, std::move(record));
}

FilesController::SharedTask<std::shared_ptr<FilesController::IDocument>>
FilesController::OpenPdf(std::shared_ptr<IFile> file, bool autoFix)
{
    return _pdfFileService->Open(std::move(file), autoFix);
}

// The combined case breaks out to the final return, which also answers a value outside the
// enumeration, so a picker always gets a list.
QStringList FilesController::PickerFileTypes(::Kestrova::Enumerations::AcceptedFiles acceptedFiles) const
{
    using ::Kestrova::Enumerations::AcceptedFiles;
    switch (acceptedFiles) {
    case AcceptedFiles::DocumentFileType:
        return {QStringLiteral(".pdf")};
    case AcceptedFiles::ImageFileTypes:
        return _supportedImageFileTypes;
    case AcceptedFiles::Office365FileTypes:
        return OfficeFileTypes;
    case AcceptedFiles::DocumentAndImageFileTypes:
        break;
    }
    return _supportedFileTypes;
}

FilesController::SharedTask<QList<std::shared_ptr<Services::IDocumentHost>>> FilesController::OpenFilesViaFileBrowser(
    std::function<void(const std::shared_ptr<Services::IDocumentHost>&)> onDocumentHostCreated, bool asNewDocument,
    ::Kestrova::Enumerations::AcceptedFiles acceptedFiles)
{
    auto self = shared_from_this();
    auto picking = _fileSystemService->BrowseForFiles(PickerFileTypes(acceptedFiles));
    auto picked = co_await std::move(picking);
    // No picked file, as after a cancelled dialog, is answered with an empty list and not with an
    // error.
    if (picked.empty())
        co_return QList<std::shared_ptr<Services::IDocumentHost>>();
    auto opening = OpenPickedFiles(std::move(picked), std::move(onDocumentHostCreated), asNewDocument);
    co_return co_await std::move(opening);
}

namespace {

using ::Kestrova::Enumerations::SourceDocumentFormatType;

// Compares exactly, so the extension must arrive in lower case with its dot, as OpenPickedFiles
// builds it. An extension such as .png gives back the otherwise value.
SourceDocumentFormatType FormatOfExtension(const QString& extension, SourceDocumentFormatType otherwise)
{
    if (extension == QLatin1String(".doc"))
        return SourceDocumentFormatType::DOC;
    if (extension == QLatin1String(".docx"))
        return SourceDocumentFormatType::DOCX;
    if (extension == QLatin1String(".xlsx"))
        return SourceDocumentFormatType::XLSX;
    if (extension == QLatin1String(".pptx"))
        return SourceDocumentFormatType::PPTX;
    return otherwise;
}

} // namespace

// Takes the files one after another: a tab appears in a busy state, the file is opened, and the
// tab is settled with the outcome. An exception ends the loop once its tab is settled, so the
// files after it are not opened, while an open that merely fails lets the loop go on.
FilesController::SharedTask<QList<std::shared_ptr<Services::IDocumentHost>>> FilesController::OpenPickedFiles(
    std::vector<std::shared_ptr<IFile>> picked,
    std::function<void(const std::shared_ptr<Services::IDocumentHost>&)> onDocumentHostCreated, bool asNewDocument)
{
    using HostPtr = std::shared_ptr<Services::IDocumentHost>;
    auto self = shared_from_this();
    QList<HostPtr> result;
    // Tabs belong to the window: every host call runs on its UI thread.
    QList<HostPtr> loaded;
    // The lambda may fill loaded by reference because the call is awaited at once and loaded lives
    // in this coroutine's frame.
    auto reading = _uiThreadService->InvokeAsync(
        [&loaded, hosts = _documentHostService] { loaded = hosts->GetLoadedDocuments(); }, false);
    co_await std::move(reading);

    for (const auto& file : picked) {
        if (!file)
            continue;
        HostPtr existing;
        for (const auto& host : loaded) {
            const auto doc = host ? host->Doc() : nullptr;
            if (doc && doc->SourcePath().Value() == file->Path()) {
                existing = host;
                break;
            }
        }
        // A file that already has a tab gets no second one and is not opened again, even when
        // asNewDocument is set; its host is marked Successful and returned.
        if (existing) {
            auto answering = _uiThreadService->InvokeAsync(
                [existing] { existing->SetContextResponseStatus(ContextResponseType::Successful); }, false);
            co_await std::move(answering);
            result.append(existing);
            continue;
        }

        // Report.PDF gives .pdf; without the lower-casing it would miss the comparison below and
        // be marked as converting.
        const QString extension = QStringLiteral(".") + QFileInfo(file->Name()).suffix().toLower();
        HostPtr host;
        auto creating = _uiThreadService->InvokeAsync(
            [&host, &onDocumentHostCreated, file, extension, hosts = _documentHostService, settings = _appSettings] {
                host = hosts->CreateWithoutDocument(file->Name(), QString(), nullptr);
                // Runs on the UI thread before the file is opened, so the caller can show the tab
                // while the work goes on. An empty callback is allowed.
                if (onDocumentHostCreated)
                    onDocumentHostCreated(host);
                if (extension != QLatin1String(".pdf")) {
                    host->SetIsConverting(true);
                    // Set before the counting below, which derives its types from the host's
                    // format. An extension that FormatOfExtension does not know leaves the format
                    // unchanged.
                    host->SetSourceDocumentFormat(FormatOfExtension(extension, host->SourceDocumentFormat()));
                    using ::Kestrova::Enumerations::EnumerationsExtensions;
                    const auto counted = EnumerationsExtensions::GetCampaignUseCountTypes(host->SourceDocumentFormat());
                    for (const auto type : counted.Enumerate())
                        settings->IncrementUseCountByType(type);
                } else {
                    host->SetIsLoading(true);
                }
            },
            false);
        co_await std::move(creating);

        // A new record: the picker's file carries no access token yet.
        const auto record = UserItemBase::Create(file, QString());
        ContextDocResponse response;
        // The exception is kept because co_await is not allowed inside a catch block, and the tab
        // has to be settled on the UI thread before the exception travels on.
        std::exception_ptr failure;
        try {
            auto opening = Open(record, asNewDocument);
            response = co_await std::move(opening);
        } catch (...) {
            failure = std::current_exception();
        }
        // A failed open must not leave the tab spinning.
        auto settling = _uiThreadService->InvokeAsync(
            [host, &response, &failure, hosts = _documentHostService] {
                // When Open threw, response still has its default value, so failure is tested
                // before anything is taken from it.
                host->SetContextResponseStatus(failure ? ContextResponseType::Failed : response.Status());
                if (!failure && response.Result())
                    host->SetDocument(response.Result());
                host->SetIsConverting(false);
                host->SetIsLoading(false);
                // A file that did not open leaves no tab behind: the
                // message said why, and a restart must not bring it back.
                if (failure || !response.Result())
                    hosts->RemoveByDocumentId(host->DocId());
            },
            false);
        co_await std::move(settling);
        if (failure)
            std::rethrow_exception(failure);
        // The list can hold hosts whose open did not succeed; their response status tells them
        // apart.
        result.append(host);
    }
    co_return result;
}

FilesController::SharedTask<std::shared_ptr<FilesController::IFile>> FilesController::PickFile()
{
    return _fileSystemService->BrowseForFile({QStringLiteral(".pdf")});
}

FilesController::SharedTask<std::vector<std::shared_ptr<FilesController::IFile>>> FilesController::PickFiles()
{
    return _fileSystemService->BrowseForFiles({QStringLiteral(".pdf")});
}

// Gives back a copy in the temporary folder, not the picked file itself, or null when nothing was
// picked. Picking another file of the same name later replaces the earlier copy.
FilesController::SharedTask<std::shared_ptr<FilesController::IFile>> FilesController::PickSoundFile()
{
    auto self = shared_from_this();
    auto picking = _fileSystemService->BrowseForFile(SoundFileTypes);
    const auto picked = co_await std::move(picking);
    if (!picked)
        co_return nullptr;
    auto creating = _fileSystemService->AppData()->TempState()->CreateFile(
        picked->Name(), Shared::Services::Storage::CollisionOption::ReplaceExisting);
    auto copy = co_await std::move(creating);
    auto copying = picked->CopyTo(copy, std::stop_token());
    co_await std::move(copying);
    co_return copy;
}

FilesController::SharedTask<void> FilesController::BuildDocument(QString title, std::shared_ptr<IFile> output,
                                                                 Shared::Document::BuildDocumentsData buildData,
                                                                 std::stop_token stop,
                                                                 std::function<void(double)> percentComplete)
{
    auto self = shared_from_this();
    // Read before the switch to the pool, so the settings are not touched from a pool thread here.
    const QString author = _appSettings->CurrentAuthor();
    co_await ResumeOnThreadPool();
    // A build cancelled while it waited for a pool thread never starts; from here on the same
    // token goes along to the PDF service.
    if (stop.stop_requested())
        throw Shared::Types::Async::OperationCanceledException();
    auto building = _pdfFileService->BuildDocument(std::move(output), std::move(title), author, std::move(buildData),
                                                   stop, std::move(percentComplete));
    co_await std::move(building);
}

FilesController::SharedTask<void> FilesController::ClearAccessToken(std::shared_ptr<UserItemBase> item)
{
    auto self = shared_from_this();
    // Called only for its null check: the pointer is copied into it, so item is still valid
    // afterwards.
    Required(item, "item");
    auto removing = _fileSystemService->RemoveFutureAccess(item->Key());
    co_await std::move(removing);
    // Cleared last, because the removal above needs the key, and an exception there leaves the
    // item with its token.
    item->SetKey(QString());
}

// Turns the reason into a localized text, puts the file name into it when there is one, and shows
// the dialog through the UI thread service. It does not wait for the user.
void FilesController::ShowOpenFailure(const QString& fileName, Services::OpenFailure why)
{
    const auto key = [why] {
        switch (why) {
        case Services::OpenFailure::Folder:
            return QStringLiteral("KestrovaCannotOpenAFolder");
        case Services::OpenFailure::NotFound:
            return QStringLiteral("KestrovaCannotFindTheFile");
        case Services::OpenFailure::LockedToCertificate:
            return QStringLiteral("KestrovaFileLockedToCertificate");
        case Services::OpenFailure::Unreadable:
            // Leaves the switch for the general text below, which also serves a value outside the
            // enumeration.
            break;
        }
        return QStringLiteral("KestrovaCannotAccessTheSelectedFile");
    }();
    const QString reason = Localizer::LocalizeByKeyOrDefault(key, {});
    // The user may have several files on the way: the message says which.
    const QString message =
        fileName.isEmpty()
            ? reason
            : Localizer::LocalizeByKeyOrDefault(QStringLiteral("KestrovaCannotOpenTheNamedFile"), {fileName, reason});
    // Called from the open road's pool thread: dialogs belong to the window.
    _uiThreadService->Invoke(
        [dialogs = _dialogService, message] {
            // OpenFlow calls this while it holds the open lock, so waiting for the dialog would
            // block further opens of the file until the user answered.
            FireAndForget(dialogs->ShowMessageOkOnly(
                              Localizer::LocalizeByKeyOrDefault(QStringLiteral("KestrovaCannotOpenYourFile"), {}),
                              message),
                          QStringLiteral("Failed to show the open failure"));
        },
        false);
}

ControllerBase::Task FilesController::OnInitialize()
{
    auto self = shared_from_this();
    // The collection is assigned before it is loaded, so a GetDirectories call during the await
    // gets one that is still being filled.
    _directories = std::make_shared<DataCollection<std::shared_ptr<UserDirectory>>>(
        _fileSystemService->AppData()->LocalVFolder(), QString::fromLatin1(DirectoriesFileName));
    auto fileSystem = _fileSystemService;
    // The callback captures the file system service by value and needs nothing else from the
    // controller.
    auto loading = _directories->Load(
        [fileSystem](std::shared_ptr<UserDirectory> record) { return RefreshPinnedDirectory(fileSystem, record); });
    co_await std::move(loading);
}

FilesController::SharedTask<ContextResponseOf<std::shared_ptr<const FilesController::DirectoryCollection>>>
FilesController::GetDirectories()
{
    using Response = ContextResponseOf<std::shared_ptr<const DirectoryCollection>>;
    // Hands out the live collection as const and not a copy, so later additions and removals show
    // through the same pointer.
    co_return Response(ContextResponseType::Successful, _directories);
}

FilesController::SharedTask<ContextResponseOf<std::shared_ptr<FilesController::UserDirectory>>>
FilesController::AddDirectory()
{
    using Response = ContextResponseOf<std::shared_ptr<UserDirectory>>;
    auto self = shared_from_this();
    auto picking = _fileSystemService->BrowseForDirectory();
    const auto folder = co_await std::move(picking);
    if (!folder)
        co_return Response::Create(ContextResponseType::Canceled);
    // Canonical paths, letter case included: "Docs" and "docs" are two
    // folders here.
    for (const auto& pinned : _directories->ToList()) {
        // Tested before a token is requested, so pinning a folder twice takes no second token; the
        // caller gets the existing record.
        if (pinned && pinned->Equals(folder->StorageType(), folder->Path()))
            co_return Response(ContextResponseType::AlreadyExists, pinned);
    }
    auto record = UserItemBase::Create(folder);
    auto remembering = _fileSystemService->AddFutureAccess(folder);
    // The key must be in the record before it is saved, because RefreshPinnedDirectory drops a
    // record with a blank key at the next load.
    record->SetKey(co_await std::move(remembering));
    auto adding = _directories->Add(record);
    co_await std::move(adding);
    auto saving = _directories->Save();
    co_await std::move(saving);
    co_return Response(ContextResponseType::Successful, std::move(record));
}

FilesController::SharedTask<ContextResponse> FilesController::RemoveDirectory(std::shared_ptr<UserDirectory> directory)
{
    auto self = shared_from_this();
    if (!directory)
        throw ArgumentNullException(QStringLiteral("directory"));
    // Copied up front, since the token is needed after the record has left the collection.
    const QString key = directory->Key();
    auto removing = _directories->Remove(directory);
    // The record has to leave the collection before its token is given up, so a directory that is
    // not pinned is answered with NotFound and keeps its token.
    if (!co_await std::move(removing))
        co_return ContextResponse::Create(ContextResponseType::NotFound);
    auto forgetting = _fileSystemService->RemoveFutureAccess(key);
    co_await std::move(forgetting);
    directory->SetKey(QString());
    auto saving = _directories->Save();
    co_await std::move(saving);
    co_return ContextResponse::CreateSuccess();
}

// A generator, so the body runs only as the caller steps through it. It holds no shared pointer to
// the controller, which therefore has to live until the iteration ends.
Shared::Types::Collections::Generator<std::shared_ptr<UserItemBase>>
FilesController::GetItems(std::shared_ptr<UserDirectory> directory)
{
    const auto folder = directory ? std::dynamic_pointer_cast<Shared::Services::Storage::IDirectory>(directory->Data)
                                  : nullptr;
    // A missing directory, or one whose Data was never filled with a folder, gives an empty
    // sequence.
    if (!folder)
        co_return;
    for (const auto& item : _fileSystemService->GetItems(folder, _supportedFileTypes)) {
        if (auto record = UserItemBase::Create(item))
            co_yield record;
    }
}

FilesController::SharedTask<ContextResponseOf<QByteArray>>
FilesController::GetThumbnail(std::shared_ptr<UserFile> file, std::uint32_t pageNumber, std::uint32_t width,
                              std::uint32_t height, std::stop_token stop)
{
    using Response = ContextResponseOf<QByteArray>;
    auto self = shared_from_this();
    // An item view asks for many thumbnails and shows a placeholder for
    // each one that does not come: a failure is an answer, never thrown.
    std::optional<ContextResponseType> failure;
    try {
        auto making = MakeThumbnail(std::move(file), pageNumber, width, height, stop);
        // Awaited inside the try, so that exceptions from the task arrive here; returning the task
        // itself would carry them past the handlers.
        co_return co_await std::move(making);
    } catch (const Shared::Types::Async::OperationCanceledException&) {
        failure = ContextResponseType::Canceled;
    } catch (const Shared::Diagnostics::UnauthorizedAccessException&) {
        failure = ContextResponseType::Unauthorized;
    } catch (const Shared::Diagnostics::FileNotFoundException&) {
        failure = ContextResponseType::NotFound;
    } catch (...) {
        // Only unexpected exceptions are logged; cancelled, refused and missing files are ordinary
        // answers.
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), false, QStringLiteral("GetThumbnail"));
        failure = ContextResponseType::Failed;
    }
    // The try block returns on success and each handler sets failure, so it has a value whenever
    // this line is reached.
    co_return Response::Create(*failure);
}

// Tries the sources in turn: the stored thumbnail, then for an image file a direct decode, and for
// a PDF the cache of an open document before a new render. Only a new render is written to the
// store, and only when the file has a token to store it under.
FilesController::SharedTask<ContextResponseOf<QByteArray>>
FilesController::MakeThumbnail(std::shared_ptr<UserFile> file, std::uint32_t pageNumber, std::uint32_t width,
                               std::uint32_t height, std::stop_token stop)
{
    using Response = ContextResponseOf<QByteArray>;
    auto self = shared_from_this();
    if (!file)
        co_return Response::Create(ContextResponseType::NotFound);
    const QString token = file->Key();
    const bool hasToken = !IsBlank(token);
    if (hasToken) {
        auto reading = _thumbnailDumpService->CachedThumbnailRead(token, pageNumber, width, height, stop);
        QByteArray cached = co_await std::move(reading);
        // A null array means nothing is stored; an empty one that is not null would count as a
        // hit.
        if (!cached.isNull())
            co_return Response(ContextResponseType::Successful, std::move(cached));
    }
    const auto platformFile = file->File();
    if (!platformFile)
        co_return Response::Create(ContextResponseType::NotFound);

    // Images are handled before the gate and the lock, which therefore hold back PDF thumbnails
    // only.
    if (!UserFile::DetermineIsPdf(*platformFile)) {
        auto memory = Shared::Services::Storage::ByteStream::FromBytes();
        auto copying = platformFile->CopyTo(memory);
        co_await std::move(copying);
        // Reading has to begin at the start and not where the copy left the position.
        memory->Seek(0);
        const QByteArray encoded = memory->ReadAll();
        // Decoded at the asked size: a camera picture is not held whole.
        QBuffer buffer;
        buffer.setData(encoded);
        QImageReader reader(&buffer);
        // Applies the orientation stored with a picture, so a photo taken with the camera turned
        // appears upright.
        reader.setAutoTransform(true);
        const QSize full = reader.size();
        // A side of 0 takes ImageThumbnailLimit, and a larger request is cut down to it.
        const QSize box(width > 0 ? static_cast<int>(std::min<std::uint32_t>(width, ImageThumbnailLimit)) : ImageThumbnailLimit,
                        height > 0 ? static_cast<int>(std::min<std::uint32_t>(height, ImageThumbnailLimit)) : ImageThumbnailLimit);
        // Only ever shrinks: 4000 by 3000 in a 200 by 200 box becomes 200 by 150, while 80 by 60
        // stays as it is. If the format cannot tell its size in advance, full is invalid and the
        // picture is read unscaled.
        if (full.isValid() && (full.width() > box.width() || full.height() > box.height()))
            reader.setScaledSize(full.scaled(box, Qt::KeepAspectRatio));
        const QImage image = reader.read();
        if (image.isNull())
            co_return Response::Create(ContextResponseType::Failed);
        QByteArray png;
        QBuffer out(&png);
        out.open(QIODevice::WriteOnly);
        image.save(&out, "PNG");
        co_return Response(ContextResponseType::Successful, std::move(png));
    }

    // Limits how many PDF thumbnails are under way. The slot is declared right after the wait, so
    // each later way out, exceptions included, gives its place back; if the wait itself throws, no
    // slot exists and nothing is released.
    co_await _thumbnailGate.Wait(stop);
    struct Slot
    {
        Shared::Types::Async::AsyncSemaphore& gate;
        ~Slot() { gate.Release(); }
    } slot{_thumbnailGate};
    // Named before the await: g++ 12 destroys temporaries of a conditional
    // inside a co_await expression twice.
    const QString lockKey = hasToken ? token : file->Path();
    // Requests for one file run in turn, whatever page or size they ask for. Locals are destroyed
    // in reverse order, so the lock goes before the slot does.
    auto held = co_await _thumbnailLock.Lock(lockKey);
    // Both waits can be long, so a request cancelled meanwhile ends here before any rendering;
    // GetThumbnail turns the exception into Canceled.
    if (stop.stop_requested())
        throw Shared::Types::Async::OperationCanceledException();
    if (hasToken) {
        for (const auto& host : _documentHostService->GetLoadedDocuments()) {
            const auto doc = host ? host->Doc() : nullptr;
            const auto cache = doc ? doc->ThumbCache() : nullptr;
            // The answer of an open document's cache is final: it is returned as it comes, with no
            // fallback to rendering and no write to the store.
            if (host && cache && host->SourceFileAccessToken() == token) {
                auto fetching = cache->GetThumb(pageNumber, width, height, stop);
                QByteArray thumb = co_await std::move(fetching);
                co_return Response(ContextResponseType::Successful, std::move(thumb));
            }
        }
    }
    auto rendering = _thumbnailDumpService->CreateThumbnail(platformFile, pageNumber, width, height, stop);
    QByteArray rendered = co_await std::move(rendering);
    // A null result is not stored, because the read at the top takes null for a miss, and without
    // a token there is no key to store under.
    if (hasToken && !rendered.isNull()) {
        auto storing = _thumbnailDumpService->CachedThumbnailWrite(rendered, token, pageNumber, width, height, stop);
        co_await std::move(storing);
    }
    co_return Response(ContextResponseType::Successful, std::move(rendered));
}

// Clears the recent files only; the pinned folders and their tokens are left as they are.
ControllerBase::Task FilesController::OnReset()
{
    auto self = shared_from_this();
    auto clearing = _recentFilesService->Clear();
    co_await std::move(clearing);
}

} // namespace Kestrova::Controllers
