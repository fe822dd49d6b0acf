#pragma once

#include "Kv.DataModel/Services/Analytics/IAnalyticsService.h"
#include "Kv.Shared.Diagnostics/Logging/SeverityLevel.h"

namespace Kestrova::Services {

// Formats a line for each call and prints nothing: for looking at calls
// under a debugger. Start-up never picks it.
class DebugAnalyticsService final : public IAnalyticsService
{
public:
    DebugAnalyticsService(bool isEnabled, Shared::Diagnostics::Logging::SeverityLevel minimum)
        : IsEnabled(isEnabled), MinimumLevel(minimum)
    {
    }

    void StartSession() override {}
    void EndSession() override {}
    void SetDimension(int32_t index, const QString& value) override;
    void SetMetric(int32_t index, int64_t value) override;
    void TrackScreen(const QString& name) override;
    void TrackEvent(const QString& category, const QString& action, const QString& label) override;
    void TrackTiming(const QString& category, const QString& variable, std::chrono::milliseconds time,
                     const QString& label) override;
    Shared::Types::Async::SharedTask<void> Flush() override { co_return; }

    bool IsEnabled;
    Shared::Diagnostics::Logging::SeverityLevel MinimumLevel;
    // The last line formatted.
    QString LastLine;

private:
    void Print(const QString& line) { LastLine = line; }
};

} // namespace Kestrova::Services
