#pragma once

#include "Kv.Shared.Services/Storage/IDirectoryItem.h"
#include "Kv.Shared.Services/Storage/IFile.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Kestrova::Shared::Services::Storage {

// A folder. Names are relative to it and may not leave it.
class IDirectory : public virtual IDirectoryItem
{
public:
    // Callbacks run, without arguments, when the folder's files change.
    // The cookie removes the callback again.
    virtual uint64_t AddChanged(std::function<void()> callback) = 0;
    virtual void RemoveChanged(uint64_t cookie) = 0;

    virtual Types::Async::SharedTask<std::shared_ptr<IFile>> GetFile(QString name) = 0;
    virtual Types::Async::SharedTask<std::shared_ptr<IFile>> CreateFile(QString name, CollisionOption option) = 0;
    virtual Types::Async::SharedTask<bool> Delete(QString name) = 0;
    virtual Types::Async::SharedTask<int32_t> DeleteAny(QString regexPattern) = 0;
    virtual Types::Async::SharedTask<bool> Exists(QString name) = 0;
    virtual Types::Async::SharedTask<std::shared_ptr<IDirectory>> CreateOrOpenDirectory(QString name) = 0;
    virtual Types::Async::SharedTask<void> Rename(QString newName) = 0;
    virtual Types::Async::SharedTask<std::vector<std::shared_ptr<IDirectoryItem>>> GetItems() = 0;
    // The whole content of the file name in this folder; empty when there
    // is no such file. Folders on disk find, open and read it in one step on
    // a storage thread; this default finds the file, then copies it into
    // memory.
    virtual Types::Async::SharedTask<QByteArray> ReadFile(QString name);
};

} // namespace Kestrova::Shared::Services::Storage
