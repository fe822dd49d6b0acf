#pragma once

#include "Kv.DataModel.Win10/Services/OperatingSystemInfo/IOperatingSystemInfo.h"
#include "Kv.DataModel/Services/CampaignService/GenericCampaignEvent.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <vector>

namespace Kestrova::Services::CampaignService {

// A client's outgoing requests, held in memory while the device is offline
// and sent in batches on the thread pool while it is online. A failed
// request goes back to the tail and is tried again, at most MaxAttempts
// times more; passes that failed wait before the next, from FirstBackOff
// doubling to LastBackOff, so an outage does not spend every try at once.
// Create it with Create: the purges hold the queue while they run.
template <typename T>
class CampaignBackgroundQueue : public std::enable_shared_from_this<CampaignBackgroundQueue<T>>
{
public:
    using Item = std::shared_ptr<T>;
    using Batch = std::vector<Item>;
    // May next join the batch being built.
    using ShouldQueue = std::function<bool(const Item& next, const Batch& batch)>;
    // Sends a batch; yields the requests that failed.
    using Process = std::function<Shared::Types::Async::SharedTask<Batch>(Batch batch)>;

    static constexpr std::size_t Capacity = 1000;
    static constexpr int MaxAttempts = 10;
    static constexpr std::chrono::milliseconds FirstBackOff{1000};
    static constexpr std::chrono::milliseconds LastBackOff{5 * 60 * 1000};

    static std::shared_ptr<CampaignBackgroundQueue> Create(std::shared_ptr<IOperatingSystemInfo> info, ShouldQueue shouldQueue,
                                                           Process process)
    {
        std::shared_ptr<CampaignBackgroundQueue> queue(
            new CampaignBackgroundQueue(std::move(info), std::move(shouldQueue), std::move(process)));
        std::weak_ptr<CampaignBackgroundQueue> weak = queue;
        queue->_connectivity = queue->_info->HasInternetConnectionChanged.Subscribe([weak](IOperatingSystemInfo*) {
            if (auto self = weak.lock())
                self->OnHasInternetConnectionChanged();
        });
        return queue;
    }

    CampaignBackgroundQueue(const CampaignBackgroundQueue&) = delete;
    CampaignBackgroundQueue& operator=(const CampaignBackgroundQueue&) = delete;

    // Queues item; the task ends with the purge it started, else at once.
    Shared::Types::Async::SharedTask<void> Enqueue(Item item)
    {
        std::optional<Shared::Types::Async::TaskCompletionSource<void>> started;
        {
            std::lock_guard lock(_mutex);
            if (_closed)
                return Completed();
            _queue.push_back(std::move(item));
            while (_queue.size() > Capacity)
                _queue.pop_front();
            started = StartLocked();
        }
        if (!started)
            return Completed();
        return PurgeQueue(this->shared_from_this(), *started, QStringLiteral("Failed to PurgeQueue"));
    }

    // Ends when the last purge has, or after maxDelay, whichever is first;
    // at once when no purge was ever started.
    Shared::Types::Async::SharedTask<void> Flush(std::chrono::milliseconds maxDelay)
    {
        std::optional<Shared::Types::Async::TaskCompletionSource<void>> completion;
        {
            std::lock_guard lock(_mutex);
            completion = _completion;
        }
        if (!completion || completion->Task().IsCompleted())
            return Completed();
        Shared::Types::Async::TaskCompletionSource<void> either;
        auto time = Shared::Types::Async::TimeSource::Current();
        const auto timer = time->Schedule(maxDelay, [either] { either.TrySetResult(); });
        Relay(completion->Task(), either, time, timer);
        return either.Task();
    }

    // Takes out everything waiting (consent was withdrawn).
    Batch Clear()
    {
        std::lock_guard lock(_mutex);
        Batch taken(_queue.begin(), _queue.end());
        _queue.clear();
        return taken;
    }

    std::size_t Count() const
    {
        std::lock_guard lock(_mutex);
        return _queue.size();
    }

    bool IsPurging() const
    {
        std::lock_guard lock(_mutex);
        return _purging;
    }

    // Stops queueing, cancels a back-off and waits, within bound, for the
    // purge under way: its client goes away after this.
    void Close(std::chrono::milliseconds bound = std::chrono::seconds(20))
    {
        {
            std::lock_guard lock(_mutex);
            _closed = true;
        }
        // Outside the lock: a cancelled back-off may resume the purge here.
        _stop.request_stop();
        std::unique_lock lock(_mutex);
        _idle.wait_for(lock, bound, [this] { return !_purging; });
    }

private:
    CampaignBackgroundQueue(std::shared_ptr<IOperatingSystemInfo> info, ShouldQueue shouldQueue, Process process)
        : _info(std::move(info))
        , _shouldQueue(std::move(shouldQueue))
        , _process(std::move(process))
    {
    }

