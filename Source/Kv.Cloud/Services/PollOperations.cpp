/*
 * Keeps a list of cloud resources fresh by downloading them again at a fixed interval while the
 * cloud's API is available. The public class checks its arguments and forwards to a shared Impl,
 * which owns the list, the timer and the subscription to the cloud state. Availability turns the
 * timer on and off, each tick starts Poll, and both Poll and StartResource download through
 * RefreshOnce. Separate locks guard the list, the set of running downloads and the timer, while an
 * atomic flag admits one cycle at a time.
 */
#include "Kv.Cloud/Services/PollOperations.h"

#include "Kv.Cloud/Exceptions/WebServiceException.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/TimeSource.h"

#include <QList>
#include <QMetaEnum>
#include <QSet>

#include <atomic>
#include <mutex>

namespace Kestrova::Cloud::Services {

namespace {

using Shared::Diagnostics::Logging::LogProperties;
using Shared::Diagnostics::Logging::Logger;

LogProperties PolledResourceProperties(const CloudResource& resource)
{
    LogProperties properties;
    // valueToKey gives null for a value without an enumerator, which fromLatin1 turns into an
    // empty string.
    properties.Add(QStringLiteral("type"),
                   QString::fromLatin1(QMetaEnum::fromType<Enumerations::CloudResourceType>().valueToKey(
                       static_cast<int>(resource.Type))));
    properties.Add(QStringLiteral("documentId"), resource.DocumentId);
    properties.Add(QStringLiteral("pageId"), resource.PageId);
    properties.Add(QStringLiteral("annotationId"), resource.AnnotationId);
    return properties;
}

const QString kPollFailure = QStringLiteral("Failed to download resource");

} // namespace

// Held by shared_ptr because downloads may outlast the PollOperations that started them. Running
// tasks hold a strong pointer, while the timer and state callbacks hold weak ones and do nothing
// once the object is gone.
class PollOperations::Impl final : public std::enable_shared_from_this<Impl>
{
public:
    using Task = Shared::Types::Async::SharedTask<void>;

    Impl(std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
         std::shared_ptr<IDownloadOperations> downloadOperations, std::chrono::milliseconds pollTime)
        : _appCloudState(std::move(appCloudState))
        , _downloadOperations(std::move(downloadOperations))
        , _pollTime(pollTime)
        , _timeSource(Shared::Types::Async::TimeSource::Current())
    {
    }

    // Kept apart from the constructor because weak_from_this is empty until make_shared has
    // finished; callbacks set up there could never reach the object.
    void Start()
    {
        std::weak_ptr<Impl> weak = weak_from_this();
        _onlineChanged = _appCloudState->PropertyChanged.Subscribe([weak](const QString& name) {
            if (name != QStringLiteral("IsAvailableOnlineApi"))
                return;
            if (const auto self = weak.lock())
                self->OnlineChanged();
        });
        // Only the timer starts here. No resource can have been added yet, so a cycle at once
        // would have nothing to download.
        if (_appCloudState->IsAvailableOnlineApi())
            Enable(false);
    }

    void Dispose()
    {
        // The subscription goes first, so that a later change to available does not start the
        // timer again after Disable. A cycle already running is not stopped and works through its
        // copy.
        _onlineChanged = {};
        Disable();
    }

    Task StartResource(CloudResource resource)
    {
        const auto self = shared_from_this();
        {
            // Held just for the append, so a slow first download does not block StopResource or
            // the copy made by Poll.
            auto held = co_await _lock.Lock();
            _cloudResources.append(resource);
        }
        try {
            auto refreshing = RefreshOnce(resource);
            co_await refreshing;
        } catch (const WebServiceException& error) {
            LogProperties properties = PolledResourceProperties(resource);
            if (error.Response()) {
                properties.Add(QStringLiteral("statusCode"), QString::number(error.Response()->StatusCode));
                properties.Add(QStringLiteral("reason"), error.Response()->ReasonPhrase);
            }
            if (!error.Request().CorrelationId.isEmpty())
                properties.Add(QStringLiteral("correlationId"), error.Request().CorrelationId);
            properties.Add(QStringLiteral("isApiAvailable"),
                           _appCloudState->IsAvailableOnlineApi() ? QStringLiteral("True") : QStringLiteral("False"));
            Logger::Write(std::current_exception(), true, kPollFailure, properties);
        }
    }

    Task StopResource(CloudResource resource)
    {
        const auto self = shared_from_this();
        auto held = co_await _lock.Lock();
        // Occurrences are counted by repetition: after two starts the list is [A, A], and one stop
        // leaves [A], which is still polled.
        const auto at = _cloudResources.indexOf(resource);
        if (at >= 0)
            _cloudResources.removeAt(at);
    }

