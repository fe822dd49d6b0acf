#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <stop_token>

namespace Kestrova::Shared::Types {

// Cancelled operations and safe cancellation.
class TaskExtensions
{
public:
    // One shared operation in the cancelled state; awaiting it throws
    // OperationCanceledException.
    static const Async::SharedTask<void>& CanceledTask();

    template <typename TResult>
    static Async::SharedTask<TResult> CreateCanceledTask()
    {
        Async::TaskCompletionSource<TResult> source;
        source.TrySetCanceled();
        return source.Task();
    }

    // Requests cancellation when there is a source; a source without a stop
    // state (moved from, or made with std::nostopstate) is left alone.
    // Stop callbacks must not throw: std::stop_source ends the process if
    // one does.
    static void TryCancel(std::stop_source* source) noexcept;
};

} // namespace Kestrova::Shared::Types
