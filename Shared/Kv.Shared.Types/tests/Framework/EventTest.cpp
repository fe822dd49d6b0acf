/*
 * Exercises Event, whose handlers run in subscription order and stay subscribed as long as the
 * EventConnection returned by Subscribe lives. Destroying that object unsubscribes, so the tests
 * keep it in a variable even where nothing reads it. Handlers report through a captured log or
 * counter. Further tests change subscriptions inside a raise, let a connection outlive its event,
 * and subscribe from several threads.
 */
#include "Kv.Shared.Types/Framework/CustomEventHandler.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Kestrova::Shared::Types::Framework {
namespace event_test {

namespace {

TEST(EventTest, RaiseCallsSubscribersInSubscriptionOrderWithTheSameArguments)
{
    CustomEventHandler<const QString&, int> changed;
    QStringList log;
    auto first = changed.Subscribe([&](const QString& source, int e) { log << "first " + source + QString::number(e); });
    auto second = changed.Subscribe([&](const QString& source, int e) { log << "second " + source + QString::number(e); });

    changed.Raise(QStringLiteral("doc"), 7);

    EXPECT_EQ(log, QStringList({"first doc7", "second doc7"}));
    EXPECT_EQ(changed.SubscriberCount(), 2);
}

TEST(EventTest, AFailingSubscriberEndsTheRaiseAndReachesTheRaiser)
{
    Event<int> event;
    QStringList log;
    auto first = event.Subscribe([&](int) {
        log << "first";
        throw std::runtime_error("subscriber failed");
    });
    auto second = event.Subscribe([&](int) { log << "second"; });

    // Raise does not catch the error, so it passes to the caller and second is never called.
    EXPECT_THROW(event.Raise(1), std::runtime_error);
    EXPECT_EQ(log, QStringList({"first"}));
}

TEST(EventTest, TheConnectionUnsubscribesWhenDisconnectedOrDestroyed)
{
    Event<> event;
    int calls = 0;
    {
        auto connection = event.Subscribe([&] { ++calls; });
        event.Raise();
        connection.Disconnect();
        connection.Disconnect();
        EXPECT_FALSE(connection.IsConnected());
        event.Raise();
        auto scoped = event.Subscribe([&] { ++calls; });
        event.Raise();
    }
    event.Raise();
    // Of the four raises two are heard: the first by connection, the third by scoped. The others
    // find no subscriber, after Disconnect and after the end of the block.
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(event.HasSubscribers());
}

TEST(EventTest, AMovedConnectionKeepsTheSubscription)
{
    Event<> event;
    int calls = 0;
    EventConnection kept;
    {
        auto connection = event.Subscribe([&] { ++calls; });
        // The subscription goes over to kept, so the end of the block destroys a connection that
        // has nothing left to disconnect.
        kept = std::move(connection);
    }
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(kept.IsConnected());
}

TEST(EventTest, ChangesDuringARaiseApplyFromTheNextSubscriberOn)
{
    Event<> event;
    QStringList log;
    // Declared ahead of first because its handler captures both by reference and assigns to them
    // during the raise.
    EventConnection late;
    EventConnection second;
    auto first = event.Subscribe([&] {
        log << "first";
        second.Disconnect();
        // Without this check the second raise would subscribe afresh and drop the connection made
        // by the first one.
        if (!late.IsConnected())
            late = event.Subscribe([&] { log << "late"; });
    });
    second = event.Subscribe([&] { log << "second"; });

    event.Raise();
    event.Raise();

    // The unsubscribed one is skipped at once; the new one joins next time.
    EXPECT_EQ(log, QStringList({"first", "first", "late"}));
}

TEST(EventTest, AConnectionMayOutliveItsEvent)
{
    auto event = std::make_unique<Event<>>();
    auto connection = event->Subscribe([] {});
    event.reset();
    // The event is gone by now, so Disconnect must manage without it.
    connection.Disconnect();
    EXPECT_FALSE(connection.IsConnected());
}

TEST(EventTest, AnEmptyHandlerIsRefused)
{
    Event<int> event;
    try {
        // The braces make an empty std::function, refused when subscribing and not later, when a
        // raise would have to call it.
        auto connection = event.Subscribe({});
        FAIL() << "no error";
    } catch (const Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "handler");
    }
}

TEST(EventTest, SubscribingAndRaisingFromManyThreads)
{
    Event<int> event;
    std::atomic<int> sum{0};
    auto base = event.Subscribe([&](int v) { sum += v; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                // Lives for one turn of the loop, so the subscriber list keeps changing while
                // other threads raise.
                auto extra = event.Subscribe([](int) {});
                event.Raise(1);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    // Four threads raise 200 times with the value 1, and base must hear each of them: 4 * 200 =
    // 800. The extra handlers add nothing and are gone by the end.
    EXPECT_EQ(sum.load(), 800);
    EXPECT_EQ(event.SubscriberCount(), 1);
}

TEST(EventTest, FirstSubscriptionsFromManyThreadsAtOnceAreAllKept)
{
    constexpr int kThreads = 8;
    for (int round = 0; round < 20; ++round) {
        Event<int> event;
        // Queried and raised before anything has subscribed, so that the threads below make the
        // very first subscriptions.
        EXPECT_EQ(event.SubscriberCount(), 0);
        event.Raise(1);
        std::atomic<int> sum{0};
        std::atomic<bool> go{false};
        // Sized beforehand, so that each thread writes only its own slot and needs no lock.
        std::vector<EventConnection> connections(kThreads);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                // Holds the threads until all have been created, so that their subscriptions fall
                // as close together as possible.
                while (!go.load())
                    std::this_thread::yield();
                connections[static_cast<std::size_t>(t)] = event.Subscribe([&](int v) { sum += v; });
            });
        }
        go = true;
        for (auto& thread : threads)
            thread.join();
        event.Raise(1);
        // A subscription lost in the race would leave the sum below 8, one for each missing
        // handler.
        ASSERT_EQ(sum.load(), kThreads) << "round " << round;
        EXPECT_EQ(event.SubscriberCount(), kThreads);
    }
}

} // namespace

} // namespace event_test
} // namespace Kestrova::Shared::Types::Framework
