/*
 * Stores the signed-in user's cloud data as files, one per key, in a folder named after the user
 * id, and pushes changed values to replaying streams. A typical call takes _asyncLock, gets the
 * folder from EnsureCacheFolder, reads or writes, queues its stream pushes with Announce while it
 * still holds the lock, and runs them with DeliverAnnouncements once the lock is free. Queuing
 * under the lock keeps pushes in the order of the reads and writes behind them. The lock is not
 * re-entrant, so code that holds it must use the NoLock forms, and GetTextData and SetTextData
 * likewise rely on a caller that holds it. When the user changes, Reload switches the folder and
 * refills the streams with the new user's values.
 */
#include "Kv.Cloud/Services/DataRepository.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/TimeSource.h"

#include <QSet>

#include <chrono>
#include <vector>

namespace Kestrova::Cloud::Services {

using Shared::Diagnostics::ArgumentException;
using Shared::Diagnostics::ArgumentNullException;
using Shared::Diagnostics::InvalidOperationException;
using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Storage::ByteStream;
using Shared::Services::Storage::CollisionOption;
using Shared::Services::Storage::DirectoryItemType;
using Shared::Types::Reactive::ReplayMode;
using Shared::Types::Reactive::ReplaySubject;

namespace {

// Both spans go to _combinedCache in the constructor, together with the time source current at
// that moment.
constexpr auto kCombinedExpiry = std::chrono::minutes(5);
constexpr auto kCombinedScan = std::chrono::minutes(1);

// The list with its shared members copied, so the caller's later edits do
// not reach what the streams hand out.
QList<Data::DocumentMetaDataDto> DetachedDocumentList(const QList<Data::DocumentMetaDataDto>& list)
{
    // Copying the list alone is not enough: RecentUserActivityFrom is a shared pointer, so both
    // copies would still point at one user list. The loop gives each entry its own; a null pointer
    // stays null.
    QList<Data::DocumentMetaDataDto> copy = list;
    for (auto& entry : copy) {
        if (entry.RecentUserActivityFrom)
            entry.RecentUserActivityFrom = std::make_shared<QList<Data::DocumentUserDto>>(*entry.RecentUserActivityFrom);
    }
    return copy;
}

// Entries of first whose Id none of second has, each Id once.
QList<Data::DocumentMetaDataDto> DocumentsMissingFrom(const QList<Data::DocumentMetaDataDto>& first,
                                                      const QList<Data::DocumentMetaDataDto>& second)
{
    // One set does two jobs: it starts with the Ids of second, which are to be left out, and then
    // takes each Id returned, which drops repeats. With first A, B, B, C and second C the result
    // is A, B. SetDocuments calls this both ways round, for the added and for the removed entries.
    QSet<QString> seen;
    for (const auto& entry : second)
        seen.insert(entry.Id);
    QList<Data::DocumentMetaDataDto> result;
    for (const auto& entry : first) {
        if (seen.contains(entry.Id))
            continue;
        seen.insert(entry.Id);
        result.append(entry);
    }
    return result;
}

// Entries of the new list whose Id the old list has and whose content
// (tags and thumbnail included) differs from the old entry's.
QList<Data::DocumentMetaDataDto> DocumentsModified(const QList<Data::DocumentMetaDataDto>& updated,
                                                   const QList<Data::DocumentMetaDataDto>& previous)
{
    // Entries are compared as the JSON the cache file holds, so a difference that is not
    // serialized does not count. If the old list repeats an Id, its first entry is the one
    // compared.
    QHash<QString, nlohmann::ordered_json> before;
    for (const auto& entry : previous) {
        if (!before.contains(entry.Id))
            before.insert(entry.Id, Serialization::ToJson(entry, Serialization::JsonStyle::Cache));
    }
    QSet<QString> taken;
    QList<Data::DocumentMetaDataDto> result;
    for (const auto& entry : updated) {
        auto it = before.constFind(entry.Id);
        // An Id the old list lacks is an addition and is left to DocumentsMissingFrom.
        if (it == before.cend() || taken.contains(entry.Id))
            continue;
        // An Id is marked as taken once a differing entry is found, not before. With old A=1 and
        // new A=1, A=2, A=3, the first is equal and skipped, A=2 is reported and A=3 is dropped.
        if (*it != Serialization::ToJson(entry, Serialization::JsonStyle::Cache)) {
            taken.insert(entry.Id);
            result.append(entry);
        }
    }
    return result;
}

// The two exclusions must come before the HoldsDocument test: a name containing "user" or "-pdf"
// stays out of the copy even if it belongs to the document. The pending-upload list is accepted
// whatever the document, as it is one file for the whole user.
bool IsCopiedDocumentData(const QString& name, const QString& documentId)
{
    if (name.contains(QLatin1String("user")))
        return false;
    if (name.contains(QLatin1String("-pdf")))
        return false;
    if (CacheKeyFactory::HoldsDocument(name, documentId))
        return true;
    return name == DataRepository::_pendingUploadsKey;
}

// The true flag marks a fresh start that carries the whole list, where the events for later edits
// pass false and name what changed. An unset list means that none is cached, which differs from an
// empty one.
std::shared_ptr<const Events::DocumentMetaDataEventArgs> FirstDocumentEvent(
    const std::optional<QList<Data::DocumentMetaDataDto>>& list)
{
    auto args = std::make_shared<Events::DocumentMetaDataEventArgs>(true);
    args->List = list;
    return args;
}

} // namespace

// Opening the folder has to be awaited, which a constructor cannot do, so it happens here and the
// constructor receives the open directory. The other two arguments are passed on unchecked, and
// the constructor throws if one is null.
DataRepository::Task<std::shared_ptr<DataRepository>>
DataRepository::MakeAndInitialize(std::shared_ptr<Kestrova::Services::IFileSystemService> service,
                                  std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                                  std::shared_ptr<AppData::Settings::AppSettings> appSettings)
{
    if (!service)
        throw ArgumentNullException("service");
    const auto folders = service->AppData();
    if (!folders || !folders->LocalVFolder())
        throw InvalidOperationException(QStringLiteral("The local folder is not open yet."));
    auto opening = folders->LocalVFolder()->CreateOrOpenDirectory(CacheFolderName);
    Directory root = co_await std::move(opening);
    // Shared ownership is required: the user-change handler reaches the repository through
    // weak_from_this, which yields nothing for an object no shared_ptr owns.
    co_return std::make_shared<DataRepository>(std::move(root), std::move(appCloudState), std::move(appSettings));
}

// The replay mode decides what a late subscriber gets: the last value, every value so far, or, for
// _resources, nothing. KeepsDocumentList depends on _documents keeping its last event. The null
// checks in the body test the members, because the parameters have been moved from by then.
DataRepository::DataRepository(Directory rootFolder, std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                               std::shared_ptr<AppData::Settings::AppSettings> appSettings)
    : _appCloudState(std::move(appCloudState))
    , _rootFolder(std::move(rootFolder))
    , _appSettings(std::move(appSettings))
    , _documents(ReplaySubject<DocumentListEvent>::Create(ReplayMode::Last))
    , _pendingUploads(ReplaySubject<PendingUploadList>::Create(ReplayMode::Last))
    , _recentDocuments(ReplaySubject<CachedRecentDocuments>::Create(ReplayMode::Last))
    , _userStatistics(ReplaySubject<CachedUserStatistics>::Create(ReplayMode::All))
    , _resources(ReplaySubject<QString>::Create(ReplayMode::None))
    , _combinedCache(Shared::Types::Async::TimeSource::Current(), kCombinedExpiry, kCombinedScan)
    , _documentTemplates(ReplaySubject<DocumentTemplatesEvent>::Create(ReplayMode::Last))
    , _userSignatures(ReplaySubject<QList<Data::User::UserSignatureDto>>::Create(ReplayMode::All))
    , _pendingUserDataUploads(ReplaySubject<QList<Data::PendingUserDataUploadDto>>::Create(ReplayMode::Last))
{
    if (!_appCloudState)
        throw ArgumentNullException("appCloudState");
    if (!_rootFolder)
        throw ArgumentNullException("rootFolder");
    if (!_appSettings)
        throw ArgumentNullException("appSettings");
    _userChanged = _appCloudState->PropertyChanged.Subscribe([this](const QString& name) {
        if (name != UserAvailableProperty)
            return;
        // Locking first keeps the repository alive for the whole reload, which nobody awaits. If
        // its last owner has already let go, the lock gives null and no reload starts.
        auto self = weak_from_this().lock();
        if (!self)
            return;
        // The repository is a parameter and not a capture because a coroutine copies its
        // parameters into its own frame, while captures stay in the lambda object, which is gone
        // as soon as this handler returns.
        auto reloading = [](std::shared_ptr<DataRepository> repository) -> Task<void> {
            auto running = repository->Reload();
            co_await std::move(running);
        };
        Shared::Types::Async::FireAndForget(reloading(std::move(self)),
                                            QStringLiteral("Unable to reload the cloud cache"));
    });
}

DataRepository::~DataRepository() = default;

// The store shared by every kind --------------------------------------------

DataRepository::Task<DataRepository::Directory> DataRepository::EnsureCacheFolder()
{
    // The user id is read anew on every call, so the first access after a change of user already
    // works in the right folder, even if it gets the lock before Reload does. With nobody signed
    // in the kept folder is dropped and the result is null, which each caller has to handle.
    const QString userId = _appCloudState->UserId();
    if (userId.isEmpty()) {
        std::lock_guard guard(_folderMutex);
        _cacheFolder.reset();
        co_return nullptr;
    }
    // The id becomes a directory name below the root, so it is checked before it is used as one.
    CacheKeyFactory::ThrowUnlessPlainName(userId, "userId");
    {
        // The inner scope frees the mutex before the co_await below. A std::mutex must be unlocked
        // by the thread that locked it, and a coroutine may resume on another one.
        std::lock_guard guard(_folderMutex);
        if (_cacheFolder && _cacheFolder->Name() == userId)
            co_return _cacheFolder;
    }
    auto opening = _rootFolder->CreateOrOpenDirectory(userId);
    Directory folder = co_await std::move(opening);
    std::lock_guard guard(_folderMutex);
    // If the user changes while the folder is being opened, this keeps the folder of the earlier
    // id. The next call compares the folder's name with the current id and opens the right one.
    _cacheFolder = folder;
    co_return folder;
}

// Takes the lock itself, so it must not be called by code that already holds it. With nobody
// signed in the answer is false.
DataRepository::Task<bool> DataRepository::DoesFileExist(QString key)
{
    CacheKeyFactory::ThrowUnlessPlainName(key, "key");
    // The lock is held until held is destroyed at the end of the coroutine, across every await in
    // between, so the user's folder and the file are looked at in one step.
    auto held = co_await _asyncLock.Lock();
    auto ensuring = EnsureCacheFolder();
    Directory folder = co_await std::move(ensuring);
    if (!folder)
        co_return false;
    auto checking = folder->Exists(key);
    co_return co_await std::move(checking);
}

// The caller holds _asyncLock. A missing file gives an unset result, while an empty file gives a
// set but empty array, so callers can tell the two apart.
DataRepository::Task<std::optional<QByteArray>> DataRepository::ReadWholeFileNoLock(Directory folder, QString key)
{
    auto finding = folder->GetFile(key);
    auto file = co_await std::move(finding);
    if (!file)
        co_return std::nullopt;
    // The folder reads the file to its end, however the reads split it.
    auto reading = folder->ReadFile(key);
    QByteArray bytes = co_await std::move(reading);
    co_return std::optional<QByteArray>(std::move(bytes));
}

DataRepository::Task<std::optional<QByteArray>> DataRepository::GetByteData(QString key)
{
    CacheKeyFactory::ThrowUnlessPlainName(key, "key");
    auto held = co_await _asyncLock.Lock();
    auto ensuring = EnsureCacheFolder();
    Directory folder = co_await std::move(ensuring);
    // A signed-out user looks the same to the caller as a file that does not exist.
    if (!folder)
        co_return std::nullopt;
    auto reading = ReadWholeFileNoLock(folder, key);
    co_return co_await std::move(reading);
}

DataRepository::Task<void> DataRepository::SetByteData(QString key, QByteArray bytes)
{
    // Checking before the lock is requested makes a bad key fail at once instead of after a wait.
    // SetByteDataNoLock repeats the check for callers that reach it directly.
    CacheKeyFactory::ThrowUnlessPlainName(key, "key");
    auto held = co_await _asyncLock.Lock();
    auto writing = SetByteDataNoLock(std::move(key), std::move(bytes));
    co_await std::move(writing);
}

DataRepository::Task<void> DataRepository::SetByteDataNoLock(QString key, QByteArray bytes)
{
    CacheKeyFactory::ThrowUnlessPlainName(key, "key");
    auto ensuring = EnsureCacheFolder();
    Directory folder = co_await std::move(ensuring);
    // Reads answer with nothing when no user is signed in, but this write throws, so the caller
    // learns that its bytes were not stored.
    if (!folder)
        throw InvalidOperationException(QStringLiteral("No cloud user is signed in: there is no cache folder."));
    // Opened, not truncated: the content is replaced whole once written.
    auto creating = folder->CreateFile(key, CollisionOption::OpenIfExists);
    auto file = co_await std::move(creating);
    auto copying = file->CopyFrom(ByteStream::FromBytes(bytes));
    co_await std::move(copying);
}

// The caller must hold _asyncLock, as GetHash does; nothing here takes it. The key's own file is
// preferred, and one under the older name is read when the key has none.
DataRepository::Task<QString> DataRepository::GetTextData(QString key)
{
    CacheKeyFactory::ThrowUnlessPlainName(key, "key");
    auto ensuring = EnsureCacheFolder();
    Directory folder = co_await std::move(ensuring);
    if (!folder)
        co_return QString();
    auto legacy = LegacyFileNoLock(folder, key);
    if (const auto legacyFile = co_await std::move(legacy)) {
        auto reading = legacyFile->ReadText();
        co_return co_await std::move(reading);
    }
    // Reached when there is no older file to read. If the key's own file is missing too, it is
    // created empty, so the first read returns empty text and leaves a file behind.
    auto creating = folder->CreateFile(key, CollisionOption::OpenIfExists);
    auto file = co_await std::move(creating);
    auto reading = file->ReadText();
    co_return co_await std::move(reading);
}

// Runs under the caller's lock and returns whether the text was written. False means either that
// the file already held this text or that nobody is signed in, in which case nothing is stored.
DataRepository::Task<bool> DataRepository::SetTextData(QString key, QString data)
{
    CacheKeyFactory::ThrowUnlessPlainName(key, "key");
    auto ensuring = EnsureCacheFolder();
    Directory folder = co_await std::move(ensuring);
    if (!folder)
        co_return false;
    auto creating = folder->CreateFile(key, CollisionOption::OpenIfExists);
    auto file = co_await std::move(creating);
    auto reading = file->ReadText();
    const QString current = co_await std::move(reading);
    // A file created just above reads as empty, so storing an empty string in it counts as no
    // change and skips the write.
    if (current == data)
        co_return false;
    auto writing = file->WriteText(data);
    co_await std::move(writing);
    co_return true;
}

// Returns the file under the key's older name, or null if it must not be used. The key's own file
// takes precedence, so an older copy cannot hide newer data. The caller holds the lock.
DataRepository::Task<std::shared_ptr<Shared::Services::Storage::IFile>>
DataRepository::LegacyFileNoLock(Directory folder, QString key)
{
    const QString legacyKey = CacheKeyFactory::LegacyKeyOf(key);
    // Not every key has an older name. One that is not a plain name is treated as absent and does
    // not throw, since the caller's key itself may be perfectly valid.
    if (legacyKey.isEmpty() || !CacheKeyFactory::IsPlainName(legacyKey))
        co_return nullptr;
    auto checking = folder->Exists(key);
    if (co_await std::move(checking))
        co_return nullptr;
    // Its own file was kept aside as unreadable: what the old name holds is older still.
    auto checkingAside = folder->Exists(key + QStringLiteral(".corrupt"));
    if (co_await std::move(checkingAside))
        co_return nullptr;
    auto finding = folder->GetFile(legacyKey);
    co_return co_await std::move(finding);
}

// Returns the raw bytes without parsing them, so SetDocuments can compare text before it pays for
// a parse. Unset means that neither the key nor its older name has a file. The caller holds the
// lock.
DataRepository::Task<std::optional<QByteArray>> DataRepository::ReadJsonTextNoLock(Directory folder, QString key)
{
    auto checking = folder->Exists(key);
    if (co_await std::move(checking)) {
        auto reading = folder->ReadFile(key);
        QByteArray text = co_await std::move(reading);
        co_return std::optional<QByteArray>(std::move(text));
    }
    // A page's file still under the name it had before: read where it is and
    // left there (the name may be another page's too); the first write makes
    // the file under its own name.
    auto legacy = LegacyFileNoLock(folder, key);
    if (!co_await std::move(legacy))
        co_return std::nullopt;
    auto reading = folder->ReadFile(CacheKeyFactory::LegacyKeyOf(key));
    QByteArray text = co_await std::move(reading);
    co_return std::optional<QByteArray>(std::move(text));
}

// Returns true if the file's content changed, which SetDocuments uses to decide whether to
// announce. The caller holds the lock, so nothing else using it can write between the comparison
// and the write.
DataRepository::Task<bool> DataRepository::WriteJsonTextNoLock(Directory folder, QString key, QByteArray text)
{
    auto creating = folder->CreateFile(key, CollisionOption::OpenIfExists);
    auto file = co_await std::move(creating);
    auto reading = folder->ReadFile(key);
    const QByteArray current = co_await std::move(reading);
    // A file just created reads as empty, and no JSON text is empty: even a list without entries
    // is "[]". The first write of a key therefore counts as a change.
    if (current == text)
        co_return false;
    auto writing = file->CopyFrom(ByteStream::FromBytes(text));
    co_await std::move(writing);
    co_return true;
}

// Renames the file so that its content is kept and the key is free for a new one. The first name
// tried, key plus ".corrupt", is the one LegacyFileNoLock looks for to avoid falling back to older
// data, so the two must stay in step.
DataRepository::Task<void> DataRepository::KeepAside(Directory folder, QString key)
{
    QString aside = key + QStringLiteral(".corrupt");
    // Looks for the first free name, so earlier kept files are not replaced. If "x.corrupt" and
    // "x.corrupt2" exist, the file "x" becomes "x.corrupt3".
    for (int number = 2;; ++number) {
        auto checking = folder->Exists(aside);
        if (!co_await std::move(checking))
            break;
        aside = key + QStringLiteral(".corrupt") + QString::number(number);
    }
    auto finding = folder->GetFile(key);
    auto file = co_await std::move(finding);
    // With no file under the key there is nothing to rename, and nothing is logged.
    if (!file)
        co_return;
    auto renaming = file->Rename(aside);
    co_await std::move(renaming);
    Logger::AsError(QStringLiteral("A cloud cache file could not be read and was kept aside"))
        .WithProperty(QStringLiteral("Key"), key)
        .WithProperty(QStringLiteral("KeptAs"), aside)
        .Write();
}

// Documents -----------------------------------------------------------------

DataRepository::Task<std::optional<QList<Data::DocumentMetaDataDto>>> DataRepository::GetDocumentsDataNoLock()
{
    auto reading = GetFileData<QList<Data::DocumentMetaDataDto>>(DocumentsKey);
    co_return co_await std::move(reading);
}

DataRepository::Task<std::optional<QList<Data::DocumentMetaDataDto>>> DataRepository::GetDocumentsData()
{
    // For callers from outside. Code that already holds the lock uses GetDocumentsDataNoLock,
    // because asking for the lock a second time would wait forever.
    auto held = co_await _asyncLock.Lock();
    auto reading = GetDocumentsDataNoLock();
    co_return co_await std::move(reading);
}

DataRepository::Task<CacheStream<DocumentListEvent>> DataRepository::GetDocuments()
{
    {
        auto held = co_await _asyncLock.Lock();
        auto reading = GetDocumentsDataNoLock();
        auto list = co_await std::move(reading);
        // Every change is pushed while anyone listens, so a stream that keeps
        // this list already is current. Pushing it again told every listener
        // of a fresh start: the home screen made its cloud entries anew, and
        // each new entry, reading here, told it again. Judged when it is
        // delivered, after every change announced ahead of this read.
        Announce([this, list = std::move(list)] {
            if (!KeepsDocumentList(list))
                _documents->OnNext(FirstDocumentEvent(list));
        });
    }
    // Delivery comes after the block above has released the lock, because an observer may call
    // straight back into the repository and need that lock. Returning the stream afterwards lets a
    // new subscriber receive the list just read as its first value.
    DeliverAnnouncements();
    co_return _documents;
}

// Tells whether the stream's last event already shows this list. Comparing the serialized text
// covers every field that reaches the cache file, and the order of the entries as well.
bool DataRepository::KeepsDocumentList(const std::optional<QList<Data::DocumentMetaDataDto>>& list) const
{
    const auto kept = _documents->KeptValues();
    // Before the first push nothing is kept, so the answer is false and GetDocuments pushes its
    // list, even an unset one.
    if (kept.empty() || !kept.back())
        return false;
    const auto& held = kept.back()->List;
    // No cached list and an empty list are different states, so a step from one to the other is
    // announced.
    if (held.has_value() != list.has_value())
        return false;
    return !list || Serialization::Serialize(*held, Serialization::JsonStyle::Cache) ==
                        Serialization::Serialize(*list, Serialization::JsonStyle::Cache);
}

// Replaces the whole list and announces how it differs from the stored one. With A and B stored
// and a changed B and a new C passed in, C is added, A is removed and B is modified. With nobody
// signed in the call ends without storing anything.
DataRepository::Task<void> DataRepository::SetDocuments(QList<Data::DocumentMetaDataDto> data)
{
    QList<Data::DocumentMetaDataDto> updated = DetachedDocumentList(data);
    std::optional<QList<Data::DocumentMetaDataDto>> previous;
    bool changed = false;
    {
        auto held = co_await _asyncLock.Lock();
        auto ensuring = EnsureCacheFolder();
        Directory folder = co_await std::move(ensuring);
        if (!folder)
            co_return;
        // The stored text is compared first: an unchanged list is neither
        // parsed, written nor announced.
        QByteArray text = Serialization::Serialize(updated, Serialization::JsonStyle::Cache);
        auto reading = ReadJsonTextNoLock(folder, DocumentsKey);
        const auto stored = co_await std::move(reading);
        if (stored && *stored == text)
            co_return;
        // The old list has to be read before the write below replaces it. Parsing it is worth the
        // cost only if someone will receive the differences.
        if (_documents->HasObservers()) {
            auto parsing = GetFileData<QList<Data::DocumentMetaDataDto>>(DocumentsKey);
            previous = co_await std::move(parsing);
        }
        auto writing = WriteJsonTextNoLock(folder, DocumentsKey, std::move(text));
        changed = co_await std::move(writing);
        // Without observers nothing is pushed and the stream's kept event falls behind the file.
        // GetDocuments makes up for that by comparing the two and pushing the stored list when
        // they differ.
        if (changed && _documents->HasObservers()) {
            // If no list was stored before, the comparison runs against an empty one and every
            // distinct entry counts as added.
            const QList<Data::DocumentMetaDataDto> before = previous.value_or(QList<Data::DocumentMetaDataDto>());
            auto args = std::make_shared<Events::DocumentMetaDataEventArgs>(false);
            args->Added = DocumentsMissingFrom(updated, before);
            args->Removed = DocumentsMissingFrom(before, updated);
            args->Modified = DocumentsModified(updated, before);
            args->List = DetachedDocumentList(updated);
            Announce([this, args = DocumentListEvent(std::move(args))] { _documents->OnNext(args); });
        }
    }
    DeliverAnnouncements();
}

DataRepository::Task<void> DataRepository::AddDocument(Data::DocumentMetaDataDto data)
{
    const QList<Data::DocumentMetaDataDto> added = DetachedDocumentList({data});
    bool modified = false;
    bool changed = false;
    QList<Data::DocumentMetaDataDto> list;
    {
        auto held = co_await _asyncLock.Lock();
        auto reading = GetDocumentsDataNoLock();
        auto stored = co_await std::move(reading);
        // An existing but empty list is fine here; the exception is for a list that was never
        // cached.
        if (!stored)
            throw ArgumentException(QStringLiteral("No document list is cached"), QStringLiteral("data"));
        list = std::move(*stored);
        // An entry with the same Id is removed and the new one goes to the end, so a replaced
        // document changes its position: A, B, C with a new B becomes A, C, B. Whether anything
        // was removed decides between Modified and Added in the event.
        modified = list.removeIf([&](const Data::DocumentMetaDataDto& entry) { return entry.Id == data.Id; }) > 0;
        list.append(added.first());
        auto writing = SetFileData(DocumentsKey, list);
        changed = co_await std::move(writing);
        // Pushed whether or not anyone is listening, so the stream's kept event follows the file.
        // Adding an entry equal to the one already at the end leaves the list as it was and
        // announces nothing.
        if (changed) {
            auto args = std::make_shared<Events::DocumentMetaDataEventArgs>(false);
            args->Added = modified ? QList<Data::DocumentMetaDataDto>() : added;
            args->Modified = modified ? added : QList<Data::DocumentMetaDataDto>();
            args->List = DetachedDocumentList(list);
            Announce([this, args = DocumentListEvent(std::move(args))] { _documents->OnNext(args); });
        }
    }
    DeliverAnnouncements();
}

DataRepository::Task<void> DataRepository::RemoveDocument(QString documentId)
{
    QList<Data::DocumentMetaDataDto> removed;
    QList<Data::DocumentMetaDataDto> list;
    {
        auto held = co_await _asyncLock.Lock();
        auto reading = GetDocumentsDataNoLock();
        auto stored = co_await std::move(reading);
        if (!stored)
            throw ArgumentException(QStringLiteral("No document list is cached"), QStringLiteral("data"));
        list = std::move(*stored);
        // The matching entries are collected first because the event carries them whole, and
        // removeIf returns just their number.
        for (const auto& entry : list) {
            if (entry.Id == documentId)
                removed.append(entry);
        }
        list.removeIf([&](const Data::DocumentMetaDataDto& entry) { return entry.Id == documentId; });
        auto writing = SetFileData(DocumentsKey, list);
        co_await std::move(writing);
        // An unknown id removes nothing, so no event is sent. Moving the list into the event is
        // fine because it has been written by then and is not used again.
        if (!removed.isEmpty() && _documents->HasObservers()) {
            auto args = std::make_shared<Events::DocumentMetaDataEventArgs>(false);
            args->Removed = std::move(removed);
            args->List = std::move(list);
            Announce([this, args = DocumentListEvent(std::move(args))] { _documents->OnNext(args); });
        }
    }
    DeliverAnnouncements();
}

DataRepository::Task<void>
DataRepository::SetDocumentMetadataProperty(QString documentId, std::function<void(Data::DocumentMetaDataDto&)> setter)
{
    if (!setter)
        throw ArgumentNullException("setter");
    bool changed = false;
    QList<Data::DocumentMetaDataDto> list;
    Data::DocumentMetaDataDto edited;
    {
        auto held = co_await _asyncLock.Lock();
        auto reading = GetDocumentsDataNoLock();
        auto stored = co_await std::move(reading);
        // Unlike AddDocument and RemoveDocument, this returns quietly when there is no list, and
        // also when the list lacks the document.
        if (!stored)
            co_return;
        list = std::move(*stored);
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const Data::DocumentMetaDataDto& entry) { return entry.Id == documentId; });
        if (it == list.end())
            co_return;
        // The setter runs while the lock is held, so it must not wait on a repository method that
        // takes the lock. It edits the first entry with the id, in a list freshly read from the
        // file. If it changes nothing that is serialized, no event follows.
        setter(*it);
        edited = *it;
        auto writing = SetFileData(DocumentsKey, list);
        changed = co_await std::move(writing);
        if (changed && _documents->HasObservers()) {
            auto args = std::make_shared<Events::DocumentMetaDataEventArgs>(false);
            args->Modified = DetachedDocumentList({edited});
            args->List = DetachedDocumentList(list);
            Announce([this, args = DocumentListEvent(std::move(args))] { _documents->OnNext(args); });
        }
    }
    DeliverAnnouncements();
}

