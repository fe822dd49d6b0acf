/*
 * Checks delivery order, failures and the lifetime of subscriptions. Subscribe returns a
 * connection that owns one entry in the event's list; disconnecting or overwriting it removes that
 * entry, and Raise calls the entries in the order they were added.
 */
#include "Kv.Shared.Foundation/Event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace Kestrova::Shared::Foundation {
namespace {

TEST(EventTest, RaisesSubscribersInOrderAndStopsAtAFailingOne)
{
    Event<int> event;
    std::vector<int> calls;
    auto first = event.Subscribe([&](int v) { calls.push_back(v); });
    auto second = event.Subscribe([&](int) { throw std::runtime_error("broken"); });
    auto third = event.Subscribe([&](int v) { calls.push_back(v * 10); });

    // The exception leaves Raise, so the third subscriber is not reached and calls holds just the
    // 1.
    EXPECT_THROW(event.Raise(1), std::runtime_error);
    EXPECT_EQ(calls, std::vector<int>{1});

    second.Disconnect();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 20}));
}

TEST(EventTest, SameCallbackTwiceIsCalledTwiceAndDisconnectRemovesOneEntry)
{
    Event<> event;
    int calls = 0;
    const auto handler = [&] { ++calls; };
    auto a = event.Subscribe(handler);
    auto b = event.Subscribe(handler);
    event.Raise();
    EXPECT_EQ(calls, 2);
    b.Disconnect();
    // A second Disconnect does nothing; the other entry with the same handler must survive it.
    b.Disconnect();
    event.Raise();
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(event.HasSubscribers());
    a = {};
    EXPECT_FALSE(event.HasSubscribers());
}

TEST(EventTest, ARaiseDeliversToTheListItReadAtItsStart)
{
    Event<> event;
    std::vector<char> calls;
    EventConnection late;
    EventConnection second;
    auto first = event.Subscribe([&] {
        calls.push_back('a');
        // The running raise still calls 'b' although it is disconnected here, and skips 'c', which
        // joins too late.
        second.Disconnect();
        late = event.Subscribe([&] { calls.push_back('c'); });
    });
    second = event.Subscribe([&] { calls.push_back('b'); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<char>{'a', 'b'}));
}

TEST(EventTest, ConnectionMayOutliveTheEventAndMoves)
{
    EventConnection connection;
    {
        Event<> event;
        EventConnection moved = event.Subscribe([] {});
        connection = std::move(moved);
        EXPECT_FALSE(moved.IsConnected());
        EXPECT_TRUE(event.HasSubscribers());
    }
    // The connection still counts as connected after its event is gone, until Disconnect is
    // called.
    EXPECT_TRUE(connection.IsConnected());
    connection.Disconnect();
    EXPECT_FALSE(connection.IsConnected());
}

} // namespace
} // namespace Kestrova::Shared::Foundation
