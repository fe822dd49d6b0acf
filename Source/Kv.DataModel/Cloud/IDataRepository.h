#pragma once

#include "Kv.DataModel/Cloud/Data/AnnotationCommandMap.h"
#include "Kv.DataModel/Cloud/Data/CommandRecords.h"
#include "Kv.DataModel/Cloud/Data/DocumentRecords.h"
#include "Kv.DataModel/Cloud/Data/UserRecords.h"
#include "Kv.DataModel/Cloud/Events/DataEventArgs.h"

#include "Kv.Shared.Services/Storage/ByteStream.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Reactive/ReplaySubject.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Kestrova::Cloud {

// A stream of the cloud cache; every caller of a getter shares it.
template <typename T>
using CacheStream = std::shared_ptr<Shared::Types::Reactive::ReplaySubject<T>>;

// Values handed out by the cache are snapshots: no later operation changes
// them. Null stands for "nothing stored" (or nobody signed in).
using DocumentListEvent = std::shared_ptr<const Events::DocumentMetaDataEventArgs>;
using CachedDocument = std::shared_ptr<const Data::DocumentDto>;
using CachedRecentDocuments = std::shared_ptr<const QList<Data::RecentDocumentDto>>;
using CachedUserStatistics = std::shared_ptr<const Data::UserStatisticsDto>;
using PendingUploadList = QList<Data::PendingUploadDto>;
using CachedAnnotations = std::shared_ptr<const QList<Data::AnnotationDto>>;
using CachedCalibration = std::shared_ptr<const Data::CalibrationDto>;
using CachedBookmarks = std::shared_ptr<const QList<Data::BookmarkDto>>;
using DocumentTemplatesEvent = std::shared_ptr<const Events::DocumentTemplatesDataEventArgs>;

// The signed-in user's cloud data on the device, one file per key. Every
// operation may be awaited from any thread; a stream's values arrive on
// whatever thread pushed them. Keys are made from the given identifiers: an
// identifier that would not give one plain file name fails with
// ArgumentException before any file is touched.
class IDataRepository
{
public:
    virtual ~IDataRepository() = default;

    // The document list.
    virtual Shared::Types::Async::SharedTask<void> AddDocument(Data::DocumentMetaDataDto data) = 0;
    virtual Shared::Types::Async::SharedTask<void> RemoveDocument(QString documentId) = 0;
    virtual Shared::Types::Async::SharedTask<CacheStream<DocumentListEvent>> GetDocuments() = 0;
    virtual Shared::Types::Async::SharedTask<void> SetDocuments(QList<Data::DocumentMetaDataDto> data) = 0;
    virtual Shared::Types::Async::SharedTask<void>
    SetDocumentMetadataProperty(QString documentId, std::function<void(Data::DocumentMetaDataDto&)> setter) = 0;
    virtual Shared::Types::Async::SharedTask<void>
    SetDocumentProperty(QString documentId, std::function<void(Data::DocumentDto&)> setter) = 0;

    virtual Shared::Types::Async::SharedTask<QList<Data::ResourceUploadDto>> GetPendingResources(QString documentId,
                                                                                              QString pageId) = 0;

    virtual Shared::Types::Async::SharedTask<CacheStream<PendingUploadList>> GetPendingUploads() = 0;
    // A marker leaves the list only once its page (a bookmark marker: its
    // document's bookmarks) has nothing Pending left.
    virtual Shared::Types::Async::SharedTask<void> ClearPendingUploads(PendingUploadList pendingUploads) = 0;

