/*
 * Runs the load, unload and disposal hooks of a view model under one asynchronous lock. Each
 * operation takes _activationLock before it looks at the flags, so it decides on the state the
 * previous operation left behind. The flags then select the hooks to await, and an operation that
 * finds its work already done returns without calling one.
 */
#include "Kv.App/Framework/ViewModel/ViewModelBaseLight.h"

#include "Kv.Shared.Types/Async/BlockingWait.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/TypeNames.h"

#include <typeinfo>

namespace Kestrova::Framework::ViewModel {

using Shared::Types::Async::SharedTask;

ViewModelBaseLight::~ViewModelBaseLight()
{
    if (_isLoaded && !_isDisposed)
        LogDestroyedWhileLoaded();
}

SharedTask<void> ViewModelBaseLight::Load()
{
    // hold lives until the coroutine ends, so the lock also covers the awaited hook and not just
    // the flag changes.
    auto hold = co_await _activationLock.Lock();
    if (_isDisposed)
        throw Shared::Diagnostics::InvalidOperationException(
            QStringLiteral("Cannot activate a disposed view model - type:") +
            Shared::Diagnostics::TypeNames::Name(typeid(*this)) + u'.');
    // A repeated Load neither calls OnLoaded nor counts: Load, Load, Unload, Load leaves
    // ActivationCount at 2.
    if (_isLoaded)
        co_return;
    // Set before the hook, so after a failed OnLoaded the view model still reads as loaded and a
    // later Unload runs OnUnloaded.
    SetProperty(_isLoaded, true, "IsLoaded");
    ++_activationCount;
    auto loading = OnLoaded();
    co_await std::move(loading);
}

SharedTask<void> ViewModelBaseLight::Unload()
{
    auto hold = co_await _activationLock.Lock();
    if (_isDisposed || !_isLoaded)
        co_return;
    SetProperty(_isLoaded, false, "IsLoaded");
    auto unloading = OnUnloaded();
    co_await std::move(unloading);
}

SharedTask<void> ViewModelBaseLight::DisposeAsync()
{
    auto hold = co_await _activationLock.Lock();
    if (_isDisposed)
        co_return;
    // Set before the first await: IsDisposed already answers true inside the hooks, and a Load
    // waiting for the lock throws when it gets it.
    _isDisposed = true;
    // Here the hook runs while the view model still reads as loaded.
    if (_isLoaded) {
        auto unloading = OnUnloaded();
        co_await std::move(unloading);
        SetProperty(_isLoaded, false, "IsLoaded");
    }
    auto disposing = OnDispose();
    co_await std::move(disposing);
}

void ViewModelBaseLight::Dispose()
{
    if (_isDisposed)
        return;
    Shared::Types::Async::BlockingWait(DisposeAsync());
}

// The derived parts are gone here, so nothing can be unloaded any more.
void ViewModelBaseLight::LogDestroyedWhileLoaded() const noexcept
{
    try {
        Shared::Diagnostics::Logging::Logger::AsWarning(QStringLiteral("View model destroyed while loaded"))
            .WithProperty(QStringLiteral("ActivationCount"), _activationCount)
            .Write();
    } catch (...) {
        // Nothing may leave a destructor.
    }
}

} // namespace Kestrova::Framework::ViewModel
