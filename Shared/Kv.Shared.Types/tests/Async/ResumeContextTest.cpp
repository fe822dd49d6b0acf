/*
 * Checks on which thread a suspended flow goes on. A flow suspended on the test thread is posted
 * back there and needs that thread's event loop, which may be nested in a queued call or in
 * another flow. A flow suspended on a plain thread continues inline on the thread that completes
 * its task. The tests note the thread id or a counter after the await and compare.
 */
#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Async/BlockingWait.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include "KvTesting/AsyncTestSupport.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

#include <atomic>
#include <thread>

namespace Kestrova::Shared::Types::Async {
namespace resume_context_test {

namespace {

using Testing::AsyncTest;

class ResumeContextTest : public AsyncTest
{
};

TEST_F(ResumeContextTest, FlowFromUIThreadIsPostedBackWhenReleasedElsewhere)
{
    AsyncLock<> lock;
    auto holder = Wait([&]() -> SharedTask<std::shared_ptr<AsyncLock<>::Releaser>> {
        // Hands the releaser out of the coroutine, so the lock stays held after Wait returns and
        // another thread can release it.
        co_return std::make_shared<AsyncLock<>::Releaser>(co_await lock.Lock());
    }());
    std::thread::id resumedOn;
    // Named, because the closure with its captures has to outlive the suspended flow.
    auto body = [&]() -> SharedTask<void> {
        auto releaser = co_await lock.Lock();
        resumedOn = std::this_thread::get_id();
    };
    auto waiter = body();

    std::thread other([&] { holder->Dispose(); });
    other.join();
    // Not inline on the releasing thread: it waits for this thread's loop.
    EXPECT_FALSE(waiter.IsCompleted());
    Wait(waiter);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

// A loop nested in a queued call does not see the calls queued before it
// began; a flow posted back meanwhile still brings the earlier one with it.
TEST_F(ResumeContextTest, ALoopNestedInAQueuedCallRunsAFlowPostedBackBehindIt)
{
    TaskCompletionSource<void> first;
    TaskCompletionSource<void> second;
    int resumed = 0;
    auto step = [&resumed](TaskCompletionSource<void> gate) -> SharedTask<void> {
        co_await gate.Task();
        ++resumed;
    };
    auto one = step(first);
    auto two = step(second);
    bool ran = false;
    int seenInTheLoop = 0;
    QTimer::singleShot(0, [&] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [&] {
                // The flow of first is already queued behind this call. Joining here makes sure
                // that second's flow is handed back before the nested loop starts.
                std::thread([second] { second.TrySetResult(); }).join();
                WaitUntil([&] { return resumed == 2; }, 5000);
                // Noted inside the call: the outer loop could still bring the count to 2 later,
                // which would prove nothing about the nested one.
                seenInTheLoop = resumed;
                ran = true;
            },
            Qt::QueuedConnection);
        // Posted back now: its call is queued behind the one above.
        std::thread([first] { first.TrySetResult(); }).join();
    });

    ASSERT_TRUE(WaitUntil([&] { return ran; }, 10000));
    EXPECT_EQ(seenInTheLoop, 2);
}

// Two flows handed back together: the first waits on this thread for the
// second, which must still run.
TEST_F(ResumeContextTest, AFlowWaitingForOneHandedBackWithItSeesItRun)
{
    TaskCompletionSource<void> first;
    TaskCompletionSource<void> second;
    bool secondRan = false;
    bool waited = false;
    auto secondBody = [&]() -> SharedTask<void> {
        co_await second.Task();
        secondRan = true;
    };
    auto two = secondBody();
    auto firstBody = [&]() -> SharedTask<void> {
        co_await first.Task();
        // Blocks the thread that the other flow needs in order to resume.
        BlockingWait(two);
        waited = true;
    };
    auto one = firstBody();
    std::thread([first, second] {
        // The order matters: the flow that waits must resume first. The join keeps the event loop
        // from running until both are handed back.
        first.TrySetResult();
        second.TrySetResult();
    }).join();

    EXPECT_TRUE(WaitUntil([&] { return waited; }, 10000));
    EXPECT_TRUE(secondRan);
}

TEST_F(ResumeContextTest, FlowFromOtherThreadContinuesInlineInTheRelease)
{
    TaskCompletionSource<void> gate;
    std::atomic<bool> suspended = false;
    std::thread::id resumedOn;
    SharedTask<void> flow;
    auto body = [&]() -> SharedTask<void> {
        suspended = true;
        co_await gate.Task();
        resumedOn = std::this_thread::get_id();
    };
    // The flow suspends on this thread and outlives it, so there is no loop to post it back to.
    std::thread other([&] { flow = body(); });
    other.join();
    ASSERT_TRUE(suspended);

    gate.TrySetResult();
    // Checked without a wait: the flow must have finished inside TrySetResult.
    EXPECT_TRUE(flow.IsCompleted());
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST_F(ResumeContextTest, HopToThreadPoolAndBackToTheUIThread)
{
    std::thread::id poolThread;
    std::thread::id after;
    Wait([&]() -> SharedTask<void> {
        // The inner flow ends on a pool thread; the outer one, started on the test thread, must
        // return there after its await.
        co_await [&]() -> SharedTask<void> {
            co_await ResumeOnThreadPool();
            poolThread = std::this_thread::get_id();
        }();
        after = std::this_thread::get_id();
    }());
    EXPECT_NE(poolThread, std::this_thread::get_id());
    EXPECT_EQ(after, std::this_thread::get_id());
}

} // namespace

} // namespace resume_context_test
} // namespace Kestrova::Shared::Types::Async
