/*
 * Keeps the decoded images of one page in memory and fetches the ones that are absent.
 * EnsureImageResource refreshes the resource through the download service, reads its bytes from
 * the repository, decodes them and raises ResourceAdded; SetResource fills the same cache from a
 * stream. One mutex guards the images, the retry pauses and the disposed flag, and it is not held
 * across an await.
 */
#include "Kv.Cloud/Services/ResourceService.h"

#include "Kv.Cloud/Services/CloudResource.h"
#include "Kv.Cloud/Services/IDownloadService.h"
#include "Kv.Cloud/Services/Private/ImageDecoding.h"
#include "Kv.DataModel/Cloud/IDataRepository.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"
#include "Kv.Shared.Types/Async/TimeSource.h"

#include <algorithm>

namespace Kestrova::Cloud::Services {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::ResumeOnThreadPool;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TimeSource;

ResourceService::ResourceService(std::shared_ptr<IDataRepository> dataRepository,
                                 std::shared_ptr<IDownloadService> downloadService, QString documentId,
                                 QString pageId)
    : _dataRepository(std::move(dataRepository)),
      _downloadService(std::move(downloadService)),
      _documentId(std::move(documentId)),
      _pageId(std::move(pageId))
{
    Guard::IsNotNull(_dataRepository, "dataRepository");
    Guard::IsNotNull(_downloadService, "downloadService");
}

ResourceService::~ResourceService()
{
    Dispose();
}

// A resource that is not cached gives a null QImage.
QImage ResourceService::GetImage(const QString& resourceId) const
{
    std::lock_guard lock(_lock);
    return _cachedResources.value(resourceId);
}

// A disposed service loads nothing more.
bool ResourceService::Contains(const QString& resourceId) const
{
    std::lock_guard lock(_lock);
    return _isDisposed || _cachedResources.contains(resourceId);
}

// The entry outlives its pause, so NoteFailure can double the delay from the last one.
bool ResourceService::IsWaitingToRetry(const QString& resourceId) const
{
    std::lock_guard lock(_lock);
    const auto retry = _retries.constFind(resourceId);
    return retry != _retries.constEnd() && TimeSource::Current()->Now() < retry->NotBefore;
}

// A new entry starts with a delay of 0 and gets 1000 ms; further failures give 2000, 4000 and so
// on to 32000, then 60000, because 64000 is over the cap.
void ResourceService::NoteFailure(const QString& resourceId)
{
    std::lock_guard lock(_lock);
    Retry& retry = _retries[resourceId];
    retry.Delay = retry.Delay.count() == 0 ? FirstRetryDelay : std::min(retry.Delay * 2, LongestRetryDelay);
    retry.NotBefore = TimeSource::Current()->Now() + retry.Delay;
}

// Success forgets the retry entry, so a later failure starts again at the first delay. True also
// when the image was already there.
bool ResourceService::Add(const QString& resourceId, QImage image)
{
    std::lock_guard lock(_lock);
    if (_isDisposed)
        return false;
    _retries.remove(resourceId);
    if (!_cachedResources.contains(resourceId))
        _cachedResources.insert(resourceId, std::move(image));
    return true;
}

SharedTask<void> ResourceService::EnsureImageResource(QString resourceId, QString annotationId)
{
    // Keeps the service alive across the awaits and serves as the event's sender.
    auto self = shared_from_this();
    if (Contains(resourceId) || IsWaitingToRetry(resourceId))
        co_return;
    QImage image;
    try {
        auto refreshing = _downloadService->Refresh(
            CloudResource::CreateAnnotationDownloadResource(_documentId, _pageId, resourceId, annotationId));
        co_await std::move(refreshing);
        auto reading = _dataRepository->GetResource(resourceId);
        const std::optional<QByteArray> bytes = co_await std::move(reading);
        // The refresh can succeed and still leave no bytes; that counts as a failure but does not
        // throw.
        if (!bytes) {
            NoteFailure(resourceId);
            co_return;
        }
        co_await ResumeOnThreadPool();
        image = DecodeCloudImage(*bytes);
    } catch (...) {
        NoteFailure(resourceId);
        throw;
    }
    // Also when another call added it first: each caller waits for the event.
    if (Add(resourceId, std::move(image)))
        ResourceAdded.Raise(self, resourceId);
}

SharedTask<void> ResourceService::SetResource(QString resourceId,
                                              std::shared_ptr<Shared::Services::Storage::ByteStream> stream)
{
    auto self = shared_from_this();
    try {
        if (Contains(resourceId))
            co_return;
        // Inside the try, so a null stream is logged and not thrown to the caller. This path
        // raises no ResourceAdded.
        Guard::IsNotNull(stream, "stream");
        co_await ResumeOnThreadPool();
        Add(resourceId, DecodeCloudImage(stream->ReadAll()));
    } catch (...) {
        Logger::WithException(std::current_exception())
            .AsError(QStringLiteral("Failed to set resource"))
            .WithProperty(QStringLiteral("resourceId"), resourceId)
            .Write();
    }
}

// The pause goes too, so the next request may download at once.
void ResourceService::RemoveResource(const QString& resourceId)
{
    std::lock_guard lock(_lock);
    _cachedResources.remove(resourceId);
    _retries.remove(resourceId);
}

// Repeat calls do nothing. A load still running finds the flag in Add, drops its image and raises
// no event.
void ResourceService::Dispose()
{
    std::lock_guard lock(_lock);
    if (_isDisposed)
        return;
    _isDisposed = true;
    _cachedResources.clear();
    _retries.clear();
}

} // namespace Kestrova::Cloud::Services
