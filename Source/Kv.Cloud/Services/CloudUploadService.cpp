/*
 * Sends queued annotation, calibration and bookmark changes to the service and records in the
 * repository how each went. While registered it watches the list of pending markers: each new list
 * sets the documents' status at once, and a sampled copy goes to a background list that runs
 * DoPendingUploads on a batch. A marker only says where there is work, so the upload methods read
 * the commands themselves. Markers that succeed are cleared, and the others go to a timer whose
 * delay grows. _mutex guards that timer and its delay. Create must be used, as the constructor
 * leaves the background list and the registration unset.
 */
#include "Kv.Cloud/Services/CloudUploadService.h"

#include "Kv.Cloud/Services/AnnotationChangeProcessor.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/BlockingWait.h"
#include "Kv.Shared.Types/Async/TimeSource.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace Kestrova::Cloud::Services {

using Data::AnnotationCommand;
using Data::UploadAnnotationResponseDto;
using Enumerations::CommandState;
using Enumerations::DataType;
using Enumerations::UploadStatus;
using Shared::Diagnostics::Logging::Logger;

namespace {

// Returns the pointer it checks, so it can wrap a member's initialiser; name is the parameter
// reported in the exception.
template <typename T>
std::shared_ptr<T> RequiredForUpload(std::shared_ptr<T> service, const char* name)
{
    if (!service)
        throw Shared::Diagnostics::ArgumentNullException(QString::fromLatin1(name));
    return service;
}

// HandleFailures compares the service's error text with these two exactly, case included, and
// drops such a command instead of having it retried.
const QString kAnnotIdConflict = QStringLiteral("AnnotId-Conflict");
const QString kAnnotIdNotFound = QStringLiteral("AnnotId-NotFound");

} // namespace

// Built in two steps because the callbacks need a weak pointer to the service, which exists only
// once make_shared has returned.
std::shared_ptr<CloudUploadService>
CloudUploadService::Create(std::shared_ptr<IDataRepository> dataRepository,
                           std::shared_ptr<IDocumentDataService> documentDataService,
                           std::shared_ptr<Kestrova::Services::IDocumentHostQueryService> documentHostQueryService,
                           std::shared_ptr<AppData::User::IAppCloudState> cloudState,
                           std::shared_ptr<IAnnotationUploadManager> annotationUploadManager,
                           std::shared_ptr<AnnotationUploadTracker> uploads,
                           AnnotationChangeProcessor::PageLock lockPage)
{
    auto service = std::make_shared<CloudUploadService>(
        PassKey{}, std::move(dataRepository), std::move(documentDataService), std::move(documentHostQueryService),
        std::move(cloudState), std::move(annotationUploadManager), std::move(uploads), std::move(lockPage));
    std::weak_ptr<CloudUploadService> weak = service;
    // The service owns this list and the registration below, so their callbacks hold it weakly; a
    // shared pointer would form a cycle and the destructor would never run.
    service->_backgroundList = std::make_unique<Shared::Canvas::KestrovaCanvas::Helpers::BackgroundList<Marker>>(
        [weak](std::vector<Marker> items) {
            const auto self = weak.lock();
            if (!self)
                return;
            // Nothing escapes into the queue: a failure is logged and the
            // queue goes on with the next batch.
            try {
                // Waits for the whole batch. Without it the callback would return before the
                // uploads end, and their exceptions would not reach the catch below.
                Shared::Types::Async::BlockingWait(self->DoPendingUploads(QList<Marker>(items.begin(), items.end())));
            } catch (...) {
                Logger::Write(std::current_exception(), true, QStringLiteral("Failed to upload data"));
            }
        });
    // Made after the background list, because OnPendingUploadsChanged uses that list without a
    // null check.
    service->_online = OnlineRegistration::Create(
        service->_cloudState, [weak] { return WatchPendingUploads(weak); },
        QStringLiteral("Unable to watch the pending uploads"));
    return service;
}

