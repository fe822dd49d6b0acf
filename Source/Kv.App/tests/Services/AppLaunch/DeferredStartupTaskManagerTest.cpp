/*
 * Checks the tasks that run shortly after startup and those that run when the application is
 * suspended. The fixture joins a fake application state, a virtual clock and a recording logger to
 * a DeferredStartupTaskManager. Setting startup as completed starts the delay, advancing the clock
 * ends it, and LastRun is then awaited before results are read. Tasks write to a shared log that
 * shows their order. Separate tests cover the suspending manager and the table that chooses which
 * startup tasks are registered.
 */
#include "Services/DocumentHosts/DocumentHostFakes.h"

#include "Kv.App/Services/AppLaunch/DeferredStartupTaskManager.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace deferred_startup_task_manager_test {

namespace {

using namespace Kestrova;
using Services::AppLaunch::AppSuspendingTasksManager;
using Services::AppLaunch::DeferredStartupTaskManager;
using Services::AppLaunch::IAppSuspendingTask;
using Services::AppLaunch::IDeferredStartupTask;
using Shared::Diagnostics::ArgumentNullException;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::Testing::RecordingLoggingService;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TimeSource;
using Shared::Types::Async::VirtualTimeSource;

// The application state the manager listens to. It raises real property notifications, since these
// are what start a run.
class StartupAppModelApp final : public AppData::UnusedAppModelApp, public Shared::Foundation::NotifyBase2
{
public:
    bool IsStartupComplete() const override { return _startupComplete; }
    // Derived from the counter, so a test can ask both whether completion was set and how many
    // times.
    bool IsStartupDeferredTasksComplete() const override { return DeferredCompletions.load() > 0; }
    void SetStartupCompleted() override
    {
        // The value changes before the notification, so a listener that reads the property in its
        // handler already sees true.
        _startupComplete = true;
        RaisePropertyChanged(u"IsStartupComplete");
    }
    void SetStartupDeferredTasksCompleted() override { ++DeferredCompletions; }
    // Raises a notification without changing any state, to try names that must not start a run.
    void Notify(const char16_t* name) { RaisePropertyChanged(name); }

    std::atomic<int> DeferredCompletions{0};

private:
    bool _startupComplete = false;
};

// Records the order in which tasks ran; shared by every task of a test.
struct RunLog
{
    // Locked because tasks may run on other threads than the test's.
    void Add(const QString& name)
    {
        const std::lock_guard lock(Mutex);
        Names.append(name);
    }
    // Returns a copy made under the lock, so a test can look at the log while a run is still going
    // on.
    QStringList Snapshot()
    {
        const std::lock_guard lock(Mutex);
        return Names;
    }
    std::mutex Mutex;
    QStringList Names;
};

class RecordingTask : public IDeferredStartupTask
{
public:
    RecordingTask(std::shared_ptr<RunLog> log, QString name)
        : _log(std::move(log))
        , _name(std::move(name))
    {
    }
    SharedTask<void> Run() override
    {
        _log->Add(_name);
        co_return;
    }

private:
    std::shared_ptr<RunLog> _log;
    QString _name;
};

// Leaves a mark in the log and then fails.
class FailingTask final : public IDeferredStartupTask
{
public:
    explicit FailingTask(std::shared_ptr<RunLog> log)
        : _log(std::move(log))
    {
    }
    SharedTask<void> Run() override
    {
        _log->Add(QStringLiteral("failing"));
        // Run has no co_return and so throws from the call itself, before there is a task. The
        // manager has to handle that as well as a task that fails.
        throw std::runtime_error("disk gone");
    }

private:
    std::shared_ptr<RunLog> _log;
};

class DeferredStartupTaskManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The virtual clock is installed before the manager exists, so its delay is measured on
        // that clock. The previous one is kept for TearDown to put back, as the current time
        // source is shared by the whole process.
        _previousTime = TimeSource::SetCurrent(_time);
        Logger::Attach(_logging);
        _manager = std::make_shared<DeferredStartupTaskManager>(_app);
        // The connections are kept in fields so that the subscriptions last for the whole test.
        _allFinished = _manager->FinishedProcessingAllTasks.Subscribe([this] { ++_allFinishedCount; });
        _taskFinished = _manager->FinishedProcessingTask.Subscribe([this](const std::type_index& type) {
            const std::lock_guard lock(_finishedMutex);
            // Stores the class name without its namespaces, such as RecordingTask.
            _finishedTypes.append(DeferredStartupTaskManager::ClassName(type));
        });
    }

    void TearDown() override
    {
        Logger::Detach(_logging);
        TimeSource::SetCurrent(_previousTime);
    }

    // Takes a run through its whole course. Tasks must be registered before this call. The
    // validity check comes before the wait because there is no task to wait for if no run was
    // started.
    void RunToEnd()
    {
        _app->SetStartupCompleted();
        _time->Advance(std::chrono::milliseconds(1000));
        ASSERT_TRUE(_manager->LastRun().IsValid());
        Testing::WaitFor(_manager->LastRun());
    }

    std::shared_ptr<VirtualTimeSource> _time = std::make_shared<VirtualTimeSource>();
    std::shared_ptr<Shared::Types::Async::ITimeSource> _previousTime;
    std::shared_ptr<RecordingLoggingService> _logging = std::make_shared<RecordingLoggingService>();
    std::shared_ptr<StartupAppModelApp> _app = std::make_shared<StartupAppModelApp>();
    std::shared_ptr<RunLog> _log = std::make_shared<RunLog>();
    std::shared_ptr<DeferredStartupTaskManager> _manager;
    Shared::Types::Framework::EventConnection _allFinished;
    Shared::Types::Framework::EventConnection _taskFinished;
    std::atomic<int> _allFinishedCount{0};
    std::mutex _finishedMutex;
    QStringList _finishedTypes;
};

