#pragma once

#include "Kv.Shared.Types/Async/Detail/CompletionState.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace Kestrova::Shared::Types::Async {

template <typename T = void>
class SharedTask;

namespace Detail {

template <typename T>
class SharedTaskPromise;

} // namespace Detail

// An asynchronous operation that any number of flows may await, from any
// thread: each awaiter gets a copy of the result, or the error rethrown;
// a cancelled task throws OperationCanceledException. A waiting flow
// continues as ResumeContext says.
//
// Also a coroutine type: a coroutine returning SharedTask<T> starts at once,
// runs on without being awaited, and frees itself when it ends. Use it for
// work that may finish on another thread than the one awaiting it
// (QCoro::Task must be awaited on the thread it completes on).
//
//   SharedTask<int> CountAsync(std::stop_token stop) { co_await ResumeOnThreadPool(); co_return Count(stop); }
template <typename T>
class SharedTask
{
public:
    using promise_type = Detail::SharedTaskPromise<T>;
    using value_type = T;

    SharedTask() = default;
    explicit SharedTask(std::shared_ptr<Detail::CompletionState<T>> state) noexcept
        : _state(std::move(state))
    {
    }

    // False for a default-constructed task, which has no operation behind it.
    bool IsValid() const noexcept { return _state != nullptr; }
    bool IsCompleted() const noexcept { return _state && _state->IsCompleted(); }
    bool IsCompletedSuccessfully() const noexcept { return Is(Detail::CompletionStatus::Succeeded); }
    bool IsFaulted() const noexcept { return Is(Detail::CompletionStatus::Faulted); }
    bool IsCanceled() const noexcept { return Is(Detail::CompletionStatus::Canceled); }

    class Awaiter
    {
    public:
        explicit Awaiter(std::shared_ptr<Detail::CompletionState<T>> state) noexcept
            : _state(std::move(state))
        {
        }

        bool await_ready() const noexcept { return _state->IsCompleted(); }

        bool await_suspend(std::coroutine_handle<> flow)
        {
            _waiter.flow = flow;
            _waiter.context = ResumeContext::Capture();
            return _state->TryAdd(&_waiter);
        }

        T await_resume() const { return _state->Result(); }

    private:
        std::shared_ptr<Detail::CompletionState<T>> _state;
        Detail::CompletionWaiter _waiter;
    };

    // Awaiting an invalid task is a programming error.
    Awaiter operator co_await() const noexcept { return Awaiter(_state); }

private:
    bool Is(Detail::CompletionStatus status) const noexcept { return _state && _state->Status() == status; }

    std::shared_ptr<Detail::CompletionState<T>> _state;
};

namespace Detail {

template <typename T>
class SharedTaskPromiseBase
{
public:
    SharedTask<T> get_return_object() { return SharedTask<T>(_state); }
    std::suspend_never initial_suspend() const noexcept { return {}; }

    // Completes the task after the coroutine's locals are gone and its
    // frame is freed, so awaiters never see a half-finished coroutine.
    struct FinalAwaiter
    {
        bool await_ready() const noexcept { return false; }

        template <typename Promise>
        void await_suspend(std::coroutine_handle<Promise> coroutine) const noexcept
        {
            coroutine.promise().Finish(coroutine);
        }

        void await_resume() const noexcept {}
    };

    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { _error = std::current_exception(); }

protected:
    std::shared_ptr<CompletionState<T>> _state = std::make_shared<CompletionState<T>>();
    std::exception_ptr _error;
};

template <typename T>
class SharedTaskPromise final : public SharedTaskPromiseBase<T>
{
public:
    template <typename U>
    void return_value(U&& value)
    {
        _value.emplace(std::forward<U>(value));
    }

    void Finish(std::coroutine_handle<SharedTaskPromise> coroutine) noexcept
    {
        auto state = std::move(this->_state);
        if (auto error = std::move(this->_error)) {
            coroutine.destroy();
            state->TrySetException(std::move(error));
            return;
        }
        T value = std::move(*_value);
        coroutine.destroy();
        state->TrySetResult(std::move(value));
    }

private:
    std::optional<T> _value;
};

template <>
class SharedTaskPromise<void> final : public SharedTaskPromiseBase<void>
{
public:
    void return_void() noexcept {}

    void Finish(std::coroutine_handle<SharedTaskPromise> coroutine) noexcept
    {
        auto state = std::move(_state);
        auto error = std::move(_error);
        coroutine.destroy();
        if (error)
            state->TrySetException(std::move(error));
        else
            state->TrySetResult();
    }
};

} // namespace Detail

} // namespace Kestrova::Shared::Types::Async
