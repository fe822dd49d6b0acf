#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>

#include <chrono>
#include <cstdint>

namespace Kestrova::Services {

// Where usage reports go: screen views, events and timings within one
// session that carries custom dimensions and metrics.
class IAnalyticsService
{
public:
    virtual ~IAnalyticsService() = default;

    virtual void StartSession() = 0;
    virtual void EndSession() = 0;
    virtual void SetDimension(int32_t index, const QString& value) = 0;
    virtual void SetMetric(int32_t index, int64_t value) = 0;
    virtual void TrackScreen(const QString& name) = 0;
    virtual void TrackEvent(const QString& category, const QString& action, const QString& label) = 0;
    virtual void TrackTiming(const QString& category, const QString& variable, std::chrono::milliseconds time,
                             const QString& label) = 0;
    virtual Shared::Types::Async::SharedTask<void> Flush() = 0;
};

} // namespace Kestrova::Services
