// Start-up timing in virtual time: the records of a launch, the one report,
// and the stretches the clocks leave out.
#include "Kv.App/Services/AppLaunch/StartupMetrics/StartupMetricsManager.h"

#include "Kv.App/Services/AppLaunch/StartupMetrics/MetricsServicePayloadData.h"
#include "Kv.App/Services/AppLaunch/StartupMetrics/StartupMetricsDiskCache.h"
#include "Kv.App/Services/AppLaunch/StartupMetrics/TimerControlMediator.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"
#include "KvTesting/SharedTaskWait.h"

#include "Services/AppLaunch/StartupMetrics/StartupMetricsFakes.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace startup_metrics_manager_test {

using namespace Kestrova;
using namespace Kestrova::Services;
using namespace Kestrova::Testing::StartupMetrics;
using namespace std::chrono_literals;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TimeSource;
using Shared::Types::Async::VirtualTimeSource;

// Runs the manager on a clock that moves only when a test advances it, so expected durations are
// exact numbers and a minute costs no real time.
class StartupMetricsManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Installed before Make, because the source measures from its creation: the first test
        // advances 812 ms before any call and expects "a812".
        _previous = TimeSource::SetCurrent(Time);
        Make(Cache);
    }
    void TearDown() override
    {
        // The manager goes first, while the virtual clock is still current; then the previous
        // clock is put back for the tests that follow.
        Manager.reset();
        TimeSource::SetCurrent(_previous);
    }
    // Builds a new source and manager, so timing starts again at zero. A test that wants another
    // cache or recorder replaces it and calls this once more. The lambda reads Analytics when it
    // is called, not when the manager is built.
    void Make(std::shared_ptr<IStartupMetricsDiskCache> cache)
    {
        Source = std::make_shared<StartupEventSource>(std::move(cache));
        Manager = std::make_shared<StartupMetricsManager>(Metrics, Source, Timers, [this] { return Analytics; });
    }
    // Expects the task to be finished already and does not wait. That suits the in-memory cache;
    // the test with a real file uses WaitFor instead.
    static void Done(SharedTask<void> task) { EXPECT_TRUE(task.IsCompletedSuccessfully()); }

    std::shared_ptr<VirtualTimeSource> Time = std::make_shared<VirtualTimeSource>();
    std::shared_ptr<RecordingMetrics> Metrics = std::make_shared<RecordingMetrics>();
    std::shared_ptr<MemoryDiskCache> Cache = std::make_shared<MemoryDiskCache>();
    std::shared_ptr<TimerControlMediator> Timers = std::make_shared<TimerControlMediator>();
    std::shared_ptr<RecordingAnalytics> Analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<StartupEventSource> Source;
    std::shared_ptr<StartupMetricsManager> Manager;

private:
    std::shared_ptr<Shared::Types::Async::ITimeSource> _previous;
};

