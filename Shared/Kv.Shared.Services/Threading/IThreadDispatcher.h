#pragma once

#include "Kv.Shared.Services/Threading/Enums.h"
#include "Kv.Shared.Services/Threading/ManualResetEvent.h"

#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace Kestrova::Shared::Services::Threading {

namespace Detail {

template <typename T>
struct IsSharedTask : std::false_type
{
};
template <typename T>
struct IsSharedTask<Types::Async::SharedTask<T>> : std::true_type
{
};

template <typename T>
Types::Async::SharedTask<T> TakeResult(Types::Async::SharedTask<void> done, std::shared_ptr<std::optional<T>> slot)
{
    co_await done;
    co_return std::move(**slot);
}

template <typename T, typename F>
Types::Async::SharedTask<void> StoreResult(F work, std::shared_ptr<std::optional<T>> slot)
{
    auto running = work();
    slot->emplace(co_await running);
}

// Work of any kind as the two forms the dispatchers run: an action, or an
// asynchronous function; a value is carried beside it into the result.
template <typename F, typename Run, typename RunAsync>
auto Dispatch(F&& work, Run&& run, RunAsync&& runAsync)
{
    using Work = std::decay_t<F>;
    using R = std::invoke_result_t<Work&>;
    if constexpr (std::is_void_v<R>) {
        return run(std::function<void()>(std::forward<F>(work)));
    } else if constexpr (std::same_as<R, Types::Async::SharedTask<void>>) {
        return runAsync(std::function<Types::Async::SharedTask<void>()>(std::forward<F>(work)));
    } else if constexpr (IsSharedTask<R>::value) {
        using T = typename R::value_type;
        auto slot = std::make_shared<std::optional<T>>();
        auto done = runAsync(std::function<Types::Async::SharedTask<void>()>(
            [slot, work = Work(std::forward<F>(work))] { return StoreResult<T>(work, slot); }));
        return TakeResult<T>(std::move(done), std::move(slot));
    } else {
        auto slot = std::make_shared<std::optional<R>>();
        auto done = run(std::function<void()>([slot, work = Work(std::forward<F>(work))]() mutable {
            slot->emplace(work());
        }));
        return TakeResult<R>(std::move(done), std::move(slot));
    }
}

template <typename F>
concept Callable = std::invocable<std::decay_t<F>&> && !std::same_as<std::decay_t<F>, std::function<void()>> &&
                   !std::same_as<std::decay_t<F>, std::function<Types::Async::SharedTask<void>()>>;

} // namespace Detail

// Moves work onto the UI thread of the main window, or off it onto the
// thread pool, from any thread. One per process.
//
//   co_await dispatcher->RunOnUIAsync([&] { label->SetText(text); });
//   int pages = co_await dispatcher->RunInBackgroundAsync([&] { return Count(); });
//
// The awaited forms hand failures to the awaiter; the fire-and-forget
// forms log them ("Uncaught exception during a Fire-and-Forget operation")
// and raise UnhandledException, never rethrow. The forms "of T" are the
// templates, chosen by what the work returns (a value, a SharedTask<T>).
class IThreadDispatcher
{
public:
    using Action = std::function<void()>;
    using AsyncAction = std::function<Types::Async::SharedTask<void>()>;

    virtual ~IThreadDispatcher() = default;

    virtual Types::Async::SharedTask<void> RunOnUIAsync(AsyncAction asyncFunction,
                                                        UIPriority priority = UIPriority::Normal,
                                                        bool allowImmediateExecution = true) = 0;
    virtual Types::Async::SharedTask<void> RunOnUIAsync(Action action, UIPriority priority = UIPriority::Normal,
                                                        bool allowImmediateExecution = true) = 0;
    virtual Types::Async::SharedTask<void> RunInBackgroundAsync(AsyncAction asyncFunction,
                                                                bool allowImmediateExecution = false) = 0;
    virtual Types::Async::SharedTask<void> RunInBackgroundAsync(Action action,
                                                                bool allowImmediateExecution = false) = 0;
    virtual void FireOnUIAndForget(AsyncAction asyncFunction, UIPriority priority = UIPriority::Normal,
                                   bool allowImmediateExecution = false) = 0;
    virtual void FireOnUIAndForget(Action action, UIPriority priority = UIPriority::Normal,
                                   bool allowImmediateExecution = false) = 0;
    // Off the UI thread: blocks until the UI thread has run the action
    // (resetEvent, owned by the caller, is reset, then set when it ends).
    // On the UI thread: runs it inline. Never call it from a thread the UI
    // thread is waiting for.
    virtual void FireOnUIAndBlock(ManualResetEvent& resetEvent, Action action) = 0;
    virtual void FireInBackgroundAndForget(AsyncAction asyncFunction) = 0;
    virtual void FireInBackgroundAndForget(Action action) = 0;
    virtual bool IsOnUIThread() const = 0;
    virtual const Types::Framework::Event<std::exception_ptr>& UnhandledException() const = 0;

    template <Detail::Callable F>
    auto RunOnUIAsync(F&& work, UIPriority priority = UIPriority::Normal, bool allowImmediateExecution = true)
    {
        return Detail::Dispatch(
            std::forward<F>(work),
            [&](Action action) { return RunOnUIAsync(std::move(action), priority, allowImmediateExecution); },
            [&](AsyncAction function) { return RunOnUIAsync(std::move(function), priority, allowImmediateExecution); });
    }

    template <Detail::Callable F>
    auto RunInBackgroundAsync(F&& work, bool allowImmediateExecution = false)
    {
        return Detail::Dispatch(
            std::forward<F>(work),
            [&](Action action) { return RunInBackgroundAsync(std::move(action), allowImmediateExecution); },
            [&](AsyncAction function) { return RunInBackgroundAsync(std::move(function), allowImmediateExecution); });
    }

    template <Detail::Callable F>
        requires std::is_void_v<std::invoke_result_t<std::decay_t<F>&>> ||
                 std::same_as<std::invoke_result_t<std::decay_t<F>&>, Types::Async::SharedTask<void>>
    void FireOnUIAndForget(F&& work, UIPriority priority = UIPriority::Normal, bool allowImmediateExecution = false)
    {
        if constexpr (std::is_void_v<std::invoke_result_t<std::decay_t<F>&>>)
            FireOnUIAndForget(Action(std::forward<F>(work)), priority, allowImmediateExecution);
        else
            FireOnUIAndForget(AsyncAction(std::forward<F>(work)), priority, allowImmediateExecution);
    }

    template <Detail::Callable F>
        requires std::is_void_v<std::invoke_result_t<std::decay_t<F>&>> ||
                 std::same_as<std::invoke_result_t<std::decay_t<F>&>, Types::Async::SharedTask<void>>
    void FireInBackgroundAndForget(F&& work)
    {
        if constexpr (std::is_void_v<std::invoke_result_t<std::decay_t<F>&>>)
            FireInBackgroundAndForget(Action(std::forward<F>(work)));
        else
            FireInBackgroundAndForget(AsyncAction(std::forward<F>(work)));
    }
};

} // namespace Kestrova::Shared::Services::Threading
