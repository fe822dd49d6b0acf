// Opening, fetching, downloading and exporting cloud documents.
#include "Kv.App/Services/DocumentOperations/DocumentOperations.h"

#include "Kv.App/Services/DocumentHost.h"
#include "Kv.App/Services/DocumentOperationManager.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Views/Workspace/IMain.h"
#include "Kv.Cloud/Services/CloudResource.h"
#include "Kv.Cloud/Services/IDocumentService.h"
#include "Kv.Cloud/Services/IDownloadService.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.DataModel/Cloud/IDataRepository.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostQueryService.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserFile.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Canvas.Model/Services/IOnlineDocumentFactory.h"
#include "Kv.Shared.Canvas.Model/Services/IPdfFileService.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Cloud/IOnlinePage.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Foundation/INotifyPropertyChangedExtensions.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Services/Storage/ByteStream.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Kv.Shared.Types/Async/WhenAll.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <cstdio>
#include <vector>

namespace Kestrova::DocumentManagement {

namespace {

using Cloud::Services::CloudResource;
using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Localization::Localizer;
using Shared::Services::Storage::IFile;
using Shared::Types::Async::SharedTask;

// The size of the first two progress steps. The document record brings the bar to 10, its
// statistics bring it to 20, and the remaining downloads share the other 80.
constexpr float FakedPercentage = 10.0f;

QString Localize(const char* key)
{
    return Localizer::LocalizeByKeyOrDefault(QString::fromLatin1(key));
}

// Only an id of 32 hexadecimal digits names a file: anything else could
// reach outside the folder.
bool IsCloudIdFileName(const QString& cloudId)
{
    // The length is checked first, so an empty id is refused here and does not pass the loop below
    // by having no characters. A dashed UUID of 36 characters is refused too.
    if (cloudId.size() != 32)
        return false;
    for (const QChar c : cloudId)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    return true;
}

// The first record the cache holds for the document; the stream replays
// what it has at once.
SharedTask<Cloud::CachedDocument> FirstDocument(Cloud::CacheStream<Cloud::CachedDocument> stream)
{
    if (!stream)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The document stream is missing."));
    // The subscription callback and this coroutine share one completion source. TrySetResult lets
    // the first record win, and later ones are ignored.
    Shared::Types::Async::TaskCompletionSource<Cloud::CachedDocument> first;
    auto subscription = stream->Subscribe([first](const Cloud::CachedDocument& document) {
        if (document)
            first.TrySetResult(document);
    });
    auto waiting = first.Task();
    // Stays suspended until a non-null record arrives. DownloadAllDocumentData therefore asks
    // HasDocument before it calls this.
    auto document = co_await waiting;
    // Ends the subscription once the record is there, so later changes to the cached document no
    // longer reach the callback.
    subscription.Dispose();
    co_return document;
}

// The progress of the refreshes after the record and its statistics.
class DownloadProgress
{
public:
    DownloadProgress(std::shared_ptr<::Kestrova::Services::DocumentOperationManager> manager, int totalTasks)
        : _manager(std::move(manager)), _totalTasks(totalTasks)
    {
    }
    // Adds a finished batch and maps the total onto the range 20 to 100. With 11 tasks and a first
    // batch of 6, 7 are done: 20 + 7/11 * 80 is about 70.9, reported as 70. When all 11 are done
    // it gives exactly 100.
    void Completed(int count)
    {
        // The document record itself was the first task done.
        _totalCompleted += count;
        const float share = static_cast<float>(_totalCompleted) / static_cast<float>(_totalTasks);
        const float percent = 2.0f * FakedPercentage + share * (100.0f - 2.0f * FakedPercentage);
        _manager->SetProgress(static_cast<int>(percent));
    }

private:
    std::shared_ptr<::Kestrova::Services::DocumentOperationManager> _manager;
    int _totalTasks = 1;
    int _totalCompleted = 1;
};

// A file beside the target, named so that no user file is hit.
std::shared_ptr<IFile> SiblingWorkingFile(const std::shared_ptr<IFile>& target)
{
    const QString path = target->Path();
    if (path.isEmpty())
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The export target has no path."));
    const QFileInfo info(path);
    // "plan.pdf" becomes ".plan.pdf.", 32 hexadecimal digits and ".part". Both values go into one
    // arg call, so a "%2" inside the user's file name is not taken for a placeholder.
    const QString name = QStringLiteral(".%1.%2.part").arg(info.fileName(), QUuid::createUuid().toString(QUuid::Id128));
    // Placed in the target's own folder, because a rename does not work across file systems.
    return std::make_shared<Shared::Services::Storage::FileWrapper>(info.dir().filePath(name), target->StorageType());
}

void ReplaceWith(const std::shared_ptr<IFile>& written, const std::shared_ptr<IFile>& target)
{
    // The encoded names are held in locals, since constData points into them while rename runs.
    const QByteArray from = QFile::encodeName(written->Path());
    const QByteArray to = QFile::encodeName(target->Path());
    // On POSIX systems rename replaces an existing target in one step, so a reader sees either the
    // old file or the complete new one. On failure the exception leaves the working file recorded
    // in the export state, and ExportDocument deletes it.
    if (std::rename(from.constData(), to.constData()) != 0)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The export could not replace its target."));
}

} // namespace

// What an export leaves to clean up, whichever way it ends.
struct DocumentOperations::ExportState
{
    // Set while a working file may exist on disk and reset after it has become the target. A
    // non-null value at the end therefore means there is a file to delete.
    std::shared_ptr<IFile> Written;
    // The cloud document is built on top of this one, so this one is closed after it.
    std::shared_ptr<Shared::Document::IDocument> Pdf;
    std::shared_ptr<Shared::Document::IDocument> Online;
};

SharedTask<bool> DocumentOperations::WaitForApiConnection()
{
    // Holds the object alive across the suspensions below. The other coroutine members of this
    // class do the same, because a caller may drop its reference while they wait.
    auto self = shared_from_this();
    if (_appCloudState->IsAvailableOnlineApi())
        co_return true;
    // The wait is set up before the flag is looked at again. In the opposite order, a connection
    // made between the two would go unnoticed until the timeout.
    auto changing = Shared::Foundation::INotifyPropertyChangedExtensions::WaitForPropertyChanged(
        *_appCloudState, QStringLiteral("IsAvailableOnlineApi"), static_cast<int>(WaitForApiAvailableTimeout.count()));
    // A change between the first look and the subscription is not missed.
    if (!_appCloudState->IsAvailableOnlineApi())
        co_await changing;
    // Reads the flag anew instead of trusting the wake-up, so the answer is the state at this
    // moment, whatever ended the wait.
    co_return _appCloudState->IsAvailableOnlineApi();
}

// Puts the PDF of a cloud document into the temp folder and returns that file. A bad id, no
// connection and an empty PDF are logged and give null, so callers have to test the result.
// Exceptions from the services pass through.
SharedTask<std::shared_ptr<IFile>> DocumentOperations::GetPdfFile(QString cloudId, ProgressSink progress)
{
    auto self = shared_from_this();
    // Comes before any use of the id, because the id becomes a file name further down.
    if (!IsCloudIdFileName(cloudId)) {
        Logger::AsError(QStringLiteral("Failed to download PDF"))
            .WithProperty(QStringLiteral("documentId"), cloudId)
            .WithProperty(QStringLiteral("reason"), QStringLiteral("Invalid document id"))
            .Write();
        co_return nullptr;
    }
    auto checking = _dataRepository->HasPdf(cloudId);
    const bool cached = co_await checking;
    // A cached PDF needs no connection, so a document fetched earlier can be opened offline. The
    // wait for the API and the download happen on a miss.
    if (!cached) {
        auto connecting = WaitForApiConnection();
        const bool online = co_await connecting;
        if (!online) {
            Logger::AsError(QStringLiteral("Failed to download PDF"))
                .WithProperty(QStringLiteral("documentId"), cloudId)
                .WithProperty(QStringLiteral("reason"), QStringLiteral("No internent connection"))
                .Write();
            co_return nullptr;
        }
        auto refreshing = _downloadService->Refresh(CloudResource::CreateDocumentPdfResource(cloudId, progress));
        co_await refreshing;
    }
    // Both paths read from the repository: the refresh returns no bytes itself, its result is
    // picked up here.
    auto reading = _dataRepository->GetPdf(cloudId);
    const auto bytes = co_await reading;
    // A missing entry and an empty one are treated alike, so no PDF of zero bytes is handed on.
    if (!bytes || bytes->isEmpty()) {
        Logger::AsError(QStringLiteral("Failed to download PDF"))
            .WithProperty(QStringLiteral("documentId"), cloudId)
            .WithProperty(QStringLiteral("reason"), QStringLiteral("Cached PDF is empty"))
            .Write();
        co_return nullptr;
    }
    // The name depends on the id alone, so fetching the same document again overwrites its earlier
    // temp file instead of adding another.
    auto creating = _tempFolder->CreateFile(cloudId + QStringLiteral(".pdf"),
                                            Shared::Services::Storage::CollisionOption::ReplaceExisting);
    auto file = co_await creating;
    auto copying = file->CopyFrom(Shared::Services::Storage::ByteStream::FromBytes(*bytes));
    co_await copying;
    co_return file;
}

// Brings everything an export needs into the cache: record, PDF, bookmarks, annotations,
// calibrations and user profiles. The record comes first, because its user list and the page
// statistics decide what else to fetch. Returns false when the cache holds no record after the
// refresh.
SharedTask<bool> DocumentOperations::DownloadAllDocumentData(QString cloudId, ManagerPtr operationManager,
                                                             std::stop_token token)
{
    auto self = shared_from_this();
    if (!operationManager)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("operationManager"));
    operationManager->SetProgressText(ProgressTextDownloading);
    auto refreshingDocument = _downloadService->Refresh(CloudResource::CreateDocumentResource(cloudId, -1, token));
    co_await refreshingDocument;

