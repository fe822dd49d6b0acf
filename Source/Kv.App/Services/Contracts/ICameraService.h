#pragma once

namespace Kestrova::Services {

// Pictures from the device's camera. Only what start-up calls is declared here;
// its owner declares the rest.
class ICameraService
{
public:
    virtual ~ICameraService() = default;
};

} // namespace Kestrova::Services
