/*
 * Makes the small pictures for a folder's rows one after another on the thread pool and hands them
 * over on the UI thread. Request puts an entry in a queue and starts the Run loop if none is
 * going; Run takes entries through Next until the queue is empty or a stop is asked for. The queue
 * and the running flag are shared between threads and change under one lock. Run holds its owner
 * weakly between steps, so a slow picture does not keep it alive.
 */
#include "Kv.App/Views/Screens/Explorer/PinnedFolders/DirectoryEntryThumbnails.h"

#include "Kv.App/Services/Contracts/IThumbnailDumpService.h"
#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Foundation/ReadOnlyBuffer.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include <QFileInfo>
#include <QImageReader>

namespace Kestrova::Views::Screens::Explorer::PinnedFolders {

using Concepts::FileManagement::MonitoredFolderItemType;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::SharedTask;

namespace {

// Decoded to fit the row with its aspect kept; a picture over 64 MB decoded
// is refused.
QImage Decode(const QByteArray& bytes)
{
    const auto buffer = Shared::Foundation::ReadOnlyBuffer(bytes);
    QImageReader reader(buffer.get());
    reader.setAllocationLimit(64);
    // Scaling while reading needs the size up front: a 620 x 360 picture is read as 31 x 18, the
    // width being the tighter bound. Without a valid size the picture is read unscaled.
    const QSize full = reader.size();
    if (full.isValid() && !full.isEmpty())
        reader.setScaledSize(full.scaled(DirectoryEntryThumbnails::Width, DirectoryEntryThumbnails::Height,
                                         Qt::KeepAspectRatio));
    return reader.read();
}

} // namespace

std::shared_ptr<DirectoryEntryThumbnails> DirectoryEntryThumbnails::Create(
    std::shared_ptr<Services::IThumbnailDumpService> service, std::shared_ptr<Services::IUIThreadService> uiThreadService,
    ArrivedHandler arrived)
{
    return std::make_shared<DirectoryEntryThumbnails>(PrivateToken{}, std::move(service), std::move(uiThreadService),
                                                      std::move(arrived));
}

DirectoryEntryThumbnails::DirectoryEntryThumbnails(PrivateToken, std::shared_ptr<Services::IThumbnailDumpService> service,
                                                   std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                                   ArrivedHandler arrived)
    : _service(std::move(service)), _uiThreadService(std::move(uiThreadService)), _arrived(std::move(arrived))
{
}

DirectoryEntryThumbnails::~DirectoryEntryThumbnails()
{
    // Run keeps a token of this source, which still reports the stop after the object is gone.
    _stop.request_stop();
}

void DirectoryEntryThumbnails::Request(const EntryPtr& entry)
{
    if (!_service || !_uiThreadService || !entry || entry->Type() != MonitoredFolderItemType::File
        || !entry->Thumbnail().isNull() || _stop.stop_requested())
        return;
    {
        std::lock_guard lock(_lock);
        if (_queue.contains(entry))
            return;
        _queue.append(entry);
        // A running loop will find the entry in the queue, so one loop at a time is enough. Next
        // clears the flag under this same lock, so an entry is not left behind a loop that has
        // already decided to end.
        if (_running)
            return;
        _running = true;
    }
    Shared::Types::Async::FireAndForget(Run(weak_from_this()), QStringLiteral("Unable to make a folder entry's picture"));
}

void DirectoryEntryThumbnails::Dispose()
{
    // The stop comes before the clearing, so Next hands out nothing more even if an entry is
    // queued late.
    _stop.request_stop();
    std::lock_guard lock(_lock);
    _queue.clear();
}

DirectoryEntryThumbnails::EntryPtr DirectoryEntryThumbnails::Next()
{
    std::lock_guard lock(_lock);
    if (_queue.isEmpty() || _stop.stop_requested()) {
        _running = false;
        return nullptr;
    }
    return _queue.takeFirst();
}

SharedTask<void> DirectoryEntryThumbnails::Run(std::weak_ptr<DirectoryEntryThumbnails> weak)
{
    while (true) {
        // Every picture is read, made and decoded off the UI thread.
        co_await Shared::Types::Async::ResumeOnThreadPool();
        auto self = weak.lock();
        if (!self)
            co_return;
        const EntryPtr entry = self->Next();
        if (!entry)
            co_return;
        // What the awaits below need is copied while the owner is held; then the owner is let go,
        // so it can be destroyed while a picture is being made.
        const auto service = self->_service;
        const auto ui = self->_uiThreadService;
        const std::stop_token stop = self->_stop.get_token();
        self.reset();
        QImage image;
        try {
            const QFileInfo info(entry->Path());
            // A file D:/a.pdf changed one second after the epoch and 2048 bytes long gets the key
            // D:/a.pdf|1000|2048; a new time or size gives a new key.
            const QString key = info.absoluteFilePath() + u'|'
                              + QString::number(info.lastModified().toMSecsSinceEpoch()) + u'|'
                              + QString::number(info.size());
            constexpr auto w = static_cast<std::uint32_t>(Width);
            constexpr auto h = static_cast<std::uint32_t>(Height);
            auto reading = service->CachedThumbnailRead(key, 1, w, h, stop);
            QByteArray bytes = co_await std::move(reading);
            // Null bytes count as a cache miss: the picture is made and written back under the
            // same key, unless a stop has come.
            if (bytes.isNull() && !stop.stop_requested()) {
                using Shared::Services::Storage::FileWrapper;
                using Shared::Services::Storage::StorageType;
                auto file = std::make_shared<FileWrapper>(info.absoluteFilePath(), StorageType::External);
                auto creating = service->CreateThumbnail(file, 1, w, h, stop);
                bytes = co_await std::move(creating);
                if (!bytes.isNull()) {
                    auto writing = service->CachedThumbnailWrite(bytes, key, 1, w, h, stop);
                    co_await std::move(writing);
                }
            }
            if (!bytes.isNull())
                image = Decode(bytes);
        } catch (...) {
            // One unreadable file leaves its row without a picture; the rest go on.
            Logger::WithProperty(QStringLiteral("File"), entry->Path())
                .WithException(std::current_exception())
                .AsWarning(QStringLiteral("Failed to create thumbnail"))
                .Write();
        }
        if (image.isNull() || stop.stop_requested())
            continue;
        ui->Invoke(
            [weak, entry, image] {
                // A stop may come between the queuing of this call and its run, so the owner is
                // checked again. The picture is set before the handler runs, so the handler finds
                // it on the entry.
                auto owner = weak.lock();
                if (!owner || owner->_stop.stop_requested())
                    return;
                entry->SetThumbnail(image);
                if (owner->_arrived)
                    owner->_arrived(entry);
            },
            false);
    }
}

} // namespace Kestrova::Views::Screens::Explorer::PinnedFolders
