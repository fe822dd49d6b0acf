/*
 * Drives the application's event handler manager through suspend, resume, unhandled failures,
 * window visibility and display turns, and checks what reaches its collaborators. The fakes record
 * calls in lists and counters; the fixture owns them, hands them to the manager in Make(), and the
 * tests read them afterwards. Real settings and window models are used, with the settings files in
 * a temporary directory. Windows write their activation and deactivation to a shared journal,
 * which is how the order of asynchronous steps is seen. A last test checks how displays are
 * counted by connector name.
 */
#include "Services/DocumentHosts/DocumentHostFakes.h"
#include "Services/AppLaunch/NullStartupMetricsManager.h"

#include "Kv.App/Services/AppLaunch/ApplicationEventHandlerManager.h"
#include "Kv.App/Services/AppLaunch/DeferredStartupTaskManager.h"
#include "Kv.App/Services/INavigationService.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/Window/AppModelWindow.h"
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"

#include "Kv.Shared.Canvas/Services/Input/IInputCounterService.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"

#include "Kv.App/Presentation.h"
#include "Services/RecordingDialogs.h"

#include <QTemporaryDir>
#include <QWindow>

#include <gtest/gtest.h>

#include <stdexcept>

namespace application_event_handler_manager_test {

namespace {

using namespace Kestrova;
using Services::AppLaunch::AppSuspendingTasksManager;
using Services::AppLaunch::ApplicationEventHandlerManager;
using Services::AppLaunch::CountDisplays;
using Services::AppLaunch::LayoutCycleError;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::SeverityLevel;
using Shared::Diagnostics::Logging::Testing::RecordingLoggingService;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;
namespace Keys = AppData::Settings::Keys;

// Pause and resume go into one list and not into two counters, so a test can check their order as
// well as their number.
class Timers final : public Services::ITimerControlMediator
{
public:
    void DoPause() override { Calls << QStringLiteral("pause"); }
    void DoResume() override { Calls << QStringLiteral("resume"); }
    QStringList Calls;
};

class Metrics final : public Services::IMetricsService
{
public:
    // Counted inside the coroutine body, so a test can tell a suspend that got as far as the
    // metrics from one that stopped earlier: one flush against none.
    SharedTask<void> Flush() override
    {
        ++Flushes;
        co_return;
    }
    bool Enabled() const override { return false; }
    void SetEnabled(bool) override {}
    void OnAppCrash() override {}
    void ApplicationStartupCompletedSuccessfully(const QStringList&) override {}
    void PreviousApplicationStartupFailed(const QStringList&) override {}
    void OnException(const std::exception_ptr&, bool) override {}
    void OnError(const QString&) override {}
    void OnWarning(const QString&) override {}
    void OnAppStartup(Services::MetricDuration) override {}
    void OnDocumentOpen(Controllers::ContextResponseType, const QString&, Services::MetricDuration, std::uint64_t) override {}
    void OnDocumentUploadStart() override {}
    void OnDocumentUploadComplete(Services::MetricDuration) override {}
    int Flushes = 0;
};

class Counter final : public Shared::Canvas::Services::Input::IInputCounterService
{
public:
    int32_t MouseUseCount() const override { return 3; }
    int32_t TouchUseCount() const override { return 0; }
    int32_t PenUseCount() const override { return 7; }
    int32_t PhysicalKeyboardUseCount() const override { return 0; }
    int32_t SoftwareKeyboardUseCount() const override { return 0; }
    void SetContent(QObject*) override {}
    void AddPenInput(int32_t) override {}
};

class Navigation final : public Services::INavigationService
{
public:
    // Both overloads write to the same list, the second after turning its QUrl into text, so a
    // test compares plain strings whichever overload the manager calls.
    SharedTask<void> LaunchUri(QString url) override
    {
        Launched << url;
        co_return;
    }
    SharedTask<void> LaunchUri(QUrl uri) override
    {
        Launched << uri.toString();
        co_return;
    }
    SharedTask<void> OpenFileExplorer(QString) override { co_return; }
    SharedTask<void> ShowHelp() override { co_return; }
    QStringList Launched;
};

class LayoutApp final : public AppData::UnusedAppModelApp
{
public:
    // Counts the calls and does not just set a flag, so two layout cycles in one test must give 2.
    void SetXamlLayoutCycleExceptionFired() override { ++Fired; }
    int Fired = 0;
};

class Confirmations final : public ::Kestrova::Testing::RecordingDialogs
{
public:
    // Joins the title, message and two button texts into one line, so a single comparison checks
    // the wording and the button order. The result is whatever the test put in Answer, where true
    // stands for the left button.
    SharedTask<bool> Show2ButtonConfirmation(QString title, QString message, QString left, QString right) override
    {
        Shown << title + " / " + message + " / " + left + " / " + right;
        co_return Answer;
    }
};

// Holds the collaborators as shared pointers, so that a test can still read them after the manager
// has used them or has been destroyed. GoogleTest builds a new fixture for each test, so lists and
// counters start empty.
class ApplicationEventHandlerManagerTest : public ::testing::Test
{
protected:
    ApplicationEventHandlerManagerTest()
    {
        // Members are built before this body runs, so the log already exists here. The logger is
        // reached through static calls, so the destructor detaches the same object; otherwise
        // entries of later tests would still go to it.
        Logger::Attach(log);
        // The hook looks up the dialogs when it is called and gives the same fake for whatever
        // argument it gets. A test that needs another platform hook sets it before Make(), which
        // passes the platform on.
        platform.DialogServiceOf = [this](const auto&) { return dialogs; };
        platform.SupportPage = QUrl(QStringLiteral("https://support.example/new"));
    }
    ~ApplicationEventHandlerManagerTest() override { Logger::Detach(log); }

