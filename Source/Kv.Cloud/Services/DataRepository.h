#pragma once

#include "Kv.Cloud/Services/CacheKeyFactory.h"
#include "Kv.Cloud/Services/Private/AnnouncementQueue.h"
#include "Kv.Cloud/Services/Private/OrderedStream.h"
#include "Kv.Cloud/Services/Private/SlidingExpirationCache.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/Cloud/IDataRepository.h"
#include "Kv.DataModel/Cloud/Serialization/CloudRecordJson.h"

#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QDateTime>
#include <QHash>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::Services {
class IFileSystemService;
}

namespace Kestrova::Cloud::Services {

// The cloud cache: one file per key in the signed-in user's folder below
// "Cache". One asynchronous lock, not re-entrant, covers every file access;
// operations named ...NoLock expect their caller to hold it. Streams are
// pushed after the lock is released, in the order the operations held it
// (an announcement is queued under the lock). Every file is replaced whole through a
// temporary file, but for the journals of the command queues, which are
// appended to (see PendingCommandJournal); a JSON file that does not parse is kept aside as
// "<key>.corrupt" and read as absent.
class DataRepository final : public IDataRepository, public std::enable_shared_from_this<DataRepository>
{
public:
    using Lock = Shared::Types::Async::AsyncLock<>;
    using Directory = std::shared_ptr<Shared::Services::Storage::IDirectory>;
    template <typename T>
    using Task = Shared::Types::Async::SharedTask<T>;

    static inline const QString CacheFolderName = QStringLiteral("Cache");
    static inline const QString DocumentsKey = QStringLiteral("Documents");
    static inline const QString RecentDocumentsKey = QStringLiteral("RecentDocuments");
    // Spelled so on disk.
    static inline const QString _pendingUploadsKey = QStringLiteral("PendingUplaods");
    static inline const QString UserSignaturesKey = QStringLiteral("UserSignatures");
    static inline const QString PendingUserSignaturesKey = QStringLiteral("PendingUserSignatures");
    static inline const QString PendingUserDataUploadsKey = QStringLiteral("PendingUserDataUploads");
    static inline const QString DocumentTemplatesKey = QStringLiteral("DocumentTemplates");
    // The cloud state's flag that is true exactly while a user is set.
    static inline const QString UserAvailableProperty = QStringLiteral("IsUserAvailable");

    // Opens or creates "Cache" in the local folder of service's data folders.
    static Task<std::shared_ptr<DataRepository>>
    MakeAndInitialize(std::shared_ptr<Kestrova::Services::IFileSystemService> service,
                      std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                      std::shared_ptr<AppData::Settings::AppSettings> appSettings);

    // ArgumentNullException for "appCloudState", "rootFolder", "appSettings"
    // in that order. Make it through std::make_shared: the reload on a user
    // change runs only while someone owns the repository.
    DataRepository(Directory rootFolder, std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                   std::shared_ptr<AppData::Settings::AppSettings> appSettings);
    ~DataRepository() override;

