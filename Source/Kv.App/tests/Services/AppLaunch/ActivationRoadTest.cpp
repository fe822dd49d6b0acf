// Later activations of the running application: its windows, the file
// they name and the view they ask for, met as the user's second start does.
#include "Views/Workspace/WholeAppRoad.h"
#include "Services/AppLaunch/NullStartupMetricsManager.h"

#include "Kv.App/Services/AppLaunch/IAppActivationService.h"
#include "Kv.App/Services/AppServiceLocator.h"
#include "Kv.App/Services/ServiceLocator.h"
#include "Kv.App/Services/Contracts/IStartupMetricsManager.h"
#include "Kv.App/Services/Contracts/UserFile.h"
#include "Kv.App/Services/WindowManagement/INewWindowContent.h"
#include "Kv.App/Views/Workspace/WorkspaceWindowContent.h"
#include "Kv.DataModel/AppData/Window/AppModelWindow.h"

#include <QGuiApplication>
#include <QPointer>
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Document/Services/ServiceLocator/CanvasServiceLocator.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

namespace Kestrova::App::activation_road_test {

namespace {

using ::Kestrova::Testing::QuickWindow;
using ::Kestrova::Testing::WaitFor;
using Services::AppLaunch::CommandLineActivation;
using whole_app_road::WholeAppRoad;

// Runs a whole application and launches it again while it is running. The application, its engine
// and the folder root come from the base class, and Workspace() there stands for the main window.
class ActivationRoadTest : public WholeAppRoad
{
protected:
    // Goes through the same DoLaunch a first start uses, so it counts as a later activation only
    // after Start or StartWithTheDocument has run. It returns when the launch task has ended;
    // effects that come after that have to be polled for.
    void Activate(const QStringList& arguments)
    {
        WaitFor(app->DoLaunch(CommandLineActivation::Classify(arguments, root.path())));
    }

    // A second window, opened from the first as the user does.
    std::shared_ptr<Shared::Services::DependencyInjection::Scope> OpenSecondWindow()
    {
        // Windows() and ScopeOf() are called on the concrete service, hence the cast from the
        // resolved interface. If another implementation is registered the cast gives null, and so
        // does this method.
        auto windows = std::dynamic_pointer_cast<Services::WindowManagement::WindowManagementService>(
            app->Container()->Resolve<Services::WindowManagement::IWindowManagementService>());
        auto newWindows = app->MainWindowScope()->Resolve<Services::WindowManagement::INewWindowService>();
        if (!windows || !WaitFor(newWindows->TryCreateNewWindow()))
            return nullptr;
        const auto mainFacade = app->MainWindowScope()->Resolve<Services::WindowManagement::IApplicationWindowFacade>();
        // Picks the first window that is not the main one. That is the new window only while there
        // are two, so call this once per test.
        for (const auto& facade : windows->Windows()) {
            if (facade != mainFacade)
                return windows->ScopeOf(facade.get());
        }
        // Callers must test the result: null stands for a failed creation as well as for no second
        // window in the list.
        return nullptr;
    }

