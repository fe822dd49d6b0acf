#pragma once

namespace Kestrova::Services {

// The user's library of saved markups. Only what start-up calls is declared here;
// its owner declares the rest.
class IMarkupLibraryService
{
public:
    virtual ~IMarkupLibraryService() = default;
};

} // namespace Kestrova::Services
