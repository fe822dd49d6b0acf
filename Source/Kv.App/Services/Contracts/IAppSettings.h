#pragma once

namespace Kestrova::Services {

// The settings store. Only what start-up calls is declared here; its owner
// declares the rest.
class IAppSettings
{
public:
    virtual ~IAppSettings() = default;

    // Every setting back to its default.
    virtual void DoReset() = 0;
};

} // namespace Kestrova::Services
