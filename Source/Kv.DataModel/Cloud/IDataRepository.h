#pragma once

#include "Kv.DataModel/Cloud/Data/CommandRecords.h"
#include "Kv.DataModel/Cloud/Data/DocumentRecords.h"
#include "Kv.DataModel/Cloud/Data/UserRecords.h"
#include "Kv.DataModel/Cloud/Events/DataEventArgs.h"

#include "Kv.Shared.Services/Storage/ByteStream.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Reactive/ReplaySubject.h"

#include <QByteArray>
#include <QList>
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

    // The user's page templates: the list's changes (the latest replayed to
    // each new observer), each template's PDF file (the id followed by
    // "-template.pdf") and its thumbnail (the id followed by
    // "-template-thumbnail"; none when missing). A repository that keeps no
    // templates has an empty list and refuses files with
    // NotSupportedException.
    virtual Shared::Types::Async::SharedTask<CacheStream<DocumentTemplatesEvent>> GetDocumentTemplates();
    virtual Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>>
    CreateDocumentTemplateFile(QString templateId);
    virtual Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>>
    GetDocumentTemplateFile(QString templateId);
    virtual Shared::Types::Async::SharedTask<void> DeleteDocumentTemplateFile(QString templateId);
    virtual Shared::Types::Async::SharedTask<std::optional<QByteArray>> GetDocumentTemplateThumbnail(QString templateId);
    virtual Shared::Types::Async::SharedTask<void> SetDocumentTemplateThumbnail(QString templateId, QByteArray bytes);
    virtual Shared::Types::Async::SharedTask<void> DeleteDocumentTemplateThumbnail(QString templateId);

    // Copies the document's own cache files and the pending-upload list
    // into directory; a name already there is kept and the copy gets a new one.
    virtual Shared::Types::Async::SharedTask<void>
    CopyDocumentDataToDirectory(std::shared_ptr<Shared::Services::Storage::IDirectory> directory,
                                QString documentId) = 0;
};

} // namespace Kestrova::Cloud
