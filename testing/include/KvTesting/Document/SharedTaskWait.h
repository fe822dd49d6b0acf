#pragma once

#include "KvTesting/WaitFor.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QCoro/QCoroTask>

namespace Kestrova::Testing::Document {

// Waits for a SharedTask on a nested event loop and returns its result or
// rethrows its error.
template <typename T>
T WaitForShared(Shared::Types::Async::SharedTask<T> task)
{
    auto await = [](Shared::Types::Async::SharedTask<T> awaited) -> QCoro::Task<T> {
        if constexpr (std::is_void_v<T>)
            co_await awaited;
        else
            co_return co_await awaited;
    };
    return WaitFor(await(std::move(task)));
}

} // namespace Kestrova::Testing::Document
