#pragma once

#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QString>

#include <exception>
#include <source_location>
#include <utility>

namespace Kestrova::Shared::Types::Async {

namespace Detail {

template <typename Awaitable>
SharedTask<void> Observe(Awaitable task, QString description, std::source_location where)
{
    try {
        co_await std::move(task);
    } catch (const OperationCanceledException&) {
        // Cancellation is how such work is stopped, not a failure.
    } catch (...) {
        Diagnostics::Logging::Logger::Write(std::current_exception(), true, description, std::nullopt, where);
    }
}

} // namespace Detail

// The one way to start work nobody awaits: the task runs on, and a failure
// is logged with the caller's location, never thrown. Pass a QCoro::Task
// only on the thread it completes on; work that changes threads is a
// SharedTask.
//
//   FireAndForget(SaveAsync(), "Unable to save the view settings");
template <typename Awaitable>
void FireAndForget(Awaitable&& task, QString description = QStringLiteral("Fire-and-forget task failed"),
                   std::source_location where = std::source_location::current())
{
    Detail::Observe(std::forward<Awaitable>(task), std::move(description), where);
}

} // namespace Kestrova::Shared::Types::Async
