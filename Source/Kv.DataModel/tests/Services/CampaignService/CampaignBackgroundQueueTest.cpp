/*
 * Drives a CampaignBackgroundQueue of numbered events with a switchable connection, virtual time
 * and a recording send function. The queue that Make builds hands its batches to Process, which
 * notes each one in a shared Sender and then succeeds, fails, throws or waits, as the test has set
 * it. Sends may run on other threads while a test reads the Sender, so its records are kept under
 * a mutex. Make has to come first in a test, since the device, the Sender and the queue do not
 * exist before it.
 */
#include "Kv.DataModel/Services/CampaignService/CampaignBackgroundQueue.h"

#include "Services/CampaignService/CampaignFakes.h"

#include <gtest/gtest.h>

namespace campaign_background_queue_test {

using namespace Kestrova;
using namespace Kestrova::Services::CampaignService;
using namespace Kestrova::Testing::Campaign;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;
using namespace std::chrono_literals;

struct NumberedEvent final : GenericCampaignEvent
{
    explicit NumberedEvent(int number)
        : Number(number)
    {
    }
    const int Number;
};

using Queue = CampaignBackgroundQueue<NumberedEvent>;
using Batch = Queue::Batch;

// What ProcessEvents was handed, and when in virtual time.
struct Sender
{
    std::mutex Mutex;
    std::vector<std::vector<int>> Batches;
    std::vector<std::chrono::milliseconds> Times;
    bool Fail = false;
    bool Throw = false;
    // When set, Process records its batch and then waits on this, which keeps a purge open until
    // the test completes it.
    std::optional<TaskCompletionSource<void>> Hold;
    VirtualClock* Clock = nullptr;

    std::size_t Count()
    {
        std::lock_guard lock(Mutex);
        return Batches.size();
    }
    std::vector<std::vector<int>> Seen()
    {
        std::lock_guard lock(Mutex);
        return Batches;
    }
};

// Both parameters are taken by value because the coroutine can suspend at the hold and must still
// own them when it resumes.
SharedTask<Batch> Process(std::shared_ptr<Sender> sender, Batch batch)
{
    // Copied under the lock but awaited outside it, so Count and Seen can still take the mutex
    // while a batch is held.
    std::optional<TaskCompletionSource<void>> hold;
    {
        std::lock_guard lock(sender->Mutex);
        std::vector<int> numbers;
        for (const auto& event : batch)
            numbers.push_back(event->Number);
        sender->Batches.push_back(numbers);
        sender->Times.push_back(sender->Clock->Elapsed());
        hold = sender->Hold;
    }
    if (hold)
        co_await hold->Task();
    // Comes after the recording, so a try that throws still counts in Batches.
    if (sender->Throw)
        throw std::runtime_error("the client did not catch this");
    // The result is what remains unsent: the whole batch back means failure, an empty one means
    // success.
    co_return sender->Fail ? batch : Batch{};
}

class CampaignBackgroundQueueTest : public ::testing::Test
{
protected:
    std::shared_ptr<Queue> Make(std::size_t batchSize)
    {
        // Starts offline, so events pile up until the test switches the connection on.
        Device = std::make_shared<SwitchableConnection>(false);
        Send = std::make_shared<Sender>();
        Send->Clock = &Clock;
        auto sender = Send;
        // The predicate admits another item while the batch is below batchSize: with 3, seven
        // events split into 3, 3 and 1.
        return Queue::Create(
            Device, [batchSize](const Queue::Item&, const Batch& batch) { return batch.size() < batchSize; },
            [sender](Batch batch) { return Process(sender, std::move(batch)); });
    }

    void TearDown() override
    {
        if (Subject)
            Subject->Close(5s);
    }

