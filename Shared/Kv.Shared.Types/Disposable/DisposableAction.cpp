/*
 * Runs a stored callback at most once, with one atomic flag deciding between explicit disposal,
 * destruction and moves.
 */
#include "Kv.Shared.Types/Disposable/DisposableAction.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Shared::Types::Disposable {

using Kestrova::Shared::Diagnostics::Guard;
using Kestrova::Shared::Diagnostics::Logging::Logger;

DisposableAction::DisposableAction(std::function<void()> action)
    : _action(std::move(action))
{
    Guard::IsNotNull(_action, "action");
}

// Marks the source disposed, so its destructor does not call the action that moved here.
DisposableAction::DisposableAction(DisposableAction&& other) noexcept
    : _action(std::move(other._action))
    , _isDisposed(other._isDisposed.exchange(true, std::memory_order_acq_rel))
{
}

DisposableAction::~DisposableAction()
{
    try {
        Dispose();
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Disposing an action failed"));
    }
}

void DisposableAction::Dispose()
{
    // Set before the action runs, so a nested Dispose returns at once; a second thread may return
    // before the action has finished.
    if (_isDisposed.exchange(true, std::memory_order_acq_rel))
        return;
    _action();
}

} // namespace Kestrova::Shared::Types::Disposable
