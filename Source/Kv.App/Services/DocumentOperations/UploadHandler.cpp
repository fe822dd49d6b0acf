/*
 * Carries out the single steps of turning a local PDF into a cloud document: checks, the upload
 * slot, the records that go with the PDF, the sending, and the waits for the service.
 * GetUploadDataFromDocument makes the document id and page ids that the annotation and bookmark
 * commands refer to, so one reading has to supply them all. Both waits share a pattern: status
 * events, a repeating timer and the stop token compete to complete one mutex-guarded state, and
 * the first to do so decides the result. The senders report expected failures as false or an empty
 * value.
 */
#include "Kv.App/Services/DocumentOperations/UploadHandler.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/IRecentFilesService.h"
#include "Kv.App/Services/Contracts/IDocumentSaveService.h"
#include "Kv.App/Services/DocumentHost.h"
#include "Kv.App/Services/DocumentOperations/RefreshTimer.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/ILoginService.h"
#include "Kv.App/Views/Workspace/IMain.h"
#include "Kv.Cloud/Exceptions/WebServiceException.h"
#include "Kv.Cloud/Services/CloudResource.h"
#include "Kv.Cloud/Services/IDocumentDataService.h"
#include "Kv.Cloud/Services/IDocumentService.h"
#include "Kv.Cloud/Services/IDownloadService.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.DataModel/Cloud/Extensions/CloudDtoExtensions.h"
#include "Kv.DataModel/Cloud/IDataRepository.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostQueryService.h"

#include "Kv.Shared.Canvas.Model/Data/Storage/UserFile.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserItemBase.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Data/DataBookmark.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Objects/IDocumentBookmark.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/ResumeContext.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Kv.Shared.Types/Async/TimeSource.h"

#include <QHash>
#include <QSet>

#include <cmath>
#include <limits>

namespace Kestrova::DocumentManagement {

namespace {

using Cloud::Data::AnnotationCommand;
using Shared::Diagnostics::ArgumentNullException;
using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::TaskCompletionSource;
using Shared::Types::Async::TimeSource;
using Clock = Shared::Types::Async::ITimeSource::Clock;

// Hands the pointer back unchanged, so a null check and a member assignment fit into one
// expression; a null throws with the name of the parameter.
template <typename T>
std::shared_ptr<T> RequiredByHandler(std::shared_ptr<T> value, const char* name)
{
    if (!value)
        throw ArgumentNullException(QString::fromLatin1(name));
    return value;
}

// Whole percent of part over total; nothing for an empty total.
std::optional<std::int32_t> Percent(double part, double total)
{
    // Written as a negation so that NaN is turned away together with zero and negative totals; a
    // test for total <= 0 would let NaN through.
    if (!(total > 0))
        return std::nullopt;
    // The fraction is cut off, not rounded: 1 of 3 gives 33 and 2 of 3 gives 66. The result is not
    // capped at 100, so 5 of 4 gives 125.
    const double value = std::trunc(part / total * 100.0);
    if (!std::isfinite(value))
        return std::nullopt;
    // Converting a double outside the int32 range is undefined behaviour, so the value is clamped
    // before the cast.
    return static_cast<std::int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
}

// One wait for the service: completed once, by whichever handler comes first.
template <typename T>
struct ServiceWait
{
    // Guards Completed and the changing fields that derived states add. It is not recursive, so
    // code that holds it must not call anything that takes it again.
    std::mutex Mutex;
    TaskCompletionSource<T> Completion;
    bool Completed = false;

