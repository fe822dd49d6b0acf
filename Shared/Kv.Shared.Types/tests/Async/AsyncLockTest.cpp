/*
 * Checks who gets an asynchronous lock, in what order, and what the reference count shows along
 * the way. The Take helpers await a lock, park the releaser in Held and note the id in Order, so a
 * test decides by Dispose when the next request moves on. The same steps are applied to the plain
 * lock and to locks chosen by key. A last test lets coroutines on pool threads compete for both
 * kinds.
 */
#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include "KvTesting/AsyncTestSupport.h"

#include <QString>

#include <optional>
#include <vector>

namespace Kestrova::Shared::Types::Async {
namespace async_lock_test {

namespace {

using Testing::AsyncTest;
using Releaser = AsyncLock<>::Releaser;

class AsyncLockTest : public AsyncTest
{
protected:
    // Takes the lock that request() asks for and keeps the releaser in Held[id].
    template <typename Request>
    SharedTask<void> Take(Request request, int id)
    {
        // The request is a by-value parameter, so the callable lives in the coroutine frame for as
        // long as the wait lasts. Order grows only after the grant, which makes it a record of who
        // got the lock.
        Held[id] = co_await request();
        Order.push_back(id);
    }

    SharedTask<void> Take(AsyncLock<>& target, int id, std::stop_token token = {})
    {
        Held[id] = co_await target.Lock(token);
        Order.push_back(id);
    }

