#pragma once

#include "Kv.Cloud/Services/IResourceService.h"

#include <QHash>

#include <chrono>
#include <memory>
#include <mutex>

namespace Kestrova::Cloud {
class IDataRepository;
}

namespace Kestrova::Cloud::Services {

class IDownloadService;

// One per cloud page: made with the page and disposed with it. Images are
// decoded on the thread pool. A resource whose download failed or gave no
// picture is asked for again only after a pause that doubles from 1 s up
// to 60 s (on the current time source): the renderer asks on every render
// of a page that misses it.
class ResourceService final : public IResourceService, public std::enable_shared_from_this<ResourceService>
{
public:
    static constexpr std::chrono::milliseconds FirstRetryDelay{1000};
    static constexpr std::chrono::milliseconds LongestRetryDelay{60000};

    // ArgumentNullException for "dataRepository", "downloadService" in that
    // order. Make it through std::make_shared: events carry it as sender.
    ResourceService(std::shared_ptr<IDataRepository> dataRepository,
                    std::shared_ptr<IDownloadService> downloadService, QString documentId, QString pageId);
    ~ResourceService() override;

    QImage GetImage(const QString& resourceId) const override;
    Shared::Types::Async::SharedTask<void> EnsureImageResource(QString resourceId, QString annotationId) override;
    Shared::Types::Async::SharedTask<void>
    SetResource(QString resourceId, std::shared_ptr<Shared::Services::Storage::ByteStream> stream) override;
    void RemoveResource(const QString& resourceId) override;
    void Dispose() override;

private:
    struct Retry
    {
        std::chrono::steady_clock::time_point NotBefore;
        std::chrono::milliseconds Delay{0};
    };

    bool Contains(const QString& resourceId) const;
    bool IsWaitingToRetry(const QString& resourceId) const;
    void NoteFailure(const QString& resourceId);
    // False when disposed meanwhile; an existing entry wins.
    bool Add(const QString& resourceId, QImage image);

    std::shared_ptr<IDataRepository> _dataRepository;
    std::shared_ptr<IDownloadService> _downloadService;
    QString _documentId;
    QString _pageId;

    mutable std::mutex _lock;
    bool _isDisposed = false;
    QHash<QString, QImage> _cachedResources;
    QHash<QString, Retry> _retries;
};

} // namespace Kestrova::Cloud::Services