    // Names come in tab order, so comparing the list checks order and number of tabs as well as
    // their names.
    static QStringList NamesOf(const Views::Workspace::WorkspaceViewModel& workspace)
    {
        QStringList names;
        for (const auto& host : *workspace.Tabs())
            names << host->DisplayName();
        return names;
    }
};

// Before, the document layer's locator held a geometry service of its own
// and the application's was set only once a home screen was made.
TEST_F(ActivationRoadTest, TheStaticLocatorsAnswerWithTheMainWindowsLocatorInEveryWindow)
{
    // An ASSERT inside a helper leaves only the helper. This wrapper ends the test too, so app is
    // not used after a failed start.
    ASSERT_NO_FATAL_FAILURE(Start({}));
    const auto main = app->MainWindowScope()->Resolve<Services::AppServiceLocator>();
    auto second = OpenSecondWindow();
    ASSERT_TRUE(second);
    // Each window scope has a locator of its own. Without this difference the comparisons below
    // could not tell whose services the static locators hand out once a second window exists.
    EXPECT_NE(second->Resolve<Services::AppServiceLocator>(), main);
    EXPECT_EQ(Services::ServiceLocator::TestingOverrides(), main->TestingOverrides());
    EXPECT_EQ(Services::ServiceLocator::PdfFileService(), main->PdfFileService());
    EXPECT_EQ(Shared::Document::Services::ServiceLocator::CanvasServiceLocator::GeometryService(),
              main->GeometryService());
}

TEST_F(ActivationRoadTest, ALaterActivationAskingForTheBuilderShowsIt)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    // Makes sure the builder is not already showing, since the final check would then pass without
    // the activation doing anything.
    ASSERT_FALSE(Workspace().IsDocBuilderActive());
    Activate({QStringLiteral("ShowView=DocBuilder")});
    // Polls instead of checking once, as the view may still be changing when the launch task has
    // ended.
    EXPECT_TRUE(QuickWindow::WaitUntil([this] { return Workspace().IsDocBuilderActive(); }, 10000));
}

TEST_F(ActivationRoadTest, ALaterActivationBringsEveryWindowBackIntoUse)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    auto second = OpenSecondWindow();
    ASSERT_TRUE(second);
    auto secondWorkspace = second->Resolve<Views::Workspace::WorkspaceViewModel>();
    // Deactivates each window through its registrar, so that both start out inactive and only the
    // activation can change that.
    for (const auto& window : app->Container()->Resolve<AppData::Window::AppModelWindows>()->Windows())
        WaitFor(window->Registrar()->DeactivateMain());
    ASSERT_FALSE(Workspace().IsActive());
    ASSERT_FALSE(secondWorkspace->IsActive());

    // An empty argument list names no file and no view, so waking the windows is the only effect
    // left to see. The checks after it do not poll: both windows must be active by the time the
    // launch task ends.
    Activate({});
    EXPECT_TRUE(Workspace().IsActive());
    EXPECT_TRUE(secondWorkspace->IsActive());
}

TEST_F(ActivationRoadTest, AFileOpenInAnotherWindowBringsThatWindowsTabForwardWithoutANewTab)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    const QString invoice = root.filePath(QStringLiteral("Invoice.pdf"));
    const QString notes = root.filePath(QStringLiteral("Notes.pdf"));
    Write(invoice, kit_test::text_pdf(1));
    Write(notes, kit_test::text_pdf(1));
    auto second = OpenSecondWindow();
    ASSERT_TRUE(second);
    auto secondWorkspace = second->Resolve<Views::Workspace::WorkspaceViewModel>();
    // The order matters. Notes.pdf is opened last and so becomes the shown tab, which leaves
    // Invoice.pdf in the background for the activation to bring forward.
    for (const QString& path : {invoice, notes}) {
        auto file = Shared::Canvas::Model::Data::Storage::UserPdfFile::Create(
            std::make_shared<Shared::Services::Storage::FileWrapper>(path, Shared::Services::Storage::StorageType::External));
        WaitFor(secondWorkspace->OpenFile(file, true));
    }
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return NamesOf(*secondWorkspace).size() == 2; }, 10000));
    // Waits until Notes.pdf is really showing; otherwise the switch to Invoice.pdf below could be
    // the tail of the opening above.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return secondWorkspace->DocumentHostName() == QStringLiteral("Notes.pdf"); }, 10000));
    // The main window was the one used last.
    const auto windows = app->Container()->Resolve<AppData::Window::AppModelWindows>();
    // The front entry is the main window, the first one registered. Marking it as used last makes
    // it the place a newly opened file would go, so a tab turning up there would reveal that the
    // open copy was missed.
    windows->OnWindowActivated(windows->Windows().front());

    Activate({invoice});
    EXPECT_TRUE(QuickWindow::WaitUntil(
        [&] { return secondWorkspace->DocumentHostName() == QStringLiteral("Invoice.pdf"); }, 10000))
        << "the window holding the file shows its tab";
    EXPECT_EQ(NamesOf(Workspace()), QStringList{QStringLiteral("Report.pdf")}) << "no second copy in the window used last";
    // Same two tabs in the same order: the existing tab was selected, not closed and opened again.
    EXPECT_EQ(NamesOf(*secondWorkspace), (QStringList{QStringLiteral("Invoice.pdf"), QStringLiteral("Notes.pdf")}));
}

