#pragma once

namespace Kestrova::Services {

// The PDF back-end's file service. Only what start-up calls is declared here;
// its owner declares the rest.
class IPdfFileService
{
public:
    virtual ~IPdfFileService() = default;
};

} // namespace Kestrova::Services