    // IDataRepository
    Task<void> AddDocument(Data::DocumentMetaDataDto data) override;
    Task<void> RemoveDocument(QString documentId) override;
    Task<CacheStream<DocumentListEvent>> GetDocuments() override;
    Task<void> SetDocuments(QList<Data::DocumentMetaDataDto> data) override;
    Task<void> SetDocumentMetadataProperty(QString documentId,
                                           std::function<void(Data::DocumentMetaDataDto&)> setter) override;
    Task<void> SetDocumentProperty(QString documentId, std::function<void(Data::DocumentDto&)> setter) override;
    Task<QList<Data::ResourceUploadDto>> GetPendingResources(QString documentId, QString pageId) override;
    Task<CacheStream<PendingUploadList>> GetPendingUploads() override;
    Task<void> ClearPendingUploads(PendingUploadList pendingUploads) override;
    Task<bool> HasPdf(QString documentId) override;
    Task<std::optional<QByteArray>> GetPdf(QString documentId) override;
    Task<void> SetPdf(QString documentId, std::shared_ptr<Shared::Services::Storage::ByteStream> stream) override;
    Task<bool> HasResource(QString resourceId) override;
    Task<std::optional<QByteArray>> GetResource(QString resourceId) override;
    Task<void> SetResource(QString resourceId, QByteArray bytes) override;
    CacheStream<QString> Resources() const override { return _resources; }
    Task<QString> GetHash(QString documentId, QString pageId) override;
    Task<void> SetHash(QString documentId, QString pageId, QString hash) override;
    Task<bool> HasDocument(QString id) override;
    Task<CacheStream<CachedDocument>> GetDocument(QString id) override;
    Task<void> SetDocument(Data::DocumentDto document) override;
    Task<void> RemoveDocumentUser(QString documentId, QString userId) override;
    Task<void> UpdateDocumentUserRole(QString documentId, QString userId, Enumerations::UserRole userRole) override;
    Task<CacheStream<CachedRecentDocuments>> GetRecentDocuments() override;
    Task<void> SetRecentDocuments(QList<Data::RecentDocumentDto> documents) override;
    Task<bool> HasThumbnail(QString documentId) override;
    Task<std::optional<QByteArray>> GetThumbnail(QString documentId) override;
    Task<void> SetThumbnail(QString documentId, QByteArray bytes) override;
    Task<bool> HasUserProfile(QString userId) override;
    Task<std::optional<QByteArray>> GetUserProfile(QString userId) override;
    Task<void> SetUserProfile(QString userId, QByteArray bytes) override;
    Task<bool> HasDocumentUserProfile(QString documentId, QString userId) override;
    Task<std::optional<QByteArray>> GetDocumentUserProfile(QString documentId, QString userId) override;
    Task<void> SetDocumentUserProfile(QString documentId, QString userId, QByteArray bytes) override;
    Task<CacheStream<CachedUserStatistics>> GetUserStatistics() override;
    Task<CacheStream<QList<Data::User::UserSignatureDto>>> GetUserSignatures() override;
    Task<void> SetUserSignatures(QList<Data::User::UserSignatureDto> signatures) override;
    Task<void> AddUserSignatures(Data::User::UserSignatureDto signature) override;
    Task<void> RemoveUserSignature(QString signatureId) override;
    Task<void> AddPendingUserSignatureCommand(Data::UploadUserSignatureDto command) override;
    Task<QList<Data::UploadUserSignatureDto>> GetPendingUserSignatureCommands() override;
    Task<void> UpdatePendingSignatureCommands(QList<Data::UploadUserSignatureDto> commands) override;
    Task<CacheStream<QList<Data::PendingUserDataUploadDto>>> GetPendingUserDataUploads() override;
    Task<void> ClearPendingUserDataUploads(QList<Data::PendingUserDataUploadDto> pendingUserDataUploads) override;
    Task<void> SetUserStatistics(Data::UserStatisticsDto data) override;
    Task<void> CopyDocumentDataToDirectory(Directory directory, QString documentId) override;

    Task<CacheStream<CachedAnnotations>> GetAnnotations(QString documentId, QString pageId) override;
    Task<std::optional<Data::AnnotationDto>> GetAnnotationFromServerOnly(QString documentId, QString pageId,
                                                                         QString annotationId) override;
    Task<QList<Data::AnnotationDto>> GetAnnotationsFromServerOnly(QString documentId, QString pageId) override;
    Task<void> SetAnnotations(QString documentId, QString pageId, QList<Data::AnnotationDto> data) override;
    Task<void> AddAnnotations(QString documentId, QString pageId, QList<Data::AnnotationDto> data) override;
    Task<void> RemoveAnnotations(QString documentId, QString pageId, QList<QString> data) override;
    Task<void> AddAnnotation(QString documentId, QString pageId, Data::AnnotationDto data) override;
    Task<void> RemoveAnnotation(QString documentId, QString pageId, QString data) override;
    Task<void> AddPendingAnnotationCommands(QString documentId, QString pageId,
                                            QList<Data::UploadAnnotationDto> pendingAnnotations,
                                            QList<Data::ResourceUploadDto> resources) override;
    Task<void> UpdatePendingAnnotationCommands(QString documentId, QString pageId, AnnotationCommandMap commands,
                                               QList<Data::ResourceUploadDto> resources,
                                               Enumerations::CommandState state) override;
    Task<QList<Data::UploadAnnotationDto>> GetPendingAnnotationCommands(QString documentId, QString pageId) override;

