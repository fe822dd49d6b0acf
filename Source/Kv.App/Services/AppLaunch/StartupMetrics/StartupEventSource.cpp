/*
 * Records the events of a launch twice, first in memory and then in the disk cache. The event
 * methods build an event object and pass it to HandleEvent, while Initialise and Discard go
 * straight to the disk cache and leave the memory as it is.
 */
#include "Kv.App/Services/AppLaunch/StartupMetrics/StartupEventSource.h"

#include "Kv.App/Services/AppLaunch/StartupMetrics/StartupEvents.h"
#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Services {

using Task = IStartupEventSource::Task;

StartupEventSource::StartupEventSource(std::shared_ptr<IStartupMetricsDiskCache> diskCache)
    : _diskCache(std::move(diskCache))
{
    Shared::Diagnostics::Guard::IsNotNull(_diskCache, "diskCache");
}

Task StartupEventSource::HandleEvent(std::shared_ptr<const IStartupEvent> event)
{
    {
        // The lock covers the push alone. Held across the co_await below, it could be released on
        // a different thread, which a std::mutex does not allow.
        std::lock_guard lock(_mutex);
        // Copied here and moved below, so memory and disk cache share one constant object.
        _memoryCache.push_back(event);
    }
    auto appending = _diskCache->Append(std::move(event));
    co_await std::move(appending);
}

Task StartupEventSource::ApplicationPreambleCompleted(int64_t durationInMilliseconds)
{
    return HandleEvent(std::make_shared<ApplicationPreambleCompletedEvent>(durationInMilliseconds));
}

Task StartupEventSource::ApplicationActivated(ApplicationPreviousExecutionState state)
{
    return HandleEvent(std::make_shared<ApplicationActivatedEvent>(state));
}

Task StartupEventSource::PhaseCompleted(StartupPhase phase, int64_t durationInMilliseconds)
{
    return HandleEvent(std::make_shared<StartupPhaseCompletedEvent>(phase, durationInMilliseconds));
}

Task StartupEventSource::CampaignIdDiscovered(QString campaignId)
{
    return HandleEvent(std::make_shared<CampaignIdDiscoveredEvent>(std::move(campaignId)));
}

Task StartupEventSource::ApplicationWindowVisibilityChanged(bool isVisible)
{
    if (isVisible)
        ++_applicationWindowShownCount;
    else
        ++_applicationWindowHiddenCount;
    return HandleEvent(std::make_shared<ApplicationWindowVisibilityChangedEvent>(isVisible));
}

Task StartupEventSource::StartupCompleted(int64_t totalStartupTime)
{
    // A window that was hidden and shown again still counts: the flag depends on the number of
    // hides up to this call, not on the present state.
    return HandleEvent(std::make_shared<StartupCompletedEvent>(totalStartupTime, _applicationWindowHiddenCount.load() > 0));
}

Task StartupEventSource::Initialise() { return _diskCache->Initialise(); }

QStringList StartupEventSource::Serialise() const
{
    std::lock_guard lock(_mutex);
    QStringList records;
    for (const auto& event : _memoryCache)
        records << event->Serialise();
    return records;
}

Task StartupEventSource::Discard() { return _diskCache->Discard(); }

} // namespace Kestrova::Services