CloudUploadService::CloudUploadService(PassKey, std::shared_ptr<IDataRepository> dataRepository,
                                       std::shared_ptr<IDocumentDataService> documentDataService,
                                       std::shared_ptr<Kestrova::Services::IDocumentHostQueryService> documentHostQueryService,
                                       std::shared_ptr<AppData::User::IAppCloudState> cloudState,
                                       std::shared_ptr<IAnnotationUploadManager> annotationUploadManager,
                                       std::shared_ptr<AnnotationUploadTracker> uploads,
                                       AnnotationChangeProcessor::PageLock lockPage)
    : _dataRepository(RequiredForUpload(std::move(dataRepository), "dataRepository"))
    , _documentDataService(RequiredForUpload(std::move(documentDataService), "documentDataService"))
    , _documentHostQueryService(std::move(documentHostQueryService))
    , _cloudState(std::move(cloudState))
    , _annotationUploadManager(RequiredForUpload(std::move(annotationUploadManager), "annotationUploadManager"))
    , _uploads(std::move(uploads))
    , _lockPage(std::move(lockPage))
    , _time(Shared::Types::Async::TimeSource::Current())
{
    // These two are checked once all members are initialised, so a missing one of the three
    // checked above is reported first. uploads may be null, and each use of it below is guarded.
    RequiredForUpload(_documentHostQueryService, "documentHostQueryService");
    RequiredForUpload(_cloudState, "cloudState");
}

// The retry is cancelled here because the release function of the watch can no longer lock its
// weak pointer once destruction has begun. The mutex is let go before the Close calls, so nothing
// they wait for can block on it. The registration closes first, so that it stops feeding the list
// before the list closes. Either pointer is null if Create failed halfway.
CloudUploadService::~CloudUploadService()
{
    {
        std::lock_guard guard(_mutex);
        CancelRetryLocked();
    }
    if (_online)
        _online->Close();
    if (_backgroundList)
        _backgroundList->Close();
}

// False before Create has set the registration. ScheduleRetry and its timer call this with _mutex
// held.
bool CloudUploadService::IsRegistered() const
{
    return _online && _online->IsRegistered();
}

CloudUploadService::Task<void> CloudUploadService::SetRegistered()
{
    return _online->Update();
}

// Starts the watch and returns the function that ends it, or null if the service is gone or there
// is no stream. It is static and takes a weak pointer, so the registration's callback does not
// keep the service alive between calls.
CloudUploadService::Task<OnlineRegistration::Release> CloudUploadService::WatchPendingUploads(std::weak_ptr<CloudUploadService> weak)
{
    const auto self = weak.lock();
    if (!self)
        co_return nullptr;
    auto reading = self->_dataRepository->GetPendingUploads();
    CacheStream<PendingUploadList> stream = co_await std::move(reading);
    if (!stream)
        co_return nullptr;
    // Only the upload work is sampled, so a burst of edits does not start a batch for each; the
    // status subscription below takes the stream directly.
    auto sampler = Shared::Types::Reactive::Sample(stream, SampleInterval);
    auto sampled = std::make_shared<Shared::Types::Reactive::Subscription>(
        sampler->Output()->Subscribe([weak](const PendingUploadList& list) {
            if (const auto owner = weak.lock())
                owner->OnPendingUploadsChanged(list);
        }));
    // The latest list arrives here at once, on this thread.
    auto immediate = std::make_shared<Shared::Types::Reactive::Subscription>(stream->Subscribe([weak](const PendingUploadList& list) {
        if (const auto owner = weak.lock())
            owner->OnPendingUploadsChangedNoThrottle(list);
    }));
    // The closure holds the sampler and both subscriptions, so they live at least until the
    // release function is destroyed.
    co_return [weak, sampler, sampled, immediate] {
        sampled->Dispose();
        immediate->Dispose();
        // Markers waiting for a retry wait for the next registration instead.
        if (const auto owner = weak.lock()) {
            std::lock_guard guard(owner->_mutex);
            owner->CancelRetryLocked();
        }
    };
}

void CloudUploadService::OnPendingUploadsChanged(const PendingUploadList& list)
{
    {
        // A new list brings every waiting marker again: the retry wait starts over.
        std::lock_guard guard(_mutex);
        CancelRetryLocked();
        _retryDelay = FirstRetryDelay;
    }
    // Outside the lock, so _mutex is never held while the background list does its own work; the
    // retry timer does the same.
    _backgroundList->AddItems(std::vector<Marker>(list.cbegin(), list.cend()));
}

