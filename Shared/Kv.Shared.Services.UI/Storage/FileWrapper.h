#pragma once

#include "Kv.Shared.Services/Storage/DirectoryItemBase.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/AsyncReadWriteLock.h"

#include <memory>
#include <mutex>

namespace Kestrova::Shared::Services::Storage {

// A file on disk. Create it with std::make_shared: operations keep the
// wrapper alive while they run. Each wrapper has its own reader-writer lock;
// two wrappers of one file do not exclude each other.
//
// Whole-content writes (WriteText, CopyFrom, CopyTo into a FileWrapper) go
// to a sibling temporary file that replaces the target only when complete,
// so a failed write leaves the old content.
class FileWrapper final : public DirectoryItemBase, public IFile, public std::enable_shared_from_this<FileWrapper>
{
public:
    FileWrapper(QString path, Storage::StorageType storageType);

    // The file's path; follows Rename.
    QString File() const;

    QString Name() const override;
    QString Path() const override;
    QDateTime DateCreated() const override;
    QString ContentType() const override;
    QString Extension() const override;
    QString FileType() const override;
    bool IsReadOnly() const override;

    Types::Async::SharedTask<uint64_t> GetSize() override;
    Types::Async::SharedTask<QDateTime> GetDateModified() override;
    Types::Async::SharedTask<QDateTime> GetLastAccessed() override;
    Types::Async::SharedTask<FilePropertiesImage> GetImageProperties() override;
    Types::Async::SharedTask<void> SetReadOnlyProperty(bool readOnly) override;
    Types::Async::SharedTask<std::shared_ptr<StreamContainer>> OpenRead() override;
    Types::Async::SharedTask<std::shared_ptr<StreamContainer>> OpenWrite() override;
    Types::Async::SharedTask<QString> ReadText() override;
    Types::Async::SharedTask<void> WriteText(QString text) override;
    Types::Async::SharedTask<void> AppendText(QString text) override;
    Types::Async::SharedTask<void> CopyFrom(std::shared_ptr<ByteStream> source) override;
    Types::Async::SharedTask<void> CopyFrom(std::shared_ptr<IFile> source) override;
    Types::Async::SharedTask<void> CopyTo(std::shared_ptr<ByteStream> destination) override;
    Types::Async::SharedTask<void> CopyTo(std::shared_ptr<IFile> destination, std::stop_token stop) override;
    // Without the wait for the disk only into another FileWrapper.
    Types::Async::SharedTask<void> CopyToWorkingCopy(std::shared_ptr<IFile> destination, std::stop_token stop) override;
    Types::Async::SharedTask<void> Sync() override;
    Types::Async::SharedTask<void> Delete(bool isPermanentDelete = false) override;
    Types::Async::SharedTask<void> Rename(QString newName) override;

    QString ToString() const;

    // The zero date of unreadable properties: year 1, offset 0.
    static QDateTime ZeroDate();
    // Image metadata orientation (1 to 8) to PhotoOrientation; anything else is Unspecified.
    static PhotoOrientation MapPhotoOrientation(int value);

private:
    void ThrowIfReadOnly() const;

    mutable std::mutex _pathMutex;
    QString _path;
    std::shared_ptr<Types::Async::AsyncReadWriteLock> _lock;
};

} // namespace Kestrova::Shared::Services::Storage
