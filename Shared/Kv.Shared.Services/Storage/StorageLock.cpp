/*
 * Blocks callers on one condition variable and hands back a disposable that ends the hold. The
 * counters change under the mutex, and a release wakes all waiters, because readers and writers
 * wait there for different conditions.
 */
#include "Kv.Shared.Services/Storage/StorageLock.h"

#include "Kv.Shared.Types/Disposable/DisposableAction.h"

namespace Kestrova::Shared::Services::Storage {

using Types::Disposable::DisposableAction;

std::shared_ptr<StorageLock> StorageLock::Create()
{
    return std::shared_ptr<StorageLock>(new StorageLock());
}

std::shared_ptr<Types::IDisposable> StorageLock::Read()
{
    std::unique_lock lock(_mutex);
    // Waiting writers hold new readers back too, so a steady flow of readers cannot starve a
    // writer.
    _changed.wait(lock, [this] { return !_writer && _waitingWriters == 0; });
    ++_readers;
    return std::make_shared<DisposableAction>([self = shared_from_this()] { self->ReleaseRead(); });
}

std::shared_ptr<Types::IDisposable> StorageLock::Write()
{
    std::unique_lock lock(_mutex);
    ++_waitingWriters;
    _changed.wait(lock, [this] { return !_writer && _readers == 0; });
    --_waitingWriters;
    _writer = true;
    // The releaser's self keeps the lock alive until the hold ends.
    return std::make_shared<DisposableAction>([self = shared_from_this()] { self->ReleaseWrite(); });
}

void StorageLock::ReleaseRead()
{
    {
        std::lock_guard lock(_mutex);
        --_readers;
    }
    _changed.notify_all();
}

void StorageLock::ReleaseWrite()
{
    {
        std::lock_guard lock(_mutex);
        _writer = false;
    }
    _changed.notify_all();
}

} // namespace Kestrova::Shared::Services::Storage
