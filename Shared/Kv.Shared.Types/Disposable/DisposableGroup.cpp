/*
 * Disposes a list of shared members in order, on each explicit call or else once at destruction.
 */
#include "Kv.Shared.Types/Disposable/DisposableGroup.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Shared::Types::Disposable {

using Kestrova::Shared::Diagnostics::Logging::Logger;

DisposableGroup::DisposableGroup(std::vector<std::shared_ptr<IDisposable>> disposables)
    : _disposables(std::move(disposables))
{
}

DisposableGroup::DisposableGroup(DisposableGroup&& other) noexcept
    : _disposables(std::move(other._disposables))
    , _disposedOnce(other._disposedOnce)
{
    // Leaves the source with nothing to dispose when its own destructor runs.
    other._disposables.clear();
}

DisposableGroup::~DisposableGroup()
{
    if (_disposedOnce)
        return;
    try {
        Dispose();
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Disposing a group failed"));
    }
}

void DisposableGroup::Dispose()
{
    // Set before the loop, so after a member throws, the destructor does not start a second round.
    _disposedOnce = true;
    for (const auto& disposable : _disposables)
        disposable->Dispose();
}

} // namespace Kestrova::Shared::Types::Disposable
