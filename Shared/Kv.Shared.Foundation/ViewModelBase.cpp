#include "Kv.Shared.Foundation/ViewModelBase.h"

#include "Kv.Shared.Types/Async/BlockingWait.h"
#include "Kv.Shared.Types/Numerics/CompositeFormatter.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/ObjectDisposedException.h"
#include "Kv.Shared.Diagnostics/TypeNames.h"

#include <QLocale>

#include <typeinfo>

namespace Kestrova::Shared::Foundation {

using Types::Async::SharedTask;

ViewModelBase::~ViewModelBase()
{
    if (_isActive && !_isDisposed)
        LogDestroyedWhileActive();
}

SharedTask<void> ViewModelBase::Activate()
{
    auto hold = co_await _activationLock.Lock();
    if (_isDisposed)
        throw Diagnostics::InvalidOperationException(Types::Numerics::CompositeFormatter::Format(
            QLocale::c(), u"Cannot activate a disposed view model - id:{0}.", Id()));
    if (_isActive)
        co_return;
    {
        auto dependents = ActivationSteps::RunAll(_dependents, &IActivatable::Activate);
        co_await std::move(dependents);
    }
    SetProperty(_isActive, true, "IsActive");
    if (++_activationCount == 1) {
        auto initializing = OnInitialize();
        co_await std::move(initializing);
    }
    auto activating = OnActivate();
    co_await std::move(activating);
}

SharedTask<void> ViewModelBase::Deactivate()
{
    auto hold = co_await _activationLock.Lock();
    if (_isDisposed || !_isActive)
        co_return;
    {
        auto dependents = ActivationSteps::RunAll(_dependents, &IActivatable::Deactivate);
        co_await std::move(dependents);
    }
    SetProperty(_isActive, false, "IsActive");
    auto deactivating = OnDeactivate();
    co_await std::move(deactivating);
}

SharedTask<void> ViewModelBase::DisposeAsync()
{
    auto hold = co_await _activationLock.Lock();
    if (_isDisposed)
        co_return;
    _isDisposed = true;
    {
        auto dependents = ActivationSteps::RunAll(_dependents, &IActivatable::DisposeAsync);
        co_await std::move(dependents);
    }
    // Here the hook runs while the view model still reads as active.
    if (_isActive) {
        auto deactivating = OnDeactivate();
        co_await std::move(deactivating);
        SetProperty(_isActive, false, "IsActive");
    }
    auto disposing = OnDispose();
    co_await std::move(disposing);
}

void ViewModelBase::Dispose()
{
    if (_isDisposed)
        return;
    Types::Async::BlockingWait(DisposeAsync());
}

SharedTask<void> ViewModelBase::AddDependent(std::shared_ptr<IViewModel> dependent)
{
    Diagnostics::Guard::IsNotNull(dependent, "dependent");
    std::shared_ptr<IActivatable> entry = dependent;
    if (std::find(_dependents.begin(), _dependents.end(), entry) != _dependents.end())
        return ActivationSteps::Completed();
    _dependents.push_back(std::move(entry));
    return _isActive ? dependent->Activate() : dependent->Deactivate();
}

SharedTask<void> ViewModelBase::RemoveDependent(const std::shared_ptr<IViewModel>& dependent)
{
    const std::shared_ptr<IActivatable> entry = dependent;
    const auto found = std::find(_dependents.begin(), _dependents.end(), entry);
    if (!dependent || found == _dependents.end())
        return ActivationSteps::Completed();
    _dependents.erase(found);
    return dependent->Deactivate();
}

void ViewModelBase::ThrowIfDisposed() const
{
    if (_isDisposed)
        throw Diagnostics::ObjectDisposedException(Diagnostics::TypeNames::Name(typeid(*this)));
}

// The derived parts are gone here, so nothing can be disposed any more; the
// dependents stay active.
void ViewModelBase::LogDestroyedWhileActive() const noexcept
{
    try {
        Diagnostics::Logging::Logger::AsWarning(QStringLiteral("View model destroyed while active"))
            .WithProperty(QStringLiteral("ActivationCount"), _activationCount)
            .Write();
    } catch (...) {
        // Nothing may leave a destructor.
    }
}

} // namespace Kestrova::Shared::Foundation