    static Shared::Types::Async::SharedTask<void> Completed()
    {
        Shared::Types::Async::TaskCompletionSource<void> done;
        done.TrySetResult();
        return done.Task();
    }

    static Shared::Types::Async::SharedTask<void> Relay(Shared::Types::Async::SharedTask<void> task,
                                                        Shared::Types::Async::TaskCompletionSource<void> either,
                                                        std::shared_ptr<Shared::Types::Async::ITimeSource> time,
                                                        Shared::Types::Async::ITimeSource::TimerId timer)
    {
        try {
            co_await task;
        } catch (...) {
        }
        time->Cancel(timer);
        either.TrySetResult();
    }

    // Every purge gets a completion, so Flush can wait for any of them.
    std::optional<Shared::Types::Async::TaskCompletionSource<void>> StartLocked()
    {
        if (_purging || _closed || !_info->HasInternetConnection())
            return std::nullopt;
        _purging = true;
        _completion = Shared::Types::Async::TaskCompletionSource<void>();
        return _completion;
    }

    void OnHasInternetConnectionChanged()
    {
        std::optional<Shared::Types::Async::TaskCompletionSource<void>> started;
        {
            std::lock_guard lock(_mutex);
            if (!_queue.empty())
                started = StartLocked();
        }
        if (started)
            PurgeQueue(this->shared_from_this(), *started,
                       QStringLiteral("Failed to PurgeQueue after InternetConnectionChanged"));
    }

    static Shared::Types::Async::SharedTask<void> PurgeQueue(std::shared_ptr<CampaignBackgroundQueue> self,
                                                             Shared::Types::Async::TaskCompletionSource<void> done,
                                                             QString failure)
    {
        co_await Shared::Types::Async::ResumeOnThreadPool();
        try {
            co_await self->PurgePasses();
        } catch (const Shared::Types::Async::OperationCanceledException&) {
            // Closed during a back-off.
        } catch (...) {
            // A failure the client did not catch must not stall the queue.
            Shared::Diagnostics::Logging::Logger::WithException(std::current_exception()).AsError(failure).Write();
        }
        {
            // Cleared here too when the passes ended by a failure.
            std::lock_guard lock(self->_mutex);
            self->_purging = false;
        }
        self->_idle.notify_all();
        done.TrySetResult();
    }

    Shared::Types::Async::SharedTask<void> PurgePasses()
    {
        auto backOff = FirstBackOff;
        while (true) {
            Batch batch;
            {
                std::lock_guard lock(_mutex);
                if (_queue.empty() || _closed || !_info->HasInternetConnection()) {
                    _purging = false;
                    co_return;
                }
                while (!_queue.empty() && (batch.empty() || _shouldQueue(_queue.front(), batch))) {
                    batch.push_back(std::move(_queue.front()));
                    _queue.pop_front();
                }
            }
            Batch failed;
            try {
                failed = co_await _process(batch);
            } catch (const Shared::Types::Async::OperationCanceledException&) {
                throw;
            } catch (...) {
                failed = batch;
                Shared::Diagnostics::Logging::Logger::WithException(std::current_exception())
                    .AsError(QStringLiteral("Failed to send a campaign batch"))
                    .Write();
            }
            bool requeued = false;
            {
                std::lock_guard lock(_mutex);
                for (auto& event : failed) {
                    if (event && event->CountFailure() < MaxAttempts) {
                        _queue.push_back(std::move(event));
                        requeued = true;
                    }
                }
                while (_queue.size() > Capacity)
                    _queue.pop_front();
            }
            if (!requeued) {
                backOff = FirstBackOff;
                continue;
            }
            co_await Shared::Types::Async::Delay(backOff, _stop.get_token());
            backOff = std::min(backOff * 2, LastBackOff);
        }
    }

    std::shared_ptr<IOperatingSystemInfo> _info;
    ShouldQueue _shouldQueue;
    Process _process;
    Shared::Types::Framework::EventConnection _connectivity;

    mutable std::mutex _mutex;
    std::condition_variable _idle;
    std::deque<Item> _queue;
    bool _purging = false;
    bool _closed = false;
    std::optional<Shared::Types::Async::TaskCompletionSource<void>> _completion;
    std::stop_source _stop;
};

} // namespace Kestrova::Services::CampaignService
