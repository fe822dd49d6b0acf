#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <exception>
#include <memory>
#include <utility>

namespace Kestrova::Shared::Types::Async {

// The writing side of a SharedTask: completes it once, from any thread.
// Copies share one operation; only the first completion counts.
//
//   TaskCompletionSource<int> source;
//   auto task = source.Task();        // hand out, await anywhere
//   source.TrySetResult(42);           // every awaiter continues
template <typename T = void>
class TaskCompletionSource
{
public:
    TaskCompletionSource()
        : _state(std::make_shared<Detail::CompletionState<T>>())
    {
    }

    SharedTask<T> Task() const noexcept { return SharedTask<T>(_state); }

    template <typename... U>
    bool TrySetResult(U&&... value) const
    {
        return _state->TrySetResult(std::forward<U>(value)...);
    }

    // An OperationCanceledException completes the task as cancelled.
    bool TrySetException(std::exception_ptr error) const { return _state->TrySetException(std::move(error)); }
    bool TrySetCanceled() const { return _state->TrySetCanceled(); }

private:
    std::shared_ptr<Detail::CompletionState<T>> _state;
};

} // namespace Kestrova::Shared::Types::Async
