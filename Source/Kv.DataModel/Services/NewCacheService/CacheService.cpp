/*
 * Stores byte arrays as files named by key in a folder the caller supplies. Each operation checks
 * its arguments, takes the lock for its key, does its storage work, and logs and rethrows a
 * failure. The locks are shared by the whole process, so separate CacheService objects also
 * exclude each other.
 */
#include "Kv.DataModel/Services/NewCacheService/CacheService.h"

#include "Kv.DataModel/Services/NewCacheService/CacheKeys.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services/Storage/ByteStream.h"

namespace Kestrova::Services {

using namespace Shared::Services::Storage;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::SharedTask;

// The lock goes by key alone: the same key in two folders is handled one after the other,
// different keys side by side.
Shared::Types::Async::AsyncLock<QString>& CacheService::KeyLock()
{
    static Shared::Types::Async::AsyncLock<QString> keyLock;
    return keyLock;
}

void CacheService::CheckArguments(const QString& key, const std::shared_ptr<IDirectory>& folder)
{
    CacheKeys::Check(key, "key must not be null or whitespace/empty");
    Shared::Diagnostics::Guard::IsNotNull(folder, "folder");
}

// Parameters are taken by value because the coroutine can outlive the call expression; a reference
// could dangle after the first suspension.
SharedTask<QByteArray> CacheService::Load(QString key, std::shared_ptr<IDirectory> folder)
{
    CheckArguments(key, folder);
    auto held = co_await KeyLock().Lock(key);
    try {
        // Opens or creates, so a key without a file is no error: the new file is empty and so is
        // the result.
        auto creating = folder->CreateFile(key, CollisionOption::OpenIfExists);
        auto file = co_await std::move(creating);
        auto buffer = ByteStream::FromBytes();
        auto copying = file->CopyTo(buffer);
        co_await std::move(copying);
        // Rewinds, so that ReadAll starts at the first byte and not where the copy ended.
        buffer->Seek(0);
        co_return buffer->ReadAll();
    } catch (...) {
        Logger::Write(std::current_exception(), false, QStringLiteral("Load"));
        throw;
    }
}

SharedTask<void> CacheService::Save(QString key, QByteArray data, std::shared_ptr<IDirectory> folder)
{
    CheckArguments(key, folder);
    auto held = co_await KeyLock().Lock(key);
    try {
        // Not ReplaceExisting: that empties the file before the new bytes
        // are written, and CopyFrom already replaces it whole.
        auto creating = folder->CreateFile(key, CollisionOption::OpenIfExists);
        auto file = co_await std::move(creating);
        auto copying = file->CopyFrom(ByteStream::FromBytes(data));
        co_await std::move(copying);
    } catch (...) {
        Logger::Write(std::current_exception(), false, QStringLiteral("Save"));
        throw;
    }
}

SharedTask<bool> CacheService::Exists(QString key, std::shared_ptr<IDirectory> folder)
{
    CheckArguments(key, folder);
    auto held = co_await KeyLock().Lock(key);
    try {
        auto asking = folder->Exists(key);
        // Awaited inside the try, so a failure of the storage call reaches the handler below, and
        // the lock is held until the answer is there.
        co_return co_await std::move(asking);
    } catch (...) {
        Logger::Write(std::current_exception(), false, QStringLiteral("Exists"));
        throw;
    }
}

SharedTask<bool> CacheService::Delete(QString key, std::shared_ptr<IDirectory> folder)
{
    CheckArguments(key, folder);
    auto held = co_await KeyLock().Lock(key);
    try {
        auto deleting = folder->Delete(key);
        co_return co_await std::move(deleting);
    } catch (...) {
        Logger::Write(std::current_exception(), false, QStringLiteral("Delete"));
        throw;
    }
}

} // namespace Kestrova::Services
