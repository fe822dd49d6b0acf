#pragma once

namespace Kestrova::Services {

// The flyouts a window has open. Its owner declares the other members.
class IFlyoutManager
{
public:
    virtual ~IFlyoutManager() = default;

    virtual void CloseOpenFlyouts() = 0;
};

} // namespace Kestrova::Services