TEST_F(StartupMetricsManagerTest, ALaunchRecordsEachStepReportsOnceAndRemovesItsTrace)
{
    QTemporaryDir dir;
    auto folder = std::make_shared<Shared::Services::Storage::DirectoryWrapper>(dir.path(),
                                                                                Shared::Services::Storage::StorageType::LocalState);
    // Swaps in the file-backed cache, so that the trace can be seen to appear and vanish on disk.
    Make(std::make_shared<StartupMetricsDiskCache>(Metrics, folder));
    int finished = 0;
    const auto connection = Manager->Finished.Subscribe([&] { ++finished; });

    Time->Advance(812ms);
    Testing::WaitFor(Manager->ApplicationActivated(ApplicationPreviousExecutionState::NotRunning));
    // The first activation has already created the file, so a crash from here on would leave a
    // trace.
    EXPECT_TRUE(QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("StartupCache.dat"))));
    Time->Advance(100ms);
    Testing::WaitFor(Manager->PhaseCompleted(StartupPhase::AppModelInitialised));
    Time->Advance(200ms);
    Testing::WaitFor(Manager->PhaseCompleted(StartupPhase::ServicesCreatedPhase1));
    Time->Advance(300ms);
    Testing::WaitFor(Manager->PhaseCompleted(StartupPhase::ControllersInitialised));
    Time->Advance(12ms);
    Testing::WaitFor(Manager->StartupCompleted());

    // The letter p is followed by a code of four characters and the time since the step before:
    // "pasi1100" is asi1 and 100. The last record holds the whole time, 812 + 100 + 200 + 300 + 12
    // = 1424, with N for a window that was never hidden.
    const QStringList expected{QStringLiteral("a812"), QStringLiteral("cNotRunning"), QStringLiteral("pasi1100"),
                               QStringLiteral("pscp1200"), QStringLiteral("p_ci1300"), QStringLiteral("zN1424")};
    ASSERT_EQ(Metrics->Succeeded.size(), 1u);
    EXPECT_EQ(Metrics->Succeeded[0], expected);
    EXPECT_TRUE(Metrics->Failed.empty());
    // The same total has to reach the analytics and the metrics service, once each.
    EXPECT_EQ(Analytics->Timings, (QStringList{QStringLiteral("0/AppLaunchDuration/1424")}));
    ASSERT_EQ(Metrics->Startups.size(), 1u);
    EXPECT_DOUBLE_EQ(Metrics->Startups[0].count(), 1424.0);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(Manager->IsFinished());
    EXPECT_FALSE(QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("StartupCache.dat"))));
}

TEST_F(StartupMetricsManagerTest, ASecondActivationAddsOnlyItsOwnRecordAndKeepsThePhaseClock)
{
    Time->Advance(50ms);
    Done(Manager->ApplicationActivated(ApplicationPreviousExecutionState::NotRunning));
    Time->Advance(30ms);
    Done(Manager->ApplicationActivated(ApplicationPreviousExecutionState::Running));
    Time->Advance(20ms);
    Done(Manager->PhaseCompleted(StartupPhase::EarlyServicesCreated));
    // The phase counts from the first activation, 30 + 20 = 50 ms, hence ess1 and 50. Had the
    // second one restarted the clock, the record would end in 20; it also adds no second "a"
    // record and does not initialise the cache again.
    EXPECT_EQ(Cache->Lines, (QStringList{QStringLiteral("a50"), QStringLiteral("cNotRunning"), QStringLiteral("cRunning"),
                                         QStringLiteral("pess150")}));
    EXPECT_EQ(Cache->Initialised, 1);
}

TEST_F(StartupMetricsManagerTest, NothingIsRecordedOrReportedAfterCompletion)
{
    Done(Manager->ApplicationActivated(ApplicationPreviousExecutionState::NotRunning));
    Done(Manager->StartupCompleted());
    // Taken after completion, so it includes the final record and any later addition shows as a
    // difference.
    const QStringList before = Cache->Lines;
    // Late calls still succeed, so callers need not ask whether start-up is over.
    Done(Manager->ApplicationActivated(ApplicationPreviousExecutionState::Running));
    Done(Manager->PhaseCompleted(StartupPhase::LoadingScreenCreated));
    Done(Manager->CampaignIdDiscovered(QStringLiteral("id")));
    Done(Manager->ApplicationWindowVisibilityChanged(false));
    Done(Manager->StartupCompleted());
    EXPECT_EQ(Cache->Lines, before);
    EXPECT_EQ(Metrics->Succeeded.size(), 1u);
    EXPECT_EQ(Analytics->Timings.size(), 1);
    EXPECT_TRUE(Cache->Discarded);
    // The excluded stretch still runs its code.
    bool ran = false;
    // Callers rely on this wrapper to run their work, so it must call the function even when there
    // is no clock left to stop.
    Done(Manager->IgnoreExecutionDuration([&]() -> SharedTask<void> {
        ran = true;
        co_return;
    }));
    EXPECT_TRUE(ran);
}

