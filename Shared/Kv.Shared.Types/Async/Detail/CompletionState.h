#pragma once

#include "Kv.Shared.Types/Async/ResumeContext.h"

#include <atomic>
#include <coroutine>
#include <exception>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

namespace Kestrova::Shared::Types::Async::Detail {

// One flow waiting for a completion. It lives in the waiting coroutine's
// frame, so waiting allocates nothing.
struct CompletionWaiter
{
    std::coroutine_handle<> flow;
    ResumeContext context;
    CompletionWaiter* next = nullptr;
};

enum class CompletionStatus { Pending, Succeeded, Faulted, Canceled };

// The state behind a completion source and its tasks: completes once, with
// a value, an error or as cancelled, and then continues every waiting flow
// in the order it began to wait.
class CompletionStateBase
{
public:
    CompletionStatus Status() const noexcept { return _status.load(std::memory_order_acquire); }
    bool IsCompleted() const noexcept { return Status() != CompletionStatus::Pending; }

    // False when already complete: the caller continues at once instead.
    bool TryAdd(CompletionWaiter* waiter);

    bool TrySetException(std::exception_ptr error);
    bool TrySetCanceled();

protected:
    CompletionStateBase() = default;
    // A failure no flow ever read is handed to the process's handler of
    // unobserved task failures (SetUnobservedTaskFailureHandler).
    ~CompletionStateBase();

    template <typename Store>
    bool TryComplete(CompletionStatus status, Store&& store)
    {
        CompletionWaiter* waiters = nullptr;
        {
            std::lock_guard lock(_mutex);
            if (_status.load(std::memory_order_relaxed) != CompletionStatus::Pending)
                return false;
            store();
            _status.store(status, std::memory_order_release);
            waiters = std::exchange(_head, nullptr);
            _tail = nullptr;
        }
        ResumeAll(waiters);
        return true;
    }

    // Rethrows the error of a faulted or cancelled completion.
    void ThrowIfFailed() const;

private:
    static void ResumeAll(CompletionWaiter* waiters);

    std::mutex _mutex;
    std::atomic<CompletionStatus> _status{CompletionStatus::Pending};
    std::exception_ptr _error;
    // Whether a flow has read the error.
    mutable std::atomic<bool> _observed{false};
    CompletionWaiter* _head = nullptr;
    CompletionWaiter* _tail = nullptr;
};

template <typename T>
class CompletionState final : public CompletionStateBase
{
public:
    template <typename U>
    bool TrySetResult(U&& value)
    {
        return TryComplete(CompletionStatus::Succeeded, [&] { _value.emplace(std::forward<U>(value)); });
    }

    // A copy for each awaiter; the stored value never changes once set.
    T Result() const
    {
        ThrowIfFailed();
        return *_value;
    }

private:
    std::optional<T> _value;
};

template <>
class CompletionState<void> final : public CompletionStateBase
{
public:
    bool TrySetResult()
    {
        return TryComplete(CompletionStatus::Succeeded, [] {});
    }

    void Result() const { ThrowIfFailed(); }
};

} // namespace Kestrova::Shared::Types::Async::Detail