// Hands the file over with the request for the window, unlike OpenSecondWindow, which opens a
// window first and leaves the file to a later call.
TEST_F(ActivationRoadTest, AFileOpenedInANewWindowIsThatWindowsOnlyTab)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    const QString invoice = root.filePath(QStringLiteral("Invoice.pdf"));
    Write(invoice, kit_test::text_pdf(1));
    auto file = Shared::Canvas::Model::Data::Storage::UserPdfFile::Create(
        std::make_shared<Shared::Services::Storage::FileWrapper>(invoice, Shared::Services::Storage::StorageType::External));
    auto windows = std::dynamic_pointer_cast<Services::WindowManagement::WindowManagementService>(
        app->Container()->Resolve<Services::WindowManagement::IWindowManagementService>());
    ASSERT_TRUE(windows);
    auto newWindows = app->MainWindowScope()->Resolve<Services::WindowManagement::INewWindowService>();
    ASSERT_TRUE(WaitFor(newWindows->TryCreateUserFileInNewWindow(std::make_shared<Services::UserFile>(file))));

    // The new window is found by exclusion, as the creating call reports only success or failure.
    const auto mainFacade = app->MainWindowScope()->Resolve<Services::WindowManagement::IApplicationWindowFacade>();
    std::shared_ptr<Shared::Services::DependencyInjection::Scope> second;
    for (const auto& facade : windows->Windows()) {
        if (facade != mainFacade)
            second = windows->ScopeOf(facade.get());
    }
    ASSERT_TRUE(second);
    auto secondWorkspace = second->Resolve<Views::Workspace::WorkspaceViewModel>();
    EXPECT_TRUE(QuickWindow::WaitUntil(
        [&] { return secondWorkspace->DocumentHostName() == QStringLiteral("Invoice.pdf"); }, 10000))
        << "the new window shows the file";
    // Exactly one tab: the new window must not start with an additional empty or copied tab beside
    // the file.
    EXPECT_EQ(NamesOf(*secondWorkspace), QStringList{QStringLiteral("Invoice.pdf")});
    EXPECT_EQ(NamesOf(Workspace()), QStringList{QStringLiteral("Report.pdf")}) << "the first window keeps its own tabs";
}

// A new window's content whose build waits at a gate once the window's
// record is in the list, as the real build's files controller puts it there
// before its first wait.
class HeldWindowContent final : public Services::WindowManagement::INewWindowContent
{
public:
    // The gate is taken by value. The tests complete their own copy and expect this one to be
    // released, so copies of a completion source have to share one state.
    HeldWindowContent(std::shared_ptr<Shared::Services::DependencyInjection::Scope> scope,
                      std::shared_ptr<Services::WindowManagement::INewWindowContent> content,
                      Shared::Types::Async::TaskCompletionSource<void> gate)
        : _scope(std::move(scope)), _content(std::move(content)), _gate(std::move(gate))
    {
    }

    // Passed straight to the real content, so a held window shows what a slow one would.
    void ShowLoading(Services::WindowManagement::IApplicationWindowFacade& facade) override { _content->ShowLoading(facade); }
    // The lists and files are parameters by value and live in the coroutine frame across the wait.
    // The facade is a reference, so the caller has to keep it alive until the build has ended.
    Shared::Types::Async::SharedTask<void> BuildAsync(Services::WindowManagement::IApplicationWindowFacade& facade,
                                                      QList<std::shared_ptr<Services::IDocumentHost>> documentHosts,
                                                      std::shared_ptr<Services::UserFile> userFile,
                                                      std::optional<Services::DocumentMetaDataDto> cloudDocument) override
    {
        // Resolved for its side effect only; the result is dropped. It has to come before the
        // wait, because a test watches for the second record while the build is still held.
        _scope->Resolve<AppData::Window::AppModelWindow>();
        auto waiting = _gate.Task();
        co_await std::move(waiting);
        auto building = _content->BuildAsync(facade, std::move(documentHosts), std::move(userFile), std::move(cloudDocument));
        co_await std::move(building);
    }

private:
    // Needed by BuildAsync to resolve the record in this window's own scope rather than in the
    // container's.
    std::shared_ptr<Shared::Services::DependencyInjection::Scope> _scope;
    std::shared_ptr<Services::WindowManagement::INewWindowContent> _content;
    Shared::Types::Async::TaskCompletionSource<void> _gate;
};

// Each activation after the first runs the given step as it begins.
class ActivationStepMetrics final : public Services::NullStartupMetricsManager
{
public:
    // The step runs before this task completes, so whatever awaits the task goes on only after the
    // step. An unset step is skipped, which lets tests that don't need one use the same fixture.
    Shared::Types::Async::SharedTask<void> ApplicationActivated(Services::ApplicationPreviousExecutionState state) override
    {
        if (state == Services::ApplicationPreviousExecutionState::Running && OnLaterActivation)
            OnLaterActivation();
        co_return;
    }
    std::function<void()> OnLaterActivation;
};

