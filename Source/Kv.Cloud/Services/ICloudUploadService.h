#pragma once

namespace Kestrova::Cloud::Services {

// Sends the local changes of cloud documents in the background; it works
// from its creation on and offers nothing to call.
class ICloudUploadService
{
public:
    virtual ~ICloudUploadService() = default;
};

} // namespace Kestrova::Cloud::Services
