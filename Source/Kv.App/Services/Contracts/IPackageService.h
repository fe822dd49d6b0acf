#pragma once

namespace Kestrova::Services {

// What the installed package says about itself. Only what start-up calls is declared here;
// its owner declares the rest.
class IPackageService
{
public:
    virtual ~IPackageService() = default;
};

} // namespace Kestrova::Services
