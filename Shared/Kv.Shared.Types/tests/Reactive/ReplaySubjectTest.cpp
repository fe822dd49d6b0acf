/*
 * Exercises ReplaySubject by pushing values with OnNext and recording what each subscriber
 * receives in a vector. The cases cover replay to late subscribers, subscriptions that end during
 * a delivery, pushes from inside a handler and from several threads, and sampling by interval. The
 * sampling test runs on a virtual clock that it installs as the current time source and advances
 * by hand, so no real time has to pass.
 */
#include "Kv.Shared.Types/Reactive/ReplaySubject.h"
#include "Kv.Shared.Types/Reactive/Sample.h"

#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace Kestrova::Shared::Types::Reactive {
namespace replay_subject_test {

using namespace std::chrono_literals;

struct ReplayCase
{
    const char* Name;
    ReplayMode Mode;
    // The replayed values followed by the live 4, in order of arrival.
    std::vector<int> LateSubscriberGets;
};

TEST(ReplaySubjectTest, ALateSubscriberGetsWhatItsModeKeepsThenTheLiveValues)
{
    const ReplayCase cases[] = {
        {"none", ReplayMode::None, {4}},
        {"last", ReplayMode::Last, {3, 4}},
        {"all", ReplayMode::All, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto stream = ReplaySubject<int>::Create(c.Mode);
        std::vector<int> early;
        auto first = stream->Subscribe([&](const int& v) { early.push_back(v); });
        for (int v : {1, 2, 3})
            stream->OnNext(v);
        std::vector<int> late;
        // Subscribes after 1, 2 and 3 have gone out, so whatever arrives before the 4 can come
        // only from replay.
        auto second = stream->Subscribe([&](const int& v) { late.push_back(v); });
        stream->OnNext(4);
        EXPECT_EQ(early, (std::vector<int>{1, 2, 3, 4}));
        EXPECT_EQ(late, c.LateSubscriberGets);
        EXPECT_EQ(stream->ObserverCount(), 2u);
    }
}

TEST(ReplaySubjectTest, EndingASubscriptionStopsItEvenDuringADelivery)
{
    auto stream = ReplaySubject<int>::Create(ReplayMode::None);
    std::vector<int> a, b;
    // Declared ahead of the first handler, which captures it by reference, and filled in before
    // the first push.
    Subscription second;
    auto first = stream->Subscribe([&](const int& v) {
        a.push_back(v);
        second.Dispose();   // the next subscriber of this very delivery is skipped
    });
    second = stream->Subscribe([&](const int& v) { b.push_back(v); });
    EXPECT_TRUE(stream->HasObservers());
    stream->OnNext(1);
    // The first handler disposes the second subscription again here, so a repeated Dispose has to
    // be harmless.
    stream->OnNext(2);
    EXPECT_EQ(a, (std::vector<int>{1, 2}));
    EXPECT_TRUE(b.empty());
    // Assigning an empty Subscription ends the one held before. The second is already disposed, so
    // no observer is left.
    first = Subscription();
    EXPECT_FALSE(stream->HasObservers());
    {
        auto scoped = stream->Subscribe([](const int&) {});
        EXPECT_TRUE(stream->HasObservers());
    }
    EXPECT_FALSE(stream->HasObservers());
}

TEST(ReplaySubjectTest, APushFromInsideADeliveryComesAfterItAndThreadsDeliverOneAtATime)
{
    auto stream = ReplaySubject<int>::Create(ReplayMode::Last);
    std::vector<int> order;
    auto subscription = stream->Subscribe([&](const int& v) {
        order.push_back(v);
        // The nested push of 2 has to wait until the handler returns from 1. Delivered on the
        // spot, it would give 1, 2, -2, -1 instead of 1, -1, 2, -2.
        if (v == 1)
            stream->OnNext(2);
        order.push_back(-v);
    });
    stream->OnNext(1);
    EXPECT_EQ(order, (std::vector<int>{1, -1, 2, -2}));

    auto counted = ReplaySubject<int>::Create(ReplayMode::None);
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
    int total = 0;   // only ever touched by one delivery at a time
    auto counting = counted->Subscribe([&](const int& v) {
        // A previous count other than 0 means that another delivery is still inside the handler.
        if (inside.fetch_add(1) != 0)
            ++overlaps;
        total += v;
        inside.fetch_sub(1);
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 1000; ++i)
                counted->OnNext(1);
        });
    // The joins make the reads of total below well defined, as it is a plain int.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(overlaps.load(), 0);
    // Four threads push 1 a thousand times each, so a lost value or a racing addition would show
    // as a smaller sum.
    EXPECT_EQ(total, 4000);
}

TEST(ReplaySubjectTest, SampleGivesTheLatestValueOfEachIntervalInVirtualTime)
{
    auto time = std::make_shared<Async::VirtualTimeSource>();
    // The previous source is kept so that the end of the test can put it back for later tests in
    // the process.
    auto previous = Async::TimeSource::SetCurrent(time);
    auto source = ReplaySubject<int>::Create(ReplayMode::Last);
    source->OnNext(0);   // replayed into the sampler at once
    std::vector<int> sampled;
    {
        auto sampler = Sample(source, 1s);
        auto subscription = sampler->Output()->Subscribe([&](const int& v) { sampled.push_back(v); });
        source->OnNext(1);
        source->OnNext(2);
        time->Advance(999ms);
        EXPECT_TRUE(sampled.empty());
        time->Advance(1ms);
        // The interval ends at exactly 1 s. By then 0, 1 and 2 have reached the sampler and only
        // the latest comes out.
        EXPECT_EQ(sampled, (std::vector<int>{2}));
        time->Advance(1s);   // nothing new: nothing sampled
        source->OnNext(3);
        time->Advance(1s);
        EXPECT_EQ(sampled, (std::vector<int>{2, 3}));
    }
    source->OnNext(4);
    time->Advance(5s);   // the sampler is gone: no more ticks
    EXPECT_EQ(sampled, (std::vector<int>{2, 3}));
    EXPECT_FALSE(source->HasObservers());
    Async::TimeSource::SetCurrent(previous);
}

} // namespace replay_subject_test
} // namespace Kestrova::Shared::Types::Reactive
