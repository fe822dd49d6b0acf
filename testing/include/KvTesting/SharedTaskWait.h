#pragma once

#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include "KvTesting/WaitFor.h"

namespace Kestrova::Testing {

// Awaits a shared task on a nested event loop of the test thread, which is
// registered as a UI thread so the awaiting flow is posted back to it.
template <typename T>
T WaitFor(Shared::Types::Async::SharedTask<T> task)
{
    static const bool registered = [] {
        Shared::Diagnostics::UIThreadRegistry::Register();
        return true;
    }();
    (void)registered;
    auto flow = [](Shared::Types::Async::SharedTask<T> awaited) -> QCoro::Task<T> {
        co_return co_await awaited;
    };
    return WaitFor(flow(std::move(task)));
}

} // namespace Kestrova::Testing
