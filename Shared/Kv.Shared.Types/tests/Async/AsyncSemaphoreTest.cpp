/*
 * Checks how a semaphore hands out its slots, queues the rest, and deals with cancelled waits and
 * surplus releases. Coroutines wait for a slot and then record their id, so the list of ids shows
 * the order of grants. ReferenceCount covers the slots held and the waits still in the queue,
 * which lets a test see when a cancelled wait is dropped. Some tests ask for the continuation to
 * run on the pool and record the thread as well. The last one races pool threads for two slots.
 */
#include "Kv.Shared.Types/Async/AsyncSemaphore.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include "KvTesting/AsyncTestSupport.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace Kestrova::Shared::Types::Async {
namespace async_semaphore_test {

namespace {

using Testing::AsyncTest;

class AsyncSemaphoreTest : public AsyncTest
{
protected:
    SharedTask<void> Enter(AsyncSemaphore& semaphore, int id, std::stop_token token = {})
    {
        // The id is recorded only after the slot is granted, so a cancelled wait never shows up in
        // Entered. The slot isn't given back here; each test calls Release itself.
        co_await semaphore.Wait(token);
        Entered.push_back(id);
    }

    std::vector<int> Entered;
};

TEST_F(AsyncSemaphoreTest, ZeroSlotsFailsNamingMax)
{
    try {
        AsyncSemaphore semaphore(0);
        FAIL() << "expected an error";
    } catch (const Diagnostics::ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName(), QStringLiteral("max"));
        EXPECT_EQ(error.Message(), QStringLiteral("Must be greater than zero."));
    }
}

TEST_F(AsyncSemaphoreTest, FreeSlotsGrantSynchronouslyAndTheRestQueueInOrder)
{
    AsyncSemaphore semaphore(3);
    for (int id = 1; id <= 3; ++id)
        EXPECT_TRUE(Enter(semaphore, id).IsCompleted());
    auto fourth = Enter(semaphore, 4);
    auto fifth = Enter(semaphore, 5);
    EXPECT_FALSE(fourth.IsCompleted());
    // Three slots are held and two waits are queued.
    EXPECT_EQ(semaphore.ReferenceCount(), 5u);

    semaphore.Release();
    // The freed slot goes straight to the longest waiter, which resumes inside Release. The count
    // drops by one per release, from 5 to 4 and then to 3.
    EXPECT_TRUE(fourth.IsCompleted());
    EXPECT_FALSE(fifth.IsCompleted());
    EXPECT_EQ(semaphore.ReferenceCount(), 4u);
    semaphore.Release();
    EXPECT_EQ(Entered, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(semaphore.ReferenceCount(), 3u);
}

TEST_F(AsyncSemaphoreTest, SurplusReleaseNeverRaisesFreeSlotsAboveMax)
{
    AsyncSemaphore semaphore(1);
    // Nothing is held, so both calls are surplus. If they added slots there would be three, and
    // the second Enter below would not have to queue.
    semaphore.Release();
    semaphore.Release();
    EXPECT_EQ(semaphore.ReferenceCount(), 0u);
    EXPECT_TRUE(Enter(semaphore, 1).IsCompleted());
    auto queued = Enter(semaphore, 2);
    EXPECT_FALSE(queued.IsCompleted());
    semaphore.Release();
    EXPECT_TRUE(queued.IsCompleted());
}

TEST_F(AsyncSemaphoreTest, AlreadyCancelledTokenEndsCancelledEvenWithFreeSlots)
{
    AsyncSemaphore semaphore(2);
    std::stop_source stop;
    stop.request_stop();
    auto wait = Enter(semaphore, 1, stop.get_token());
    // The token is looked at before the free slots, so the wait ends cancelled and takes none of
    // the two.
    EXPECT_TRUE(wait.IsCanceled());
    EXPECT_THROW(Wait(wait), OperationCanceledException);
    EXPECT_EQ(semaphore.ReferenceCount(), 0u);
}

TEST_F(AsyncSemaphoreTest, CancelledWhileQueuedEndsAtOnceAndCountsUntilPassed)
{
    AsyncSemaphore semaphore(1);
    ASSERT_TRUE(Enter(semaphore, 1).IsCompleted());
    std::stop_source stop;
    auto canceled = Enter(semaphore, 2, stop.get_token());
    auto live = Enter(semaphore, 3);
    EXPECT_EQ(semaphore.ReferenceCount(), 3u);

    stop.request_stop();
    EXPECT_TRUE(canceled.IsCanceled());
    // The task has ended, but its entry stays in the queue until a release reaches it: holder 1,
    // cancelled 2 and live 3.
    EXPECT_EQ(semaphore.ReferenceCount(), 3u);

    semaphore.Release();
    EXPECT_TRUE(live.IsCompleted());
    // A single release gave up the slot of 1, skipped the cancelled 2 and let 3 in, so the count
    // goes from 3 to 1.
    EXPECT_EQ(semaphore.ReferenceCount(), 1u);
    semaphore.Release();
    EXPECT_EQ(semaphore.ReferenceCount(), 0u);
    EXPECT_EQ(Entered, (std::vector<int>{1, 3}));
}

TEST_F(AsyncSemaphoreTest, CancelledLastWaiterGivesTheSlotBack)
{
    AsyncSemaphore semaphore(1);
    ASSERT_TRUE(Enter(semaphore, 1).IsCompleted());
    std::stop_source stop;
    auto canceled = Enter(semaphore, 2, stop.get_token());
    stop.request_stop();
    // The only entry in the queue is cancelled, so the slot has no taker and must become free
    // again. If it were lost with the entry, the next Enter would wait forever.
    semaphore.Release();
    EXPECT_EQ(semaphore.ReferenceCount(), 0u);
    EXPECT_TRUE(Enter(semaphore, 3).IsCompleted());
}

TEST_F(AsyncSemaphoreTest, CancellationAfterTheGrantChangesNothing)
{
    AsyncSemaphore semaphore(1);
    std::stop_source stop;
    ASSERT_TRUE(Enter(semaphore, 1, stop.get_token()).IsCompletedSuccessfully());
    // The wait is already over, so the stop no longer matters: the slot stays taken until someone
    // calls Release.
    stop.request_stop();
    EXPECT_EQ(semaphore.ReferenceCount(), 1u);
}

// True once task completes, within 5 s, without running this thread's
// events: what completes meanwhile did not need the UI thread.
bool CompletesWithoutEvents(const SharedTask<void>& task)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!task.IsCompleted()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
}

// Waits asked for on the UI thread that continue on the pool: who entered,
// in what order, and on which thread.
class OnThreadPoolWaits
{
public:
    SharedTask<void> Enter(AsyncSemaphore& semaphore, int id, std::stop_token token = {})
    {
        // The option concerns waits that have to queue; with a free slot the coroutine goes on
        // inline on the caller's thread.
        co_await semaphore.Wait(token, AsyncSemaphore::Continuation::OnThreadPool);
        // Continuations run on pool threads while the test reads the list on its own thread, so
        // both sides take the mutex. It is taken after the await, so it is never held across a
        // suspension.
        std::lock_guard hold(_mutex);
        _entered.push_back({id, std::this_thread::get_id()});
    }

