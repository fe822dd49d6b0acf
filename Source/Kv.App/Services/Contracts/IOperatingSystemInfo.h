#pragma once

namespace Kestrova::Services {

// Facts about the device and operating system. Only what start-up calls is declared here;
// its owner declares the rest.
class IOperatingSystemInfo
{
public:
    virtual ~IOperatingSystemInfo() = default;

    // Whether a touch screen is present.
    virtual bool HasTouch() const = 0;
};

} // namespace Kestrova::Services