    auto getting = _dataRepository->GetDocument(cloudId);
    auto stream = co_await getting;
    auto checking = _dataRepository->HasDocument(cloudId);
    const bool hasDocument = co_await checking;
    // Must stay ahead of FirstDocument, which would wait without end on a stream that has no
    // record to deliver.
    if (!hasDocument)
        co_return false;
    auto first = FirstDocument(stream);
    const Cloud::CachedDocument document = co_await first;
    operationManager->SetProgress(static_cast<int>(FakedPercentage));

    auto counting = _documentService->GetDocumentAnnotationStatistics(cloudId);
    const auto statistics = co_await counting;
    // Two tasks per page, one per user, and three fixed ones: record, PDF and bookmarks. Three
    // pages and two users give 2 * 3 + 3 + 2 = 11. Adding a kind of download below means changing
    // this sum, or the progress no longer ends at 100.
    const int totalTasks =
        2 * static_cast<int>(statistics.Pages.size()) + 3 + static_cast<int>(document->Users.size());
    operationManager->SetProgress(static_cast<int>(2 * FakedPercentage));
    DownloadProgress progress(operationManager, totalTasks);

    std::vector<SharedTask<void>> tasks;
    // These two start at once and count towards the first batch, so that batch has room for four
    // more.
    tasks.push_back(_downloadService->Refresh(CloudResource::CreateDocumentPdfResource(cloudId, {}, token)));
    tasks.push_back(_downloadService->Refresh(CloudResource::CreateBookmarksResource(cloudId, token)));
    std::vector<CloudResource> rest;
    // Collects descriptions of the work; the downloads themselves start in the loop below.
    // Statistics are keyed by page, and each page adds one annotation and one calibration
    // resource.
    for (auto page = statistics.Pages.cbegin(); page != statistics.Pages.cend(); ++page) {
        rest.push_back(CloudResource::CreateAnnotationResource(cloudId, page.key(), token));
        rest.push_back(CloudResource::CreateCalibrationResource(cloudId, page.key(), token));
    }
    for (const auto& user : document->Users)
        rest.push_back(CloudResource::CreateDocumentUserProfileResource(cloudId, user.Id, user.Avatar, token));
    for (auto& resource : rest) {
        // At most six in flight: a full batch is awaited before the next starts.
        if (tasks.size() > static_cast<std::size_t>(MaxConcurrentDownloads)) {
            // Counted before the move, which leaves the vector in an unspecified state. The clear
            // after it makes the vector empty for certain before it is filled again.
            const int count = static_cast<int>(tasks.size());
            auto batch = Shared::Types::Async::WhenAll(std::move(tasks));
            tasks.clear();
            co_await batch;
            progress.Completed(count);
        }
        tasks.push_back(_downloadService->Refresh(std::move(resource)));
    }
    // The loop awaits a batch when another resource is due, so the last one is still running here.
    // With three pages and two users, six downloads finish inside the loop and the remaining four
    // here.
    if (!tasks.empty()) {
        const int count = static_cast<int>(tasks.size());
        auto batch = Shared::Types::Async::WhenAll(std::move(tasks));
        tasks.clear();
        co_await batch;
        progress.Completed(count);
    }
    co_return true;
}

