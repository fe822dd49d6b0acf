/*
 * Checks that the task from NextFrame ends when the window swaps a frame, and that a hidden, null
 * or destroyed window does not leave it pending. The waits get a bound of ten minutes, so a task
 * that completes in time was ended by the window's state and not by the bound.
 */
#include "Kv.App/Platform/FrameWait.h"

#include "KvTesting/QuickWindow.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>

namespace frame_wait_test {

namespace {

using Kestrova::App::Platform::NextFrame;
using Kestrova::Testing::QuickWindow;
using namespace std::chrono_literals;

TEST(FrameWaitTest, EndsOnceTheWindowHasDrawnAFrameAfterTheCall)
{
    QuickWindow window;
    ASSERT_TRUE(window.Settle());
    // Attached after Settle, so frames drawn while the window settled are not counted.
    QSignalSpy frames(window.Window.get(), &QQuickWindow::frameSwapped);

    // A bound far beyond the test: only a frame can end the wait.
    const auto drawn = NextFrame(window.Window.get(), 10min);
    EXPECT_FALSE(drawn.IsCompleted());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return drawn.IsCompleted(); }));
    EXPECT_GE(frames.count(), 1);
}

TEST(FrameWaitTest, AWindowThatDrawsNothingHoldsNoWait)
{
    {
        SCOPED_TRACE("hidden");
        QuickWindow window;
        window.Window->hide();
        // Read straight after the call: the task must come back already completed.
        EXPECT_TRUE(NextFrame(window.Window.get(), 10min).IsCompleted());
        EXPECT_TRUE(NextFrame(nullptr, 10min).IsCompleted());
    }
    {
        SCOPED_TRACE("gone while waiting");
        QuickWindow window;
        ASSERT_TRUE(window.Settle());
        const auto drawn = NextFrame(window.Window.get(), 10min);
        window.Window.reset();
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return drawn.IsCompleted(); }));
    }
}

} // namespace

} // namespace frame_wait_test
