/*
 * Checks delays against a clock that the test moves by hand, so a due time is met to the
 * millisecond without real waiting. The count of pending timers shows that nothing stays scheduled
 * after completion or cancellation.
 */
#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include "KvTesting/AsyncTestSupport.h"

#include <chrono>

namespace Kestrova::Shared::Types::Async {
namespace delay_test {

namespace {

using namespace std::chrono_literals;
using Testing::AsyncTest;

class DelayTest : public AsyncTest
{
};

TEST_F(DelayTest, CompletesWhenVirtualTimeReachesIt)
{
    auto delay = Delay(250ms);
    Time->Advance(249ms);
    EXPECT_FALSE(delay.IsCompleted());
    Time->Advance(1ms);
    EXPECT_TRUE(delay.IsCompletedSuccessfully());
    EXPECT_EQ(Time->PendingCount(), 0u);
}

TEST_F(DelayTest, ZeroDelayIsCompleteAndCancelledTokenIsCancelled)
{
    EXPECT_TRUE(Delay(0ms).IsCompletedSuccessfully());
    std::stop_source stop;
    stop.request_stop();
    EXPECT_TRUE(Delay(10ms, stop.get_token()).IsCanceled());
    // Cancellation wins over a zero length, which would otherwise complete at once.
    EXPECT_TRUE(Delay(0ms, stop.get_token()).IsCanceled());
}

TEST_F(DelayTest, CancellingEndsTheDelayAtOnceAndDropsItsTimer)
{
    std::stop_source stop;
    auto delay = Delay(1s, stop.get_token());
    stop.request_stop();
    EXPECT_TRUE(delay.IsCanceled());
    EXPECT_THROW(Wait(delay), OperationCanceledException);
    EXPECT_EQ(Time->PendingCount(), 0u);
}

TEST_F(DelayTest, WorksOnPoolThreadsWithTheSystemClock)
{
    // Takes the hand-moved clock out of use: nobody advances it here, so the 1 ms delay would not
    // end.
    TimeSource::SetCurrent(nullptr);
    std::stop_source unused;
    auto body = [&]() -> SharedTask<std::thread::id> {
        co_await ResumeOnThreadPool();
        co_await Delay(1ms, unused.get_token());
        co_return std::this_thread::get_id();
    };
    // The flow left the test thread before it suspended in the delay, so it must not come back to
    // it.
    EXPECT_NE(Wait(body()), std::this_thread::get_id());
}

} // namespace

} // namespace delay_test
} // namespace Kestrova::Shared::Types::Async