    Task<CacheStream<CachedCalibration>> GetCalibration(QString documentId, QString pageId) override;
    Task<void> SetPendingCalibrationCommand(QString documentId, QString pageId,
                                            Data::UploadCalibrationDto calibrationCommand) override;
    Task<std::optional<Data::UploadCalibrationDto>> GetPendingCalibrationCommand(QString documentId,
                                                                                 QString pageId) override;
    Task<void> SetCalibration(QString documentId, QString pageId,
                              std::optional<Data::CalibrationDto> calibrationDto) override;

    Task<CacheStream<CachedBookmarks>> GetBookmarks(QString documentId) override;
    Task<void> SetBookmarks(QString documentId, QList<Data::BookmarkDto> bookmarks) override;
    Task<void> AddBookmark(QString documentId, Data::BookmarkDto bookmark) override;
    Task<void> RemoveBookmark(QString documentId, QString bookmarkId) override;
    Task<void> UpdateBookmark(QString documentId, Data::BookmarkDto bookmark) override;
    Task<void> AddPendingBookmarkCommand(QString documentId, Data::UploadBookmarkDto bookmarkCommand) override;
    Task<void> UpdatePendingBookmarkCommands(QString documentId,
                                             QList<Data::UploadBookmarkDto> bookmarkCommands) override;
    Task<std::optional<QList<Data::UploadBookmarkDto>>> GetBookmarkCommands(QString documentId) override;

    Task<CacheStream<DocumentTemplatesEvent>> GetDocumentTemplates() override;
    Task<bool> HasDocumentTemplate(QString templateId) override;
    Task<std::optional<QByteArray>> GetDocumentTemplate(QString templateId) override;
    Task<void> SetDocumentTemplates(QList<Data::Document::DocumentTemplateDto> dtos) override;
    Task<void> SetDocumentTemplate(QString templateId, QByteArray bytes) override;
    Task<bool> HasDocumentTemplateThumbnail(QString templateId) override;
    Task<std::optional<QByteArray>> GetDocumentTemplateThumbnail(QString templateId) override;
    Task<void> SetDocumentTemplateThumbnail(QString templateId, QByteArray bytes) override;
    Task<void> DeleteDocumentTemplateThumbnail(QString templateId) override;
    Task<std::shared_ptr<Shared::Services::Storage::IFile>> CreateDocumentTemplateFile(QString templateId) override;
    Task<std::shared_ptr<Shared::Services::Storage::IFile>> GetDocumentTemplateFile(QString templateId) override;
    Task<void> DeleteDocumentTemplateFile(QString templateId) override;

    // Adds the marker unless one of its page and document is listed, then
    // publishes the whole list.
    Task<void> AddPendingUpload(Data::PendingUploadDto pendingUpload);

    // The store shared by every kind.
    static QString GetKey(const QString& documentId, const QString& page) { return documentId + page; }
    static QString GetCombinedKey(const QString& documentId, const QString& pageId)
    {
        return documentId + QLatin1Char('-') + pageId + QStringLiteral("-combined");
    }
    Task<Directory> EnsureCacheFolder();
    Task<bool> DoesFileExist(QString key);
    Task<std::optional<QByteArray>> GetByteData(QString key);
    Task<void> SetByteData(QString key, QByteArray bytes);
    Task<void> SetByteDataNoLock(QString key, QByteArray bytes);
    // The text forms: a string as it stands.
    Task<QString> GetTextData(QString key);
    Task<bool> SetTextData(QString key, QString data);
    // The record forms: none for no file, an empty file or the literal null.
    template <typename T>
    Task<std::optional<T>> GetFileData(QString key);
    template <typename T>
    Task<bool> SetFileData(QString key, T data);
    template <typename T>
    Task<std::optional<T>> GetDataUnderLock(QString key);
    template <typename T>
    Task<CacheStream<std::shared_ptr<const T>>> InitializeObservable(QString key,
                                                                     CacheStream<std::shared_ptr<const T>> observable);
    template <typename T>
    Task<void> SetDataAndFire(QString key, T data, CacheStream<std::shared_ptr<const T>> observable,
                              bool isForceFire);

