/*
 * Grants shared reads and one exclusive, re-entrant write, tracked by a read count per thread and
 * a writer id with a depth, with one mutex guarding that state. The blocking calls wait on a
 * condition variable until the state admits them, then return a releaser that undoes one
 * acquisition. A final release or Dispose changes the state under the mutex and then wakes all
 * waiters to test it again. Releasers keep a plain pointer to the lock, so the lock must outlive
 * them.
 */
#include "Kv.Shared.Document/DocumentLock.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

namespace Kestrova::Shared::Document {

DocumentLock::ReadReleaser DocumentLock::LockRead()
{
    const auto self = std::this_thread::get_id();
    std::unique_lock guard(_mutex);
    if (_disposed)
        return {};
    // A thread that already reads skips the wait: a waiting writer needs _readers empty, so the
    // two would otherwise block each other.
    if (_writer != self && !_readers.contains(self)) {
        // A waiting writer goes first, so readers cannot starve it.
        _changed.wait(guard, [&] { return _disposed || (_writeDepth == 0 && _waitingWriters == 0); });
        if (_disposed)
            return {};
    }
    ++_readers[self];
    return ReadReleaser(this, self);
}

DocumentLock::ReadReleaser DocumentLock::TryLockRead()
{
    const auto self = std::this_thread::get_id();
    std::lock_guard guard(_mutex);
    if (_disposed)
        return {};
    if (_writer != self && !_readers.contains(self) && (_writeDepth != 0 || _waitingWriters != 0))
        return {};
    ++_readers[self];
    return ReadReleaser(this, self);
}

DocumentLock::WriteReleaser DocumentLock::LockWrite()
{
    const auto self = std::this_thread::get_id();
    std::unique_lock guard(_mutex);
    if (_disposed)
        return {};
    // Tested before the read check below, so a writer that has also taken reads can still nest its
    // write.
    if (_writeDepth != 0 && _writer == self) {
        ++_writeDepth;
        return WriteReleaser(this);
    }
    if (_readers.contains(self))
        throw Diagnostics::InvalidOperationException(
            QStringLiteral("A thread that holds a read lock cannot take the write lock of the same document."));
    // Raised only after the throw above, so a refused call cannot leave the count up and hold back
    // new readers.
    ++_waitingWriters;
    _changed.wait(guard, [&] { return _disposed || (_writeDepth == 0 && _readers.empty()); });
    --_waitingWriters;
    if (_disposed) {
        _changed.notify_all();
        return {};
    }
    _writer = self;
    _writeDepth = 1;
    return WriteReleaser(this);
}

DocumentLock::WriteReleaser DocumentLock::TryLockWrite()
{
    const auto self = std::this_thread::get_id();
    std::lock_guard guard(_mutex);
    if (_disposed)
        return {};
    if (_writeDepth != 0 && _writer == self) {
        ++_writeDepth;
        return WriteReleaser(this);
    }
    // The caller's own read counts here too, giving an empty releaser where LockWrite throws.
    if (_writeDepth != 0 || !_readers.empty())
        return {};
    _writer = self;
    _writeDepth = 1;
    return WriteReleaser(this);
}

bool DocumentLock::IsWriteInProgress() const
{
    std::lock_guard guard(_mutex);
    return _writeDepth != 0;
}

bool DocumentLock::IsWriteHeldByCurrentThread() const
{
    std::lock_guard guard(_mutex);
    return _writeDepth != 0 && _writer == std::this_thread::get_id();
}

bool DocumentLock::IsReadHeldByCurrentThread() const
{
    std::lock_guard guard(_mutex);
    return _readers.contains(std::this_thread::get_id());
}

void DocumentLock::Dispose()
{
    {
        std::lock_guard guard(_mutex);
        _disposed = true;
    }
    _changed.notify_all();
}

bool DocumentLock::IsDisposed() const
{
    std::lock_guard guard(_mutex);
    return _disposed;
}

void DocumentLock::ReleaseRead(std::thread::id reader)
{
    {
        std::lock_guard guard(_mutex);
        const auto found = _readers.find(reader);
        if (found == _readers.end())
            return;
        // Two reads on one thread count 2: the first release leaves 1 and keeps the entry, the
        // second reaches 0 and erases it, so a writer can find _readers empty.
        if (--found->second != 0)
            return;
        _readers.erase(found);
    }
    _changed.notify_all();
}

void DocumentLock::ReleaseWrite()
{
    {
        std::lock_guard guard(_mutex);
        if (_writeDepth == 0 || --_writeDepth != 0)
            return;
        // LockRead compares _writer without checking the depth, so a stale id would let the former
        // writer read past waiting writers.
        _writer = {};
    }
    _changed.notify_all();
}

DocumentLock::ReadReleaser& DocumentLock::ReadReleaser::operator=(ReadReleaser&& other) noexcept
{
    if (this != &other) {
        // Gives back the read held so far; overwriting _lock first would leave its count raised.
        Dispose();
        _lock = std::exchange(other._lock, nullptr);
        _reader = other._reader;
    }
    return *this;
}

void DocumentLock::ReadReleaser::Dispose()
{
    if (auto* lock = std::exchange(_lock, nullptr))
        lock->ReleaseRead(_reader);
}

DocumentLock::WriteReleaser& DocumentLock::WriteReleaser::operator=(WriteReleaser&& other) noexcept
{
    if (this != &other) {
        Dispose();
        _lock = std::exchange(other._lock, nullptr);
    }
    return *this;
}

void DocumentLock::WriteReleaser::Dispose()
{
    if (auto* lock = std::exchange(_lock, nullptr))
        lock->ReleaseWrite();
}

} // namespace Kestrova::Shared::Document
