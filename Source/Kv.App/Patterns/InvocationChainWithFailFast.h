#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <chrono>
#include <deque>
#include <functional>

namespace Kestrova::Patterns {

// A sequence of asynchronous steps that stops at the first one answering
// false. Built once, started as often as needed; each run sees every step.
//
//   chain.AddCondition([&] { return needsFix; }).AddTask([&] { return FixAsync(); });
//   FireAndForget(chain.Start(), "Unable to run the fix");
class InvocationChainWithFailFast
{
public:
    using Step = std::function<Shared::Types::Async::SharedTask<bool>()>;

    InvocationChainWithFailFast& AddCondition(std::function<bool()> condition);
    InvocationChainWithFailFast& AddDelay(std::chrono::milliseconds delay);
    InvocationChainWithFailFast& AddTask(std::function<Shared::Types::Async::SharedTask<void>()> task);
    InvocationChainWithFailFast& AddConditionAfterDelay(std::function<bool()> condition, std::chrono::milliseconds delay);

    // True when every step answered true; a failing step's error surfaces here
    // and the later steps are not called. Steps must not be added while a run
    // copies the queue.
    Shared::Types::Async::SharedTask<bool> Start() const;

    static Step ConditionAsTaskBool(std::function<bool()> condition);
    static Step DelayAsTaskBool(std::chrono::milliseconds delay);
    static Step TaskAsTaskBool(std::function<Shared::Types::Async::SharedTask<void>()> task);

private:
    std::deque<Step> _taskChainMaster;
};

} // namespace Kestrova::Patterns
