// The launch sequence of the whole application: the start-up phases it
// records at its own steps, the deferred tasks' manager let go of once
// it has run them, and the chrome a first start makes after its first page.
#include "Views/Workspace/WholeAppRoad.h"
#include "Services/AppLaunch/NullStartupMetricsManager.h"

#include "Kv.App/Services/AppLaunch/DeferredStartupTaskManager.h"
#include "Kv.App/Services/Contracts/IStartupMetricsManager.h"
#include "Kv.App/Services/Tiles/StartMenuTileOperations.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <algorithm>
#include <map>
#include <string>
#include <mutex>
#include <vector>

namespace Kestrova::App::launch_sequence_road_test {

namespace {

using ::Kestrova::Testing::QuickWindow;
using Services::StartupPhase;
using whole_app_road::WholeAppRoad;

// Every phase reported, in call order (the bootstrapper's may come from the pool).
class RecordingStartupMetrics final : public Services::NullStartupMetricsManager
{
public:
    // The inner block ends the lock before co_return, so the mutex is not held while the task
    // completes.
    Shared::Types::Async::SharedTask<void> PhaseCompleted(StartupPhase phase) override
    {
        {
            const std::scoped_lock lock(_lock);
            _phases.push_back(phase);
        }
        co_return;
    }
    // Returns a copy taken under the lock, so a test can walk the list while further phases are
    // still being reported.
    std::vector<StartupPhase> Phases() const
    {
        const std::scoped_lock lock(_lock);
        return _phases;
    }

private:
    // Mutable because the const Phases has to lock it too.
    mutable std::mutex _lock;
    std::vector<StartupPhase> _phases;
};

class LaunchSequenceRoadTest : public WholeAppRoad
{
protected:
    // Puts the recorder in the container ahead of the launch, so the phases reported during Start
    // reach it.
    void BeforeLaunch() override
    {
        using Shared::Services::DependencyInjection::Lifetime;
        using Shared::Services::DependencyInjection::Resolver;
        // The lambda captures the shared pointer by value and returns that same object, so the
        // container and the fixture share one recorder. Creating a new one here would leave the
        // tests reading an empty list.
        app->Container()->Register<Services::IStartupMetricsManager, RecordingStartupMetrics>(
            Lifetime::Singleton(), [metrics = metrics](const Resolver&) { return metrics; });
    }

