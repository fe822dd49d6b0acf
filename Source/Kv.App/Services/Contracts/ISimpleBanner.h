#pragma once

#include "Kv.App/Services/Contracts/IBannerStackViewable.h"
#include "Kv.App/Services/Contracts/SimpleBannerConfiguration.h"

namespace Kestrova::Services {

// A banner made from a configuration, which a later one updates in place.
class ISimpleBanner : public IBannerStackViewable
{
public:
    virtual void UpdateFrom(const SimpleBannerConfiguration& configuration) = 0;
};

} // namespace Kestrova::Services
