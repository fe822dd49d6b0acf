/*
 * Checks the window facade at two levels: against a scripted platform window, where geometry,
 * refusals and time are set by hand, and against a real QQuickWindow, where close, visibility and
 * pointer events travel through Qt. The scripted geometry tests set the double's values first and
 * then raise GeometryChanged or OrientationChanged, because the facade judges the window again on
 * the signal and not when a value changes. Tests that read the log attach a recording service
 * before they build the window and detach it at the end, since the logger is reached through
 * static calls and would otherwise carry it into later tests.
 */
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Services/WindowManagement/ApplicationWindowFacade.h"
#include "Kv.App/Services/WindowManagement/WindowTitleBarFacade.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "CloseTable.h"
#include "KvTesting/AsyncTestSupport.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/RecordingLoggingService.h"
#include "PlatformWindowDouble.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

namespace Kestrova::Services::WindowManagement {
namespace application_window_facade_test {

namespace {

using namespace std::chrono_literals;
using Kestrova::Testing::QuickWindow;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::SeverityLevel;
using Shared::Diagnostics::Logging::Testing::RecordingLoggingService;
using Testing::PlatformWindowDouble;

// Tests move the clock themselves through Time, so the 15 ms and 1200 ms rules are checked to the
// millisecond without real waiting.
class ApplicationWindowFacadeTest : public Shared::Types::Async::Testing::AsyncTest
{
protected:
    // Wires a new facade to the given double. The caller keeps its own pointer to the double, so
    // it can change the double's answers and raise its signals after the facade has been built.
    std::shared_ptr<ApplicationWindowFacade> Make(const std::shared_ptr<PlatformWindowDouble>& platform)
    {
        return std::make_shared<ApplicationWindowFacade>(std::make_shared<UIThreadService>(&context), titleBar, true,
                                                         platform);
    }

