#pragma once

#include "Kv.App/Services/Contracts/IMetricEvents.h"

namespace Kestrova::Services {

// The metric events with the switch that lets most of them through.
class IMetricsService : public virtual IMetricEvents
{
public:
    // Off from construction until the feature flag is read; the start-up
    // reports pass whatever it says.
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
};

// One destination of the metric events.
class IMetricsPlatform : public virtual IMetricEvents
{
};

} // namespace Kestrova::Services
