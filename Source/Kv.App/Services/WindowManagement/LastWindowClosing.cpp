/*
 * Runs the action that was set and turns its failure into a log entry.
 */
#include "Kv.App/Services/WindowManagement/LastWindowClosing.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Services::WindowManagement {

Shared::Types::Async::SharedTask<void> LastWindowClosing::Run() const
{
    if (!_action)
        co_return;
    // The copy keeps the function and its captures alive during the wait, even if SetAction
    // replaces the member.
    const Action action = _action;
    std::exception_ptr failure;
    try {
        auto running = action();
        co_await std::move(running);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        Shared::Diagnostics::Logging::Logger::Write(failure, true,
                                                     QStringLiteral("Unable to put the session away before the last window closed"));
}

} // namespace Kestrova::Services::WindowManagement
