#pragma once

#include "Kv.DataModel/Services/CampaignService/GenericCampaignEvent.h"

#include <nlohmann/json.hpp>

namespace Kestrova::Services::CampaignService {

// A queued request of the event client: an identification or one event.
class AmplitudeEvent : public GenericCampaignEvent
{
};

// "user_id", "device_id", "user_properties".
class AmplitudeIdentifyEvent final : public AmplitudeEvent
{
public:
    explicit AmplitudeIdentifyEvent(nlohmann::ordered_json identification)
        : Identification(std::move(identification))
    {
    }
    const nlohmann::ordered_json Identification;
};

// One event object of an upload, its thirty-five members in order.
class AmplitudeTrackEvent final : public AmplitudeEvent
{
public:
    explicit AmplitudeTrackEvent(nlohmann::ordered_json event)
        : Event(std::move(event))
    {
    }
    const nlohmann::ordered_json Event;
};

} // namespace Kestrova::Services::CampaignService
