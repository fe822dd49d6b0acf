#include "Kv.Shared.Types/Async/ThreadPool.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace Kestrova::Shared::Types::Async {
namespace thread_pool_test {

namespace {

// Counts finished work items and the threads they ran on.
struct Tally
{
    std::mutex mutex;
    std::condition_variable done;
    std::set<std::thread::id> threads;
    int finished = 0;

    // Notifies under the lock: the test may destroy the tally as soon as
    // it sees the count.
    void Record()
    {
        std::lock_guard lock(mutex);
        threads.insert(std::this_thread::get_id());
        ++finished;
        done.notify_all();
    }

    void WaitFor(int count)
    {
        std::unique_lock lock(mutex);
        done.wait(lock, [&] { return finished >= count; });
    }
};

TEST(ThreadPool, NeverRunsOnMoreThreadsThanItsCap)
{
    auto* pool = new ThreadPool(2);
    Tally tally;
    // Each item holds its worker a while, so a pool without a cap would grow.
    for (int i = 0; i < 40; ++i)
        pool->Post([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            tally.Record();
        });
    tally.WaitFor(40);
    std::lock_guard lock(tally.mutex);
    EXPECT_LE(tally.threads.size(), 2u);
    EXPECT_FALSE(tally.threads.contains(std::this_thread::get_id()));
}

TEST(ThreadPool, AFailedItemLeavesItsWorkerServing)
{
    auto* pool = new ThreadPool(1);
    Tally tally;
    pool->Post([] { throw std::runtime_error("work failed"); });
    pool->Post([&] { tally.Record(); });
    tally.WaitFor(1);
    std::lock_guard lock(tally.mutex);
    EXPECT_EQ(tally.threads.size(), 1u);
}

TEST(ThreadPool, PoolsHaveTheirOwnWorkers)
{
    auto* first = new ThreadPool(1);
    auto* second = new ThreadPool(1);
    Tally tally;
    std::mutex gate;
    std::unique_lock closed(gate);
    // The first pool's only worker waits on the gate; the second pool still serves.
    first->Post([&] {
        { std::lock_guard passing(gate); }
        tally.Record();
    });
    second->Post([&] { tally.Record(); });
    tally.WaitFor(1);
    closed.unlock();
    tally.WaitFor(2);
    std::lock_guard lock(tally.mutex);
    EXPECT_EQ(tally.threads.size(), 2u);
}

TEST(ThreadPool, IdleMeansNothingQueuedAndNothingRunning)
{
    auto* pool = new ThreadPool(1);
    EXPECT_TRUE(pool->WaitUntilIdle(std::chrono::milliseconds(0)));
    std::mutex gate;
    std::unique_lock closed(gate);
    bool ran = false;
    pool->Post([&] { std::lock_guard passing(gate); });
    pool->Post([&] { ran = true; });
    // One item holds the only worker, one waits in the queue.
    EXPECT_FALSE(pool->WaitUntilIdle(std::chrono::milliseconds(20)));
    EXPECT_FALSE(ThreadPool::WaitUntilAllIdle(std::chrono::milliseconds(20)));
    closed.unlock();
    EXPECT_TRUE(pool->WaitUntilIdle(std::chrono::seconds(10)));
    EXPECT_TRUE(ran);
}

} // namespace

} // namespace thread_pool_test
} // namespace Kestrova::Shared::Types::Async
