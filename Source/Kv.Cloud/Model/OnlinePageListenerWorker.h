#pragma once

#include "Kv.DataModel/Cloud/Data/AnnotationDto.h"
#include "Kv.DataModel/Cloud/Data/DocumentRecords.h"
#include "Kv.DataModel/Cloud/IDataRepository.h"

#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Async/ITimeSource.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::Shared::Document::Cloud {
class IOnlineDocument;
}
namespace Kestrova::Cloud::Services {
class IDownloadService;
}

namespace Kestrova::Cloud::Model {

// Keeps one cloud page connected to collaborators' changes while it is
// shown: the cache's streams of its annotations, calibration and changed
// resources, the download registrations of its annotations and calibration,
// and one listening count on its document. A start waits a second before it
// sets this up (unless told to start at once), so pages that only scroll
// past cost nothing. Every transition runs under one asynchronous lock.
class OnlinePageListenerWorker final : public std::enable_shared_from_this<OnlinePageListenerWorker>
{
public:
    enum class State : std::int32_t { NotListening = 0, WaitingToListen = 1, Registering = 2, Listening = 3 };

    static constexpr int DebounceTimeSeconds = 1;

    using AnnotationHandler = std::function<void(const CachedAnnotations&)>;
    using CalibrationHandler = std::function<void(const CachedCalibration&)>;
    using ResourceHandler = std::function<void(const QString&)>;

    // The document is held weakly: it owns the page that owns the worker.
    static std::shared_ptr<OnlinePageListenerWorker>
    Create(std::shared_ptr<IDataRepository> dataRepository, std::shared_ptr<Services::IDownloadService> downloadService,
           std::weak_ptr<Shared::Document::Cloud::IOnlineDocument> onlineDocument, QString documentId, QString pageId,
           AnnotationHandler annotationChanged, CalibrationHandler calibrationChanged, ResourceHandler resourceChanged);

    // True once listening; false when a stop, a newer request or a failed
    // setup withdraws the request, and at once on a disposed worker.
    Shared::Types::Async::SharedTask<bool> StartListening(bool startImmediately);
    // Done once back in NotListening and any running setup has given up.
    Shared::Types::Async::SharedTask<void> StopListening();
    // For good; what is held, or gathered by a running setup, is released.
    void Dispose();

    State CurrentState() const;

private:
    struct Setup;
    // Completions and releases run once the lock is given back.
    using Deferred = std::vector<std::function<void()>>;

    OnlinePageListenerWorker(std::shared_ptr<IDataRepository> dataRepository,
                             std::shared_ptr<Services::IDownloadService> downloadService,
                             std::weak_ptr<Shared::Document::Cloud::IOnlineDocument> onlineDocument, QString documentId,
                             QString pageId, AnnotationHandler annotationChanged, CalibrationHandler calibrationChanged,
                             ResourceHandler resourceChanged);

    void GoToStateNoLock(State newState, Deferred& deferred);
    void CleanUpSubscriptionsNoLock(Deferred& deferred);
    void StartTimerNoLock();
    void StopTimerNoLock();
    Shared::Types::Async::SharedTask<void> OnTimerExpired();
    Shared::Types::Async::SharedTask<void> RunSetup(std::shared_ptr<Setup> setup);
    Shared::Types::Async::SharedTask<bool> IsCancelled(std::shared_ptr<Setup> setup);
    bool IsCancelledNoLock(const std::shared_ptr<Setup>& setup, Deferred& deferred);
    void FailSetupNoLock(const std::shared_ptr<Setup>& setup, std::exception_ptr error, Deferred& deferred);
    void LogState(const QString& message) const;

    static void Run(Deferred& deferred);

    const std::shared_ptr<IDataRepository> _dataRepository;
    const std::shared_ptr<Services::IDownloadService> _downloadService;
    const std::weak_ptr<Shared::Document::Cloud::IOnlineDocument> _document;
    const QString _documentId;
    const QString _pageId;
    const AnnotationHandler _annotationChanged;
    const CalibrationHandler _calibrationChanged;
    const ResourceHandler _resourceChanged;
    const std::shared_ptr<Shared::Types::Async::ITimeSource> _time;

    Shared::Types::Async::AsyncLock<> _lock;
    // Guarded by _lock; _state is also read for logs and tests.
    std::atomic<State> _state{State::NotListening};
    bool _isDisposed = false;
    std::optional<Shared::Types::Async::TaskCompletionSource<bool>> _startTask;
    std::shared_ptr<Setup> _setup;
    std::optional<std::vector<std::function<void()>>> _subscriptions;
    std::optional<Shared::Types::Async::ITimeSource::TimerId> _timer;
};

} // namespace Kestrova::Cloud::Model
