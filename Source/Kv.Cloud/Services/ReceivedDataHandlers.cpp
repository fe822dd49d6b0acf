/*
 * Turns a socket message into cache changes, refreshes of cloud resources and updates of the cloud
 * state. A handler first converts the RootSocketDto into its own payload type and does nothing
 * when that yields no value. Document messages branch on the action performed, and several
 * branches depend on whether the acting user is the one held in _appCloudState. Bookmark and
 * calibration messages also settle the user's own pending commands. Steps are awaited one after
 * another, so a later one runs only once the earlier one has succeeded.
 */
#include "Kv.Cloud/Services/ReceivedDataHandlers.h"

#include "Kv.Cloud/Services/CloudResource.h"
#include "Kv.Cloud/Services/IDownloadOperations.h"

#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.DataModel/Cloud/Data/UserSignatureDto.h"
#include "Kv.DataModel/Cloud/Extensions/RootSocketDtoExtensions.h"
#include "Kv.DataModel/Cloud/IDataRepository.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QMetaEnum>

namespace Kestrova::Cloud::Services {

using Data::RootSocketDto;
using Data::RootSocketDtoExtensions;
using Data::Document::DocumentSocketDto;
using Enumerations::DocumentSocketAction;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::SeverityLevel;
using Shared::Types::Async::SharedTask;

ReceivedDataHandlers::ReceivedDataHandlers(std::shared_ptr<IDataRepository> dataRepository,
                                           std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                                           std::shared_ptr<IDownloadOperations> downloadOperations)
    : _dataRepository(std::move(dataRepository)), _appCloudState(std::move(appCloudState)),
      _downloadOperations(std::move(downloadOperations))
{
    Shared::Diagnostics::Guard::IsNotNull(_dataRepository, "dataRepository");
    Shared::Diagnostics::Guard::IsNotNull(_appCloudState, "appCloudState");
    Shared::Diagnostics::Guard::IsNotNull(_downloadOperations, "downloadOperations");
}

// Empty while the cloud state holds no user; a message that names an acting user then counts as
// somebody else's.
QString ReceivedDataHandlers::MyId() const
{
    const auto user = _appCloudState->User();
    return user ? user->Id() : QString();
}

// The payload is taken by reference, so the caller must keep it alive until the task ends. Without
// a list model this ends normally after the warning, and the caller's later steps still run.
SharedTask<void> ReceivedDataHandlers::AddListEntry(const DocumentSocketDto& payload)
{
    if (!payload.ListModel) {
        Logger::Write(SeverityLevel::Warning, QStringLiteral("List Model should not be null"));
        co_return;
    }
    const auto added = _dataRepository->AddDocument(*payload.ListModel);
    co_await added;
}

SharedTask<void> ReceivedDataHandlers::SetRecordProperty(QString documentId,
                                                         std::function<void(Data::DocumentDto&)> setter)
{
    // A document only listed, never opened, has no record to change: the
    // next download of it brings the change.
    const auto held = _dataRepository->HasDocument(documentId);
    if (!co_await held)
        co_return;
    const auto set = _dataRepository->SetDocumentProperty(std::move(documentId), std::move(setter));
    co_await set;
}

// List metadata and the full record are cached separately, so a value kept in both, such as the
// title, is written twice. The setters capture copies, so they do not depend on this frame when
// the repository runs them.
SharedTask<void> ReceivedDataHandlers::HandleDocumentsData(RootSocketDto message)
{
    const auto converted = RootSocketDtoExtensions::ToPayload<DocumentSocketDto>(message);
    if (!converted)
        co_return;
    const DocumentSocketDto payload = *converted;
    const QString id = payload.DocumentId;
    // Read once, so the whole message is judged against the same user even if the user changes
    // during an await.
    const QString me = MyId();
    IDataRepository& cache = *_dataRepository;
    const auto refresh = [this](CloudResource resource) { return _downloadOperations->Refresh(std::move(resource)); };

    switch (payload.ActionPerformed) {
    case DocumentSocketAction::AccessRevoked: {
        const auto removed = cache.RemoveDocument(id);
        co_await removed;
        break;
    }
    case DocumentSocketAction::Changed: {
        // A change without a title writes nothing; without this check the cached title would be
        // blanked.
        if (payload.Title.isEmpty())
            break;
        const QString title = payload.Title;
        const auto listed = cache.SetDocumentMetadataProperty(id, [title](Data::DocumentMetaDataDto& d) { d.Title = title; });
        co_await listed;
        const auto full = SetRecordProperty(id, [title](Data::DocumentDto& d) { d.Title = title; });
        co_await full;
        break;
    }
    case DocumentSocketAction::DocumentAccessed: {
        if (payload.ActionUser == me) {
            const QDateTime now = UtcNow();
            const auto set = cache.SetDocumentMetadataProperty(id, [now](Data::DocumentMetaDataDto& d) { d.LastAccessedUtc = now; });
            co_await set;
            break;
        }
        // Puts the visitor in the last place of the recent users. With A, B, C held and D
        // visiting, C is dropped and the list becomes A, B, D; if B visits, nothing changes. A
        // missing list, or one with fewer than two users, is left as it is.
        const auto set = cache.SetDocumentMetadataProperty(id, [payload](Data::DocumentMetaDataDto& d) {
            const auto& recent = d.RecentUserActivityFrom;
            if (!recent || recent->size() < 2)
                return;
            for (const auto& user : *recent)
                if (user.Id == payload.ActionUser)
                    return;
            // Edits a copy and then swaps the pointer, so a holder of the old list does not see it
            // change.
            auto changed = std::make_shared<QList<Data::DocumentUserDto>>(*recent);
            changed->removeLast();
            Data::DocumentUserDto user;
            user.Id = payload.ActionUser;
            user.Role = payload.Role;
            user.FirstName = payload.FirstName;
            user.LastName = payload.LastName;
            user.Email = payload.Email;
            user.Avatar = payload.Avatar;
            changed->append(user);
            d.RecentUserActivityFrom = changed;
        });
        co_await set;
        break;
    }
    case DocumentSocketAction::DocumentListReady: {
        if (payload.ActionUser != me) {
            const auto added = AddListEntry(payload);
            co_await added;
        } else {
            const auto usage = refresh(CloudResource::CreateUsageResource());
            co_await usage;
        }
        break;
    }
    case DocumentSocketAction::DocumentModified: {
        const QDateTime now = UtcNow();
        const bool mine = payload.ActionUsers.contains(me);
        const auto set = cache.SetDocumentMetadataProperty(id, [now, mine](Data::DocumentMetaDataDto& d) {
            if (mine)
                d.UserLastModifiedUtc = now;
            d.LastModifiedUtc = now;
        });
        co_await set;
        break;
    }
    case DocumentSocketAction::Upload: {
        // Touches only the cloud state, not the cache. The failure reason is copied on success
        // too, so Type is what tells the outcome.
        AppData::User::DocumentUploadStatus status;
        status.DocumentId = id;
        status.Type = payload.Success ? ::Kestrova::Enumerations::DocumentUploadStatusType::Upload : ::Kestrova::Enumerations::DocumentUploadStatusType::Fail;
        status.FailureReason = payload.FailureReason;
        _appCloudState->AddUploadStatus(status);
        break;
    }
    case DocumentSocketAction::Delete: {
        const auto removed = cache.RemoveDocument(id);
        co_await removed;
        const auto usage = refresh(CloudResource::CreateUsageResource());
        co_await usage;
        break;
    }
    case DocumentSocketAction::RoleChanged: {
        // Only the first listed user is given the role, and first() needs a non-empty list.
        if (payload.ActionUsers.isEmpty())
            break;
        const QString user = payload.ActionUsers.first();
        const auto role = payload.Role;
        const auto updated = cache.UpdateDocumentUserRole(id, user, role);
        co_await updated;
        // The user's own role is also held in the document's metadata, apart from the per-user
        // role updated above, so both are set.
        if (user == me) {
            const auto set = cache.SetDocumentMetadataProperty(id, [role](Data::DocumentMetaDataDto& d) { d.Role = role; });
            co_await set;
        }
        break;
    }
    case DocumentSocketAction::Shared: {
        const auto list = refresh(CloudResource::CreateDocumentsResource());
        co_await list;
        const auto document = refresh(CloudResource::CreateDocumentResource(id, -1));
        co_await document;
        break;
    }
    case DocumentSocketAction::ShareRemoved: {
        const auto list = refresh(CloudResource::CreateDocumentsResource());
        co_await list;
        // The list is refreshed either way. If this user lost the share, the cached document goes;
        // if only others did, it is kept and refreshed.
        if (payload.ActionUsers.contains(me)) {
            const auto removed = cache.RemoveDocument(id);
            co_await removed;
        } else {
            const auto document = refresh(CloudResource::CreateDocumentResource(id, -1));
            co_await document;
        }
        break;
    }
    case DocumentSocketAction::DocumentUploadProgress: {
        if (payload.Done) {
            const auto added = AddListEntry(payload);
            co_await added;
        }
        if (_appCloudState->IsDocumentIdUploading(id)) {
            // The version, set by HandleBroadcastData, picks the kind of status. At 2 a document
            // status of UploadReady is added; at any other value the per-key progress and the Done
            // flag go into an annotation status.
            if (_appCloudState->AnnotationProcessingVersion() == 2) {
                AppData::User::DocumentUploadStatus status;
                status.DocumentId = id;
                status.Type = ::Kestrova::Enumerations::DocumentUploadStatusType::UploadReady;
                status.FailureReason = payload.FailureReason;
                _appCloudState->AddUploadStatus(status);
            } else {
                AppData::User::AnnotationUploadStatus status;
                status.DocumentId = id;
                for (auto it = payload.Status.cbegin(); it != payload.Status.cend(); ++it)
                    status.Status.insert(it.key(), it.value());
                status.Done = payload.Done;
                _appCloudState->AddAnnotationUploadStatus(status);
            }
        }
        break;
    }
    case DocumentSocketAction::DocumentMigrated: {
        const auto listed = cache.SetDocumentMetadataProperty(id, [](Data::DocumentMetaDataDto& d) { d.AnnotationProcessingVersion = 2; });
        co_await listed;
        const auto full = SetRecordProperty(id, [](Data::DocumentDto& d) { d.AnnotationProcessingVersion = 2; });
        co_await full;
        break;
    }
    case DocumentSocketAction::Tagged: {
        // Additions are applied before removals, in separate writes, so a tag in both lists ends
        // up removed: adding a and b while removing b leaves a. An empty list costs no write.
        if (!payload.AddTags.isEmpty()) {
            const auto add = payload.AddTags;
            const auto set = cache.SetDocumentMetadataProperty(id, [add](Data::DocumentMetaDataDto& d) {
                for (const auto& tag : add)
                    d.Tags.insert(tag);
            });
            co_await set;
        }
        if (!payload.RemoveTags.isEmpty()) {
            const auto remove = payload.RemoveTags;
            const auto set = cache.SetDocumentMetadataProperty(id, [remove](Data::DocumentMetaDataDto& d) {
                for (const auto& tag : remove)
                    d.Tags.remove(tag);
            });
            co_await set;
        }
        break;
    }
    default: break;
    }
}

// Awaits nothing, and a message that does not convert leaves the version as it was. The closing
// co_return is what makes the function a coroutine, so it must stay.
SharedTask<void> ReceivedDataHandlers::HandleBroadcastData(RootSocketDto message)
{
    if (const auto payload = RootSocketDtoExtensions::ToPayload<Data::BroadcastSocketDto>(message))
        _appCloudState->SetAnnotationProcessingVersion(payload->AnnotationProcessingVersion);
    co_return;
}

// Reads the same message as two types: the action decides what to do, and the signature only backs
// up a deletion. A save refreshes the list even when no signature can be read, while a deletion
// without one is only logged.
SharedTask<void> ReceivedDataHandlers::HandleSignatureSelfData(RootSocketDto message)
{
    const auto self = RootSocketDtoExtensions::ToPayload<Data::User::SelfSocketDto>(message);
    const auto signature = RootSocketDtoExtensions::ToPayload<Data::User::UserSignatureDto>(message);
    if (!self)
        co_return;
    // valueToKey gives null for a value outside the enum, which becomes an empty string here, so
    // an unknown action is logged without a name.
    const QString action = QString::fromLatin1(QMetaEnum::fromType<Enumerations::SelfSocketAction>().valueToKey(
        static_cast<int>(self->ActionPerformed)));
    Logger::Write(SeverityLevel::Information, QStringLiteral("ReceiveSelf Signature received with action %1").arg(action));
    // The cache keeps the signatures only as the service's whole list: a
    // deleted one goes by listing them again.
    const bool deleted = self->ActionPerformed == Enumerations::SelfSocketAction::SignatureDeleted && signature;
    if (self->ActionPerformed == Enumerations::SelfSocketAction::SignatureSaved || deleted) {
        const auto refreshed = _downloadOperations->Refresh(CloudResource::CreateUserSignaturesResource());
        co_await refreshed;
    }
}

// Applies a bookmark change, then acknowledges the user's own matching commands. An add or update
// without a bookmark leaves the cached bookmarks alone but still goes on to the acknowledgement.
SharedTask<void> ReceivedDataHandlers::HandleBookmarkData(RootSocketDto message)
{
    auto payload = RootSocketDtoExtensions::ToPayload<Data::Bookmark::BookmarkSocketDto>(message);
    if (!payload)
        co_return;
    // The message's id replaces the one inside the bookmark, so the cached entry and the pending
    // commands are matched on the same id.
    if (payload->Bookmark)
        payload->Bookmark->Id = payload->Id;
    IDataRepository& cache = *_dataRepository;
    // Read before the switch changes the cache, so the commands judged afterwards are those held
    // before this message was applied.
    const auto read = cache.GetBookmarkCommands(payload->DocumentId);
    const auto pending = co_await read;
    switch (payload->Type) {
    case Enumerations::BookmarkActionType::Add:
        if (payload->Bookmark) {
            const auto added = cache.AddBookmark(payload->DocumentId, *payload->Bookmark);
            co_await added;
        }
        break;
    case Enumerations::BookmarkActionType::Delete: {
        const auto removed = cache.RemoveBookmark(payload->DocumentId, payload->Id);
        co_await removed;
        break;
    }
    case Enumerations::BookmarkActionType::Update:
        if (payload->Bookmark) {
            const auto updated = cache.UpdateBookmark(payload->DocumentId, *payload->Bookmark);
            co_await updated;
        }
        break;
    default: break;
    }
    if (!pending)
        co_return;
    // Only what was sent is answered by this message: an edit still waiting
    // to be sent must still reach the service.
    QList<Data::UploadBookmarkDto> acknowledged;
    // Works on copies, so the list that was read stays unchanged. For a message about b1, with b1
    // sent, a second b1 edit still waiting and b2 sent, only the first is acknowledged. The write
    // below also runs when nothing matched.
    for (auto command : *pending) {
        if (command.State != Enumerations::CommandState::Sent || command.Data.Bookmark.Id != payload->Id)
            continue;
        command.State = Enumerations::CommandState::Acknowledged;
        acknowledged.append(command);
    }
    const auto written = cache.UpdatePendingBookmarkCommands(payload->DocumentId, acknowledged);
    co_await written;
}

// Stores the received calibration whoever set it, then settles this user's pending command if it
// holds the same value. If A was sent and B arrives, B is stored and the command for A stays as it
// was.
SharedTask<void> ReceivedDataHandlers::HandleCalibrationData(RootSocketDto message)
{
    const auto payload = RootSocketDtoExtensions::ToPayload<Data::Callibration::CalibrationSocketDto>(message);
    if (!payload)
        co_return;
    IDataRepository& cache = *_dataRepository;
    const auto read = cache.GetPendingCalibrationCommand(payload->DocumentId, payload->PageId);
    auto pending = co_await read;
    const auto stored = cache.SetCalibration(payload->DocumentId, payload->PageId, payload->Calibration);
    co_await stored;
    // Acknowledged only when it is the value this user sent.
    if (!pending || pending->State != Enumerations::CommandState::Sent || !payload->Calibration ||
        !(pending->Data == *payload->Calibration))
        co_return;
    pending->State = Enumerations::CommandState::Acknowledged;
    const auto written = cache.SetPendingCalibrationCommand(payload->DocumentId, payload->PageId, *pending);
    co_await written;
}

} // namespace Kestrova::Cloud::Services
