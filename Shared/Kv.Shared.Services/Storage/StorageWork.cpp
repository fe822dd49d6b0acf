/*
 * Queues work on one shared pool, made on the first call and not deleted at exit.
 */
#include "Kv.Shared.Services/Storage/StorageWork.h"

#include "Kv.Shared.Types/Async/ThreadPool.h"

namespace Kestrova::Shared::Services::Storage {

void StorageWork::Post(std::function<void()> work)
{
    static auto* const pool = new Types::Async::ThreadPool(8);
    pool->Post(std::move(work));
}

} // namespace Kestrova::Shared::Services::Storage
