/*
 * Exercises window management against a real container: windows are opened beside a registered
 * main one, then checked for their scopes, tabs, activation records, close handling and failure
 * paths. The fixture registers a facade over its own QuickWindow as the main window and records
 * what is logged. Tests open further windows through Open and reach each one's services through
 * ScopeOf. Showing and closing finish through the event loop, so events are pumped before results
 * are asserted. WindowCount includes the main window, so one further window makes two.
 */
#include "Services/DocumentHosts/DocumentHostFakes.h"

#include "Kv.App/Extensions/FrameworkElementExtensions.h"
#include "Kv.App/Services/AppLaunch/AppContainer.h"
#include "Kv.App/Services/DocumentHost.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Services/WindowManagement/ApplicationWindowFacade.h"
#include "Kv.App/Services/WindowManagement/INewWindowContent.h"
#include "Kv.App/Services/WindowManagement/WindowManagementService.h"
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"

#include "Kv.DataModel/AppData/Window/AppModelWindow.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"

#include "KvTesting/AsyncTestSupport.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/RecordingLoggingService.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <stdexcept>

namespace Kestrova::Services::WindowManagement {
namespace window_management_service_test {

namespace {

using namespace Shared::Services::DependencyInjection;
using Kestrova::Testing::QuickWindow;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::Testing::RecordingLoggingService;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;

using DocumentHostCollection = Shared::Types::Collections::ObservableCollection<std::shared_ptr<IDocumentHost>>;

// A placeholder tab: the window only carries it.
std::shared_ptr<IDocumentHost> MakeHost()
{
    // The full qualification is needed: an unqualified name would find this function first, which
    // takes no arguments and hides the shared one.
    return ::Kestrova::Services::MakeHost(nullptr, QStringLiteral("Tab"), QString(), nullptr);
}

// The result is set before the task is handed out, so the receiver gets a task that already holds
// its answer.
SharedTask<bool> Answer(bool value)
{
    TaskCompletionSource<bool> done;
    done.TrySetResult(value);
    return done.Task();
}

// Gives each test a fresh container with one registered window, the state that the expected window
// counts start from.
class WindowManagementServiceTest : public Shared::Types::Async::Testing::AsyncTest
{
protected:
    // The log is attached before the service is resolved, so that errors are recorded from the
    // service's creation on. The main window has to be registered before a test opens others,
    // because the counts and the cleanup both assume it is there.
    void SetUp() override
    {
        AsyncTest::SetUp();
        Logger::Attach(log);
        // The tests use the concrete class, so the resolved interface is cast down. Registering
        // another implementation would leave service null.
        service = std::dynamic_pointer_cast<WindowManagementService>(
            app.Container()->Resolve<IWindowManagementService>());
        // The fixture opens this scope itself; the scopes of further windows come from the service
        // and are looked up with ScopeOf.
        mainScope = app.Container()->OpenScope(ContainerScope::Window);
        mainFacade = std::make_shared<ApplicationWindowFacade>(std::make_shared<UIThreadService>(main.Window.get()),
                                                               std::make_shared<WindowTitleBarFacade>(), true,
                                                               main.Window.get());
        service->RegisterMainWindow(mainFacade, mainScope);
    }

    // Closes the windows a test left open, but not the main one, whose QWindow belongs to the
    // fixture. The log stays attached until the closings are through, so errors raised while
    // closing still have somewhere to go.
    void TearDown() override
    {
        for (const auto& facade : service->Windows()) {
            if (facade != mainFacade)
                Wait(facade->Close());
        }
        QuickWindow::WaitUntil([&] { return service->WindowCount() <= 1; });
        Logger::Detach(log);
        AsyncTest::TearDown();
    }

    // Finds the new window by difference: it notes the facades listed before the call and returns
    // the first one that was not among them. With main and A listed before, and main, A and B
    // after, it returns B. The result is null when nothing was added, so callers check it. The
    // work is passed as a callable so that the list is taken before it starts.
    std::shared_ptr<ApplicationWindowFacade> Open(const std::function<SharedTask<bool>()>& show)
    {
        const auto before = service->Windows();
        auto showing = show();
        // Pumps events until the show has finished. These checks are not fatal, since a fatal
        // assertion cannot be used in a function that returns a value.
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return showing.IsCompleted(); }));
        EXPECT_TRUE(Wait(showing));
        for (const auto& facade : service->Windows()) {
            if (std::find(before.begin(), before.end(), facade) == before.end())
                return std::dynamic_pointer_cast<ApplicationWindowFacade>(facade);
        }
        return nullptr;
    }