    // Not called by the fixture itself, so that a test can first add windows, change settings or
    // set platform hooks. The counter and the suspending tasks are made on the spot because no
    // test looks at them.
    std::unique_ptr<ApplicationEventHandlerManager> Make()
    {
        return std::make_unique<ApplicationEventHandlerManager>(timers, metrics, std::make_shared<Counter>(),
                                                                std::make_shared<AppSuspendingTasksManager>(),
                                                                navigation, settings, app, windows, platform);
    }
    // A window whose deactivation and activation are written to the journal.
    std::shared_ptr<AppData::Window::AppModelWindow> AddWindow(const QString& name, bool failsToDeactivate = false)
    {
        auto window = AppData::Window::AppModelWindow::Create(windows);
        // The lambda is not a coroutine itself: it passes its captures to Record, whose parameters
        // are taken by value and so live in the coroutine's own frame. A coroutine lambda would
        // read its captures from the closure, which could be gone by the time it goes on.
        window->Registrar()->RegisterDeactivate([this, name, failsToDeactivate]() -> SharedTask<void> {
            return Record(name + " off", failsToDeactivate);
        });
        window->Registrar()->RegisterActivate([this, name]() -> SharedTask<void> { return Activate(name); });
        // Tests ignore the returned pointer, so this list keeps the window alive until the fixture
        // ends.
        kept.push_back(window);
        return window;
    }
    SharedTask<void> Record(QString entry, bool fails)
    {
        // Written before the throw, so a window that fails still leaves its entry, and the journal
        // shows how far the loop over the windows came.
        journal << entry;
        if (fails)
            throw std::runtime_error("cannot deactivate");
        // Makes the function a coroutine, so the exception above ends up in the returned task and
        // not in the call itself.
        co_return;
    }
    SharedTask<void> Activate(QString name)
    {
        // Without a gate the activation finishes at once. With one, the journal entry is written
        // only after the test opens the gate, which holds a resume half done for as long as the
        // test needs.
        if (activationGate) {
            auto gate = activationGate->Task();
            co_await std::move(gate);
        }
        journal << name + " on";
    }
    bool Logged(const QString& message) const
    {
        // Some texts are logged as the message and others as the additional info, so both are
        // compared. The whole text must match; a part of it is not enough.
        for (const auto& entry : log->Entries) {
            if (entry.Message == message || entry.OtherInfo == message)
                return true;
        }
        return false;
    }

