/*
 * Builds the campaign service: two clients in a list, handed to an aggregator that is returned as
 * the interface. Both clients share one transport and one operating-system source, and both
 * receive the anonymous id; the events key goes to the first, the profiles token to the second.
 */
#include "Kv.DataModel/Services/CampaignService/CreateCampaignService.h"

#include "Kv.DataModel/Services/CampaignService/Amplitude/AmplitudeClient.h"
#include "Kv.DataModel/Services/CampaignService/CampaignClientAggregatorService.h"
#include "Kv.DataModel/Services/CampaignService/Vero/VeroClient.h"

namespace Kestrova::Services::CampaignService {

std::shared_ptr<ICampaignService> CreateCampaignService(std::shared_ptr<IOperatingSystemInfo> operatingSystemInfo,
                                                        std::shared_ptr<IPackageService> packageService,
                                                        std::shared_ptr<Telemetry::TelemetryTransport> transport,
                                                        const QString& eventsApiKey, const QString& profilesAuthToken,
                                                        const QString& anonymousId)
{
    std::vector<std::shared_ptr<ICampaignClient>> clients;
    // The two shared pointers used again below are copied here, and only packageService, which has
    // no later use, is moved. Moving the others already here would leave the second client with
    // null pointers.
    clients.push_back(std::make_shared<AmplitudeClient>(operatingSystemInfo, std::move(packageService), transport,
                                                        eventsApiKey, anonymousId));
    clients.push_back(std::make_shared<Vero::VeroClient>(std::move(operatingSystemInfo), std::move(transport),
                                                         profilesAuthToken, anonymousId));
    return std::make_shared<CampaignClientAggregatorService>(std::move(clients));
}

} // namespace Kestrova::Services::CampaignService
