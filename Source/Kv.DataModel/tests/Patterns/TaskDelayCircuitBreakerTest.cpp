/*
 * Drives a breaker that polls a condition a limited number of times, with a delay after each
 * failed poll, and ends as true, false or failed. The tests start a wait, move virtual time with
 * the fixture's Advance, and check both the result and the number of polls. Advance also runs this
 * thread's events, which the waiting flow needs in order to go on.
 */
#include "Kv.DataModel/Patterns/TaskDelayCircuitBreaker.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include "Patterns/TimeFixture.h"

#include "KvTesting/WaitFor.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Kestrova::Patterns {
namespace task_delay_circuit_breaker_test {

namespace {

using namespace std::chrono_literals;
using Shared::Types::Async::SharedTask;

class TaskDelayCircuitBreakerTest : public Testing::TimeFixture
{
protected:
    // Wraps the shared task in a coroutine task, the form that ResultOf hands to WaitFor.
    static QCoro::Task<bool> AsTask(SharedTask<bool> task) { co_return co_await task; }
    static bool ResultOf(SharedTask<bool> task)
    {
        // The wait should already have ended through virtual time, so a task that is still open is
        // reported here before its result is asked for.
        EXPECT_TRUE(task.IsCompleted());
        return Kestrova::Testing::WaitFor(AsTask(std::move(task)));
    }
};

TEST_F(TaskDelayCircuitBreakerTest, AConditionAlreadyTrueEndsAtOnce)
{
    int polls = 0;
    TaskDelayCircuitBreaker breaker([&] { return ++polls > 0; }, 3, 100ms);
    auto wait = breaker.WaitUntilReadyOrTimeout();
    EXPECT_TRUE(ResultOf(wait));
    EXPECT_EQ(polls, 1);
    // No delay was started, so success on the first poll costs no time.
    EXPECT_EQ(Time->PendingCount(), 0u);
}

TEST_F(TaskDelayCircuitBreakerTest, RunsOutAfterEveryPollAndItsDelay)
{
    int polls = 0;
    TaskDelayCircuitBreaker breaker([&] { ++polls; return false; }, 2, 100ms);
    auto wait = breaker.WaitUntilReadyOrTimeout();
    EXPECT_EQ(polls, 1);
    // Polls happen at 0 and 100 ms, and the last failed poll still gets its full delay. The wait
    // therefore ends at 2 x 100 = 200 ms, not at 199.
    Advance(100ms);
    EXPECT_EQ(polls, 2);
    EXPECT_FALSE(wait.IsCompleted());
    Advance(99ms);
    EXPECT_FALSE(wait.IsCompleted());
    Advance(1ms);
    EXPECT_FALSE(ResultOf(wait));
    EXPECT_EQ(polls, 2);
}

TEST_F(TaskDelayCircuitBreakerTest, TrueOnALaterPoll)
{
    int polls = 0;
    TaskDelayCircuitBreaker breaker([&] { return ++polls == 3; }, 5, 10ms);
    auto wait = breaker.WaitUntilReadyOrTimeout();
    // The third poll comes after two delays of 10 ms, so 20 ms are enough although five polls are
    // allowed.
    Advance(20ms);
    EXPECT_TRUE(ResultOf(wait));
    EXPECT_EQ(polls, 3);
}

TEST_F(TaskDelayCircuitBreakerTest, CancelEndsTheWaitAfterTheCurrentDelay)
{
    int polls = 0;
    TaskDelayCircuitBreaker breaker([&] { ++polls; return false; }, 5, 100ms);
    auto wait = breaker.WaitUntilReadyOrTimeout();
    // Cancelling does not cut the running delay short; it prevents the poll that would follow it.
    breaker.Cancel();
    EXPECT_FALSE(wait.IsCompleted());
    Advance(100ms);
    EXPECT_FALSE(ResultOf(wait));
    EXPECT_EQ(polls, 1);

    // The next wait polls again.
    auto again = breaker.WaitUntilReadyOrTimeout();
    EXPECT_EQ(polls, 2);
    // Five polls with 100 ms after each take 500 ms, so this wait runs out by itself.
    Advance(500ms);
    EXPECT_FALSE(ResultOf(again));
}

TEST_F(TaskDelayCircuitBreakerTest, AFailingConditionFailsTheWait)
{
    int polls = 0;
    TaskDelayCircuitBreaker breaker([&]() -> bool { if (++polls == 2) throw std::runtime_error("broken"); return false; },
                                    3, 10ms);
    auto wait = breaker.WaitUntilReadyOrTimeout();
    Advance(10ms);
    // The exception comes from the second poll, after the first delay, so it has to travel through
    // the task instead of out of the starting call.
    EXPECT_TRUE(wait.IsFaulted());
    EXPECT_THROW(ResultOf(wait), std::runtime_error);
}

TEST(TaskDelayCircuitBreakerArgumentsTest, ConstructorRefusesBadArguments)
{
    const auto condition = [] { return true; };
    EXPECT_THROW(TaskDelayCircuitBreaker(nullptr, 1, 1ms), Shared::Diagnostics::ArgumentNullException);
    struct Case
    {
        int retries;
        std::chrono::milliseconds interval;
        const char* name;
    };
    for (const Case& c : {Case{0, 1ms, "numberOfRetries"}, Case{-1, 1ms, "numberOfRetries"},
                          Case{1, 0ms, "timeBetweenRetries"}, Case{1, -5ms, "timeBetweenRetries"}}) {
        // A plain try block is used because the parameter name in the exception is checked too;
        // FAIL is reached if the constructor accepts the value.
        try {
            TaskDelayCircuitBreaker(condition, c.retries, c.interval);
            FAIL() << c.name;
        } catch (const Shared::Diagnostics::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), QString::fromLatin1(c.name));
        }
    }
}

} // namespace

} // namespace task_delay_circuit_breaker_test
} // namespace Kestrova::Patterns