TEST_F(DeferredStartupTaskManagerTest, RunsTheTasksInOrderAfterTheDelay)
{
    auto first = std::make_shared<RecordingTask>(_log, QStringLiteral("first"));
    _manager->RegisterDeferredTask(first);
    _manager->RegisterDeferredTask(std::make_shared<RecordingTask>(_log, QStringLiteral("second")));
    // The same task registered twice runs twice.
    _manager->RegisterDeferredTask(first);

    _app->SetStartupCompleted();
    // At 999 ms nothing may have run, though the run exists already and is not complete. One more
    // millisecond reaches the delay of 1000.
    _time->Advance(std::chrono::milliseconds(999));
    EXPECT_TRUE(_log->Snapshot().isEmpty());
    EXPECT_FALSE(_manager->LastRun().IsCompleted());

    _time->Advance(std::chrono::milliseconds(1));
    Testing::WaitFor(_manager->LastRun());
    EXPECT_EQ(_log->Snapshot(), (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("first")}));
    // All three names are equal because the event gives the task's class, not its instance. The
    // list is read without its lock, since the awaited run can no longer add to it.
    EXPECT_EQ(_finishedTypes, (QStringList{QStringLiteral("RecordingTask"), QStringLiteral("RecordingTask"), QStringLiteral("RecordingTask")}));
    EXPECT_EQ(_allFinishedCount.load(), 1);
    EXPECT_TRUE(_app->IsStartupDeferredTasksComplete());
}

TEST_F(DeferredStartupTaskManagerTest, AFailingTaskIsLoggedAndTheRestStillRun)
{
    // The failing task is registered first, so the second one's entry in the log shows that the
    // run went on.
    _manager->RegisterDeferredTask(std::make_shared<FailingTask>(_log));
    _manager->RegisterDeferredTask(std::make_shared<RecordingTask>(_log, QStringLiteral("second")));
    RunToEnd();

    EXPECT_EQ(_log->Snapshot(), (QStringList{QStringLiteral("failing"), QStringLiteral("second")}));
    // No finished event is raised for the failed task, yet the run as a whole is still reported
    // finished and marked complete once.
    EXPECT_EQ(_finishedTypes, QStringList{QStringLiteral("RecordingTask")});
    EXPECT_EQ(_allFinishedCount.load(), 1);
    EXPECT_EQ(_app->DeferredCompletions.load(), 1);
    ASSERT_EQ(_logging->Entries.size(), 1u);
    // The failure is logged as handled, with the class name of the task that caused it.
    EXPECT_TRUE(_logging->Entries.front().IsHandled);
    EXPECT_EQ(_logging->Entries.front().OtherInfo, QStringLiteral("Deferred Task 'FailingTask' failed"));
}

// A task whose work is finished from another thread (the UI thread, here
// the test's), so the run continues on that thread when it ends.
class FinishedElsewhereTask final : public IDeferredStartupTask
{
public:
    SharedTask<void> Run() override
    {
        // The flag tells the test that the run is now waiting on this task. The task returned
        // stays open until the test sets its result.
        Started = true;
        return Finished.Task();
    }
    std::atomic<bool> Started{false};
    Shared::Types::Async::TaskCompletionSource<void> Finished;
};

