/*
 * Keeps a list of one folder's entries in step with the disk by comparing names, not by tracking
 * single events. A watcher signal starts a delay timer, the timer queues a scan, and the scan
 * copies the known keys on the UI thread, reads the folder on the pool and posts additions and
 * removals back. Scans run in turn under _scanLock, while _isRescanQueued merges requests that
 * arrive before a waiting scan begins. The scan touches _items only inside actions given to the UI
 * thread service, so the list needs no lock of its own.
 */
#include "Kv.App/Concepts/FileManagement/MonitoredFolder.h"

#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include <QDir>
#include <QDirIterator>
#include <QSet>

namespace Kestrova::Concepts::FileManagement {

using Shared::Diagnostics::ArgumentNullException;
using Shared::Types::Async::SharedTask;
using Action = Services::IUIThreadService::Action;

namespace {

QString MonitoredItemKey(MonitoredFolderItemType type, const QString& name)
{
    // The prefix keeps a folder x (d:x) apart from a file x (f:x), so replacing one by the other
    // shows as a removal and an addition.
    return (type == MonitoredFolderItemType::Folder ? QStringLiteral("d:") : QStringLiteral("f:")) + name;
}

QString MonitoredItemKey(const QFileInfo& info)
{
    return MonitoredItemKey(info.isDir() ? MonitoredFolderItemType::Folder : MonitoredFolderItemType::File,
                            info.fileName());
}

QString MonitoredItemKey(const MonitoredFolderItem& item)
{
    return MonitoredItemKey(item.Type(), item.Name());
}

} // namespace

const QStringList& MonitoredFolder::FileTypes()
{
    static const QStringList types = {QStringLiteral(".pdf"), QStringLiteral(".jpg"),  QStringLiteral(".jpeg"),
                                      QStringLiteral(".png"), QStringLiteral(".tiff"), QStringLiteral(".tif")};
    return types;
}

std::shared_ptr<MonitoredFolder> MonitoredFolder::Create(std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                                         FolderItemNameComparer folderItemNameComparer,
                                                         QString folderToObserve, ChangedHandler changedEventHandler)
{
    auto folder = std::make_shared<MonitoredFolder>(PrivateToken{}, std::move(uiThreadService),
                                                    std::move(folderItemNameComparer), std::move(folderToObserve),
                                                    std::move(changedEventHandler));
    // Start needs weak_from_this and shared_from_this, which work only once a shared_ptr owns the
    // object, so the constructor cannot call it.
    folder->Start();
    return folder;
}

MonitoredFolder::MonitoredFolder(PrivateToken, std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                 FolderItemNameComparer folderItemNameComparer, QString folderToObserve,
                                 ChangedHandler changedEventHandler)
    : _uiThreadService(std::move(uiThreadService))
    , _folderItemNameComparer(std::move(folderItemNameComparer))
    , _folder(std::move(folderToObserve))
{
    if (!_uiThreadService)
        throw ArgumentNullException(QStringLiteral("uiThreadService"));
    if (!_folderItemNameComparer)
        throw ArgumentNullException(QStringLiteral("folderItemNameComparer"));
    if (_folder.isEmpty())
        throw ArgumentNullException(QStringLiteral("folderToObserve"));
    if (!changedEventHandler)
        throw ArgumentNullException(QStringLiteral("changedEventHandler"));
    // Subscribed before Start runs, so the first batch already finds its listener.
    _changedEventHandler = Changed.Subscribe(
        [handler = std::move(changedEventHandler)](MonitoredFolder& folder, const MonitoredFolderChangedArgs& args) {
            handler(folder, args);
        });
}

MonitoredFolder::~MonitoredFolder()
{
    Dispose();
}

void MonitoredFolder::Start()
{
    _contentChangedMonitor = std::make_unique<QFileSystemWatcher>();
    _rescanDelay = std::make_unique<QTimer>();
    _rescanDelay->setSingleShot(true);
    _rescanDelay->setInterval(RescanDelayMs);
    // Weak, because a strong pointer held by a timer this object owns would keep the object alive
    // for ever.
    const std::weak_ptr<MonitoredFolder> weak = weak_from_this();
    QObject::connect(_rescanDelay.get(), &QTimer::timeout, [weak] {
        if (auto self = weak.lock())
            self->QueueRescan();
    });
    QTimer* delay = _rescanDelay.get();
    // Starting a running timer begins its interval again: signals at 0, 100 and 200 ms give one
    // timeout at about 450 ms.
    QObject::connect(_contentChangedMonitor.get(), &QFileSystemWatcher::directoryChanged, delay,
                     [delay](const QString&) { delay->start(); });
    // The watch begins before the first read, so a change made during that read can still lead to
    // a rescan.
    _contentChangedMonitor->addPath(_folder);
    _isRescanQueued = true;
    Shared::Types::Async::FireAndForget(Scan(), QStringLiteral("Unable to read a pinned folder"));
}

void MonitoredFolder::QueueRescan()
{
    if (_isDisposed || _cancellationTokenSource.stop_requested())
        return;
    // Changes while a rescan runs queue exactly one more.
    if (_isRescanQueued.exchange(true))
        return;
    Shared::Types::Async::FireAndForget(Scan(), QStringLiteral("Unable to read a pinned folder"));
}

SharedTask<void> MonitoredFolder::Scan()
{
    // Keeps the object alive for the whole coroutine, since the lambdas below capture a plain
    // this.
    auto self = shared_from_this();
    auto hold = co_await _scanLock.Lock();
    // Cleared once the lock is held but before the folder is read: this scan may miss a change
    // that comes later, so that change must be able to queue another.
    _isRescanQueued = false;
    const std::stop_token stop = _cancellationTokenSource.get_token();
    if (stop.stop_requested())
        co_return;

    auto known = std::make_shared<QSet<QString>>();
    {
        auto reading = _uiThreadService->InvokeAsync(Action([this, known] {
            for (const auto& item : _items)
                known->insert(MonitoredItemKey(*item));
        }), false);
        co_await std::move(reading);
    }
    co_await Shared::Types::Async::ResumeOnThreadPool();

    QStringList patterns;
    // AllDirs lists sub-folders without applying the patterns, and without QDir::CaseSensitive the
    // patterns match A.PDF as well as a.pdf.
    for (const QString& type : FileTypes())
        patterns.append(QLatin1Char('*') + type);
    // Read as it comes: the first chunk shows before a large folder is read.
    QDirIterator entries(_folder, patterns, QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);

    // Holds the key of each entry met, known or new; a listed item whose key is absent at the end
    // has gone from the folder.
    auto seen = std::make_shared<QSet<QString>>();
    MonitoredFolderChangedArgs::Items chunk;
    const auto publish = [this](MonitoredFolderChangedArgs::Items added) {
        return _uiThreadService->InvokeAsync(Action([this, added = std::move(added)] {
            if (!_isDisposed)
                Apply(MonitoredFolderChangedArgs(added, {}));
        }), false);
    };
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo entry = entries.fileInfo();
        // Leaving here skips the removal step, which must not run on a partial seen set: entries
        // not yet read would look deleted.
        if (stop.stop_requested())
            co_return;
        const QString key = MonitoredItemKey(entry);
        seen->insert(key);
        if (known->contains(key))
            continue;
        chunk.append(std::make_shared<MonitoredFolderItem>(_folderItemNameComparer, entry));
        // With a ChunkSize of 50, 120 new entries go out as 50, 50 and, after the loop, 20.
        if (chunk.size() == ChunkSize) {
            auto publishing = publish(std::exchange(chunk, {}));
            co_await std::move(publishing);
            co_await Shared::Types::Async::ResumeOnThreadPool();
        }
    }
    if (!chunk.isEmpty()) {
        auto publishing = publish(std::exchange(chunk, {}));
        co_await std::move(publishing);
    }
    if (stop.stop_requested())
        co_return;
    auto finishing = _uiThreadService->InvokeAsync(Action([this, seen] {
        if (_isDisposed)
            return;
        MonitoredFolderChangedArgs::Items removed;
        for (const auto& item : _items) {
            if (!seen->contains(MonitoredItemKey(*item)))
                removed.append(item);
        }
        if (!removed.isEmpty())
            Apply(MonitoredFolderChangedArgs({}, removed));
        ++_scansCompleted;
    }), false);
    co_await std::move(finishing);
}

// Changes the list before raising the event, so a handler that reads Items sees the batch applied.
// Old items are matched by pointer, so they must be the list's own objects.
void MonitoredFolder::Apply(const MonitoredFolderChangedArgs& batch)
{
    _items.append(batch.NewItems());
    for (const auto& item : batch.OldItems())
        _items.removeOne(item);
    Changed.Raise(*this, batch);
}

void MonitoredFolder::Dispose()
{
    if (_isDisposed)
        return;
    _cancellationTokenSource.request_stop();
    // Deleted later: Dispose may run inside one of their signals.
    if (_rescanDelay) {
        _rescanDelay->stop();
        _rescanDelay.release()->deleteLater();
    }
    if (_contentChangedMonitor)
        _contentChangedMonitor.release()->deleteLater();
    _changedEventHandler.Disconnect();
    _isDisposed = true;
}

} // namespace Kestrova::Concepts::FileManagement
