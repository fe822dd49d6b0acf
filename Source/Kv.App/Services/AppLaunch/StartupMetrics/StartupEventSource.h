/*
 * Declares the receiver of start-up events as an interface, with an implementation that keeps them
 * in memory and forwards them to a disk cache. Initialise should finish before the first event,
 * because StartupMetricsDiskCache skips what is appended while it has no file. Such events are
 * still in memory, which is all that Serialise reads.
 */
#pragma once

#include "Kv.App/Services/AppLaunch/StartupMetrics/StartupPhase.h"
#include "Kv.App/Services/Contracts/IStartupMetricsDiskCache.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace Kestrova::Services {

class IStartupEvent;

// The records of one launch: each event kept in memory in call order and
// appended to the disk copy.
class IStartupEventSource
{
public:
    virtual ~IStartupEventSource() = default;
    using Task = Shared::Types::Async::SharedTask<void>;

    virtual Task ApplicationPreambleCompleted(int64_t durationInMilliseconds) = 0;
    virtual Task ApplicationActivated(ApplicationPreviousExecutionState state) = 0;
    virtual Task PhaseCompleted(StartupPhase phase, int64_t durationInMilliseconds) = 0;
    virtual Task CampaignIdDiscovered(QString campaignId) = 0;
    virtual Task ApplicationWindowVisibilityChanged(bool isVisible) = 0;
    virtual Task StartupCompleted(int64_t totalStartupTime) = 0;
    virtual Task Initialise() = 0;
    virtual QStringList Serialise() const = 0;
    // Removes the disk copy only; Serialise still returns the events afterwards.
    virtual Task Discard() = 0;
};

class StartupEventSource final : public IStartupEventSource
{
public:
    // Throws ArgumentNullException ("diskCache").
    explicit StartupEventSource(std::shared_ptr<IStartupMetricsDiskCache> diskCache);

    Task ApplicationPreambleCompleted(int64_t durationInMilliseconds) override;
    Task ApplicationActivated(ApplicationPreviousExecutionState state) override;
    Task PhaseCompleted(StartupPhase phase, int64_t durationInMilliseconds) override;
    Task CampaignIdDiscovered(QString campaignId) override;
    Task ApplicationWindowVisibilityChanged(bool isVisible) override;
    Task StartupCompleted(int64_t totalStartupTime) override;
    Task Initialise() override;
    QStringList Serialise() const override;
    Task Discard() override;

private:
    // Takes the pointer by value, so the coroutine owns the event while it is suspended; a
    // reference to the caller's temporary would dangle.
    Task HandleEvent(std::shared_ptr<const IStartupEvent> event);

    std::shared_ptr<IStartupMetricsDiskCache> _diskCache;
    // Guards _memoryCache; mutable so that the const Serialise can lock it.
    mutable std::mutex _mutex;
    std::vector<std::shared_ptr<const IStartupEvent>> _memoryCache;
    std::atomic<int32_t> _applicationWindowShownCount{0};
    // Atomic because it is raised and read without _mutex.
    std::atomic<int32_t> _applicationWindowHiddenCount{0};
};

} // namespace Kestrova::Services
