#pragma once

namespace Kestrova::Services {

// Campaign events. Only what start-up calls is declared here;
// its owner declares the rest.
class ICampaign
{
public:
    virtual ~ICampaign() = default;
};

} // namespace Kestrova::Services