// Adds two controls to the running application: a gate that holds back the build of a new window,
// and a step run at the start of a later activation.
class HeldNewWindowTest : public ActivationRoadTest
{
protected:
    // Registers before the launch, so that the launch itself already resolves this object. The
    // factory copies the shared pointer, hence a step set on metrics later in a test reaches the
    // instance the application uses.
    void BeforeLaunch() override
    {
        using Shared::Services::DependencyInjection::Lifetime;
        using Shared::Services::DependencyInjection::Resolver;
        app->Container()->Register<Services::IStartupMetricsManager, ActivationStepMetrics>(
            Lifetime::Singleton(), [metrics = metrics](const Resolver&) { return metrics; });
    }

    // The next new window's build waits at the gate.
    void HoldTheNextWindowAt(Shared::Types::Async::TaskCompletionSource<void> gate)
    {
        using Shared::Services::DependencyInjection::ContainerScope;
        using Shared::Services::DependencyInjection::Lifetime;
        using Shared::Services::DependencyInjection::Resolver;
        // A plain pointer is captured, so the fixture's engine must outlive the windows built
        // through this registration.
        auto* engineUsed = engine.get();
        // Called after the launch, when the main window already has its content, so only later
        // windows are held. They would all share the gate; once it is completed, further builds
        // pass without stopping.
        app->Container()->Register<Services::WindowManagement::INewWindowContent, HeldWindowContent>(
            Lifetime::Scoped(ContainerScope::Window), [gate, engineUsed](const Resolver& r) {
                // The content stores its scope as a shared pointer, while the resolver offers only
                // a reference.
                auto scope = r.CurrentScope().shared_from_this();
                return std::make_shared<HeldWindowContent>(
                    scope, std::make_shared<Views::Workspace::WorkspaceWindowContent>(scope, *engineUsed), gate);
            });
    }

    // Initialised with the fixture, so it exists before BeforeLaunch registers it.
    std::shared_ptr<ActivationStepMetrics> metrics = std::make_shared<ActivationStepMetrics>();
};

// Expects the file of a second start to be opened although one of the listed windows is still
// being built when that start arrives.
TEST_F(HeldNewWindowTest, AFileFromASecondStartWhileANewWindowWasBuiltWasNeverOpened)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    const QString invoice = root.filePath(QStringLiteral("Invoice.pdf"));
    Write(invoice, kit_test::text_pdf(1));
    Shared::Types::Async::TaskCompletionSource<void> gate;
    HoldTheNextWindowAt(gate);
    const auto windows = app->Container()->Resolve<AppData::Window::AppModelWindows>();
    // The task is kept and not waited for here: its build stands at the gate, and nothing has
    // opened that yet.
    auto building = app->MainWindowScope()->Resolve<Services::WindowManagement::INewWindowService>()->TryCreateNewWindow();
    // Two records mean the activation will find the unfinished window in the list, which is the
    // situation under test.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return windows->Windows().size() == 2; }, 10000));
    // The window goes on building as the second start begins, and is not
    // done before that start reaches its windows.
    metrics->OnLaterActivation = [gate] { gate.TrySetResult(); };

    // Activate returns only when the activation has ended, so the gate is opened from inside it,
    // by the step set above. Opening it after this line could block the test for good if the
    // activation waits for the window.
    Activate({invoice});
    EXPECT_TRUE(WaitFor(std::move(building)));
    // Searches every window, so the test does not settle which one receives the file. Null hosts
    // are skipped.
    const auto opened = [&] {
        for (const auto& window : windows->Windows()) {
            for (const auto& host : *window->DocumentHosts()) {
                if (host && host->DisplayName() == QStringLiteral("Invoice.pdf"))
                    return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(QuickWindow::WaitUntil(opened, 10000)) << "the file opens once the new window is ready";
}

TEST_F(HeldNewWindowTest, ANewWindowShowsTheSplashUntilItsWorkspaceIsBuilt)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    Shared::Types::Async::TaskCompletionSource<void> gate;
    HoldTheNextWindowAt(gate);
    auto building = app->MainWindowScope()->Resolve<Services::WindowManagement::INewWindowService>()->TryCreateNewWindow();
    // A QPointer turns null when its window is destroyed. The check after the build thereby also
    // shows that the workspace came up in the same window as the splash.
    QPointer<QQuickWindow> shown;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            auto* quick = qobject_cast<QQuickWindow*>(window);
            // Takes a visible Quick window other than the main one, and only once the splash is
            // showing in it; the loop is repeated until there is such a window.
            if (quick && quick != app->MainWindow() && quick->isVisible() && Shown(quick->contentItem(), QStringLiteral("Splash")))
                shown = quick;
        }
        return shown != nullptr;
    }, 10000)) << "the window shows the splash while it is built";
    // Asks whether the item exists, not whether it is visible: the workspace must not have been
    // created at all while the build is held.
    EXPECT_EQ(FindItem(shown->contentItem(), QStringLiteral("WorkspaceView")), nullptr);

    // No second start takes part here, so the test opens the gate itself, and only after looking
    // at the splash.
    gate.TrySetResult();
    EXPECT_TRUE(WaitFor(std::move(building)));
    ASSERT_TRUE(shown);
    EXPECT_EQ(FindItem(shown->contentItem(), QStringLiteral("Splash")), nullptr) << "the workspace replaced it";
    EXPECT_TRUE(Shown(shown->contentItem(), QStringLiteral("WorkspaceView")));
}

