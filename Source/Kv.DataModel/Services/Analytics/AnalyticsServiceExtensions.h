/*
 * Free functions that turn the analytics enumerations into the plain index and text that
 * IAnalyticsService takes, so callers need no casts of their own.
 */
#pragma once

#include "Kv.DataModel/Enumerations/Enums.h"
#include "Kv.DataModel/Services/Analytics/AnalyticsDimension.h"
#include "Kv.DataModel/Services/Analytics/IAnalyticsService.h"

#include <QMetaEnum>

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

// The category travels as its member's name.
inline QString AnalyticsCategoryName(Enumerations::AnalyticsCategory category)
{
    // valueToKey gives null for a number that no member has, and fromLatin1 makes that an empty
    // string. Renaming a member of the enumeration changes the reported category.
    return QString::fromLatin1(
        QMetaEnum::fromType<Enumerations::AnalyticsCategory>().valueToKey(static_cast<int>(category)));
}

inline void TrackEvent(IAnalyticsService& service, Enumerations::AnalyticsCategory category, const QString& action,
                       const QString& label)
{
    service.TrackEvent(AnalyticsCategoryName(category), action, label);
}

} // namespace Kestrova::Services