// Runs the worker and turns an exception into a failed tab with a retry. The worker shares its
// manager through the holder and empties it once it reports an outcome itself, so a manager still
// found there belongs to an operation nobody has finished.
SharedTask<void> DocumentOperations::OpenCloudDocument(QString cloudId, QString name)
{
    auto self = shared_from_this();
    const auto started = std::make_shared<ManagerPtr>();
    std::exception_ptr error;
    try {
        auto opening = OpenCloudDocumentWorker(cloudId, name, started);
        co_await opening;
    } catch (...) {
        error = std::current_exception();
    }
    // Failures without an exception end here too: the worker has already logged and reported
    // those.
    if (!error)
        co_return;
    Logger::AsError(QStringLiteral("Open cloud document failed"))
        .WithProperty(QStringLiteral("cloudId"), cloudId)
        .WithException(error)
        .Write();
    // A download that threw would otherwise leave the tab retrieving for ever.
    if (const auto manager = *started)
        manager->SetOperationCompletedWithFailure(Localize("Failed to download document"), RetryOpen(cloudId, name),
                                                  Localize("Retry"));
}

std::function<void()> DocumentOperations::RetryOpen(QString cloudId, QString name)
{
    // The callback is stored in an operation manager and may outlive this object, so it holds a
    // weak reference. Clicking retry after the object is gone does nothing.
    const std::weak_ptr<DocumentOperations> weak = weak_from_this();
    return [weak, cloudId, name] {
        if (auto operations = weak.lock())
            Shared::Types::Async::FireAndForget(operations->OpenCloudDocument(cloudId, name),
                                                QStringLiteral("Unable to open the cloud document"));
    };
}

