#pragma once

#include "Kv.Shared.Types/Async/ResumeContext.h"

#include <coroutine>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <stop_token>

namespace Kestrova::Shared::Types::Async {

// Lets at most max flows into a section at once; waiting flows are served
// strictly in the order they asked. A free slot is granted synchronously
// without allocating; a waiting flow continues inside the Release that
// hands it the slot (posted back when it waited on a UI thread).
//
//   co_await semaphore.Wait(stop);   // throws OperationCanceledException when stopped first
//   ...
//   semaphore.Release();             // exactly once per granted wait
//
// A section that runs on the thread pool anyway can ask for the slot on the
// UI thread, keeping its place in the order, yet continue on the pool when
// the slot comes later: Wait(stop, Continuation::OnThreadPool).
class AsyncSemaphore
{
public:
    class WaitAwaiter;

    // Where a wait granted by a later Release continues. A free slot always
    // continues inline, and a cancelled wait as AsCaptured.
    enum class Continuation {
        // Posted back to a UI thread it waited on, else inline in the Release.
        AsCaptured,
        // Posted to the thread pool: never back to a UI thread, and never
        // inside the Release, whose caller may still have work to finish.
        OnThreadPool,
    };

    // Throws ArgumentOutOfRangeException ("max") for 0.
    explicit AsyncSemaphore(std::uint32_t max);
    AsyncSemaphore(const AsyncSemaphore&) = delete;
    AsyncSemaphore& operator=(const AsyncSemaphore&) = delete;

    // Slots in use plus queued waits; a cancelled wait counts until a
    // release passes over it.
    std::uint32_t ReferenceCount() const;

    WaitAwaiter Wait() noexcept;
    // A token already cancelled ends the wait cancelled even when a slot is
    // free; cancelling while queued ends it at once.
    WaitAwaiter Wait(std::stop_token token) noexcept;
    WaitAwaiter Wait(std::stop_token token, Continuation continuation) noexcept;

    // Hands the slot to the oldest live waiter, or frees it; never raises
    // the free slots above max.
    void Release();

private:
    friend class WaitAwaiter;

    mutable std::mutex _mutex;
    // Null entries are cancelled waits, kept so they count until passed.
    std::deque<WaitAwaiter*> _waiters;
    std::uint32_t _max;
    std::uint32_t _count;
};

class AsyncSemaphore::WaitAwaiter
{
public:
    WaitAwaiter(AsyncSemaphore& semaphore, std::stop_token token,
                Continuation continuation = Continuation::AsCaptured) noexcept
        : _semaphore(semaphore)
        , _token(std::move(token))
        , _continuation(continuation)
    {
    }
    WaitAwaiter(const WaitAwaiter&) = delete;
    WaitAwaiter& operator=(const WaitAwaiter&) = delete;

    bool await_ready();
    bool await_suspend(std::coroutine_handle<> flow);
    void await_resume() const;

private:
    friend class AsyncSemaphore;

    enum class State { Pending, Queued, Granted, Canceled };

    struct Canceler
    {
        WaitAwaiter* awaiter;
        void operator()() const noexcept;
    };

    bool TryGrant();

    AsyncSemaphore& _semaphore;
    std::stop_token _token;
    Continuation _continuation;
    State _state = State::Pending;
    std::coroutine_handle<> _flow;
    ResumeContext _context;
    std::optional<std::stop_callback<Canceler>> _onStop;
};

} // namespace Kestrova::Shared::Types::Async
