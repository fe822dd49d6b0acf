/*
 * Checks when the diagnostics window may open and what belongs to it, using the application's real
 * container. The service opens nothing until a window factory is installed; after that it opens
 * one window with a scope of its own and disposes that scope when the window closes. The installed
 * factory is shared by the whole process, so each test has to leave it uninstalled for the next.
 * Windows and their items are found through Qt, by title and object name, as the service does not
 * hand them out.
 */
#include "Kv.App/Services/AppLaunch/AppContainer.h"
#include "Kv.App/Services/DiagnosticService.h"
#include "Kv.App/Services/IDiagnosticService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Threading/ThreadDispatcher.h"
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Views/Diagnostics/DiagnosticWindowHost.h"

#include "Kv.App/Services/Contracts/IOperatingSystemInfo.h"

#include "DiagnosticsThemeFakes.h"

#include "KvTesting/FixedOperatingSystemInfo.h"
#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QWindow>

#include <algorithm>

namespace diagnostics_gate_test {

using namespace Kestrova;
using Kestrova::Testing::QuickWindow;
using Shared::Services::DependencyInjection::ContainerScope;

// Counts the test's own windows as well, so the tests compare with a count taken beforehand and
// not with a fixed number.
int VisibleWindows()
{
    const auto windows = QGuiApplication::topLevelWindows();
    return static_cast<int>(std::count_if(windows.cbegin(), windows.cend(), [](QWindow* w) { return w->isVisible(); }));
}

// Returns the first visible window with exactly this title, or null. Hidden windows are passed
// over, because a closed window can remain in Qt's list until it is deleted.
QWindow* WindowTitled(const QString& title)
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && window->title() == title)
            return window;
    }
    return nullptr;
}

// Walks the visual tree: the shell's items are not the window's QObject children.
QQuickItem* ItemNamed(QQuickItem* root, const QString& name)
{
    // An empty root simply gives no result. The search tests an item before its children and
    // follows each branch to its end, so the first match in that order wins.
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (auto* found = ItemNamed(child, name))
            return found;
    }
    return nullptr;
}

class DiagnosticsGateTest : public ::testing::Test
{
protected:
    // Test mode makes Qt's standard writable folders point to separate test locations, so the
    // services leave the user's own settings alone. It holds for the whole process and is
    // therefore switched off after the suite.
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
    static void TearDownTestSuite() { QStandardPaths::setTestModeEnabled(false); }
    void SetUp() override
    {
        // What the application registers at start.
        app.Container()->RegisterInstance<Services::IUIThreadService>(std::make_shared<Services::UIThreadService>(nullptr));
        // Registered before the scope is opened and the service resolved, so both are there when
        // services are built.
        app.Container()->RegisterInstance<Shared::Services::Threading::IThreadDispatcher>(
            std::make_shared<Services::Threading::ThreadDispatcher>());
        window = app.Container()->OpenScope(ContainerScope::Window);
        // The tests need members that only the concrete class has. The cast gives null for any
        // other implementation, which is why each test checks service first.
        service = std::dynamic_pointer_cast<Services::DiagnosticService>(window->Resolve<Services::IDiagnosticService>());
    }
    void TearDown() override
    {
        // Removes the process-wide factory; otherwise the test of the build without one would
        // depend on the order of the tests.
        Views::Diagnostics::DiagnosticWindowHost::Uninstall();
        // Lets go of the service before the scope it was resolved from is disposed, and then runs
        // the events this leaves behind.
        service.reset();
        window->Dispose();
        QuickWindow::ProcessEvents();
    }

    QuickWindow main{200, 200};
    Services::AppLaunch::AppContainer app;
    std::shared_ptr<Shared::Services::DependencyInjection::Scope> window;
    std::shared_ptr<Services::DiagnosticService> service;
};

TEST_F(DiagnosticsGateTest, TheNormalBuildOpensNothing)
{
    ASSERT_NE(service, nullptr);
    // Makes sure the starting condition holds; with a factory left over, the checks below would
    // test something else.
    ASSERT_FALSE(Services::DiagnosticService::HasWindowFactory());
    const int before = VisibleWindows();
    const auto shown = service->ShowDiagnosticWindow();
    // Asking for the window without a factory is no error: the task is complete at once, and
    // neither a window nor a scope exists.
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    QuickWindow::ProcessEvents();
    EXPECT_EQ(VisibleWindows(), before);
    EXPECT_FALSE(service->IsWindowOpen());
    EXPECT_EQ(service->DiagnosticScope(), nullptr);
}

