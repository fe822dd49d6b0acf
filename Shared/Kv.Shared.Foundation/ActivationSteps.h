#pragma once

#include "Kv.Shared.Foundation/IActivatable.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Async/WhenAll.h"

#include <memory>
#include <utility>
#include <vector>

namespace Kestrova::Shared::Foundation {

// One activation step run on many targets together.
class ActivationSteps
{
public:
    using Step = Types::Async::SharedTask<void> (IActivatable::*)();

    // Starts step on every target in order, all before any is awaited, and
    // fails after all have finished with the first failure in order. The
    // targets are taken by value: the step walks the targets of this
    // moment, while the owner's own list may change meanwhile.
    template <typename Targets>
    static Types::Async::SharedTask<void> RunAll(Targets targets, Step step)
    {
        std::vector<Types::Async::SharedTask<void>> running;
        running.reserve(static_cast<std::size_t>(targets.size()));
        for (const auto& target : targets)
            running.push_back(Start(target, step));
        auto pending = Types::Async::WhenAll(std::move(running));
        co_await std::move(pending);
    }

    // A completed operation.
    static Types::Async::SharedTask<void> Completed() { co_return; }

private:
    // A target that throws instead of returning a failed operation fails
    // only its own operation; the others still start.
    static Types::Async::SharedTask<void> Start(std::shared_ptr<IActivatable> target, Step step)
    {
        auto pending = ((*target).*step)();
        co_await std::move(pending);
    }
};

} // namespace Kestrova::Shared::Foundation
