#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include "KvTesting/AsyncTestSupport.h"

#include <atomic>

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
        co_return std::make_shared<AsyncLock<>::Releaser>(co_await lock.Lock());
    }());
    std::thread::id resumedOn;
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
    std::thread other([&] { flow = body(); });
    other.join();
    ASSERT_TRUE(suspended);

    gate.TrySetResult();
    EXPECT_TRUE(flow.IsCompleted());
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST_F(ResumeContextTest, HopToThreadPoolAndBackToTheUIThread)
{
    std::thread::id poolThread;
    std::thread::id after;
    Wait([&]() -> SharedTask<void> {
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
