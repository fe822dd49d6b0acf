#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <exception>
#include <vector>

namespace Kestrova::Shared::Types::Async {

// Awaits every task in order, then fails with the first failure in list
// order if any failed. The tasks are already running: they proceed
// together while this awaits them one by one.
inline SharedTask<void> WhenAll(std::vector<SharedTask<void>> tasks)
{
    std::exception_ptr firstError;
    for (auto& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            if (!firstError)
                firstError = std::current_exception();
        }
    }
    if (firstError)
        std::rethrow_exception(firstError);
}

} // namespace Kestrova::Shared::Types::Async
