#pragma once

namespace Kestrova::Cloud::Services {

// Sends the user's own pending data (signatures) in the background; it
// works from its creation on and offers nothing to call.
class IUserDataUploadService
{
public:
    virtual ~IUserDataUploadService() = default;
};

} // namespace Kestrova::Cloud::Services