SharedTask<void> DocumentOperations::OpenCloudDocumentWorker(QString cloudId, QString name,
                                                             std::shared_ptr<ManagerPtr> started)
{
    auto self = shared_from_this();
    auto existing = _documentHostQueryService->GetLoadedDocumentByCloudId(cloudId);
    const auto existingManager = existing ? existing->OperationManager() : nullptr;
    // A tab that is loaded, or still loading, is just brought to the front. One whose last
    // operation failed falls through and is loaded again, which is the path a retry takes.
    if (existing && (!existingManager || !existingManager->IsOperationFailed())) {
        _documentHostService->AddDocumentHostIfUnique(existing);
        _workspaceService->SetDocumentHostById(existing->DocId());
        co_return;
    }

    // A fresh manager per attempt, so flags and texts of the failed one are not carried over.
    auto manager = std::make_shared<::Kestrova::Services::DocumentOperationManager>(
        _uiThreadService, ::Kestrova::Services::DocumentOperationType::Retrieving, name);
    std::shared_ptr<::Kestrova::Services::IDocumentHost> host = existing;
    if (host) {
        // SetOperationManager is called on the concrete host, hence the cast. The failed tab is
        // reused, so a retry does not open a second one.
        if (auto concrete = std::dynamic_pointer_cast<::Kestrova::Services::DocumentHost>(host))
            concrete->SetOperationManager(manager);
    } else {
        host = _documentHostService->CreateWithoutDocument(name, cloudId, manager);
    }
    _workspaceService->SetDocumentHost(host);
    *started = manager;

    // A failed open keeps its tab and offers to try again.
    const auto retry = RetryOpen(cloudId, name);

    // The sink owns a reference to the manager, so progress can still be reported while the
    // download runs. SetProgress takes care of reaching the UI thread.
    auto fetching = GetPdfFile(cloudId, [manager](std::int32_t value) { manager->SetProgress(value); });
    const auto file = co_await fetching;
    if (!file) {
        Logger::AsError(QStringLiteral("Open cloud document failed"))
            .WithProperty(QStringLiteral("cloudId"), cloudId)
            .WithProperty(QStringLiteral("reason"), QStringLiteral("Failed to download pdf"))
            .Write();
        // From here the outcome is reported on the spot. With the holder empty, OpenCloudDocument
        // would not report it a second time if something below threw.
        started->reset();
        manager->SetOperationCompletedWithFailure(Localize("Failed to download document"), retry, Localize("Retry"));
        co_return;
    }

    // The workspace is held weakly and may be gone after the download. The exception then reaches
    // OpenCloudDocument, which still finds the manager in the holder and marks the tab as failed.
    const auto main = _main.lock();
    if (!main)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The workspace is not set."));
    auto userFile = std::make_shared<Shared::Canvas::Model::Data::Storage::UserFile>();
    userFile->PopulateFrom(file);
    auto openingFile = main->OpenOnlineFile(userFile, cloudId);
    const auto response = co_await openingFile;
    // Both are tested, because a successful status with no document would leave nothing to show.
    if (response.Status() != Controllers::ContextResponseType::Successful || !response.Result()) {
        // A tab left blank is not a success.
        Logger::AsError(QStringLiteral("Open cloud document failed"))
            .WithProperty(QStringLiteral("cloudId"), cloudId)
            .WithProperty(QStringLiteral("reason"), QStringLiteral("Failed to open pdf"))
            .WithProperty(QStringLiteral("status"), static_cast<int>(response.Status()))
            .Write();
        started->reset();
        manager->SetOperationCompletedWithFailure(Localize("Failed to download document"), retry, Localize("Retry"));
        co_return;
    }
    // The document goes in before success is reported, so whoever reacts to completion finds it in
    // the host.
    host->SetDocument(response.Result());
    started->reset();
    manager->SetOperationCompletedSuccessfully();
    // Without a manager the host counts as plainly loaded, and opening the same document again
    // takes the short path at the top.
    if (auto concrete = std::dynamic_pointer_cast<::Kestrova::Services::DocumentHost>(host))
        concrete->ClearOperationManager();
}

