#pragma once

#include "Kv.Shared.Types/IDisposable.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace Kestrova::Shared::Services::Storage {

// The reader-writer lock of one wrapper: any number of readers or one
// writer; a new reader waits while a writer holds or waits; not re-entrant.
// Taken on storage worker threads (it blocks); the releaser may be disposed
// on any thread, once.
class StorageLock : public std::enable_shared_from_this<StorageLock>
{
public:
    static std::shared_ptr<StorageLock> Create();

    std::shared_ptr<Types::IDisposable> Read();
    std::shared_ptr<Types::IDisposable> Write();

private:
    StorageLock() = default;
    void ReleaseRead();
    void ReleaseWrite();

    std::mutex _mutex;
    std::condition_variable _changed;
    int _readers = 0;
    int _waitingWriters = 0;
    bool _writer = false;
};

} // namespace Kestrova::Shared::Services::Storage