    // PDFs, resources and page hashes.
    virtual Shared::Types::Async::SharedTask<bool> HasPdf(QString documentId) = 0;
    virtual Shared::Types::Async::SharedTask<std::optional<QByteArray>> GetPdf(QString documentId) = 0;
    // The caller keeps the stream; it is read to its end.
    virtual Shared::Types::Async::SharedTask<void> SetPdf(QString documentId,
                                                          std::shared_ptr<Shared::Services::Storage::ByteStream> stream) = 0;
    virtual Shared::Types::Async::SharedTask<bool> HasResource(QString resourceId) = 0;
    virtual Shared::Types::Async::SharedTask<std::optional<QByteArray>> GetResource(QString resourceId) = 0;
    virtual Shared::Types::Async::SharedTask<void> SetResource(QString resourceId, QByteArray bytes) = 0;
    // The identifiers of resources as they are stored; nothing is replayed.
    virtual CacheStream<QString> Resources() const = 0;
    virtual Shared::Types::Async::SharedTask<QString> GetHash(QString documentId, QString pageId) = 0;
    virtual Shared::Types::Async::SharedTask<void> SetHash(QString documentId, QString pageId, QString hash) = 0;

    // Document records and recent documents.
    virtual Shared::Types::Async::SharedTask<bool> HasDocument(QString id) = 0;
    virtual Shared::Types::Async::SharedTask<CacheStream<CachedDocument>> GetDocument(QString id) = 0;
    virtual Shared::Types::Async::SharedTask<void> SetDocument(Data::DocumentDto document) = 0;
    virtual Shared::Types::Async::SharedTask<void> RemoveDocumentUser(QString documentId, QString userId) = 0;
    virtual Shared::Types::Async::SharedTask<void> UpdateDocumentUserRole(QString documentId, QString userId,
                                                                          Enumerations::UserRole userRole) = 0;
    virtual Shared::Types::Async::SharedTask<CacheStream<CachedRecentDocuments>> GetRecentDocuments() = 0;
    virtual Shared::Types::Async::SharedTask<void> SetRecentDocuments(QList<Data::RecentDocumentDto> documents) = 0;

    // Thumbnails and profile pictures.
    virtual Shared::Types::Async::SharedTask<bool> HasThumbnail(QString documentId) = 0;
    virtual Shared::Types::Async::SharedTask<std::optional<QByteArray>> GetThumbnail(QString documentId) = 0;
    virtual Shared::Types::Async::SharedTask<void> SetThumbnail(QString documentId, QByteArray bytes) = 0;
    virtual Shared::Types::Async::SharedTask<bool> HasUserProfile(QString userId) = 0;
    virtual Shared::Types::Async::SharedTask<std::optional<QByteArray>> GetUserProfile(QString userId) = 0;
    virtual Shared::Types::Async::SharedTask<void> SetUserProfile(QString userId, QByteArray bytes) = 0;
    virtual Shared::Types::Async::SharedTask<bool> HasDocumentUserProfile(QString documentId, QString userId) = 0;
    virtual Shared::Types::Async::SharedTask<std::optional<QByteArray>> GetDocumentUserProfile(QString documentId,
                                                                                              QString userId) = 0;
    virtual Shared::Types::Async::SharedTask<void> SetDocumentUserProfile(QString documentId, QString userId,
                                                                          QByteArray bytes) = 0;

    // User statistics: every value since start is replayed.
    virtual Shared::Types::Async::SharedTask<CacheStream<CachedUserStatistics>> GetUserStatistics() = 0;
    virtual Shared::Types::Async::SharedTask<void> SetUserStatistics(Data::UserStatisticsDto data) = 0;

