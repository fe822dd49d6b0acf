#pragma once

#include "Kv.Shared.Services/Storage/DirectoryItemBase.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Types/Async/AsyncReadWriteLock.h"

#include <QFileSystemWatcher>

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Kestrova::Shared::Services::Storage {

// A folder on disk, and the application-data folders. Names given to it are
// relative to the folder and refused when they would leave it; only GetFile
// also takes a full path, which must lie inside the folder. Deleting moves
// to the desktop's trash; DeleteAny deletes permanently.
class DirectoryWrapper final : public DirectoryItemBase, public IDirectory
{
public:
    DirectoryWrapper(QString path, Storage::StorageType storageType);
    ~DirectoryWrapper() override;

    // The application's data folders, created when missing: local state
    // (the app-local data location), temporary state (a "TempState" folder
    // in the cache location), roaming state (the app config location).
    static std::shared_ptr<DirectoryWrapper> CreateLocal();
    static std::shared_ptr<DirectoryWrapper> CreateTemporary();
    static std::shared_ptr<DirectoryWrapper> CreateRoaming();

    QString Folder() const;

    QString Name() const override;
    QString Path() const override;
    QDateTime DateCreated() const override;

    // The watch starts with the first callback and ends with the last one;
    // add and remove on the thread that runs the folder's event loop.
    uint64_t AddChanged(std::function<void()> callback) override;
    void RemoveChanged(uint64_t cookie) override;
    bool IsWatching() const { return _fileQuery != nullptr; }

    Types::Async::SharedTask<std::shared_ptr<IFile>> GetFile(QString name) override;
    Types::Async::SharedTask<std::shared_ptr<IFile>> CreateFile(QString name, CollisionOption option) override;
    Types::Async::SharedTask<bool> Delete(QString name) override;
    Types::Async::SharedTask<int32_t> DeleteAny(QString regexPattern) override;
    Types::Async::SharedTask<bool> Exists(QString name) override;
    Types::Async::SharedTask<std::shared_ptr<IDirectory>> CreateOrOpenDirectory(QString name) override;
    Types::Async::SharedTask<void> Rename(QString newName) override;
    Types::Async::SharedTask<std::vector<std::shared_ptr<IDirectoryItem>>> GetItems() override;
    // Takes names as GetFile does.
    Types::Async::SharedTask<QByteArray> ReadFile(QString name) override;

    // The path of a full path relative to the folder; FileNotFoundException
    // "File does not belong within this container." when it lies outside.
    QString GetKey(const QString& path) const;

private:
    using Subscribers = std::vector<std::pair<uint64_t, std::function<void()>>>;

    static std::shared_ptr<DirectoryWrapper> CreateIn(const QString& path, Storage::StorageType storageType);
    QString Resolve(const QString& name) const;
    void OnContentsChanged();

    mutable std::mutex _pathMutex;
    QString _path;
    std::shared_ptr<Types::Async::AsyncReadWriteLock> _lock;
    std::mutex _changedMutex;
    std::shared_ptr<const Subscribers> _changed;
    uint64_t _nextCookie = 1;
    std::unique_ptr<QFileSystemWatcher> _fileQuery;
};

} // namespace Kestrova::Shared::Services::Storage
