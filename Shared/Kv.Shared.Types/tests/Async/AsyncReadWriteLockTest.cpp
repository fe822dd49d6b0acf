/*
 * Checks the order in which readers and writers get a shared lock. Read and Write take it under a
 * name, keep the releaser in Held and add the name to Order once granted, so a test can release
 * one holder at a time and see who follows. Waiting writers go before waiting readers, and the
 * readers are then let in together. Two tests fix the thread on which a waiting reader continues,
 * and the last one puts readers and writers on pool threads.
 */
#include "Kv.Shared.Types/Async/AsyncReadWriteLock.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include "KvTesting/AsyncTestSupport.h"

#include <atomic>
#include <map>
#include <string>
#include <vector>

namespace Kestrova::Shared::Types::Async {
namespace async_read_write_lock_test {

namespace {

using Testing::AsyncTest;
using Releaser = AsyncReadWriteLock::Releaser;

class AsyncReadWriteLockTest : public AsyncTest
{
protected:
    // The name is taken by value because the coroutine uses it again after a suspension, when the
    // caller's argument may be gone.
    SharedTask<void> Read(std::string name)
    {
        Held[name] = co_await Lock.LockRead();
        Order.push_back(name);
    }

    SharedTask<void> Write(std::string name)
    {
        Held[name] = co_await Lock.LockWrite();
        Order.push_back(name);
    }