// Touches only the status shown, not the queue; the sampled list brings the same markers for
// uploading.
void CloudUploadService::OnPendingUploadsChangedNoThrottle(const PendingUploadList& list)
{
    for (const auto& marker : list)
        SetUploadStatus(marker, UploadStatus::Uploading);
}

void CloudUploadService::SetUploadStatus(const Marker& marker, UploadStatus status)
{
    // A document that is not loaded has no host and nothing to show, so it is skipped.
    if (const auto host = _documentHostQueryService->GetLoadedDocumentByCloudId(marker.DocumentId))
        host->SetUploadStatus(status);
}

// Works through a batch one marker at a time, so a failure costs only its own marker. The batch is
// taken by value because the coroutine can suspend while it still needs the list.
CloudUploadService::Task<void> CloudUploadService::DoPendingUploads(QList<Marker> batch)
{
    // Keeps the service alive across the awaits, even if its last outside owner lets go meanwhile.
    const auto self = shared_from_this();
    // Offline, the markers are neither cleared nor counted as failed, and no retry is set.
    if (!_cloudState->IsAvailableOnlineApi())
        co_return;
    QList<Marker> completed;
    QList<Marker> failed;
    for (const Marker& marker : batch) {
        std::exception_ptr failure;
        bool successful = true;
        try {
            switch (marker.Type) {
            case DataType::Annotation:
            case DataType::Calibration: {
                // A page's annotation and calibration markers are one marker:
                // working either sends both.
                auto annotations = UploadAnnotations(marker);
                // A false result still lets the calibration go out; an exception skips it, and the
                // page is tried again as a whole. UploadCalibration has no result, so it reports
                // failure only by throwing.
                successful = co_await std::move(annotations);
                auto calibration = UploadCalibration(marker);
                co_await std::move(calibration);
                break;
            }
            case DataType::Bookmark: {
                auto bookmarks = UploadBookmarks(marker);
                co_await std::move(bookmarks);
                break;
            }
            // A type without a case counts as successful, so its marker is cleared with the
            // others.
            default:
                break;
            }
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            Logger::WithException(failure, true)
                .AsError(QStringLiteral("Failed to upload data"))
                .WithProperty(QStringLiteral("type"), static_cast<int>(marker.Type))
                .WithProperty(QStringLiteral("documentId"), marker.DocumentId)
                .WithProperty(QStringLiteral("pageId"), marker.PageId)
                .Write();
            successful = false;
        }
        if (successful) {
            completed.append(marker);
            SetUploadStatus(marker, UploadStatus::UploadsComplete);
        } else {
            failed.append(marker);
            SetUploadStatus(marker, UploadStatus::UploadError);
        }
    }
    // Failed markers are left out, so they stay in the repository even if the retry below is never
    // run.
    auto clearing = _dataRepository->ClearPendingUploads(completed);
    co_await std::move(clearing);
    if (failed.isEmpty()) {
        std::lock_guard guard(_mutex);
        // Only a batch without any failure brings the delay back to its start.
        _retryDelay = FirstRetryDelay;
    } else {
        ScheduleRetry(std::move(failed));
    }
}

void CloudUploadService::ScheduleRetry(QList<Marker> failed)
{
    std::lock_guard guard(_mutex);
    // Without a registration no timer is set; the next watch starts by delivering the latest list.
    if (!IsRegistered())
        return;
    // At most one timer waits at a time, and _retryTimer is the only handle to it.
    CancelRetryLocked();
    std::weak_ptr<CloudUploadService> weak = weak_from_this();
    _retryTimer = _time->Schedule(_retryDelay, [weak, failed = std::move(failed)] {
        const auto self = weak.lock();
        if (!self)
            return;
        {
            std::lock_guard inner(self->_mutex);
            // The timer has fired, so its handle is dropped before CancelRetryLocked could try to
            // cancel it.
            self->_retryTimer.reset();
            // The registration can end between the timer firing and the lock being taken, so it is
            // checked again.
            if (!self->IsRegistered())
                return;
        }
        self->_backgroundList->AddItems(std::vector<Marker>(failed.cbegin(), failed.cend()));
    });
    // Doubled only after Schedule has used the old value: with a first delay of d, failures in a
    // row wait d, 2d, 4d and so on up to LastRetryDelay. The template argument gives std::min one
    // type for both durations.
    _retryDelay = std::min<std::chrono::steady_clock::duration>(_retryDelay * 2, LastRetryDelay);
}

// The caller must hold _mutex. Does nothing when no retry waits, and leaves _retryDelay alone.
void CloudUploadService::CancelRetryLocked()
{
    if (_retryTimer)
        _time->Cancel(*_retryTimer);
    _retryTimer.reset();
}

// Sends a page's pending annotation commands as one request and then settles each by its answer.
// False means some command failed in a way that needs a retry; a request that fails as a whole
// throws instead.
CloudUploadService::Task<bool> CloudUploadService::UploadAnnotations(Marker marker)
{
    const QString documentId = marker.DocumentId;
    const QString pageId = marker.PageId;
    bool completeSuccess = true;
    auto readingCommands = _dataRepository->GetPendingAnnotationCommands(documentId, pageId);
    const QList<Data::UploadAnnotationDto> commands = co_await std::move(readingCommands);
    auto readingResources = _dataRepository->GetPendingResources(documentId, pageId);
    const QList<Data::ResourceUploadDto> resources = co_await std::move(readingResources);
    if (commands.isEmpty())
        co_return true;
    // Ties together the tracker's Begin, Answered or Abandon, the request and any failure in the
    // log.
    const QString correlationId = Data::NewCloudId();
    QList<Data::UploadAnnotationDto> pendingEntries;
    // Commands already marked Sent are waiting for their records and are not sent again.
    for (const auto& entry : commands)
        if (entry.State == CommandState::Pending)
            pendingEntries.append(entry);
    ConsolidatedCommands consolidated = _annotationUploadManager->ConsolidateCommands(pendingEntries);
    QList<Data::ResourceUploadDto> resourcesToSend;
    for (const auto& resource : resources) {
        auto checking = _dataRepository->HasResource(resource.Id);
        // A resource that HasResource confirms is left out of the request and also out of the list
        // marked as sent later.
        if (!co_await std::move(checking))
            resourcesToSend.append(resource);
    }
    Data::AnnotationUploadRootDto root;
    // Copied, because root is moved into the request while ToSend is needed again for
    // AcknowledgeAlreadyReported.
    root.Commands = consolidated.ToSend;
    root.Resources = resourcesToSend;
    // Begin comes before the send, since the hub can report on these commands before the answer
    // arrives. carried holds annotation ids; marked holds the command ids of all pending entries,
    // merged-away ones included.
    if (_uploads) {
        QList<QString> carried;
        for (const AnnotationCommand& command : consolidated.ToSend)
            carried.append(command->AnnotId);
        QList<QString> marked;
        for (const auto& entry : pendingEntries)
            if (entry.Data)
                marked.append(entry.Data->Id);
        _uploads->Begin(correlationId, carried, marked);
    }
    QList<UploadAnnotationResponseDto> results;
    std::exception_ptr sendFailure;
    try {
        auto sending = _documentDataService->SendCommands(documentId, pageId, std::move(root), {}, correlationId);
        results = co_await std::move(sending);
    } catch (...) {
        sendFailure = std::current_exception();
    }
    if (sendFailure) {
        // Ends what Begin started when the send throws; after an answer, Answered takes its place.
        if (_uploads)
            _uploads->Abandon(correlationId);
        // Nothing has been marked yet, so all the commands are still Pending for the next try.
        // DoPendingUploads catches this and counts the marker as failed.
        std::rethrow_exception(sendFailure);
    }

    QList<UploadAnnotationResponseDto> failures;
    QSet<QString> failedAnnotations;
    for (const auto& result : results)
        if (!result.IsSuccess) {
            failures.append(result);
            failedAnnotations.insert(result.AnnotId);
        }
    // One failed command holds back every queued command of its annotation.
    AnnotationCommandMap sent;
    // With commands 1 and 2 for annotation A and 3 for B, a failure of 2 leaves only 3 to be
    // marked Sent; 1 stays Pending although the service accepted it.
    for (const auto& entry : pendingEntries)
        if (entry.Data && !failedAnnotations.contains(entry.Data->AnnotId))
            sent.insert(entry.Data->Id, entry.Data);
    // A held-back annotation keeps its merged-away commands too, so the next
    // attempt merges from the same start.
    AnnotationCommandMap acknowledged;
    for (const AnnotationCommand& command : consolidated.Superseded)
        if (!failedAnnotations.contains(command->AnnotId))
            acknowledged.insert(command->Id, command);
    auto markingSent = _dataRepository->UpdatePendingAnnotationCommands(documentId, pageId, std::move(sent),
                                                                        resourcesToSend, CommandState::Sent);
    co_await std::move(markingSent);
    // Must follow the Sent step, which covers the merged-away commands too; in the other order
    // they would end as Sent and wait for records of their own.
    auto markingAcknowledged = _dataRepository->UpdatePendingAnnotationCommands(
        documentId, pageId, std::move(acknowledged), {}, CommandState::Acknowledged);
    co_await std::move(markingAcknowledged);
    // Conflicts the hub reported before this answer, now that there are sent
    // commands to repair; the cache does not settle those.
    const QList<Data::Annotation::AnnotationSocketDto> early =
        _uploads ? _uploads->Answered(correlationId) : QList<Data::Annotation::AnnotationSocketDto>();
    // Starts from the failed annotations and adds those with early records, so
    // AcknowledgeAlreadyReported passes over both: the first are held back, the second are left to
    // the repair.
    QSet<QString> unsettled = failedAnnotations;
    if (!early.isEmpty()) {
        for (const auto& record : early)
            unsettled.insert(record.AnnotationId);
        // Under the page's lock, as when the hub's records come later.
        AnnotationChangeProcessor repair(_dataRepository, _lockPage);
        auto repairing = repair.DoProcessAnnotations(early);
        co_await std::move(repairing);
    }
    auto settling = AcknowledgeAlreadyReported(documentId, pageId, consolidated.ToSend, unsettled, pendingEntries);
    co_await std::move(settling);
    if (!failures.isEmpty()) {
        auto handling = HandleFailures(std::move(failures), documentId, pageId, correlationId);
        // Replaces the result only when there were failures. If all of them were conflicts or
        // unknown annotations it stays true, and the marker is cleared.
        completeSuccess = co_await std::move(handling);
    }
    co_return completeSuccess;
}

