#pragma once

#include "Kv.DataModel/Services/Analytics/AnalyticsDimension.h"
#include "Kv.DataModel/Services/Analytics/IAnalyticsService.h"

namespace Kestrova::Services {

inline void SetDimension(IAnalyticsService& service, int32_t index, const QString& value)
{
    service.SetDimension(index, value);
}

// Reports under the dimension's index.
inline void SetDimension(IAnalyticsService& service, AnalyticsDimension dimension, const QString& value)
{
    service.SetDimension(static_cast<int32_t>(dimension), value);
}

} // namespace Kestrova::Services