    Task<std::optional<QList<Data::DocumentMetaDataDto>>> GetDocumentsData();
    Task<std::optional<QList<Data::DocumentMetaDataDto>>> GetDocumentsDataNoLock();
    // The documents stream's kept value holds this list.
    bool KeepsDocumentList(const std::optional<QList<Data::DocumentMetaDataDto>>& list) const;
    Task<std::optional<Data::DocumentDto>> GetDocumentNoLock(QString id);
    Task<std::optional<QList<Data::RecentDocumentDto>>> GetRecentDocumentsData();
    Task<std::optional<QList<Data::RecentDocumentDto>>> GetRecentDocumentsDataNoLock();

    // Annotations, inside the cache. The combined list of a page lives in
    // the combined cache and is changed in place under the lock; what leaves
    // the lock is a copy.
    using AnnotationList = QList<Data::AnnotationDto>;
    using CombinedList = std::shared_ptr<AnnotationList>;
    Task<AnnotationList> GetAnnotationsDataNoLock(QString documentId, QString pageId);
    Task<AnnotationList> GetAnnotationsData(QString documentId, QString pageId);
    Task<QList<Data::UploadAnnotationDto>> GetPendingAnnotationCommandsNoLock(QString documentId, QString pageId);
    Task<CombinedList> GetCombinedAnnotationsNoLock(QString documentId, QString pageId);
    // Applies the queue (newest command per annotation) to annotations in
    // place and keeps the result as the page's combined list.
    CombinedList CombineAnnotationsNoLock(const QString& documentId, const QString& pageId, CombinedList annotations,
                                          const QList<Data::UploadAnnotationDto>& pendingUploads);
    static void MergeCommands(AnnotationList& annotations, const QList<Data::UploadAnnotationDto>& pendingUploads);
    Task<CombinedList> CombinePendingAnnotationsNoLock(QString documentId, QString pageId,
                                                       QList<Data::UploadAnnotationDto> pendingUploads);
    Task<CombinedList> CombineAnnotationsWithPendingNoLock(QString documentId, QString pageId,
                                                           AnnotationList annotations);
    void SetCominedAnnotationsNoLock(const QString& documentId, const QString& pageId, CombinedList annotations);
    // Publishes a copy taken now under the lock, once the lock is released.
    struct AnnotationsPublication
    {
        std::shared_ptr<OrderedStream<CachedAnnotations>> Stream;
        std::uint64_t Version = 0;
        CachedAnnotations Value;
    };
    AnnotationsPublication SnapshotAnnotationsNoLock(const QString& documentId, const QString& pageId,
                                                     const CombinedList& annotations);
    static void FireAnnotationsChanged(const AnnotationsPublication& publication);
    Task<void> AddPendingAnnotationUpload(QString documentId, QString pageId);

    // Calibration: read under a lock the caller holds, as the lock is not re-entrant.
    Task<CachedCalibration> GetCombinedCalibrationNoLock(QString documentId, QString pageId);
    Task<CachedCalibration> GetCombinedCalibration(QString documentId, QString pageId);
    Task<void> FireCalibrationsChanged(QString documentId, QString pageId);

    // Bookmarks.
    Task<QList<Data::BookmarkDto>> GetBookmarksNoLock(QString documentId);
    Task<QList<Data::BookmarkDto>> GetBookmarkData(QString documentId);
    // The service's list and the queue, both read under the lock.
    Task<QList<Data::BookmarkDto>> GetCombinedBookmarks(QString documentId);
    Task<QList<Data::BookmarkDto>> GetCombinedBookmarksNoLock(QString documentId);
    Task<void> FireBookmarksChanged(QString documentId);

    // Signatures, inside the cache: the combined view reads under a lock
    // the caller holds.
    Task<QList<Data::User::UserSignatureDto>> GetUserSignaturesDataNoLock();
    Task<QList<Data::UploadUserSignatureDto>> GetPendingUserSignatureCommandsNoLock();
    Task<QList<Data::User::UserSignatureDto>> GetCombinedUserSignatures();
    Task<void> FireUserSignaturesChanged();
    // Adds the marker unless one of its user is listed, then publishes the list.
    Task<void> AddPendingUserDataUpload(Data::PendingUserDataUploadDto pendingUpload);
    // Whether the marker's page still has a command waiting to be sent.
    Task<bool> HasPendingCommandsNoLock(Data::PendingUploadDto marker);