    // Counts entries that are both errors and carry exactly this text in OtherInfo; a partial
    // match does not count.
    int ErrorsNamed(const QString& text) const
    {
        int count = 0;
        for (const auto& entry : log->Entries)
            count += entry.IsError && entry.OtherInfo == text ? 1 : 0;
        return count;
    }

    // Declared first and so destroyed last: the facade, scope, service and container, which work
    // with this window, are released before it.
    QuickWindow main{640, 480};
    std::shared_ptr<RecordingLoggingService> log = std::make_shared<RecordingLoggingService>();
    AppLaunch::AppContainer app;
    std::shared_ptr<WindowManagementService> service;
    std::shared_ptr<Scope> mainScope;
    std::shared_ptr<ApplicationWindowFacade> mainFacade;
};

// Checks which services are separate for each window and which are shared between windows.
TEST_F(WindowManagementServiceTest, ANewWindowHasItsOwnScopeAndServicesAndIsAtLeast500By500)
{
    const auto facade = Open([&] { return service->ShowNewWindow(); });
    ASSERT_NE(facade, nullptr);
    EXPECT_EQ(service->WindowCount(), 2);
    const auto scope = service->ScopeOf(facade.get());
    ASSERT_NE(scope, nullptr);
    EXPECT_NE(scope, mainScope);
    // The scope must give out the very facade the service lists; otherwise services resolved there
    // would act on a different window.
    EXPECT_EQ(scope->Resolve<IApplicationWindowFacade>(), facade);
    EXPECT_EQ(scope->Resolve<IUIThreadService>()->SynchronizationContext(), facade->Window());
    // Modal dialogs are kept per window, so the two scopes must give different instances, while
    // window management is one instance for both.
    EXPECT_NE(scope->Resolve<Modal::IModalService>(), mainScope->Resolve<Modal::IModalService>());
    EXPECT_EQ(scope->Resolve<IWindowManagementService>(), mainScope->Resolve<IWindowManagementService>());
    EXPECT_TRUE(facade->Window()->isVisible());
    EXPECT_EQ(facade->Window()->minimumSize(), QSize(500, 500));
    ASSERT_NE(facade->Content(), nullptr);
    EXPECT_EQ(facade->Content()->objectName(), "EmptyWorkspace");

    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots"));
    // Creates the screenshot folder itself, along with any missing parents. The picture is there
    // to be looked at; no assertion depends on it.
    folder.mkpath(QStringLiteral("."));
    facade->Window()->grabWindow().save(folder.filePath(QStringLiteral("NewWindow.png")));
}

// The host window of an item is found from the window it sits in, so each test item is placed
// under the root of a different window.
TEST_F(WindowManagementServiceTest, EachRegisteredWindowHostsWhatItShows)
{
    const auto facade = Open([&] { return service->ShowNewWindow(); });
    ASSERT_NE(facade, nullptr);
    QQuickItem inMain(main.Root());
    QQuickItem inNew(facade->Content());
    // A window that was not registered with the service: looking up its item must give null and
    // not fall back to some other record.
    QuickWindow elsewhere{100, 100};
    QQuickItem unknown(elsewhere.Root());
    const auto mainRecord = mainScope->Resolve<AppData::Window::AppModelWindow>();
    const auto newRecord = service->ScopeOf(facade.get())->Resolve<AppData::Window::AppModelWindow>();
    ASSERT_NE(mainRecord, newRecord);
    EXPECT_EQ(FrameworkElementExtensions::GetHostWindow(&inMain), mainRecord);
    EXPECT_EQ(FrameworkElementExtensions::GetHostWindow(&inNew), newRecord);
    EXPECT_EQ(FrameworkElementExtensions::GetHostWindow(&unknown), nullptr);
    // Takes the local item out of the new window's visual tree before the item is destroyed at the
    // end of the test.
    inNew.setParentItem(nullptr);
}

// The list a, b, a, c must give the tabs a, b, c: the repeated host is dropped and keeps its first
// position.
TEST_F(WindowManagementServiceTest, HostsBecomeTheNewWindowsTabsInOrderEachOnce)
{
    const auto a = MakeHost(), b = MakeHost(), c = MakeHost();
    const auto facade = Open([&] { return service->ShowNewWindow(QList<std::shared_ptr<IDocumentHost>>{a, b, a, c}); });
    ASSERT_NE(facade, nullptr);
    const auto tabs = service->ScopeOf(facade.get())->Resolve<DocumentHostCollection>(ServiceKeys::DocumentHosts);
    EXPECT_EQ(tabs->ToList(), (QList<std::shared_ptr<IDocumentHost>>{a, b, c}));
    // The main window resolves its own collection under the same key, so the new window's tabs
    // must not show up there.
    EXPECT_TRUE(mainScope->Resolve<DocumentHostCollection>(ServiceKeys::DocumentHosts)->ToList().isEmpty());

    // An empty list still opens a window, just without tabs.
    const auto empty = Open([&] { return service->ShowNewWindow(QList<std::shared_ptr<IDocumentHost>>{}); });
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(service->ScopeOf(empty.get())->Resolve<DocumentHostCollection>(ServiceKeys::DocumentHosts)->ToList().isEmpty());
}

