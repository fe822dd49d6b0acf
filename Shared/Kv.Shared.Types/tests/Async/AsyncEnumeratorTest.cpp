/*
 * Drives an enumerator with producer coroutines that report through a shared args object: they
 * store a Result, or clear IsValid to end the sequence. MoveNext is tried both for a single item
 * and for a batch with a count and a token. The tests count producer calls or open fetches, to
 * show that no item is fetched beyond what was asked for.
 */
#include "Kv.Shared.Types/Async/AsyncEnumerator.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include "KvTesting/AsyncTestSupport.h"

#include <stdexcept>
#include <vector>

namespace Kestrova::Shared::Types::Async {
namespace async_enumerator_test {

namespace {

using Testing::AsyncTest;
using Args = std::shared_ptr<AsyncEnumeratorArgs<int>>;

class AsyncEnumeratorTest : public AsyncTest
{
protected:
    // Yields 1..count, counting producer calls.
    AsyncEnumerator<int>::Producer Numbers(int count)
    {
        // The counters belong to the fixture and not to the returned producer, so a second
        // enumerator in the same test goes on from the old values unless Calls and Next are set
        // back.
        return [this, count](Args args) -> SharedTask<void> {
            ++Calls;
            if (Next > count)
                args->IsValid = false;
            else
                args->Result = Next++;
            co_return;
        };
    }

    int Calls = 0;
    int Next = 1;
};

TEST_F(AsyncEnumeratorTest, EmptySequenceEndsAtOnce)
{
    AsyncEnumerator<int> items(Numbers(0));
    EXPECT_FALSE(Wait(items.MoveNext()));
    EXPECT_EQ(items.Current(), 0);
}

TEST_F(AsyncEnumeratorTest, BatchStopsAtTheEndOrAtCount)
{
    AsyncEnumerator<int> all(Numbers(3));
    EXPECT_EQ(Wait(all.MoveNext(10, {})), (std::vector<int>{1, 2, 3}));
    // Three values and one more call that reports the end.
    EXPECT_EQ(Calls, 4);

    Calls = 0;
    Next = 1;
    AsyncEnumerator<int> some(Numbers(5));
    EXPECT_EQ(Wait(some.MoveNext(2, {})), (std::vector<int>{1, 2}));
    // The batch is full after two items, so no third call is made and the value 3 is left for the
    // next MoveNext.
    EXPECT_EQ(Calls, 2);
    EXPECT_TRUE(Wait(some.MoveNext()));
    EXPECT_EQ(some.Current(), 3);
    // A count of zero must not touch the producer: Calls stays at 2 + 1 = 3.
    EXPECT_TRUE(Wait(some.MoveNext(0, {})).empty());
    EXPECT_EQ(Calls, 3);
}

TEST_F(AsyncEnumeratorTest, CancellationDuringAFetchDropsTheBatch)
{
    std::stop_source stop;
    std::vector<TaskCompletionSource<void>> fetches;
    AsyncEnumerator<int> items([&](Args args) -> SharedTask<void> {
        TaskCompletionSource<void> fetch;
        // The stored copy lets the test finish this fetch from outside while the coroutine is
        // suspended on it.
        fetches.push_back(fetch);
        co_await fetch.Task();
        args->Result = static_cast<int>(fetches.size());
    });
    auto batch = items.MoveNext(5, stop.get_token());
    fetches[0].TrySetResult();
    ASSERT_EQ(fetches.size(), 2u);
    // The first item is already in the batch and the second fetch is under way. Its late result
    // must neither save the batch nor start a third fetch.
    stop.request_stop();
    fetches[1].TrySetResult();
    EXPECT_TRUE(batch.IsCanceled());
    EXPECT_EQ(fetches.size(), 2u);
}

TEST_F(AsyncEnumeratorTest, FailingProducerFailsMoveNextAndKeepsCurrent)
{
    bool fail = false;
    AsyncEnumerator<int> items([&](Args args) -> SharedTask<void> {
        if (fail)
            throw std::runtime_error("query failed");
        args->Result = 9;
        co_return;
    });
    EXPECT_TRUE(Wait(items.MoveNext()));
    fail = true;
    EXPECT_THROW(Wait(items.MoveNext()), std::runtime_error);
    EXPECT_EQ(items.Current(), 9);
}

} // namespace

} // namespace async_enumerator_test
} // namespace Kestrova::Shared::Types::Async