    // Annotations of a page: the service's list, the queue of local commands
    // not yet acknowledged, and the combined list (the service's with the
    // newest queued command of each annotation applied) that the stream
    // carries, replaying the latest.
    virtual Shared::Types::Async::SharedTask<CacheStream<CachedAnnotations>> GetAnnotations(QString documentId,
                                                                                          QString pageId) = 0;
    virtual Shared::Types::Async::SharedTask<std::optional<Data::AnnotationDto>>
    GetAnnotationFromServerOnly(QString documentId, QString pageId, QString annotationId) = 0;
    virtual Shared::Types::Async::SharedTask<QList<Data::AnnotationDto>>
    GetAnnotationsFromServerOnly(QString documentId, QString pageId) = 0;
    virtual Shared::Types::Async::SharedTask<void> SetAnnotations(QString documentId, QString pageId,
                                                                  QList<Data::AnnotationDto> data) = 0;
    virtual Shared::Types::Async::SharedTask<void> AddAnnotations(QString documentId, QString pageId,
                                                                  QList<Data::AnnotationDto> data) = 0;
    virtual Shared::Types::Async::SharedTask<void> RemoveAnnotations(QString documentId, QString pageId,
                                                                     QList<QString> data) = 0;
    virtual Shared::Types::Async::SharedTask<void> AddAnnotation(QString documentId, QString pageId,
                                                                 Data::AnnotationDto data) = 0;
    virtual Shared::Types::Async::SharedTask<void> RemoveAnnotation(QString documentId, QString pageId,
                                                                    QString data) = 0;
    virtual Shared::Types::Async::SharedTask<void>
    AddPendingAnnotationCommands(QString documentId, QString pageId, QList<Data::UploadAnnotationDto> pendingAnnotations,
                                 QList<Data::ResourceUploadDto> resources) = 0;
    // A resource whose Data is not Base64 fails the call before anything is written.
    virtual Shared::Types::Async::SharedTask<void>
    UpdatePendingAnnotationCommands(QString documentId, QString pageId, AnnotationCommandMap commands,
                                    QList<Data::ResourceUploadDto> resources, Enumerations::CommandState state) = 0;
    virtual Shared::Types::Async::SharedTask<QList<Data::UploadAnnotationDto>>
    GetPendingAnnotationCommands(QString documentId, QString pageId) = 0;

    // Calibration of a page: the local command while it is outstanding,
    // else the service's; null for none.
    virtual Shared::Types::Async::SharedTask<CacheStream<CachedCalibration>> GetCalibration(QString documentId,
                                                                                          QString pageId) = 0;
    virtual Shared::Types::Async::SharedTask<void>
    SetPendingCalibrationCommand(QString documentId, QString pageId, Data::UploadCalibrationDto calibrationCommand) = 0;
    virtual Shared::Types::Async::SharedTask<std::optional<Data::UploadCalibrationDto>>
    GetPendingCalibrationCommand(QString documentId, QString pageId) = 0;
    virtual Shared::Types::Async::SharedTask<void> SetCalibration(QString documentId, QString pageId,
                                                                  std::optional<Data::CalibrationDto> calibrationDto) = 0;

    // Bookmarks of a document, combined with the queued commands.
    virtual Shared::Types::Async::SharedTask<CacheStream<CachedBookmarks>> GetBookmarks(QString documentId) = 0;
    virtual Shared::Types::Async::SharedTask<void> SetBookmarks(QString documentId,
                                                                QList<Data::BookmarkDto> bookmarks) = 0;
    virtual Shared::Types::Async::SharedTask<void> AddBookmark(QString documentId, Data::BookmarkDto bookmark) = 0;
    virtual Shared::Types::Async::SharedTask<void> RemoveBookmark(QString documentId, QString bookmarkId) = 0;
    virtual Shared::Types::Async::SharedTask<void> UpdateBookmark(QString documentId, Data::BookmarkDto bookmark) = 0;
    virtual Shared::Types::Async::SharedTask<void> AddPendingBookmarkCommand(QString documentId,
                                                                             Data::UploadBookmarkDto bookmarkCommand) = 0;
    // Each queued entry of a reported command takes its state in place; an
    // acknowledged one leaves the queue.
    virtual Shared::Types::Async::SharedTask<void>
    UpdatePendingBookmarkCommands(QString documentId, QList<Data::UploadBookmarkDto> bookmarkCommands) = 0;
    // None when nothing was ever queued.
    virtual Shared::Types::Async::SharedTask<std::optional<QList<Data::UploadBookmarkDto>>>
    GetBookmarkCommands(QString documentId) = 0;

