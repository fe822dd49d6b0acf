#include "Kv.Cloud/Services/DownloadService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

namespace Kestrova::Cloud::Services {

namespace {

template <typename T>
std::shared_ptr<T> RequiredOperations(std::shared_ptr<T> service, const char* name)
{
    if (!service)
        throw Shared::Diagnostics::ArgumentNullException(QString::fromLatin1(name));
    return service;
}

} // namespace

DownloadService::DownloadService(std::shared_ptr<IPollOperations> pollOperations,
                                 std::shared_ptr<ISocketOperations> socketOperations,
                                 std::shared_ptr<IDownloadOperations> downloadOperations)
    : _pollOperations(RequiredOperations(std::move(pollOperations), "pollOperations"))
    , _socketOperations(RequiredOperations(std::move(socketOperations), "socketOperations"))
    , _downloadOperations(RequiredOperations(std::move(downloadOperations), "downloadOperations"))
{
}

DownloadService::Task<std::shared_ptr<DownloadRegistration>> DownloadService::Register(CloudResource resource)
{
    const auto self = weak_from_this().lock();
    Task<void> starting;
    {
        std::lock_guard guard(_lock);
        const std::int32_t count = ++_registeredResources[resource];
        if (count == 1)
            starting = EnqueueLocked(resource, true);
    }
    if (starting.IsValid()) {
        try {
            co_await starting;
        } catch (...) {
            // The resource never started: the count goes back, so the next
            // registration starts it again. Holders that came in meanwhile
            // still want it, so it is queued to start for them.
            Task<void> retry;
            {
                std::lock_guard guard(_lock);
                const auto entry = _registeredResources.find(resource);
                if (entry != _registeredResources.end()) {
                    if (--entry.value() < 1)
                        _registeredResources.erase(entry);
                    else
                        retry = EnqueueLocked(resource, true);
                }
            }
            if (retry.IsValid())
                Shared::Types::Async::FireAndForget(std::move(retry), QStringLiteral("Failed to start a resource"));
            throw;
        }
    }
    std::weak_ptr<DownloadService> weak = weak_from_this();
    co_return std::make_shared<DownloadRegistration>([weak, resource] {
        if (const auto service = weak.lock())
            Shared::Types::Async::FireAndForget(service->Unregister(resource),
                                                QStringLiteral("Failed to stop a resource"));
    });
}

DownloadService::Task<void> DownloadService::Unregister(CloudResource resource)
{
    const auto self = weak_from_this().lock();
    Task<void> stopping;
    {
        std::lock_guard guard(_lock);
        const auto entry = _registeredResources.find(resource);
        if (entry == _registeredResources.end())
            co_return;
        if (--entry.value() < 1) {
            _registeredResources.erase(entry);
            stopping = EnqueueLocked(resource, false);
        }
    }
    if (stopping.IsValid())
        co_await stopping;
}

DownloadService::Task<void> DownloadService::Refresh(CloudResource resource)
{
    auto refreshing = _downloadOperations->Refresh(std::move(resource));
    co_await refreshing;
}

QHash<CloudResource, std::int32_t> DownloadService::GetRegisteredResources() const
{
    std::lock_guard guard(_lock);
    return _registeredResources;
}

DownloadService::Task<void> DownloadService::EnqueueLocked(const CloudResource& resource, bool start)
{
    Queued& queued = _queues[resource];
    const std::uint64_t id = _nextQueued++;
    queued.Operation = RunAfter(queued.Operation, resource, start, id);
    queued.Id = id;
    return queued.Operation;
}

DownloadService::Task<void> DownloadService::RunAfter(Task<void> previous, CloudResource resource, bool start,
                                                      std::uint64_t id)
{
    // Stops still run after the last handle and its owner have let go.
    const auto self = weak_from_this().lock();
    // Off the caller's thread at once: nothing of it runs under the lock.
    co_await Shared::Types::Async::ResumeOnThreadPool();
    if (previous.IsValid()) {
        try {
            co_await previous;
        } catch (...) {
            // Its own caller hears of that failure.
        }
    }
    std::exception_ptr failure;
    try {
        auto run = start ? StartResource(resource) : StopResource(resource);
        co_await run;
    } catch (...) {
        failure = std::current_exception();
    }
    {
        std::lock_guard guard(_lock);
        const auto entry = _queues.find(resource);
        if (entry != _queues.end() && entry->Id == id)
            _queues.erase(entry);
    }
    if (failure)
        std::rethrow_exception(failure);
}

DownloadService::Task<void> DownloadService::StartResource(CloudResource resource)
{
    if (_socketOperations->CanHandle(resource)) {
        auto starting = _socketOperations->StartResource(std::move(resource));
        co_await starting;
    } else {
        auto starting = _pollOperations->StartResource(std::move(resource));
        co_await starting;
    }
}

DownloadService::Task<void> DownloadService::StopResource(CloudResource resource)
{
    if (_socketOperations->CanHandle(resource)) {
        auto stopping = _socketOperations->StopResource(std::move(resource));
        co_await stopping;
    } else {
        auto stopping = _pollOperations->StopResource(std::move(resource));
        co_await stopping;
    }
}

} // namespace Kestrova::Cloud::Services