    // Made with the fixture, so it exists by the time BeforeLaunch captures it.
    std::shared_ptr<RecordingStartupMetrics> metrics = std::make_shared<RecordingStartupMetrics>();
};

// The first three phases are checked by exact position. The workspace phase is checked only
// against PresentationInitialised, so other phases may lie between them.
TEST_F(LaunchSequenceRoadTest, TheLaunchRecordsItsOwnPhasesBeforeAndAfterTheBootstrappers)
{
    ASSERT_NO_FATAL_FAILURE(Start({}));
    const auto phases = metrics->Phases();
    // Four is the three opening phases plus the workspace one. The check must come first, since
    // begin() + 3 is invalid on a shorter list.
    ASSERT_GE(phases.size(), 4u);
    EXPECT_EQ(std::vector<StartupPhase>(phases.begin(), phases.begin() + 3),
              (std::vector<StartupPhase>{StartupPhase::AppModelInitialised, StartupPhase::EarlyServicesCreated,
                                         StartupPhase::LoadingScreenCreated}))
        << "the model, the early services and the splash come before the bootstrapper's phases";
    // std::find below stops at the first match, so a phase reported twice would go unnoticed
    // without this count.
    for (const auto phase : {StartupPhase::AppModelInitialised, StartupPhase::EarlyServicesCreated,
                             StartupPhase::LoadingScreenCreated, StartupPhase::WorkspaceCreatedAndActivated})
        EXPECT_EQ(std::count(phases.begin(), phases.end(), phase), 1) << "phase " << static_cast<int>(phase);
    const auto workspace = std::find(phases.begin(), phases.end(), StartupPhase::WorkspaceCreatedAndActivated);
    // This one has to be found before the positions are compared, because end() is greater than
    // any real position. A workspace phase that never came is caught by the count above.
    const auto presentation = std::find(phases.begin(), phases.end(), StartupPhase::PresentationInitialised);
    ASSERT_NE(presentation, phases.end());
    EXPECT_GT(workspace, presentation) << "the workspace is recorded after the bootstrapper's last phase";
}

// Takes the phases between two enum values and compares them with the order of the calls. The two
// orders differ: StorageAndSharingInitialised is expected first, although the range starts at
// ServicesCreatedPhase1. Renumbering the enum can therefore change what this test sees.
TEST_F(LaunchSequenceRoadTest, ReportsEveryStartupPhaseInOrder)
{
    ASSERT_NO_FATAL_FAILURE(Start({}));
    std::vector<StartupPhase> bootstrapper;
    for (const auto phase : metrics->Phases())
        if (phase >= StartupPhase::ServicesCreatedPhase1 && phase <= StartupPhase::PresentationInitialised)
            bootstrapper.push_back(phase);
    // Comparing whole vectors makes a missing, repeated or swapped phase fail alike.
    EXPECT_EQ(bootstrapper,
              (std::vector<StartupPhase>{
                  StartupPhase::StorageAndSharingInitialised, StartupPhase::ServicesCreatedPhase1,
                  StartupPhase::ApplicationFileMaintenanceCompleted, StartupPhase::ServicesCreatedPhase2,
                  StartupPhase::AppContextCreated, StartupPhase::ControllersInitialised,
                  StartupPhase::AppContextInitialised, StartupPhase::ServicesCreatedPhase3,
                  StartupPhase::PresentationInitialised}))
        << "each once, where the start-up reaches it";
}

// The manager is still registered when Start returns and is gone once the model reports the
// deferred tasks complete. Both ends are checked, since the last expectation alone would also pass
// if it had never been registered.
TEST_F(LaunchSequenceRoadTest, TheDeferredTaskManagerStayedInTheContainerAfterItsTasksRan)
{
    ASSERT_NO_FATAL_FAILURE(Start({}));
    ASSERT_TRUE(app->Container()->IsRegistered<Services::AppLaunch::IDeferredStartupTaskManager>());
    const auto appModel = app->Container()->Resolve<AppData::IAppModelApp>();
    // The tasks may finish after Start has returned, so the test waits up to 30 seconds for them.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return appModel->IsStartupDeferredTasksComplete(); }, 30000));
    EXPECT_FALSE(app->Container()->IsRegistered<Services::AppLaunch::IDeferredStartupTaskManager>())
        << "the manager and the tasks it holds are done for the process";
}

class SessionStartRoadTest : public WholeAppRoad
{
protected:
    // What the previous session counted, waiting to be reported.
    void BeforeLaunch() override
    {
        // Kept in the fixture so that the test reads back the same object it seeded.
        settings = app->Container()->Resolve<AppData::Settings::AppSettings>();
        // Any value but zero would do: the test recognises the report by the count going from 7 to
        // 0.
        settings->Set(AppData::Settings::Keys::PreviousSessionPenInputCount, 7);
    }
    std::shared_ptr<AppData::Settings::AppSettings> settings;
};

TEST_F(SessionStartRoadTest, TheSessionStartWasTrackedOnlyAfterTheWorkspaceShowed)
{
    ASSERT_NO_FATAL_FAILURE(Start({}));
    EXPECT_EQ(settings->Get(AppData::Settings::Keys::PreviousSessionPenInputCount), 0)
        << "the start-up reported the previous session's counts before the workspace showed";
}

// Which of the first start's chrome the workspace holds at each phase the
// start passes.
class ChromeAfterFirstPageRoadTest : public WholeAppRoad
{
protected:
    // Each part starts as not made, so Chrome{} means no chrome at all. The defaulted comparison
    // covers all three flags, which lets a test compare a whole state at once.
    struct Chrome
    {
        bool Toolbar = false;
        bool TitleBar = false;
        bool LeftSideBar = false;
        bool operator==(const Chrome&) const = default;
    };

    void BeforeLaunch() override
    {
        // Takes a snapshot at each traced phase, but only while a workspace exists, so earlier
        // phases leave no entry. A phase traced twice keeps its latest snapshot.
        app->SetStartupTrace([this](const char* phase) {
            if (app->Workspace())
                seen[phase] = Made();
        });
    }

    // Reads the state from the live item tree and keeps nothing, so it serves both the trace
    // snapshots and the polling in the tests.
    Chrome Made() const
    {
        QQuickItem* root = app->Workspace() ? app->Workspace()->Root() : nullptr;
        const auto loaded = [root](const char* name) {
            // Finding the loader is not enough: its item property stays null until its content has
            // been made. A loader that is not found counts as not made.
            const QQuickItem* loader = FindItem(root, QString::fromLatin1(name));
            return loader && loader->property("item").value<QObject*>() != nullptr;
        };
        // The side bar is judged by its container having children, not by a loader's item.
        const QQuickItem* side = FindItem(root, QStringLiteral("leftSideBarContainer"));
        return {loaded("toolbarHostContainer"), loaded("titleBarContainer"), side && !side->childItems().isEmpty()};
    }

