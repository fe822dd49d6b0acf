#pragma once

#include "Kv.Shared.Types/IDisposable.h"

#include <atomic>
#include <functional>

namespace Kestrova::Shared::Types::Disposable {

// Runs its action the first time it is disposed, or on destruction if it
// never was. Lock releasers and scope guards:
//
//   DisposableAction release([&] { _busy = false; });
//
// Exactly once even when two threads dispose it at the same moment; an
// action that throws is not run again, and its error reaches the first
// Dispose (a destructor logs it instead).
class DisposableAction : public IDisposable
{
public:
    // Throws ArgumentNullException ("action") for an empty action.
    explicit DisposableAction(std::function<void()> action);
    DisposableAction(DisposableAction&& other) noexcept;
    DisposableAction& operator=(DisposableAction&&) = delete;
    DisposableAction(const DisposableAction&) = delete;
    DisposableAction& operator=(const DisposableAction&) = delete;
    ~DisposableAction() override;

    void Dispose() override;
    bool IsDisposed() const noexcept { return _isDisposed.load(std::memory_order_acquire); }

private:
    std::function<void()> _action;
    std::atomic<bool> _isDisposed{false};
};

} // namespace Kestrova::Shared::Types::Disposable