// Wraps ExportSteps so that success, failure, cancellation and exceptions all come back as one
// outcome, then cleans up, then reports. Reporting last means a retry does not start while the
// previous working file is still being removed.
SharedTask<void> DocumentOperations::ExportDocument(QString cloudId, std::shared_ptr<IFile> file,
                                                    ManagerPtr operationManager, std::stop_token token)
{
    auto self = shared_from_this();
    // Shared with the steps rather than returned by them, so what they had opened is still known
    // here after an exception.
    auto state = std::make_shared<ExportState>();
    ExportOutcome outcome;
    try {
        auto exporting = ExportSteps(cloudId, file, operationManager, token, state);
        outcome = co_await exporting;
    } catch (...) {
        // An exception after a stop request is taken as the result of that request and shown as
        // cancelled, not as an error with a retry.
        outcome = token.stop_requested()
                      ? ExportOutcome{ExportOutcome::Kind::Cancelled}
                      : ExportOutcome{ExportOutcome::Kind::Failed, QStringLiteral("Failed to export document"), {},
                                      std::current_exception()};
    }

    // Whatever the way out: the documents go, and so does a working file
    // that did not replace the target. The target itself stays as it was.
    for (const auto& document : {state->Online, state->Pdf})
        if (document) {
            // Guarded one by one, so a document that fails to close neither keeps the other open
            // nor hides the outcome of the export.
            try {
                document->Dispose();
            } catch (...) {
                Logger::Write(std::current_exception(), true, QStringLiteral("Unable to close the exported document"));
            }
        }
    if (state->Written) {
        std::exception_ptr deleteError;
        try {
            // A failed deletion is logged and goes no further: the export's own result is still
            // reported below.
            auto deleting = state->Written->Delete(true);
            co_await deleting;
        } catch (...) {
            deleteError = std::current_exception();
        }
        if (deleteError)
            Logger::Write(deleteError, true, QStringLiteral("Unable to remove the export's working file"));
    }

    switch (outcome.Outcome) {
    case ExportOutcome::Kind::Succeeded: {
        // The follow-up is stored in the manager itself, so a strong pointer to the manager would
        // form a cycle and neither would be freed. The target file is captured strongly, as
        // opening it needs nothing else from this call.
        const std::weak_ptr<DocumentOperations> weak = self;
        const std::weak_ptr<::Kestrova::Services::DocumentOperationManager> weakManager = operationManager;
        operationManager->SetOperationCompletedSuccessfully(
            [weak, weakManager, file] {
                const auto operations = weak.lock();
                const auto manager = weakManager.lock();
                // Flagged before the workspace is looked up, so a finished entry is marked for
                // removal even when there is nowhere left to open the file.
                if (manager)
                    manager->FlagForRemoval();
                const auto main = operations ? operations->_main.lock() : nullptr;
                if (!main)
                    return;
                Shared::Types::Async::FireAndForget(
                    main->OpenFile(Shared::Canvas::Model::Data::Storage::UserPdfFile::Create(file), true),
                    QStringLiteral("Unable to open the export"));
            },
            Localize("Open Export"));
        break;
    }
    case ExportOutcome::Kind::Cancelled:
        operationManager->SetOperationAborted();
        break;
    case ExportOutcome::Kind::Failed:
        FailExport(cloudId, operationManager, file, token, outcome.LogMessage, outcome.UserReason, outcome.Error);
        break;
    }
}

