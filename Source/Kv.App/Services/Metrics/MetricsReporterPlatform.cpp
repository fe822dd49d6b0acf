/*
 * Records application events in a MetricsRegistry until one report has gone out. The On... methods
 * check the sending flag and then count, set or record under the matching metric. Flush turns the
 * registry into JSON and hands it to the reporter, for which TransportReporter supplies a form
 * that posts through the telemetry transport. A reporter that throws leaves flag and metrics as
 * they were, so the next Flush sends them again together with what was added since.
 */
#include "Kv.App/Services/Metrics/MetricsReporterPlatform.h"

#include "Kv.App/Services/Metrics/ExceptionDescription.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"


namespace Kestrova::Services::Metrics {

namespace {

QString MetricsReporterResponseName(Controllers::ContextResponseType response)
{
    using Controllers::ContextResponseType;
    switch (response) {
    case ContextResponseType::None: return QStringLiteral("None");
    case ContextResponseType::Failed: return QStringLiteral("Failed");
    case ContextResponseType::Successful: return QStringLiteral("Successful");
    case ContextResponseType::Unauthorized: return QStringLiteral("Unauthorized");
    case ContextResponseType::NotFound: return QStringLiteral("NotFound");
    case ContextResponseType::AlreadyExists: return QStringLiteral("AlreadyExists");
    case ContextResponseType::Canceled: return QStringLiteral("Canceled");
    }
    // A value outside the named ones is reported as its number, so the tag is not left empty.
    return QString::number(static_cast<int>(response));
}

} // namespace

MetricsReporterPlatform::MetricsReporterPlatform(QString appVersion, Reporter reporter)
    : _appVersion(std::move(appVersion))
    , _reporter(std::move(reporter))
{
}

void MetricsReporterPlatform::OnAppCrash()
{
    if (Recording())
        _metricsRegistry.Increment(MetricsRegistry::AppCrash());
}

void MetricsReporterPlatform::OnDocumentUploadStart()
{
    if (Recording())
        _metricsRegistry.Increment(MetricsRegistry::UploadCounter());
}

void MetricsReporterPlatform::OnDocumentUploadComplete(MetricDuration duration)
{
    // The cast through a 64-bit integer drops a fraction of the duration, 12.7 becoming 12;
    // OnAppStartup passes its count on without that step.
    if (Recording())
        _metricsRegistry.Record(MetricsRegistry::UploadDocument(), static_cast<double>(static_cast<std::int64_t>(duration.count())));
}

void MetricsReporterPlatform::OnDocumentOpen(Controllers::ContextResponseType response, const QString& documentType,
                                             MetricDuration duration, std::uint64_t fileSize)
{
    if (!Recording())
        return;
    // Both metrics get the same tags, so durations and file sizes can be matched by result and
    // document type.
    const MetricTags tags{{QStringLiteral("result"), MetricsReporterResponseName(response)},
                          {QStringLiteral("docType"), documentType}};
    _metricsRegistry.Record(MetricsRegistry::OpenDocument(), static_cast<double>(static_cast<std::int64_t>(duration.count())), tags);
    _metricsRegistry.Record(MetricsRegistry::OpenDocumentFileSize(), static_cast<double>(fileSize), tags);
}

void MetricsReporterPlatform::OnAppStartup(MetricDuration duration)
{
    if (Recording())
        _metricsRegistry.SetGauge(MetricsRegistry::AppStartup(), duration.count());
}

void MetricsReporterPlatform::OnWarning(const QString& warning)
{
    if (Recording())
        _metricsRegistry.Increment(MetricsRegistry::WarningCounter(), {{QStringLiteral("warningMessage"), warning}});
}

void MetricsReporterPlatform::OnError(const QString& error)
{
    if (Recording())
        _metricsRegistry.Increment(MetricsRegistry::ErrorCounter(), {{QStringLiteral("errorMessage"), error}});
}

void MetricsReporterPlatform::OnException(const std::exception_ptr& exception, bool isHandled)
{
    if (!Recording())
        return;
    // Type and message are both tags, so each distinct pair makes its own series, within the
    // registry's bound and after its cut of long values.
    const auto description = ExceptionDescription::Of(exception);
    _metricsRegistry.Increment(isHandled ? MetricsRegistry::ExceptionCounter() : MetricsRegistry::UnhandledExceptionCounter(),
                               {{QStringLiteral("exceptionType"), description.TypeName},
                                {QStringLiteral("exceptionMessage"), description.Message}});
}

MetricsReporterPlatform::Reporter MetricsReporterPlatform::TransportReporter(
    std::shared_ptr<Telemetry::TelemetryTransport> transport, std::function<QString()> instrumentationKey)
{
    // The captures live in the closure, not in the coroutine's frame, so the Reporter must outlive
    // the reading of them. After the co_await the code uses its own locals.
    return [transport = std::move(transport), key = std::move(instrumentationKey)](QByteArray report) -> Shared::Types::Async::SharedTask<void> {
        static const QByteArray header = QByteArrayLiteral("X-Instrumentation-Key");
        Telemetry::TelemetryRequest request;
        request.Channel = Telemetry::TelemetryChannel::Metrics;
        request.Path = QStringLiteral("metrics");
        request.Body = std::move(report);
        // The key is asked for at each report rather than once at construction, so a later value
        // is picked up. An empty function gives an empty header value.
        request.Headers = {{header, key ? key().toUtf8() : QByteArray()}};
        request.SecretHeaders = {header};
        // Bridges the transport's callback to the coroutine: the callback sets the result on its
        // copy of the source, and the co_await below resumes with it.
        Shared::Types::Async::TaskCompletionSource<bool> delivered;
        transport->Submit(std::move(request), [delivered](const Telemetry::TelemetryResult& result) {
            delivered.TrySetResult(result.Delivered());
        });
        // The throw is what tells Flush that the report failed; returning normally would make it
        // clear the metrics.
        if (!co_await delivered.Task())
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The metrics report was not delivered"));
    };
}

Shared::Types::Async::SharedTask<void> MetricsReporterPlatform::Flush()
{
    // After a successful flush each later one ends here, without calling the reporter.
    if (!_sendMetrics.load())
        co_return;
    const QByteArray report = _metricsRegistry.ToJson({{QStringLiteral("appVersion"), _appVersion}});
    // Without a reporter the flush still counts as done: recording stops and the metrics are
    // dropped.
    if (_reporter)
        co_await _reporter(report);
    // Reached when the reporter did not throw. The flag goes down before the registry is emptied,
    // so calls that check it afterwards do not fill it again.
    _sendMetrics.store(false);
    _metricsRegistry.Reset();
}

} // namespace Kestrova::Services::Metrics