    struct Entry
    {
        int id;
        std::thread::id thread;
    };

    // Returns a copy made under the mutex, so the caller can look through it while further entries
    // arrive.
    std::vector<Entry> Entered() const
    {
        std::lock_guard hold(_mutex);
        return _entered;
    }

private:
    mutable std::mutex _mutex;
    std::vector<Entry> _entered;
};

TEST_F(AsyncSemaphoreTest, OnThreadPoolKeepsCallOrderAndContinuesOnThePool)
{
    const auto ui = std::this_thread::get_id();
    struct Case
    {
        const char* name;
        bool releaseOnOtherThread;
    };
    // The same steps run twice, because the thread that calls Release must not affect where a
    // waiter continues.
    for (const Case& c : {Case{"released on the UI thread", false}, Case{"released on another thread", true}}) {
        SCOPED_TRACE(c.name);
        AsyncSemaphore semaphore(1);
        OnThreadPoolWaits waits;
        // A free slot continues inline, on the caller's thread.
        auto first = waits.Enter(semaphore, 1);
        ASSERT_TRUE(first.IsCompleted());
        EXPECT_EQ(waits.Entered().at(0).thread, ui);
        std::vector<SharedTask<void>> queued;
        for (int id = 2; id <= 4; ++id)
            queued.push_back(waits.Enter(semaphore, id));
        // Id 1 holds the only slot and ids 2 to 4 are queued.
        EXPECT_EQ(semaphore.ReferenceCount(), 4u);

        for (std::size_t i = 0; i < queued.size(); ++i) {
            std::thread::id releaser = ui;
            if (c.releaseOnOtherThread) {
                std::thread other([&] {
                    releaser = std::this_thread::get_id();
                    semaphore.Release();
                });
                // The join makes releaser safe to read below, since the other thread wrote it.
                other.join();
            } else {
                semaphore.Release();
            }
            // Never the UI thread's queue: waiting without running it works.
            ASSERT_TRUE(CompletesWithoutEvents(queued[i]));
            const auto entered = waits.Entered();
            // Id 1 and the i + 1 waiters released so far: after the first release there are 2
            // entries and the last one is id 2.
            ASSERT_EQ(entered.size(), i + 2);
            EXPECT_EQ(entered.back().id, static_cast<int>(i) + 2);
            EXPECT_NE(entered.back().thread, ui);
            // Rules out that the waiter continued inside the Release call itself.
            EXPECT_NE(entered.back().thread, releaser);
        }
        // Only id 4 still holds a slot at this point, so the first of these four calls frees it
        // and the others are surplus, leaving the count at 0.
        for (std::size_t i = 0; i <= queued.size(); ++i)
            semaphore.Release();
        EXPECT_EQ(semaphore.ReferenceCount(), 0u);
    }
}

TEST_F(AsyncSemaphoreTest, OnThreadPoolWaitCancelledWhileQueuedEndsAtOnceAndPassesTheSlotOn)
{
    AsyncSemaphore semaphore(1);
    OnThreadPoolWaits waits;
    ASSERT_TRUE(waits.Enter(semaphore, 1).IsCompleted());
    std::stop_source stop;
    auto canceled = waits.Enter(semaphore, 2, stop.get_token());
    auto live = waits.Enter(semaphore, 3);

    stop.request_stop();
    // The cancellation shows as soon as request_stop returns, even though a granted wait would
    // continue on the pool.
    EXPECT_TRUE(canceled.IsCanceled());
    EXPECT_THROW(Wait(canceled), OperationCanceledException);

    semaphore.Release();
    ASSERT_TRUE(CompletesWithoutEvents(live));
    const auto entered = waits.Entered();
    // Ids 1 and 3 only; the cancelled wait took no slot and recorded nothing.
    ASSERT_EQ(entered.size(), 2u);
    EXPECT_EQ(entered[1].id, 3);
    semaphore.Release();
    EXPECT_EQ(semaphore.ReferenceCount(), 0u);
}

// Pool threads racing for two slots, with cancellations mixed in; run under
// ThreadSanitizer as well.
TEST_F(AsyncSemaphoreTest, PoolThreadsNeverExceedTheSlots)
{
    AsyncSemaphore semaphore(2);
    std::atomic<int> inside = 0;
    std::atomic<int> most = 0;
    std::atomic<int> canceled = 0;
    auto worker = [&](int index) -> SharedTask<void> {
        co_await ResumeOnThreadPool();
        for (int i = 0; i < 200; ++i) {
            std::stop_source stop;
            // The token is stopped before the wait begins, so these rounds are sure to end
            // cancelled. Worker 0 does this for i = 0, 7, 14 and so on, which is why the final
            // count of cancellations can't be zero.
            if ((i + index) % 7 == 0)
                stop.request_stop();
            try {
                co_await semaphore.Wait(stop.get_token());
            } catch (const OperationCanceledException&) {
                ++canceled;
                // A cancelled wait holds no slot, so this round must skip the Release below.
                continue;
            }
            const int now = ++inside;
            int seen = most.load();
            // Raises the recorded peak without a lock. A failed exchange reloads seen, so the loop
            // ends once this thread has stored its value or another has stored one at least as
            // high.
            while (now > seen && !most.compare_exchange_weak(seen, now)) {
            }
            // Has to come before Release. The other way round, the next worker could enter and be
            // counted while this one still was, and the peak could read 3 with only two slots in
            // use.
            --inside;
            semaphore.Release();
        }
    };
    std::vector<SharedTask<void>> workers;
    for (int index = 0; index < 6; ++index)
        workers.push_back(worker(index));
    for (auto& task : workers)
        Wait(task);
    EXPECT_LE(most.load(), 2);
    EXPECT_GT(canceled.load(), 0);
    // Every granted wait was matched by one release and the cancelled ones left nothing behind.
    EXPECT_EQ(semaphore.ReferenceCount(), 0u);
}

} // namespace

} // namespace async_semaphore_test
} // namespace Kestrova::Shared::Types::Async