    // Templates.
    Task<std::optional<QList<Data::Document::DocumentTemplateDto>>> GetDocumentTemplatesData();
    Task<std::optional<QList<Data::Document::DocumentTemplateDto>>> GetDocumentTemplatesDataNoLock();

    Lock& AsyncLock() { return _asyncLock; }
    // Queued under the lock; delivered, oldest first, once it is released.
    void Announce(std::function<void()> announcement) { _announcements.Queue(std::move(announcement)); }
    void DeliverAnnouncements() { _announcements.Deliver(); }
    // Combined lists of the other kinds, 5 minutes after their last use.
    SlidingExpirationCache& CombinedCache() { return _combinedCache; }

private:
    // The queue of a page's local commands: a snapshot and a journal of the
    // adds since (see PendingCommandJournal). What this repository last left
    // of both is kept per snapshot path, so an add appends without reading
    // the queue; a file changed behind its back shows in its stamp, and the
    // add then writes the whole queue instead.
    struct FileStamp
    {
        bool Exists = false;
        quint64 Size = 0;
        QDateTime Modified;
        bool operator==(const FileStamp&) const = default;
    };
    struct JournalState
    {
        FileStamp Snapshot;
        qint64 SnapshotLength = 0;
        std::uint64_t SnapshotChecksum = 0;
        qint64 JournalBytes = 0;   // none: no journal yet
    };
    Task<FileStamp> StampNoLock(Directory folder, QString key, bool withModified);
    // False when the journal is not known to continue the snapshot on disk,
    // or would outgrow it: the caller writes the whole queue then.
    Task<bool> AppendPendingCommandsNoLock(Directory folder, QString commandsKey,
                                           QList<Data::UploadAnnotationDto> commands);
    // The whole queue as the new snapshot, then the journal removed.
    Task<void> WritePendingCommandsNoLock(Directory folder, QString commandsKey,
                                          QList<Data::UploadAnnotationDto> queue);
    Task<std::optional<QByteArray>> ReadJsonTextNoLock(Directory folder, QString key);
    // The file a page's key was kept under before, when the key has none yet.
    Task<std::shared_ptr<Shared::Services::Storage::IFile>> LegacyFileNoLock(Directory folder, QString key);
    Task<bool> WriteJsonTextNoLock(Directory folder, QString key, QByteArray text);
    Task<void> KeepAside(Directory folder, QString key);
    // A queue (snapshot and journal) still under its legacy name moves to its
    // own, where that file is surely this page's queue: under that name it
    // may as well be another page's annotations, which are left alone.
    Task<void> AdoptLegacyPendingCommandsNoLock(Directory folder, QString documentId, QString pageId);
    Task<void> Reload();
    // The reload's reads of every per-key stream of the kinds, followed or not.
    Task<void> ReloadKindStreamsNoLock(std::vector<std::function<void()>>& pushes);
    Task<std::optional<QByteArray>> ReadWholeFileNoLock(Directory folder, QString key);
    CacheStream<CachedDocument> FindDocumentStream(const QString& id);
    Task<void> EditDocumentRecord(QString documentId, std::function<void(Data::DocumentDto&)> edit);
    Task<void> WriteBookmarkList(QString documentId, std::function<void(QList<Data::BookmarkDto>&)> edit);
    Task<void> DeleteTemplateEntry(QString key);
    std::uint64_t NextVersion() { return ++_versions; }

    std::shared_ptr<AppData::User::IAppCloudState> _appCloudState;
    std::mutex _folderMutex;
    Directory _cacheFolder;
    Directory _rootFolder;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    Lock _asyncLock;
    AnnouncementQueue _announcements;

