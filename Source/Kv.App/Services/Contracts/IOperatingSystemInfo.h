#pragma once

namespace Kestrova::Services {

// Facts about the device and operating system. Only what start-up calls is declared here;
// its owner declares the rest.
class IOperatingSystemInfo
{
public:
    virtual ~IOperatingSystemInfo() = default;
};

} // namespace Kestrova::Services
