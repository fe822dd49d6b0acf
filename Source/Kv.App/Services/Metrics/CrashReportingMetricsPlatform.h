#pragma once

#include "Kv.App/Services/Contracts/IMetricsService.h"
#include "Kv.App/Services/CrashReporting/ICrashReportingAnalyticsWrapper.h"

#include <memory>

namespace Kestrova::Services::Metrics {

// The start-up outcome as two reporting events; nothing else.
class CrashReportingMetricsPlatform final : public IMetricsPlatform
{
public:
    static constexpr qsizetype LimitPropertyValueLength = 125;
    static inline const QString StartupCompletedEvent = QStringLiteral("App Startup Completed");
    static inline const QString PreviousStartupFailedEvent = QStringLiteral("Previous Startup Failed");

    // Throws ArgumentNullException ("analytics") for none.
    explicit CrashReportingMetricsPlatform(std::shared_ptr<CrashReporting::ICrashReportingAnalyticsWrapper> analytics);

    // Runs of whole records, each ended by "#", at most 125 characters a
    // property ("Events01", "Events02", ...); the last run is cut even when
    // empty.
    static CrashReporting::EventProperties MapSerialisedEvents(const QStringList& records, bool isIncludeLast);

    void ApplicationStartupCompletedSuccessfully(const QStringList& serialisedEvents) override;
    void PreviousApplicationStartupFailed(const QStringList& serialisedEvents) override;
    void OnException(const std::exception_ptr&, bool) override {}
    void OnError(const QString&) override {}
    void OnWarning(const QString&) override {}
    void OnAppStartup(MetricDuration) override {}
    void OnDocumentOpen(Controllers::ContextResponseType, const QString&, MetricDuration, std::uint64_t) override {}
    void OnDocumentUploadStart() override {}
    void OnDocumentUploadComplete(MetricDuration) override {}
    void OnAppCrash() override {}
    Shared::Types::Async::SharedTask<void> Flush() override;

private:
    std::shared_ptr<CrashReporting::ICrashReportingAnalyticsWrapper> _analytics;
};

} // namespace Kestrova::Services::Metrics
