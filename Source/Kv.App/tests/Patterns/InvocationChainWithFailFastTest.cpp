/*
 * Checks that a chain runs its conditions, delays and tasks in the order they were added and
 * answers false as soon as a condition does. The fixture's factories make steps that write their
 * names into one shared list, so a test can compare which steps ran and in what order. Delays pass
 * only as the tests advance the fixture's time, and posted work has to be processed after each
 * advance before a result is looked at.
 */
#include "Kv.App/Patterns/InvocationChainWithFailFast.h"

#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include "KvTesting/AsyncTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Kestrova::Patterns {
namespace invocation_chain_with_fail_fast_test {

namespace {

using namespace std::chrono_literals;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;

// The task is already completed when it is returned, so a task step built on it adds no waiting of
// its own.
SharedTask<void> Done()
{
    TaskCompletionSource<void> done;
    done.TrySetResult();
    return done.Task();
}

class InvocationChainWithFailFastTest : public Shared::Types::Async::Testing::AsyncTest
{
protected:
    // Runs the chain's timers until it has answered.
    bool Run(const InvocationChainWithFailFast& chain)
    {
        auto running = chain.Start();
        // Steps of 10 ms let a 30 ms delay end after three rounds. The limit of 100 rounds gives a
        // chain one second of the fixture's time, so one that never answers does not keep this
        // loop going.
        for (int step = 0; step < 100 && !running.IsCompleted(); ++step) {
            Time->Advance(10ms);
            ProcessPosted();
        }
        return Wait(running);
    }

    // Both factories return functions that capture the fixture, so the steps must not outlive it.
    std::vector<QString> calls;
    std::function<bool()> Condition(const char* name, bool answer)
    {
        // Only the pointer to the name is captured, so the text has to live as long as the step;
        // the tests pass literals.
        return [this, name, answer] {
            calls.push_back(QString::fromLatin1(name));
            return answer;
        };
    }
    std::function<SharedTask<void>()> Task(const char* name)
    {
        return [this, name] {
            calls.push_back(QString::fromLatin1(name));
            return Done();
        };
    }
};

TEST_F(InvocationChainWithFailFastTest, AFalseConditionStopsTheChainAfterTheDelayBeforeIt)
{
    InvocationChainWithFailFast chain;
    chain.AddCondition(Condition("first", true)).AddDelay(200ms).AddCondition(Condition("second", false)).AddTask(Task("task"));
    auto running = chain.Start();
    // The first condition has run before Start returns, without any posted work being processed.
    EXPECT_EQ(calls, std::vector<QString>{QStringLiteral("first")});
    // One millisecond short of the 200 ms delay, so the second condition must not have been asked
    // yet.
    Time->Advance(199ms);
    ProcessPosted();
    EXPECT_FALSE(running.IsCompleted());
    EXPECT_EQ(calls.size(), 1u) << "a condition is evaluated only when its turn comes";
    Time->Advance(1ms);
    ProcessPosted();
    // The false answer is the chain's result, not a failure, and the task behind it is skipped.
    EXPECT_FALSE(Wait(running));
    EXPECT_EQ(calls, (std::vector<QString>{QStringLiteral("first"), QStringLiteral("second")}));
}

TEST_F(InvocationChainWithFailFastTest, ChainsAnswerAsTheirSteps)
{
    struct Row
    {
        const char* name;
        // Fills a new chain for its row, so no steps carry over from one row to the next.
        std::function<void(InvocationChainWithFailFast&)> build;
        bool answer;
        std::vector<QString> calls;
    };
    // A chain without conditions answers true, even when it has no steps at all, and a delay of 0
    // ms does not stop the steps after it.
    const std::vector<Row> rows = {
        {"empty", [](auto&) {}, true, {}},
        {"only delays and tasks",
         [this](auto& c) { c.AddDelay(20ms).AddTask(Task("a")).AddDelay(0ms).AddTask(Task("b")); }, true,
         {QStringLiteral("a"), QStringLiteral("b")}},
        {"condition after a delay, true",
         [this](auto& c) { c.AddConditionAfterDelay(Condition("c", true), 30ms).AddTask(Task("t")); }, true,
         {QStringLiteral("c"), QStringLiteral("t")}},
        {"first condition false",
         [this](auto& c) { c.AddCondition(Condition("c", false)).AddTask(Task("t")); }, false,
         {QStringLiteral("c")}},
    };
    for (const Row& row : rows) {
        // The list belongs to the fixture, not to the row, so the names of the row before have to
        // go first.
        calls.clear();
        InvocationChainWithFailFast chain;
        row.build(chain);
        EXPECT_EQ(Run(chain), row.answer) << row.name;
        EXPECT_EQ(calls, row.calls) << row.name;
    }
}

TEST_F(InvocationChainWithFailFastTest, StartingTwiceRunsEveryStepTwice)
{
    InvocationChainWithFailFast chain;
    chain.AddCondition(Condition("c", true)).AddDelay(10ms).AddTask(Task("t"));
    // Starting does not use up the steps: the same chain goes through its condition, delay and
    // task again.
    EXPECT_TRUE(Run(chain));
    EXPECT_TRUE(Run(chain));
    EXPECT_EQ(calls, (std::vector<QString>{QStringLiteral("c"), QStringLiteral("t"), QStringLiteral("c"),
                                           QStringLiteral("t")}));
}

TEST_F(InvocationChainWithFailFastTest, AFailingStepFaultsTheRunAndStopsIt)
{
    InvocationChainWithFailFast chain;
    chain.AddCondition([]() -> bool { throw std::runtime_error("broken"); }).AddTask(Task("after"));
    auto running = chain.Start();
    // The exception does not leave Start but is kept in the task, which is faulted at once because
    // no delay comes before the condition.
    EXPECT_TRUE(running.IsFaulted());
    EXPECT_THROW(Wait(running), std::runtime_error);

    InvocationChainWithFailFast faulting;
    // Here the step itself returns normally and the failure comes from the task it hands back,
    // which has to stop the chain in the same way.
    faulting.AddTask([]() -> SharedTask<void> {
        TaskCompletionSource<void> failed;
        failed.TrySetException(std::make_exception_ptr(std::runtime_error("task failed")));
        return failed.Task();
    }).AddTask(Task("after"));
    EXPECT_THROW(Wait(faulting.Start()), std::runtime_error);
    // Covers both chains, as each had a task behind its failing step.
    EXPECT_TRUE(calls.empty());
}

} // namespace

} // namespace invocation_chain_with_fail_fast_test
} // namespace Kestrova::Patterns