    AsyncReadWriteLock Lock;
    // Declared after Lock and so destroyed before it, which lets releasers that still hold it let
    // go while it exists.
    std::map<std::string, Releaser> Held;
    std::vector<std::string> Order;
};

TEST_F(AsyncReadWriteLockTest, ReadersShareAndAWaitingWriterHoldsBackNewReaders)
{
    ASSERT_TRUE(Read("r1").IsCompleted());
    ASSERT_TRUE(Read("r2").IsCompleted());
    auto writer = Write("w");
    // Only readers hold the lock, yet this one has to queue because a writer is already waiting.
    // Otherwise a steady flow of readers could keep the writer out for good.
    auto late = Read("r3");
    EXPECT_FALSE(writer.IsCompleted());
    EXPECT_FALSE(late.IsCompleted());

    Held["r1"].Dispose();
    EXPECT_FALSE(writer.IsCompleted());
    Held["r2"].Dispose();
    EXPECT_TRUE(writer.IsCompleted());
    EXPECT_FALSE(late.IsCompleted());

    Held["w"].Dispose();
    // A waiting reader isn't resumed inside Dispose as a writer is, so the test waits for it
    // instead of checking IsCompleted.
    Wait(late);
    EXPECT_EQ(Order, (std::vector<std::string>{"r1", "r2", "w", "r3"}));
}

TEST_F(AsyncReadWriteLockTest, WritersGoFirstInOrderThenAllWaitingReadersTogether)
{
    ASSERT_TRUE(Write("w1").IsCompleted());
    auto w2 = Write("w2");
    auto r1 = Read("r1");
    auto w3 = Write("w3");
    auto r2 = Read("r2");
    auto r3 = Read("r3");

    Held["w1"].Dispose();
    EXPECT_EQ(Order.back(), "w2");
    Held["w2"].Dispose();
    // r1 asked before w3 but is still passed over, because waiting writers go first.
    EXPECT_EQ(Order.back(), "w3");
    Held["w3"].Dispose();
    Wait(r1);
    Wait(r2);
    Wait(r3);
    // Three writers and three readers. The order among the readers isn't checked, since they are
    // let in together.
    EXPECT_EQ(Order.size(), 6u);
    // Three readers hold: a writer must wait for all of them.
    auto w4 = Write("w4");
    Held["r1"].Dispose();
    Held["r2"].Dispose();
    EXPECT_FALSE(w4.IsCompleted());
    Held["r3"].Dispose();
    EXPECT_TRUE(w4.IsCompleted());
}

TEST_F(AsyncReadWriteLockTest, ReadersWithoutWaitingWriterAreGrantedAtOnce)
{
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(Read("r" + std::to_string(i)).IsCompleted());
    auto writer = Write("w");
    EXPECT_FALSE(writer.IsCompleted());
    for (int i = 0; i < 20; ++i)
        Held["r" + std::to_string(i)].Dispose();
    EXPECT_TRUE(writer.IsCompleted());
    Held["w"].Dispose();
}

TEST_F(AsyncReadWriteLockTest, EmptyAndRepeatedReleasersDoNothing)
{
    Releaser none;
    none.Dispose();
    ASSERT_TRUE(Write("w1").IsCompleted());
    auto w2 = Write("w2");
    auto w3 = Write("w3");
    Held["w1"].Dispose();
    // w2 holds the lock by now. If this second call released anything, w3 would enter beside it.
    Held["w1"].Dispose();
    EXPECT_TRUE(w2.IsCompleted());
    EXPECT_FALSE(w3.IsCompleted());
    Held["w2"].Dispose();
    EXPECT_TRUE(w3.IsCompleted());
    Held["w3"].Dispose();
}

TEST_F(AsyncReadWriteLockTest, WriterReleasingInsideTheHandOverPassesTheLockOn)
{
    ASSERT_TRUE(Write("w1").IsCompleted());
    auto body = [this]() -> SharedTask<void> {
        // The releaser is a local of the coroutine, which resumes inside the release of w1 and
        // runs to its end there. The lock is thus released again while the first hand-over is
        // still going on, and w3 must still get its turn.
        auto held = co_await Lock.LockWrite();
        Order.push_back("quick");
    };
    auto quick = body();
    auto next = Write("w3");
    Held["w1"].Dispose();
    EXPECT_TRUE(quick.IsCompleted());
    EXPECT_TRUE(next.IsCompleted());
    EXPECT_EQ(Order, (std::vector<std::string>{"w1", "quick", "w3"}));
}

TEST_F(AsyncReadWriteLockTest, WaitingReadersOffTheUIThreadContinueOnThePool)
{
    ASSERT_TRUE(Write("w").IsCompleted());
    std::atomic<bool> queued = false;
    std::thread::id resumedOn;
    SharedTask<void> reader;
    auto body = [&]() -> SharedTask<void> {
        auto awaiter = Lock.LockRead();
        // Records whether the reader really had to wait; without that the test would say nothing
        // about where a waiting reader continues.
        queued = !awaiter.await_ready();
        if (queued) {
            auto held = co_await awaiter;
        }
        resumedOn = std::this_thread::get_id();
    };
    // The coroutine runs on this thread up to its suspension. Joining before the release makes
    // sure that the reader is queued and its thread has ended.
    std::thread other([&] { reader = body(); });
    other.join();
    ASSERT_TRUE(queued);
    Held["w"].Dispose();
    Wait(reader);
    EXPECT_NE(resumedOn, std::this_thread::get_id());
}

TEST_F(AsyncReadWriteLockTest, WaitingReadersOnTheUIThreadNeverContinueInsideTheRelease)
{
    ASSERT_TRUE(Write("w").IsCompleted());
    auto reader = Read("r");
    ASSERT_FALSE(reader.IsCompleted());
    // Released on the reader's own UI thread: the reader still waits for
    // that thread's loop, so the releasing code runs to its end first.
    Held["w"].Dispose();
    EXPECT_FALSE(reader.IsCompleted());
    EXPECT_EQ(Order, std::vector<std::string>{"w"});
    Wait(reader);
    EXPECT_EQ(Order, (std::vector<std::string>{"w", "r"}));
}

// Readers in parallel and writers alone, from pool threads; run under
// ThreadSanitizer as well.
TEST_F(AsyncReadWriteLockTest, PoolThreadsSeeWritersAlone)
{
    std::atomic<int> readers = 0;
    std::atomic<int> writers = 0;
    std::atomic<bool> violated = false;
    // Not atomic: only the lock guards it, so ThreadSanitizer can report a writer that overlaps
    // anyone else.
    int value = 0;
    auto worker = [&](int index) -> SharedTask<void> {
        co_await ResumeOnThreadPool();
        for (int i = 0; i < 200; ++i) {
            // One round in four writes. Over 200 rounds that is 50 writes per worker for any
            // index, and 6 workers make the 300 expected at the end.
            if ((i + index) % 4 == 0) {
                auto held = co_await Lock.LockWrite();
                // The counters are raised only while the lock is held, so a writer has to find
                // itself as the only writer and no reader inside.
                if (++writers != 1 || readers.load() != 0)
                    violated = true;
                ++value;
                --writers;
            } else {
                auto held = co_await Lock.LockRead();
                ++readers;
                if (writers.load() != 0)
                    violated = true;
                // The value isn't used, but the read gives ThreadSanitizer an access to compare
                // with the writers' increments.
                [[maybe_unused]] const int seen = value;
                --readers;
            }
        }
    };
    std::vector<SharedTask<void>> workers;
    for (int index = 0; index < 6; ++index)
        workers.push_back(worker(index));
    for (auto& task : workers)
        Wait(task);
    EXPECT_FALSE(violated.load());
    EXPECT_EQ(value, 300);
}

} // namespace

} // namespace async_read_write_lock_test
} // namespace Kestrova::Shared::Types::Async
