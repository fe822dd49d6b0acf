/*
 * Builds a queue of steps that answer true or false and runs them one after another. The Add
 * methods wrap conditions, delays and tasks into the one Step shape, and Start passes a copy of
 * the queue to RunChainSteps. Delays and tasks answer true once they finish, so among these a
 * condition is what stops a chain by its answer, while an exception stops it by leaving through
 * the awaited task.
 */
#include "Kv.App/Patterns/InvocationChainWithFailFast.h"

#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

namespace Kestrova::Patterns {

using Shared::Types::Async::SharedTask;

namespace {

// Takes the queue by value, so the coroutine owns its steps and the chain may go away during a
// run. An empty queue answers true.
SharedTask<bool> RunChainSteps(std::deque<InvocationChainWithFailFast::Step> steps)
{
    while (!steps.empty()) {
        // step must stay alive until its answer is in: a coroutine lambda reads its captures from
        // the lambda object, which step holds.
        auto step = std::move(steps.front());
        steps.pop_front();
        auto answering = step();
        const bool goOn = co_await std::move(answering);
        if (!goOn)
            co_return false;
    }
    co_return true;
}

} // namespace

InvocationChainWithFailFast& InvocationChainWithFailFast::AddCondition(std::function<bool()> condition)
{
    _taskChainMaster.push_back(ConditionAsTaskBool(std::move(condition)));
    return *this;
}

InvocationChainWithFailFast& InvocationChainWithFailFast::AddDelay(std::chrono::milliseconds delay)
{
    _taskChainMaster.push_back(DelayAsTaskBool(delay));
    return *this;
}

InvocationChainWithFailFast& InvocationChainWithFailFast::AddTask(std::function<SharedTask<void>()> task)
{
    _taskChainMaster.push_back(TaskAsTaskBool(std::move(task)));
    return *this;
}

InvocationChainWithFailFast& InvocationChainWithFailFast::AddConditionAfterDelay(std::function<bool()> condition,
                                                                                 std::chrono::milliseconds delay)
{
    // Two separate steps, so the condition is evaluated when the delay has ended, not when the
    // chain starts.
    AddDelay(delay);
    return AddCondition(std::move(condition));
}

SharedTask<bool> InvocationChainWithFailFast::Start() const
{
    // A copy: the chain stays as built, so it can run again.
    return RunChainSteps(_taskChainMaster);
}

InvocationChainWithFailFast::Step InvocationChainWithFailFast::ConditionAsTaskBool(std::function<bool()> condition)
{
    // Not a coroutine: the condition runs during the call and the task returned is already
    // complete. An exception is stored in that task, so it surfaces at the await as it does for
    // the other steps.
    return [condition = std::move(condition)]() -> SharedTask<bool> {
        Shared::Types::Async::TaskCompletionSource<bool> done;
        try {
            done.TrySetResult(condition());
        } catch (...) {
            done.TrySetException(std::current_exception());
        }
        return done.Task();
    };
}

InvocationChainWithFailFast::Step InvocationChainWithFailFast::DelayAsTaskBool(std::chrono::milliseconds delay)
{
    // The wait begins when the step is called, so delays add up: steps of 100 ms and 200 ms take
    // at least 300 ms in each run.
    return [delay]() -> SharedTask<bool> {
        auto waiting = Shared::Types::Async::Delay(delay);
        co_await std::move(waiting);
        co_return true;
    };
}

InvocationChainWithFailFast::Step InvocationChainWithFailFast::TaskAsTaskBool(std::function<SharedTask<void>()> task)
{
    return [task = std::move(task)]() -> SharedTask<bool> {
        auto running = task();
        co_await std::move(running);
        co_return true;
    };
}

} // namespace Kestrova::Patterns
