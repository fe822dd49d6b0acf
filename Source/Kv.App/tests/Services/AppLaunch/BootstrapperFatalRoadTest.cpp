// The whole application's bootstrapper: a second run does nothing, and a
// context that cannot start shows the real fatal-failure dialog, whose
// buttons end the process or start it again with file logging.
#include "Views/Workspace/WholeAppRoad.h"
#include "Services/AppLaunch/NullStartupMetricsManager.h"

#include "Kv.App/FatalStartupException.h"
#include "Kv.App/Services/Contracts/IStartupMetricsManager.h"
#include "Kv.App/Services/IAppContext.h"
#include "Kv.App/Services/IProgressReporter.h"
#include "Kv.Shared.Services/DependencyInjection/Container.h"

#include <mutex>
#include <vector>

namespace Kestrova::App::bootstrapper_fatal_road_test {

namespace {

using ::Kestrova::Testing::QuickWindow;
using Shared::Services::DependencyInjection::ContainerScope;
using Shared::Services::DependencyInjection::Lifetime;
using Shared::Services::DependencyInjection::Resolver;
using whole_app_road::WholeAppRoad;

// Stands in for the application's startup metrics and counts phase reports. The mutex allows a
// phase to be reported on one thread while the test reads the total on another.
class CountingStartupMetrics final : public Services::NullStartupMetricsManager
{
public:
    Shared::Types::Async::SharedTask<void> PhaseCompleted(Services::StartupPhase) override
    {
        {
            // Which phase ended is ignored, as only the total matters. The inner block releases
            // the lock before the coroutine finishes.
            const std::scoped_lock lock(_lock);
            ++_phases;
        }
        co_return;
    }
    int Phases() const
    {
        const std::scoped_lock lock(_lock);
        return _phases;
    }

private:
    mutable std::mutex _lock;
    int _phases = 0;
};

class RecordingProgress final : public Services::IProgressReporter
{
public:
    // Keeps each description, so an empty list afterwards proves that a run reported no progress.
    Shared::Types::Async::SharedTask<void> Report(QString description) override
    {
        Reports << description;
        co_return;
    }
    QStringList Reports;
};

class SecondBootstrapRoadTest : public WholeAppRoad
{
protected:
    void BeforeLaunch() override
    {
        // The factory returns the fixture's own object instead of a new one, so the counter the
        // application increments is the one the test reads. The lambda captures its own shared
        // pointer and so does not depend on the fixture's field.
        app->Container()->Register<Services::IStartupMetricsManager, CountingStartupMetrics>(
            Lifetime::Singleton(), [metrics = metrics](const Resolver&) { return metrics; });
    }
    std::shared_ptr<CountingStartupMetrics> metrics = std::make_shared<CountingStartupMetrics>();
};

TEST_F(SecondBootstrapRoadTest, ASecondRunTouchesNoServiceAndReportsNothing)
{
    // This launch is the first run. Both DoBootstrap calls below are repeats on the same
    // bootstrapper.
    ASSERT_NO_FATAL_FAILURE(Start({}));
    // The first run may report phases itself, so the total is taken after it and compared for no
    // change, not against a fixed number.
    const int phases = metrics->Phases();
    const auto progress = std::make_shared<RecordingProgress>();
    // Empty: any service the run asked for would throw.
    const auto empty = Shared::Services::DependencyInjection::Container::Create();
    // The empty container still needs a real scope, because DoBootstrap refuses a null one.
    const auto emptyScope = empty->OpenScope(ContainerScope::Window);
    EXPECT_NO_THROW(Kestrova::Testing::WaitFor(app->LaunchBootstrapper().DoBootstrap(empty, emptyScope, progress, {})));
    // With the application's own container a repeated run could resolve its services without an
    // exception. Here the unchanged phase count and the empty progress list are what would give it
    // away.
    EXPECT_NO_THROW(Kestrova::Testing::WaitFor(
        app->LaunchBootstrapper().DoBootstrap(app->Container(), app->MainWindowScope(), progress, {})));
    EXPECT_TRUE(progress->Reports.isEmpty());
    EXPECT_EQ(metrics->Phases(), phases);
}

// The context fails as a damaged tab list makes it fail: fatally.
class FatalContext final : public Services::IAppContext
{
public:
    // There is no co_return here, so this is an ordinary function and the exception leaves the
    // call itself, not a returned task.
    Shared::Types::Async::SharedTask<void> InitializeControllers(std::shared_ptr<Services::IProgressReporter>) override
    {
        // The exception carries two texts. The dialog is expected to show the custom user-facing
        // one, not this description.
        FatalStartupException failure(QStringLiteral("The tab list is damaged"));
        failure.SetCustomUserFacingMessage(QStringLiteral("Your open documents could not be restored."));
        throw failure;
    }
    // Null services and empty Suspend and Reset suffice, since the test needs this context only
    // for its failure.
    std::shared_ptr<Services::IFiles> Files() const override { return nullptr; }
    std::shared_ptr<Services::IAnalytics> Analytics() const override { return nullptr; }
    std::shared_ptr<Services::ICampaign> Campaign() const override { return nullptr; }
    const Shared::Types::Framework::Event<>& ResetRequested() const override { return _reset; }
    Shared::Types::Async::SharedTask<void> Suspend() override { co_return; }
    Shared::Types::Async::SharedTask<void> Reset() override { co_return; }

private:
    Shared::Types::Framework::Event<> _reset;
};

// One row of the button test: the object name of the button to click, the restart arguments
// expected to be recorded, and the number of exits expected.
struct ButtonCase
{
    const char* button;
    QStringList restarts;
    int exits;
};
// GoogleTest finds this function by argument lookup and prints the button's name for a parameter,
// where it would otherwise dump raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* out) { *out << c.button; }

class FatalStartupRoadTest : public WholeAppRoad, public ::testing::WithParamInterface<ButtonCase>
{
protected:
    void BeforeLaunch() override
    {
        // The failing context takes the place of the real one before the launch, with one instance
        // for each window scope.
        app->Container()->Register<Services::IAppContext, FatalContext>(Lifetime::Scoped(ContainerScope::Window));
        // Both handlers only record, so the test process survives either button. The first counts
        // exits, the second stores the argument string of a restart.
        app->SetExitHandlers([this] { ++exits; }, [this](const QString& arguments) {
            restarts << arguments;
            return true;
        });
    }
    QStringList restarts;
    int exits = 0;
};

// The dialog the real dialog service shows in the window, with the two
// buttons a user has: close, or restart after the two restarts before.
TEST_P(FatalStartupRoadTest, TheDialogsButtonsCloseOrRestartWithFileLogging)
{
    // The launch is put together by hand, with BeforeLaunch between creating the application and
    // DoLaunch so that the replacements are in place. Its task is kept, not awaited, because the
    // dialog must be answered first.
    engine = std::make_unique<QQmlEngine>();
    app = std::make_unique<App>(*engine);
    BeforeLaunch();
    auto launching = app->DoLaunch(Services::AppLaunch::CommandLineActivation::Classify(
        {QStringLiteral("Restarts=2"), QStringLiteral("EnableFileLogging=True")}, root.path()));
    // The dialog is a pop-up: its items lie in the window's overlay.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            // The window is checked first, so the two button lookups are skipped until there is
            // one. Waiting for both buttons keeps the later checks from reading a half-built
            // dialog.
            return app->MainWindow() && Shown(Content(), QStringLiteral("PrimaryButton"))
                   && Shown(Content(), QStringLiteral("CloseButton"));
        },
        20000)) << "no fatal-failure dialog; the launch "
                   << (launching.IsCompleted() ? "ended" : "waits");
    QuickWindow::ProcessEvents();
    Shot(QStringLiteral("fatal-startup-dialog"));
    const auto text = [&](const char* name) {
        auto* item = Shown(Content(), QString::fromLatin1(name));
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    };
    EXPECT_EQ(text("SelectableContentText"), QStringLiteral("Your open documents could not be restored."));
    EXPECT_EQ(text("PrimaryButton"), QStringLiteral("Restart Kestrova PDF"));
    EXPECT_EQ(text("CloseButton"), QStringLiteral("Close Kestrova PDF"));
    EXPECT_EQ(Shown(Content(), QStringLiteral("SecondaryButton")), nullptr) << "two buttons, no third";
    // Nothing may have been recorded before the click, so whatever is counted afterwards comes
    // from the button.
    EXPECT_TRUE(restarts.isEmpty());
    EXPECT_EQ(exits, 0);

    Click(Shown(Content(), QString::fromLatin1(GetParam().button)));
    // The launch task is awaited before the records are compared, since the handlers run as part
    // of answering the dialog.
    Kestrova::Testing::WaitFor(launching);
    EXPECT_EQ(restarts, GetParam().restarts);
    EXPECT_EQ(exits, GetParam().exits);
}

// The launch came in with Restarts=2, so the restart button must pass on 2 + 1 = 3 and no exit.
// The close button gives one exit and no restart. The button names also serve as test name
// suffixes, which must be plain letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Buttons, FatalStartupRoadTest,
    ::testing::Values(ButtonCase{"PrimaryButton", {QStringLiteral("Restarts=3 EnableFileLogging=True")}, 0},
                      ButtonCase{"CloseButton", {}, 1}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.button); });

} // namespace

} // namespace Kestrova::App::bootstrapper_fatal_road_test
