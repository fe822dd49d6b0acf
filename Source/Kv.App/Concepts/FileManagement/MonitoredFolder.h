#pragma once

#include "Kv.App/Concepts/FileManagement/MonitoredFolderChangedArgs.h"
#include "Kv.App/Concepts/FileManagement/MonitoredFolderItem.h"

#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QFileSystemWatcher>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <stop_token>

namespace Kestrova::Services {
class IUIThreadService;
}

namespace Kestrova::Concepts::FileManagement {

// Watches one folder and reports its sub-folders and its PDF and image
// files in batches: the first scan in chunks of ChunkSize as it reads them,
// then, after each burst of changes on disk, what a rescan found added or
// removed. Folders are read on the thread pool; every batch is applied to
// the kept list and raised on the UI thread. After Dispose no batch reaches
// the handler. Make it with Create, on the UI thread.
class MonitoredFolder final : public std::enable_shared_from_this<MonitoredFolder>
{
    struct PrivateToken
    {
    };

public:
    using ChangedHandler = std::function<void(MonitoredFolder&, const MonitoredFolderChangedArgs&)>;

    static constexpr int ChunkSize = 50;
    // A burst of changes on disk makes one rescan this long after its last.
    static constexpr int RescanDelayMs = 250;

    // The listed file types, lower case, with the dot.
    static const QStringList& FileTypes();

    // Throws ArgumentNullException naming "uiThreadService",
    // "folderItemNameComparer", "folderToObserve" or "changedEventHandler".
    static std::shared_ptr<MonitoredFolder> Create(std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                                   FolderItemNameComparer folderItemNameComparer,
                                                   QString folderToObserve, ChangedHandler changedEventHandler);

    MonitoredFolder(PrivateToken, std::shared_ptr<Services::IUIThreadService> uiThreadService,
                    FolderItemNameComparer folderItemNameComparer, QString folderToObserve,
                    ChangedHandler changedEventHandler);
    ~MonitoredFolder();
    MonitoredFolder(const MonitoredFolder&) = delete;
    MonitoredFolder& operator=(const MonitoredFolder&) = delete;

    Shared::Types::Framework::Event<MonitoredFolder&, const MonitoredFolderChangedArgs&> Changed;

    const QString& Folder() const { return _folder; }
    // The items reported so far, as the UI thread knows them.
    const QList<std::shared_ptr<MonitoredFolderItem>>& Items() const { return _items; }
    bool IsDisposed() const { return _isDisposed; }
    // Scans done (the first one included).
    int ScansCompleted() const { return _scansCompleted; }

    // Queues a rescan unless one is queued already; what a change on disk
    // calls after its delay.
    void QueueRescan();
    // Stops watching; a running scan stops at its next step. Twice is harmless.
    void Dispose();

private:
    void Start();
    Shared::Types::Async::SharedTask<void> Scan();
    void Apply(const MonitoredFolderChangedArgs& batch);

    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    FolderItemNameComparer _folderItemNameComparer;
    QString _folder;
    Shared::Types::Framework::EventConnection _changedEventHandler;
    std::unique_ptr<QFileSystemWatcher> _contentChangedMonitor;
    std::unique_ptr<QTimer> _rescanDelay;
    std::stop_source _cancellationTokenSource;
    Shared::Types::Async::AsyncLock<> _scanLock;
    std::atomic<bool> _isRescanQueued = false;
    bool _isDisposed = false;
    int _scansCompleted = 0;
    QList<std::shared_ptr<MonitoredFolderItem>> _items;
};

} // namespace Kestrova::Concepts::FileManagement
