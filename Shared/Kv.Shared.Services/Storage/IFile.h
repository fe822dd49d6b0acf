#pragma once

#include "Kv.Shared.Services/Storage/ByteStream.h"
#include "Kv.Shared.Services/Storage/FilePropertiesImage.h"
#include "Kv.Shared.Services/Storage/IDirectoryItem.h"
#include "Kv.Shared.Types/Disposable/DisposableContainer.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <cstdint>
#include <memory>
#include <stop_token>

namespace Kestrova::Shared::Services::Storage {

// An open stream and what releases it (the device, the wrapper's lock).
using StreamContainer = Types::Disposable::DisposableContainer<std::shared_ptr<ByteStream>>;

// A file. The asynchronous operations run their disk work on storage
// threads; await them from a thread with an event loop.
class IFile : public virtual IDirectoryItem
{
public:
    virtual QString ContentType() const = 0;
    virtual QString Extension() const = 0;
    virtual QString FileType() const = 0;
    virtual bool IsReadOnly() const = 0;

    virtual Types::Async::SharedTask<uint64_t> GetSize() = 0;
    virtual Types::Async::SharedTask<QDateTime> GetDateModified() = 0;
    virtual Types::Async::SharedTask<QDateTime> GetLastAccessed() = 0;
    virtual Types::Async::SharedTask<FilePropertiesImage> GetImageProperties() = 0;
    virtual Types::Async::SharedTask<void> SetReadOnlyProperty(bool readOnly) = 0;
    virtual Types::Async::SharedTask<std::shared_ptr<StreamContainer>> OpenRead() = 0;
    virtual Types::Async::SharedTask<std::shared_ptr<StreamContainer>> OpenWrite() = 0;
    virtual Types::Async::SharedTask<QString> ReadText() = 0;
    virtual Types::Async::SharedTask<void> WriteText(QString text) = 0;
    virtual Types::Async::SharedTask<void> AppendText(QString text) = 0;
    virtual Types::Async::SharedTask<void> CopyFrom(std::shared_ptr<ByteStream> source) = 0;
    virtual Types::Async::SharedTask<void> CopyFrom(std::shared_ptr<IFile> source) = 0;
    virtual Types::Async::SharedTask<void> CopyTo(std::shared_ptr<ByteStream> destination) = 0;
    virtual Types::Async::SharedTask<void> CopyTo(std::shared_ptr<IFile> destination, std::stop_token stop) = 0;
    // Replaces destination with a copy of this file as CopyTo does, but
    // without waiting for the copy to reach the disk, and gives it this
    // file's modification time: for private working copies, whose owner
    // calls Sync before it writes into one and, after a restart, copies an
    // untouched one again since a power loss may have torn it. The default
    // is CopyTo.
    virtual Types::Async::SharedTask<void> CopyToWorkingCopy(std::shared_ptr<IFile> destination, std::stop_token stop)
    {
        return CopyTo(std::move(destination), std::move(stop));
    }
    // Waits until everything written to the file is on the disk. The
    // default does nothing (files that are not on a local disk).
    virtual Types::Async::SharedTask<void> Sync();
    virtual Types::Async::SharedTask<void> Delete(bool isPermanentDelete = false) = 0;
    virtual Types::Async::SharedTask<void> Rename(QString newName) = 0;
};

} // namespace Kestrova::Shared::Services::Storage