    // The signed-in user's page templates: the list with its change events,
    // each template's PDF and thumbnail.
    virtual Shared::Types::Async::SharedTask<CacheStream<DocumentTemplatesEvent>> GetDocumentTemplates() = 0;
    virtual Shared::Types::Async::SharedTask<bool> HasDocumentTemplate(QString templateId) = 0;
    virtual Shared::Types::Async::SharedTask<std::optional<QByteArray>> GetDocumentTemplate(QString templateId) = 0;
    virtual Shared::Types::Async::SharedTask<void>
    SetDocumentTemplates(QList<Data::Document::DocumentTemplateDto> dtos) = 0;
    virtual Shared::Types::Async::SharedTask<void> SetDocumentTemplate(QString templateId, QByteArray bytes) = 0;
    virtual Shared::Types::Async::SharedTask<bool> HasDocumentTemplateThumbnail(QString templateId) = 0;
    virtual Shared::Types::Async::SharedTask<std::optional<QByteArray>>
    GetDocumentTemplateThumbnail(QString templateId) = 0;
    virtual Shared::Types::Async::SharedTask<void> SetDocumentTemplateThumbnail(QString templateId,
                                                                                QByteArray bytes) = 0;
    virtual Shared::Types::Async::SharedTask<void> DeleteDocumentTemplateThumbnail(QString templateId) = 0;
    // A new, empty PDF entry in the signed-in user's folder, replacing any.
    virtual Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>>
    CreateDocumentTemplateFile(QString templateId) = 0;
    // Null when the signed-in user has no such PDF.
    virtual Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>>
    GetDocumentTemplateFile(QString templateId) = 0;
    virtual Shared::Types::Async::SharedTask<void> DeleteDocumentTemplateFile(QString templateId) = 0;

    // The signed-in user's signatures: the stream carries the combined list
    // (the service's with the queued additions and removals applied) and
    // replays every list it carried.
    virtual Shared::Types::Async::SharedTask<CacheStream<QList<Data::User::UserSignatureDto>>> GetUserSignatures() = 0;
    // The service's list as it last listed them.
    virtual Shared::Types::Async::SharedTask<void> SetUserSignatures(QList<Data::User::UserSignatureDto> signatures) = 0;
    virtual Shared::Types::Async::SharedTask<void> AddUserSignatures(Data::User::UserSignatureDto signature) = 0;
    virtual Shared::Types::Async::SharedTask<void> RemoveUserSignature(QString signatureId) = 0;
    // Replaces any queued command of the same signature; a removal also
    // leaves the service's list. Marks the user's data for upload.
    virtual Shared::Types::Async::SharedTask<void> AddPendingUserSignatureCommand(Data::UploadUserSignatureDto command) = 0;
    // The signature changes waiting to be sent; empty when none are stored.
    virtual Shared::Types::Async::SharedTask<QList<Data::UploadUserSignatureDto>> GetPendingUserSignatureCommands() = 0;
    // The queued command of each given signature moves to the end with the
    // given one; an acknowledged one leaves the queue.
    virtual Shared::Types::Async::SharedTask<void>
    UpdatePendingSignatureCommands(QList<Data::UploadUserSignatureDto> commands) = 0;
    // The user-data markers; the stream replays the latest list.
    virtual Shared::Types::Async::SharedTask<CacheStream<QList<Data::PendingUserDataUploadDto>>>
    GetPendingUserDataUploads() = 0;
    virtual Shared::Types::Async::SharedTask<void>
    ClearPendingUserDataUploads(QList<Data::PendingUserDataUploadDto> pendingUserDataUploads) = 0;

    // Copies the document's own cache files and the pending-upload list
    // into directory; a name already there is kept and the copy gets a new one.
    virtual Shared::Types::Async::SharedTask<void>
    CopyDocumentDataToDirectory(std::shared_ptr<Shared::Services::Storage::IDirectory> directory,
                                QString documentId) = 0;
};

} // namespace Kestrova::Cloud
