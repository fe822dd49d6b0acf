/*
 * Checks how an operation starts, joins, cancels and counts runs of its work. Most tests use work
 * that stops at a gate, so the test chooses when a run ends and can look at the operation while it
 * is busy. ExecutionCount follows the runs started, and CompletedCount follows those that ended
 * without being cancelled. The remaining cases cover work that throws, work on a pool thread, and
 * calls after Dispose.
 */
#include "Kv.Shared.Types/Async/AsyncOperation.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include "Kv.Shared.Diagnostics/ObjectDisposedException.h"

#include "KvTesting/AsyncTestSupport.h"

#include <stdexcept>
#include <vector>

namespace Kestrova::Shared::Types::Async {
namespace async_operation_test {

namespace {

using Testing::AsyncTest;

// Work that waits for the test to finish it, one gate per run.
class AsyncOperationTest : public AsyncTest
{
protected:
    AsyncOperation::Work GatedWork()
    {
        return [this](std::stop_token token) -> SharedTask<void> {
            // Each run adds one token and one gate before it suspends, so index n in both vectors
            // belongs to run n and can be used as soon as Begin returns.
            Tokens.push_back(token);
            TaskCompletionSource<void> gate;
            Gates.push_back(gate);
            co_await gate.Task();
        };
    }

    std::vector<std::stop_token> Tokens;
    std::vector<TaskCompletionSource<void>> Gates;
};

TEST_F(AsyncOperationTest, BeginDuringARunJoinsIt)
{
    AsyncOperation operation(GatedWork());
    auto first = operation.Begin();
    auto second = operation.Begin();
    // The second Begin got a task for the run already under way: the work was called once and one
    // gate ends both tasks.
    EXPECT_EQ(operation.ExecutionCount(), 1u);
    EXPECT_EQ(Gates.size(), 1u);

    Gates[0].TrySetResult();
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(operation.CompletedCount(), 1u);
}

TEST_F(AsyncOperationTest, BeginAfterTheRunStartsAFreshRun)
{
    AsyncOperation operation(GatedWork());
    auto first = operation.Begin();
    Gates[0].TrySetResult();
    auto second = operation.Begin();
    Gates[1].TrySetResult();
    Wait(second);
    EXPECT_EQ(operation.ExecutionCount(), 2u);
    EXPECT_EQ(operation.CompletedCount(), 2u);
    // A run that ends normally leaves its token alone; a stop request comes only from cancelling.
    EXPECT_FALSE(Tokens[0].stop_requested());

    operation.Reset();
    EXPECT_EQ(operation.ExecutionCount(), 0u);
    EXPECT_EQ(operation.CompletedCount(), 0u);
}

TEST_F(AsyncOperationTest, FailingWorkStillEndsTheRunWell)
{
    AsyncOperation operation([](std::stop_token) -> SharedTask<void> {
        // The co_return below is never reached, but it makes this lambda a coroutine.
        throw std::runtime_error("search failed");
        co_return;
    });
    auto run = operation.Begin();
    // An ordinary exception from the work doesn't reach the caller of Begin, and the run still
    // counts as completed.
    EXPECT_NO_THROW(Wait(run));
    EXPECT_EQ(operation.CompletedCount(), 1u);
}

TEST_F(AsyncOperationTest, CancelEndsTheRunAtOnceAndLetsANewOneStart)
{
    AsyncOperation operation(GatedWork());
    auto first = operation.Begin();
    operation.Cancel();
    // Cancel both signals the token and ends the caller's task, although the work itself is still
    // held at Gates[0] and hasn't reacted.
    EXPECT_TRUE(Tokens[0].stop_requested());
    EXPECT_TRUE(first.IsCanceled());
    EXPECT_THROW(Wait(first), OperationCanceledException);

    // The old work is still running; a new run starts anyway.
    auto second = operation.Begin();
    EXPECT_EQ(Gates.size(), 2u);
    Gates[0].TrySetResult();
    // The abandoned first work ends here. It must neither add to the count nor complete the second
    // run, which has its own gate.
    EXPECT_EQ(operation.CompletedCount(), 0u);
    EXPECT_FALSE(second.IsCompleted());
    Gates[1].TrySetResult();
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(operation.CompletedCount(), 1u);
    // Both runs were started, but only the second one completed.
    EXPECT_EQ(operation.ExecutionCount(), 2u);
}

TEST_F(AsyncOperationTest, WorkEndingCancelledIsNotCounted)
{
    AsyncOperation operation([](std::stop_token) -> SharedTask<void> {
        throw OperationCanceledException();
        co_return;
    });
    // Cancellation is told apart from other exceptions: it ends the run as cancelled, where a
    // runtime_error would leave it successful and counted.
    EXPECT_TRUE(operation.Begin().IsCanceled());
    EXPECT_EQ(operation.CompletedCount(), 0u);
}

TEST_F(AsyncOperationTest, BackgroundWorkRunsOnThePool)
{
    std::thread::id ranOn;
    AsyncOperation operation(
        [&](std::stop_token) -> SharedTask<void> {
            ranOn = std::this_thread::get_id();
            co_return;
        },
        true);
    // Waiting first makes it certain that the pool thread has written ranOn before it is compared.
    Wait(operation.Begin());
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_EQ(operation.CompletedCount(), 1u);
}

TEST_F(AsyncOperationTest, DisposedOperationRefusesEverything)
{
    AsyncOperation operation(GatedWork());
    auto run = operation.Begin();
    operation.Dispose();
    EXPECT_TRUE(run.IsCanceled());
    // These three share one signature and can be called through a member pointer; Begin returns a
    // task and is checked after the loop. A repeated Dispose fails like the others and isn't
    // ignored.
    for (auto call : {&AsyncOperation::Cancel, &AsyncOperation::Reset, &AsyncOperation::Dispose}) {
        try {
            (operation.*call)();
            ADD_FAILURE() << "expected an error";
        } catch (const Diagnostics::ObjectDisposedException& error) {
            EXPECT_EQ(error.ObjectName(), QStringLiteral("AsyncOperation"));
            EXPECT_EQ(error.Message(), QStringLiteral("Cannot perform this operation. Object is already disposed."));
        }
    }
    EXPECT_THROW(operation.Begin(), Diagnostics::ObjectDisposedException);
    // Work still running ends quietly.
    Gates[0].TrySetResult();
}

} // namespace

} // namespace async_operation_test
} // namespace Kestrova::Shared::Types::Async
