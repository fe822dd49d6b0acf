#pragma once

#include "Kv.Cloud/Services/CloudResource.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QHash>

#include <cstdint>
#include <functional>
#include <memory>

namespace Kestrova::Cloud::Services {

// Keeps a registered resource current while the registration lives:
// disposing of it, or dropping the last reference, ends that once.
class DownloadRegistration
{
public:
    // An empty release keeps nothing.
    explicit DownloadRegistration(std::function<void()> release = {}) : _release(std::move(release)) {}
    DownloadRegistration(const DownloadRegistration&) = delete;
    DownloadRegistration& operator=(const DownloadRegistration&) = delete;
    ~DownloadRegistration() { Dispose(); }

    void Dispose()
    {
        auto release = std::move(_release);
        _release = nullptr;
        if (release)
            release();
    }

private:
    std::function<void()> _release;
};

// The one door through which the application asks for cloud data to be
// kept current. Only what its callers use so far is declared; its owner
// declares the rest.
class IDownloadService
{
public:
    virtual ~IDownloadService() = default;

    virtual ::Kestrova::Shared::Types::Async::SharedTask<std::shared_ptr<DownloadRegistration>>
    Register(CloudResource resource) = 0;

    // Fetches the resource once into the cloud cache, whose streams then
    // tell what changed. A service that fetches nothing completes at once.
    virtual ::Kestrova::Shared::Types::Async::SharedTask<void> Refresh(CloudResource /*resource*/) { co_return; }

    // The resources kept current now, each with its count of registrations.
    // A service that keeps nothing has none.
    virtual QHash<CloudResource, std::int32_t> GetRegisteredResources() const { return {}; }
};

} // namespace Kestrova::Cloud::Services