    Task Poll()
    {
        const auto self = shared_from_this();
        bool idle = false;
        // Only the caller that turns the flag from false to true runs a cycle; another gets a task
        // that completes without downloading anything. The strong form matters, as a spurious
        // failure would skip a cycle.
        if (!_cycleRunning.compare_exchange_strong(idle, true))
            co_return;
        // Clears the flag on every way out, including the early return below. If it stayed set, no
        // later cycle could start.
        struct CycleEnd
        {
            std::atomic<bool>& running;
            ~CycleEnd() { running.store(false); }
        } end{_cycleRunning};

        QList<CloudResource> copy;
        {
            auto held = co_await _lock.Lock();
            // The lock is not held during the downloads. A resource stopped in mid-cycle may
            // therefore still be downloaded once more, and one added meanwhile is left to the next
            // cycle.
            copy = _cloudResources;
        }
        for (const auto& resource : copy) {
            try {
                auto refreshing = RefreshOnce(resource);
                co_await refreshing;
            } catch (...) {
                // With the API gone the rest of the cycle is dropped without a log entry, and its
                // return starts a new cycle through Enable. Otherwise the failure is logged and
                // the next resource gets its turn.
                if (!_appCloudState->IsAvailableOnlineApi())
                    co_return;
                Logger::Write(std::current_exception(), true, kPollFailure, PolledResourceProperties(resource));
            }
        }
    }

private:
    // A resource that is being downloaded already is left to that download.
    Task RefreshOnce(CloudResource resource)
    {
        {
            // The test and the insert share one lock, so two flows cannot both claim the resource.
            // It is released before the await.
            std::lock_guard guard(_inFlightMutex);
            if (_inFlight.contains(resource))
                co_return;
            _inFlight.insert(resource);
        }
        // Removes the mark when Refresh throws as well; otherwise the resource would count as
        // being downloaded for good and be skipped from then on. The reference is to the
        // coroutine's own parameter, which outlives this guard.
        struct InFlightEnd
        {
            Impl& impl;
            const CloudResource& resource;
            ~InFlightEnd()
            {
                std::lock_guard guard(impl._inFlightMutex);
                impl._inFlight.remove(resource);
            }
        } end{*this, resource};
        auto refreshing = _downloadOperations->Refresh(resource);
        co_await refreshing;
    }

    void OnlineChanged()
    {
        if (_appCloudState->IsAvailableOnlineApi())
            Enable(true);
        else
            Disable();
    }

    // Runs a cycle at once when asked, the next one an interval later.
    void Enable(bool pollNow)
    {
        {
            std::lock_guard guard(_timerMutex);
            // Enabling twice in a row must not leave two timers, each scheduling its own
            // successor.
            if (_timer != 0)
                _timeSource->Cancel(_timer);
            _enabled = true;
            ScheduleLocked();
        }
        if (pollNow)
            Shared::Types::Async::FireAndForget(Poll(), kPollFailure);
    }

    void Disable()
    {
        std::lock_guard guard(_timerMutex);
        _enabled = false;
        if (_timer != 0)
            _timeSource->Cancel(_timer);
        _timer = 0;
    }

    // The caller holds _timerMutex. One call schedules one tick, and Elapsed calls it again for
    // the next.
    void ScheduleLocked()
    {
        std::weak_ptr<Impl> weak = weak_from_this();
        _timer = _timeSource->Schedule(_pollTime, [weak] {
            if (const auto self = weak.lock())
                self->Elapsed();
        });
    }

    void Elapsed()
    {
        {
            std::lock_guard guard(_timerMutex);
            // A tick may already be under way when Disable cancels the timer; this test keeps it
            // from scheduling another.
            if (!_enabled)
                return;
            // Scheduled before the cycle starts, so ticks do not wait for downloads. At 60000 ms,
            // a cycle started at 60 s that lasts 90 s makes the tick at 120 s a skipped one, and
            // the tick at 180 s starts the next.
            ScheduleLocked();
        }
        Shared::Types::Async::FireAndForget(Poll(), kPollFailure);
    }

    std::shared_ptr<AppData::User::IAppCloudState> _appCloudState;
    std::shared_ptr<IDownloadOperations> _downloadOperations;
    const std::chrono::milliseconds _pollTime;
    // Taken once at construction, so a timer is cancelled on the same source that scheduled it.
    const std::shared_ptr<Shared::Types::Async::ITimeSource> _timeSource;
    Shared::Types::Framework::EventConnection _onlineChanged;

    Shared::Types::Async::AsyncLock<> _lock;
    QList<CloudResource> _cloudResources;

    std::mutex _inFlightMutex;
    QSet<CloudResource> _inFlight;
    std::atomic<bool> _cycleRunning{false};

    std::mutex _timerMutex;
    bool _enabled = false;
    // Zero stands for no timer scheduled. Guarded by _timerMutex, as is _enabled.
    Shared::Types::Async::ITimeSource::TimerId _timer = 0;
};

PollOperations::PollOperations(std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                               std::shared_ptr<IDownloadOperations> downloadOperations,
                               std::chrono::milliseconds pollTime)
{
    // Checked before Impl exists, because Start uses the cloud state without a test of its own.
    if (!appCloudState)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("appCloudState"));
    if (!downloadOperations)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("downloadOperations"));
    _impl = std::make_shared<Impl>(std::move(appCloudState), std::move(downloadOperations), pollTime);
    _impl->Start();
}

PollOperations::~PollOperations()
{
    _impl->Dispose();
}

Shared::Types::Async::SharedTask<void> PollOperations::StartResource(CloudResource resource)
{
    return _impl->StartResource(std::move(resource));
}

Shared::Types::Async::SharedTask<void> PollOperations::StopResource(CloudResource resource)
{
    return _impl->StopResource(std::move(resource));
}

Shared::Types::Async::SharedTask<void> PollOperations::Poll()
{
    return _impl->Poll();
}

} // namespace Kestrova::Cloud::Services
