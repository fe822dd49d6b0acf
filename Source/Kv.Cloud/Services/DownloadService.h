#pragma once

#include "Kv.Cloud/Services/IDownloadOperations.h"
#include "Kv.Cloud/Services/IDownloadService.h"
#include "Kv.Cloud/Services/IPollOperations.h"
#include "Kv.Cloud/Services/ISocketOperations.h"

#include <QHash>

#include <cstdint>
#include <memory>
#include <mutex>

namespace Kestrova::Cloud::Services {

// Counts the registrations of each resource: the first starts its live
// updates, at the notification connection when it takes the kind and at
// the poller otherwise; the last release stops them. The starts and stops
// of one resource run one after another in the order of the count changes
// that asked for them, so a registration right after the last release
// never ends stopped.
class DownloadService final : public IDownloadService, public std::enable_shared_from_this<DownloadService>
{
public:
    template <typename T>
    using Task = Shared::Types::Async::SharedTask<T>;

    // Throws ArgumentNullException naming "pollOperations",
    // "socketOperations" or "downloadOperations".
    DownloadService(std::shared_ptr<IPollOperations> pollOperations,
                    std::shared_ptr<ISocketOperations> socketOperations,
                    std::shared_ptr<IDownloadOperations> downloadOperations);

    // A failed start takes the count back down and reaches the caller.
    Task<std::shared_ptr<DownloadRegistration>> Register(CloudResource resource) override;
    Task<void> Refresh(CloudResource resource) override;
    // A copy: later registrations do not change it.
    QHash<CloudResource, std::int32_t> GetRegisteredResources() const override;

    // Lowers the count; the change to zero stops the live updates.
    Task<void> Unregister(CloudResource resource);

private:
    struct Queued
    {
        Task<void> Operation;
        std::uint64_t Id = 0;
    };

    // Under _lock: the start or stop runs once whatever was queued before it
    // for this resource has ended.
    Task<void> EnqueueLocked(const CloudResource& resource, bool start);
    Task<void> RunAfter(Task<void> previous, CloudResource resource, bool start, std::uint64_t id);
    Task<void> StartResource(CloudResource resource);
    Task<void> StopResource(CloudResource resource);

    std::shared_ptr<IPollOperations> _pollOperations;
    std::shared_ptr<ISocketOperations> _socketOperations;
    std::shared_ptr<IDownloadOperations> _downloadOperations;

    mutable std::mutex _lock;
    QHash<CloudResource, std::int32_t> _registeredResources;
    QHash<CloudResource, Queued> _queues;
    std::uint64_t _nextQueued = 1;
};

} // namespace Kestrova::Cloud::Services
