/*
 * Tests the window facade's maximised estimate, full screen requests, content size and closing.
 * The placement and full screen tests use a platform double, whose scale, placement and request
 * counts are set or read directly. The closing tests use a real Qt Quick window instead, because
 * the close has to travel through its event handling to the facade. Those tests pump events until
 * a callback is seen, then compare the window, the facade and the log.
 */
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Services/WindowManagement/ApplicationWindowFacade.h"
#include "Kv.App/Services/WindowManagement/QuickPlatformWindow.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "CloseTable.h"
#include "KvTesting/AsyncTestSupport.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/RecordingLoggingService.h"
#include "PlatformWindowDouble.h"

#include <gtest/gtest.h>

namespace Kestrova::Services::WindowManagement {
namespace app_window_facade_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::Testing::RecordingLoggingService;
using Testing::PlatformWindowDouble;

class AppWindowFacadeTest : public Shared::Types::Async::Testing::AsyncTest
{
protected:
    std::shared_ptr<AppWindowFacade> Make(const std::shared_ptr<PlatformWindowDouble>& platform)
    {
        return std::make_shared<AppWindowFacade>(std::make_shared<UIThreadService>(&context), platform, nullptr, false);
    }

    // The UI thread service gets this object's address. The facades made here are locals of the
    // test bodies, so they are released before the fixture.
    QObject context;
};

TEST_F(AppWindowFacadeTest, StartsMaximisedUntilItsFirstPlacementTest)
{
    auto platform = std::make_shared<PlatformWindowDouble>();
    platform->PlacementValue = QRect(100, 100, 800, 600);
    auto facade = Make(platform);
    // No placement has been tested yet, so the answer is true although the double already holds an
    // 800 by 600 window. Raising GeometryChanged runs the test that corrects it.
    EXPECT_TRUE(facade->IsWindowProbablyMaximised().Value());
    platform->GeometryChanged.Raise();
    EXPECT_FALSE(facade->IsWindowProbablyMaximised().Value());
}

TEST_F(AppWindowFacadeTest, TheBorderEstimateFollowsTheScale)
{
    // The border does not grow in proportion to the scale: eight times 1.5 would be 12 and eight
    // times 2 would be 16, but 11 and 13 are expected.
    const std::pair<double, int> rows[] = {{1.0, 8}, {1.25, 10}, {1.5, 11}, {2.0, 13}};
    for (const auto& [scale, border] : rows)
        EXPECT_EQ(AppWindowFacade::BorderEstimate(scale), border) << scale;
}

// The work area is 1920 by 1040 at the origin; a maximised window lies the
// border estimate outside it on every side.
TEST_F(AppWindowFacadeTest, APlacementMatchesWhenEveryEdgeIsWithinThreeOfTheWorkArea)
{
    struct Row
    {
        const char* name;
        double scale;
        // Offsets added to the ideal maximised rectangle, so a row of zeros is an exact match.
        int dx, dy, dw, dh;
        bool maximised;
    };
    const Row rows[] = {
        {"(-11, -11) at 1.5", 1.5, 0, 0, 0, 0, true},
        {"(-8, -8) at 1", 1.0, 0, 0, 0, 0, true},
        {"shifted 3 right", 1.0, 3, 0, 0, 0, true},
        {"shifted 4 right", 1.0, 4, 0, 0, 0, false},
        {"shifted 3 up", 2.0, 0, -3, 0, 0, true},
        {"6 wider: 3 out on each side", 1.25, 0, 0, 6, 0, true},
        {"8 wider: 4 out on each side", 1.25, 0, 0, 8, 0, false},
        {"8 shorter", 1.0, 0, 0, 0, -8, false},
    };
    for (const Row& row : rows) {
        auto platform = std::make_shared<PlatformWindowDouble>();
        platform->ScaleValue = row.scale;
        const int t = AppWindowFacade::BorderEstimate(row.scale);
        // At scale 1 the estimate is 8, which gives (-8, -8) and 1936 by 1056. Shifted 3 right,
        // the left edge lies at -5 and still matches; shifted 4, it lies at -4 and does not.
        platform->PlacementValue = QRect(-t + row.dx, -t + row.dy, 1920 + 2 * t + row.dw, 1040 + 2 * t + row.dh);
        auto facade = Make(platform);
        // The facade starts out as maximised, so without this call the rows expecting false would
        // fail and those expecting true would prove nothing.
        facade->OnAppWindowChanged(false, true);
        EXPECT_EQ(facade->IsWindowProbablyMaximised().Value(), row.maximised) << row.name;
    }
}

TEST_F(AppWindowFacadeTest, AChangeOfBothKindsTestsThePlacementTwiceAndRaisesOnce)
{
    auto platform = std::make_shared<PlatformWindowDouble>();
    auto facade = Make(platform);
    int bounds = 0;
    auto connection = facade->VisibleBoundsChanged.Subscribe([&](IApplicationWindowFacade*) { ++bounds; });
    // Each flag accounts for one placement test, but only the first raises VisibleBoundsChanged.
    // That is why the second call, with just the last flag set, adds one test and leaves the
    // bounds count at 1.
    facade->OnAppWindowChanged(true, true);
    EXPECT_EQ(facade->PlacementTests(), 2);
    EXPECT_EQ(bounds, 1);
    facade->OnAppWindowChanged(false, true);
    EXPECT_EQ(facade->PlacementTests(), 3);
    EXPECT_EQ(bounds, 1);
}

TEST_F(AppWindowFacadeTest, FullScreenIsRetriedWithoutDelayAndLeftUnconditionally)
{
    auto platform = std::make_shared<PlatformWindowDouble>();
    auto facade = Make(platform);
    // The argument is the number of requests to make: 2 gives two requests and 0 gives none. Both
    // end in false here, as the double does not enter full screen.
    auto entering = facade->TryEnterFullScreenMode(2);
    // No time passes: every request was made already.
    ASSERT_TRUE(entering.IsCompleted());
    EXPECT_FALSE(Wait(entering));
    EXPECT_EQ(platform->FullScreenRequests, 2);
    EXPECT_FALSE(Wait(facade->TryEnterFullScreenMode(0)));
    EXPECT_EQ(platform->FullScreenRequests, 2);

    // Full screen was never entered, yet the request for a normal window is still made.
    facade->ExitFullScreenMode();
    EXPECT_EQ(platform->NormalRequests, 1);
}

TEST_F(AppWindowFacadeTest, SizeIsTheContentsSize)
{
    auto platform = std::make_shared<PlatformWindowDouble>();
    auto facade = Make(platform);
    EXPECT_EQ(facade->Size(), QRectF());
    QQuickItem content;
    content.setSize(QSizeF(300, 200));
    facade->SetContent(&content);
    EXPECT_EQ(facade->Size(), QRectF(0, 0, 300, 200));
    // The item is declared after the facade and so is destroyed first. Clearing it keeps the
    // facade from holding a pointer to a dead item.
    facade->SetContent(nullptr);
}

TEST_F(AppWindowFacadeTest, AUsersCloseGoesAheadOnlyWhenTheHandlerAgrees)
{
    auto log = std::make_shared<RecordingLoggingService>();
    Logger::Attach(log);
    for (const auto& row : Testing::CloseCases) {
        // A fresh window for each row, declared before the facade so that it outlives it.
        QuickWindow window;
        AppWindowFacade facade(std::make_shared<UIThreadService>(window.Window.get()),
                               std::make_shared<QuickPlatformWindow>(window.Window.get()), nullptr, false);
        int calls = 0;
        int closed = 0;
        auto connection = facade.Closed.Subscribe([&](IApplicationWindowFacade*) { ++closed; });
        // A row may have no handler, in which case nothing is registered and the close is decided
        // without one.
        if (auto handler = Testing::HandlerFor(row.Kind, calls))
            facade.RegisterCloseRequested(handler);
        const auto errors = [&] { return std::count_if(log->Entries.begin(), log->Entries.end(), [](const auto& e) { return e.IsError; }); };
        // The log is shared by all rows, so errors are compared with the count at the start of
        // this row rather than with zero.
        const auto logged = errors();

        window.Window->close();
        // A refused close never raises Closed, so a handler call ends the wait as well. The
        // handler may run before its answer takes effect, and the two further passes give that
        // answer time to arrive.
        QuickWindow::WaitUntil([&] { return closed > 0 || calls > 0; }, 2000);
        QuickWindow::ProcessEvents();
        QuickWindow::ProcessEvents();
        EXPECT_EQ(window.Window->isVisible(), !row.Closes) << row.Name;
        EXPECT_EQ(closed, row.Closes ? 1 : 0) << row.Name;
        EXPECT_EQ(errors() > logged, row.Kind == Testing::CloseCase::Throws) << row.Name;
        // Closed once, however often it is closed again.
        if (row.Closes) {
            Wait(facade.Close());
            QuickWindow::ProcessEvents();
            EXPECT_EQ(closed, 1) << row.Name;
            EXPECT_FALSE(facade.IsFullScreenMode().Value());
        }
        facade.Dispose();
    }
    Logger::Detach(log);
}

TEST_F(AppWindowFacadeTest, AClosedFurtherWindowHoldsNoContentAndMeasuresNothing)
{
    QuickWindow window;
    AppWindowFacade facade(std::make_shared<UIThreadService>(window.Window.get()),
                           std::make_shared<QuickPlatformWindow>(window.Window.get()), nullptr, false);
    QQuickItem content;
    facade.SetContent(&content);
    int closed = 0;
    // Starts out non-null, so a null afterwards can only have been read inside the Closed handler.
    // It shows that the content is dropped before the event is raised, not after it.
    QQuickItem* contentWhenClosed = &content;
    auto connection = facade.Closed.Subscribe([&](IApplicationWindowFacade*) {
        ++closed;
        contentWhenClosed = facade.Content();
    });
    // The content is fitted to the window.
    ASSERT_FALSE(facade.Size().isEmpty());

    window.Window->close();
    QuickWindow::WaitUntil([&] { return closed > 0; }, 2000);

    EXPECT_EQ(closed, 1);
    EXPECT_EQ(contentWhenClosed, nullptr);
    EXPECT_EQ(facade.Content(), nullptr);
    EXPECT_EQ(facade.Size(), QRectF());
    facade.Dispose();
}

} // namespace

} // namespace app_window_facade_test
} // namespace Kestrova::Services::WindowManagement
