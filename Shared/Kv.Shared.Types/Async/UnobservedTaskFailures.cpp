/*
 * Keeps one process-wide failure handler behind a mutex and passes reported failures to it.
 */
#include "Kv.Shared.Types/Async/UnobservedTaskFailures.h"

#include <mutex>
#include <utility>

namespace Kestrova::Shared::Types::Async {

namespace {

std::mutex& HandlerMutex()
{
    static std::mutex mutex;
    return mutex;
}

UnobservedTaskFailureHandler& Handler()
{
    static UnobservedTaskFailureHandler handler;
    return handler;
}

} // namespace

UnobservedTaskFailureHandler SetUnobservedTaskFailureHandler(UnobservedTaskFailureHandler handler)
{
    const std::scoped_lock lock(HandlerMutex());
    return std::exchange(Handler(), std::move(handler));
}

void ReportUnobservedTaskFailure(const std::exception_ptr& failure) noexcept
{
    UnobservedTaskFailureHandler handler;
    {
        const std::scoped_lock lock(HandlerMutex());
        // Called from a copy, outside the lock, so a handler may itself call
        // SetUnobservedTaskFailureHandler without deadlock.
        handler = Handler();
    }
    if (!handler || !failure)
        return;
    // The function is noexcept: an exception leaving the handler would otherwise end the process.
    try {
        handler(failure);
    } catch (...) {
    }
}

} // namespace Kestrova::Shared::Types::Async