    // Must stay above the settings, whose initialiser below takes its file paths from here.
    // Members are destroyed in reverse order, so the directory is also removed after the fixture
    // has let go of the settings.
    QTemporaryDir dir;
    std::shared_ptr<RecordingLoggingService> log = std::make_shared<RecordingLoggingService>();
    std::shared_ptr<Timers> timers = std::make_shared<Timers>();
    std::shared_ptr<Metrics> metrics = std::make_shared<Metrics>();
    std::shared_ptr<Navigation> navigation = std::make_shared<Navigation>();
    std::shared_ptr<AppData::Settings::AppSettings> settings = std::make_shared<AppData::Settings::AppSettings>(
        dir.filePath(QStringLiteral("local.json")), dir.filePath(QStringLiteral("roaming.json")));
    std::shared_ptr<LayoutApp> app = std::make_shared<LayoutApp>();
    std::shared_ptr<AppData::Window::AppModelWindows> windows = std::make_shared<AppData::Window::AppModelWindows>();
    std::shared_ptr<Confirmations> dialogs = std::make_shared<Confirmations>();
    ApplicationEventHandlerManager::Platform platform;
    std::vector<std::shared_ptr<AppData::Window::AppModelWindow>> kept;
    // Empty unless a test fills it, and then it must be filled before the resume starts, since
    // Activate looks at it only once on entry.
    std::optional<TaskCompletionSource<void>> activationGate;
    QStringList journal;
};

TEST_F(ApplicationEventHandlerManagerTest, ANullDependencyIsNamed)
{
    EXPECT_THROW(ApplicationEventHandlerManager(nullptr, metrics, std::make_shared<Counter>(),
                                                std::make_shared<AppSuspendingTasksManager>(), navigation, settings,
                                                app, windows),
                 Shared::Diagnostics::ArgumentNullException);
    // All other arguments are valid, so the exception can only come from the missing windows. The
    // platform is left out here and takes its default.
    EXPECT_THROW(ApplicationEventHandlerManager(timers, metrics, std::make_shared<Counter>(),
                                                std::make_shared<AppSuspendingTasksManager>(), navigation, settings,
                                                app, nullptr),
                 Shared::Diagnostics::ArgumentNullException);
}

// The argument false stands for an extension that was not granted. The suspend then stops early:
// no window is deactivated and no metrics are flushed, yet the shutdown is marked as a success and
// the timers are paused.
TEST_F(ApplicationEventHandlerManagerTest, ADeniedExtensionMarksTheQuitCleanAndTouchesNoWindow)
{
    AddWindow(QStringLiteral("main"));
    auto manager = Make();
    Testing::WaitFor(manager->OnSuspending(false));
    EXPECT_EQ(settings->Get(Keys::AppShutdownSuccess), std::optional<bool>(true));
    EXPECT_TRUE(Logged(QStringLiteral("Extended execution result: Denied")));
    EXPECT_TRUE(Logged(QStringLiteral("App Suspending finished as extension request was denied")));
    EXPECT_TRUE(journal.isEmpty());
    EXPECT_EQ(metrics->Flushes, 0);
    EXPECT_EQ(timers->Calls, QStringList{QStringLiteral("pause")});
}

// The windows are deactivated in the order they were added. The second one throws, so the journal
// ends with "second off" and the third never gets its turn. The failure is logged and the rest of
// the suspend goes on: one flush, the success mark and the closing log entry.
TEST_F(ApplicationEventHandlerManagerTest, AFailingWindowStopsTheDeactivationButTheQuitIsStillClean)
{
    AddWindow(QStringLiteral("first"));
    AddWindow(QStringLiteral("second"), true);
    AddWindow(QStringLiteral("third"));
    auto manager = Make();
    Testing::WaitFor(manager->OnSuspending());
    EXPECT_EQ(journal, (QStringList{QStringLiteral("first off"), QStringLiteral("second off")}));
    EXPECT_TRUE(Logged(QStringLiteral("Exception during suspending")));
    EXPECT_TRUE(Logged(QStringLiteral("App Suspended")));
    EXPECT_EQ(settings->Get(Keys::AppShutdownSuccess), std::optional<bool>(true));
    EXPECT_EQ(metrics->Flushes, 1);
    EXPECT_EQ(timers->Calls, QStringList{QStringLiteral("pause")});
}

TEST_F(ApplicationEventHandlerManagerTest, AQuitWithoutAWindowIsStillClean)
{
    // Starts from false, so the true read below can only have come from the suspend.
    settings->Set(Keys::AppShutdownSuccess, std::optional<bool>(false));
    auto manager = Make();
    Testing::WaitFor(manager->OnSuspending());
    EXPECT_EQ(settings->Get(Keys::AppShutdownSuccess), std::optional<bool>(true))
        << "the next start would report a crash";
}

// A suspend that arrives while a resume is still activating windows must not overtake it, or the
// windows would be turned off first and then left on by the late activation.
TEST_F(ApplicationEventHandlerManagerTest, ASuspendDuringAResumeWaitsForItsWindows)
{
    AddWindow(QStringLiteral("main"));
    auto manager = Make();
    activationGate.emplace();
    // Both tasks are only started here. Waiting for the resume at this point would never end,
    // because the gate it needs is opened further down.
    auto resuming = manager->OnResuming();
    auto suspending = manager->OnSuspending();
    EXPECT_FALSE(suspending.IsCompleted());
    EXPECT_TRUE(journal.isEmpty());
    // Lets the activation go on: it writes "main on", the resume completes, and the suspend that
    // stood behind it writes "main off".
    activationGate->TrySetResult();
    Testing::WaitFor(std::move(resuming));
    Testing::WaitFor(std::move(suspending));
    EXPECT_EQ(journal, (QStringList{QStringLiteral("main on"), QStringLiteral("main off")}));
    // The timers follow the same order as the windows, so they end up paused and are not started
    // again by the resume.
    EXPECT_EQ(timers->Calls, (QStringList{QStringLiteral("resume"), QStringLiteral("pause")}));
    EXPECT_EQ(settings->Get(Keys::AppShutdownSuccess), std::optional<bool>(true));
}

TEST_F(ApplicationEventHandlerManagerTest, AResumeMarksTheProcessAliveAgain)
{
    AddWindow(QStringLiteral("main"));
    auto manager = Make();
    // The state a finished suspend leaves behind. The resume has to turn it back to false, so that
    // a crash after it is not taken for a clean quit at the next start.
    settings->Set(Keys::AppShutdownSuccess, std::optional<bool>(true));
    Testing::WaitFor(manager->OnResuming());
    EXPECT_EQ(journal, QStringList{QStringLiteral("main on")});
    EXPECT_EQ(settings->Get(Keys::AppShutdownSuccess), std::optional<bool>(false));
    EXPECT_TRUE(Logged(QStringLiteral("App Resumed")));
}

// An ordinary exception is logged under its type name without the namespace, with no dialog and no
// mark on the application. A layout cycle sets the mark and asks the user, and the support page is
// opened only if the user chooses to file a bug.
TEST_F(ApplicationEventHandlerManagerTest, OnlyALayoutCycleReachesTheUser)
{
    AddWindow(QStringLiteral("main"));
    platform.LayoutContextOf = [](const auto&) {
        return std::vector<std::pair<QString, QString>>{{QStringLiteral("windowSize"), QStringLiteral("800x600")},
                                                        {QStringLiteral("isDashboardActive"), QStringLiteral("True")}};
    };
    auto manager = Make();
    Testing::WaitFor(manager->OnUnhandledException(std::make_exception_ptr(std::runtime_error("broken"))));
    EXPECT_TRUE(Logged(QStringLiteral("Unhandled Exception - runtime_error")));
    EXPECT_TRUE(dialogs->Shown.isEmpty());
    EXPECT_EQ(app->Fired, 0);

    struct Case
    {
        bool fileBug;
        QStringList launched;
    };
    // Two rounds with the same failure: the answer false must launch nothing, the answer true the
    // support page once. Together they account for the two marks and two dialogs expected after
    // the loop.
    for (const Case& c : {Case{false, {}}, Case{true, {QStringLiteral("https://support.example/new")}}}) {
        dialogs->Answer = c.fileBug;
        // The list grows over the whole test, so it is emptied to compare each round on its own.
        navigation->Launched.clear();
        Testing::WaitFor(manager->OnUnhandledException(std::make_exception_ptr(LayoutCycleError(QStringLiteral("cycle")))));
        EXPECT_EQ(navigation->Launched, c.launched);
    }
    EXPECT_EQ(app->Fired, 2);
    ASSERT_EQ(dialogs->Shown.size(), 2);
    EXPECT_EQ(dialogs->Shown.front(), QStringLiteral("Critical failure / The application has run into an unrecoverable "
                                                     "issue from Windows. Please restart the application / File bug / Ok"));
    const auto critical = std::find_if(log->Entries.begin(), log->Entries.end(), [](const auto& entry) {
        return entry.IsError && entry.OtherInfo == QStringLiteral("Layout cycle exception");
    });
    // Stops the test here if no such entry was found, because the iterator is dereferenced next.
    ASSERT_NE(critical, log->Entries.end());
    // The window's state, as the platform told it, in its order.
    const QString line = critical->Line();
    EXPECT_LT(line.indexOf(QStringLiteral("800x600")), line.indexOf(QStringLiteral("isDashboardActive")));
    // Needed beside the order check: indexOf gives -1 for a missing text, and -1 is less than any
    // position found, so a lost window size alone would pass the line above.
    EXPECT_NE(line.indexOf(QStringLiteral("800x600")), -1);
}

// The co_return after the throw is never reached, but it makes this a coroutine, so the failure is
// stored in the task and not thrown at the caller.
SharedTask<int> FailingCount()
{
    throw std::runtime_error("lost");
    co_return 0;
}

// A task that failed with nobody awaiting it is logged once it is let go;
// one whose failure was read, or that only was cancelled, is not.
TEST_F(ApplicationEventHandlerManagerTest, ATaskFailureNobodyReadIsLoggedAsUnobserved)
{
    // Has to exist before the tasks below fail, since it is the manager's presence that gets
    // unread failures logged.
    auto manager = Make();
    // Counts on every call and not once, so the same check serves before and after each dropped
    // task.
    const auto unobserved = [this] {
        return std::count_if(log->Entries.begin(), log->Entries.end(), [](const auto& entry) {
            return entry.IsError && entry.OtherInfo == QStringLiteral("Unobserved Task Exception - runtime_error");
        });
    };
    {
        // Waiting rethrows the stored exception, which counts as reading it. The inner scope then
        // lets go of this task and the cancelled one before the count is taken.
        auto read = FailingCount();
        EXPECT_THROW(Testing::WaitFor(std::move(read)), std::runtime_error);
        TaskCompletionSource<void> cancelled;
        cancelled.TrySetCanceled();
    }
    EXPECT_EQ(unobserved(), 0);
    { auto dropped = FailingCount(); }
    // The dropped task adds exactly one entry. The count is still 1 at the end, because the second
    // dropped task comes after the manager is gone.
    EXPECT_EQ(unobserved(), 1);
    const auto entry = std::find_if(log->Entries.begin(), log->Entries.end(), [](const auto& e) {
        return e.OtherInfo.startsWith(QStringLiteral("Unobserved Task Exception"));
    });
    ASSERT_NE(entry, log->Entries.end());
    EXPECT_FALSE(entry->IsHandled);

    // Without the manager such failures go unheard again.
    manager.reset();
    { auto dropped = FailingCount(); }
    EXPECT_EQ(unobserved(), 1);
}

// This entry point takes the exception without giving a task to wait for, unlike
// OnUnhandledException, but must reach the same dialog and the same mark.
TEST_F(ApplicationEventHandlerManagerTest, ALayoutCycleFromPostedWorkTakesTheSameBranch)
{
    AddWindow(QStringLiteral("main"));
    auto manager = Make();
    dialogs->Answer = false;
    manager->OnWindowUnhandledException(std::make_exception_ptr(LayoutCycleError(QStringLiteral("cycle"))));
    // There is no task to wait for, so the event loop is turned once to let queued work run before
    // the counts are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs->Shown.size(), 1);
    EXPECT_EQ(app->Fired, 1);
    // Any other failure is only logged.
    manager->OnWindowUnhandledException(std::make_exception_ptr(std::runtime_error("broken")));
    // Both counts stay at 1 from the layout cycle above; an ordinary failure must not raise them.
    EXPECT_EQ(app->Fired, 1);
    EXPECT_EQ(dialogs->Shown.size(), 1);
}

// Keeps the visibility changes in order, so a missed, doubled or swapped change shows up in the
// comparison.
class StartupMetrics final : public Services::NullStartupMetricsManager
{
public:
    Shared::Types::Async::SharedTask<void> ApplicationWindowVisibilityChanged(bool visible) override
    {
        Visibility.push_back(visible);
        co_return;
    }
    std::vector<bool> Visibility;
};

TEST_F(ApplicationEventHandlerManagerTest, TheWindowsVisibilityReachesTheStartupMetricsUntilTheyFinish)
{
    auto manager = Make();
    // The refused call must leave the hooks unset. If it marked them as handled, the valid call
    // below would be taken for a repeat and connect nothing.
    EXPECT_THROW(manager->EnsureHookHandlers(nullptr, nullptr, nullptr), Shared::Diagnostics::ArgumentNullException);
    EXPECT_FALSE(manager->IsHooksHandled());

    auto startup = std::make_shared<StartupMetrics>();
    QWindow window;
    manager->EnsureHookHandlers(startup, &window, nullptr);
    EXPECT_TRUE(manager->IsHooksHandled());
    window.show();
    window.hide();
    // Showing the window reports true and hiding it reports false, one entry for each change.
    EXPECT_EQ(startup->Visibility, (std::vector<bool>{true, false}));

    // A later call hooks nothing more.
    auto later = std::make_shared<StartupMetrics>();
    // A second window with its own metrics: if the later call had hooked anything, showing this
    // window would leave an entry in the second recorder.
    QWindow other;
    manager->EnsureHookHandlers(later, &other, nullptr);
    other.show();
    EXPECT_TRUE(later->Visibility.empty());

    // Ends the interest in visibility. The window was hidden before, so the show below is a real
    // change, and the list must still hold just the first two entries.
    startup->Finished.Raise();
    window.show();
    EXPECT_EQ(startup->Visibility, (std::vector<bool>{true, false}));
}

class Analytics final : public Services::IAnalytics
{
public:
    SharedTask<void> Suspend() override { co_return; }
    void TrackToolMenuState() override {}
    void TrackToolMenuStateChange(bool) override {}
    void TrackEvent(Enumerations::AnalyticsCategory category, const QString& action,
                    const std::optional<QString>& label) override
    {
        // The category is checked here for each event and not stored, so the list needs to hold
        // only the action and the label.
        EXPECT_EQ(category, Enumerations::AnalyticsCategory::App);
        // A missing label becomes "-", so an event without one reads "OrientationChanged:-" and
        // cannot be mistaken for one with an empty label.
        Events << action + QStringLiteral(":") + label.value_or(QStringLiteral("-"));
    }
    QStringList Events;
};

class AnalyticsContext final : public Services::IAppContext
{
public:
    SharedTask<void> InitializeControllers(std::shared_ptr<Services::IProgressReporter>) override { co_return; }
    std::shared_ptr<Services::IFiles> Files() const override { return nullptr; }
    std::shared_ptr<Services::IAnalytics> Analytics() const override { return analytics; }
    std::shared_ptr<Services::ICampaign> Campaign() const override { return nullptr; }
    const Shared::Types::Framework::Event<>& ResetRequested() const override { return reset; }
    SharedTask<void> Suspend() override { co_return; }
    SharedTask<void> Reset() override { co_return; }
    // The type is written with its namespace because inside this class the plain name Analytics
    // means the method above. The member has the concrete type so that the test can read Events
    // from it.
    std::shared_ptr<application_event_handler_manager_test::Analytics> analytics = std::make_shared<application_event_handler_manager_test::Analytics>();
    Shared::Types::Framework::Event<> reset;
};

// The turn reported before the context is set must neither fail nor be delivered later. The list
// therefore starts with Landscape and holds four entries for five turns.
TEST_F(ApplicationEventHandlerManagerTest, ATurnOfTheDisplayIsAUsageEventNamedByItsOrientation)
{
    auto manager = Make();
    // Before start-up has set the context there is no one to tell.
    manager->OnDisplayOrientationChanged(Qt::PortraitOrientation);

    auto context = std::make_shared<AnalyticsContext>();
    // The context is set through a static call and outlasts this test unless it is reset, which is
    // done below before the check. The local pointer keeps the recorded events readable after
    // that.
    Presentation::SetContext(context);
    for (const auto orientation : {Qt::LandscapeOrientation, Qt::PortraitOrientation, Qt::InvertedLandscapeOrientation,
                                   Qt::InvertedPortraitOrientation})
        manager->OnDisplayOrientationChanged(orientation);
    Presentation::ResetForTesting();
    EXPECT_EQ(context->analytics->Events,
              (QStringList{"OrientationChanged:Landscape", "OrientationChanged:Portrait",
                           "OrientationChanged:LandscapeFlipped", "OrientationChanged:PortraitFlipped"}));
}

TEST(CountDisplaysTest, TellsTheConnectionByTheConnectorName)
{
    // Six names give 1 + 2 + 2 + 1. eDP-1 is internal although its name contains DP, HDMI-A-1 and
    // DP-2 are wired, and WFD-0 is wireless. An empty name is counted as virtual together with
    // VIRTUAL1, so no display is left out of the counts.
    const auto counts = CountDisplays({QStringLiteral("eDP-1"), QStringLiteral("HDMI-A-1"), QStringLiteral("DP-2"),
                                       QStringLiteral("VIRTUAL1"), QStringLiteral("WFD-0"), QString()});
    EXPECT_EQ(counts.Internal, 1);
    EXPECT_EQ(counts.Wired, 2);
    EXPECT_EQ(counts.Virtual, 2);
    EXPECT_EQ(counts.Wireless, 1);
}

} // namespace

} // namespace application_event_handler_manager_test
