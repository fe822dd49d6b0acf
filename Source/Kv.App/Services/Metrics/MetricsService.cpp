/*
 * Passes metric events to the registered platforms one after another, on the calling thread. The
 * two start-up reports and the start-up duration go out whatever the switch says; the other events
 * read it first and are dropped, not queued, while it is off. Flush obeys the same switch but
 * collects one task per platform and waits for them together.
 */
#include "Kv.App/Services/Metrics/MetricsService.h"

#include "Kv.Shared.Types/Async/WhenAll.h"

namespace Kestrova::Services::Metrics {

using Shared::Types::Async::SharedTask;

MetricsService::MetricsService(std::vector<std::shared_ptr<IMetricsPlatform>> platforms)
    : _platforms(std::move(platforms))
{
}

void MetricsService::ApplicationStartupCompletedSuccessfully(const QStringList& serialisedEvents)
{
    // The lambda may hold the arguments by reference because ForEach has finished with it before
    // this method returns.
    ForEach([&](IMetricsPlatform& p) { p.ApplicationStartupCompletedSuccessfully(serialisedEvents); });
}

void MetricsService::PreviousApplicationStartupFailed(const QStringList& serialisedEvents)
{
    ForEach([&](IMetricsPlatform& p) { p.PreviousApplicationStartupFailed(serialisedEvents); });
}

void MetricsService::OnAppStartup(MetricDuration duration)
{
    ForEach([&](IMetricsPlatform& p) { p.OnAppStartup(duration); });
}

void MetricsService::OnException(const std::exception_ptr& exception, bool isHandled)
{
    // The switch is read once per event, so turning it off halfway through does not keep this
    // event from the remaining platforms.
    if (Enabled())
        ForEach([&](IMetricsPlatform& p) { p.OnException(exception, isHandled); });
}

void MetricsService::OnError(const QString& error)
{
    if (Enabled())
        ForEach([&](IMetricsPlatform& p) { p.OnError(error); });
}

void MetricsService::OnWarning(const QString& warning)
{
    if (Enabled())
        ForEach([&](IMetricsPlatform& p) { p.OnWarning(warning); });
}

void MetricsService::OnDocumentOpen(Controllers::ContextResponseType response, const QString& documentType,
                                    MetricDuration duration, std::uint64_t fileSize)
{
    if (Enabled())
        ForEach([&](IMetricsPlatform& p) { p.OnDocumentOpen(response, documentType, duration, fileSize); });
}

void MetricsService::OnDocumentUploadStart()
{
    if (Enabled())
        ForEach([](IMetricsPlatform& p) { p.OnDocumentUploadStart(); });
}

void MetricsService::OnDocumentUploadComplete(MetricDuration duration)
{
    if (Enabled())
        ForEach([&](IMetricsPlatform& p) { p.OnDocumentUploadComplete(duration); });
}

void MetricsService::OnAppCrash()
{
    if (Enabled())
        ForEach([](IMetricsPlatform& p) { p.OnAppCrash(); });
}

SharedTask<void> MetricsService::Flush()
{
    // While off, the task completes without asking the platforms to flush, even if they hold
    // start-up reports.
    if (!Enabled())
        co_return;
    std::vector<SharedTask<void>> flushes;
    flushes.reserve(_platforms.size());
    for (const auto& platform : _platforms)
        flushes.push_back(platform->Flush());
    // Each platform's Flush has been called by now, so one platform's wait does not delay the call
    // to the next. No member is read after this point.
    co_await Shared::Types::Async::WhenAll(std::move(flushes));
}

} // namespace Kestrova::Services::Metrics
