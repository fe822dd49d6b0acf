/*
 * Checks that work posted to a mailbox runs on the thread that made it, in each sender's order,
 * and is destroyed unrun if the mailbox goes first. Senders are joined before the test thread runs
 * its events, so nothing depends on how they interleave.
 */
#include "Kv.Cloud/Services/Private/HomeThreadMailbox.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Kestrova::Cloud::Services::Private {
namespace home_thread_mailbox_test {

namespace {

// Runs this thread's events until done holds; false when it never did.
bool SpinUntil(const std::function<bool()>& done)
{
    QDeadlineTimer limit(20000);
    while (!done()) {
        if (limit.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

// What ran, where, and in which order; written from several threads.
struct Runs
{
    std::mutex Mutex;
    std::vector<std::pair<int, QThread*>> Order;

    void Add(int sender, int index)
    {
        std::lock_guard lock(Mutex);
        // Packs both numbers into one: sender 2 with index 7 gives 2007, taken apart again by /
        // and %. Indexes must stay below 1000.
        Order.emplace_back(sender * 1000 + index, QThread::currentThread());
    }
    size_t Count()
    {
        std::lock_guard lock(Mutex);
        return Order.size();
    }
};

} // namespace

TEST(HomeThreadMailboxTest, WorkPostedFromOtherThreadsRunsOnTheHomeThreadInTheOrderEachPostedIt)
{
    HomeThreadMailbox mailbox;
    auto runs = std::make_shared<Runs>();
    std::vector<std::thread> senders;
    for (int sender = 0; sender < 4; ++sender)
        senders.emplace_back([&mailbox, runs, sender] {
            EXPECT_FALSE(mailbox.IsHomeThread());
            for (int index = 0; index < 25; ++index)
                mailbox.Post([runs, sender, index] { runs->Add(sender, index); });
        });
    for (auto& sender : senders)
        sender.join();
    EXPECT_TRUE(mailbox.IsHomeThread());

    ASSERT_TRUE(SpinUntil([&] { return runs->Count() == 100; }));
    std::lock_guard lock(runs->Mutex);
    std::vector<int> last(4, -1);
    for (const auto& [run, thread] : runs->Order) {
        EXPECT_EQ(thread, QThread::currentThread());
        const int sender = run / 1000;
        // Order is checked within one sender only. Starting from -1 lets index 0 pass, and a
        // strict increase over 100 entries also rules out repeats.
        EXPECT_GT(run % 1000, last[sender]) << "sender " << sender;
        last[sender] = run % 1000;
    }
}

TEST(HomeThreadMailboxTest, WorkStillQueuedWhenTheMailboxGoesIsDroppedUnrun)
{
    bool ran = false;
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> watch = captured;
    {
        HomeThreadMailbox mailbox;
        // The sender takes over the pointer and resets its own copy after posting, so the queued
        // work holds the last reference.
        std::thread sender([&mailbox, &ran, captured = std::move(captured)]() mutable {
            mailbox.Post([&ran, captured] { ran = true; });
            captured.reset();
        });
        sender.join();
    }
    // Gives leftover work a chance to run; without it, ran would prove nothing.
    QCoreApplication::processEvents();

    EXPECT_FALSE(ran);
    // What the work held went with it.
    EXPECT_TRUE(watch.expired());
}

} // namespace home_thread_mailbox_test
} // namespace Kestrova::Cloud::Services::Private
