#pragma once

#include "Kv.Shared.Services/Threading/IThreadDispatcher.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <exception>
#include <functional>

class QObject;

namespace Kestrova::Services {

// Runs work on the UI thread of one window. Unlike the thread dispatcher it
// has no priorities, and by default it posts even on the UI thread, so the
// work runs after the UI work in progress.
//
//   uiThread->Invoke([this] { SetTitle(name); });
//   co_await uiThread->InvokeAsync([this] { return Measure(); });
//
// The forms "of T" are the template, chosen by what the work returns.
class IUIThreadService
{
public:
    using Action = std::function<void()>;
    using AsyncAction = std::function<Shared::Types::Async::SharedTask<void>()>;

    virtual ~IUIThreadService() = default;

    // The object whose thread work is posted to; null for none.
    virtual QObject* SynchronizationContext() const = 0;
    virtual bool IsUIThread() const = 0;
    // Raised with the error of work posted by Invoke.
    virtual const Shared::Types::Framework::Event<std::exception_ptr>& UnhandledException() const = 0;

    // A null action does nothing.
    virtual void Invoke(Action action, bool ignoreCurrentThread = true) = 0;
    // A null action throws ArgumentNullException ("action") before queuing.
    virtual Shared::Types::Async::SharedTask<void> InvokeAsync(Action action, bool ignoreCurrentThread = true) = 0;
    virtual Shared::Types::Async::SharedTask<void> InvokeAsync(AsyncAction action, bool ignoreCurrentThread = true) = 0;

    // A null function throws ArgumentNullException ("function").
    template <Shared::Services::Threading::Detail::Callable F>
    auto InvokeAsync(F&& function, bool ignoreCurrentThread = true)
    {
        using R = std::invoke_result_t<std::decay_t<F>&>;
        constexpr bool returnsValue = !std::is_void_v<R> && !std::same_as<R, Shared::Types::Async::SharedTask<void>>;
        if constexpr (requires { function == nullptr; }) {
            if (function == nullptr)
                Shared::Diagnostics::Guard::IsNotNull(nullptr, returnsValue ? "function" : "action");
        }
        return Shared::Services::Threading::Detail::Dispatch(
            std::forward<F>(function),
            [&](Action action) { return InvokeAsync(std::move(action), ignoreCurrentThread); },
            [&](AsyncAction action) { return InvokeAsync(std::move(action), ignoreCurrentThread); });
    }
};

// The service as a UIThreadGuard's post: on the UI thread the work runs at
// once, elsewhere it is queued to it.
//
//   _uiGuard.Run(UIThreadPost(*_uiThreadService), [](TitleBarViewModel& self) { ... });
inline auto UIThreadPost(IUIThreadService& service)
{
    return [&service](IUIThreadService::Action action) { service.Invoke(std::move(action), false); };
}

} // namespace Kestrova::Services
