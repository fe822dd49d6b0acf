/*
 * Provides the default ReadFile, built on GetFile and the file's CopyTo.
 */
#include "Kv.Shared.Services/Storage/IDirectory.h"

namespace Kestrova::Shared::Services::Storage {

Types::Async::SharedTask<QByteArray> IDirectory::ReadFile(QString name)
{
    auto finding = GetFile(std::move(name));
    auto file = co_await std::move(finding);
    if (!file)
        co_return QByteArray();
    auto memory = ByteStream::FromBytes();
    auto copying = file->CopyTo(memory);
    co_await std::move(copying);
    // Copying leaves the position at the end, where ReadAll would return nothing.
    memory->Seek(0);
    co_return memory->ReadAll();
}

} // namespace Kestrova::Shared::Services::Storage