TEST_F(DiagnosticsGateTest, WithTheShellOneWindowOpensIsRaisedAgainAndTakesItsScopeAlongWhenClosed)
{
    ASSERT_NE(service, nullptr);
    Views::Diagnostics::DiagnosticWindowHost::Install(main.Engine);
    // Taken after the fixture's window exists, so the difference is the diagnostics window alone.
    const int before = VisibleWindows();
    EXPECT_TRUE(service->ShowDiagnosticWindow().IsCompletedSuccessfully());
    QuickWindow::ProcessEvents();
    ASSERT_TRUE(service->IsWindowOpen());
    EXPECT_EQ(VisibleWindows(), before + 1);
    // Held by the test too, so its state can still be read after the service has let go of it.
    const auto scope = service->DiagnosticScope();
    ASSERT_NE(scope, nullptr);
    EXPECT_EQ(scope->Name(), ContainerScope::DiagnosticWindow);
    EXPECT_FALSE(scope->IsDisposed());

    // A second request must not build anything: the count stays one above the start, and the scope
    // is the very same object.
    EXPECT_TRUE(service->ShowDiagnosticWindow().IsCompletedSuccessfully());
    QuickWindow::ProcessEvents();
    EXPECT_EQ(VisibleWindows(), before + 1);
    EXPECT_EQ(service->DiagnosticScope(), scope);

    QWindow* diagnostics = WindowTitled(QStringLiteral("Diagnostics"));
    ASSERT_NE(diagnostics, nullptr);
    // The first page is shown, over the application's own services.
    auto* quick = qobject_cast<QQuickWindow*>(diagnostics);
    ASSERT_NE(quick, nullptr);
    // An item of the first page; finding it visible shows that the page was really built and not
    // just an empty frame.
    auto* layoutError = ItemNamed(quick->contentItem(), QStringLiteral("ForceLayoutException"));
    ASSERT_NE(layoutError, nullptr);
    EXPECT_TRUE(layoutError->isVisible());
    diagnostics->close();
    // Disposal may follow the close only after further events, so it is waited for.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return scope->IsDisposed(); }));
    EXPECT_FALSE(service->IsWindowOpen());
    EXPECT_EQ(VisibleWindows(), before);
    // Only the diagnostics scope ends with its window; the scope of the window it was opened from
    // lives on.
    EXPECT_FALSE(window->IsDisposed());
}

TEST_F(DiagnosticsGateTest, TheWindowBelongsToTheWindowThatOpenedItSoClosingThatOneStillQuits)
{
    ASSERT_NE(service, nullptr);
    // Activation is a request to the window system and takes effect later. The test waits until
    // the window has the focus, so that it is the active one when the diagnostics window is
    // opened.
    main.Window->requestActivate();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return QGuiApplication::focusWindow() == main.Window.get(); }));
    Views::Diagnostics::DiagnosticWindowHost::Install(main.Engine);
    EXPECT_TRUE(service->ShowDiagnosticWindow().IsCompletedSuccessfully());
    QuickWindow::ProcessEvents();
    ASSERT_TRUE(service->IsWindowOpen());
    // A transient window never counts as a primary one for the last-window rule.
    QWindow* diagnostics = WindowTitled(QStringLiteral("Diagnostics"));
    ASSERT_NE(diagnostics, nullptr);
    // Qt's transient parent is the link that ties the new window to its opener.
    EXPECT_EQ(diagnostics->transientParent(), main.Window.get());
}

TEST_F(DiagnosticsGateTest, EachBuiltPageOpensOverTheApplicationsServices)
{
    ASSERT_NE(service, nullptr);
    // What the bootstrapper registers.
    app.Container()->RegisterInstance<Services::IOperatingSystemInfo>(
        std::make_shared<Kestrova::Testing::FixedOperatingSystemInfo>());
    Views::Diagnostics::DiagnosticWindowHost::Install(main.Engine);
    EXPECT_TRUE(service->ShowDiagnosticWindow().IsCompletedSuccessfully());
    QuickWindow::ProcessEvents();
    auto* quick = qobject_cast<QQuickWindow*>(WindowTitled(QStringLiteral("Diagnostics")));
    ASSERT_NE(quick, nullptr);
    ASSERT_FALSE(quick->contentItem()->childItems().isEmpty());
    // The shell is reached through a property of the root item and is known here only as a
    // QObject, so its select method is called by name further down.
    auto* shell = quick->contentItem()->childItems().front()->property("shell").value<QObject*>();
    ASSERT_NE(shell, nullptr);
    // Pairs a menu index with the name of an item found on that page. The first page is already
    // showing when the window opens, so it comes last, where going to it is a real change.
    const struct
    {
        int index;
        const char* shows;
    } pages[] = {{1, "ResetLaunchCount"}, {2, "Usage"}, {6, "ResetEventCount"}, {10, "Hosts"}, {0, "SegmentBorders"}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.shows);
        QMetaObject::invokeMethod(shell, "select", Q_ARG(int, page.index));
        // Runs the events queued by the selection before the new page's items are looked up.
        QuickWindow::ProcessEvents();
        EXPECT_NE(ItemNamed(quick->contentItem(), QString::fromLatin1(page.shows)), nullptr);
    }
    EXPECT_TRUE(Kestrova::Testing::Diagnostics::KeepShot(quick->grabWindow(), QStringLiteral("diagnostics-shell.png")));
    quick->close();
    // Waits for both signs of closing, the service's own flag and the window being gone from the
    // screen, since they need not change in the same moment.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !service->IsWindowOpen() && !WindowTitled("Diagnostics"); }));
}

} // namespace diagnostics_gate_test