    // Keyed by std::string, so the phase text is copied and looked up by content, not by the
    // address of the traced pointer.
    std::map<std::string, Chrome> seen;
};

// Compares two moments: the snapshot taken at the "workspace" phase must show no chrome, and the
// live tree must show all of it some time after the first render.
TEST_F(ChromeAfterFirstPageRoadTest, AStartWithAFileDrawsItsFirstPageBeforeItMakesTheChrome)
{
    ASSERT_NO_FATAL_FAILURE(Start({DocumentPath()}));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return seen.contains("first render"); }, 10000));
    // Needed before the lookup below: operator[] would insert an empty Chrome for a missing phase,
    // which equals the expected value and would pass.
    ASSERT_TRUE(seen.contains("workspace"));
    EXPECT_EQ(seen["workspace"], Chrome{}) << "the workspace showed without waiting for its chrome";
    const Chrome all{true, true, true};
    // The chrome may come after the first render was traced, so it is polled for and not read
    // once.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Made() == all; }, 10000))
        << "the toolbar, the title bar and the left side bar come after the first page";
    EXPECT_TRUE(Workspace().IsDocumentReady());
}

// The notice of a file the user may not write is shown by the title bar,
// which a start with a file makes after its first page.
TEST_F(ChromeAfterFirstPageRoadTest, AReadOnlyFileIsToldOnceTheTitleBarComes)
{
    // Write permission is taken away before Start, so the file is already read-only when the
    // launch opens it.
    ASSERT_TRUE(QFile::setPermissions(DocumentPath(), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ASSERT_NO_FATAL_FAILURE(Start({DocumentPath()}));
    EXPECT_TRUE(QuickWindow::WaitUntil([this] { return Shown(app->MainWindow()->contentItem(), QStringLiteral("ReadOnlyNotice")); },
                                       10000))
        << "the read-only notice never showed";
}

// There is no waiting here on purpose: the chrome has to be complete at the moment Start returns.
TEST_F(ChromeAfterFirstPageRoadTest, AStartWithoutAFileHasItsChromeOnceTheLaunchEnds)
{
    ASSERT_NO_FATAL_FAILURE(Start({}));
    EXPECT_EQ(Made(), (Chrome{true, true, true})) << "no page is coming: the chrome does not wait for one";
}

// A pinned file's launcher icon lives in the tile images' folder; the
// start-up clean-up removes the image of a file no longer pinned and keeps
// the pinned one's.
class TileImagesRoadTest : public WholeAppRoad
{
protected:
    static constexpr const char* Pinned = "{11111111-2222-3333-4444-555555555555}";
    static constexpr const char* Unpinned = "{66666666-7777-8888-9999-000000000000}";

    // Sets up one pinned and one unpinned file before the launch. Both get an image, but only the
    // pinned token gets a desktop entry, and that entry is the only difference between them.
    void BeforeLaunch() override
    {
        tiles = QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).filePath(QStringLiteral("v2/Tiles"));
        const QString launchers = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
        ASSERT_TRUE(QDir().mkpath(tiles));
        ASSERT_TRUE(QDir().mkpath(launchers));
        for (const char* token : {Pinned, Unpinned})
            Write(Image(token), QByteArray("not drawn"));
        // The file name is the service's own prefix, the token and .desktop, so the entry follows
        // the prefix if that changes.
        Write(QDir(launchers).filePath(QLatin1String(Services::StartMenuTileOperations::EntryPrefix) +
                                       QLatin1String(Pinned) + QStringLiteral(".desktop")),
              QByteArray("[Desktop Entry]\nType=Application\nName=Pinned\n"));
    }
    // For the pinned token this gives {11111111-2222-3333-4444-555555555555}.150x150.png in the
    // tiles folder. It relies on tiles, which BeforeLaunch fills.
    QString Image(const char* token) const
    {
        return QDir(tiles).filePath(QLatin1String(token) + QStringLiteral(".150x150.png"));
    }

    QString tiles;
};

TEST_F(TileImagesRoadTest, TheStartRemovesTheImageOfAFileNoLongerPinned)
{
    ASSERT_NO_FATAL_FAILURE(Start({}));
    const auto operations = std::dynamic_pointer_cast<Services::StartMenuTileOperations>(
        app->Container()->Resolve<Services::IStartMenuTileOperations>());
    ASSERT_TRUE(operations);
    // Ties the path built by the fixture to the one the service uses. If they differed, the images
    // would lie in a folder of no interest to the clean-up.
    ASSERT_EQ(operations->ThumbnailPath(QLatin1String(Unpinned)), Image(Unpinned)) << "the folder the launchers use";
    const auto appModel = app->Container()->Resolve<AppData::IAppModelApp>();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return appModel->IsStartupDeferredTasksComplete(); }, 30000));
    // The removal is given up to 10 seconds more after the deferred tasks report complete.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !QFile::exists(Image(Unpinned)); }, 10000))
        << "the unpinned file's image stays";
    // Checked last, when the other image is gone and the clean-up is known to have run.
    EXPECT_TRUE(QFile::exists(Image(Pinned))) << "the pinned file's image went";
}

} // namespace

} // namespace Kestrova::App::launch_sequence_road_test
