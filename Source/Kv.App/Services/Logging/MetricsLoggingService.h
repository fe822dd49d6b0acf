/*
 * A logging sink that keeps no log of its own: it picks entries by kind and forwards them to a
 * shared receiver of metric events. The selection happens inside Write.
 */
#pragma once

#include "Kv.App/Services/Contracts/IMetricEvents.h"
#include "Kv.Shared.Diagnostics/Logging/ILoggingService.h"

#include <memory>

namespace Kestrova::Services::Logging {

// Warnings, errors and every logged exception as metric events.
class MetricsLoggingService final : public Shared::Diagnostics::Logging::ILoggingService
{
public:
    explicit MetricsLoggingService(std::shared_ptr<IMetricEvents> metricEvents);

    Shared::Diagnostics::Logging::SeverityLevel MinimumLevel() const override
    {
        // No higher floor is stated here, because Write does its own choosing by level.
        return Shared::Diagnostics::Logging::SeverityLevel::Verbose;
    }
    void Write(Shared::Diagnostics::Logging::SeverityLevel level, const QString& message,
               const Shared::Diagnostics::Logging::LogProperties* properties, const QString& filePath,
               const QString& member, int lineNumber) override;
    void Write(const std::exception_ptr& exception, bool isHandled, const QString& otherInfo,
               const Shared::Diagnostics::Logging::LogProperties* properties, const QString& filePath,
               const QString& member, int lineNumber) override;
    // Metric events carry no context, so the values are discarded.
    void SetContext(const QString&, const QVariant&) override {}

private:
    // Not null once construction succeeds; shared ownership keeps the receiver alive as long as
    // this sink.
    std::shared_ptr<IMetricEvents> _metricEvents;
};

} // namespace Kestrova::Services::Logging