SharedTask<DocumentOperations::ExportOutcome>
DocumentOperations::ExportSteps(QString cloudId, std::shared_ptr<IFile> file, ManagerPtr operationManager,
                                std::stop_token token, std::shared_ptr<ExportState> state)
{
    using Kind = ExportOutcome::Kind;
    auto self = shared_from_this();
    if (!file)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("file"));
    if (!operationManager)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("operationManager"));
    // Does not wait for a connection as GetPdfFile does: an export started offline fails at once,
    // with a reason meant for the user.
    if (!_appCloudState->IsAvailableOnlineApi())
        co_return ExportOutcome{Kind::Failed, QStringLiteral("Internet connection is required for export"),
                                Localize("SpecificExportErrorNoInternet")};
    // The token is looked at between the long steps, so a cancel takes effect at the next of these
    // points at the latest, unless a step ends sooner by itself.
    if (token.stop_requested())
        co_return ExportOutcome{Kind::Cancelled};

    auto downloading = DownloadAllDocumentData(cloudId, operationManager, token);
    const bool downloaded = co_await downloading;
    // Gives a log message but no user reason, so the failure is shown without an explanatory text.
    if (!downloaded)
        co_return ExportOutcome{Kind::Failed, QStringLiteral("Unable to download data")};

    operationManager->SetProgressText(ProgressTextExporting);
    if (token.stop_requested())
        co_return ExportOutcome{Kind::Cancelled};

    // Normally served from the cache that the download step has just filled. No progress sink is
    // passed, because that step has already moved the bar.
    auto fetching = GetPdfFile(cloudId, {});
    const auto pdfFile = co_await fetching;
    if (!pdfFile)
        co_return ExportOutcome{Kind::Failed, QStringLiteral("Failed to get PDF")};

    auto opening = _pdfFileService->Open(pdfFile, true);
    // Stored in the state straight away, so the document is closed even if a later step returns
    // early or throws.
    state->Pdf = co_await opening;
    if (!state->Pdf)
        co_return ExportOutcome{Kind::Failed, QStringLiteral("Document Corrupt"), Localize("SpecificExportErrorCorrupt")};
    // Initialised before the corruption test below. A file that cannot be opened and one found
    // corrupt give the user the same reason.
    state->Pdf->Initialize();
    if (state->Pdf->IsCorrupt())
        co_return ExportOutcome{Kind::Failed, QStringLiteral("Document Corrupt"), Localize("SpecificExportErrorCorrupt")};

    // Without a signed-in user the document is built with an empty user id.
    const auto user = _appCloudState->User();
    auto building = _documentFactory->CreateOnlineDocument(cloudId, state->Pdf, user ? user->Id() : QString());
    state->Online = co_await building;
    if (!state->Online)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("No cloud document was made."));

    // Annotations are loaded page by page before saving, with a look at the token ahead of each
    // page. Pages that are not online pages are passed over.
    for (const auto& page : state->Online->GetPages()) {
        if (token.stop_requested())
            co_return ExportOutcome{Kind::Cancelled};
        if (auto online = std::dynamic_pointer_cast<Shared::Document::Cloud::IOnlinePage>(page)) {
            auto hydrating = online->HydrateAnnotations();
            co_await hydrating;
        }
    }
    if (token.stop_requested())
        co_return ExportOutcome{Kind::Cancelled};

    // Written beside the target and renamed over it only when whole.
    state->Written = SiblingWorkingFile(file);
    // The working file is already recorded in the state at this point, so a save that breaks off
    // halfway leaves nothing behind once ExportDocument has cleaned up.
    auto saving = state->Online->SaveAs(state->Written);
    co_await saving;
    ReplaceWith(state->Written, file);
    // Has to follow the rename. Reset earlier, a failed rename would leave the working file on
    // disk; not reset at all, the cleanup would try to delete a file that has already become the
    // target.
    state->Written.reset();
    co_return ExportOutcome{Kind::Succeeded};
}

