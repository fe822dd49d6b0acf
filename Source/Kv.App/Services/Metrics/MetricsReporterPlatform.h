#pragma once

#include "Kv.App/Services/Contracts/IMetricsService.h"
#include "Kv.App/Services/Metrics/MetricsRegistry.h"
#include "Kv.DataModel/Services/Telemetry/TelemetryTransport.h"

#include <atomic>
#include <functional>
#include <memory>

namespace Kestrova::Services::Metrics {

// Keeps the metrics and reports them once, as one JSON document, at the
// first flush that succeeds. After that nothing more is recorded: what would
// never be sent is not kept either.
class MetricsReporterPlatform final : public IMetricsPlatform
{
public:
    // Posts the report; a failure throws, and the next flush tries again.
    using Reporter = std::function<Shared::Types::Async::SharedTask<void>(QByteArray report)>;

    MetricsReporterPlatform(QString appVersion, Reporter reporter);

    // Posts to "<address>metrics" through the telemetry transport with the
    // instrumentation key; a report that was not delivered (held ones too)
    // fails the flush, so a later one tries again.
    static Reporter TransportReporter(std::shared_ptr<Telemetry::TelemetryTransport> transport,
                                      std::function<QString()> instrumentationKey);

    MetricsRegistry& Metrics() { return _metricsRegistry; }
    bool HasSent() const { return !_sendMetrics.load(); }

    void ApplicationStartupCompletedSuccessfully(const QStringList&) override {}
    void PreviousApplicationStartupFailed(const QStringList&) override {}
    void OnException(const std::exception_ptr& exception, bool isHandled) override;
    void OnError(const QString& error) override;
    void OnWarning(const QString& warning) override;
    void OnAppStartup(MetricDuration duration) override;
    void OnDocumentOpen(Controllers::ContextResponseType response, const QString& documentType,
                        MetricDuration duration, std::uint64_t fileSize) override;
    void OnDocumentUploadStart() override;
    void OnDocumentUploadComplete(MetricDuration duration) override;
    void OnAppCrash() override;
    Shared::Types::Async::SharedTask<void> Flush() override;

private:
    bool Recording() const { return _sendMetrics.load(); }

    QString _appVersion;
    Reporter _reporter;
    std::atomic<bool> _sendMetrics{true};
    MetricsRegistry _metricsRegistry;
};

} // namespace Kestrova::Services::Metrics