DataRepository::Task<std::optional<Data::DocumentDto>> DataRepository::GetDocumentNoLock(QString id)
{
    auto reading = GetFileData<Data::DocumentDto>(CacheKeyFactory::CreateDocumentKey(id));
    co_return co_await std::move(reading);
}

// Returns null for an id without a stream. The map has its own mutex because it is also read where
// _asyncLock is not held, as at the end of GetDocument.
CacheStream<CachedDocument> DataRepository::FindDocumentStream(const QString& id)
{
    std::lock_guard guard(_documentStreamsMutex);
    return _documentStreams.value(id);
}

DataRepository::Task<bool> DataRepository::HasDocument(QString id)
{
    auto checking = DoesFileExist(CacheKeyFactory::CreateDocumentKey(id));
    co_return co_await std::move(checking);
}

DataRepository::Task<CacheStream<CachedDocument>> DataRepository::GetDocument(QString id)
{
    CacheKeyFactory::ThrowUnlessPlainName(CacheKeyFactory::CreateDocumentKey(id), "id");
    {
        auto held = co_await _asyncLock.Lock();
        // The test and the insert happen under the lock, so two first calls for one id end up
        // sharing a stream. Later calls return it without reading the file, which works because
        // SetDocument, EditDocumentRecord and Reload push to it even when nobody is subscribed.
        if (!FindDocumentStream(id)) {
            auto stream = ReplaySubject<CachedDocument>::Create(ReplayMode::Last);
            {
                std::lock_guard guard(_documentStreamsMutex);
                _documentStreams.insert(id, stream);
            }
            auto reading = GetDocumentNoLock(id);
            auto record = co_await std::move(reading);
            // Nobody follows the new stream yet: this only keeps the value.
            stream->OnNext(record ? std::make_shared<const Data::DocumentDto>(std::move(*record)) : nullptr);
        }
    }
    co_return FindDocumentStream(id);
}

DataRepository::Task<void> DataRepository::SetDocument(Data::DocumentDto document)
{
    {
        // The value goes to an existing stream without asking for observers, since GetDocument
        // will hand that stream out again without reading the file. If there is no stream yet,
        // nothing needs announcing: the first GetDocument reads what is stored here.
        auto held = co_await _asyncLock.Lock();
        auto writing = SetFileData(CacheKeyFactory::CreateDocumentKey(document.Id), document);
        const bool changed = co_await std::move(writing);
        auto stream = FindDocumentStream(document.Id);
        if (changed && stream)
            Announce([stream, value = CachedDocument(std::make_shared<const Data::DocumentDto>(std::move(document)))] {
                stream->OnNext(value);
            });
    }
    DeliverAnnouncements();
}

// The shared read, edit and write behind SetDocumentProperty, RemoveDocumentUser and
// UpdateDocumentUserRole. One hold of the lock covers all three steps, so two edits of the same
// record cannot overwrite each other.
DataRepository::Task<void> DataRepository::EditDocumentRecord(QString documentId,
                                                              std::function<void(Data::DocumentDto&)> edit)
{
    {
        auto held = co_await _asyncLock.Lock();
        auto reading = GetDocumentNoLock(documentId);
        std::optional<Data::DocumentDto> record = co_await std::move(reading);
        if (!record)
            throw ArgumentException(QStringLiteral("No document record is cached"), QStringLiteral("documentId"));
        // Runs under the lock, so the edit must not wait on a method that takes it.
        edit(*record);
        auto writing = SetFileData(CacheKeyFactory::CreateDocumentKey(documentId), *record);
        // An edit that leaves the record as it was is not announced.
        if (co_await std::move(writing)) {
            if (auto stream = FindDocumentStream(documentId))
                Announce([stream, value = CachedDocument(std::make_shared<const Data::DocumentDto>(std::move(*record)))] {
                    stream->OnNext(value);
                });
        }
    }
    DeliverAnnouncements();
}

DataRepository::Task<void> DataRepository::SetDocumentProperty(QString documentId,
                                                               std::function<void(Data::DocumentDto&)> setter)
{
    // Checked here because an empty std::function would otherwise fail only when called, after the
    // lock was taken and the record read.
    if (!setter)
        throw ArgumentNullException("setter");
    auto editing = EditDocumentRecord(std::move(documentId), std::move(setter));
    co_await std::move(editing);
}

DataRepository::Task<void> DataRepository::RemoveDocumentUser(QString documentId, QString userId)
{
    // Removing someone who is not in the record leaves it unchanged, so stream subscribers hear
    // nothing. A missing record still throws.
    auto editing = EditDocumentRecord(std::move(documentId), [userId](Data::DocumentDto& record) {
        record.Users.removeIf([&](const Data::DocumentUserDto& user) { return user.Id == userId; });
    });
    co_await std::move(editing);
}

DataRepository::Task<void> DataRepository::UpdateDocumentUserRole(QString documentId, QString userId,
                                                                  Enumerations::UserRole userRole)
{
    // Every entry with this user id gets the role. If there is none, the record stays the same and
    // nothing is announced.
    auto editing = EditDocumentRecord(std::move(documentId), [userId, userRole](Data::DocumentDto& record) {
        for (auto& user : record.Users) {
            if (user.Id == userId)
                user.Role = userRole;
        }
    });
    co_await std::move(editing);
}

DataRepository::Task<std::optional<QList<Data::RecentDocumentDto>>> DataRepository::GetRecentDocumentsDataNoLock()
{
    auto reading = GetFileData<QList<Data::RecentDocumentDto>>(RecentDocumentsKey);
    co_return co_await std::move(reading);
}

DataRepository::Task<std::optional<QList<Data::RecentDocumentDto>>> DataRepository::GetRecentDocumentsData()
{
    auto held = co_await _asyncLock.Lock();
    auto reading = GetRecentDocumentsDataNoLock();
    co_return co_await std::move(reading);
}

DataRepository::Task<CacheStream<CachedRecentDocuments>> DataRepository::GetRecentDocuments()
{
    {
        auto held = co_await _asyncLock.Lock();
        auto reading = GetRecentDocumentsDataNoLock();
        auto list = co_await std::move(reading);
        // A null pointer says that no list is cached, while a cached empty list arrives as a
        // pointer to an empty list.
        CachedRecentDocuments value =
            list ? std::make_shared<const QList<Data::RecentDocumentDto>>(std::move(*list)) : nullptr;
        // Pushed on each call without comparing, so subscribers already on the stream receive the
        // list again too. GetDocuments differs here and skips a list its stream already keeps.
        Announce([this, value] { _recentDocuments->OnNext(value); });
    }
    DeliverAnnouncements();
    co_return _recentDocuments;
}

DataRepository::Task<void> DataRepository::SetRecentDocuments(QList<Data::RecentDocumentDto> documents)
{
    {
        auto held = co_await _asyncLock.Lock();
        auto writing = SetFileData(RecentDocumentsKey, documents);
        const bool changed = co_await std::move(writing);
        // With nobody listening the push is skipped and the kept value grows old. The next
        // GetRecentDocuments reads the file and pushes what it finds.
        if (changed && _recentDocuments->HasObservers()) {
            CachedRecentDocuments value = std::make_shared<const QList<Data::RecentDocumentDto>>(std::move(documents));
            Announce([this, value] { _recentDocuments->OnNext(value); });
        }
    }
    DeliverAnnouncements();
}

DataRepository::Task<CacheStream<CachedUserStatistics>> DataRepository::GetUserStatistics()
{
    auto initialising = InitializeObservable<Data::UserStatisticsDto>(CacheKeyFactory::CreateUserStatisticsKey(),
                                                                      _userStatistics);
    co_return co_await std::move(initialising);
}

DataRepository::Task<void> DataRepository::SetUserStatistics(Data::UserStatisticsDto data)
{
    auto storing = SetDataAndFire(CacheKeyFactory::CreateUserStatisticsKey(), std::move(data), _userStatistics, false);
    co_await std::move(storing);
}

DataRepository::Task<void> DataRepository::CopyDocumentDataToDirectory(Directory directory, QString documentId)
{
    if (!directory)
        throw ArgumentNullException("directory");
    // The lock is held for the entire copy, so no write that uses it can fall between two files
    // and leave the copy with a mix of old and new state. Other cache calls wait meanwhile.
    auto held = co_await _asyncLock.Lock();
    auto ensuring = EnsureCacheFolder();
    Directory folder = co_await std::move(ensuring);
    if (!folder)
        co_return;
    auto listing = folder->GetItems();
    const auto items = co_await std::move(listing);
    for (const auto& item : items) {
        if (item->ItemType() != DirectoryItemType::File || !IsCopiedDocumentData(item->Name(), documentId))
            continue;
        auto finding = folder->GetFile(item->Name());
        auto source = co_await std::move(finding);
        if (!source)
            continue;
        // A file of the same name in the target directory is kept, and the copy gets a different
        // name.
        auto creating = directory->CreateFile(item->Name(), CollisionOption::GenerateUniqueName);
        auto target = co_await std::move(creating);
        auto copying = target->CopyFrom(source);
        co_await std::move(copying);
    }
}

// Pending uploads -----------------------------------------------------------

DataRepository::Task<CacheStream<PendingUploadList>> DataRepository::GetPendingUploads()
{
    // With a subscriber present the stream is returned as it stands, without reading the file, and
    // the existing subscribers are not told again.
    if (_pendingUploads->HasObservers())
        co_return _pendingUploads;
    {
        auto held = co_await _asyncLock.Lock();
        auto reading = GetFileData<PendingUploadList>(_pendingUploadsKey);
        // A missing file becomes an empty list, so subscribers do not have to handle an absent
        // one.
        auto list = (co_await std::move(reading)).value_or(PendingUploadList());
        Announce([this, list] { _pendingUploads->OnNext(list); });
    }
    DeliverAnnouncements();
    co_return _pendingUploads;
}

DataRepository::Task<void> DataRepository::AddPendingUpload(Data::PendingUploadDto pendingUpload)
{
    PendingUploadList list;
    {
        auto held = co_await _asyncLock.Lock();
        auto reading = GetFileData<PendingUploadList>(_pendingUploadsKey);
        list = (co_await std::move(reading)).value_or(PendingUploadList());
        // A page has one marker however many commands it has queued, so a marker already in the
        // list is not stored twice.
        if (!list.contains(pendingUpload)) {
            list.append(pendingUpload);
            auto writing = SetFileData(_pendingUploadsKey, list);
            co_await std::move(writing);
        }
        // The list goes out even when the marker was already there: it may stand for commands
        // queued since the last push, and subscribers would otherwise not hear of them.
        Announce([this, list] { _pendingUploads->OnNext(list); });
    }
    DeliverAnnouncements();
}

DataRepository::Task<void> DataRepository::ClearPendingUploads(PendingUploadList pendingUploads)
{
    auto held = co_await _asyncLock.Lock();
    // The list is read again under the lock instead of being taken from the caller, so markers
    // added while a batch ran are kept. With A, B, C stored and A, B passed in, where B still has
    // a pending command, B and C remain.
    auto reading = GetFileData<PendingUploadList>(_pendingUploadsKey);
    PendingUploadList list = (co_await std::move(reading)).value_or(PendingUploadList());
    for (const auto& done : pendingUploads) {
        // A command queued while the batch ran keeps its page's marker;
        // checked under the same lock as the removal.
        auto checking = HasPendingCommandsNoLock(done);
        if (co_await std::move(checking))
            continue;
        list.removeAll(done);
    }
    // Written without a push to the stream. Subscribers see the shorter list with the next one
    // that is announced.
    auto writing = SetFileData(_pendingUploadsKey, list);
    co_await std::move(writing);
}

DataRepository::Task<bool> DataRepository::HasPendingCommandsNoLock(Data::PendingUploadDto marker)
{
    // Only the Pending state holds a marker back; commands in any other state do not count.
    const auto isPending = [](Enumerations::CommandState state) { return state == Enumerations::CommandState::Pending; };
    // A marker without a page id stands for the document's bookmarks. One with a page id covers
    // that page's annotations and its calibration, and a pending command of either kind is enough.
    if (marker.PageId.isEmpty()) {
        auto reading = GetFileData<QList<Data::UploadBookmarkDto>>(
            CacheKeyFactory::CreatePendingBookmarksCommandsKey(marker.DocumentId));
        const auto bookmarks = co_await std::move(reading);
        co_return bookmarks && std::any_of(bookmarks->cbegin(), bookmarks->cend(),
                                           [&](const Data::UploadBookmarkDto& c) { return isPending(c.State); });
    }
    auto readingAnnotations = GetPendingAnnotationCommandsNoLock(marker.DocumentId, marker.PageId);
    const auto annotations = co_await std::move(readingAnnotations);
    if (std::any_of(annotations.cbegin(), annotations.cend(),
                    [&](const Data::UploadAnnotationDto& c) { return isPending(c.State); }))
        co_return true;
    // A page has at most one stored calibration command, so this reads a single record and not a
    // list. No file means nothing is pending.
    auto readingCalibration = GetFileData<Data::UploadCalibrationDto>(
        CacheKeyFactory::CreatePendingCalibrationCommandKey(marker.DocumentId, marker.PageId));
    const auto calibration = co_await std::move(readingCalibration);
    co_return calibration && isPending(calibration->State);
}

// PDFs, resources, hashes, pictures -----------------------------------------

DataRepository::Task<QList<Data::ResourceUploadDto>> DataRepository::GetPendingResources(QString documentId,
                                                                                       QString pageId)
{
    // No stored file and an empty list give the same result, so the caller can loop over it
    // without a check.
    auto reading = GetDataUnderLock<QList<Data::ResourceUploadDto>>(
        CacheKeyFactory::CreatePendingResourcesKey(documentId, pageId));
    co_return (co_await std::move(reading)).value_or(QList<Data::ResourceUploadDto>());
}

DataRepository::Task<bool> DataRepository::HasPdf(QString documentId)
{
    auto checking = DoesFileExist(CacheKeyFactory::CreateDocumentPdfKey(documentId));
    co_return co_await std::move(checking);
}

DataRepository::Task<std::optional<QByteArray>> DataRepository::GetPdf(QString documentId)
{
    // The current user's folder, never the one a previous user left open.
    auto reading = GetByteData(CacheKeyFactory::CreateDocumentPdfKey(documentId));
    co_return co_await std::move(reading);
}

DataRepository::Task<void> DataRepository::SetPdf(QString documentId, std::shared_ptr<ByteStream> stream)
{
    if (!stream)
        throw ArgumentNullException("stream");
    // The key is built and checked before the lock is requested, and the exception names the
    // caller's own parameter.
    const QString key = CacheKeyFactory::CreateDocumentPdfKey(documentId);
    CacheKeyFactory::ThrowUnlessPlainName(key, "documentId");
    auto held = co_await _asyncLock.Lock();
    auto ensuring = EnsureCacheFolder();
    Directory folder = co_await std::move(ensuring);
    // With nobody signed in the PDF is dropped without an error, whereas pictures and resources,
    // stored through SetByteData, make the call throw.
    if (!folder)
        co_return;
    auto creating = folder->CreateFile(key, CollisionOption::OpenIfExists);
    auto file = co_await std::move(creating);
    // The stream is copied into the file while the lock is held, so other cache calls wait until a
    // long PDF is complete and do not see part of it.
    auto copying = file->CopyFrom(stream);
    co_await std::move(copying);
}

DataRepository::Task<bool> DataRepository::HasResource(QString resourceId)
{
    auto checking = DoesFileExist(CacheKeyFactory::CreateResourceKey(resourceId));
    co_return co_await std::move(checking);
}

DataRepository::Task<std::optional<QByteArray>> DataRepository::GetResource(QString resourceId)
{
    auto reading = GetByteData(CacheKeyFactory::CreateResourceKey(resourceId));
    co_return co_await std::move(reading);
}

DataRepository::Task<void> DataRepository::SetResource(QString resourceId, QByteArray bytes)
{
    auto writing = SetByteData(CacheKeyFactory::CreateResourceKey(resourceId), std::move(bytes));
    co_await std::move(writing);
    // Sent directly and not through Announce, as SetByteData has released the lock by now. It is
    // reached only if the bytes were stored, since a failed write throws above. The stream replays
    // nothing, so a later subscriber does not learn of this resource.
    _resources->OnNext(resourceId);
}

DataRepository::Task<QString> DataRepository::GetHash(QString documentId, QString pageId)
{
    const QString key = CacheKeyFactory::CreateHashKey(documentId, pageId);
    // Checks the ids in the form of the older page name. GetTextData checks the key itself.
    CacheKeyFactory::ThrowUnlessPlainName(CacheKeyFactory::CreateLegacyPageIdsName(documentId, pageId), "key");
    // Taken here because GetTextData does not lock. A page without a stored hash gives an empty
    // string.
    auto held = co_await _asyncLock.Lock();
    auto reading = GetTextData(key);
    co_return co_await std::move(reading);
}

DataRepository::Task<void> DataRepository::SetHash(QString documentId, QString pageId, QString hash)
{
    const QString key = CacheKeyFactory::CreateHashKey(documentId, pageId);
    CacheKeyFactory::ThrowUnlessPlainName(CacheKeyFactory::CreateLegacyPageIdsName(documentId, pageId), "key");
    auto held = co_await _asyncLock.Lock();
    // Whether the text changed is ignored, as no stream carries hashes. With nobody signed in
    // nothing is stored and no error is raised.
    auto writing = SetTextData(key, std::move(hash));
    co_await std::move(writing);
}

DataRepository::Task<bool> DataRepository::HasThumbnail(QString documentId)
{
    auto checking = DoesFileExist(CacheKeyFactory::CreateDocumentThumbnailKey(documentId));
    co_return co_await std::move(checking);
}

DataRepository::Task<std::optional<QByteArray>> DataRepository::GetThumbnail(QString documentId)
{
    auto reading = GetByteData(CacheKeyFactory::CreateDocumentThumbnailKey(documentId));
    co_return co_await std::move(reading);
}

DataRepository::Task<void> DataRepository::SetThumbnail(QString documentId, QByteArray bytes)
{
    // Throws when nobody is signed in, as SetByteData does. No stream is told of the new picture.
    auto writing = SetByteData(CacheKeyFactory::CreateDocumentThumbnailKey(documentId), std::move(bytes));
    co_await std::move(writing);
}

DataRepository::Task<bool> DataRepository::HasUserProfile(QString userId)
{
    auto checking = DoesFileExist(CacheKeyFactory::CreateUserProfileKey(userId));
    co_return co_await std::move(checking);
}

DataRepository::Task<std::optional<QByteArray>> DataRepository::GetUserProfile(QString userId)
{
    auto reading = GetByteData(CacheKeyFactory::CreateUserProfileKey(userId));
    co_return co_await std::move(reading);
}

DataRepository::Task<void> DataRepository::SetUserProfile(QString userId, QByteArray bytes)
{
    auto writing = SetByteData(CacheKeyFactory::CreateUserProfileKey(userId), std::move(bytes));
    co_await std::move(writing);
}

// A picture still under its old name is read there until one is stored under
// its own.
DataRepository::Task<bool> DataRepository::HasDocumentUserProfile(QString documentId, QString userId)
{
    CacheKeyFactory::ThrowUnlessPlainName(CacheKeyFactory::CreateLegacyDocumentUserProfileKey(documentId, userId),
                                          "key");
    // The two lookups each take and release the lock, so it must not be held here.
    auto checking = DoesFileExist(CacheKeyFactory::CreateDocumentUserProfileKey(documentId, userId));
    if (co_await std::move(checking))
        co_return true;
    auto checkingLegacy = DoesFileExist(CacheKeyFactory::CreateLegacyDocumentUserProfileKey(documentId, userId));
    co_return co_await std::move(checkingLegacy);
}

DataRepository::Task<std::optional<QByteArray>> DataRepository::GetDocumentUserProfile(QString documentId,
                                                                                     QString userId)
{
    CacheKeyFactory::ThrowUnlessPlainName(CacheKeyFactory::CreateLegacyDocumentUserProfileKey(documentId, userId),
                                          "key");
    auto reading = GetByteData(CacheKeyFactory::CreateDocumentUserProfileKey(documentId, userId));
    auto bytes = co_await std::move(reading);
    // Tests whether a file was found, not whether it has content: an empty picture under the new
    // name is returned and the old name is not tried.
    if (bytes)
        co_return bytes;
    auto readingLegacy = GetByteData(CacheKeyFactory::CreateLegacyDocumentUserProfileKey(documentId, userId));
    co_return co_await std::move(readingLegacy);
}

DataRepository::Task<void> DataRepository::SetDocumentUserProfile(QString documentId, QString userId,
                                                                  QByteArray bytes)
{
    CacheKeyFactory::ThrowUnlessPlainName(CacheKeyFactory::CreateLegacyDocumentUserProfileKey(documentId, userId),
                                          "key");
    // Writes under the new name alone. A file under the old name stays on disk, but
    // GetDocumentUserProfile finds the new one first from now on.
    auto writing = SetByteData(CacheKeyFactory::CreateDocumentUserProfileKey(documentId, userId), std::move(bytes));
    co_await std::move(writing);
}

// The reload on a change of the signed-in user ------------------------------

DataRepository::Task<void> DataRepository::Reload()
{
    // The pushes are collected here and queued at the end, so an exception in any read leaves
    // every stream with the value it had.
    std::vector<std::function<void()>> pushes;
    {
        auto held = co_await _asyncLock.Lock();
        // Switches the kept folder to the new user before anything is read. After a sign-out there
        // is no folder.
        auto ensuring = EnsureCacheFolder();
        co_await std::move(ensuring);
        // Combined lists hold the previous user's queued edits.
        _combinedCache.Clear();
        _journals.clear();
        // Skipped when nobody listens, because GetDocuments compares the stored list with the kept
        // one and pushes it if they differ.
        if (_documents->HasObservers()) {
            auto reading = GetDocumentsDataNoLock();
            auto list = co_await std::move(reading);
            pushes.push_back([this, args = FirstDocumentEvent(list)] { _documents->OnNext(args); });
        }
        QHash<QString, CacheStream<CachedDocument>> streams;
        {
            // The map is copied so that the loop below, which awaits file reads, neither holds the
            // mutex while suspended nor walks a map that another call is changing.
            std::lock_guard guard(_documentStreamsMutex);
            streams = _documentStreams;
        }
        // Followed or not: the getter hands a stream it has out without
        // reading, so a record kept from the previous user would reach the
        // next subscriber.
        for (auto it = streams.cbegin(); it != streams.cend(); ++it) {
            auto reading = GetDocumentNoLock(it.key());
            auto record = co_await std::move(reading);
            CachedDocument value = record ? std::make_shared<const Data::DocumentDto>(std::move(*record)) : nullptr;
            pushes.push_back([stream = it.value(), value] { stream->OnNext(value); });
        }
        if (_recentDocuments->HasObservers()) {
            // The held-lock form: the lock is not re-entrant.
            auto reading = GetRecentDocumentsDataNoLock();
            auto list = co_await std::move(reading);
            CachedRecentDocuments value =
                list ? std::make_shared<const QList<Data::RecentDocumentDto>>(std::move(*list)) : nullptr;
            pushes.push_back([this, value] { _recentDocuments->OnNext(value); });
        }
        // Subscribers get an empty list, which takes the previous user's markers away from them.
        // The new user's markers are not read here; they arrive with the next AddPendingUpload.
        if (_pendingUploads->HasObservers())
            pushes.push_back([this] { _pendingUploads->OnNext(PendingUploadList()); });
        if (_userStatistics->HasObservers()) {
            auto reading = GetFileData<Data::UserStatisticsDto>(CacheKeyFactory::CreateUserStatisticsKey());
            auto statistics = co_await std::move(reading);
            CachedUserStatistics value =
                statistics ? std::make_shared<const Data::UserStatisticsDto>(std::move(*statistics)) : nullptr;
            pushes.push_back([this, value] { _userStatistics->OnNext(value); });
        }
        // The signature list and its markers are the user's too: the previous
        // user's must not stay on show, nor be worked for the new one.
        if (_userSignatures->HasObservers()) {
            auto combining = GetCombinedUserSignatures();
            auto combined = co_await std::move(combining);
            pushes.push_back([this, combined] { _userSignatures->OnNext(combined); });
        }
        // The reference to pushes stays valid because the call is awaited here, inside the
        // vector's lifetime.
        auto kinds = ReloadKindStreamsNoLock(pushes);
        co_await std::move(kinds);
        if (_documentTemplates->HasObservers()) {
            auto reading = GetDocumentTemplatesDataNoLock();
            const auto list = co_await std::move(reading);
            auto args = std::make_shared<Events::DocumentTemplatesDataEventArgs>(true);
            // Without cached templates the event's list stays unset, which keeps "none cached"
            // apart from "no templates".
            if (list) {
                Events::DocumentTemplatesDataEventArgs::Templates shared;
                for (const auto& entry : *list)
                    shared.append(std::make_shared<const Data::Document::DocumentTemplateDto>(entry));
                args->List = std::move(shared);
            }
            pushes.push_back([this, args = DocumentTemplatesEvent(std::move(args))] { _documentTemplates->OnNext(args); });
        }
        // Here the new user's markers are read and pushed, while the document markers above are
        // just emptied.
        if (_pendingUserDataUploads->HasObservers()) {
            auto reading = GetFileData<QList<Data::PendingUserDataUploadDto>>(PendingUserDataUploadsKey);
            auto markers = (co_await std::move(reading)).value_or(QList<Data::PendingUserDataUploadDto>());
            pushes.push_back([this, markers] { _pendingUserDataUploads->OnNext(markers); });
        }
        // Queued only once every read succeeded: a failed reload announces
        // nothing. A write that waited for the lock (the new user's first
        // list, say) is announced after these, never before them.
        for (auto& push : pushes)
            Announce(std::move(push));
    }
    // Runs with the lock released, so an observer may read from the repository in response to the
    // new user's values.
    DeliverAnnouncements();
}

// The per-page and per-document streams of annotations, calibration and
// bookmarks: each gets the new user's combined value (none signed in: empty
// lists, no calibration), whether anyone follows it or not, as the getters
// hand an existing stream out without reading it again.
DataRepository::Task<void> DataRepository::ReloadKindStreamsNoLock(std::vector<std::function<void()>>& pushes)
{
    // The maps are copied under their mutex and walked afterwards without it, because each step
    // awaits a read. The caller holds _asyncLock, which the NoLock reads below depend on.
    QHash<QString, std::shared_ptr<OrderedStream<CachedAnnotations>>> annotations;
    QHash<QString, std::shared_ptr<OrderedStream<CachedCalibration>>> calibrations;
    QHash<QString, std::shared_ptr<OrderedStream<CachedBookmarks>>> bookmarks;
    QHash<QString, std::pair<QString, QString>> ids;
    {
        std::lock_guard guard(_kindStreamsMutex);
        annotations = _annotationStreams;
        calibrations = _calibrationStreams;
        bookmarks = _bookmarkStreams;
        ids = _kindStreamIds;
    }
    for (auto it = annotations.cbegin(); it != annotations.cend(); ++it) {
        // The document and page ids come from a separate map under the same key, so the stream's
        // key does not have to be taken apart.
        const auto [documentId, pageId] = ids.value(it.key());
        auto combining = GetCombinedAnnotationsNoLock(documentId, pageId);
        const CombinedList combined = co_await std::move(combining);
        // The stream gets its own copy of the list, so later changes to the combined list do not
        // alter a value already handed out.
        CachedAnnotations value = std::make_shared<const AnnotationList>(*combined);
        // The version is drawn now, under the lock, and not when the push runs. It therefore
        // reflects when the value was read, whatever happens before delivery.
        pushes.push_back([stream = it.value(), version = NextVersion(), value] { stream->Publish(version, value); });
    }
    for (auto it = calibrations.cbegin(); it != calibrations.cend(); ++it) {
        const auto [documentId, pageId] = ids.value(it.key());
        auto reading = GetCombinedCalibrationNoLock(documentId, pageId);
        CachedCalibration value = co_await std::move(reading);
        pushes.push_back([stream = it.value(), version = NextVersion(), value] { stream->Publish(version, value); });
    }
    for (auto it = bookmarks.cbegin(); it != bookmarks.cend(); ++it) {
        // Bookmarks belong to a document as a whole, so only the first id of the pair is used.
        const QString documentId = ids.value(it.key()).first;
        auto combining = GetCombinedBookmarksNoLock(documentId);
        CachedBookmarks value = std::make_shared<const QList<Data::BookmarkDto>>(co_await std::move(combining));
        pushes.push_back([stream = it.value(), version = NextVersion(), value] { stream->Publish(version, value); });
    }
}

} // namespace Kestrova::Cloud::Services
