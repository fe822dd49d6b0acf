/*
 * Counts free slots and keeps suspended waits in a queue of pointers to their awaiters. A wait
 * takes a slot in await_ready or await_suspend, or stays queued until Release or its stop callback
 * continues it. Both decide under the semaphore's mutex, so only one of them wins, and
 * await_resume turns the outcome into a return or an exception.
 */
#include "Kv.Shared.Types/Async/AsyncSemaphore.h"

#include "Kv.Shared.Types/Async/OperationCanceledException.h"

#include "Kv.Shared.Diagnostics/Guard.h"

#include <algorithm>

namespace Kestrova::Shared::Types::Async {

AsyncSemaphore::AsyncSemaphore(std::uint32_t max)
    : _max(max)
    , _count(max)
{
    Diagnostics::Guard::IsPositive(max, u"max", u"Must be greater than zero.");
}

std::uint32_t AsyncSemaphore::ReferenceCount() const
{
    std::lock_guard lock(_mutex);
    // With max 3, two slots free and no waits this is 0 - 2 + 3 = 1; the unsigned step below zero
    // wraps and the addition wraps back.
    return static_cast<std::uint32_t>(_waiters.size()) - _count + _max;
}

AsyncSemaphore::WaitAwaiter AsyncSemaphore::Wait() noexcept
{
    return WaitAwaiter(*this, {});
}

AsyncSemaphore::WaitAwaiter AsyncSemaphore::Wait(std::stop_token token) noexcept
{
    return WaitAwaiter(*this, std::move(token));
}

AsyncSemaphore::WaitAwaiter AsyncSemaphore::Wait(std::stop_token token, Continuation continuation) noexcept
{
    return WaitAwaiter(*this, std::move(token), continuation);
}

void AsyncSemaphore::Release()
{
    WaitAwaiter* next = nullptr;
    std::coroutine_handle<> flow;
    ResumeContext context;
    Continuation continuation = Continuation::AsCaptured;
    {
        std::lock_guard lock(_mutex);
        // Cancelled waits are null: from [null, A] both entries are popped and A is chosen, while
        // a queue of nulls just empties and the slot is freed below.
        while (!_waiters.empty() && next == nullptr) {
            next = _waiters.front();
            _waiters.pop_front();
        }
        if (next == nullptr) {
            if (_count < _max)
                ++_count;
            return;
        }
        // Decided under the guard, so a cancellation arriving now loses.
        next->_state = WaitAwaiter::State::Granted;
        // Copied out because the awaiter may be gone once its flow runs. _count is left alone: the
        // slot changes hands without becoming free, so a new request cannot take it.
        flow = next->_flow;
        context = next->_context;
        continuation = next->_continuation;
    }
    if (continuation == Continuation::OnThreadPool)
        ResumeContext::PostToThreadPool([flow] { flow.resume(); });
    else
        context.Resume(flow);
}

bool AsyncSemaphore::WaitAwaiter::TryGrant()
{
    // Queued waits need no check: they queue only at _count 0, and Release raises it only once the
    // queue is empty.
    if (_semaphore._count == 0)
        return false;
    --_semaphore._count;
    _state = State::Granted;
    return true;
}

bool AsyncSemaphore::WaitAwaiter::await_ready()
{
    if (_token.stop_requested()) {
        _state = State::Canceled;
        return true;
    }
    std::lock_guard lock(_semaphore._mutex);
    return TryGrant();
}

bool AsyncSemaphore::WaitAwaiter::await_suspend(std::coroutine_handle<> flow)
{
    _flow = flow;
    _context = ResumeContext::Capture();
    // Registered before the wait is queued: once queued, another thread may
    // continue (and end) this flow at any moment.
    if (_token.stop_possible())
        _onStop.emplace(_token, Canceler{this});
    std::lock_guard lock(_semaphore._mutex);
    // A stop that came before registration has run the callback by now and left Canceled;
    // returning false lets await_resume throw.
    if (_state == State::Canceled || TryGrant())
        return false;
    _semaphore._waiters.push_back(this);
    _state = State::Queued;
    return true;
}

void AsyncSemaphore::WaitAwaiter::await_resume() const
{
    if (_state == State::Canceled)
        throw OperationCanceledException();
}

void AsyncSemaphore::WaitAwaiter::Canceler::operator()() const noexcept
{
    auto& semaphore = awaiter->_semaphore;
    {
        std::lock_guard lock(semaphore._mutex);
        if (awaiter->_state == State::Pending) {
            // Stopped while suspending: await_suspend sees it and goes on.
            awaiter->_state = State::Canceled;
            return;
        }
        // Already granted: the flow goes on with its slot and the stop has no effect.
        if (awaiter->_state != State::Queued)
            return;
        std::replace(semaphore._waiters.begin(), semaphore._waiters.end(), awaiter, static_cast<WaitAwaiter*>(nullptr));
        awaiter->_state = State::Canceled;
    }
    // Nobody else touches a cancelled, unqueued awaiter; it may be gone
    // once its flow continues.
    const auto flow = awaiter->_flow;
    const auto context = awaiter->_context;
    context.Resume(flow);
}

} // namespace Kestrova::Shared::Types::Async
