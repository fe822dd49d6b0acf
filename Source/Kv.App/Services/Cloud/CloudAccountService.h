#pragma once

#include "Kv.App/Services/Cloud/ICloudAccountService.h"

#include <memory>

namespace Kestrova::Cloud::Services {
class IApiVersionService;
class IWebService;
} // namespace Kestrova::Cloud::Services

namespace Kestrova::Services {

// Sends profile updates to the sign-in service, which keeps the profile.
class CloudAccountService final : public ICloudAccountService
{
public:
    // Throws ArgumentNullException ("apiVersionService", "webService").
    CloudAccountService(std::shared_ptr<::Kestrova::Cloud::Services::IApiVersionService> apiVersionService,
                        std::shared_ptr<::Kestrova::Cloud::Services::IWebService> webService);

    // One POST of the record as camel-case JSON to "<sign-in address>/profile".
    QCoro::Task<void> UpdateProfile(::Kestrova::Cloud::Data::Account::ProfileUpdateDto profile) override;

private:
    std::shared_ptr<::Kestrova::Cloud::Services::IApiVersionService> _apiVersionService;
    std::shared_ptr<::Kestrova::Cloud::Services::IWebService> _webService;
};

} // namespace Kestrova::Services