    // Declared first so that it is destroyed last, because the Sender keeps a plain pointer to it.
    VirtualClock Clock;
    std::shared_ptr<SwitchableConnection> Device;
    std::shared_ptr<Sender> Send;
    std::shared_ptr<Queue> Subject;
};

TEST_F(CampaignBackgroundQueueTest, OfflineEventsWaitThenDrainInBatches)
{
    Subject = Make(3);
    for (int i = 1; i <= 7; ++i)
        Subject->Enqueue(std::make_shared<NumberedEvent>(i));
    EXPECT_EQ(Send->Count(), 0u);
    EXPECT_EQ(Subject->Count(), 7u);

    Device->SetHasInternetConnection(true);
    // Waits for the purge to end as well as for the count to reach zero, so no send is running
    // when the batches are compared.
    ASSERT_TRUE(Clock.RunUntil([&] { return Subject->Count() == 0 && !Subject->IsPurging(); }));
    EXPECT_EQ(Send->Seen(), (std::vector<std::vector<int>>{{1, 2, 3}, {4, 5, 6}, {7}}));
}

TEST_F(CampaignBackgroundQueueTest, TheThousandAndFirstDropsTheOldest)
{
    Subject = Make(10);
    for (int i = 1; i <= 1001; ++i)
        Subject->Enqueue(std::make_shared<NumberedEvent>(i));
    EXPECT_EQ(Subject->Count(), 1000u);

    Device->SetHasInternetConnection(true);
    ASSERT_TRUE(Clock.RunUntil([&] { return Subject->Count() == 0 && !Subject->IsPurging(); }));
    const auto seen = Send->Seen();
    // Event 1 was dropped, so 2 to 1001 remain: 1000 events in tens make 100 batches.
    ASSERT_EQ(seen.size(), 100u);
    EXPECT_EQ(seen.front().front(), 2);
    EXPECT_EQ(seen.back().back(), 1001);
}

TEST_F(CampaignBackgroundQueueTest, AnAlwaysFailingEventIsTriedElevenTimesWithGrowingPauses)
{
    Subject = Make(10);
    Send->Fail = true;
    Device->SetHasInternetConnection(true);
    Subject->Enqueue(std::make_shared<NumberedEvent>(1));
    ASSERT_TRUE(Clock.RunUntil([&] { return Send->Count() == 11 && !Subject->IsPurging(); }));
    EXPECT_EQ(Subject->Count(), 0u) << "gone after its last try";

    // Times is read directly here, so the lock is taken by hand; calling Count or Seen while
    // holding it would deadlock.
    std::lock_guard lock(Send->Mutex);
    std::vector<long long> gaps;
    for (std::size_t i = 1; i < Send->Times.size(); ++i)
        gaps.push_back((Send->Times[i] - Send->Times[i - 1]).count());
    // Eleven tries leave ten gaps. They double from 1000 ms up to 256000, and the tenth stops at
    // 300000 instead of 512000.
    EXPECT_EQ(gaps, (std::vector<long long>{1000, 2000, 4000, 8000, 16000, 32000, 64000, 128000, 256000, 300000}));
}

TEST_F(CampaignBackgroundQueueTest, FlushReturnsAtOnceBeforeAnyPurge)
{
    Subject = Make(10);
    Subject->Enqueue(std::make_shared<NumberedEvent>(1));
    EXPECT_TRUE(Subject->Flush(2000ms).IsCompleted());
}

TEST_F(CampaignBackgroundQueueTest, FlushDuringALongPurgeReturnsAfterItsBound)
{
    Subject = Make(10);
    Send->Hold = TaskCompletionSource<void>();
    Device->SetHasInternetConnection(true);
    Subject->Enqueue(std::make_shared<NumberedEvent>(1));
    // Waits in real time, so the virtual clock still stands at zero when Flush starts its bound.
    ASSERT_TRUE(Eventually([&] { return Send->Count() == 1; }));

    auto flushing = Subject->Flush(2000ms);
    EXPECT_FALSE(flushing.IsCompleted());
    Clock.Time->Advance(1999ms);
    EXPECT_FALSE(flushing.IsCompleted());
    Clock.Time->Advance(1ms);
    EXPECT_TRUE(Eventually([&] { return flushing.IsCompleted(); }));
    // Lets the held send finish, so that TearDown does not close the queue around it.
    Send->Hold->TrySetResult();
}

TEST_F(CampaignBackgroundQueueTest, FlushWaitsForAPurgeTheConnectionStarted)
{
    Subject = Make(10);
    // Queued while offline, so it is the connection change and not Enqueue that starts the purge.
    Subject->Enqueue(std::make_shared<NumberedEvent>(1));
    Send->Hold = TaskCompletionSource<void>();
    Device->SetHasInternetConnection(true);
    ASSERT_TRUE(Eventually([&] { return Send->Count() == 1; }));

    auto flushing = Subject->Flush(2000ms);
    EXPECT_FALSE(flushing.IsCompleted());
    Send->Hold->TrySetResult();
    EXPECT_TRUE(Eventually([&] { return flushing.IsCompleted(); }));
    EXPECT_EQ(Clock.Elapsed(), 0ms) << "ended by the purge, not by the bound";
}

TEST_F(CampaignBackgroundQueueTest, AFailureTheClientDidNotCatchIsLoggedAndTheQueueGoesOn)
{
    AttachedLog logged;
    Subject = Make(10);
    Send->Throw = true;
    Device->SetHasInternetConnection(true);
    Subject->Enqueue(std::make_shared<NumberedEvent>(1));
    // The batch is recorded before the throw, so the count alone could let Throw be cleared too
    // early. A pending timer shows that the queue is past the failure and waiting to retry.
    ASSERT_TRUE(Eventually([&] { return Send->Count() >= 1 && Clock.Time->PendingCount() > 0; }));
    Send->Throw = false;
    ASSERT_TRUE(Clock.RunUntil([&] { return !Subject->IsPurging() && Subject->Count() == 0; }));
    Subject->Enqueue(std::make_shared<NumberedEvent>(2));
    ASSERT_TRUE(Clock.RunUntil([&] { return !Subject->IsPurging() && Send->Count() == 3; }));
    // Event 1 appears twice, once for the try that threw and once for the retry.
    EXPECT_EQ(Send->Seen(), (std::vector<std::vector<int>>{{1}, {1}, {2}}));
    EXPECT_EQ(logged.Log->With(QStringLiteral("Failed to send a campaign batch")).size(), 1u);
}

} // namespace campaign_background_queue_test