CloudUploadService::Task<void> CloudUploadService::AcknowledgeAlreadyReported(QString documentId, QString pageId,
                                                                            QList<AnnotationCommand> sent,
                                                                            QSet<QString> failedAnnotations,
                                                                            QList<Data::UploadAnnotationDto> entries)
{
    // The service's records of a command can come over the hub before its
    // answer, while the command is not marked sent yet, and then confirm or
    // repair nothing. What the cache already holds of the service settles
    // it: its record at or past the revision the command makes, or gone
    // after a delete. Otherwise the command waits for its records.
    AnnotationCommandMap settled;
    for (const AnnotationCommand& command : sent) {
        if (failedAnnotations.contains(command->AnnotId))
            continue;
        auto reading = _dataRepository->GetAnnotationFromServerOnly(documentId, pageId, command->AnnotId);
        const std::optional<Data::AnnotationDto> held = co_await std::move(reading);
        // The command gets the cached revision, or nullopt when the cache no longer holds the
        // annotation, which is how a finished delete shows.
        if (!command->IsSettledBy(held ? std::optional(held->Revision) : std::nullopt))
            continue;
        // One sent command can stand for several merged entries, so every pending entry of its
        // annotation is acknowledged, not just the one with the same id.
        for (const auto& entry : entries)
            if (entry.Data && entry.Data->AnnotId == command->AnnotId)
                settled.insert(entry.Data->Id, entry.Data);
    }
    if (settled.isEmpty())
        co_return;
    auto acknowledging = _dataRepository->UpdatePendingAnnotationCommands(documentId, pageId, std::move(settled), {},
                                                                          CommandState::Acknowledged);
    co_await std::move(acknowledging);
}