TEST_F(WindowManagementServiceTest, ClosingAWindowDisposesExactlyItsScope)
{
    const auto first = Open([&] { return service->ShowNewWindow(); });
    const auto second = Open([&] { return service->ShowNewWindow(); });
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The scopes are fetched while both windows are open, because ScopeOf answers null for a
    // closed one.
    const auto firstScope = service->ScopeOf(first.get());
    const auto secondScope = service->ScopeOf(second.get());
    const auto secondModals = secondScope->Resolve<Modal::IModalService>();

    // Closes the platform window directly, not through the facade, so the cleanup has to follow
    // from the window's own closing. The count then goes from three to two.
    first->Window()->close();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return service->WindowCount() == 2; }));
    EXPECT_TRUE(firstScope->IsDisposed());
    EXPECT_FALSE(secondScope->IsDisposed());
    EXPECT_FALSE(mainScope->IsDisposed());
    EXPECT_EQ(service->ScopeOf(first.get()), nullptr);
    // The same instance as before the close shows that the surviving scope kept its services and
    // did not rebuild them.
    EXPECT_EQ(secondScope->Resolve<Modal::IModalService>(), secondModals);
}

// Activations pick the window for an incoming file: they must reach the
// window list, and a closed window must leave it.
TEST_F(WindowManagementServiceTest, AnActivatedWindowBecomesTheLastActiveAndAClosedOneLeavesTheWindowList)
{
    const auto windows = app.Container()->Resolve<AppData::Window::AppModelWindows>();
    const auto first = Open([&] { return service->ShowNewWindow(); });
    const auto second = Open([&] { return service->ShowNewWindow(); });
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const auto firstRecord = service->ScopeOf(first.get())->Resolve<AppData::Window::AppModelWindow>();
    const auto secondRecord = service->ScopeOf(second.get())->Resolve<AppData::Window::AppModelWindow>();
    int activations = 0;
    // Subscribed after both windows are open, so activations caused by opening them are not
    // counted.
    auto counting = windows->WindowActivated.Subscribe([&] { ++activations; });

    // The event is raised by hand, so the result does not depend on the platform giving focus to a
    // window.
    second->Activated.Raise(second.get());
    EXPECT_EQ(windows->LastActiveWindow(), secondRecord);
    first->Activated.Raise(first.get());
    EXPECT_EQ(windows->LastActiveWindow(), firstRecord);
    EXPECT_EQ(activations, 2);

    first->Window()->close();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return service->WindowCount() == 2; }));
    const auto& list = windows->Windows();
    EXPECT_EQ(std::find(list.begin(), list.end(), firstRecord), list.end());
    EXPECT_NE(std::find(list.begin(), list.end(), secondRecord), list.end());
    // Whichever window the platform activates next, the closed one is not chosen.
    const auto chosen = AppData::Window::MostRecentlyUsedWindow(list, *windows);
    EXPECT_NE(chosen, firstRecord);
    EXPECT_NE(std::find(list.begin(), list.end(), chosen), list.end());
}

// A failure of work posted to a window's UI thread is nobody's awaiter's:
// it must reach the application's handler through the window list.
TEST_F(WindowManagementServiceTest, AFailureOnAWindowsUIThreadReachesTheWindowList)
{
    const auto windows = app.Container()->Resolve<AppData::Window::AppModelWindows>();
    const auto facade = Open([&] { return service->ShowNewWindow(); });
    ASSERT_NE(facade, nullptr);
    std::exception_ptr reported;
    // The subscription is held in a local so that it lasts until the failure has arrived.
    auto listening = windows->UnhandledException.Subscribe([&](std::exception_ptr failure) { reported = failure; });

    service->ScopeOf(facade.get())->Resolve<IUIThreadService>()->Invoke([] { throw std::runtime_error("posted"); }, true);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return reported != nullptr; }));
    try {
        // An exception_ptr can be examined only by rethrowing it. Another exception type would
        // pass the catch below and fail the test.
        std::rethrow_exception(reported);
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "posted");
    }
}

