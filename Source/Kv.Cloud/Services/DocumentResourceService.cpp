/*
 * Serves documents, thumbnails and user pictures in two steps: the download service refreshes a
 * resource, then the repository is read for whatever it now holds. What Refresh returns is not
 * looked at, so a result always comes from the repository. GetDocument skips the refresh when the
 * document is already stored, and GetMetaDataDto never refreshes. Picture bytes then go on to a
 * decoder. Methods that chain several steps hold a shared_from_this copy so the object outlives
 * their suspensions, which requires that a shared_ptr already owns it.
 */
#include "Kv.Cloud/Services/DocumentResourceService.h"

#include "Kv.Cloud/Services/CloudResource.h"
#include "Kv.Cloud/Services/IDownloadService.h"
#include "Kv.Cloud/Services/Private/ImageDecoding.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.DataModel/Cloud/Extensions/StreamExtensions.h"
#include "Kv.DataModel/Cloud/IDataRepository.h"

#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Storage/ByteStream.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

namespace Kestrova::Cloud::Services {

using Shared::Diagnostics::FormatException;
using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::ResumeOnThreadPool;

namespace {

// Reduces a cache stream to one value without waiting for a later one. A null stream and a stream
// with nothing kept both give T(), which callers must test before dereferencing.
template <typename T>
T FirstValue(const CacheStream<T>& stream)
{
    if (!stream)
        return T();
    const auto kept = stream->KeptValues();
    return kept.empty() ? T() : kept.front();
}

} // namespace

DocumentResourceService::DocumentResourceService(std::shared_ptr<IDataRepository> dataRepository,
                                                 std::shared_ptr<IDownloadService> downloadService,
                                                 std::shared_ptr<AppData::User::IAppCloudState> appCloudState)
    : _dataRepository(std::move(dataRepository)),
      _downloadService(std::move(downloadService)),
      _appCloudState(std::move(appCloudState))
{
    // The checks read the members because the parameters have been moved from and are null by now.
    Guard::IsNotNull(_dataRepository, "dataRepository");
    Guard::IsNotNull(_downloadService, "downloadService");
    Guard::IsNotNull(_appCloudState, "appCloudState");
}

DocumentResourceService::Task<QImage> DocumentResourceService::GetBitmapImageFromBytes(std::optional<QByteArray> bytes)
{
    // Missing bytes are refused before the thread switch. An array that is present but empty
    // passes this test and reaches the decoder.
    if (!bytes)
        throw FormatException(QStringLiteral("Unable to decode the image: nothing is stored"));
    // Everything after this line runs on a pool thread. The bytes were taken by value, so the
    // coroutine owns them across the switch.
    co_await ResumeOnThreadPool();
    co_return DecodeCloudImage(*bytes);
}

DocumentResourceService::Task<bool> DocumentResourceService::HasDocument(QString documentId)
{
    auto asking = _dataRepository->HasDocument(std::move(documentId));
    co_return co_await std::move(asking);
}

DocumentResourceService::Task<std::optional<Data::DocumentDto>> DocumentResourceService::ReadDocument(QString documentId)
{
    auto reading = _dataRepository->GetDocument(std::move(documentId));
    const auto stream = co_await std::move(reading);
    // An empty pointer here means the repository has no such document; the DTO is copied out so
    // the caller does not share the cached object.
    const CachedDocument document = FirstValue(stream);
    co_return document ? std::optional<Data::DocumentDto>(*document) : std::nullopt;
}

DocumentResourceService::Task<std::optional<Data::DocumentDto>> DocumentResourceService::GetDocument(QString documentId)
{
    // Keeps this object alive until the coroutine ends, even if the caller drops its last
    // reference during an await.
    auto self = shared_from_this();
    // The id is copied here and in the refresh, and moved only into the final read; moving it
    // earlier would leave the later steps with an emptied string.
    auto asking = HasDocument(documentId);
    if (!co_await std::move(asking)) {
        auto refreshing = _downloadService->Refresh(CloudResource::CreateDocumentResource(documentId, -1));
        co_await std::move(refreshing);
        // Asks again because a refresh that completes is not taken as proof that the document was
        // stored.
        auto askingAgain = HasDocument(documentId);
        if (!co_await std::move(askingAgain))
            co_return std::nullopt;
    }
    auto reading = ReadDocument(std::move(documentId));
    co_return co_await std::move(reading);
}

DocumentResourceService::Task<std::optional<Data::DocumentDto>>
DocumentResourceService::GetLatestDocumentDto(QString id)
{
    auto self = shared_from_this();
    // Refreshes even when a copy is stored. If the refresh throws, the exception goes to the
    // caller and the older copy is not offered instead.
    auto refreshing = _downloadService->Refresh(CloudResource::CreateDocumentResource(id, -1));
    co_await std::move(refreshing);
    auto reading = ReadDocument(std::move(id));
    co_return co_await std::move(reading);
}

DocumentResourceService::Task<std::optional<Data::DocumentMetaDataDto>>
DocumentResourceService::GetMetaDataDto(QString id)
{
    auto self = shared_from_this();
    // Searches the stored document list only, so an id absent from that list gives nullopt even if
    // the document itself could be fetched.
    auto reading = _dataRepository->GetDocuments();
    const auto stream = co_await std::move(reading);
    const DocumentListEvent documents = FirstValue(stream);
    // Two things can be missing: the event itself, and the list inside it. Both end in nullopt.
    if (documents && documents->List) {
        for (const auto& document : *documents->List) {
            if (document.Id == id)
                co_return document;
        }
    }
    co_return std::nullopt;
}

DocumentResourceService::Task<std::optional<QByteArray>> DocumentResourceService::RefreshThumbnail(QString documentId,
                                                                                                   QString uri)
{
    // Takes no self of its own: GetThumbnail and GetSizedThumbnail, its two callers, each hold one
    // while they await it. A new caller must do the same.
    auto refreshing = _downloadService->Refresh(CloudResource::CreateThumbnailResource(documentId, uri));
    co_await std::move(refreshing);
    auto reading = _dataRepository->GetThumbnail(std::move(documentId));
    co_return co_await std::move(reading);
}

DocumentResourceService::Task<QImage> DocumentResourceService::GetThumbnail(QString documentId, QString uri)
{
    auto self = shared_from_this();
    auto refreshing = RefreshThumbnail(std::move(documentId), std::move(uri));
    auto bytes = co_await std::move(refreshing);
    // With no thumbnail stored, this step throws FormatException instead of giving an empty image.
    auto decoding = GetBitmapImageFromBytes(std::move(bytes));
    co_return co_await std::move(decoding);
}

DocumentResourceService::Task<QImage> DocumentResourceService::GetThumbnail(Data::DocumentMetaDataDto document)
{
    // Not a coroutine itself. The strings are copied into the called coroutine's parameters, so
    // the document may go away as soon as this returns.
    return GetThumbnail(document.Id, document.Thumbnail);
}

DocumentResourceService::Task<QImage> DocumentResourceService::GetSizedThumbnail(QString documentId, QString uri,
                                                                                 std::uint32_t maxDecodeWidth,
                                                                                 std::uint32_t maxDecodeHeight)
{
    auto self = shared_from_this();
    auto refreshing = RefreshThumbnail(std::move(documentId), std::move(uri));
    const auto bytes = co_await std::move(refreshing);
    // Unlike GetThumbnail, missing bytes become an empty stream here, so the outcome for an absent
    // picture is decided by CreateSizedBitmapFromStream and not by the FormatException check.
    auto decoding = Extensions::StreamExtensions::CreateSizedBitmapFromStream(
        Shared::Services::Storage::ByteStream::FromBytes(bytes.value_or(QByteArray())), maxDecodeWidth,
        maxDecodeHeight);
    co_return co_await std::move(decoding);
}

DocumentResourceService::Task<QImage> DocumentResourceService::GetSizedThumbnail(Data::DocumentMetaDataDto document,
                                                                                 std::uint32_t maxDecodeWidth,
                                                                                 std::uint32_t maxDecodeHeight)
{
    return GetSizedThumbnail(document.Id, document.Thumbnail, maxDecodeWidth, maxDecodeHeight);
}

DocumentResourceService::Task<std::optional<QByteArray>>
DocumentResourceService::RefreshUserPicture(QString documentId, Data::DocumentUserDto user)
{
    auto self = shared_from_this();
    auto refreshing =
        _downloadService->Refresh(CloudResource::CreateDocumentUserProfileResource(documentId, user.Id, user.Avatar));
    co_await std::move(refreshing);
    // Reads by document id and user id, so the same person's picture is looked up separately for
    // each document.
    auto reading = _dataRepository->GetDocumentUserProfile(std::move(documentId), user.Id);
    co_return co_await std::move(reading);
}

DocumentResourceService::Task<QImage> DocumentResourceService::GetUserProfile(QString documentId,
                                                                              Data::DocumentUserDto userDto)
{
    auto self = shared_from_this();
    auto refreshing = RefreshUserPicture(std::move(documentId), std::move(userDto));
    // No catch here: a failed refresh, a missing picture or undecodable bytes reach the caller as
    // an exception, whereas the overload for the signed-in account turns them into an empty image.
    auto decoding = GetBitmapImageFromBytes(co_await std::move(refreshing));
    co_return co_await std::move(decoding);
}

DocumentResourceService::Task<QImage> DocumentResourceService::GetUserProfile(Data::AuthenticatedUser user)
{
    auto self = shared_from_this();
    try {
        auto refreshing = _downloadService->Refresh(CloudResource::CreateUserProfileResource(user.Id(), user.Avatar()));
        co_await std::move(refreshing);
        auto reading = _dataRepository->GetUserProfile(user.Id());
        auto bytes = co_await std::move(reading);
        auto decoding = GetBitmapImageFromBytes(std::move(bytes));
        // The co_await has to stay inside the try block. Returning the task unawaited would let a
        // decoding failure escape the handler below.
        co_return co_await std::move(decoding);
    } catch (...) {
        Logger::WithException(std::current_exception())
            .AsWarning(QStringLiteral("Failed to get user profile"))
            .WithProperty(QStringLiteral("Avatar"), user.Avatar())
            .WithProperty(QStringLiteral("Id"), user.Id())
            .Write();
    }
    // Reached only after a logged failure. Callers recognise it by QImage::isNull.
    co_return QImage();
}

DocumentResourceService::Task<QList<QImage>> DocumentResourceService::GetUserProfiles(QString documentId,
                                                                                      QList<Data::DocumentUserDto> users)
{
    auto self = shared_from_this();
    // Read once before the loop, so a sign-in change during the downloads does not alter who is
    // left out.
    const auto signedIn = _appCloudState->User();
    QList<QImage> images;
    // One after another: a document may list many users.
    for (const auto& user : users) {
        // The signed-in user is skipped without a placeholder, so positions in the result need not
        // match positions in users. For users A, B and C, with B signed in and C without a
        // picture, the result has two entries: A's image and a null image.
        if (signedIn && user.Id == signedIn->Id())
            continue;
        // A user without a picture has nothing stored: an empty picture,
        // so the others still show; a picture that fails to decode fails the list.
        auto refreshing = RefreshUserPicture(documentId, user);
        auto bytes = co_await std::move(refreshing);
        if (!bytes) {
            images.append(QImage());
            continue;
        }
        auto decoding = GetBitmapImageFromBytes(std::move(bytes));
        images.append(co_await std::move(decoding));
    }
    co_return images;
}

DocumentResourceService::Task<QList<QImage>> DocumentResourceService::GetUserProfiles(QString documentId)
{
    auto self = shared_from_this();
    // A blank id returns at once, without asking the repository or the download service. The
    // trimmed text serves only this test; the id is passed on as given.
    if (documentId.trimmed().isEmpty())
        co_return QList<QImage>();
    auto getting = GetDocument(documentId);
    const auto document = co_await std::move(getting);
    if (!document)
        co_return QList<QImage>();
    // The user list comes from GetDocument, which prefers the stored copy, so it can be older than
    // the service's own list.
    auto loading = GetUserProfiles(std::move(documentId), document->Users);
    co_return co_await std::move(loading);
}

DocumentResourceService::Task<QList<QImage>> DocumentResourceService::GetUserProfiles(Data::DocumentMetaDataDto document)
{
    // Uses the recently active users carried by the metadata, not the document's full user list,
    // and so needs no document fetch. An absent list counts as empty.
    return GetUserProfiles(document.Id, document.RecentUserActivityFrom ? *document.RecentUserActivityFrom
                                                                        : QList<Data::DocumentUserDto>());
}

} // namespace Kestrova::Cloud::Services