class ThreadRecordingTask final : public IDeferredStartupTask
{
public:
    SharedTask<void> Run() override
    {
        // Written before the task ends and read only after the run has been awaited, so it needs
        // no lock.
        RanOn = std::this_thread::get_id();
        co_return;
    }
    std::thread::id RanOn;
};

TEST_F(DeferredStartupTaskManagerTest, ATaskEndingOnTheUIThreadDoesNotKeepTheNextOneThere)
{
    auto first = std::make_shared<FinishedElsewhereTask>();
    auto second = std::make_shared<ThreadRecordingTask>();
    _manager->RegisterDeferredTask(first);
    _manager->RegisterDeferredTask(second);
    _app->SetStartupCompleted();
    _time->Advance(std::chrono::milliseconds(1000));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The task starts on another thread, so the test waits for the flag in real time, for at most
    // ten seconds. The virtual clock controls only the startup delay.
    while (!first->Started && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_TRUE(first->Started);

    // Completing the task here lets the manager's continuation run on the test's thread. The next
    // task must be moved away from it.
    first->Finished.TrySetResult();
    Testing::WaitFor(_manager->LastRun());
    // A default thread id belongs to no thread, so this first check shows that the second task ran
    // at all. Without it the next check would pass for a task that was skipped.
    EXPECT_NE(second->RanOn, std::thread::id());
    EXPECT_NE(second->RanOn, std::this_thread::get_id());
}

TEST_F(DeferredStartupTaskManagerTest, WithoutTasksTheRunEndsAtOnceAndReportsNothing)
{
    _app->SetStartupCompleted();
    // The clock is not advanced, so this wait can end only if an empty run skips the delay.
    Testing::WaitFor(_manager->LastRun());
    EXPECT_EQ(_allFinishedCount.load(), 0);
    // An empty run does not mark the deferred tasks as complete either.
    EXPECT_FALSE(_app->IsStartupDeferredTasksComplete());
    EXPECT_EQ(_time->PendingCount(), 0u);
}

TEST_F(DeferredStartupTaskManagerTest, OtherPropertiesStartNothing)
{
    // A task is registered so that a run wrongly started would have something to wait for and
    // would show up as a pending delay.
    _manager->RegisterDeferredTask(std::make_shared<RecordingTask>(_log, QStringLiteral("first")));
    _app->Notify(u"IsStartupDeferredTasksComplete");
    // An empty name is tried as well, and it must not be taken for startup having completed.
    _app->Notify(u"");
    EXPECT_FALSE(_manager->LastRun().IsValid());
    EXPECT_EQ(_time->PendingCount(), 0u);
}

TEST_F(DeferredStartupTaskManagerTest, RefusesAMissingApplicationState)
{
    try {
        DeferredStartupTaskManager manager(nullptr);
        FAIL() << "accepted a null application state";
    } catch (const ArgumentNullException& e) {
        // The exception has to name the constructor's parameter, not just be of the right type.
        EXPECT_EQ(e.ParamName(), QStringLiteral("appModelApp"));
    }
}

// Counts its runs and then succeeds or fails as told.
class SuspendingTask final : public IAppSuspendingTask
{
public:
    explicit SuspendingTask(bool fails)
        : _fails(fails)
    {
    }
    SharedTask<void> Run() override
    {
        // Counted before the possible failure, so a failing task still shows that it was started.
        // The exception travels in the task, because this Run is a coroutine.
        ++Runs;
        if (_fails)
            throw std::runtime_error("view gone");
        co_return;
    }
    std::atomic<int> Runs{0};

private:
    bool _fails;
};

TEST(AppSuspendingTasksManagerTest, RunsEveryTaskAndLogsAFailureOnce)
{
    auto logging = std::make_shared<RecordingLoggingService>();
    Logger::Attach(logging);
    AppSuspendingTasksManager manager;
    // With nothing registered the call still completes, and it logs nothing.
    Testing::WaitFor(manager.RunSuspendingTasks());
    EXPECT_TRUE(logging->Entries.empty());

    auto failing = std::make_shared<SuspendingTask>(true);
    auto working = std::make_shared<SuspendingTask>(false);
    // The failing task comes first, so the working one's count shows that a failure does not stop
    // the tasks after it.
    manager.RegisterTask(failing);
    manager.RegisterTask(working);
    Testing::WaitFor(manager.RunSuspendingTasks());
    Logger::Detach(logging);

    EXPECT_EQ(failing->Runs.load(), 1);
    EXPECT_EQ(working->Runs.load(), 1);
    // One entry in all: the working task adds none, and the failure is not logged twice.
    ASSERT_EQ(logging->Entries.size(), 1u);
    EXPECT_EQ(logging->Entries.front().Line().contains(QStringLiteral("Failed to wait for suspending tasks")), true);
}

TEST(AppSuspendingTasksManagerTest, RefusesANullTask)
{
    AppSuspendingTasksManager manager;
    try {
        manager.RegisterTask(nullptr);
        FAIL() << "accepted a null task";
    } catch (const ArgumentNullException& e) {
        // The test ends with a failure if the null task is accepted. Otherwise the exception must
        // name the parameter.
        EXPECT_EQ(e.ParamName(), QStringLiteral("suspendingTask"));
    }
}

TEST(DeferredStartupTaskRowsTest, EachStartRegistersItsRowsInOrder)
{
    using Row = Services::AppLaunch::DeferredStartupTaskRow;
    using Channel = Enumerations::DistributionChannelType;
    using Conditions = Services::AppLaunch::DeferredStartupConditions;
    // These six rows appear together, in this order, in the web and store cases. The enterprise
    // case has none of them.
    const std::vector<Row> storeRows{Row::GetLatestTermsAndConditions,         Row::RegisterForPushNotifications,
                                     Row::ConfigureApplicationMetricsFeatureFlag, Row::ConfigureCampaignFeatureFlags,
                                     Row::GetLatestWhatsNew,                   Row::TriggerStartupPopupService};
    // The head and tail are taken by value, so the head can be extended and returned without
    // changing the caller's rows. For the first case this gives 3 + 6 + 1 = 10 rows.
    const auto join = [](std::vector<Row> head, const std::vector<Row>& middle, std::vector<Row> tail) {
        head.insert(head.end(), middle.begin(), middle.end());
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    struct Case
    {
        const char* name;
        // Filled by position below, so reordering the boolean fields of this type would still
        // compile but change what each case means.
        Conditions conditions;
        std::vector<Row> rows;
    };
    // A local first document comes before everything else, while a cloud one has to wait for the
    // sign-in. The other document hosts follow either of them. With the document builder no first
    // document is opened, although the first condition is true as in the local case. The cloud
    // configuration is fetched in the two cases that sign in, mandatory updates are checked only
    // in the store case, and the check for a previous crash is last in all five.
    const Case cases[] = {
        {"no document, web",
         {false, false, false, false, Channel::Web, false},
         join({Row::SettingsUpgradeAuthorSettingToFirstAndLastName, Row::InitialiseAllDocumentHosts, Row::CleanUpFiles},
              storeRows, {Row::CheckForPreviousCrash})},
        {"local document first",
         {true, false, false, false, Channel::Web, false},
         join({Row::InitialiseLocalFirstDocument, Row::SettingsUpgradeAuthorSettingToFirstAndLastName,
               Row::InitialiseAllDocumentHosts, Row::CleanUpFiles},
              storeRows, {Row::CheckForPreviousCrash})},
        {"cloud document after the sign-in, store",
         {true, true, true, false, Channel::Store, true},
         join({Row::SettingsUpgradeAuthorSettingToFirstAndLastName, Row::LoginCloudServices,
               Row::InitialiseCloudFirstDocument, Row::InitialiseAllDocumentHosts, Row::GetCloudConfig,
               Row::CleanUpFiles},
              storeRows, {Row::CheckForMandatoryUpdates, Row::CheckForPreviousCrash})},
        {"document builder, no first document",
         {true, false, false, true, Channel::Web, false},
         join({Row::SettingsUpgradeAuthorSettingToFirstAndLastName, Row::InitialiseAllDocumentHosts,
               Row::ShowDocBuilder, Row::CleanUpFiles},
              storeRows, {Row::CheckForPreviousCrash})},
        {"enterprise",
         {false, false, true, false, Channel::Enterprise, false},
         {Row::SettingsUpgradeAuthorSettingToFirstAndLastName, Row::LoginCloudServices, Row::InitialiseAllDocumentHosts,
          Row::GetCloudConfig, Row::CleanUpFiles, Row::CheckForPreviousCrash}},
    };
    // Vector comparison respects order, so a row in the wrong place fails just as a missing one
    // does.
    for (const Case& c : cases)
        EXPECT_EQ(Services::AppLaunch::DeferredStartupTaskRows(c.conditions), c.rows) << c.name;
}

} // namespace

} // namespace deferred_startup_task_manager_test