TEST_F(StartupMetricsManagerTest, TheCompletionRecordSaysWhetherTheWindowWasHidden)
{
    const struct
    {
        const char* name;
        // The visibility changes in the order they are reported. One hidden state is enough for Y,
        // even when the window is shown again afterwards.
        std::vector<bool> visibility;
        const char* flag;
    } cases[] = {
        {"shown only", {true}, "N"},
        {"hidden once", {true, false, true}, "Y"},
        {"never told", {}, "N"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Cache = std::make_shared<MemoryDiskCache>();
        Metrics = std::make_shared<RecordingMetrics>();
        // Also restarts the timing, so each case ends with 7 although the virtual clock itself
        // keeps running on from case to case.
        Make(Cache);
        Done(Manager->ApplicationActivated(ApplicationPreviousExecutionState::NotRunning));
        for (const bool visible : c.visibility)
            Done(Manager->ApplicationWindowVisibilityChanged(visible));
        Time->Advance(7ms);
        Done(Manager->StartupCompleted());
        ASSERT_EQ(Metrics->Succeeded.size(), 1u);
        EXPECT_EQ(Metrics->Succeeded[0].last(), QStringLiteral("z%1%2").arg(QLatin1String(c.flag)).arg(7));
        // Each change to hidden leaves its own "wN" record, so their number must equal that of the
        // false entries.
        EXPECT_EQ(Metrics->Succeeded[0].count(QStringLiteral("wN")), static_cast<int>(std::count(c.visibility.begin(), c.visibility.end(), false)));
    }
}

TEST_F(StartupMetricsManagerTest, TimeSuspendedOrSpentOnAFormIsLeftOut)
{
    Done(Manager->ApplicationActivated(ApplicationPreviousExecutionState::NotRunning));
    Time->Advance(100ms);
    Timers->DoPause();
    // These ten seconds fall between pause and resume and must not be counted. The phase gets 100
    // + 50 = 150 ms, written as "plsc1150".
    Time->Advance(10s);
    Timers->DoResume();
    Time->Advance(50ms);
    Done(Manager->PhaseCompleted(StartupPhase::LoadingScreenCreated));

    Shared::Types::Async::TaskCompletionSource<void> form;
    // The returned task stays unfinished until the result is set, so the minute passes while the
    // clocks are stopped.
    auto excluded = Manager->IgnoreExecutionDuration([&] { return form.Task(); });
    Time->Advance(1min);
    form.TrySetResult();
    Testing::WaitFor(std::move(excluded));
    Time->Advance(25ms);
    Done(Manager->PhaseCompleted(StartupPhase::ServicesCreatedPhase2));
    Done(Manager->StartupCompleted());

    // After the form only 25 ms count for the next phase, "pscp225". The total leaves out both
    // stretches as well: 150 + 25 = 175.
    EXPECT_EQ(Cache->Lines, (QStringList{QStringLiteral("a0"), QStringLiteral("cNotRunning"), QStringLiteral("plsc1150"),
                                         QStringLiteral("pscp225"), QStringLiteral("zN175")}));
}

TEST_F(StartupMetricsManagerTest, AFailingFormStillRestartsTheClocksAndReachesTheCaller)
{
    Done(Manager->ApplicationActivated(ApplicationPreviousExecutionState::NotRunning));
    auto excluded = Manager->IgnoreExecutionDuration([&]() -> SharedTask<void> {
        Time->Advance(1min);
        throw std::runtime_error("the form broke");
        // Never executed, but it makes the lambda a coroutine, so the exception travels in the
        // task and is not thrown from the call.
        co_return;
    });
    EXPECT_TRUE(excluded.IsFaulted());
    Time->Advance(40ms);
    Done(Manager->PhaseCompleted(StartupPhase::ServicesCreatedPhase3));
    // The code is scp3 and the time 40. Clocks left stopped would give 0, and a minute wrongly
    // included would give 60040.
    EXPECT_EQ(Cache->Lines.last(), QStringLiteral("pscp340"));
}

TEST_F(StartupMetricsManagerTest, AFailedTraceCreationFailsTheActivationAndTheNextOneTriesAgain)
{
    Cache->FailInitialise = true;
    Time->Advance(5ms);
    // The failure reaches the caller, and no record is kept for this activation.
    EXPECT_TRUE(Manager->ApplicationActivated(ApplicationPreviousExecutionState::NotRunning).IsFaulted());
    EXPECT_TRUE(Cache->Lines.isEmpty());
    Cache->FailInitialise = false;
    Done(Manager->ApplicationActivated(ApplicationPreviousExecutionState::Running));
    // The preamble record is still written by the second attempt, with 5 ms because the clock has
    // not moved. The state of the failed attempt is lost; only "cRunning" follows.
    EXPECT_EQ(Cache->Lines, (QStringList{QStringLiteral("a5"), QStringLiteral("cRunning")}));
}

TEST_F(StartupMetricsManagerTest, EachMissingArgumentIsNamed)
{
    const struct
    {
        // Serves both as the label of the case and as the parameter name that the exception must
        // carry. The last one is checked by the event source, since the manager never sees the
        // cache itself.
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"metricsService", [&] { StartupMetricsManager(nullptr, Source, Timers); }},
        {"eventSource", [&] { StartupMetricsManager(Metrics, nullptr, Timers); }},
        {"timerControl", [&] { StartupMetricsManager(Metrics, Source, nullptr); }},
        {"diskCache", [&] { StartupEventSource(nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.make();
            ADD_FAILURE() << "no failure";
        } catch (const Shared::Diagnostics::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), QLatin1String(c.name));
        }
    }
}