    CacheStream<DocumentListEvent> _documents;
    CacheStream<PendingUploadList> _pendingUploads;
    CacheStream<CachedRecentDocuments> _recentDocuments;
    CacheStream<CachedUserStatistics> _userStatistics;
    CacheStream<QString> _resources;
    std::mutex _documentStreamsMutex;
    QHash<QString, CacheStream<CachedDocument>> _documentStreams;
    SlidingExpirationCache _combinedCache;
    QHash<QString, JournalState> _journals;   // under the lock
    // The per-page and per-document streams of the kinds below; filled
    // under the repository lock, looked up under it by every writer.
    std::mutex _kindStreamsMutex;
    QHash<QString, std::shared_ptr<OrderedStream<CachedAnnotations>>> _annotationStreams;
    QHash<QString, std::shared_ptr<OrderedStream<CachedCalibration>>> _calibrationStreams;
    QHash<QString, std::shared_ptr<OrderedStream<CachedBookmarks>>> _bookmarkStreams;
    // The document and page (none for bookmarks) of each key above, whose
    // per-page form joins them without a separator: for the reload.
    QHash<QString, std::pair<QString, QString>> _kindStreamIds;
    std::atomic<std::uint64_t> _versions{0};
    CacheStream<DocumentTemplatesEvent> _documentTemplates;
    CacheStream<QList<Data::User::UserSignatureDto>> _userSignatures;
    CacheStream<QList<Data::PendingUserDataUploadDto>> _pendingUserDataUploads;

    Shared::Types::Framework::EventConnection _userChanged;
};

template <typename T>
DataRepository::Task<std::optional<T>> DataRepository::GetFileData(QString key)
{
    CacheKeyFactory::ThrowUnlessPlainName(key, "key");
    auto ensuring = EnsureCacheFolder();
    Directory folder = co_await std::move(ensuring);
    if (!folder)
        co_return std::nullopt;
    auto reading = ReadJsonTextNoLock(folder, key);
    std::optional<QByteArray> text = co_await std::move(reading);
    if (!text || text->trimmed().isEmpty())
        co_return std::nullopt;
    std::optional<T> value;
    try {
        const nlohmann::json json = Serialization::Parse(*text);
        if (!json.is_null())
            value = Serialization::RecordReader::Value<T>(json, "json");
        co_return value;
    } catch (const Shared::Diagnostics::FormatException&) {
    } catch (const nlohmann::json::exception&) {
    }
    auto keeping = KeepAside(folder, key);
    co_await std::move(keeping);
    co_return std::nullopt;
}

template <typename T>
DataRepository::Task<bool> DataRepository::SetFileData(QString key, T data)
{
    CacheKeyFactory::ThrowUnlessPlainName(key, "key");
    auto ensuring = EnsureCacheFolder();
    Directory folder = co_await std::move(ensuring);
    if (!folder)
        co_return false;
    QByteArray text = Serialization::Serialize(data, Serialization::JsonStyle::Cache);
    auto writing = WriteJsonTextNoLock(folder, key, std::move(text));
    co_return co_await std::move(writing);
}

template <typename T>
DataRepository::Task<std::optional<T>> DataRepository::GetDataUnderLock(QString key)
{
    auto held = co_await _asyncLock.Lock();
    auto reading = GetFileData<T>(std::move(key));
    co_return co_await std::move(reading);
}

template <typename T>
DataRepository::Task<CacheStream<std::shared_ptr<const T>>>
DataRepository::InitializeObservable(QString key, CacheStream<std::shared_ptr<const T>> observable)
{
    // A stream someone follows already has the latest value.
    if (observable->HasObservers())
        co_return observable;
    {
        auto held = co_await _asyncLock.Lock();
        auto reading = GetFileData<T>(std::move(key));
        std::optional<T> value = co_await std::move(reading);
        Announce([observable, value = value ? std::make_shared<const T>(std::move(*value)) : nullptr] {
            observable->OnNext(value);
        });
    }
    DeliverAnnouncements();
    co_return observable;
}

template <typename T>
DataRepository::Task<void> DataRepository::SetDataAndFire(QString key, T data,
                                                          CacheStream<std::shared_ptr<const T>> observable,
                                                          bool isForceFire)
{
    {
        auto held = co_await _asyncLock.Lock();
        auto writing = SetFileData<T>(std::move(key), data);
        const bool changed = co_await std::move(writing);
        if (observable && (changed || isForceFire))
            Announce([observable, value = std::make_shared<const T>(std::move(data))] { observable->OnNext(value); });
    }
    DeliverAnnouncements();
}

} // namespace Kestrova::Cloud::Services
