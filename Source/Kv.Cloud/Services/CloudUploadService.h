#pragma once

#include "Kv.Cloud/Services/AnnotationChangeProcessor.h"
#include "Kv.Cloud/Services/AnnotationUploadTracker.h"
#include "Kv.Cloud/Services/IAnnotationUploadManager.h"
#include "Kv.Cloud/Services/ICloudUploadService.h"
#include "Kv.Cloud/Services/IDocumentDataService.h"
#include "Kv.Cloud/Services/OnlineRegistration.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.DataModel/Cloud/IDataRepository.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostQueryService.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/BackgroundList.h"
#include "Kv.Shared.Types/Async/ITimeSource.h"
#include "Kv.Shared.Types/Reactive/Sample.h"

#include <QSet>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

namespace Kestrova::Cloud::Services {

// Works off the cache's pending-upload markers while the cloud is available:
// the list is sampled once a second into a batch queue, one batch at a time
// on the pool; each marker's commands are sent, recorded in the cache and
// the marker cleared once its page has nothing pending. The document's host
// shows Uploading at once, then UploadsComplete or UploadError. Markers that
// failed are queued again after 5 s, doubling to 60 s, until a new list
// arrives or they succeed.
class CloudUploadService final : public ICloudUploadService, public std::enable_shared_from_this<CloudUploadService>
{
    struct PassKey
    {
    };

public:
    template <typename T>
    using Task = Shared::Types::Async::SharedTask<T>;
    using Marker = Data::PendingUploadDto;

    static constexpr std::chrono::milliseconds SampleInterval{1000};
    static constexpr std::chrono::seconds FirstRetryDelay{5};
    static constexpr std::chrono::seconds LastRetryDelay{60};

    // ArgumentNullException for "dataRepository", "documentDataService",
    // "annotationUploadManager", "documentHostQueryService", "cloudState" in
    // that order. Starts working at once. With uploads, shared with the
    // hub's change processor, a conflict reported before a request's answer
    // is repaired once the answer has marked its commands sent.
    static std::shared_ptr<CloudUploadService>
    Create(std::shared_ptr<IDataRepository> dataRepository, std::shared_ptr<IDocumentDataService> documentDataService,
           std::shared_ptr<Kestrova::Services::IDocumentHostQueryService> documentHostQueryService,
           std::shared_ptr<AppData::User::IAppCloudState> cloudState,
           std::shared_ptr<IAnnotationUploadManager> annotationUploadManager,
           std::shared_ptr<AnnotationUploadTracker> uploads = {},
           AnnotationChangeProcessor::PageLock lockPage = {});

    CloudUploadService(PassKey, std::shared_ptr<IDataRepository> dataRepository,
                       std::shared_ptr<IDocumentDataService> documentDataService,
                       std::shared_ptr<Kestrova::Services::IDocumentHostQueryService> documentHostQueryService,
                       std::shared_ptr<AppData::User::IAppCloudState> cloudState,
                       std::shared_ptr<IAnnotationUploadManager> annotationUploadManager,
                       std::shared_ptr<AnnotationUploadTracker> uploads,
                       AnnotationChangeProcessor::PageLock lockPage);
    ~CloudUploadService() override;

    // Subscribes while the cloud is available, unsubscribes when it is not.
    Task<void> SetRegistered();
    bool IsRegistered() const;
    // Whether a batch is queued or being worked.
    bool HasBatchRunning() const { return _backgroundList && _backgroundList->IsRunning(); }

    // Works one batch off; the batch queue's action.
    Task<void> DoPendingUploads(QList<Marker> batch);

private:
    // The pending markers sampled into the batch queue, and shown as
    // uploading at once, until released.
    static Task<OnlineRegistration::Release> WatchPendingUploads(std::weak_ptr<CloudUploadService> weak);
    void OnPendingUploadsChanged(const PendingUploadList& list);
    void OnPendingUploadsChangedNoThrottle(const PendingUploadList& list);
    void SetUploadStatus(const Marker& marker, Enumerations::UploadStatus status);
    Task<bool> UploadAnnotations(Marker marker);
    Task<bool> HandleFailures(QList<Data::UploadAnnotationResponseDto> failures, QString documentId, QString pageId,
                              QString correlationId);
    Task<void> AcknowledgeAlreadyReported(QString documentId, QString pageId, QList<Data::AnnotationCommand> sent,
                                          QSet<QString> failedAnnotations, QList<Data::UploadAnnotationDto> entries);
    Task<void> UploadBookmarks(Marker marker);
    Task<void> UploadCalibration(Marker marker);
    void ScheduleRetry(QList<Marker> failed);
    void CancelRetryLocked();

    const std::shared_ptr<IDataRepository> _dataRepository;
    const std::shared_ptr<IDocumentDataService> _documentDataService;
    const std::shared_ptr<Kestrova::Services::IDocumentHostQueryService> _documentHostQueryService;
    const std::shared_ptr<AppData::User::IAppCloudState> _cloudState;
    const std::shared_ptr<IAnnotationUploadManager> _annotationUploadManager;
    const std::shared_ptr<AnnotationUploadTracker> _uploads;
    // The lock the hub's change processor and the refresh write a page under.
    const AnnotationChangeProcessor::PageLock _lockPage;
    const std::shared_ptr<Shared::Types::Async::ITimeSource> _time;

    mutable std::mutex _mutex;
    std::chrono::steady_clock::duration _retryDelay = FirstRetryDelay;
    std::optional<Shared::Types::Async::ITimeSource::TimerId> _retryTimer;

    std::shared_ptr<OnlineRegistration> _online;
    std::unique_ptr<Shared::Canvas::KestrovaCanvas::Helpers::BackgroundList<Marker>> _backgroundList;
};

} // namespace Kestrova::Cloud::Services
