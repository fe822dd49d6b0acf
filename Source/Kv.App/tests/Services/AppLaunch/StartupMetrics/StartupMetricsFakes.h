/*
 * Provides recording doubles for the start-up metrics tests: a receiver of reports, an in-memory
 * trace and an analytics sink. They keep what they are given in public members, which the tests
 * read once the work has finished, and they ignore calls that do not concern start-up.
 */
#pragma once

#include "Kv.App/Services/AppLaunch/StartupMetrics/StartupEvents.h"
#include "Kv.App/Services/Contracts/IMetricEvents.h"
#include "Kv.App/Services/Contracts/IStartupMetricsDiskCache.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"

#include <QStringList>

#include <mutex>

namespace Kestrova::Testing::StartupMetrics {

// The start-up reports and times it is given.
class RecordingMetrics final : public Services::IMetricEvents
{
public:
    void ApplicationStartupCompletedSuccessfully(const QStringList& records) override
    {
        std::lock_guard lock(Mutex);
        Succeeded.push_back(records);
    }
    void PreviousApplicationStartupFailed(const QStringList& records) override
    {
        std::lock_guard lock(Mutex);
        Failed.push_back(records);
    }
    void OnException(const std::exception_ptr&, bool) override {}
    void OnError(const QString&) override {}
    void OnWarning(const QString&) override {}
    void OnAppStartup(Services::MetricDuration duration) override { Startups.push_back(duration); }
    void OnDocumentOpen(Controllers::ContextResponseType, const QString&, Services::MetricDuration, std::uint64_t) override {}
    void OnDocumentUploadStart() override {}
    void OnDocumentUploadComplete(Services::MetricDuration) override {}
    void OnAppCrash() override {}
    Shared::Types::Async::SharedTask<void> Flush() override { co_return; }

    // Held while a report is added to Succeeded or Failed. The tests read both lists without it,
    // after the reporting task is done.
    std::mutex Mutex;
    std::vector<QStringList> Succeeded;
    std::vector<QStringList> Failed;
    std::vector<Services::MetricDuration> Startups;
};

// The records a disk copy would hold; Initialise fails while told to.
class MemoryDiskCache final : public Services::IStartupMetricsDiskCache
{
public:
    Shared::Types::Async::SharedTask<void> Initialise() override
    {
        // Counted before the possible failure, so a failed attempt shows up in the number too.
        ++Initialised;
        // The co_return below makes this a coroutine, so the exception ends up in the returned
        // task and does not leave the call itself.
        if (FailInitialise)
            throw std::runtime_error("the disk is full");
        co_return;
    }
    Shared::Types::Async::SharedTask<void> Append(std::shared_ptr<const Services::IStartupEvent> event) override
    {
        // Stores the bare record without the line break that the file version adds.
        Lines << event->Serialise();
        co_return;
    }
    Shared::Types::Async::SharedTask<void> Discard() override
    {
        // Leaves the lines in place, so a test can still compare them after a completed start.
        Discarded = true;
        co_return;
    }

    bool FailInitialise = false;
    int Initialised = 0;
    bool Discarded = false;
    QStringList Lines;
};

class RecordingAnalytics final : public Services::IAnalytics
{
public:
    void TrackTiming(Enumerations::AnalyticsCategory category, const QString& variable,
                     std::chrono::milliseconds time) override
    {
        // Packs category number, variable and milliseconds into one string, for example
        // "0/AppLaunchDuration/1424".
        Timings << QStringLiteral("%1/%2/%3")
                       .arg(static_cast<int>(category))
                       .arg(variable)
                       .arg(time.count());
    }
    void TrackToolMenuStateChange(bool) override {}
    void TrackToolMenuState() override {}
    Shared::Types::Async::SharedTask<void> Suspend() override { co_return; }
    QStringList Timings;
};

} // namespace Kestrova::Testing::StartupMetrics
