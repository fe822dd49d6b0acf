#pragma once

#include "Kv.App/Concepts/FileManagement/MonitoredFolderItem.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QList>

#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>

namespace Kestrova::Services {
class IThumbnailDumpService;
class IUIThreadService;
} // namespace Kestrova::Services

namespace Kestrova::Views::Screens::Explorer::PinnedFolders {

// The first-page pictures of a folder's file entries, made one at a time on
// the thread pool through the thumbnail service and its cache (keyed by the
// file's path and modified time, so an edited file gets a new picture) and
// handed to each entry on the UI thread. Without a service nothing is made.
class DirectoryEntryThumbnails final : public std::enable_shared_from_this<DirectoryEntryThumbnails>
{
    struct PrivateToken
    {
    };

public:
    using EntryPtr = std::shared_ptr<Concepts::FileManagement::MonitoredFolderItem>;
    // Runs on the UI thread once an entry holds its picture.
    using ArrivedHandler = std::function<void(const EntryPtr&)>;

    // The list row's size.
    static constexpr int Width = 31;
    static constexpr int Height = 36;

    static std::shared_ptr<DirectoryEntryThumbnails> Create(std::shared_ptr<Services::IThumbnailDumpService> service,
                                                            std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                                            ArrivedHandler arrived);
    DirectoryEntryThumbnails(PrivateToken, std::shared_ptr<Services::IThumbnailDumpService> service,
                             std::shared_ptr<Services::IUIThreadService> uiThreadService, ArrivedHandler arrived);
    ~DirectoryEntryThumbnails();
    DirectoryEntryThumbnails(const DirectoryEntryThumbnails&) = delete;
    DirectoryEntryThumbnails& operator=(const DirectoryEntryThumbnails&) = delete;

    // Queues a file entry without a picture; folders and repeats are ignored.
    void Request(const EntryPtr& entry);
    // Drops what is queued; the picture being made is not handed over.
    void Dispose();

private:
    static Shared::Types::Async::SharedTask<void> Run(std::weak_ptr<DirectoryEntryThumbnails> weak);
    EntryPtr Next();

    std::shared_ptr<Services::IThumbnailDumpService> _service;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    ArrivedHandler _arrived;
    std::stop_source _stop;
    std::mutex _lock;
    QList<EntryPtr> _queue;
    bool _running = false;
};

} // namespace Kestrova::Views::Screens::Explorer::PinnedFolders