    // Declared before the releasers, which may still hold them at the end.
    AsyncLock<> lock;
    AsyncLock<QString> locks;
    AsyncLock<int> intLocks;
    Releaser Held[8];
    std::vector<int> Order;
};

TEST_F(AsyncLockTest, FreeLockIsGrantedSynchronously)
{
    // The awaiter is driven by hand to show that a free lock needs no suspension: await_ready is
    // already true and await_resume hands over the releaser.
    auto awaiter = lock.Lock();
    EXPECT_TRUE(awaiter.await_ready());
    auto releaser = awaiter.await_resume();
    EXPECT_EQ(lock.ReferenceCount(), 1u);
    releaser.Dispose();
    EXPECT_EQ(lock.ReferenceCount(), 0u);
}

TEST_F(AsyncLockTest, QueuedRequestsAreGrantedOneAtATimeInOrder)
{
    ASSERT_TRUE(Take(lock, 0).IsCompleted());
    auto first = Take(lock, 1);
    auto second = Take(lock, 2);
    auto third = Take(lock, 3);
    // The count covers the holder and everyone queued: 1 + 3.
    EXPECT_EQ(lock.ReferenceCount(), 4u);

    for (int id = 0; id < 3; ++id) {
        Held[id].Dispose();
        // The next request resumes inside Dispose, so Order has grown by the time it returns:
        // after id 0 is released it holds 0 and 1, which is id + 2 entries.
        EXPECT_EQ(Order.size(), static_cast<std::size_t>(id + 2));
    }
    EXPECT_EQ(Order, (std::vector<int>{0, 1, 2, 3}));
    Held[3].Dispose();
    EXPECT_EQ(lock.ReferenceCount(), 0u);
}

TEST_F(AsyncLockTest, SecondDisposeOfAReleaserLetsNoOneElseIn)
{
    ASSERT_TRUE(Take(lock, 0).IsCompleted());
    auto first = Take(lock, 1);
    auto second = Take(lock, 2);

    Held[0].Dispose();
    Held[0].Dispose();
    // Moving takes the release duty along. Disposing the emptied Held[1] must not let request 2
    // in, and only moved can do that.
    Releaser moved = std::move(Held[1]);
    Held[1].Dispose();
    EXPECT_EQ(Order, (std::vector<int>{0, 1}));
    EXPECT_EQ(lock.ReferenceCount(), 2u);
    moved.Dispose();
    EXPECT_EQ(Order, (std::vector<int>{0, 1, 2}));
}

TEST_F(AsyncLockTest, ReleaserGoingOutOfScopeReleases)
{
    {
        ASSERT_TRUE(Take(lock, 0).IsCompleted());
        // The destructor of the local releaser gives the lock back at the closing brace, with no
        // call to Dispose.
        auto scoped = std::move(Held[0]);
    }
    EXPECT_EQ(lock.ReferenceCount(), 0u);
}

TEST_F(AsyncLockTest, CancelledTokenOnAFreeLockEndsCancelled)
{
    std::stop_source stop;
    stop.request_stop();
    // A stopped token wins over a free lock, and the request leaves no reference behind.
    EXPECT_TRUE(Take(lock, 0, stop.get_token()).IsCanceled());
    EXPECT_EQ(lock.ReferenceCount(), 0u);
}

TEST_F(AsyncLockTest, CancelledQueuedRequestIsSkippedByTheRelease)
{
    ASSERT_TRUE(Take(lock, 0).IsCompleted());
    std::stop_source stop;
    auto canceled = Take(lock, 1, stop.get_token());
    auto live = Take(lock, 2);
    stop.request_stop();
    EXPECT_TRUE(canceled.IsCanceled());
    // The cancelled task has ended, but its place in the queue still counts until a release passes
    // it: holder 0, cancelled 1 and live 2.
    EXPECT_EQ(lock.ReferenceCount(), 3u);

    Held[0].Dispose();
    EXPECT_EQ(Order, (std::vector<int>{0, 2}));
    // One release dropped both the holder and the cancelled entry, so the count falls from 3 to 1.
    EXPECT_EQ(lock.ReferenceCount(), 1u);
    Held[2].Dispose();
    EXPECT_EQ(lock.ReferenceCount(), 0u);
}

TEST_F(AsyncLockTest, OnReleaseRunsAfterTheNextRequestHoldsTheLock)
{
    std::optional<std::size_t> orderWhenCalled;
    // The callback stores the length of Order at the moment it runs. The value 2 proves that
    // request 1 had resumed and added its id before the callback was called.
    ASSERT_TRUE(Take([&] { return lock.Lock([&] { orderWhenCalled = Order.size(); }); }, 0).IsCompleted());
    auto next = Take(lock, 1);
    Held[0].Dispose();
    EXPECT_EQ(orderWhenCalled, 2u);
    Held[0].Dispose();
    EXPECT_EQ(orderWhenCalled, 2u);
}

TEST_F(AsyncLockTest, EmptyOnReleaseFailsAndLeavesTheLockAlone)
{
    // The call is made inside the coroutine, so its error is kept in the task and appears only at
    // Wait.
    auto request = Take([&] { return lock.Lock(std::function<void()>()); }, 0);
    try {
        Wait(request);
        FAIL() << "expected an error";
    } catch (const Diagnostics::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), QStringLiteral("onRelease"));
    }
    EXPECT_EQ(lock.ReferenceCount(), 0u);
}

TEST_F(AsyncLockTest, KeyedLockSerialisesOneKeyAndKeepsItsEntry)
{
    EXPECT_EQ(locks.GetReferenceCount(QStringLiteral("a")), 0u);
    ASSERT_TRUE(Take([&] { return locks.Lock(QStringLiteral("a")); }, 0).IsCompleted());
    ASSERT_TRUE(Take([&] { return locks.Lock(QStringLiteral("b")); }, 1).IsCompleted());
    // Keys are case-sensitive.
    ASSERT_TRUE(Take([&] { return locks.Lock(QStringLiteral("A")); }, 2).IsCompleted());
    auto queued = Take([&] { return locks.Lock(QStringLiteral("a")); }, 3);
    EXPECT_FALSE(queued.IsCompleted());
    // Only the holder and the waiter of this exact key count; the locks held on "b" and "A" don't.
    EXPECT_EQ(locks.GetReferenceCount(QStringLiteral("a")), 2u);

    Held[0].Dispose();
    EXPECT_TRUE(queued.IsCompleted());
    Held[3].Dispose();
    EXPECT_EQ(locks.GetReferenceCount(QStringLiteral("a")), 0u);
}

TEST_F(AsyncLockTest, KeyedLockCancelsWhileQueued)
{
    ASSERT_TRUE(Take([&] { return intLocks.Lock(7); }, 0).IsCompleted());
    std::stop_source stop;
    auto queued = Take([&] { return intLocks.Lock(7, stop.get_token()); }, 1);
    stop.request_stop();
    EXPECT_TRUE(queued.IsCanceled());
    // The only waiter is cancelled, so this release has nobody to hand the lock to and the key
    // ends with no references.
    Held[0].Dispose();
    EXPECT_EQ(intLocks.GetReferenceCount(7), 0u);
}

// Mutual exclusion with flows hopping between pool threads; run under
// ThreadSanitizer as well.
TEST_F(AsyncLockTest, PoolThreadsIncrementUnderTheLockWithoutLoss)
{
    // Plain integers on purpose: only the locks protect them, so a gap in the locking can show as
    // a lost increment or as a reported data race.
    int counter = 0;
    int keyedCounter[2] = {0, 0};
    // The coroutines reach their captures through this lambda object, so it has to outlive them.
    // Waiting for every worker before the test returns ensures that.
    auto worker = [&](int index) -> SharedTask<void> {
        co_await ResumeOnThreadPool();
        for (int i = 0; i < 300; ++i) {
            {
                // The inner scope releases the plain lock before the keyed one is requested, so a
                // worker never holds both.
                auto held = co_await lock.Lock();
                ++counter;
            }
            auto held = co_await intLocks.Lock(i % 2);
            ++keyedCounter[i % 2];
        }
        (void)index;
    };
    std::vector<SharedTask<void>> workers;
    for (int index = 0; index < 6; ++index)
        workers.push_back(worker(index));
    for (auto& task : workers)
        Wait(task);
    // 6 workers times 300 rounds. Each worker uses key 0 and key 1 150 times, so the two keyed
    // counters share the same total.
    EXPECT_EQ(counter, 1800);
    EXPECT_EQ(keyedCounter[0] + keyedCounter[1], 1800);
    EXPECT_EQ(lock.ReferenceCount(), 0u);
}

} // namespace

} // namespace async_lock_test
} // namespace Kestrova::Shared::Types::Async
