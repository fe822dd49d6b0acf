#pragma once

#include "Kv.App/Concepts/FileManagement/Disk/Services/IApplicationFileStoreOperations.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/IRecentFilesService.h"
#include "Kv.App/Patterns/ActionThrottler.h"
#include "Kv.Shared.Types/Async/AsyncLock.h"

#include <atomic>
#include <memory>

namespace Kestrova::Services {

class IStartMenuTileOperations;

// The recent files in "v2/RecentFiles.json", written 1.0 s after the last
// change. Every operation, the save included, runs under one lock.
class RecentFilesService final : public IRecentFilesService, public std::enable_shared_from_this<RecentFilesService>
{
public:
    static constexpr int CurrentVersionOfApplicationFile = 2;
    static constexpr int Capacity = 100;
    static constexpr std::chrono::milliseconds SaveDelay{1000};

    explicit RecentFilesService(std::shared_ptr<IApplicationFileStoreOperations> applicationFileOperations);

    // Keeps the tiles, then loads the file.
    Shared::Types::Async::SharedTask<void> FinaliseConstruction(std::shared_ptr<IStartMenuTileOperations> tileOperations);

    Shared::Types::Async::SharedTask<bool> IsAny() override;
    Shared::Types::Async::SharedTask<bool> IsAllFromTemporaryStore() override;
    Shared::Types::Async::SharedTask<bool> IsExists(QString storageFileAccessToken) override;
    Shared::Types::Async::SharedTask<void> AddOrMove(QString storageFileAccessToken) override;
    Shared::Types::Async::SharedTask<void> AddIfNew(QString storageFileAccessToken) override;
    Shared::Types::Async::SharedTask<void> Remove(QString storageFileAccessToken) override;
    Shared::Types::Async::SharedTask<void> Remove(QStringList storageFileAccessTokens) override;
    Shared::Types::Async::SharedTask<void> Clear() override;
    Shared::Types::Async::SharedTask<QStringList> GetFileAccessTokensAll() override;
    Shared::Types::Async::SharedTask<QStringList> GetFileAccessTokensTakeMostRecent(int numberToTake) override;

    // Writes a save still waiting out its delay now, after the operations
    // already queued; nothing when none waits. The quit calls it, or the
    // last changes would be lost.
    Shared::Types::Async::SharedTask<void> Flush();

private:
    Shared::Types::Async::SharedTask<void> Load();
    Shared::Types::Async::SharedTask<void> DoSave();
    void Save()
    {
        _savePending = true;
        _saveThrottler.Run();
    }
    void Insert(const QString& token);
    void RemoveAt(qsizetype index);
    void TrimToCapacity();

    std::shared_ptr<IApplicationFileStoreOperations> _applicationFileOperations;
    std::shared_ptr<IStartMenuTileOperations> _startMenuTileOperations;
    QStringList _fileAccessTokens;
    Shared::Types::Async::AsyncLock<> _lock;
    // Taken by whichever writes first, the delay's end or Flush.
    std::atomic<bool> _savePending = false;
    Patterns::ActionThrottler _saveThrottler;
};

} // namespace Kestrova::Services
