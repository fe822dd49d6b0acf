/*
 * Supplies the default Sync, a coroutine that finishes without waiting.
 */
#include "Kv.Shared.Services/Storage/IFile.h"

namespace Kestrova::Shared::Services::Storage {

Types::Async::SharedTask<void> IFile::Sync()
{
    co_return;
}

} // namespace Kestrova::Shared::Services::Storage
