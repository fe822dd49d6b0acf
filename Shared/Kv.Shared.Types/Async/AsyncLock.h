#pragma once

#include "Kv.Shared.Types/Async/AsyncSemaphore.h"
#include "Kv.Shared.Types/IDisposable.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <stop_token>
#include <unordered_map>

namespace Kestrova::Shared::Types::Async {

// AsyncLock<> is the mutual-exclusion lock of asynchronous code;
// AsyncLock<TKey> holds one AsyncLock<> per key.
template <typename TKey = void>
class AsyncLock;

// A semaphore with one slot: FIFO, not reentrant, no owner, cancellable
// only while queued. A free lock is granted synchronously and allocates
// nothing.
//
//   auto releaser = co_await _locker.Lock();   // released at scope end
template <>
class AsyncLock<void>
{
public:
    class Releaser;
    class LockAwaiter;

    AsyncLock() = default;
    AsyncLock(const AsyncLock&) = delete;
    AsyncLock& operator=(const AsyncLock&) = delete;

    // 1 while held, plus the queued requests (cancelled ones until passed).
    std::uint32_t ReferenceCount() const { return _semaphore.ReferenceCount(); }

    LockAwaiter Lock() noexcept;
    LockAwaiter Lock(std::stop_token token) noexcept;
    // onRelease runs after the lock is released, when the next request may
    // already hold it. An empty onRelease fails the request with
    // ArgumentNullException ("onRelease") and leaves the lock alone.
    LockAwaiter Lock(std::function<void()> onRelease) noexcept;
    LockAwaiter Lock(std::function<void()> onRelease, std::stop_token token) noexcept;

private:
    AsyncSemaphore _semaphore{1};
};

// Gives the lock back on the first Dispose or on destruction; a second
// Dispose does nothing. Move-only: exactly one owner releases.
class AsyncLock<void>::Releaser final : public IDisposable
{
public:
    Releaser() = default;
    Releaser(Releaser&& other) noexcept;
    Releaser& operator=(Releaser&& other) noexcept;
    Releaser(const Releaser&) = delete;
    Releaser& operator=(const Releaser&) = delete;
    ~Releaser() override;

    void Dispose() override;
    bool IsHeld() const noexcept { return _semaphore != nullptr; }

private:
    friend class LockAwaiter;
    Releaser(AsyncSemaphore* semaphore, std::function<void()> onRelease) noexcept
        : _semaphore(semaphore)
        , _onRelease(std::move(onRelease))
    {
    }

    AsyncSemaphore* _semaphore = nullptr;
    std::function<void()> _onRelease;
};

class AsyncLock<void>::LockAwaiter
{
public:
    LockAwaiter(AsyncSemaphore& semaphore, std::stop_token token, std::function<void()> onRelease,
                bool needsCallback) noexcept
        : _semaphore(semaphore)
        , _wait(semaphore, std::move(token))
        , _onRelease(std::move(onRelease))
        , _missingCallback(needsCallback && !_onRelease)
    {
    }

    bool await_ready() { return _missingCallback || _wait.await_ready(); }
    bool await_suspend(std::coroutine_handle<> flow) { return _wait.await_suspend(flow); }
    Releaser await_resume();

private:
    AsyncSemaphore& _semaphore;
    AsyncSemaphore::WaitAwaiter _wait;
    std::function<void()> _onRelease;
    bool _missingCallback;
};

// One AsyncLock<> per key: requests on one key are serialised, different
// keys run freely. Keys compare with std::equal_to (QString: ordinal,
// case-sensitive).
//
// A key's lock is never removed once created, so the table grows by one
// lock for every distinct key ever locked, for the life of this object.
// Keep keys bounded (files, pages), never per request.
template <typename TKey>
class AsyncLock
{
public:
    AsyncLock() = default;
    AsyncLock(const AsyncLock&) = delete;
    AsyncLock& operator=(const AsyncLock&) = delete;

    AsyncLock<>::LockAwaiter Lock(const TKey& key) { return Locker(key).Lock(); }
    AsyncLock<>::LockAwaiter Lock(const TKey& key, std::stop_token token) { return Locker(key).Lock(std::move(token)); }

    // 0 for a key never locked.
    std::uint32_t GetReferenceCount(const TKey& key) const
    {
        std::lock_guard lock(_mutex);
        auto it = _lockers.find(key);
        return it == _lockers.end() ? 0 : it->second.ReferenceCount();
    }

private:
    // Only the lookup runs under the table's guard, never a wait, so a held
    // key does not block the others. Entries never move: the returned lock
    // stays valid.
    AsyncLock<>& Locker(const TKey& key)
    {
        std::lock_guard lock(_mutex);
        return _lockers.try_emplace(key).first->second;
    }

    mutable std::mutex _mutex;
    std::unordered_map<TKey, AsyncLock<>> _lockers;
};

} // namespace Kestrova::Shared::Types::Async
