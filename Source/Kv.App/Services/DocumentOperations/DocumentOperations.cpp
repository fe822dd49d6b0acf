/*
 * Carries one PDF from a local file to a cloud document, and undoes the work when it fails or is
 * cancelled. Upload is the spine: it checks preconditions, copies the file to the temporary
 * folder, validates and linearizes the copy, compresses it, waits for a slot, sends it, then sends
 * annotations and bookmarks and turns the tab into the cloud document. Failures go through Fail,
 * which reports to the operation manager and may offer a retry that re-enters Upload through
 * DoRetry; cancels after sending go through CancelUpload. Both drop the uploading mark in the
 * shared cloud state before deleting the cloud document. FinalizeConstruction supplies the main
 * view separately from the constructor.
 */
#include "Kv.App/Services/DocumentOperations/DocumentOperations.h"

#include "Kv.App/Services/Contracts/IMetricsService.h"
#include "Kv.App/Services/DocumentOperationManager.h"
#include "Kv.App/Services/DocumentOperations/GzipCompressor.h"
#include "Kv.App/Services/DocumentOperations/IUploadHandler.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Views/Workspace/IMain.h"
#include "Kv.Cloud/Services/CloudResource.h"
#include "Kv.Cloud/Services/IDocumentService.h"
#include "Kv.Cloud/Services/IDownloadService.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.DataModel/Cloud/IDataRepository.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHost.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostQueryService.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"

#include "Kv.Shared.Canvas.Model/Services/IOnlineDocumentFactory.h"
#include "Kv.Shared.Canvas.Model/Services/IPdfFileService.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPdfDocument.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Services/Storage/ByteStream.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Numerics/NumericExtensions.h"

#include <atomic>

namespace Kestrova::DocumentManagement {

namespace {

using Shared::Diagnostics::ArgumentNullException;
using Shared::Diagnostics::Logging::LogBuilder;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::SeverityLevel;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TimeSource;

// Lets the constructor reject a null service inside its initializer list, so the exception names
// the parameter and no partly built object is left behind.
template <typename T>
std::shared_ptr<T> RequiredByOperations(std::shared_ptr<T> value, const char* name)
{
    if (!value)
        throw ArgumentNullException(QString::fromLatin1(name));
    return value;
}

QString LocalizeUploadText(const char* key)
{
    return Localizer::LocalizeByKeyOrDefault(QString::fromLatin1(key));
}

// The working copies of one upload leave the temporary folder with it,
// whichever way it ends; a copy a tab went on to show stays.
struct WorkingCopies
{
    std::shared_ptr<Shared::Services::Storage::IFile> Optimized;
    std::shared_ptr<Shared::Services::Storage::IFile> Compressed;
    // False until the tab is about to take the copy over, so an exit at an earlier step deletes it
    // by default.
    bool KeepOptimized = false;

    // The compressed copy goes as soon as nothing needs it.
    SharedTask<void> DropCompressed()
    {
        // Nothing to do when creating the compressed file failed, or when an earlier call already
        // dropped it.
        if (!Compressed)
            co_return;
        auto removing = Compressed->Delete(true);
        // The pointer is cleared before the await, so the destructor finds it empty and does not
        // start a second delete of the same file. After this line the coroutine no longer touches
        // the struct.
        Compressed.reset();
        try {
            // A failed delete is only logged: a leftover temporary file must not turn a working
            // upload into a failed one.
            co_await removing;
        } catch (...) {
            Logger::WithException(std::current_exception())
                .AsWarning(QStringLiteral("Unable to delete the compressed upload copy"))
                .Write();
        }
    }

