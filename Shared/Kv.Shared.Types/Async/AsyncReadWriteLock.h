#pragma once

#include "Kv.Shared.Types/Async/ResumeContext.h"
#include "Kv.Shared.Types/IDisposable.h"

#include <coroutine>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace Kestrova::Shared::Types::Async {

// Many readers or one writer, writers preferred: once a writer waits, new
// readers wait too; a releasing writer hands over to the next writer before
// any reader; waiting readers are admitted together. Immediate grants are
// synchronous and allocate nothing. A waiting writer continues inside the
// release that admits it; waiting readers continue on the thread pool (or
// their UI thread). Not reentrant, no time-out, no cancellation.
//
//   auto read = co_await _lock.LockRead();
class AsyncReadWriteLock
{
public:
    class Releaser;
    class LockAwaiter;

    AsyncReadWriteLock() = default;
    AsyncReadWriteLock(const AsyncReadWriteLock&) = delete;
    AsyncReadWriteLock& operator=(const AsyncReadWriteLock&) = delete;

    LockAwaiter LockRead() noexcept;
    LockAwaiter LockWrite() noexcept;

private:
    void OnReaderRelease();
    void OnWriterRelease();

    std::mutex _mutex;
    std::deque<LockAwaiter*> _waitingWriters;
    std::vector<LockAwaiter*> _waitingReaders;
    // 0: free; -1: one writer; n > 0: n readers.
    std::int32_t _status = 0;
};

// Ends one read or write hold on the first Dispose or on destruction; a
// second Dispose does nothing. A default-constructed releaser holds nothing.
class AsyncReadWriteLock::Releaser final : public IDisposable
{
public:
    Releaser() = default;
    Releaser(Releaser&& other) noexcept;
    Releaser& operator=(Releaser&& other) noexcept;
    Releaser(const Releaser&) = delete;
    Releaser& operator=(const Releaser&) = delete;
    ~Releaser() override { Dispose(); }

    void Dispose() override;
    bool IsWriter() const noexcept { return _writer; }

private:
    friend class LockAwaiter;
    Releaser(AsyncReadWriteLock* toRelease, bool writer) noexcept
        : _toRelease(toRelease)
        , _writer(writer)
    {
    }

    AsyncReadWriteLock* _toRelease = nullptr;
    bool _writer = false;
};

class AsyncReadWriteLock::LockAwaiter
{
public:
    LockAwaiter(AsyncReadWriteLock& lock, bool writer) noexcept
        : _lock(lock)
        , _writer(writer)
    {
    }
    LockAwaiter(const LockAwaiter&) = delete;
    LockAwaiter& operator=(const LockAwaiter&) = delete;

    bool await_ready();
    bool await_suspend(std::coroutine_handle<> flow);
    Releaser await_resume() const noexcept { return Releaser(&_lock, _writer); }

private:
    friend class AsyncReadWriteLock;

    bool TryGrant();

    AsyncReadWriteLock& _lock;
    bool _writer;
    std::coroutine_handle<> _flow;
    ResumeContext _context;
};

} // namespace Kestrova::Shared::Types::Async
