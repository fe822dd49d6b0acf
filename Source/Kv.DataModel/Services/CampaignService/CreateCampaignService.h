/*
 * Declares the factory that hides the concrete clients and the aggregator from its callers, who
 * see only ICampaignService. Forward declarations suffice because the signature merely passes
 * shared pointers to those types. The credentials and the anonymous id are neighbouring QString
 * parameters, so a swapped pair still compiles.
 */
#pragma once

#include "Kv.DataModel/Services/CampaignService/ICampaignService.h"

#include <memory>

namespace Kestrova::Services {
class IOperatingSystemInfo;
class IPackageService;
namespace Telemetry {
class TelemetryTransport;
}
} // namespace Kestrova::Services

namespace Kestrova::Services::CampaignService {

// The event client, then the profile client, both over transport.
std::shared_ptr<ICampaignService> CreateCampaignService(std::shared_ptr<IOperatingSystemInfo> operatingSystemInfo,
                                                        std::shared_ptr<IPackageService> packageService,
                                                        std::shared_ptr<Telemetry::TelemetryTransport> transport,
                                                        const QString& eventsApiKey, const QString& profilesAuthToken,
                                                        const QString& anonymousId);

} // namespace Kestrova::Services::CampaignService