// Runs one handler through three closes, steered by the two flags it captures by reference: it
// refuses, then throws, then agrees. The asked counter shows that each close consults it exactly
// once.
TEST_F(WindowManagementServiceTest, ACloseHandlerThatRefusesOrFailsKeepsTheWindowOpen)
{
    const auto facade = Open([&] { return service->ShowNewWindow(); });
    ASSERT_NE(facade, nullptr);
    int asked = 0;
    bool answer = false;
    bool fail = false;
    facade->RegisterCloseWindowHandler([&]() -> SharedTask<bool> {
        ++asked;
        if (fail)
            throw std::runtime_error("the handler broke");
        return Answer(answer);
    });

    facade->Window()->close();
    // Nothing is expected to change here, so there is no condition to wait for; the events are run
    // and the window must still be there.
    QuickWindow::ProcessEvents();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(facade->Window()->isVisible());
    EXPECT_EQ(service->WindowCount(), 2);

    fail = true;
    facade->Window()->close();
    QuickWindow::ProcessEvents();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(facade->Window()->isVisible());
    // One entry after both attempts: the throw is logged, while the plain refusal before it adds
    // no such error.
    EXPECT_EQ(ErrorsNamed(QStringLiteral("The close handler of a window failed")), 1);

    fail = false;
    answer = true;
    // Fetched before the close that succeeds, since the service no longer knows the scope
    // afterwards.
    const auto scope = service->ScopeOf(facade.get());
    facade->Window()->close();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return service->WindowCount() == 1; }));
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(scope->IsDisposed());
}

TEST_F(WindowManagementServiceTest, AFailedBuildLeavesNoWindowNoRegistrationAndOneErrorAndAnswersFalse)
{
    // Without a content registration the new window cannot be completed, which forces the failure
    // partway through the build.
    app.Container()->Unregister<INewWindowContent>();
    const auto windowsBefore = QGuiApplication::topLevelWindows().size();
    // Called directly because Open expects the task to answer true. Here the failure has to come
    // back as false, not as an exception.
    auto showing = service->ShowNewWindow();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return showing.IsCompleted(); }));
    EXPECT_FALSE(Wait(showing));
    EXPECT_EQ(service->WindowCount(), 1);
    EXPECT_EQ(ErrorsNamed(QStringLiteral("Failed to create window")), 1);
    // Gives a half-built window time to go away. The result is not checked; the count of visible
    // windows below decides.
    QuickWindow::WaitUntil([&] { return QGuiApplication::topLevelWindows().size() == windowsBefore; }, 1000);
    int visible = 0;
    for (QWindow* window : QGuiApplication::topLevelWindows())
        visible += window->isVisible() && window != main.Window.get() ? 1 : 0;
    EXPECT_EQ(visible, 0);
}

// The second registration must throw and leave the first one in place, so the count stays at one.
TEST_F(WindowManagementServiceTest, AFacadeRegisteredTwiceFails)
{
    EXPECT_THROW(service->RegisterMainWindow(mainFacade, mainScope), Shared::Diagnostics::ArgumentException);
    EXPECT_EQ(service->WindowCount(), 1);
}

// Refuses each full-screen request and counts it, so the number of attempts can be checked
// whatever the platform would have answered.
class RefusingFacade final : public ApplicationWindowFacade
{
public:
    using ApplicationWindowFacade::ApplicationWindowFacade;
    int Requests = 0;

protected:
    bool RequestFullScreen() override
    {
        ++Requests;
        return false;
    }
};

TEST_F(WindowManagementServiceTest, RefusedFullScreenAnswersFalseAfterEveryAttempt)
{
    QuickWindow other;
    RefusingFacade facade(std::make_shared<UIThreadService>(other.Window.get()), std::make_shared<WindowTitleBarFacade>(),
                          false, other.Window.get());
    // Time stands still until the test advances it, so the retries run without real waiting. Each
    // pass of the loop moves the clock by one delay and then runs the continuation that was
    // waiting for it; three passes use up the three attempts.
    auto entering = facade.TryEnterFullScreenMode(3);
    // Each refusal waits before the next request, the last one too.
    for (int refusal = 0; refusal < 3; ++refusal) {
        Time->Advance(ApplicationWindowFacade::FullScreenRetryDelay);
        ProcessPosted();
    }
    EXPECT_FALSE(Wait(entering));
    EXPECT_EQ(facade.Requests, 3);
    EXPECT_FALSE(facade.IsFullScreenMode().Value());
}

} // namespace

} // namespace window_management_service_test
} // namespace Kestrova::Services::WindowManagement
