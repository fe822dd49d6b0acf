/*
 * Drives BackgroundList from several threads and records what its callback receives, checking
 * batching, order and shutdown. Items go in through Add or AddItems, the callback takes them as
 * vectors on another thread, and Close stops delivery and returns what is left over. Most tests
 * steer the timing with a pair of promises: the callback signals that it has entered, then blocks
 * until the test releases it, so items can be queued while a batch is known to be running. State
 * captured by a callback is declared before the list, so it outlives the list's destruction.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/BackgroundList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <condition_variable>
#include <future>
#include <map>
#include <mutex>
#include <numeric>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers {
namespace background_list_test {

namespace {

using namespace std::chrono_literals;

// What the callback saw, batch by batch, safe to read from the test.
struct Batches
{
    // Guards batches, which the callback appends to while the test thread waits or reads.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::vector<int>> batches;

    void Add(std::vector<int> batch)
    {
        std::lock_guard lock(mutex);
        batches.push_back(std::move(batch));
        changed.notify_all();
    }
    // Takes no lock itself, so the caller must hold mutex. WaitForItems calls it from a wait
    // predicate, where the mutex is already held, and locking the non-recursive mutex again there
    // would be undefined behaviour.
    size_t ItemCount()
    {
        size_t n = 0;
        for (const auto& b : batches)
            n += b.size();
        return n;
    }
    // Returns false if the count is not reached within five seconds, so a lost item fails the test
    // instead of hanging it.
    bool WaitForItems(size_t count)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 5s, [&] { return ItemCount() >= count; });
    }
    // Counts callbacks rather than items, so an empty batch counts too.
    bool WaitForBatches(size_t count)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 5s, [&] { return batches.size() >= count; });
    }
};

TEST(BackgroundListTest, TenProducersGiveEachItemOnceInTheOrderEachAdded)
{
    constexpr int Producers = 10;
    constexpr int PerProducer = 200;
    Batches seen;
    std::atomic<int> concurrent = 0;
    std::atomic<bool> overlapped = false;
    BackgroundList<int> list([&](std::vector<int> batch) {
        // The counter goes up on entry and down on exit, so a value above 1 means that two
        // callbacks ran at the same time.
        if (++concurrent > 1)
            overlapped = true;
        seen.Add(std::move(batch));
        --concurrent;
    });

    // Holds every producer until all ten have started, so that their additions really compete.
    std::barrier start(Producers);
    std::vector<std::thread> threads;
    for (int p = 0; p < Producers; ++p)
        threads.emplace_back([&, p] {
            start.arrive_and_wait();
            // The item encodes its origin: producer 3's item 17 is 3017, which the check splits
            // into 3017 / 1000 = 3 and 3017 % 1000 = 17. PerProducer must not exceed 1000 or the
            // ranges would overlap.
            for (int k = 0; k < PerProducer; ++k)
                list.Add(p * 1000 + k);
        });
    for (auto& t : threads)
        t.join();

    ASSERT_TRUE(seen.WaitForItems(Producers * PerProducer));
    // Close comes before the lock below because it waits for a running callback, and that callback
    // may itself need seen.mutex.
    list.Close();
    EXPECT_FALSE(overlapped);
    // A missing key starts at 0, so each producer's first item must be 0 and each later one
    // exactly one higher. A gap, a repeat or a swap breaks the match, while items of different
    // producers may interleave freely.
    std::map<int, int> nextOf;
    std::lock_guard lock(seen.mutex);
    EXPECT_EQ(seen.ItemCount(), size_t(Producers * PerProducer));
    for (const auto& batch : seen.batches)
        for (int item : batch) {
            const int producer = item / 1000;
            EXPECT_EQ(item % 1000, nextOf[producer]) << "producer " << producer;
            nextOf[producer] = item % 1000 + 1;
        }
}

TEST(BackgroundListTest, AnItemAddedDuringTheCallbackComesInTheNextBatch)
{
    Batches seen;
    std::promise<void> entered;
    std::promise<void> release;
    auto released = release.get_future().share();
    std::atomic<bool> first = true;
    BackgroundList<int> list([&](std::vector<int> batch) {
        // Just the first call blocks. A promise can be set once, so a second set_value would
        // throw.
        if (first.exchange(false)) {
            entered.set_value();
            released.wait();
        }
        seen.Add(std::move(batch));
    });

    list.Add(1);
    // Once the callback has been entered, the batch {1} is already taken, so 2 and 3 cannot join
    // it.
    entered.get_future().wait();
    list.Add(2);
    list.Add(3);
    release.set_value();

    ASSERT_TRUE(seen.WaitForBatches(2));
    list.Close();
    std::lock_guard lock(seen.mutex);
    ASSERT_EQ(seen.batches.size(), 2u);
    EXPECT_EQ(seen.batches[0], std::vector<int>({1}));
    EXPECT_EQ(seen.batches[1], std::vector<int>({2, 3}));
}

TEST(BackgroundListTest, AFailingCallbackDoesNotWedgeTheQueue)
{
    Batches seen;
    std::atomic<bool> fail = true;
    BackgroundList<int> list([&](std::vector<int> batch) {
        // The first batch throws before it is recorded, so item 1 never reaches seen.
        if (fail.exchange(false))
            throw std::runtime_error("boom");
        seen.Add(std::move(batch));
    });

    list.Add(1);
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // Waits for the failed run to end, so that adding 2 has to start a new one. The first recorded
    // batch must then be {2}: the failed item is not delivered again.
    while (list.IsRunning() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    ASSERT_FALSE(list.IsRunning());
    list.Add(2);

    ASSERT_TRUE(seen.WaitForItems(1));
    std::lock_guard lock(seen.mutex);
    EXPECT_EQ(seen.batches.front(), std::vector<int>({2}));
}

TEST(BackgroundListTest, AnEmptyAdditionOnAnIdleQueueCallsBackOnceWithNothing)
{
    Batches seen;
    BackgroundList<int> list([&](std::vector<int> batch) { seen.Add(std::move(batch)); });

    list.AddItems({});

    // Waits for a batch and not for items, since waiting for zero items would succeed at once and
    // prove nothing.
    ASSERT_TRUE(seen.WaitForBatches(1));
    list.Close();
    std::lock_guard lock(seen.mutex);
    ASSERT_EQ(seen.batches.size(), 1u);
    EXPECT_TRUE(seen.batches[0].empty());
}

TEST(BackgroundListTest, AMissingCallbackNamesTheParameter)
{
    try {
        BackgroundList<int> list(nullptr);
        FAIL() << "no failure";
    } catch (const Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("processListAction"));
    }
}

TEST(BackgroundListTest, NoCallbackRunsOnceTheQueueIsClosed)
{
    std::atomic<int> calls = 0;
    std::promise<void> entered;
    std::promise<void> release;
    auto released = release.get_future().share();
    // Held by pointer so that the test can destroy the list before it reads the final call count.
    auto list = std::make_unique<BackgroundList<int>>([&](std::vector<int>) {
        if (++calls == 1) {
            entered.set_value();
            released.wait();
        }
    });
    list->Add(1);
    entered.get_future().wait();
    list->Add(2);

    // Close blocks until the first callback returns, and that callback waits for the release
    // below, so Close needs its own thread.
    auto closing = std::async(std::launch::async, [&] { return list->Close(); });
    EXPECT_EQ(closing.wait_for(50ms), std::future_status::timeout) << "Close waits for the running batch";
    release.set_value();
    EXPECT_EQ(closing.get(), std::vector<int>({2})) << "what no callback got is handed back";
    // An addition after Close must not start a callback, and neither must destroying the list; the
    // call count stays at 1.
    list->Add(3);
    list.reset();

    EXPECT_EQ(calls.load(), 1);
}

TEST(BackgroundListTest, EveryItemIsEitherGivenToTheCallbackOrHandedBackByClose)
{
    std::vector<int> all(100);
    std::iota(all.begin(), all.end(), 0);
    // Close races the end of the running batch: whichever wins, no item is
    // lost or seen twice, and the order holds.
    for (int round = 0; round < 20; ++round) {
        // Needs no lock: callbacks do not overlap, and the test thread touches it only after Close
        // has waited for the running one.
        std::vector<int> seen;
        std::promise<void> entered;
        std::promise<void> release;
        auto released = release.get_future().share();
        bool first = true;
        BackgroundList<int> list([&](std::vector<int> batch) {
            if (std::exchange(first, false)) {
                entered.set_value();
                released.wait();
            }
            seen.insert(seen.end(), batch.begin(), batch.end());
        });
        list.Add(0);
        entered.get_future().wait();
        for (int i = 1; i < 100; ++i)
            list.Add(i);
        // Releasing from another thread lets the callback finish before, during or after the start
        // of Close. Items 1 to 99 may therefore reach a second batch or come back from Close.
        auto releasing = std::async(std::launch::async, [&] { release.set_value(); });
        const std::vector<int> rest = list.Close();
        releasing.get();
        // Leftovers are newer than what the callback got, so appending them must give 0 to 99 in
        // order.
        seen.insert(seen.end(), rest.begin(), rest.end());
        ASSERT_EQ(seen, all) << "round " << round;
    }
}

TEST(BackgroundListTest, CloseFromTheCallbackHandsBackWhatCameMeanwhileAndRunsNoMore)
{
    std::atomic<int> calls = 0;
    std::vector<int> rest;
    // Set before the first Add, so the callback never sees it null.
    BackgroundList<int>* self = nullptr;
    BackgroundList<int> list([&](std::vector<int>) {
        if (++calls > 1)
            return;
        self->Add(2);
        self->Add(3);
        // Called from inside the running callback, Close cannot wait for that callback to end. It
        // returns {2, 3}, and the 4 added afterwards is neither delivered nor handed back.
        rest = self->Close();
        self->Add(4);
    });
    self = &list;
    list.Add(1);
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // Polls until the callback has ended, since rest is written on its thread and must not be read
    // earlier.
    while (list.IsRunning() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    ASSERT_FALSE(list.IsRunning());

    EXPECT_EQ(list.Close(), std::vector<int>()) << "nothing is handed back twice";
    EXPECT_EQ(rest, std::vector<int>({2, 3}));
    EXPECT_EQ(calls.load(), 1);
}

} // namespace

} // namespace background_list_test
} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers
