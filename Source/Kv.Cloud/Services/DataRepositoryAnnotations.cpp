// The cloud cache's annotations: each page's service list, its queue of
// local commands and the combined list the page's stream carries.
#include "Kv.Cloud/Services/DataRepository.h"

#include "Kv.Cloud/Services/Private/PendingCommandJournal.h"

#include "Kv.Shared.Diagnostics/FormatException.h"

#include <QDateTime>
#include <QSet>

#include <any>
#include <utility>

namespace Kestrova::Cloud::Services {

using Data::AnnotationChangeCommandDto;
using Data::AnnotationDto;
using Data::BaseAnnotationCommandDto;
using Data::ResourceUploadDto;
using Data::UploadAnnotationDto;
using Enumerations::AnnotationCommandType;
using Enumerations::CommandState;

namespace {

// A set makes each membership test in AddAnnotations and MergeCommands a lookup instead of a scan.
// A repeated id counts once.
QSet<QString> AnnotationIds(const QList<AnnotationDto>& annotations)
{
    QSet<QString> ids;
    for (const auto& annotation : annotations)
        ids.insert(annotation.AnnotationId);
    return ids;
}

// Gives the first match, or -1 for an unknown id. An index holds only until the list changes, so
// AddAnnotations looks it up again for each annotation.
qsizetype IndexOfAnnotation(const QList<AnnotationDto>& annotations, const QString& id)
{
    for (qsizetype i = 0; i < annotations.size(); ++i) {
        if (annotations[i].AnnotationId == id)
            return i;
    }
    return -1;
}

// Compares the text the lists would have in the cache files, so every serialized field counts, and
// so does the order: the same records in another order are different content. The size test spares
// two serializations where lengths differ.
bool SameContent(const QList<AnnotationDto>& a, const QList<AnnotationDto>& b)
{
    if (a.size() != b.size())
        return false;
    using Serialization::JsonStyle;
    return Serialization::Serialize(a, JsonStyle::Cache) == Serialization::Serialize(b, JsonStyle::Cache);
}

// Every resource's bytes, or FormatException before anything is written.
QList<std::pair<QString, QByteArray>> DecodeResources(const QList<ResourceUploadDto>& resources)
{
    QList<std::pair<QString, QByteArray>> decoded;
    for (const auto& resource : resources) {
        // The id becomes part of a file name, so it is checked here, before the caller takes the
        // lock or stores the first resource.
        CacheKeyFactory::ThrowUnlessPlainName(CacheKeyFactory::CreateResourceKey(resource.Id), "resources");
        // With this option a character outside the Base64 alphabet fails the whole decoding; by
        // default Qt would skip it and return altered bytes. Empty text is valid and gives empty
        // bytes.
        auto bytes = QByteArray::fromBase64Encoding(resource.Data.toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
        if (!bytes)
            throw Shared::Diagnostics::FormatException(
                QStringLiteral("The resource's data is not valid Base64 text."));
        decoded.append({resource.Id, std::move(*bytes)});
    }
    return decoded;
}

// One record per id, the last given: a batch of pushed changes may deliver
// an annotation more than once, and the service's list never holds it twice.
QList<AnnotationDto> LastOfEachId(QList<AnnotationDto> annotations)
{
    QSet<QString> seen;
    QList<AnnotationDto> kept;
    // Walking from the back makes the last record of an id the one that stays, and prepending
    // restores the given order. For A1, B1, A2 the walk keeps A2, then B1, and drops A1, which
    // leaves B1, A2.
    for (auto it = annotations.rbegin(); it != annotations.rend(); ++it)
        if (!seen.contains(it->AnnotationId)) {
            seen.insert(it->AnnotationId);
            kept.prepend(std::move(*it));
        }
    return kept;
}

// The records with geometry of their own: what the combined list keeps and
// hands out must not change when the caller edits its objects later.
QList<AnnotationDto> Detached(QList<AnnotationDto> annotations)
{
    for (auto& annotation : annotations) {
        // Copying a record copies only the pointer to its vertices, so without the clone the
        // caller and the cache would share one geometry object.
        if (annotation.InkVertices)
            annotation.InkVertices = annotation.InkVertices->Clone();
    }
    return annotations;
}

// The copied list still points at the caller's command objects, so every command is made anew.
// This matters because UpdatePendingAnnotationCommands edits commands in place and MergeCommands
// takes annotations out of them.
QList<UploadAnnotationDto> Detached(const QList<UploadAnnotationDto>& entries)
{
    QList<UploadAnnotationDto> copies = entries;
    for (auto& entry : copies) {
        // Change commands are tried first: copied as the base type, one would lose its annotation
        // and MergeCommands could no longer apply it.
        if (const auto change = std::dynamic_pointer_cast<const AnnotationChangeCommandDto>(entry.Data)) {
            auto copy = std::make_shared<AnnotationChangeCommandDto>(*change);
            if (copy->Annotation && copy->Annotation->InkVertices)
                copy->Annotation->InkVertices = copy->Annotation->InkVertices->Clone();
            entry.Data = std::move(copy);
        } else if (entry.Data) {
            // An entry without a command stays in the list without one; MergeCommands passes over
            // it.
            entry.Data = std::make_shared<BaseAnnotationCommandDto>(*entry.Data);
        }
    }
    return copies;
}

} // namespace

// Reading -------------------------------------------------------------------

DataRepository::Task<DataRepository::AnnotationList> DataRepository::GetAnnotationsDataNoLock(QString documentId,
                                                                                            QString pageId)
{
    // A missing file, an empty one, the literal null and a file that does not parse all become an
    // empty list here, so callers cannot tell "never stored" from "no annotations".
    auto reading = GetFileData<AnnotationList>(CacheKeyFactory::CreateAnnotationKey(documentId, pageId));
    co_return (co_await std::move(reading)).value_or(AnnotationList());
}

DataRepository::Task<DataRepository::AnnotationList> DataRepository::GetAnnotationsData(QString documentId,
                                                                                      QString pageId)
{
    // The lock lasts until this coroutine ends and so covers the whole read. Code that already
    // holds it has to call the NoLock form, or it would wait for itself.
    auto held = co_await _asyncLock.Lock();
    auto reading = GetAnnotationsDataNoLock(std::move(documentId), std::move(pageId));
    co_return co_await std::move(reading);
}

// Returns the commands oldest first: those of the snapshot, then those of the journal. Reading can
// also change the disk, as it adopts legacy files, sets unreadable ones aside and deletes a
// journal that does not continue the snapshot. The caller therefore needs the lock even for a
// plain read.
DataRepository::Task<QList<UploadAnnotationDto>> DataRepository::GetPendingAnnotationCommandsNoLock(QString documentId,
                                                                                                  QString pageId)
{
    const QString commandsKey = CacheKeyFactory::CreatePendingCommandsKey(documentId, pageId);
    // The ids are checked in their joined legacy form, and unfit ones throw before the folder is
    // touched.
    CacheKeyFactory::ThrowUnlessPlainName(CacheKeyFactory::CreateLegacyPendingCommandsKey(documentId, pageId), "key");
    const QString journalKey = PendingCommandJournal::Key(commandsKey);
    auto ensuring = EnsureCacheFolder();
    Directory folder = co_await std::move(ensuring);
    if (!folder)
        co_return QList<UploadAnnotationDto>();
    // Has to come before the two reads: a queue still under its legacy name would otherwise read
    // as empty, and the next write would start a new one beside it.
    auto adopting = AdoptLegacyPendingCommandsNoLock(folder, documentId, pageId);
    co_await std::move(adopting);
    auto readingSnapshot = ReadJsonTextNoLock(folder, commandsKey);
    const std::optional<QByteArray> snapshot = co_await std::move(readingSnapshot);
    auto readingJournal = ReadJsonTextNoLock(folder, journalKey);
    const std::optional<QByteArray> journal = co_await std::move(readingJournal);
    QList<UploadAnnotationDto> queue;
    // Stays true for a missing or empty snapshot. That is an empty queue, and a journal may still
    // continue it.
    bool readable = true;
    if (snapshot && !snapshot->trimmed().isEmpty()) {
        try {
            const nlohmann::json json = Serialization::Parse(*snapshot);
            if (!json.is_null())
                queue = Serialization::RecordReader::Value<QList<UploadAnnotationDto>>(json, "json");
        } catch (const Shared::Diagnostics::FormatException&) {
            readable = false;
        } catch (const nlohmann::json::exception&) {
            readable = false;
        }
    }
    if (!readable) {
        // The journal continues what nobody can read: both are kept aside.
        auto keeping = KeepAside(folder, commandsKey);
        co_await std::move(keeping);
        if (journal) {
            auto keepingJournal = KeepAside(folder, journalKey);
            co_await std::move(keepingJournal);
        }
        co_return QList<UploadAnnotationDto>();
    }
    if (!journal)
        co_return queue;
    // The journal is matched against the snapshot's raw bytes, as its header carries their length
    // and checksum; the parsed queue would not do. A missing snapshot counts as empty text.
    auto replay = PendingCommandJournal::Read(*journal, snapshot.value_or(QByteArray()));
    if (!replay.Continues) {
        // Left by a fold cut short: its commands are in the snapshot already.
        // Gone before the snapshot is written again, it can never match that.
        auto deleting = folder->Delete(journalKey);
        co_await std::move(deleting);
        co_return queue;
    }
    // Journal entries go last because they were added after the snapshot was written, and
    // MergeCommands lets the last command of an annotation win.
    queue.append(std::move(replay.Commands));
    co_return queue;
}

namespace {
// Does nothing when the source file is not there.
Shared::Types::Async::SharedTask<void> RenameFile(std::shared_ptr<Shared::Services::Storage::IDirectory> folder,
                                                  QString from, QString to)
{
    auto finding = folder->GetFile(std::move(from));
    auto file = co_await std::move(finding);
    if (!file)
        co_return;
    auto renaming = file->Rename(std::move(to));
    co_await std::move(renaming);
}
} // namespace

// Moves the snapshot first and the journal second, each only when it is shown to be this page's.
// GetPendingAnnotationCommandsNoLock calls this on every read, so once both files have their own
// names it only reads and returns.
DataRepository::Task<void> DataRepository::AdoptLegacyPendingCommandsNoLock(Directory folder, QString documentId,
                                                                           QString pageId)
{
    const QString legacyKey = CacheKeyFactory::CreateLegacyPendingCommandsKey(documentId, pageId);
    // Ids that do not join to a plain name have no legacy file to look for, so this returns where
    // the caller's own check throws.
    if (!CacheKeyFactory::IsPlainName(legacyKey))
        co_return;
    const QString commandsKey = CacheKeyFactory::CreatePendingCommandsKey(documentId, pageId);
    const QString journalKey = PendingCommandJournal::Key(commandsKey);
    const QString legacyJournalKey = PendingCommandJournal::Key(legacyKey);
    // Each file moves on its own, so a move cut short is finished next time.
    auto readingLegacyJournal = ReadJsonTextNoLock(folder, legacyJournalKey);
    // Read before the snapshot is judged, because an empty legacy list can be recognized only
    // through its journal.
    const std::optional<QByteArray> legacyJournal = co_await std::move(readingLegacyJournal);
    auto readingSnapshot = ReadJsonTextNoLock(folder, commandsKey);
    std::optional<QByteArray> snapshot = co_await std::move(readingSnapshot);
    // A snapshot under the page's own name means the first move is done, or was never needed. The
    // legacy snapshot is then ignored and only the journal may still have to follow.
    if (!snapshot) {
        auto readingLegacy = ReadJsonTextNoLock(folder, legacyKey);
        const std::optional<QByteArray> legacy = co_await std::move(readingLegacy);
        bool ours = false;
        if (legacy) {
            try {
                const auto queue = Serialization::RecordReader::Value<QList<UploadAnnotationDto>>(
                    Serialization::Parse(*legacy), "json");
                // An empty list may be anybody's: only its journal names it.
                // Another page's annotations read as entries without a command.
                const bool commands = std::all_of(queue.cbegin(), queue.cend(),
                                                  [](const UploadAnnotationDto& entry) { return entry.Data != nullptr; });
                // An empty list passes the test above trivially, hence the second condition. A
                // legacy file "[]" is taken only with a journal that continues exactly that text;
                // a list with one real command is taken without any journal.
                ours = commands && (!queue.isEmpty() || (legacyJournal && PendingCommandJournal::Read(
                                                                              *legacyJournal, *legacy).Continues));
            } catch (const Shared::Diagnostics::FormatException&) {
            } catch (const nlohmann::json::exception&) {
            }
        }
        if (!ours)
            co_return;
        auto moving = RenameFile(folder, legacyKey, commandsKey);
        co_await std::move(moving);
        // The renamed file holds this same text, so the journal can be checked against it without
        // another read. From here on the snapshot is set on both paths.
        snapshot = legacy;
    }
    // A journal that continues some other text is not this queue's, or is already folded in. It
    // stays where it is.
    if (!legacyJournal || !PendingCommandJournal::Read(*legacyJournal, *snapshot).Continues)
        co_return;
    // The page's own journal belongs to the current snapshot, so the legacy one never replaces it.
    auto checking = folder->Exists(journalKey);
    if (co_await std::move(checking))
        co_return;
    auto movingJournal = RenameFile(folder, legacyJournalKey, journalKey);
    co_await std::move(movingJournal);
}

// The queue is read from the files on each call, not from the combined cache, so the command
// objects returned are newly parsed and the caller may change them without affecting the stream's
// list.
DataRepository::Task<QList<UploadAnnotationDto>> DataRepository::GetPendingAnnotationCommands(QString documentId,
                                                                                            QString pageId)
{
    auto held = co_await _asyncLock.Lock();
    auto reading = GetPendingAnnotationCommandsNoLock(std::move(documentId), std::move(pageId));
    co_return co_await std::move(reading);
}

// Looks only in the service's stored list: a queued local change of the annotation does not show,
// and one that was only added locally gives none.
DataRepository::Task<std::optional<AnnotationDto>>
DataRepository::GetAnnotationFromServerOnly(QString documentId, QString pageId, QString annotationId)
{
    auto reading = GetAnnotationsData(std::move(documentId), std::move(pageId));
    const AnnotationList list = co_await std::move(reading);
    const qsizetype index = IndexOfAnnotation(list, annotationId);
    if (index < 0)
        co_return std::nullopt;
    co_return list[index];
}

DataRepository::Task<QList<AnnotationDto>> DataRepository::GetAnnotationsFromServerOnly(QString documentId,
                                                                                     QString pageId)
{
    auto reading = GetAnnotationsData(std::move(documentId), std::move(pageId));
    co_return co_await std::move(reading);
}

// The merge and the combined view ------------------------------------------

void DataRepository::MergeCommands(AnnotationList& annotations, const QList<UploadAnnotationDto>& pendingUploads)
{
    // The commands are sorted into three groups first, then applied as additions, removals and
    // updates. With A and B listed and the queue "add C, update A, delete B", C is appended, A and
    // B are removed, and the updated A goes to the end, which leaves C, A.
    AnnotationList added;
    QSet<QString> deletedIds;
    AnnotationList updated;
    QSet<QString> seen;
    // Newest first: an older command of an annotation with a newer one has no effect.
    for (qsizetype i = pendingUploads.size() - 1; i >= 0; --i) {
        const auto& command = pendingUploads[i].Data;
        if (!command || seen.contains(command->AnnotId))
            continue;
        // Only the newest command of an annotation counts, so add X followed by update X works as
        // the update alone, and X still appears because updates are appended whether or not they
        // were listed. Add X followed by delete X leaves nothing.
        seen.insert(command->AnnotId);
        if (const auto* change = dynamic_cast<const AnnotationChangeCommandDto*>(command.get())) {
            // The id is already marked as seen, so a change without an annotation has no effect
            // itself yet still hides the older commands of that id.
            if (!change->Annotation)
                continue;
            if (change->Type == AnnotationCommandType::AddAnnot)
                added.append(*change->Annotation);
            else if (change->Type == AnnotationCommandType::UpdateAnnot)
                updated.append(*change->Annotation);
        } else if (command->Type == AnnotationCommandType::DeleteAnnot) {
            deletedIds.insert(command->AnnotId);
        }
    }
    // A queued addition never overrides an annotation already listed.
    QSet<QString> present = AnnotationIds(annotations);
    // The group was collected newest first, so for the queue "add C, add D" D lands before C. Ids
    // are recorded as they are appended, which keeps a second addition with the same annotation id
    // out.
    for (const auto& annotation : added) {
        if (present.contains(annotation.AnnotationId))
            continue;
        present.insert(annotation.AnnotationId);
        annotations.append(annotation);
    }
    // Deleted and updated ids are distinct (one command per id counts), so
    // one pass removes both before the updates are appended in order.
    QSet<QString> replaced = deletedIds;
    // Here the id comes from the annotation itself, since that is what the listed records are
    // compared by.
    for (const auto& annotation : updated)
        replaced.insert(annotation.AnnotationId);
    if (!replaced.isEmpty())
        annotations.removeIf([&](const AnnotationDto& a) { return replaced.contains(a.AnnotationId); });
    // An updated annotation thus moves to the end of the list, and several updates stand newest
    // first.
    annotations.append(updated);
}

// Edits the given list in place and returns the same object. That may be the very list in the
// combined cache, so the lock has to be held. Null starts from an empty list.
DataRepository::CombinedList DataRepository::CombineAnnotationsNoLock(const QString& documentId, const QString& pageId,
                                                                      CombinedList annotations,
                                                                      const QList<UploadAnnotationDto>& pendingUploads)
{
    if (!annotations)
        annotations = std::make_shared<AnnotationList>();
    MergeCommands(*annotations, pendingUploads);
    SetCominedAnnotationsNoLock(documentId, pageId, annotations);
    return annotations;
}

void DataRepository::SetCominedAnnotationsNoLock(const QString& documentId, const QString& pageId,
                                                 CombinedList annotations)
{
    // The pointer is stored, not a copy, so later edits through it change the kept list too. It
    // has to go in as exactly CombinedList, because GetCombinedAnnotationsNoLock asks for that
    // type and takes anything else as a miss.
    _combinedCache.Set(GetCombinedKey(documentId, pageId), std::any(std::move(annotations)));
}

DataRepository::Task<DataRepository::CombinedList> DataRepository::GetCombinedAnnotationsNoLock(QString documentId,
                                                                                              QString pageId)
{
    // A hit hands out the kept list itself, not a copy, so whoever edits it changes what the next
    // reader gets. On a miss the list is built again from the service's file and the whole queue.
    if (auto kept = _combinedCache.Get(GetCombinedKey(documentId, pageId))) {
        // The pointer form of any_cast gives null for another type instead of throwing, so such an
        // entry leads to a rebuild.
        if (auto* list = std::any_cast<CombinedList>(&*kept); list && *list)
            co_return *list;
    }
    auto readingServer = GetAnnotationsDataNoLock(documentId, pageId);
    AnnotationList server = co_await std::move(readingServer);
    auto readingQueue = GetPendingAnnotationCommandsNoLock(documentId, pageId);
    const QList<UploadAnnotationDto> queue = co_await std::move(readingQueue);
    co_return CombineAnnotationsNoLock(documentId, pageId, std::make_shared<AnnotationList>(std::move(server)), queue);
}

// Builds on the current combined list, so the commands given may be just the new ones.
// CombineAnnotationsWithPendingNoLock is the counterpart for a new service list, which needs the
// whole queue applied again.
DataRepository::Task<DataRepository::CombinedList>
DataRepository::CombinePendingAnnotationsNoLock(QString documentId, QString pageId,
                                                QList<UploadAnnotationDto> pendingUploads)
{
    auto combining = GetCombinedAnnotationsNoLock(documentId, pageId);
    CombinedList combined = co_await std::move(combining);
    co_return CombineAnnotationsNoLock(documentId, pageId, std::move(combined), pendingUploads);
}

// Starts from the given service list and drops the old combined one. Reading the full queue is
// what keeps unsent local changes visible after the service's list is replaced.
DataRepository::Task<DataRepository::CombinedList>
DataRepository::CombineAnnotationsWithPendingNoLock(QString documentId, QString pageId, AnnotationList annotations)
{
    auto reading = GetPendingAnnotationCommandsNoLock(documentId, pageId);
    const QList<UploadAnnotationDto> queue = co_await std::move(reading);
    co_return CombineAnnotationsNoLock(documentId, pageId, std::make_shared<AnnotationList>(std::move(annotations)),
                                       queue);
}

// Publishing ----------------------------------------------------------------

DataRepository::AnnotationsPublication DataRepository::SnapshotAnnotationsNoLock(const QString& documentId,
                                                                                const QString& pageId,
                                                                                const CombinedList& annotations)
{
    AnnotationsPublication publication;
    {
        // This mutex guards only the table of streams and is given up before the list is copied.
        // The order of publications comes from the repository lock.
        std::lock_guard guard(_kindStreamsMutex);
        publication.Stream = _annotationStreams.value(GetKey(documentId, pageId));
    }
    // A page nobody asked for has no stream: nothing is copied for it.
    if (!publication.Stream || !annotations)
        return {};
    // The number is taken under the same lock hold as the copy, so a later state of the list has a
    // higher version. The publishing happens after the release, where two operations may overtake
    // each other, and the version tells the stream which value is newer.
    publication.Version = NextVersion();
    // A copy, because the combined list goes on changing in place after the lock is released.
    publication.Value = std::make_shared<const AnnotationList>(*annotations);
    return publication;
}

// An empty publication does nothing, so callers fire without asking whether anything changed. They
// do so after their lock is released, so a follower that calls back into the repository does not
// wait for the publisher.
void DataRepository::FireAnnotationsChanged(const AnnotationsPublication& publication)
{
    if (publication.Stream && publication.Value)
        publication.Stream->Publish(publication.Version, publication.Value);
}

DataRepository::Task<CacheStream<CachedAnnotations>> DataRepository::GetAnnotations(QString documentId,
                                                                                  QString pageId)
{
    CacheKeyFactory::ThrowUnlessPlainName(CacheKeyFactory::CreateLegacyPageIdsName(documentId, pageId), "pageId");
    const QString key = GetKey(documentId, pageId);
    // Held to the end, so two first requests for a page cannot create two streams, and no writer
    // can change the page between registering the stream and giving it its first value.
    auto held = co_await _asyncLock.Lock();
    std::shared_ptr<OrderedStream<CachedAnnotations>> stream;
    {
        std::lock_guard guard(_kindStreamsMutex);
        stream = _annotationStreams.value(key);
    }
    // Only the first request for a page reads files. Later ones get the same stream, which the
    // writers keep up to date through SnapshotAnnotationsNoLock.
    if (!stream) {
        stream = std::make_shared<OrderedStream<CachedAnnotations>>();
        {
            std::lock_guard guard(_kindStreamsMutex);
            _annotationStreams.insert(key, stream);
            _kindStreamIds.insert(key, {documentId, pageId});
        }
        auto combining = GetCombinedAnnotationsNoLock(documentId, pageId);
        CombinedList combined = co_await std::move(combining);
        // Nobody follows the new stream yet: this only keeps the value.
        stream->Publish(NextVersion(), std::make_shared<const AnnotationList>(*combined));
    }
    co_return stream->Stream();
}

Shared::Types::Async::SharedTask<void> DataRepository::AddPendingAnnotationUpload(QString documentId, QString pageId)
{
    // The marker takes the page before the document, the reverse of this method's parameters. Both
    // are strings, so the compiler would not notice a swap.
    auto adding = AddPendingUpload(Data::PendingUploadDto{std::move(pageId), std::move(documentId),
                                                          Enumerations::DataType::Annotation});
    co_await std::move(adding);
}

// The service's list --------------------------------------------------------

DataRepository::Task<void> DataRepository::SetAnnotations(QString documentId, QString pageId, AnnotationList data)
{
    // Done before the lock is taken, as it touches only this call's own data.
    data = Detached(std::move(data));
    AnnotationsPublication publication;
    {
        auto held = co_await _asyncLock.Lock();
        // Tells whether the file changed. It is false as well when there is no cache folder, and
        // then nothing is combined or published either.
        auto writing = SetFileData(CacheKeyFactory::CreateAnnotationKey(documentId, pageId), data);
        // An unchanged list leaves the combined list as it was.
        if (co_await std::move(writing)) {
            auto combining = CombineAnnotationsWithPendingNoLock(documentId, pageId, std::move(data));
            CombinedList combined = co_await std::move(combining);
            publication = SnapshotAnnotationsNoLock(documentId, pageId, combined);
        }
    }
    FireAnnotationsChanged(publication);
}

DataRepository::Task<void> DataRepository::AddAnnotations(QString documentId, QString pageId, AnnotationList data)
{
    // Repeats have to go first, because the batch is appended to the service's list whole and
    // would put an id there twice.
    data = Detached(LastOfEachId(std::move(data)));
    AnnotationsPublication publication;
    {
        auto held = co_await _asyncLock.Lock();
        auto reading = GetAnnotationsDataNoLock(documentId, pageId);
        AnnotationList server = co_await std::move(reading);
        const QSet<QString> delivered = AnnotationIds(data);
        // The old records of the delivered ids make way for the new ones, which go to the end
        // whatever their revision: the service's list follows the service.
        server.removeIf([&](const AnnotationDto& a) { return delivered.contains(a.AnnotationId); });
        server.append(data);

        // Fetched before the service's file is written. On a cache miss it is built from that
        // file, and with the delivered records already in it every revision below would be equal,
        // so the followers would not be told.
        auto combining = GetCombinedAnnotationsNoLock(documentId, pageId);
        CombinedList combined = co_await std::move(combining);
        bool fire = false;
        for (const auto& annotation : data) {
            const qsizetype index = IndexOfAnnotation(*combined, annotation.AnnotationId);
            if (index < 0) {
                combined->append(annotation);
                fire = true;
            } else if (annotation.Revision > (*combined)[index].Revision) {
                combined->removeAt(index);
                combined->append(annotation);
                fire = true;
            }
            // Otherwise the combined version is as new: a local change still queued.
        }
        if (fire)
            SetCominedAnnotationsNoLock(documentId, pageId, combined);
        // Written even when the view did not change, since a record hidden behind a newer local
        // version still belongs in the service's list.
        auto writing = SetFileData(CacheKeyFactory::CreateAnnotationKey(documentId, pageId), server);
        co_await std::move(writing);
        // Taken after the write, so a write that throws publishes nothing.
        if (fire)
            publication = SnapshotAnnotationsNoLock(documentId, pageId, combined);
    }
    FireAnnotationsChanged(publication);
}

DataRepository::Task<void> DataRepository::RemoveAnnotations(QString documentId, QString pageId, QList<QString> data)
{
    // Ids that are not listed are ignored, and a repeated id is harmless.
    const QSet<QString> removed(data.cbegin(), data.cend());
    AnnotationsPublication publication;
    {
        auto held = co_await _asyncLock.Lock();
        auto reading = GetAnnotationsDataNoLock(documentId, pageId);
        AnnotationList server = co_await std::move(reading);
        server.removeIf([&](const AnnotationDto& a) { return removed.contains(a.AnnotationId); });

        // Fetched before the file is written, as in AddAnnotations: rebuilt from a file without
        // the removed records, the list would have nothing left to remove, and no change would be
        // published.
        auto combining = GetCombinedAnnotationsNoLock(documentId, pageId);
        CombinedList combined = co_await std::move(combining);
        // The view's own removal count decides about publishing. The two lists can differ, so a
        // removal from the service's list alone stays silent.
        const bool fire =
            combined->removeIf([&](const AnnotationDto& a) { return removed.contains(a.AnnotationId); }) > 0;
        if (fire)
            SetCominedAnnotationsNoLock(documentId, pageId, combined);
        auto writing = SetFileData(CacheKeyFactory::CreateAnnotationKey(documentId, pageId), server);
        co_await std::move(writing);
        if (fire)
            publication = SnapshotAnnotationsNoLock(documentId, pageId, combined);
    }
    FireAnnotationsChanged(publication);
}

DataRepository::Task<void> DataRepository::AddAnnotation(QString documentId, QString pageId, AnnotationDto data)
{
    // Goes through the batch form, so the revision rule there holds for a single annotation too.
    auto adding = AddAnnotations(std::move(documentId), std::move(pageId), AnnotationList{std::move(data)});
    co_await std::move(adding);
}

DataRepository::Task<void> DataRepository::RemoveAnnotation(QString documentId, QString pageId, QString data)
{
    auto removing = RemoveAnnotations(std::move(documentId), std::move(pageId), QList<QString>{std::move(data)});
    co_await std::move(removing);
}

// The queue -----------------------------------------------------------------

DataRepository::Task<void> DataRepository::AddPendingAnnotationCommands(QString documentId, QString pageId,
                                                                        QList<UploadAnnotationDto> pendingAnnotations,
                                                                        QList<ResourceUploadDto> resources)
{
    const QString commandsKey = CacheKeyFactory::CreatePendingCommandsKey(documentId, pageId);
    const QString resourcesKey = CacheKeyFactory::CreatePendingResourcesKey(documentId, pageId);
    // The ids as they stand, as every other key of the page holds them.
    CacheKeyFactory::ThrowUnlessPlainName(CacheKeyFactory::CreateLegacyPendingCommandsKey(documentId, pageId), "pageId");
    // These commands are merged into the combined list below, so they must not share objects with
    // the caller.
    pendingAnnotations = Detached(pendingAnnotations);
    bool fire = false;
    AnnotationsPublication publication;
    {
        auto held = co_await _asyncLock.Lock();
        auto ensuring = EnsureCacheFolder();
        Directory folder = co_await std::move(ensuring);
        if (!folder)
            co_return;   // nothing can be stored, so nothing is marked or published
        // The resources go first: a command is never stored without the
        // image it refers to, while an orphan resource costs only disk.
        if (!resources.isEmpty()) {
            auto readingPending = GetFileData<QList<ResourceUploadDto>>(resourcesKey);
            QList<ResourceUploadDto> pending = (co_await std::move(readingPending)).value_or(QList<ResourceUploadDto>());
            QSet<QString> ids;
            for (const auto& resource : pending)
                ids.insert(resource.Id);
            for (const auto& resource : resources) {
                // The first data stored for a resource id stays. The same id in a later call, or
                // twice in this one, is skipped.
                if (ids.contains(resource.Id))
                    continue;
                ids.insert(resource.Id);
                pending.append(resource);
            }
            auto writingPending = SetFileData(resourcesKey, pending);
            // True only if the pending list changed. A call without commands whose resources are
            // all pending already therefore ends without a marker or a publication.
            fire = co_await std::move(writingPending);
        }
        if (!pendingAnnotations.isEmpty()) {
            auto appending = AppendPendingCommandsNoLock(folder, commandsKey, pendingAnnotations);
            // The append is tried first because it does not read the queue. It answers false only
            // before it has written anything, so adding the same commands to the whole queue below
            // cannot store them twice.
            if (!co_await std::move(appending)) {
                auto readingQueue = GetPendingAnnotationCommandsNoLock(documentId, pageId);
                QList<UploadAnnotationDto> queue = co_await std::move(readingQueue);
                // New commands go last, as the end of the queue is what MergeCommands takes as
                // newest.
                queue.append(pendingAnnotations);
                auto writing = WritePendingCommandsNoLock(folder, commandsKey, std::move(queue));
                co_await std::move(writing);
            }
            fire = true;
        }
        if (fire) {
            // Only the new entries are merged; the files hold them already,
            // and merging them twice gives the same list.
            auto combining = CombinePendingAnnotationsNoLock(documentId, pageId, pendingAnnotations);
            CombinedList combined = co_await std::move(combining);
            publication = SnapshotAnnotationsNoLock(documentId, pageId, combined);
        }
    }
    if (!fire)
        co_return;
    // By now the commands are on the disk, so the marker points to a queue that exists. The lock
    // has to be released first, since AddPendingUpload is not one of the NoLock operations.
    auto marking = AddPendingAnnotationUpload(documentId, pageId);
    co_await std::move(marking);
    FireAnnotationsChanged(publication);
}

DataRepository::Task<void> DataRepository::UpdatePendingAnnotationCommands(QString documentId, QString pageId,
                                                                           AnnotationCommandMap commands,
                                                                           QList<ResourceUploadDto> resources,
                                                                           CommandState state)
{
    const QString commandsKey = CacheKeyFactory::CreatePendingCommandsKey(documentId, pageId);
    const QString resourcesKey = CacheKeyFactory::CreatePendingResourcesKey(documentId, pageId);
    // The ids as they stand, as every other key of the page holds them.
    CacheKeyFactory::ThrowUnlessPlainName(CacheKeyFactory::CreateLegacyPendingCommandsKey(documentId, pageId), "pageId");
    // Decoded before anything is written: a bad resource leaves no half update.
    const auto decoded = DecodeResources(resources);
    // Only noted under the lock; the marker itself is added after the release.
    bool markUpload = false;
    AnnotationsPublication publication;
    {
        auto held = co_await _asyncLock.Lock();
        auto readingQueue = GetPendingAnnotationCommandsNoLock(documentId, pageId);
        QList<UploadAnnotationDto> queue = co_await std::move(readingQueue);
        auto readingPending = GetFileData<QList<ResourceUploadDto>>(resourcesKey);
        QList<ResourceUploadDto> pending = (co_await std::move(readingPending)).value_or(QList<ResourceUploadDto>());

        for (const auto& [id, bytes] : decoded) {
            pending.removeIf([&](const ResourceUploadDto& r) { return r.Id == id; });
            // The bytes are stored before the shortened pending list is written at the end. A stop
            // in between leaves the resource in both places rather than in neither.
            auto storing = SetByteDataNoLock(CacheKeyFactory::CreateResourceKey(id), bytes);
            co_await std::move(storing);
        }

        bool realigned = false;
        bool acknowledged = false;
        // One time for the whole batch, in UTC.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (auto it = commands.cbegin(); it != commands.cend(); ++it) {
            // Matched by the command's own id, not the annotation's, so several queued commands of
            // one annotation are told apart. The search starts anew for each reported command
            // because an erase invalidates earlier iterators.
            const auto entry = std::find_if(queue.begin(), queue.end(), [&](const UploadAnnotationDto& queued) {
                return queued.Data && queued.Data->Id == it.key();
            });
            // A command no longer in the queue, for example one acknowledged by an earlier call,
            // is passed over.
            if (entry == queue.end())
                continue;
            // An acknowledged command leaves the queue altogether; in any other state it stays
            // with the new state and time.
            if (state == CommandState::Acknowledged) {
                queue.erase(entry);
                acknowledged = true;
                continue;
            }
            entry->State = state;
            entry->TimeSent = now;
            const auto& reported = it.value();
            if (entry->Data && reported && entry->Data->CurrentRevision != reported->CurrentRevision) {
                // The command now builds on the reported revision, and its annotation counts as
                // the one after it. With 7 reported, the command gets 7 and the annotation 8, so
                // in AddAnnotations a delivered revision 8 is not greater and does not replace the
                // local version.
                entry->Data->CurrentRevision = reported->CurrentRevision;
                if (auto* change = dynamic_cast<AnnotationChangeCommandDto*>(entry->Data.get());
                    change && change->Annotation)
                    change->Annotation->Revision = reported->CurrentRevision + 1;
                realigned = true;
            }
            // A command set back to pending has to be sent again, so its page needs an upload
            // marker.
            if (state == CommandState::Pending)
                markUpload = true;
        }

        CombinedList combined;
        // The whole queue in memory is merged, as the files still hold the old revisions at this
        // point.
        if (realigned) {
            auto combining = CombinePendingAnnotationsNoLock(documentId, pageId, queue);
            combined = co_await std::move(combining);
        }
        if (acknowledged) {
            // A command dropped as conflicting would otherwise keep showing
            // until the memo expires: the view follows the files again.
            auto readingServer = GetAnnotationsDataNoLock(documentId, pageId);
            AnnotationList fresh = co_await std::move(readingServer);
            // Uses the queue in memory, from which the acknowledged commands are gone. The files
            // still contain them until the write below.
            MergeCommands(fresh, queue);
            auto current = combined;
            // If the realignment already fetched the combined list, that one is compared;
            // otherwise the kept one is fetched now.
            if (!current) {
                auto combining = GetCombinedAnnotationsNoLock(documentId, pageId);
                current = co_await std::move(combining);
            }
            // Replaced only when it differs, so an acknowledgement that does not alter the page
            // causes no publication.
            if (!SameContent(*current, fresh)) {
                *current = std::move(fresh);
                SetCominedAnnotationsNoLock(documentId, pageId, current);
                combined = current;
            }
        }
        auto ensuring = EnsureCacheFolder();
        if (Directory folder = co_await std::move(ensuring)) {
            // Changed states and removed commands cannot be expressed by appending to the journal,
            // so the queue is written whole.
            auto writingQueue = WritePendingCommandsNoLock(folder, commandsKey, queue);
            co_await std::move(writingQueue);
        }
        auto writingPending = SetFileData(resourcesKey, pending);
        co_await std::move(writingPending);
        // Empty when only states or send times changed: those are not part of what the stream
        // carries, so its followers hear nothing.
        if (combined)
            publication = SnapshotAnnotationsNoLock(documentId, pageId, combined);
    }
    FireAnnotationsChanged(publication);
    if (markUpload) {
        auto marking = AddPendingAnnotationUpload(documentId, pageId);
        co_await std::move(marking);
    }
}

// The queue's files ---------------------------------------------------------

DataRepository::Task<DataRepository::FileStamp> DataRepository::StampNoLock(Directory folder, QString key,
                                                                           bool withModified)
{
    auto finding = folder->GetFile(key);
    auto file = co_await std::move(finding);
    FileStamp stamp;
    // A missing file gives the default stamp, so two stamps of a missing file compare equal.
    if (!file)
        co_return stamp;
    auto sizing = file->GetSize();
    stamp.Exists = true;
    // Asked for only with the snapshot. The journal is judged by its size alone, so its date is
    // not needed.
    if (withModified) {
        auto dating = file->GetDateModified();
        stamp.Modified = co_await std::move(dating);
    }
    stamp.Size = co_await std::move(sizing);
    co_return stamp;
}

DataRepository::Task<bool> DataRepository::AppendPendingCommandsNoLock(Directory folder, QString commandsKey,
                                                                       QList<UploadAnnotationDto> commands)
{
    // The full path is the key, since the same page has the same file name in every user's folder.
    const QString path = folder->Path() + QLatin1Char('/') + commandsKey;
    const auto kept = _journals.find(path);
    // Nothing is known before the first whole write of this queue, or after an append that failed
    // or was declined. WritePendingCommandsNoLock then enters the state again.
    if (kept == _journals.end())
        co_return false;
    // Kept again only once the append is on the disk: an append that fails
    // part way leaves a torn line, which the next add folds away.
    JournalState state = *kept;
    _journals.erase(kept);
    const QString journalKey = PendingCommandJournal::Key(commandsKey);
    // One after the other: a file's time is made local through the C
    // library's time zone state, which two storage threads would share.
    auto stampingSnapshot = StampNoLock(folder, commandsKey, true);
    const FileStamp snapshot = co_await std::move(stampingSnapshot);
    auto stampingJournal = StampNoLock(folder, journalKey, false);
    const FileStamp journal = co_await std::move(stampingJournal);
    // The disk has to be just as this repository left it. With 0 journal bytes kept, no journal
    // may exist; with 120 kept, it must exist and be 120 bytes long. Otherwise the new lines might
    // continue something else.
    if (snapshot != state.Snapshot || journal.Exists != (state.JournalBytes > 0) ||
        qint64(journal.Size) != state.JournalBytes)
        co_return false;
    QByteArray text = PendingCommandJournal::Record(commands);
    // Only a new journal gets a header. It ties the journal to the snapshot by length and
    // checksum, which is what the reader checks.
    if (state.JournalBytes == 0)
        text.prepend(PendingCommandJournal::Header(state.SnapshotLength, state.SnapshotChecksum));
    // Tested with the size the journal would have, header included, and before the file is opened.
    // On false both files are unchanged, and the caller folds them into one snapshot.
    if (PendingCommandJournal::Outgrown(state.JournalBytes + text.size(), state.SnapshotLength))
        co_return false;
    // An existing journal is opened with its lines kept, so the new record follows them.
    auto creating = folder->CreateFile(journalKey, Shared::Services::Storage::CollisionOption::OpenIfExists);
    auto file = co_await std::move(creating);
    auto appending = file->AppendText(QString::fromUtf8(text));
    co_await std::move(appending);
    // The commands have to be on the disk before the state is kept again. If this throws, the
    // entry stays removed and the next add writes the whole queue.
    auto syncing = file->Sync();
    co_await std::move(syncing);
    // Counts UTF-8 bytes, not characters (an é is two), because the next add compares this sum
    // with the file's size.
    state.JournalBytes += text.size();
    _journals.insert(path, state);
    co_return true;
}

DataRepository::Task<void> DataRepository::WritePendingCommandsNoLock(Directory folder, QString commandsKey,
                                                                      QList<UploadAnnotationDto> queue)
{
    const QString path = folder->Path() + QLatin1Char('/') + commandsKey;
    // Forgotten before the first write, so a failure at any step below leaves no state that claims
    // to know the files.
    _journals.remove(path);
    const QByteArray text = Serialization::Serialize(queue, Serialization::JsonStyle::Cache);
    // The snapshot is written before the journal is deleted. In the other order, a stop in between
    // would lose the commands that only the journal held.
    auto writing = WriteJsonTextNoLock(folder, commandsKey, text);
    co_await std::move(writing);
    // The new snapshot no longer matches the journal's header; when the text
    // did not change, removing the journal is what makes the fold.
    auto deleting = folder->Delete(PendingCommandJournal::Key(commandsKey));
    co_await std::move(deleting);
    // Stamped after the write, so size and date are those of the new file. The journal bytes stay
    // 0, which makes the next add start a journal with a header.
    auto stamping = StampNoLock(folder, commandsKey, true);
    JournalState state;
    state.Snapshot = co_await std::move(stamping);
    state.SnapshotLength = text.size();
    // Taken over the same bytes that were handed to the write, since the journal's header is later
    // matched against the snapshot's text as read from the disk.
    state.SnapshotChecksum = PendingCommandJournal::Checksum(text);
    _journals.insert(path, state);
}

} // namespace Kestrova::Cloud::Services
