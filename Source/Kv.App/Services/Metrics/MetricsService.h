/*
 * Puts a list of metric platforms and one on/off switch behind a single service. The list cannot
 * change after construction and the switch is atomic, so an event and a SetEnabled call from
 * different threads need no lock here.
 */
#pragma once

#include "Kv.App/Services/Contracts/IMetricsService.h"

#include <atomic>
#include <memory>
#include <vector>

namespace Kestrova::Services::Metrics {

// Fans every metric event out to the platforms in registration order. Only
// the start-up reports pass while Enabled is off.
class MetricsService final : public IMetricsService
{
public:
    explicit MetricsService(std::vector<std::shared_ptr<IMetricsPlatform>> platforms);

    bool Enabled() const override { return _enabled.load(); }
    void SetEnabled(bool enabled) override { _enabled.store(enabled); }

    void ApplicationStartupCompletedSuccessfully(const QStringList& serialisedEvents) override;
    void PreviousApplicationStartupFailed(const QStringList& serialisedEvents) override;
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
    // Visits the platforms in list order and dereferences each entry, so the list must hold no
    // null. A call that throws ends the walk, and later platforms miss that event.
    template <typename Call>
    void ForEach(Call&& call) const
    {
        for (const auto& platform : _platforms)
            call(*platform);
    }

    const std::vector<std::shared_ptr<IMetricsPlatform>> _platforms;
    // Starts off, so gated events are lost until SetEnabled(true) is called.
    std::atomic<bool> _enabled{false};
};

} // namespace Kestrova::Services::Metrics
