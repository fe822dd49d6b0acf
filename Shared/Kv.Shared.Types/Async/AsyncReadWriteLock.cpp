/*
 * Grants shared or exclusive holds through one signed counter and two queues. An awaiter tries for
 * the lock in await_ready and again in await_suspend, and queues itself only if both fail. Its
 * Releaser later reports back to the lock, which hands the hold straight to queued flows instead
 * of letting them compete for it.
 */
#include "Kv.Shared.Types/Async/AsyncReadWriteLock.h"

#include <utility>

namespace Kestrova::Shared::Types::Async {

AsyncReadWriteLock::LockAwaiter AsyncReadWriteLock::LockRead() noexcept
{
    return LockAwaiter(*this, false);
}

AsyncReadWriteLock::LockAwaiter AsyncReadWriteLock::LockWrite() noexcept
{
    return LockAwaiter(*this, true);
}

// The state is updated under the guard before a waiter is continued, and
// waiters are continued after the guard is left: continued code may use the
// lock again at once, and no guard is held while foreign code runs.
void AsyncReadWriteLock::OnReaderRelease()
{
    LockAwaiter* writer = nullptr;
    {
        std::lock_guard lock(_mutex);
        --_status;
        // The last reader passes the lock on without it being seen free: with two readers and a
        // queued writer _status goes 2, 1, 0, -1, the last two steps under one guard. Waiting
        // readers need no look here, since they queue only while a writer holds or waits.
        if (_status == 0 && !_waitingWriters.empty()) {
            _status = -1;
            writer = _waitingWriters.front();
            _waitingWriters.pop_front();
        }
    }
    if (writer != nullptr) {
        const auto flow = writer->_flow;
        const auto context = writer->_context;
        context.Resume(flow);
    }
}

void AsyncReadWriteLock::OnWriterRelease()
{
    LockAwaiter* writer = nullptr;
    std::vector<LockAwaiter*> readers;
    {
        std::lock_guard lock(_mutex);
        if (!_waitingWriters.empty()) {
            // _status stays -1, as one writer follows another.
            writer = _waitingWriters.front();
            _waitingWriters.pop_front();
        } else if (!_waitingReaders.empty()) {
            // Counts the whole batch before any of it runs: three waiting readers set 3, and their
            // three releases bring it back to 0.
            _status = static_cast<std::int32_t>(_waitingReaders.size());
            readers.swap(_waitingReaders);
        } else {
            _status = 0;
        }
    }
    if (writer != nullptr) {
        const auto flow = writer->_flow;
        const auto context = writer->_context;
        context.Resume(flow);
    }
    for (auto* reader : readers) {
        const auto flow = reader->_flow;
        const auto context = reader->_context;
        context.ResumeOnThreadPool(flow);
    }
}

bool AsyncReadWriteLock::LockAwaiter::TryGrant()
{
    if (_writer) {
        if (_lock._status != 0)
            return false;
        _lock._status = -1;
        return true;
    }
    if (_lock._status < 0 || !_lock._waitingWriters.empty())
        return false;
    ++_lock._status;
    return true;
}

bool AsyncReadWriteLock::LockAwaiter::await_ready()
{
    std::lock_guard lock(_lock._mutex);
    return TryGrant();
}

bool AsyncReadWriteLock::LockAwaiter::await_suspend(std::coroutine_handle<> flow)
{
    _flow = flow;
    _context = ResumeContext::Capture();
    std::lock_guard lock(_lock._mutex);
    // The lock may have come free since await_ready; queuing on a free lock would leave no release
    // to wake this flow.
    if (TryGrant())
        return false;
    if (_writer)
        _lock._waitingWriters.push_back(this);
    else
        _lock._waitingReaders.push_back(this);
    return true;
}

AsyncReadWriteLock::Releaser::Releaser(Releaser&& other) noexcept
    : _toRelease(std::exchange(other._toRelease, nullptr))
    , _writer(other._writer)
{
}

AsyncReadWriteLock::Releaser& AsyncReadWriteLock::Releaser::operator=(Releaser&& other) noexcept
{
    if (this != &other) {
        Dispose();
        _toRelease = std::exchange(other._toRelease, nullptr);
        _writer = other._writer;
    }
    return *this;
}

void AsyncReadWriteLock::Releaser::Dispose()
{
    auto* toRelease = std::exchange(_toRelease, nullptr);
    if (toRelease == nullptr)
        return;
    if (_writer)
        toRelease->OnWriterRelease();
    else
        toRelease->OnReaderRelease();
}

} // namespace Kestrova::Shared::Types::Async