    // Under Mutex. The waiting flow goes on on the pool, never inside the
    // handler that completed it: that flow ends the subscriptions and the
    // timer whose handlers may still be running.
    bool Complete(T value)
    {
        // The first caller decides the result. A later one gets false and changes nothing, so a
        // timeout that follows a success cannot overwrite it.
        if (Completed)
            return false;
        Completed = true;
        // The posted work carries its own copy of the completion and the value, so it does not
        // depend on this object still existing when the pool runs it.
        Shared::Types::Async::ResumeContext::PostToThreadPool(
            [completion = Completion, value = std::move(value)] { completion.TrySetResult(value); });
        return true;
    }
};

} // namespace

// Refuses a null for every service; the checks run in the order of the body, so the exception
// names the first one missing there. The semaphore is held by shared_ptr because the slots from
// QueueUpload refer to it too and may outlive the handler.
UploadHandler::UploadHandler(std::shared_ptr<Cloud::Services::IDocumentService> documentService,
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
                             std::shared_ptr<AppData::AppModelInstance> appModel)
    : _uploadSemaphore(std::make_shared<Shared::Types::Async::AsyncSemaphore>(MaxConcurrentUploads))
{
    _documentService = RequiredByHandler(std::move(documentService), "documentService");
    _documentDataService = RequiredByHandler(std::move(documentDataService), "documentDataService");
    _downloadService = RequiredByHandler(std::move(downloadService), "downloadService");
    _loginService = RequiredByHandler(std::move(loginService), "loginService");
    _appCloudState = RequiredByHandler(std::move(appCloudState), "appCloudState");
    _dataRepository = RequiredByHandler(std::move(dataRepository), "dataRepository");
    _documentHostQueryService = RequiredByHandler(std::move(documentHostQueryService), "documentHostQueryService");
    _dialogService = RequiredByHandler(std::move(dialogService), "dialogService");
    _recentFilesService = RequiredByHandler(std::move(recentFilesService), "recentFilesService");
    _fileSystemService = RequiredByHandler(std::move(fileSystemService), "fileSystemService");
    _documentSaveService = RequiredByHandler(std::move(documentSaveService), "documentSaveService");
    _appModel = RequiredByHandler(std::move(appModel), "appModel");
}

// Without a user the limit is the largest int32, so a missing user alone does not block an upload:
// HasQuota then compares 0 with 2147483647 and passes.
std::int32_t UploadHandler::UploadQuota() const
{
    const auto& user = _appModel->User();
    return user ? user->MaximumFileUploadCount() : std::numeric_limits<std::int32_t>::max();
}

// The fallback without a user is still a real bound here: HasFileSizeQuota then refuses a file
// whose size is 2147483647 or more.
std::int32_t UploadHandler::FileSizeQuota() const
{
    const auto& user = _appModel->User();
    return user ? user->MaximumUploadFileSize() : std::numeric_limits<std::int32_t>::max();
}

// Has to run before MakeTabCloud, which opens the cloud document through this window. Only a weak
// reference is kept, so the handler does not prolong the window's life.
void UploadHandler::FinalizeConstruction(std::shared_ptr<Views::Workspace::IMain> main)
{
    if (!main)
        throw ArgumentNullException(QStringLiteral("main"));
    std::lock_guard lock(_mainMutex);
    _main = main;
}

// Asks for a login only when no user is available, then reads the state again instead of using
// what Login returned. A login that ends without a user therefore gives false.
IUploadHandler::Task<bool> UploadHandler::EnsureLoggedIn()
{
    // This reference lives in the coroutine and keeps the handler and its services alive across
    // suspensions. Without it, a caller that dropped the handler early would leave the member
    // accesses after co_await dangling.
    const auto self = shared_from_this();
    if (!_appCloudState->IsUserAvailable()) {
        auto login = _loginService->Login();
        co_await login;
    }
    co_return _appCloudState->IsUserAvailable();
}

bool UploadHandler::HasQuota() const
{
    const auto& user = _appModel->User();
    const std::int32_t count = user ? user->FileUploadCount() : 0;
    // Strict, so there must be room for one more: with a limit of 5, a count of 4 passes and a
    // count of 5 does not.
    return count < UploadQuota();
}

IUploadHandler::Task<bool> UploadHandler::HasFileSizeQuota(std::shared_ptr<IFile> file)
{
    const auto self = shared_from_this();
    auto reading = file->GetSize();
    const std::uint64_t size = co_await reading;
    const std::int32_t quota = FileSizeQuota();
    // The sign test has to come first: a quota of -1 cast to uint64 would become the largest value
    // and admit nearly any file. With a quota of 1000, a size of 999 passes and 1000 does not.
    co_return quota > 0 && size < static_cast<std::uint64_t>(quota);
}

// True means the upload may go on. A file that no loaded document came from has nothing to save
// here and passes without a prompt; otherwise the outcome of the prompted save is the answer.
IUploadHandler::Task<bool> UploadHandler::EnsureFileIsSaved(std::shared_ptr<IFile> file)
{
    const auto self = shared_from_this();
    auto host = _documentHostQueryService->GetLoadedDocumentBySourceFilePath(file->Path());
    if (!host)
        co_return true;
    const QString title = Localizer::LocalizeByKeyOrDefault(QStringLiteral("SaveAndUploadTitle"));
    auto saving = _documentSaveService->SaveDocumentWithPrompt(
        host, title, Localizer::LocalizeByKeyOrDefault(QStringLiteral("SaveAndUploadDescription")), title, QString());
    co_return co_await saving;
}

// Resolves the stored keys one after another and returns the first whose file has exactly the same
// path, compared case-sensitively. No match gives an empty key, which RemoveRecentFiles accepts
// and ignores.
IUploadHandler::Task<QString> UploadHandler::GetRecentFileKey(std::shared_ptr<IFile> file)
{
    const auto self = shared_from_this();
    auto listing = _recentFilesService->GetFileAccessTokensAll();
    const QStringList keys = co_await listing;
    const QString path = file->Path();
    for (const QString& key : keys) {
        std::shared_ptr<IFile> resolved;
        try {
            auto resolving = _fileSystemService->GetFile(key);
            resolved = co_await resolving;
        } catch (...) {
            // A key whose file is gone names no file.
            resolved = nullptr;
        }
        if (resolved && resolved->Path() == path)
            co_return key;
    }
    co_return QString();
}

IUploadHandler::Task<std::shared_ptr<UploadSlot>> UploadHandler::QueueUpload(std::stop_token token)
{
    // The slot captures the semaphore and not the handler, so a slot can be released after the
    // handler is gone. It is created only once Wait has succeeded, so a cancelled wait has nothing
    // to release.
    const auto semaphore = _uploadSemaphore;
    co_await semaphore->Wait(token);
    co_return std::make_shared<UploadSlot>([semaphore] { semaphore->Release(); });
}

IUploadHandler::Task<> UploadHandler::RemoveRecentFiles(QString key)
{
    const auto self = shared_from_this();
    if (key.isEmpty())
        co_return;
    auto removing = _recentFilesService->Remove(key);
    co_await removing;
}

// Prefers the host the upload started from and falls back to a lookup by source path. When neither
// yields a DocumentHost, for instance because the tab was closed, there is nothing to convert and
// the step ends quietly.
IUploadHandler::Task<> UploadHandler::MakeTabCloud(std::shared_ptr<IFile> file, std::shared_ptr<IFile> optimizedFile,
                                                   QString cloudId,
                                                   std::shared_ptr<Kestrova::Services::IDocumentHost> originDocumentHost)
{
    const auto self = shared_from_this();
    auto host = originDocumentHost ? originDocumentHost
                                   : _documentHostQueryService->GetLoadedDocumentBySourceFilePath(file->Path());
    const auto tab = std::dynamic_pointer_cast<Kestrova::Services::DocumentHost>(host);
    if (!tab)
        co_return;
    // The task is handed over, not awaited here, so ConvertToCloud decides when to wait for the
    // document. Its result can be null, because CreateContextDocTask turns failures into null.
    auto source = CreateContextDocTask(file, optimizedFile, cloudId);
    auto converting = tab->ConvertToCloud(cloudId, source);
    co_await converting;
}

// Opens the optimized file through the main window under its new cloud id. Exceptions are logged
// and become a null result, including the one thrown when the window is gone or was never set.
IUploadHandler::Task<std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::ContextDoc>>
UploadHandler::CreateContextDocTask(std::shared_ptr<IFile> /*file*/, std::shared_ptr<IFile> optimizedFile,
                                    QString cloudId)
{
    const auto self = shared_from_this();
    try {
        std::shared_ptr<Views::Workspace::IMain> main;
        {
            // The lock covers only the step from weak to shared reference and is released before
            // the co_await below; a mutex must not be held across a suspension that may resume on
            // another thread.
            std::lock_guard lock(_mainMutex);
            main = _main.lock();
        }
        if (!main)
            throw ArgumentNullException(QStringLiteral("main"));
        auto userFile = Shared::Canvas::Model::Data::Storage::UserItemBase::Create(optimizedFile);
        auto opening = main->OpenOnlineFile(userFile, cloudId);
        auto response = co_await opening;
        co_return response.Result();
    } catch (...) {
        Logger::WithException(std::current_exception())
            .AsError(QStringLiteral("Failed to make tab cloud document during upload."))
            .WithProperty(QStringLiteral("documentId"), cloudId)
            .Write();
    }
    co_return nullptr;
}

// Runs synchronously in two passes, first the pages with their annotations, then the bookmark
// tree. The order matters: the bookmarks look up their target in the page ids that the first pass
// creates.
UploadData UploadHandler::GetUploadDataFromDocument(const std::shared_ptr<Shared::Document::IDocument>& document,
                                                    const ProgressSink& progress, std::stop_token token)
{
    Cloud::Data::UploadPdfDto uploadDto;
    uploadDto.Id = Cloud::Data::NewCloudId();
    uploadDto.AnnotationProcessingVersion = _appCloudState->AnnotationProcessingVersion();
    QHash<std::uint32_t, QString> pageIds;
    UploadData result;
    const auto user = _appCloudState->User();
    const QString userId = user ? user->Id() : QString();

    const std::uint32_t pageCount = document->PageCount();
    for (std::uint32_t number = 1; number <= pageCount; ++number) {
        // Checked once per page. The empty result has no UploadDto, which tells the caller that
        // the reading was cancelled; pages gathered so far are dropped.
        if (token.stop_requested())
            return {};
        Cloud::Data::UploadPdfPageDto pageDto;
        pageDto.Id = Cloud::Data::NewCloudId();
        pageDto.Number = static_cast<std::int32_t>(number);
        pageIds.insert(number, pageDto.Id);
        // Annotation commands are gathered for processing version 1 only. For other versions
        // Commands stays empty and the page's AnnotationCount is not set here.
        if (uploadDto.AnnotationProcessingVersion == 1) {
            QList<AnnotationCommand> commands;
            const auto page = document->GetPage(number);
            // The decltype operand is not evaluated, so the null page is never dereferenced; it
            // only names the type of an empty list, and the loop below then does nothing.
            const auto annotations = page ? page->SearchAnnotations(Shared::Document::AnnotationQuery())
                                          : decltype(page->SearchAnnotations(Shared::Document::AnnotationQuery())){};
            for (const auto& annotation : annotations) {
                if (!annotation || annotation->Id().isEmpty())
                    continue;
                Cloud::Data::AnnotationDto record;
                record.AnnotationId = Cloud::Data::NewCloudId();
                record.PageId = pageDto.Id;
                // The record does not copy the annotation's content: it points to the one inside
                // the PDF by its id. That is why annotations without an id are skipped above.
                record.ReferenceId = annotation->Id();
                record.Type = Cloud::Enumerations::CloudAnnotationType::DocumentReference;
                record.ZOrder = static_cast<float>(annotation->Index());
                record.UserId = userId;
                record.Matrix = Cloud::Data::Matrix3x2Dto{};
                commands.append(std::make_shared<Cloud::Data::AnnotationChangeCommandDto>(
                    std::move(record), Cloud::Enumerations::AnnotationCommandType::AddAnnot));
            }
            pageDto.AnnotationCount = static_cast<std::int32_t>(commands.size());
            if (!commands.isEmpty())
                result.Commands.append({pageDto.Id, commands});
        }
        uploadDto.Pages.append(pageDto);
        // Covers the page pass only: page 3 of 8 reports 37, and the last page reports 100 before
        // the bookmarks are read.
        if (progress)
            if (const auto percent = Percent(number, pageCount))
                progress(*percent);
    }

    // Depth first from the top level; a bookmark without a page of its own
    // is left out and its children come without a parent.
    using BookmarkPtr = std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>;
    // A std::function, because the lambda has to call itself by name. It captures by reference,
    // which holds because the whole walk ends before this method returns.
    std::function<void(const BookmarkPtr&, const std::optional<Cloud::Data::BookmarkDto>&)> walk =
        [&](const BookmarkPtr& bookmark, const std::optional<Cloud::Data::BookmarkDto>& parent) {
            std::optional<Cloud::Data::BookmarkDto> record;
            if (bookmark) {
                const auto target = bookmark->TargetPage();
                const auto found = target ? pageIds.constFind(target->PageNumber()) : pageIds.constEnd();
                if (found != pageIds.constEnd()) {
                    auto dto = DataBookmarkExtensions::ToCloudDto(Shared::Document::Data::DataBookmark(bookmark));
                    dto.Id = Cloud::Data::NewCloudId();
                    // Spreads the order values: indexes 2 and 3 become 2048 and 3072, which leaves
                    // room to place something between neighbours without renumbering them.
                    dto.Index = dto.Index * 1024;
                    dto.TargetPage = *found;
                    // Only the direct parent counts. If A holds B and B holds C, and B has no
                    // page, C gets an empty Parent and not the id of A.
                    dto.Parent = parent ? parent->Id : QString();
                    // Copied before dto is moved into the command, since the children still need
                    // its id. Appending before descending also puts a parent's Add command ahead
                    // of those of its children.
                    record = dto;
                    result.Bookmarks.append(
                        Cloud::Data::BookmarkCommandDto(std::move(dto), Cloud::Enumerations::BookmarkAction::Add));
                }
            }
            for (const auto& child : document->SearchBookmarks(bookmark))
                walk(child, record);
        };
    // A null bookmark stands for the root: it yields no record itself, and its children are the
    // top-level bookmarks.
    walk(nullptr, std::nullopt);

    result.UploadDto = std::move(uploadDto);
    return result;
}

// Failures end as nullopt after being logged, and so does an upload that throws because it was
// stopped. A caller that must tell the two apart has to look at its own token.
IUploadHandler::Task<std::optional<Cloud::Data::UploadPdfResponseDto>>
UploadHandler::UploadDocument(std::shared_ptr<IFile> file, Enumerations::FileCompressionType compressionType,
                              QString fileName, Cloud::Data::UploadPdfDto uploadDto, QString correlationId,
                              ProgressSink progress, std::stop_token token)
{
    const auto self = shared_from_this();
    // Taken now because uploadDto is moved into the request below, while the log entry still needs
    // the id.
    const QString documentId = uploadDto.Id;
    try {
        auto opening = file->OpenRead();
        const auto container = co_await opening;
        auto uploading = _documentService->UploadPdf(container->Item(), compressionType, fileName,
                                                     std::move(uploadDto), std::move(progress), token, correlationId);
        auto response = co_await uploading;
        // The stream may be closed only after the response has arrived, since the upload reads
        // from it until then.
        container->Item()->Close();
        co_return response;
    } catch (...) {
        Logger::WithException(std::current_exception())
            .AsError(QStringLiteral("Failed to upload document to the cloud."))
            .WithProperty(QStringLiteral("documentId"), documentId)
            .WithProperty(QStringLiteral("correlationId"), correlationId)
            .Write();
    }
    co_return std::nullopt;
}

// Gives true with an empty text on success, or false with the reason: the service's own failure
// text, "Cancelled" or "Timed out". Success comes from the status events or from the document
// turning up in the list, whichever is first.
IUploadHandler::Task<std::pair<bool, QString>> UploadHandler::WaitForUpload(QString id, std::int32_t timeout,
                                                                            std::stop_token token)
{
    using Result = std::pair<bool, QString>;
    using StatusType = Enumerations::DocumentUploadStatusType;
    const auto self = shared_from_this();

    struct State : ServiceWait<Result>
    {
        QSet<StatusType> Pending;
        Clock::time_point Deadline;
    };
    const auto state = std::make_shared<State>();
    // The statuses still to come, in whatever order they arrive. Below version 2 Upload alone is
    // enough; from version 2 on, Upload followed by UploadReady, or the reverse, empties the set.
    state->Pending.insert(StatusType::Upload);
    if (_appCloudState->AnnotationProcessingVersion() >= 2)
        state->Pending.insert(StatusType::UploadReady);
    const auto time = TimeSource::Current();
    // Fixed before the documents are fetched, so the time that fetch takes counts towards the
    // timeout.
    state->Deadline = time->Now() + std::chrono::seconds(timeout);

    auto gettingDocuments = _dataRepository->GetDocuments();
    const auto documents = co_await gettingDocuments;

    // If the token is already stopped, the callback runs inside this constructor. The state is
    // then complete before the handlers below exist, and they find Completed set.
    std::stop_callback cancelWait(token, [state] {
        // The local copy keeps the state, and with it the locked mutex, alive even if the closure
        // is destroyed while the handler runs. It is declared before the guard so that the guard
        // unlocks first.
        const auto wait = state;
        std::lock_guard lock(wait->Mutex);
        wait->Complete({false, QStringLiteral("Cancelled")});
    });
    const auto onStatus = [state, id](const AppData::User::DocumentUploadStatus& status) {
        const auto wait = state;
        std::lock_guard lock(wait->Mutex);
        if (wait->Completed || status.DocumentId != id)
            return;
        if (status.Type == StatusType::Fail) {
            wait->Complete({false, status.FailureReason});
            return;
        }
        wait->Pending.remove(status.Type);
        if (wait->Pending.isEmpty())
            wait->Complete({true, QString()});
    };
    // Subscribing before reading the kept statuses leaves no gap between the two. A status may
    // then be seen twice, which does no harm: removing it from the set again changes nothing.
    auto uploadConnection = _appCloudState->DocumentUploadStatusChanged().Subscribe(onStatus);
    // The service reports as it stores the PDF, often before the upload's
    // answer arrives here: what came before the subscription is kept.
    for (const auto& status : _appCloudState->KeptUploadStatuses(id))
        onStatus(status);
    std::optional<Shared::Types::Reactive::Subscription> documentsSubscription;
    // Without a documents source the wait still works, but then only the statuses, the deadline
    // and the token can end it.
    if (documents)
        documentsSubscription.emplace(documents->Subscribe([state, id](const Cloud::DocumentListEvent& change) {
            if (!change || !change->Added || change->Added->isEmpty() || !change->List)
                return;
            // An addition only triggers the check; the search covers the whole list, so the
            // document is found even if an earlier change brought it in. Being listed completes
            // the wait although statuses may still be pending.
            const bool listed = std::any_of(change->List->cbegin(), change->List->cend(),
                                            [&](const Cloud::Data::DocumentMetaDataDto& entry) { return entry.Id == id; });
            if (!listed)
                return;
            const auto wait = state;
            std::lock_guard lock(wait->Mutex);
            wait->Complete({true, QString()});
        }));
    const auto downloads = _downloadService;
    const auto timer = RefreshTimer::Start(std::chrono::seconds(RefreshIntervalInSeconds), [state, time, downloads] {
        {
            const auto wait = state;
            std::lock_guard lock(wait->Mutex);
            if (wait->Completed)
                return;
            // The deadline is looked at only on a tick, so the wait can run over by up to about
            // one interval: with ticks every 10 seconds, a timeout of 25 is noticed at about 30.
            if (time->Now() >= wait->Deadline) {
                wait->Complete({false, QStringLiteral("Timed out")});
                return;
            }
        }
        // Started outside the lock, because a refresh may lead to a list change whose handler
        // takes the same mutex. Its outcome is not awaited; the news arrives through the
        // subscription above.
        FireAndForget(downloads->Refresh(Cloud::Services::CloudResource::CreateDocumentsResource()),
                      QStringLiteral("Unable to refresh the documents list"));
    });

    auto waiting = state->Completion.Task();
    const Result result = co_await waiting;
    // Stop waits for a tick that is still running, and that tick may need the state's mutex. This
    // is possible because the flow resumes on the pool without holding that mutex.
    timer->Stop();
    uploadConnection.Disconnect();
    if (documentsSubscription)
        documentsSubscription->Dispose();
    co_return result;
}

// Sends the commands in batches, one after another, and stops at the first that fails; batches
// sent before it are not taken back. Exceptions from SendUploads are logged here and also give
// false.
IUploadHandler::Task<bool> UploadHandler::UploadAnnotations(QString documentId, PageAnnotationCommands allAnnotations,
                                                            QString correlationId, std::stop_token token)
{
    const auto self = shared_from_this();
    try {
        Cloud::Data::Annotation::AnnotationBulkUploadDto batch;
        std::int32_t count = 0;
        for (const auto& [pageId, commands] : allAnnotations) {
            for (const auto& command : commands) {
                batch.Root[pageId].append(command);
                // Counts commands across pages, so a page can be split. With a batch size of 3 and
                // two pages of 2 commands each, the first batch holds both of page one and one of
                // page two, the second the last one.
                if (++count < AnnotationUploadBatch)
                    continue;
                auto sending = SendUploads(documentId, std::move(batch), correlationId, token);
                const bool sent = co_await sending;
                if (!sent)
                    co_return false;
                // The batch was moved from and has no dependable content, so it is replaced before
                // it is filled again.
                batch = {};
                count = 0;
            }
        }
        // Empty when there were no commands at all or when the last full batch took the final one;
        // either way nothing is left to send.
        if (batch.Root.isEmpty())
            co_return true;
        auto sending = SendUploads(documentId, std::move(batch), correlationId, token);
        co_return co_await sending;
    } catch (...) {
        Logger::WithException(std::current_exception())
            .AsError(QStringLiteral("Failed to upload annotations with document upload"))
            .WithProperty(QStringLiteral("documentId"), documentId)
            .WithProperty(QStringLiteral("correlationId"), correlationId)
            .Write();
    }
    co_return false;
}

IUploadHandler::Task<bool> UploadHandler::SendUploads(const QString& documentId,
                                                      Cloud::Data::Annotation::AnnotationBulkUploadDto batch,
                                                      const QString& correlationId, std::stop_token token)
{
    const auto self = shared_from_this();
    // A coroutine keeps only the reference for a reference parameter. These copies belong to its
    // frame and stay valid for the log entry written after the suspension.
    const QString id = documentId;
    const QString correlation = correlationId;
    auto posting = _documentDataService->UploadBulkAnnotations(id, std::move(batch), correlation, token);
    const auto responses = co_await posting;
    // One failed response makes the whole batch count as failed. An empty list of responses counts
    // as success, since all_of is true for an empty range.
    const bool successful = std::all_of(responses.cbegin(), responses.cend(),
                                        [](const Cloud::Data::UploadAnnotationResponseDto& r) { return r.IsSuccess; });
    if (successful)
        co_return true;
    auto entry = Logger::AsError(QStringLiteral("Failed to send annotations during document upload"));
    entry.WithProperty(QStringLiteral("documentId"), id).WithProperty(QStringLiteral("correlationId"), correlation);
    // The ids come from the service: one that is missing or named twice
    // must not take the log entry down with it.
    QSet<QString> named{QStringLiteral("documentId"), QStringLiteral("correlationId")};
    for (const auto& response : responses) {
        if (response.IsSuccess || response.AnnotId.isEmpty() || named.contains(response.AnnotId))
            continue;
        named.insert(response.AnnotId);
        entry.WithProperty(response.AnnotId, response.Error);
    }
    entry.Write();
    co_return false;
}

// Combines pushed statuses with a status request on each tick, so a missed event does not leave
// the wait hanging. Returns true only when the service reports that it is done; a stop or the
// deadline gives false.
IUploadHandler::Task<bool> UploadHandler::WaitForAnnotationsProcessed(QString documentId,
                                                                      std::int32_t totalAnnotations,
                                                                      ProgressSink progress, QString correlationId,
                                                                      std::stop_token token)
{
    const auto self = shared_from_this();

    struct State : ServiceWait<bool>
    {
        std::int32_t LatestUpdate = 0;
        Clock::time_point Deadline;
        ProgressSink Progress;

        // Under Mutex.
        void UpdateReport(std::optional<std::int32_t> percent)
        {
            // Keeps the progress rising. Events count annotations while the polled status counts
            // pages, so their percentages can disagree: 10, 8, 12 is passed on as 10 and 12. A
            // first value of 0 is dropped as well.
            if (!percent || *percent <= LatestUpdate)
                return;
            LatestUpdate = *percent;
            if (Progress)
                Progress(*percent);
        }
        void Finish(bool result)
        {
            if (Completed)
                return;
            // The sink hears 100 before the waiting flow is released, so no report follows the
            // result. It runs under the mutex, so it must return quickly and not call back into
            // this wait. Stop and timeout use Complete directly and report no 100.
            if (Progress)
                Progress(100);
            Complete(result);
        }
    };
    const auto state = std::make_shared<State>();
    state->Progress = std::move(progress);
    const auto time = TimeSource::Current();
    state->Deadline = time->Now() + std::chrono::seconds(AnnotationTimeoutInSeconds);

    std::stop_callback cancelWait(token, [state] {
        const auto wait = state;
        std::lock_guard lock(wait->Mutex);
        wait->Complete(false);
    });
    const auto onStatus = [state, documentId, totalAnnotations](const AppData::User::AnnotationUploadStatus& status) {
        const auto wait = state;
        std::lock_guard lock(wait->Mutex);
        if (wait->Completed || status.DocumentId != documentId)
            return;
        if (status.Done) {
            wait->Finish(true);
            return;
        }
        // Each event carries figures per page, which are summed anew: pages with 3 and 4 processed
        // out of 28 give 25. With a total of 0 Percent yields nothing, and only Done moves the
        // wait on.
        double processed = 0;
        for (const auto& page : status.Status)
            processed += page.Processed;
        wait->UpdateReport(Percent(processed, totalAnnotations));
    };
    auto uploadConnection = _appCloudState->AnnotationUploadStatusChanged().Subscribe(onStatus);
    // The service's "done" may come with the message that lists the new
    // document, before this wait starts: it is kept for us.
    if (const auto kept = _appCloudState->KeptAnnotationUploadStatus(documentId))
        onStatus(*kept);
    const auto documents = _documentService;
    const auto timer = RefreshTimer::Start(
        std::chrono::seconds(RefreshIntervalInSeconds), [state, time, documents, documentId, correlationId] {
            {
                const auto wait = state;
                std::lock_guard lock(wait->Mutex);
                if (wait->Completed)
                    return;
                if (time->Now() >= wait->Deadline) {
                    wait->Complete(false);
                    return;
                }
            }
            // A coroutine lambda without captures: captures would live in the closure, which is
            // gone once the tick returns, while parameters are copied into the coroutine's frame
            // and survive the co_await.
            auto asking = [](std::shared_ptr<State> wait, std::shared_ptr<Cloud::Services::IDocumentService> service,
                             QString id, QString correlation) -> Task<> {
                auto status = service->GetAnnotationUploadBulkStatus(id, correlation);
                const auto answer = co_await status;
                // Locked only after the answer has arrived. The wait may have ended in the
                // meantime, so Completed is tested again before any progress is reported.
                std::lock_guard lock(wait->Mutex);
                if (wait->Completed)
                    co_return;
                if (answer.Done)
                    wait->Finish(true);
                else
                    wait->UpdateReport(Percent(answer.PagesComplete, answer.PagesCount));
            };
            // A failed request does not end the wait: the state stays open and the next tick asks
            // again until the deadline.
            FireAndForget(asking(state, documents, documentId, correlationId),
                          QStringLiteral("Unable to read the annotation upload status"));
        });

    auto waiting = state->Completion.Task();
    const bool result = co_await waiting;
    timer->Stop();
    uploadConnection.Disconnect();
    co_return result;
}

// An empty list is a success without a call to the service. A stop and a web service error both
// give false without a log entry; other exceptions go on to the caller, unlike in
// UploadAnnotations, which catches everything.
IUploadHandler::Task<bool> UploadHandler::UploadBookmarks(QString documentId,
                                                          QList<Cloud::Data::BookmarkCommandDto> bookmarkCommands,
                                                          QString correlationId, std::stop_token token)
{
    const auto self = shared_from_this();
    if (bookmarkCommands.isEmpty())
        co_return true;
    try {
        auto sending =
            _documentDataService->SendBookmarkCommands(documentId, std::move(bookmarkCommands), token, correlationId);
        co_await sending;
    } catch (const Shared::Types::Async::OperationCanceledException&) {
        co_return false;
    } catch (const Cloud::Exceptions::WebServiceException&) {
        co_return false;
    }
    co_return true;
}

} // namespace Kestrova::DocumentManagement
