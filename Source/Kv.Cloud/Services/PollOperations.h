#pragma once

#include "Kv.Cloud/Services/IDownloadOperations.h"
#include "Kv.Cloud/Services/IPollOperations.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"

#include <chrono>
#include <memory>

namespace Kestrova::Cloud::Services {

// Downloads every polled resource again on a repeating timer while the cloud
// is available, and once at once when it becomes available. A tick that comes
// while the last cycle still runs is skipped, and a resource already being
// downloaded is not asked for a second time, so a slow service cannot pile
// up cycles. The timer runs on the current time source.
class PollOperations final : public IPollOperations
{
public:
    static constexpr std::chrono::milliseconds DefaultPollTime{60000};

    // Throws ArgumentNullException naming "appCloudState" or "downloadOperations".
    PollOperations(std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                   std::shared_ptr<IDownloadOperations> downloadOperations,
                   std::chrono::milliseconds pollTime = DefaultPollTime);
    ~PollOperations() override;
    PollOperations(const PollOperations&) = delete;
    PollOperations& operator=(const PollOperations&) = delete;

    // Adds one occurrence and downloads it at once; a failure of the service
    // is logged and the resource stays polled, any other reaches the caller.
    Shared::Types::Async::SharedTask<void> StartResource(CloudResource resource) override;
    // Removes one occurrence; nothing when there is none.
    Shared::Types::Async::SharedTask<void> StopResource(CloudResource resource) override;

    // One cycle over a copy of the list, unless one runs already.
    Shared::Types::Async::SharedTask<void> Poll();

    class Impl;

private:
    std::shared_ptr<Impl> _impl;
};

} // namespace Kestrova::Cloud::Services
