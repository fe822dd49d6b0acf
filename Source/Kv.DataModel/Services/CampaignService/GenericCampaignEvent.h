#pragma once

#include <atomic>
#include <cstdint>

namespace Kestrova::Services::CampaignService {

// A request a client queued; Attempts counts its failed sends.
class GenericCampaignEvent
{
public:
    virtual ~GenericCampaignEvent() = default;

    std::int32_t Attempts() const { return _attempts.load(); }
    // The value before the step.
    std::int32_t CountFailure() { return _attempts.fetch_add(1); }

private:
    std::atomic<std::int32_t> _attempts{0};
};

} // namespace Kestrova::Services::CampaignService