void DocumentOperations::FailExport(const QString& cloudId, const ManagerPtr& operationManager,
                                    const std::shared_ptr<IFile>& file, std::stop_token token,
                                    const QString& logMessage, const QString& userReason, std::exception_ptr error)
{
    auto entry = Logger::AsError(QStringLiteral("Failed to export document"));
    entry.WithProperty(QStringLiteral("documentId"), cloudId).WithProperty(QStringLiteral("reason"), logMessage);
    if (error)
        entry.WithException(error);
    entry.Write();
    // A missing manager makes ExportSteps throw, and that failure can arrive here. There is then
    // nothing to show it on, so the log entry is all that remains.
    if (!operationManager)
        return;
    // The log message stays in the log. The user sees userReason, and when that is empty the
    // manager reports no failure reason but still offers the retry.
    operationManager->SetOperationCompletedWithFailure(userReason, RetryExport(cloudId, file, operationManager, token),
                                                       Localize("Retry"));
}

std::function<void()> DocumentOperations::RetryExport(QString cloudId, std::shared_ptr<IFile> file,
                                                      ManagerPtr operationManager, std::stop_token token)
{
    const std::weak_ptr<DocumentOperations> weak = weak_from_this();
    // Weak for the same reason as in the success case: the manager stores this callback, and
    // owning itself through it would keep it alive for good.
    const std::weak_ptr<::Kestrova::Services::DocumentOperationManager> weakManager = operationManager;
    return [weak, weakManager, cloudId, file, token] {
        const auto operations = weak.lock();
        const auto manager = weakManager.lock();
        if (!operations || !manager)
            return;
        // The retry runs the whole export again with the same manager, target file and stop token.
        Shared::Types::Async::FireAndForget(operations->ExportDocument(cloudId, file, manager, token),
                                            QStringLiteral("Unable to export the document"));
    };
}

} // namespace Kestrova::DocumentManagement
