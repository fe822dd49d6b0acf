#pragma once

#include "Kv.App/Framework/ViewModel/IViewModelLight.h"

#include "Kv.Shared.Foundation/IIdentifiableViewModel.h"
#include "Kv.Shared.Foundation/NotifyBase.h"
#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/IDisposable.h"

namespace Kestrova::Framework::ViewModel {

// A lighter view model without dependents. Load, Unload and DisposeAsync
// run one at a time:
//
//   Load:         IsLoaded true, OnLoaded (on every load)
//   Unload:       IsLoaded false, OnUnloaded
//   DisposeAsync: OnUnloaded (when loaded), IsLoaded false, OnDispose
//
// A failing hook leaves the earlier steps done. A hook must not await a
// step of its own view model, and the view model must outlive its
// operations.
class ViewModelBaseLight : public Shared::Foundation::NotifyBase,
                           public IViewModelLight,
                           public Shared::Types::IDisposable,
                           public Shared::Foundation::IIdentifiableViewModel
{
public:
    ~ViewModelBaseLight() override;

    // Fails with InvalidOperationException once disposed.
    Shared::Types::Async::SharedTask<void> Load() final;
    // Does nothing once disposed.
    Shared::Types::Async::SharedTask<void> Unload() final;
    Shared::Types::Async::SharedTask<void> DisposeAsync() final;
    // Blocks until the disposal has finished and rethrows its error; on a
    // UI thread it runs the event loop meanwhile.
    void Dispose() final;

    // Raises "IsLoaded" when it changes.
    bool IsLoaded() const { return _isLoaded; }
    // True from the moment DisposeAsync holds the lock.
    bool IsDisposed() const { return _isDisposed; }
    // The loads that got as far as setting IsLoaded; never lowered.
    int ActivationCount() const { return _activationCount; }

protected:
    ViewModelBaseLight() = default;

    virtual Shared::Types::Async::SharedTask<void> OnLoaded() = 0;
    virtual Shared::Types::Async::SharedTask<void> OnUnloaded() = 0;
    virtual Shared::Types::Async::SharedTask<void> OnDispose() = 0;

private:
    void LogDestroyedWhileLoaded() const noexcept;

    Shared::Types::Async::AsyncLock<> _activationLock;
    bool _isLoaded = false;
    bool _isDisposed = false;
    int _activationCount = 0;
};

} // namespace Kestrova::Framework::ViewModel
