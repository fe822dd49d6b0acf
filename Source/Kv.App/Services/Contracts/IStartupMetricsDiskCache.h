#pragma once

namespace Kestrova::Services {

// Start-up timings kept on disk between runs. Only what start-up calls is declared here;
// its owner declares the rest.
class IStartupMetricsDiskCache
{
public:
    virtual ~IStartupMetricsDiskCache() = default;
};

} // namespace Kestrova::Services
