/*
 * Checks when a request to a capacitor yields true, meaning go ahead, and when it yields false
 * because another request already stands for it. Time comes from the clock that the tests advance
 * by hand, so a window ends at an exact step and not after a real delay. The cases cover a
 * capacitor that runs at the end of a window and one that also runs at its start, then a race
 * between threads in both modes.
 */
#include "Kv.Shared.Types/Async/AsyncCapacitor.h"

#include "KvTesting/AsyncTestSupport.h"

#include <atomic>
#include <chrono>
#include <latch>
#include <thread>
#include <vector>

namespace Kestrova::Shared::Types::Async {
namespace async_capacitor_test {

namespace {

using namespace std::chrono_literals;
using Testing::AsyncTest;

class AsyncCapacitorTest : public AsyncTest
{
protected:
    // Completion is tested first, so a request still pending gives false at once instead of
    // waiting for a window that nobody advances. A pending request therefore matches neither
    // expected value.
    static bool Yielded(const SharedTask<bool>& request, bool expected)
    {
        return request.IsCompleted() && Wait(request) == expected;
    }
};

TEST_F(AsyncCapacitorTest, DefaultWindowIs125Milliseconds)
{
    AsyncCapacitor capacitor(false);
    EXPECT_EQ(capacitor.Delay(), 125ms);
    capacitor.SetDelay(1s);
    EXPECT_EQ(capacitor.Delay(), 1s);
}

TEST_F(AsyncCapacitorTest, TrailingModeRunsTheFirstRequestAfterOneWindow)
{
    AsyncCapacitor capacitor(false, 1s);
    auto first = capacitor.RequestExecute();
    Time->Advance(100ms);
    auto second = capacitor.RequestExecute();
    Time->Advance(100ms);
    auto third = capacitor.RequestExecute();

    EXPECT_TRUE(Yielded(second, false));
    EXPECT_TRUE(Yielded(third, false));
    // The window counts from the first request and later ones don't extend it: 100 + 100 + 799 =
    // 999 ms is still too early, and the next 1 ms completes the second.
    Time->Advance(799ms);
    EXPECT_FALSE(first.IsCompleted());
    Time->Advance(1ms);
    EXPECT_TRUE(Yielded(first, true));

    // A quiet period again: the next request opens a new window.
    auto fourth = capacitor.RequestExecute();
    EXPECT_FALSE(fourth.IsCompleted());
    Time->Advance(1s);
    EXPECT_TRUE(Yielded(fourth, true));
}

TEST_F(AsyncCapacitorTest, LeadingModeRunsAtOnceThenOnceMoreWhenTheWindowEnds)
{
    AsyncCapacitor capacitor(true, 500ms);
    EXPECT_TRUE(Yielded(capacitor.RequestExecute(), true));
    auto second = capacitor.RequestExecute();
    auto third = capacitor.RequestExecute();
    auto fourth = capacitor.RequestExecute();
    // The window opened by the first run is still going, so the second request waits for its end.
    // The third and fourth are refused at once because the second already waits.
    EXPECT_FALSE(second.IsCompleted());
    EXPECT_TRUE(Yielded(third, false));
    EXPECT_TRUE(Yielded(fourth, false));

    Time->Advance(500ms);
    EXPECT_TRUE(Yielded(second, true));
    // The second opened the next window.
    auto fifth = capacitor.RequestExecute();
    auto sixth = capacitor.RequestExecute();
    EXPECT_FALSE(fifth.IsCompleted());
    EXPECT_TRUE(Yielded(sixth, false));
    Time->Advance(500ms);
    EXPECT_TRUE(Yielded(fifth, true));
}

TEST_F(AsyncCapacitorTest, ResetMakesTheNextRequestTheFirstOfAQuietPeriod)
{
    AsyncCapacitor capacitor(true, 500ms);
    EXPECT_TRUE(Yielded(capacitor.RequestExecute(), true));
    auto waiting = capacitor.RequestExecute();
    capacitor.Reset();
    // Without the reset this request would yield false, since one is already waiting in the
    // current window.
    EXPECT_TRUE(Yielded(capacitor.RequestExecute(), true));
    // The request already waiting still ends with the window it waited for.
    Time->Advance(500ms);
    EXPECT_TRUE(Yielded(waiting, true));
}

TEST_F(AsyncCapacitorTest, RequestsFromManyThreadsAtOnceLetOneGoAheadAndOneMoreWhenTheWindowEnds)
{
    for (const bool executeFirst : {true, false}) {
        AsyncCapacitor capacitor(executeFirst, 500ms);
        constexpr int Threads = 16;
        // Sized before the threads start, so each thread writes only its own element and the
        // vector never moves.
        std::vector<SharedTask<bool>> requests(Threads);
        std::latch start(Threads);
        std::vector<std::thread> threads;
        for (int i = 0; i < Threads; ++i) {
            threads.emplace_back([&, i] {
                start.arrive_and_wait();
                requests[i] = capacitor.RequestExecute();
            });
        }
        for (auto& thread : threads)
            thread.join();
        const auto count = [&](bool value) {
            int n = 0;
            for (const auto& request : requests)
                n += request.IsCompleted() && Wait(request) == value ? 1 : 0;
            return n;
        };
        EXPECT_EQ(count(true), executeFirst ? 1 : 0) << executeFirst;
        Time->Advance(500ms);
        EXPECT_EQ(count(true), executeFirst ? 2 : 1) << executeFirst;
        // Also shows that no request is left pending: with executeFirst 2 of 16 go ahead and 14
        // are refused, without it 1 and 15.
        EXPECT_EQ(count(false), Threads - count(true)) << executeFirst;
    }
}

} // namespace

} // namespace async_capacitor_test
} // namespace Kestrova::Shared::Types::Async