    // UIThreadService is given this object's address. As a fixture member it is destroyed after
    // the facades that are local to a test body.
    QObject context;
    // No frame of ours: the system title bar, 32 high, sits above the bounds.
    std::shared_ptr<WindowTitleBarFacade> titleBar = std::make_shared<WindowTitleBarFacade>();
};

// The outer rectangle is the bounds with the 32-pixel title bar above them;
// the work area is 1920 by 1040 at the origin.
TEST_F(ApplicationWindowFacadeTest, MaximisedIsInferredFromTheWorkAreaWithinItsTolerances)
{
    // dw and dh are added to the work area's size, and dx and dy to its origin, in raw pixels
    // before the scale is divided out. left and right are what the double answers about touching
    // the display edges.
    struct Row
    {
        const char* name;
        bool left, right;
        int dw, dh, dx, dy;
        double scale;
        Qt::WindowStates states;
        bool maximised;
    };
    // The rows sit on both sides of each limit: 15 off in size still counts and 16 does not, 19
    // off in offset still counts and 20 does not. The last row is 300 off and touches one edge, so
    // its true answer can come only from the reported state.
    const Row rows[] = {
        {"fills the work area", true, true, 0, 0, 0, 0, 1, {}, true},
        {"touches the left edge only", true, false, 0, 0, 0, 0, 1, {}, false},
        {"touches the right edge only", false, true, 0, 0, 0, 0, 1, {}, false},
        {"15 off in size, 19 in offset", true, true, 15, 15, 19, 19, 1, {}, true},
        {"15 under in size, 19 before in offset", true, true, -15, -15, -19, -19, 1, {}, true},
        {"16 off in width", true, true, 16, 0, 0, 0, 1, {}, false},
        {"16 off in height", true, true, 0, 16, 0, 0, 1, {}, false},
        {"20 off in x", true, true, 0, 0, 20, 0, 1, {}, false},
        {"20 off in y", true, true, 0, 0, 0, 20, 1, {}, false},
        {"at scale 2 in raw pixels", true, true, 0, 0, 0, 0, 2, {}, true},
        {"reported maximised, one edge only", true, false, 300, 300, 0, 0, 1, Qt::WindowMaximized, true},
    };
    for (const Row& row : rows) {
        auto platform = std::make_shared<PlatformWindowDouble>();
        platform->AdjacentLeft = row.left;
        platform->AdjacentRight = row.right;
        platform->ScaleValue = row.scale;
        platform->StatesValue = row.states;
        // Raw outer rectangle: (dx, dy, 1920 + dw, 1040 + dh).
        const double s = row.scale;
        // Works back from the outer rectangle to the bounds the facade reads: divide by the scale,
        // then take off the title bar. With no offsets, scale 1 gives (0, 32, 1920, 1008) and
        // scale 2 gives (0, 32, 960, 488), where (488 + 32) * 2 is 1040 again. Taking off the bar
        // before dividing would make the scale 2 row 32 raw pixels too high.
        platform->BoundsValue = QRect(qRound(row.dx / s), qRound(row.dy / s + 32), qRound((1920 + row.dw) / s),
                                      qRound((1040 + row.dh) / s - 32));
        auto facade = Make(platform);
        // Nothing is inferred at construction, even for the row whose state already says
        // maximised; the answer comes with the geometry signal.
        EXPECT_FALSE(facade->IsWindowProbablyMaximised().Value()) << row.name;
        platform->GeometryChanged.Raise();
        EXPECT_EQ(facade->IsWindowProbablyMaximised().Value(), row.maximised) << row.name;
    }
}

TEST_F(ApplicationWindowFacadeTest, APositiveMatchHoldsForItsWidthOrOrientationFor1200Milliseconds)
{
    // byOrientation picks the signal that makes the first match, sameWidth decides whether the
    // later bounds stay 1920 wide or shrink to 1900, and after is the age of the match when the
    // geometry is judged again.
    struct Row
    {
        const char* name;
        bool byOrientation;
        bool sameWidth;
        std::chrono::milliseconds after;
        bool maximised;
    };
    // The hold ends at exactly 1200 ms, not after it. A bounds match carries over to the same
    // width only, an orientation match to another width as well.
    const Row rows[] = {
        {"same width 500 ms after a bounds match", false, true, 500ms, true},
        {"other width 500 ms after a bounds match", false, false, 500ms, false},
        {"same width 1200 ms after a bounds match", false, true, 1200ms, false},
        {"any width 500 ms after an orientation match", true, false, 500ms, true},
        {"any width 1200 ms after an orientation match", true, false, 1200ms, false},
    };
    for (const Row& row : rows) {
        auto platform = std::make_shared<PlatformWindowDouble>();
        platform->BoundsValue = QRect(0, 32, 1920, 1008);
        auto facade = Make(platform);
        if (row.byOrientation)
            platform->OrientationChanged.Raise();
        else
            platform->GeometryChanged.Raise();
        // The first match has to exist, or the rows that expect false would pass without testing
        // the hold at all.
        ASSERT_TRUE(facade->IsWindowProbablyMaximised().Value()) << row.name;

        // No longer filling the work area, still touching both edges.
        platform->BoundsValue = QRect(0, 200, row.sameWidth ? 1920 : 1900, 500);
        // The bounds just set give an outer rectangle 532 high at y 168, which cannot match the
        // work area by itself, so a true answer must come from the remembered match. The clock
        // moves before the signal because the signal is when the age is judged.
        Time->Advance(row.after);
        platform->GeometryChanged.Raise();
        EXPECT_EQ(facade->IsWindowProbablyMaximised().Value(), row.maximised) << row.name;
    }
}

TEST_F(ApplicationWindowFacadeTest, AWindowShownMaximisedIsMaximisedBeforeAnyBoundsChange)
{
    auto platform = std::make_shared<PlatformWindowDouble>();
    platform->BoundsValue = QRect(0, 32, 1920, 1008);
    auto facade = Make(platform);
    EXPECT_FALSE(facade->IsWindowProbablyMaximised().Value());
    // No GeometryChanged is raised in this test, so the true answer below has to come from Show
    // itself.
    Wait(facade->Show());
    EXPECT_TRUE(facade->IsWindowProbablyMaximised().Value());
}

TEST_F(ApplicationWindowFacadeTest, RefusedFullScreenIsAskedAgainEvery15Milliseconds)
{
    auto platform = std::make_shared<PlatformWindowDouble>();
    auto facade = Make(platform);

    // The double refuses by default. Three tries are asked for at 0, 15 and 30 ms, and the answer
    // false comes at 45 ms.
    auto entering = facade->TryEnterFullScreenMode(3);
    EXPECT_EQ(platform->FullScreenRequests, 1);
    for (int request = 2; request <= 3; ++request) {
        // 14 ms must bring no new request and one more millisecond must bring it, which fixes the
        // delay at 15 ms from both sides. Posted work is run after each step so that the count is
        // read when it has settled.
        Time->Advance(14ms);
        ProcessPosted();
        EXPECT_EQ(platform->FullScreenRequests, request - 1);
        Time->Advance(1ms);
        ProcessPosted();
        EXPECT_EQ(platform->FullScreenRequests, request);
    }
    // The last refusal waits too before answering.
    EXPECT_FALSE(entering.IsCompleted());
    Time->Advance(15ms);
    ProcessPosted();
    EXPECT_FALSE(Wait(entering));
    EXPECT_EQ(platform->FullScreenRequests, 3);
    EXPECT_FALSE(facade->IsFullScreenMode().Value());

    // Zero tries is a valid call: it answers false without asking the platform.
    EXPECT_FALSE(Wait(facade->TryEnterFullScreenMode(0)));
    EXPECT_EQ(platform->FullScreenRequests, 3);

    platform->AcceptFullScreen = true;
    // Accepted at the first of five tries, so the count goes from 3 to 4 and the other four are
    // not used.
    EXPECT_TRUE(Wait(facade->TryEnterFullScreenMode(5)));
    EXPECT_EQ(platform->FullScreenRequests, 4);
    EXPECT_TRUE(facade->IsFullScreenMode().Value());
    // Already in full screen: nothing more is asked.
    EXPECT_TRUE(Wait(facade->TryEnterFullScreenMode(5)));
    EXPECT_EQ(platform->FullScreenRequests, 4);

    // Leaving is asked only in full screen.
    facade->ExitFullScreenMode();
    // The second call finds full screen already left and must not reach the platform, so the count
    // stays at 1.
    facade->ExitFullScreenMode();
    EXPECT_EQ(platform->NormalRequests, 1);
}

TEST_F(ApplicationWindowFacadeTest, AUsersCloseGoesAheadOnlyWhenTheHandlerAgrees)
{
    auto log = std::make_shared<RecordingLoggingService>();
    Logger::Attach(log);
    for (const auto& row : Testing::CloseCases) {
        // Each row gets a fresh window, as a row that closes leaves its window hidden. The window
        // is declared before the facade, so it outlives the facade that was given its raw pointer.
        QuickWindow window;
        ApplicationWindowFacade facade(std::make_shared<UIThreadService>(window.Window.get()), titleBar, true,
                                       window.Window.get());
        int calls = 0;
        int closed = 0;
        auto connection = facade.Closed.Subscribe([&](IApplicationWindowFacade*) { ++closed; });
        // For the row without a handler HandlerFor returns an empty one and nothing is registered,
        // so that row tests what the facade does on its own.
        if (auto handler = Testing::HandlerFor(row.Kind, calls))
            facade.RegisterCloseWindowHandler(handler);
        const auto errors = [&] { return std::count_if(log->Entries.begin(), log->Entries.end(), [](const auto& e) { return e.IsError; }); };
        // The recording log spans all the rows, so a row compares with the count before its close
        // and not with zero.
        const auto logged = errors();

        window.Window->close();
        // Either count ends the wait: a handler that refuses or throws brings no Closed, and the
        // row without a handler makes no call. The two rounds of events after it let the handler's
        // answer take effect before the window is looked at.
        QuickWindow::WaitUntil([&] { return closed > 0 || calls > 0; }, 2000);
        QuickWindow::ProcessEvents();
        QuickWindow::ProcessEvents();
        EXPECT_EQ(window.Window->isVisible(), !row.Closes) << row.Name;
        EXPECT_EQ(closed, row.Closes ? 1 : 0) << row.Name;
        EXPECT_EQ(calls, row.Kind == Testing::CloseCase::None ? 0 : 1) << row.Name;
        EXPECT_EQ(errors() > logged, row.Kind == Testing::CloseCase::Throws) << row.Name;
        facade.Dispose();
    }
    Logger::Detach(log);
}

TEST_F(ApplicationWindowFacadeTest, TheWindowsCloseRaisesClosedOnceAndLogsItsVisibility)
{
    auto log = std::make_shared<RecordingLoggingService>();
    Logger::Attach(log);
    QuickWindow window;
    ApplicationWindowFacade facade(std::make_shared<UIThreadService>(window.Window.get()), titleBar, true,
                                   window.Window.get());
    int closed = 0;
    auto connection = facade.Closed.Subscribe([&](IApplicationWindowFacade*) { ++closed; });
    // Three closes follow each other, two through the facade and one on the window itself, and
    // together they may raise Closed once only.
    Wait(facade.Close());
    QuickWindow::WaitUntil([&] { return closed > 0; }, 2000);
    window.Window->close();
    Wait(facade.Close());
    QuickWindow::ProcessEvents();
    EXPECT_EQ(closed, 1);
    // Shown again after it closed: the critical entry.
    window.Window->show();
    QuickWindow::ProcessEvents();
    int verbose = 0;
    int critical = 0;
    for (const auto& entry : log->Entries) {
        if (entry.Message == u"CoreWindow Visibility Changed")
            ++verbose;
        if (entry.Message == u"Core Window visible while consolidated" && entry.Level == SeverityLevel::Critical)
            ++critical;
    }
    // The close and the later show make at least two visibility changes. There is no upper limit,
    // so further changes do not fail the test.
    EXPECT_GE(verbose, 2);
    EXPECT_EQ(critical, 1);
    window.Window->hide();
    facade.Dispose();
    Logger::Detach(log);
}

TEST_F(ApplicationWindowFacadeTest, PointerMovesAreReportedInTheContentsCoordinates)
{
    QuickWindow window;
    ApplicationWindowFacade facade(std::make_shared<UIThreadService>(window.Window.get()), titleBar, true,
                                   window.Window.get());
    auto* content = new QQuickItem();
    facade.SetContent(content);
    // The position is set after SetContent, so whatever the facade does to the item when it takes
    // it over cannot undo the offset. The window point (60, 55) less (50, 40) gives the expected
    // (10, 15).
    content->setPosition(QPointF(50, 40));
    std::vector<QPointF> moves;
    auto connection = facade.OnPointerMoved.Subscribe([&](IApplicationWindowFacade*, QPointF p) { moves.push_back(p); });

    QMouseEvent move(QEvent::MouseMove, QPointF(60, 55), QPointF(60, 55), QPointF(60, 55), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers the event before it returns, so the move can be counted at once without
    // running the event loop.
    QCoreApplication::sendEvent(window.Window.get(), &move);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], QPointF(10, 15));
    EXPECT_EQ(facade.GetPointerPosition(), QPointF(10, 15));
    // The content is taken out before it is deleted, so the facade is not left showing a destroyed
    // item.
    facade.SetContent(nullptr);
    delete content;
    facade.Dispose();
}

TEST_F(ApplicationWindowFacadeTest, MissingDependenciesAreNamed)
{
    auto platform = std::make_shared<PlatformWindowDouble>();
    try {
        ApplicationWindowFacade facade(nullptr, titleBar, true, platform);
        // Reached when the constructor accepts the null; without it a missing check would let the
        // test pass unnoticed.
        FAIL();
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), u"uiThreadService");
    }
    try {
        ApplicationWindowFacade facade(std::make_shared<UIThreadService>(&context), nullptr, true, platform);
        FAIL();
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), u"windowTitleBarFacade");
    }
}

TEST_F(ApplicationWindowFacadeTest, DisposeDetachesFromThePlatformWindow)
{
    auto platform = std::make_shared<PlatformWindowDouble>();
    // These bounds would count as maximised if the signal still got through, so the false at the
    // end shows that the facade no longer listens.
    platform->BoundsValue = QRect(0, 32, 1920, 1008);
    auto facade = Make(platform);
    int bounds = 0;
    auto connection = facade->VisibleBoundsChanged.Subscribe([&](IApplicationWindowFacade*) { ++bounds; });
    facade->Dispose();
    platform->GeometryChanged.Raise();
    EXPECT_EQ(bounds, 0);
    EXPECT_FALSE(facade->IsWindowProbablyMaximised().Value());
}

} // namespace

} // namespace application_window_facade_test
} // namespace Kestrova::Services::WindowManagement