// What the activation asked for, one line per request.
class RecordingActivations final : public Services::AppLaunch::IAppActivationService
{
public:
    using Task = Shared::Types::Async::SharedTask<void>;
    // Requests other than login and cloud documents finish at once and leave no line, so an
    // unexpected one of these would go unnoticed.
    Task OpenFilesFromActivation(QStringList) override { co_return; }
    Task OpenFileFromActivation(std::shared_ptr<Shared::Canvas::Model::Data::Storage::UserFile>) override { co_return; }
    Task OpenCloudFileFromActivation(QString cloudId) override
    {
        // Keeps the id next to the kind of request, so the test sees that the id arrived
        // unchanged.
        Asked << QStringLiteral("cloud ") + cloudId;
        co_return;
    }
    Task AcceptInviteFromActivation(QString) override { co_return; }
    Task ConsumeLinkFromActivation(QString) override { co_return; }
    Task LaunchLogin() override
    {
        Asked << QStringLiteral("login");
        co_return;
    }
    Task LaunchDocBuilder() override { co_return; }
    QStringList Asked;
};

// Builds the application by hand instead of calling Start, because the registrations must be in
// place before a launch that is meant to fail.
TEST_F(ActivationRoadTest, AFailedLaunchStillActsOnItsActivationsRequests)
{
    // The engine comes first, since the application is constructed with a reference to it.
    engine = std::make_unique<QQmlEngine>();
    app = std::make_unique<App>(*engine);
    using Shared::Services::DependencyInjection::Lifetime;
    using Shared::Services::DependencyInjection::Resolver;
    // The test keeps its own pointer to the recorder, so Asked can be read after the launch has
    // failed.
    const auto activations = std::make_shared<RecordingActivations>();
    app->Container()->Register<Services::AppLaunch::IAppActivationService, RecordingActivations>(
        Lifetime::Singleton(), [activations](const Resolver&) { return activations; });
    // No window can be registered: the launch fails.
    app->Container()->Register<Services::WindowManagement::IWindowManagementService,
                               Services::WindowManagement::WindowManagementService>(
        Lifetime::Singleton(), [](const Resolver&) -> std::shared_ptr<Services::WindowManagement::WindowManagementService> {
            // Thrown when the service is resolved, not when it is registered, so the failure falls
            // inside DoLaunch.
            throw std::runtime_error("no window management");
        });

    const QString document = QStringLiteral("9a8b7c6d-5e4f-4a3b-9c2d-1e0f9a8b7c6d");
    // Both tokens travel in one launch string, so a single start carries two requests.
    WaitFor(app->DoLaunch(CommandLineActivation::Classify(
        {QStringLiteral("ShowView=login"), QStringLiteral("OpenDocument=") + document}, root.path())));
    EXPECT_FALSE(app->IsLaunched());
    // The lists are compared in order: login has to be asked for before the cloud document.
    EXPECT_EQ(activations->Asked, (QStringList{QStringLiteral("login"), QStringLiteral("cloud ") + document}));
}

} // namespace

} // namespace Kestrova::App::activation_road_test
