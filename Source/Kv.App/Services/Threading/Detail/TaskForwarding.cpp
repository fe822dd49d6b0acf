/*
 * Passes the end of a task on to a completion source or a failure callback, for callers that do
 * not await the task themselves.
 */
#include "Kv.App/Services/Threading/Detail/TaskForwarding.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

namespace Kestrova::Services::Threading::Detail {

using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;

namespace {

void CheckValid(const SharedTask<void>& task)
{
    if (!task.IsValid())
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The work returned no task."));
}

} // namespace

SharedTask<void> Forward(SharedTask<void> task, TaskCompletionSource<void> source)
{
    try {
        // Checked inside the try, so an invalid task fails source and its awaiters are not left
        // waiting.
        CheckValid(task);
        co_await task;
        source.TrySetResult();
    } catch (...) {
        source.TrySetException(std::current_exception());
    }
}

SharedTask<void> Observe(SharedTask<void> task, std::function<void(std::exception_ptr)> onFailure)
{
    try {
        CheckValid(task);
        co_await task;
    } catch (...) {
        // Success is not reported, and an error thrown by onFailure itself ends up in the returned
        // task.
        onFailure(std::current_exception());
    }
}

} // namespace Kestrova::Services::Threading::Detail