    // A destructor cannot await, so the deletes are started here and left to finish on their own.
    // It runs on each exit from Upload, including the early co_return statements.
    ~WorkingCopies()
    {
        if (Compressed)
            FireAndForget(Compressed->Delete(true), QStringLiteral("Unable to delete the compressed upload copy"));
        if (Optimized && !KeepOptimized)
            FireAndForget(Optimized->Delete(true), QStringLiteral("Unable to delete the upload working copy"));
    }
};

QString WithoutExtension(const QString& name)
{
    // The test is for a dot after the first character: "report.pdf" gives "report" and "a.b.pdf"
    // gives "a.b", while ".pdf" (index 0) and a name without a dot (index -1) come back unchanged.
    const auto dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}

} // namespace

// What one attempt was started with, kept so that Fail can capture a copy for the retry callback
// after the coroutine has ended.
struct DocumentOperations::UploadArguments
{
    // The caller's file, not the working copy. The working copy may be deleted by the time a retry
    // runs, so the new attempt has to copy from here again.
    std::shared_ptr<IFile> File;
    QString AccessKey;
    QString Name;
    ManagerPtr OperationManager;
    bool OpenAfter = false;
    std::shared_ptr<Kestrova::Services::IDocumentHost> DocumentHost;
    // Gathers properties as the upload advances, so later log entries carry more context than
    // earlier ones.
    LogBuilder Logger;
};

// The progress texts are looked up once here and reused for each upload. Members are initialised
// in the order the class declares them, whatever the order of this list, so no initializer should
// lean on another one written above it.
DocumentOperations::DocumentOperations(
    std::shared_ptr<Cloud::Services::IDocumentService> documentService,
    std::shared_ptr<Kestrova::Services::IOnlineDocumentFactory> documentFactory,
    std::shared_ptr<Cloud::Services::IDownloadService> downloadService, std::shared_ptr<IUploadHandler> uploadHandler,
    std::shared_ptr<Kestrova::Services::IDocumentHostService> documentHostService,
    std::shared_ptr<Kestrova::Services::IDocumentHostQueryService> documentHostQueryService,
    std::shared_ptr<Cloud::IDataRepository> dataRepository,
    std::shared_ptr<Kestrova::Services::IPdfFileService> pdfFileService,
    std::shared_ptr<Kestrova::Services::IFileSystemService> fileSystemService,
    std::shared_ptr<Kestrova::Services::IMetricsService> metricsService,
    std::shared_ptr<Kestrova::Services::IWorkspaceService> parentWindowService,
    std::shared_ptr<Kestrova::Services::IUIThreadService> uiThreadService,
    std::shared_ptr<AppData::User::IAppCloudState> appCloudState)
    : ProgressTextOptimising(LocalizeUploadText("Optimizing"))
    , ProgressTextCompressing(LocalizeUploadText("Compressing"))
    , ProgressTextQueued(LocalizeUploadText("Queued"))
    , ProgressTextUploading(LocalizeUploadText("Uploading"))
    , ProgressTextSyncing(LocalizeUploadText("Syncing"))
    , ProgressTextExporting(LocalizeUploadText("Exporting"))
    , ProgressTextDownloading(LocalizeUploadText("Downloading"))
    , _documentService(RequiredByOperations(std::move(documentService), "documentService"))
    , _documentFactory(RequiredByOperations(std::move(documentFactory), "documentFactory"))
    , _downloadService(RequiredByOperations(std::move(downloadService), "downloadService"))
    , _uploadHandler(RequiredByOperations(std::move(uploadHandler), "uploadHandler"))
    , _documentHostService(RequiredByOperations(std::move(documentHostService), "documentHostService"))
    , _documentHostQueryService(RequiredByOperations(std::move(documentHostQueryService), "documentHostQueryService"))
    , _dataRepository(RequiredByOperations(std::move(dataRepository), "dataRepository"))
    , _pdfFileService(RequiredByOperations(std::move(pdfFileService), "pdfFileService"))
    , _fileSystemService(RequiredByOperations(std::move(fileSystemService), "fileSystemService"))
    , _metricsService(RequiredByOperations(std::move(metricsService), "metricsService"))
    , _workspaceService(RequiredByOperations(std::move(parentWindowService), "parentWindowService"))
    , _uiThreadService(RequiredByOperations(std::move(uiThreadService), "uiThreadService"))
    , _appCloudState(RequiredByOperations(std::move(appCloudState), "appCloudState"))
{
    const auto folders = _fileSystemService->AppData();
    // A missing folder is accepted at construction and stays null; Upload tests for it just before
    // creating the working copy and ends as a failure there.
    _tempFolder = folders ? folders->TempState() : nullptr;
}

// Second step of construction, for the view that the constructor does not receive. A null view is
// refused before the lock is taken, so a failed call leaves the stored one as it was.
void DocumentOperations::FinalizeConstruction(std::shared_ptr<Views::Workspace::IMain> main)
{
    if (!main)
        throw ArgumentNullException(QStringLiteral("main"));
    std::lock_guard lock(_mutex);
    _main = main;
}

// Returns the new cloud document's id on success and an empty string on a reported failure or a
// cancel, so callers test for empty. The parameters are taken by value because the coroutine frame
// must own them across its suspensions. The order of the steps matters: what has to be undone on
// exit depends on whether the id is marked and whether the cloud document exists.
SharedTask<QString> DocumentOperations::Upload(std::shared_ptr<IFile> file, QString accessKey, QString name,
                                               ManagerPtr operationManager, bool offerOpenCallToAction,
                                               std::stop_token token,
                                               std::shared_ptr<Kestrova::Services::IDocumentHost> documentHost)
{
    using Enumerations::FileCompressionType;
    // Keeps this object alive while the coroutine is suspended. It requires that the object is
    // already owned by a shared_ptr; otherwise shared_from_this throws.
    const auto self = shared_from_this();
    if (!file)
        throw ArgumentNullException(QStringLiteral("file"));
    // Fail reports through the manager, so without one there is no way to show a failure. Both
    // null checks therefore throw to whoever awaits the task.
    if (!operationManager)
        throw ArgumentNullException(QStringLiteral("operationManager"));

    // 1. The working state.
    const auto arguments = std::make_shared<UploadArguments>();
    arguments->File = file;
    arguments->AccessKey = accessKey;
    arguments->Name = name;
    arguments->OperationManager = operationManager;
    arguments->OpenAfter = offerOpenCallToAction;
    arguments->DocumentHost = documentHost;
    arguments->Logger = Logger::WithProperty(QStringLiteral("name"), name);
    arguments->Logger.WithProperty(QStringLiteral("openAfter"), offerOpenCallToAction);
    // Each call writes from a copy of the builder, so the severity and message of one entry are
    // not set on the shared one. The default argument is evaluated at the call, which makes the
    // logged location that of the step and not of this lambda.
    const auto log = [arguments](const QString& message,
                                 std::source_location where = std::source_location::current()) {
        auto entry = arguments->Logger;
        entry.AsInformation(message).Write(where);
    };
    const auto& manager = operationManager;
    const auto handler = _uploadHandler;

    // 2-4. The checks before any copy is made.
    auto saving = handler->EnsureFileIsSaved(file);
    // The three checks pass an empty id, as there is nothing in the cloud to delete yet, and
    // isError as false, so they are logged as information. A user who declines to save or sign in
    // can still retry.
    if (!co_await saving) {
        auto failing = Fail(*arguments, {}, QStringLiteral("Save Required"), LocalizeUploadText("SpecificUploadErrorSaveRequired"),
                            nullptr, false);
        co_await failing;
        co_return QString();
    }
    auto signingIn = handler->EnsureLoggedIn();
    if (!co_await signingIn) {
        auto failing = Fail(*arguments, {}, QStringLiteral("Login required"),
                            LocalizeUploadText("SpecificUploadErrorLoginRequired"), nullptr, false);
        co_await failing;
        co_return QString();
    }
    // The message constant matters here: Fail compares against it and leaves out the Retry action
    // for this case.
    if (!handler->HasQuota()) {
        auto failing = Fail(*arguments, {}, DocumentUploadQuotaExceeded,
                            Localizer::LocalizeByKeyOrDefault(QStringLiteral("SpecificUploadErrorQuotaExceeded"),
                                                              handler->UploadQuota()),
                            nullptr, false);
        co_await failing;
        co_return QString();
    }

    // 5.
    const auto time = TimeSource::Current();
    // Taken after the checks, so the time a user spends saving or signing in does not count
    // towards the reported upload duration.
    const auto started = time->Now();
    const auto progress = [manager](std::int32_t value) { manager->SetProgress(value); };

    WorkingCopies copies;
    QString documentId;
    // True while this coroutine itself has to remove the uploading mark. Paths that hand the id to
    // Fail or CancelUpload clear it first, because those remove the mark themselves.
    bool isMarkedUploading = false;
    // Tells the final failure path whether there is a cloud document to delete, or only a local
    // mark to remove.
    bool isCreatedInCloud = false;
    // C++ does not allow co_await inside a catch handler, so handlers store the exception and Fail
    // is awaited after the handler has ended. The open and save steps below use the same pattern.
    std::exception_ptr unexpected;
    try {
        // 6. Kept until the upload ends, whichever way.
        auto registering = _downloadService->Register(Cloud::Services::CloudResource::CreateDocumentsResource());
        const auto registration = co_await registering;

        // 7.
        if (!_tempFolder)
            throw ArgumentNullException(QStringLiteral("TempState"));
        // The steps that open, save and compress work on this copy, so linearizing does not
        // rewrite the user's own file.
        auto creating = _tempFolder->CreateFile(Cloud::Data::NewCloudId() + QStringLiteral(".pdf"),
                                                Shared::Services::Storage::CollisionOption::GenerateUniqueName);
        copies.Optimized = co_await creating;
        auto copying = file->CopyTo(copies.Optimized, token);
        co_await copying;

        // 8-9.
        log(QStringLiteral("Preparing Document"));
        manager->SetProgressText(ProgressTextOptimising);
        std::shared_ptr<Shared::Document::IDocument> document;
        std::exception_ptr openError;
        try {
            auto opening = _pdfFileService->Open(copies.Optimized, true);
            document = co_await opening;
        } catch (...) {
            openError = std::current_exception();
        }

        // 10-11.
        if (document && document->IsPasswordProtected()) {
            document->Dispose();
            auto failing = Fail(*arguments, {}, QStringLiteral("Document Encrypted"),
                                LocalizeUploadText("SpecificUploadErrorDocumentEncrypted"), nullptr, true);
            co_await failing;
            co_return QString();
        }
        // Covers both a failed open, where openError holds the cause, and a document that opened
        // but reports itself corrupt, where openError is null and Fail logs no exception.
        if (!document || document->IsCorrupt()) {
            if (document)
                document->Dispose();
            auto failing = Fail(*arguments, {}, QStringLiteral("Corrupt Document"),
                                LocalizeUploadText("SpecificUploadErrorDocumentCorrupt"), openError, true);
            co_await failing;
            co_return QString();
        }
        // Measures the plain copy, before linearizing and gzip, so good compression does not bring
        // an oversized file under the limit.
        auto sizing = handler->HasFileSizeQuota(copies.Optimized);
        if (!co_await sizing) {
            document->Dispose();
            // Clamped before the cast because a negative int turns into a huge unsigned value: -1
            // would be shown as roughly 18 exabytes, whereas here it becomes 0.
            const auto quota = static_cast<std::uint64_t>(std::max(0, handler->FileSizeQuota()));
            auto failing = Fail(*arguments, {}, FileSizeTooLarge,
                                Localizer::LocalizeByKeyOrDefault(
                                    QStringLiteral("SpecificUploadErrorFileSizeExceeded"),
                                    Shared::Types::Numerics::NumericExtensions::ReadableFileSize(quota)),
                                nullptr, true);
            co_await failing;
            co_return QString();
        }

        // 12.
        std::exception_ptr saveError;
        try {
            // Runs before the save so that the cleaned ids are part of what is saved. For a
            // document that is not an IPdfDocument the cast gives null and only this step is
            // skipped.
            if (auto pdf = std::dynamic_pointer_cast<Shared::Document::IPdfDocument>(document))
                pdf->CleanUpAnnotationIds();
            auto linearizing = document->Save(Shared::Document::SaveOptions::Linearize, false, token);
            co_await linearizing;
        } catch (...) {
            saveError = std::current_exception();
        }
        if (saveError) {
            document->Dispose();
            auto failing = Fail(*arguments, {}, QStringLiteral("Failed to linearize PDF"), QString(), saveError, true);
            co_await failing;
            co_return QString();
        }

        // 13. Read off the UI thread; the working copy is this upload's alone.
        co_await Shared::Types::Async::ResumeOnThreadPool();
        UploadData data;
        try {
            data = handler->GetUploadDataFromDocument(document, progress, token);
        } catch (...) {
            // Disposes by hand on the way out, then rethrows so the outer handler reports the
            // failure. No await is needed here, so the handler may do the work itself.
            document->Dispose();
            throw;
        }
        document->Dispose();
        document.reset();

        // 14. A cancel while reading is a cancel, not a broken PDF.
        if (token.stop_requested())
            co_return QString();
        if (!data.UploadDto) {
            auto failing = Fail(*arguments, {}, QStringLiteral("Failed to process the PDF"), QString(), nullptr, true);
            co_await failing;
            co_return QString();
        }
        const Cloud::Data::UploadPdfDto uploadDto = *data.UploadDto;
        // The id comes from the data read locally, so it is known before anything is sent. That is
        // why it can be marked now, and why a cancel or failed send can still ask for its
        // deletion.
        documentId = uploadDto.Id;

        // 15.
        _appCloudState->AddUploadingDocumentId(documentId);
        isMarkedUploading = true;
        _metricsService->OnDocumentUploadStart();

        // 16. A failed compression sends the PDF as it is.
        auto compressionType = FileCompressionType::None;
        log(QStringLiteral("Compressing Document"));
        manager->SetProgressText(ProgressTextCompressing);
        try {
            auto creatingCompressed =
                _tempFolder->CreateFile(WithoutExtension(copies.Optimized->Name()) + QStringLiteral(".gz"),
                                        Shared::Services::Storage::CollisionOption::ReplaceExisting);
            copies.Compressed = co_await creatingCompressed;
            auto openingTarget = copies.Compressed->OpenWrite();
            const auto target = co_await openingTarget;
            auto openingSource = copies.Optimized->OpenRead();
            const auto source = co_await openingSource;
            // Compress is a plain blocking call over the whole file, so it is moved to the thread
            // pool first.
            co_await Shared::Types::Async::ResumeOnThreadPool();
            GzipCompressor::Compress(*source->Item(), *target->Item(), token);
            source->Item()->Close();
            target->Item()->Close();
            // Set only after both streams have closed. If anything above throws, the type stays
            // None, so a half-written file is not taken for a good one.
            compressionType = FileCompressionType::GZip;
        } catch (...) {
            Logger::WithException(std::current_exception())
                .AsError(QStringLiteral("Error compressing document"))
                .Write();
            compressionType = FileCompressionType::None;
        }
        // Dropping the copy resets copies.Compressed, and the choice of file to send tests that
        // pointer. So a failed compression leads to the PDF being sent with type None, and file
        // and type stay in step.
        if (compressionType == FileCompressionType::None) {
            auto dropping = copies.DropCompressed();
            co_await dropping;
        }

        // 17. One upload of the window at a time from here on.
        manager->SetProgressText(ProgressTextQueued);
        // Declared at the level of the try block, so the slot is held through sending, processing,
        // annotations, bookmarks and the tab change, and let go when the block is left.
        std::shared_ptr<UploadSlot> slot;
        try {
            auto queueing = handler->QueueUpload(token);
            slot = co_await queueing;
        } catch (const Shared::Types::Async::OperationCanceledException&) {
            slot = nullptr;
        }
        // Nothing has been sent yet, so removing the mark is enough and no cloud delete is
        // started. This also catches a cancel during compression, whose exception the handler
        // above treats like any compression failure.
        if (!slot || token.stop_requested()) {
            _appCloudState->RemoveUploadingDocumentId(documentId);
            isMarkedUploading = false;
            co_return QString();
        }

        // 18.
        manager->SetProgressText(ProgressTextUploading);
        // Made anew for each attempt and passed to the send, annotation and bookmark calls, which
        // ties their log entries together. A retry gets a different one.
        const QString correlationId = Cloud::Data::NewCloudId();
        arguments->Logger.WithProperty(QStringLiteral("correlationId"), correlationId)
            .WithProperty(QStringLiteral("documentId"), documentId)
            .WithProperty(QStringLiteral("pageCount"), static_cast<std::int32_t>(uploadDto.Pages.size()))
            .WithProperty(QStringLiteral("pagesWithAnnotations"), static_cast<std::int32_t>(data.Commands.size()));
        log(QStringLiteral("Upload Document"));

        // 19.
        const auto sent = copies.Compressed ? copies.Compressed : copies.Optimized;
        auto uploading =
            handler->UploadDocument(sent, compressionType, name, uploadDto, correlationId, progress, token);
        const auto response = co_await uploading;
        auto dropping = copies.DropCompressed();
        co_await dropping;
        // Recorded before the token is looked at, so that an exception in a later step makes the
        // final failure path delete the document.
        isCreatedInCloud = response.has_value();
        if (token.stop_requested()) {
            isMarkedUploading = false;
            // Not awaited, so the cancelled upload returns at once while the cloud delete runs on.
            // CancelUpload takes the id by value and holds its own reference to this object, so it
            // can outlive this coroutine.
            FireAndForget(CancelUpload(documentId), QStringLiteral("Unable to clean up a cancelled upload"));
            co_return QString();
        }
        log(QStringLiteral("Processing PDF"));
        if (!response) {
            isMarkedUploading = false;
            // The id is passed although no response came back, so Fail removes the mark and still
            // attempts the delete.
            auto failing = Fail(*arguments, documentId, QStringLiteral("Failed to upload document"), QString(),
                                nullptr, true);
            co_await failing;
            co_return QString();
        }

        // 20.
        std::pair<bool, QString> processed{false, QStringLiteral("Cancelled")};
        try {
            auto waiting = handler->WaitForUpload(documentId, WaitForUploadTimeout, token);
            processed = co_await waiting;
        } catch (const Shared::Types::Async::OperationCanceledException&) {
            processed = {false, QStringLiteral("Cancelled")};
        }
        if (token.stop_requested()) {
            isMarkedUploading = false;
            FireAndForget(CancelUpload(documentId), QStringLiteral("Unable to clean up a cancelled upload"));
            co_return QString();
        }
        if (!processed.first) {
            isMarkedUploading = false;
            auto failing = Fail(*arguments, documentId, QStringLiteral("Upload failed ") + processed.second,
                                QString(), nullptr, true);
            co_await failing;
            co_return QString();
        }

        // 21. Annotations the PDF holds, as references the service resolves.
        std::int32_t totalAnnotations = 0;
        // Adds up the commands over the pages: pages with 3, 0 and 4 commands give 7. This total
        // is what the wait for processing is told to expect, so it must match what is sent.
        for (const auto& page : data.Commands)
            totalAnnotations += static_cast<std::int32_t>(page.second.size());
        manager->SetProgressText(ProgressTextSyncing);
        arguments->Logger.WithProperty(QStringLiteral("totalAnnotations"), totalAnnotations);
        log(QStringLiteral("Uploading existing annotations"));
        // Nothing to send, nothing to wait for: without a batch the service
        // has no processing of this upload to report.
        if (_appCloudState->AnnotationProcessingVersion() == 1 && totalAnnotations > 0) {
            // Shared by pointer because the progress callback holds its own reference, and atomic
            // because that callback may run on another thread.
            const auto uploadsDone = std::make_shared<std::atomic<bool>>(false);
            // The wait ends with the upload: a failed send leaves no timer behind.
            std::stop_source processingStop;
            // Forwards a cancel of the upload to the wait. It must be declared after
            // processingStop: destruction runs in reverse, so the callback is unregistered before
            // the source it refers to goes away. If the token is already stopped, the callback
            // runs right here.
            std::stop_callback linked(token, [&processingStop] { processingStop.request_stop(); });
            auto processing = handler->WaitForAnnotationsProcessed(
                documentId, totalAnnotations,
                [manager, uploadsDone](std::int32_t value) {
                    // Reports that arrive while the commands are still being sent are dropped, so
                    // the bar moves only once the sending has succeeded.
                    if (uploadsDone->load())
                        manager->SetProgress(value);
                },
                correlationId, processingStop.get_token());
            auto sending = handler->UploadAnnotations(documentId, data.Commands, correlationId, token);
            const bool annotationsSent = co_await sending;
            bool annotationsProcessed = false;
            if (annotationsSent) {
                uploadsDone->store(true);
                log(QStringLiteral("Waiting for annotations to be processed"));
                annotationsProcessed = co_await processing;
            } else {
                // The wait is stopped and then awaited, so it has ended before its stop source
                // goes out of scope.
                processingStop.request_stop();
                co_await processing;
            }
            if (!annotationsSent || !annotationsProcessed) {
                // A cancel also shows up as an unsent or unprocessed batch, so the token decides
                // between a quiet clean-up and a failure shown to the user.
                if (token.stop_requested()) {
                    isMarkedUploading = false;
                    FireAndForget(CancelUpload(documentId), QStringLiteral("Unable to clean up a cancelled upload"));
                    co_return QString();
                }
                isMarkedUploading = false;
                auto failing = Fail(*arguments, documentId, QStringLiteral("We failed to upload some existing annotations"),
                                    LocalizeUploadText("SpecificUploadErrorFailedAnnotations"), nullptr, true);
                co_await failing;
                co_return QString();
            }
        }

        // 22.
        if (token.stop_requested()) {
            isMarkedUploading = false;
            FireAndForget(CancelUpload(documentId), QStringLiteral("Unable to clean up a cancelled upload"));
            co_return QString();
        }

        // 23.
        if (!data.Bookmarks.isEmpty()) {
            auto entry = arguments->Logger;
            entry.WithProperty(QStringLiteral("totalBookmarks"), static_cast<std::int32_t>(data.Bookmarks.size()))
                .AsInformation(QStringLiteral("Uploading existing bookmarks"))
                .Write();
            auto sendingBookmarks = handler->UploadBookmarks(documentId, data.Bookmarks, correlationId, token);
            if (!co_await sendingBookmarks) {
                isMarkedUploading = false;
                if (token.stop_requested()) {
                    FireAndForget(CancelUpload(documentId), QStringLiteral("Unable to clean up a cancelled upload"));
                    co_return QString();
                }
                auto failing = Fail(*arguments, documentId, QStringLiteral("We failed to upload some existing bookmarks"),
                                    LocalizeUploadText("SpecificUploadErrorFailedBookmarks"), nullptr, true);
                co_await failing;
                co_return QString();
            }
        }

        // 24.
        QString key = accessKey;
        // The caller's key wins; without one it is looked up by file. If that is empty too, the
        // file has no recent entry to remove and the step is skipped.
        if (key.isEmpty()) {
            auto finding = handler->GetRecentFileKey(file);
            key = co_await finding;
        }
        if (!key.isEmpty()) {
            auto removing = handler->RemoveRecentFiles(key);
            co_await removing;
        }

        // 25. The uploaded PDF, uncompressed, is the cloud document's cached PDF.
        {
            auto openingCached = copies.Optimized->OpenRead();
            const auto cached = co_await openingCached;
            auto storing = _dataRepository->SetPdf(documentId, cached->Item());
            co_await storing;
            cached->Item()->Close();
        }

        // 26. A tab turned into the cloud document goes on showing the
        // working copy; without one the copy goes with the upload.
        copies.KeepOptimized =
            documentHost || _documentHostQueryService->GetLoadedDocumentBySourceFilePath(file->Path()) != nullptr;
        auto converting = handler->MakeTabCloud(file, copies.Optimized, documentId, documentHost);
        co_await converting;

        // 27-28.
        if (offerOpenCallToAction) {
            // The manager stores this callback, so a weak pointer keeps it from prolonging the
            // life of this object. If the object is gone when Open is chosen, nothing happens.
            std::weak_ptr<DocumentOperations> weak = self;
            manager->SetOperationCompletedSuccessfully(
                [weak, manager, documentId, name] {
                    if (auto operations = weak.lock())
                        operations->DoOpen(manager, documentId, name);
                },
                LocalizeUploadText("Open"));
        } else {
            manager->SetOperationCompletedSuccessfully();
        }
        _appCloudState->RemoveUploadingDocumentId(documentId);
        isMarkedUploading = false;
        log(QStringLiteral("Upload Complete"));
        _metricsService->OnDocumentUploadComplete(
            std::chrono::duration_cast<Kestrova::Services::MetricDuration>(time->Now() - started));
        co_return documentId;
    } catch (...) {
        unexpected = std::current_exception();
    }

    // Anything else ends the upload as a failure, not a busy tab: the cloud
    // document goes again and the id is no longer marked.
    if (isMarkedUploading && !isCreatedInCloud)
        _appCloudState->RemoveUploadingDocumentId(documentId);
    auto failing = Fail(*arguments, isCreatedInCloud ? documentId : QString(),
                        QStringLiteral("Upload failed unexpectedly"), QString(), unexpected, true);
    co_await failing;
    co_return QString();
}

// Logs the failure, ends the operation in the manager, then cleans up the cloud side if an id is
// given. The arguments come by reference, so the caller must keep them alive until the returned
// task has finished; Upload does so by awaiting each call. An empty userReason is allowed.
SharedTask<void> DocumentOperations::Fail(const UploadArguments& arguments, QString id, QString logMessage,
                                          QString userReason, std::exception_ptr exception, bool isError)
{
    const auto self = shared_from_this();
    auto entry = arguments.Logger;
    entry.WithProperty(QStringLiteral("logMessage"), logMessage);
    if (exception)
        entry.WithException(exception);
    if (isError)
        entry.AsError(QStringLiteral("Upload Document Failed"));
    else
        entry.AsInformation(QStringLiteral("Upload Document Failed"));
    entry.Write();

    const auto& manager = arguments.OperationManager;
    // The log message doubles as a selector: these two constants get no Retry action, and any
    // other text does. A caller that rewords one of them changes what the user is offered.
    if (logMessage == DocumentUploadQuotaExceeded || logMessage == FileSizeTooLarge) {
        manager->SetOperationCompletedWithFailure(userReason);
    } else {
        // The retry starts from the same arguments, with a logger as new.
        auto retried = std::make_shared<UploadArguments>(arguments);
        std::weak_ptr<DocumentOperations> weak = self;
        manager->SetOperationCompletedWithFailure(
            userReason,
            [weak, retried] {
                if (auto operations = weak.lock())
                    operations->DoRetry(retried);
            },
            LocalizeUploadText("Retry"));
    }
    // Comes after the manager has been told, so the user sees the failure without waiting for the
    // delete to finish.
    if (!id.isEmpty()) {
        _appCloudState->RemoveUploadingDocumentId(id);
        auto deleting = DeleteCloudDocument(id, QStringLiteral("Failed to delete document after failed upload"));
        co_await deleting;
    }
}

// Clean-up for a cancel after the send was attempted. Unlike Fail it does not touch the operation
// manager, so no failure or retry is shown.
SharedTask<void> DocumentOperations::CancelUpload(QString id)
{
    const auto self = shared_from_this();
    Logger::AsWarning(QStringLiteral("Upload Document Cancelled")).WithProperty(QStringLiteral("documentId"), id).Write();
    if (id.isEmpty())
        co_return;
    _appCloudState->RemoveUploadingDocumentId(id);
    auto deleting = DeleteCloudDocument(id, QStringLiteral("Failed to delete document after cancelled upload"));
    co_await deleting;
}

// Shared last step of Fail and CancelUpload. Exceptions from the delete are logged and go no
// further, so a failed clean-up does not replace the outcome already reported.
SharedTask<void> DocumentOperations::DeleteCloudDocument(QString id, QString failureMessage)
{
    const auto self = shared_from_this();
    try {
        auto deleting = _documentService->DeleteDocument(id);
        co_await deleting;
    } catch (...) {
        Logger::WithException(std::current_exception())
            .AsError(failureMessage)
            .WithProperty(QStringLiteral("documentId"), id)
            .Write();
    }
}

// Starts a complete new attempt, with its own copy, checks and document data, on the same manager.
// The old token may already be stopped, which is why a new source is made instead of reusing it.
void DocumentOperations::DoRetry(std::shared_ptr<UploadArguments> arguments)
{
    // The manager's Cancel must stop the new attempt, so it gets its source.
    auto cancellation = std::make_shared<std::stop_source>();
    // Installed before Upload starts, so there is no moment in which the attempt runs while Cancel
    // still points at the previous source.
    arguments->OperationManager->SetCancellation(cancellation);
    arguments->OperationManager->ResetOperation();
    FireAndForget(Upload(arguments->File, arguments->AccessKey, arguments->Name, arguments->OperationManager,
                         arguments->OpenAfter, cancellation->get_token(), arguments->DocumentHost),
                  QStringLiteral("Unable to retry the upload"));
}

// Runs when the user picks Open on a finished upload. The entry is flagged for removal first, so
// it goes whether or not the opening works out; an error while opening ends up in the log message
// given here.
void DocumentOperations::DoOpen(const ManagerPtr& operationManager, QString id, QString name)
{
    operationManager->FlagForRemoval();
    FireAndForget(OpenCloudDocument(std::move(id), std::move(name)), QStringLiteral("Unable to open the uploaded document"));
}

} // namespace Kestrova::DocumentManagement
