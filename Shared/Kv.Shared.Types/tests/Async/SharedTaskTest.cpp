/*
 * Checks that one task can serve several awaiters, and that a result, an error or a cancellation
 * reaches each of them. A TaskCompletionSource plays the producer, and small coroutines either
 * await its task or end their own task by returning or throwing. The last test completes the
 * source on another thread and expects the awaiter back on the test thread.
 */
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include "KvTesting/AsyncTestSupport.h"

#include <stdexcept>
#include <vector>

namespace Kestrova::Shared::Types::Async {
namespace shared_task_test {

namespace {

using Testing::AsyncTest;

class SharedTaskTest : public AsyncTest
{
};

SharedTask<void> Collect(SharedTask<int> task, std::vector<int>& seen, int tag)
{
    // The tag keeps the awaiters apart: tag 1 with result 7 gives 107, tag 2 gives 207.
    seen.push_back(tag * 100 + co_await task);
}

TEST_F(SharedTaskTest, EveryAwaiterGetsTheResultInTheOrderItWaited)
{
    TaskCompletionSource<int> source;
    std::vector<int> seen;
    auto first = Collect(source.Task(), seen, 1);
    auto second = Collect(source.Task(), seen, 2);
    EXPECT_TRUE(seen.empty());

    EXPECT_TRUE(source.TrySetResult(7));
    // The first completion wins: the 8 is refused, and an awaiter that comes later still gets 7.
    EXPECT_FALSE(source.TrySetResult(8));

    EXPECT_EQ(seen, (std::vector<int>{107, 207}));
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    // Awaiting a finished task continues at once.
    auto late = Collect(source.Task(), seen, 3);
    EXPECT_TRUE(late.IsCompleted());
    EXPECT_EQ(seen.back(), 307);
}

TEST_F(SharedTaskTest, ErrorsAndCancellationReachEveryAwaiter)
{
    TaskCompletionSource<int> failed;
    failed.TrySetException(std::make_exception_ptr(std::runtime_error("broken")));
    EXPECT_TRUE(failed.Task().IsFaulted());
    EXPECT_THROW(Wait(failed.Task()), std::runtime_error);
    // Waited for twice on purpose: reading the error must not use it up.
    EXPECT_THROW(Wait(failed.Task()), std::runtime_error);

    TaskCompletionSource<int> canceled;
    canceled.TrySetCanceled();
    EXPECT_TRUE(canceled.Task().IsCanceled());
    EXPECT_THROW(Wait(canceled.Task()), OperationCanceledException);

    // A cancellation error given as an exception also counts as cancelled.
    TaskCompletionSource<void> viaError;
    viaError.TrySetException(std::make_exception_ptr(OperationCanceledException()));
    EXPECT_TRUE(viaError.Task().IsCanceled());
}

SharedTask<int> Doubled(SharedTask<int> input)
{
    co_return 2 * co_await input;
}

SharedTask<int> Failing(bool cancel)
{
    if (cancel)
        throw OperationCanceledException();
    throw std::logic_error("no");
    // Not reached, but it makes this function a coroutine, so the errors above end up in the
    // returned task instead of leaving the call.
    co_return 0;
}

TEST_F(SharedTaskTest, CoroutineCompletesItsTaskWithResultErrorOrCancellation)
{
    TaskCompletionSource<int> source;
    auto doubled = Doubled(source.Task());
    EXPECT_FALSE(doubled.IsCompleted());
    source.TrySetResult(21);
    // The input of 21 is doubled once the source completes, which gives 42.
    EXPECT_EQ(Wait(doubled), 42);

    EXPECT_TRUE(Failing(false).IsFaulted());
    EXPECT_THROW(Wait(Failing(false)), std::logic_error);
    EXPECT_TRUE(Failing(true).IsCanceled());
}

QCoro::Task<int> ThrowingTask()
{
    throw std::runtime_error("thrown inside the task");
    // Needed for the same reason as in Failing.
    co_return 0;
}

TEST_F(SharedTaskTest, WaitForRethrowsInsteadOfHanging)
{
    // The task has already failed when the wait looks at it, so no later completion would come to
    // end the wait.
    EXPECT_THROW(Kestrova::Testing::WaitFor(ThrowingTask()), std::runtime_error);
}

TEST_F(SharedTaskTest, CompletionFromAnotherThreadContinuesOnTheUIThread)
{
    TaskCompletionSource<int> source;
    std::thread::id resumedOn;
    // Named: a coroutine lambda's captures live in the closure object.
    auto body = [&]() -> SharedTask<int> {
        const int value = co_await source.Task();
        resumedOn = std::this_thread::get_id();
        co_return value;
    };
    auto awaiter = body();
    std::thread completer([&] { source.TrySetResult(5); });
    completer.join();
    // The value is set by now, but the flow still has to be resumed by the loop that this wait
    // runs.
    EXPECT_EQ(Wait(awaiter), 5);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

} // namespace

} // namespace shared_task_test
} // namespace Kestrova::Shared::Types::Async
