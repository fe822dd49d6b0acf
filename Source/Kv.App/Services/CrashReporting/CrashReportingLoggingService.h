#pragma once

#include "Kv.App/Services/CrashReporting/ICrashReportingAnalyticsWrapper.h"
#include "Kv.Shared.Diagnostics/Logging/ILoggingService.h"

#include <memory>

namespace Kestrova::Services::CrashReporting {

// Error and Critical log entries as reporting events named by their message.
// Names, values and the number of properties are bounded: a message or a
// caller's table may be of any size.
class CrashReportingLoggingService final : public Shared::Diagnostics::Logging::ILoggingService
{
public:
    static constexpr qsizetype MaxNameLength = 256;
    static constexpr qsizetype MaxValueLength = 125;
    static constexpr std::size_t MaxProperties = 20;

    // Throws ArgumentNullException ("analytics") for none.
    explicit CrashReportingLoggingService(std::shared_ptr<ICrashReportingAnalyticsWrapper> analytics);

    Shared::Diagnostics::Logging::SeverityLevel MinimumLevel() const override
    {
        return Shared::Diagnostics::Logging::SeverityLevel::Error;
    }
    void Write(Shared::Diagnostics::Logging::SeverityLevel level, const QString& message,
               const Shared::Diagnostics::Logging::LogProperties* properties, const QString& filePath,
               const QString& member, int lineNumber) override;
    void Write(const std::exception_ptr&, bool, const QString&, const Shared::Diagnostics::Logging::LogProperties*,
               const QString&, const QString&, int) override
    {
    }
    void SetContext(const QString&, const QVariant&) override {}

private:
    std::shared_ptr<ICrashReportingAnalyticsWrapper> _analytics;
};

} // namespace Kestrova::Services::CrashReporting