// Splits the failures into those that end here and those to retry; the result is false as soon as
// one needs a retry.
CloudUploadService::Task<bool> CloudUploadService::HandleFailures(QList<UploadAnnotationResponseDto> failures,
                                                                  QString documentId, QString pageId,
                                                                  QString correlationId)
{
    bool success = true;
    AnnotationCommandMap drop;
    for (const auto& failure : failures) {
        if (failure.Error == kAnnotIdConflict || failure.Error == kAnnotIdNotFound) {
            // The answer names a command only by its id, so the map's value is null. success stays
            // true for these.
            drop.insert(failure.CmdId, nullptr);
            continue;
        }
        success = false;
        Logger::AsError(QStringLiteral("Annotation Upload failed"))
            .WithProperty(QStringLiteral("documentId"), documentId)
            .WithProperty(QStringLiteral("pageId"), pageId)
            .WithProperty(QStringLiteral("AnnotId"), failure.AnnotId)
            .WithProperty(QStringLiteral("CmdId"), failure.CmdId)
            .WithProperty(QStringLiteral("Reason"), failure.Error)
            .WithProperty(QStringLiteral("CorrelationId"), correlationId)
            .Write();
    }
    if (!drop.isEmpty()) {
        // Acknowledged takes the commands out of Pending, so the next upload does not pick them
        // up.
        auto dropping = _dataRepository->UpdatePendingAnnotationCommands(documentId, pageId, std::move(drop), {},
                                                                         CommandState::Acknowledged);
        co_await std::move(dropping);
    }
    co_return success;
}

CloudUploadService::Task<void> CloudUploadService::UploadBookmarks(Marker marker)
{
    auto reading = _dataRepository->GetBookmarkCommands(marker.DocumentId);
    const std::optional<QList<Data::UploadBookmarkDto>> entries = co_await std::move(reading);
    QList<Data::UploadBookmarkDto> pending;
    // No value means no bookmark commands are stored, and is treated like an empty list.
    if (entries)
        for (const auto& entry : *entries)
            if (entry.State == CommandState::Pending)
                pending.append(entry);
    if (pending.isEmpty())
        co_return;
    QList<Data::BookmarkCommandDto> commands;
    for (const auto& entry : pending)
        commands.append(entry.Data);
    // All pending commands go in one request with no result for each, so they succeed or fail
    // together. A throw leaves the stored entries Pending, as only the local copies change after
    // this.
    auto sending = _documentDataService->SendBookmarkCommands(marker.DocumentId, std::move(commands), {}, QString());
    co_await std::move(sending);
    // Read once, so all the entries of one request carry the same sent time.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (auto& entry : pending) {
        entry.State = CommandState::Sent;
        entry.TimeSent = now;
    }
    auto updating = _dataRepository->UpdatePendingBookmarkCommands(marker.DocumentId, std::move(pending));
    co_await std::move(updating);
}

CloudUploadService::Task<void> CloudUploadService::UploadCalibration(Marker marker)
{
    auto reading = _dataRepository->GetPendingCalibrationCommand(marker.DocumentId, marker.PageId);
    std::optional<Data::UploadCalibrationDto> entry = co_await std::move(reading);
    // Nothing stored, or already sent: this happens for a marker that was raised by an annotation
    // alone.
    if (!entry || entry->State != CommandState::Pending)
        co_return;
    auto sending = _documentDataService->SetCalibration(marker.DocumentId, marker.PageId, entry->Data, QString());
    co_await std::move(sending);
    // Sent, so the page's marker can go; the refresh acknowledges it. A
    // calibration changed meanwhile stays Pending.
    auto readingAgain = _dataRepository->GetPendingCalibrationCommand(marker.DocumentId, marker.PageId);
    std::optional<Data::UploadCalibrationDto> current = co_await std::move(readingAgain);
    // If X was sent and Y was saved while the request was under way, current holds Y, the
    // comparison fails and Y stays Pending. Marking without reading again would overwrite Y with X
    // and lose the newer change.
    if (!current || current->State != CommandState::Pending || !(current->Data == entry->Data))
        co_return;
    current->State = CommandState::Sent;
    current->TimeSent = QDateTime::currentDateTimeUtc();
    auto marking = _dataRepository->SetPendingCalibrationCommand(marker.DocumentId, marker.PageId, std::move(*current));
    co_await std::move(marking);
}

} // namespace Kestrova::Cloud::Services