TEST(StartupRecordsTest, EachEventHasItsRecordAndText)
{
    const struct
    {
        std::shared_ptr<IStartupEvent> event;
        // The compact form that goes into the trace; the field below is the readable sentence for
        // the same event.
        const char* record;
        const char* text;
    } cases[] = {
        {std::make_shared<ApplicationPreambleCompletedEvent>(812), "a812", "Application Preamble Completed in 812ms"},
        {std::make_shared<ApplicationActivatedEvent>(ApplicationPreviousExecutionState::ClosedByUser), "cClosedByUser",
         "Previous Execution State was ClosedByUser"},
        {std::make_shared<StartupPhaseCompletedEvent>(StartupPhase::AppModelInitialised, 40), "pasi140",
         "Startup Phase AppModel Initialised Completed in 40ms"},
        {std::make_shared<StartupPhaseCompletedEvent>(static_cast<StartupPhase>(99), 3), "p993",
         "Startup Phase 99 Completed in 3ms"},
        {std::make_shared<CampaignIdDiscoveredEvent>(QString()), "i", "CampaignId is "},
        {std::make_shared<ApplicationWindowVisibilityChangedEvent>(false), "wN", "Application Window Hidden"},
        {std::make_shared<StartupCompletedEvent>(4312, true), "zY4312",
         "Startup Completed.  Total time elapsed was 4312ms.  Window minimise was detected during startup."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        // An unknown phase falls back to its number in both forms, so 99 after 3 ms is "p993". An
        // empty campaign id leaves just the letter "i".
        EXPECT_EQ(c.event->Serialise(), QLatin1String(c.record));
        EXPECT_EQ(c.event->ToString(), QLatin1String(c.text));
    }
    // All fourteen codes must be four characters long, because nothing separates code and duration
    // in a record: "pasi140" can be read as asi1 and 40 only when the width is fixed.
    for (int phase = 0; phase <= 13; ++phase)
        EXPECT_EQ(MetricsServicePayloadData::ToSerialisedAbbreviation(static_cast<StartupPhase>(phase)).size(), 4);
}

} // namespace startup_metrics_manager_test
