/*
 * Works on one folder on disk through names relative to it, and sets up the application's own data
 * folders. A name is turned into a full path inside the folder, then the disk work is handed to
 * StorageWork while the coroutine awaits the result. Reads, lookups and GetItems hold the
 * instance's lock shared, deletions hold it exclusively, and creating and renaming go without it.
 * The folder path has its own mutex because a rename replaces it. Change callbacks sit in a
 * copy-on-write list, served by a file system watcher that is created with the first subscriber
 * and dropped with the last.
 */
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/FileNotFoundException.h"
#include "Kv.Shared.Diagnostics/IOException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Services.UI/Storage/FileContent.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "Kv.Shared.Services/Storage/StorageExtensions.h"
#include "Kv.Shared.Services/Storage/StoragePaths.h"
#include "Kv.Shared.Services/Storage/StorageWork.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace Kestrova::Shared::Services::Storage {

using namespace Kestrova::Shared::Diagnostics;

namespace {

// As the files' own reads: 11 tries 250 ms apart.
constexpr int ReadAttempts = 11;
// In milliseconds; 11 tries have 10 gaps between them, so a file that stays locked holds a read up
// for about 2.5 seconds.
constexpr int ReadRetryDelay = 250;
// Thumbnails and settings files; larger reads stay off the caller's thread.
constexpr qint64 InlineReadLimit = 256 * 1024;

// Not every file system records a birth time, so the last metadata change stands in for it. The
// result keeps the same instant but carries a fixed UTC offset, the one in force at that time,
// instead of local time. An invalid time is returned as it is.
QDateTime Created(const QString& path)
{
    const QFileInfo info(path);
    const QDateTime born = info.birthTime();
    const QDateTime time = born.isValid() ? born : info.metadataChangeTime();
    return time.isValid() ? time.toOffsetFromUtc(time.offsetFromUtc()) : time;
}

[[noreturn]] void ThrowCollision(const QString& path)
{
    throw IOException(QStringLiteral("Cannot create a file when that file already exists: '%1'.").arg(path));
}

// Creates the file only when the name is free; false when it is taken.
bool CreateNew(const QString& path)
{
    // NewOnly makes the check for a free name and the creation one step, so two callers cannot
    // both win the same name.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return true;
    // Only now is the reason for the failed open looked up. exists() follows links and is false
    // for a dangling one, which still occupies the name, hence the separate link test. Other
    // failures throw; returning false for them would send the numbering loop in CreateFile through
    // name after name.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return false;
    throw IOException(QStringLiteral("Unable to create '%1': %2").arg(path, file.errorString()));
}

} // namespace

// The lock belongs to this instance, so two wrappers of the same folder do not exclude each other.
// The subscriber list starts empty but not null, which lets the other methods dereference it
// without a check.
DirectoryWrapper::DirectoryWrapper(QString path, Storage::StorageType storageType)
    : DirectoryItemBase(storageType, DirectoryItemType::Directory)
    , _path(StoragePaths::Normalize(path))
    , _lock(std::make_shared<Types::Async::AsyncReadWriteLock>())
    , _changed(std::make_shared<const Subscribers>())
{
    if (path.isEmpty())
        throw ArgumentNullException("path");
}

DirectoryWrapper::~DirectoryWrapper() = default;

// An empty path means that no standard location was found. mkpath also succeeds when the folder is
// already there, so repeated calls are fine.
std::shared_ptr<DirectoryWrapper> DirectoryWrapper::CreateIn(const QString& path, Storage::StorageType storageType)
{
    if (path.isEmpty() || !QDir().mkpath(path))
        throw IOException(QStringLiteral("Unable to create the application folder '%1'.").arg(path));
    return std::make_shared<DirectoryWrapper>(path, storageType);
}

std::shared_ptr<DirectoryWrapper> DirectoryWrapper::CreateLocal()
{
    return CreateIn(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation), StorageType::LocalState);
}

std::shared_ptr<DirectoryWrapper> DirectoryWrapper::CreateTemporary()
{
    // An empty cache location is passed on as empty so that CreateIn refuses it; joining it with
    // the name would give a relative path and create the folder under the working directory.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return CreateIn(cache.isEmpty() ? QString() : QDir(cache).filePath(QStringLiteral("TempState")),
                    StorageType::TempState);
}

std::shared_ptr<DirectoryWrapper> DirectoryWrapper::CreateRoaming()
{
    return CreateIn(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation), StorageType::RoamingState);
}

// Returns a copy taken under the mutex. An operation that has fetched its path keeps using it even
// if Rename changes the folder afterwards.
QString DirectoryWrapper::Folder() const
{
    std::lock_guard guard(_pathMutex);
    return _path;
}

QString DirectoryWrapper::Name() const { return QFileInfo(Folder()).fileName(); }
QString DirectoryWrapper::Path() const { return Folder(); }
QDateTime DirectoryWrapper::DateCreated() const { return Created(Folder()); }

QString DirectoryWrapper::GetKey(const QString& path) const
{
    const QString key = StoragePaths::RelativeTo(Folder(), path);
    if (key.isEmpty())
        throw FileNotFoundException(QStringLiteral("File does not belong within this container."), path);
    return key;
}

// The name is checked before cleanPath runs, because cleaning folds ".." away: "/data/../x" would
// become "/x", outside the folder. For a permitted name it only tidies, so "sub//x.txt" in "/data"
// gives "/data/sub/x.txt".
QString DirectoryWrapper::Resolve(const QString& name) const
{
    if (!StoragePaths::IsContainedName(name))
        throw ArgumentException(QStringLiteral("The name must be relative and stay inside the folder."), "name");
    return QDir::cleanPath(Folder() + QLatin1Char('/') + name);
}

uint64_t DirectoryWrapper::AddChanged(std::function<void()> callback)
{
    if (!callback)
        throw ArgumentNullException("callback");
    // Cookies count up from 1 and are not handed out again after a removal, so 0 can mean "no
    // subscription" to a caller.
    uint64_t cookie = 0;
    {
        std::lock_guard guard(_changedMutex);
        cookie = _nextCookie++;
        // The list is copied and swapped rather than changed in place, since OnContentsChanged may
        // be walking the old one.
        auto next = std::make_shared<Subscribers>(*_changed);
        next->emplace_back(cookie, std::move(callback));
        _changed = std::move(next);
    }
    // The watcher is also the context object of the connection, so resetting it ends the
    // callbacks. The mutex does not cover it; the rule of one thread for adding and removing does.
    if (!_fileQuery) {
        _fileQuery = std::make_unique<QFileSystemWatcher>(QStringList{Folder()});
        QObject::connect(_fileQuery.get(), &QFileSystemWatcher::directoryChanged, _fileQuery.get(),
                         [this] { OnContentsChanged(); });
    }
    return cookie;
}

// An unknown cookie removes nothing. The watcher goes as soon as the list is empty.
void DirectoryWrapper::RemoveChanged(uint64_t cookie)
{
    bool empty = false;
    {
        std::lock_guard guard(_changedMutex);
        auto next = std::make_shared<Subscribers>(*_changed);
        std::erase_if(*next, [cookie](const auto& entry) { return entry.first == cookie; });
        empty = next->empty();
        _changed = std::move(next);
    }
    if (empty)
        _fileQuery.reset();
}

// Callbacks run after the mutex is released, because AddChanged and RemoveChanged lock it too and
// it is not recursive. They run from a snapshot: one removed midway is still called in this round,
// and one added waits for the next change.
void DirectoryWrapper::OnContentsChanged()
{
    std::shared_ptr<const Subscribers> subscribers;
    {
        std::lock_guard guard(_changedMutex);
        subscribers = _changed;
    }
    for (const auto& entry : *subscribers)
        entry.second();
}

Types::Async::SharedTask<std::shared_ptr<IFile>> DirectoryWrapper::GetFile(QString name)
{
    // A full path is cut to its relative part and resolved again, so both forms pass the same
    // containment check. In "/data", "/data/a/b.txt" becomes "a/b.txt" and then the full path
    // again.
    const QString path = QDir::isAbsolutePath(name) ? Resolve(GetKey(name)) : Resolve(name);
    auto lock = _lock;
    auto held = co_await lock->LockRead();
    auto finding = StorageWork::Run([path, type = StorageType()]() -> std::shared_ptr<IFile> {
        // A missing file and a folder of that name both give null rather than an exception.
        if (!QFileInfo(path).isFile())
            return nullptr;
        return std::make_shared<FileWrapper>(path, type);
    });
    co_return co_await std::move(finding);
}

Types::Async::SharedTask<QByteArray> DirectoryWrapper::ReadFile(QString name)
{
    const QString path = QDir::isAbsolutePath(name) ? Resolve(GetKey(name)) : Resolve(name);
    auto lock = _lock;
    auto held = co_await lock->LockRead();
    // Waking a storage thread costs more than reading a small file, so off a
    // UI thread a small file is read right here; a UI thread, a large file
    // and the retried open of a file that would not open go to the pool.
    auto file = std::make_shared<QFile>(path);
    // The thread is tested after the lock was awaited, as the coroutine may have resumed on
    // another one. A file over 262144 bytes leaves this block open and unread, and the pool
    // continues with the same handle.
    if (!Diagnostics::UIThreadRegistry::IsUIThread() && file->open(QIODevice::ReadOnly)) {
        const qint64 size = file->size();
        if (size <= InlineReadLimit)
            co_return FileContent::Read(*file, size);
    }
    auto reading = StorageWork::Run([path, file]() -> QByteArray {
        if (!file->isOpen() && !file->open(QIODevice::ReadOnly)) {
            // Nothing there, or no regular file, reads as empty content, without spending the
            // retries. Only a file that exists but would not open is tried again.
            if (!QFileInfo(path).isFile())
                return QByteArray();
            auto opened = StorageExtensions::Open(path, QIODevice::ReadOnly, ReadAttempts, ReadRetryDelay);
            return FileContent::ReadAll(*opened);
        }
        return FileContent::ReadAll(*file);
    });
    co_return co_await std::move(reading);
}

Types::Async::SharedTask<std::shared_ptr<IFile>> DirectoryWrapper::CreateFile(QString name, CollisionOption option)
{
    const QString path = Resolve(name);
    auto creating = StorageWork::Run([path, option, type = StorageType()]() -> std::shared_ptr<IFile> {
        // A folder holding the name is a collision for these options. GenerateUniqueName skips the
        // test, since CreateNew reports the name as taken and the next number is tried.
        if (option != CollisionOption::GenerateUniqueName && QFileInfo(path).isDir())
            ThrowCollision(path);
        QString created = path;
        switch (option) {
        case CollisionOption::GenerateUniqueName: {
            const QFileInfo info(path);
            // Numbering starts at 2, and each candidate is built from the original name, so
            // suffixes do not pile up. The limit is tested before the increment, which keeps the
            // counter from overflowing.
            for (int number = 2; !CreateNew(created); ++number) {
                if (number == std::numeric_limits<int>::max())
                    ThrowCollision(path);
                created = info.dir().filePath(StoragePaths::NumberedName(info.fileName(), number));
            }
            break;
        }
        case CollisionOption::ReplaceExisting: {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw IOException(QStringLiteral("Unable to create '%1': %2").arg(path, file.errorString()));
            break;
        }
        case CollisionOption::FailIfExists:
            if (!CreateNew(path))
                ThrowCollision(path);
            break;
        case CollisionOption::OpenIfExists:
            // The result of CreateNew can be ignored: false means that something took the name
            // since the test, and an existing file is what this option accepts.
            if (!QFileInfo(path).isFile())
                CreateNew(path);
            break;
        default:
            throw ArgumentException(QStringLiteral("Unknown collision option."), "option");
        }
        return std::make_shared<FileWrapper>(created, type);
    });
    co_return co_await std::move(creating);
}

Types::Async::SharedTask<bool> DirectoryWrapper::Delete(QString name)
{
    const QString path = Resolve(name);
    // The coroutine holds its own reference to the lock, declared before the guard so that the
    // guard is released first.
    auto lock = _lock;
    auto held = co_await lock->LockWrite();
    auto deleting = StorageWork::Run([path] {
        // isDir follows links, so a link to a folder is told apart and removed as a link;
        // removeRecursively would empty the folder it points to. A dangling link counts as
        // present, and false means there was nothing to delete.
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink())
            return false;
        // Permanent: what the application keeps in its folders is no
        // user's to find again in the trash.
        const bool removed = info.isDir() && !info.isSymLink() ? QDir(path).removeRecursively() : QFile::remove(path);
        if (!removed)
            throw IOException(QStringLiteral("Unable to delete '%1'.").arg(path));
        return true;
    });
    co_return co_await std::move(deleting);
}

// Looks only at files directly in the folder, hidden ones included. The pattern may match anywhere
// in a name, so "log" also takes "catalog.txt"; use anchors to match whole names. An invalid
// pattern throws before the write lock is requested.
Types::Async::SharedTask<int32_t> DirectoryWrapper::DeleteAny(QString regexPattern)
{
    const QString folder = Folder();
    auto listing = StorageWork::Run([folder, regexPattern] {
        const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        const QRegularExpression expression(regexPattern);
        if (!expression.isValid())
            throw ArgumentException(expression.errorString(), "regexPattern");
        QStringList matching;
        for (const QString& name : names) {
            if (expression.match(name).hasMatch())
                matching.append(name);
        }
        return matching;
    });
    const QStringList matching = co_await std::move(listing);
    auto lock = _lock;
    auto held = co_await lock->LockWrite();
    auto deleting = StorageWork::Run([folder, regexPattern, matching] {
        // One file that cannot be removed does not stop the others. Failures go to the log in a
        // single entry instead of being thrown, and the returned number counts the matched names.
        QStringList failed;
        for (const QString& name : matching) {
            if (!QFile::remove(QDir(folder).filePath(name)))
                failed.append(name);
        }
        if (!failed.isEmpty()) {
            const auto error = std::make_exception_ptr(
                IOException(QStringLiteral("Unable to delete: %1").arg(failed.join(QStringLiteral(", ")))));
            Logging::Logger::AsError("Failed to delete file with regexPattern")
                .WithProperty("regexPattern", regexPattern)
                .WithException(error, true)
                .Write();
        }
        return int32_t(matching.size());
    });
    co_return co_await std::move(deleting);
}

// True for folders as well as files, so a name can exist here while GetFile gives null for it.
Types::Async::SharedTask<bool> DirectoryWrapper::Exists(QString name)
{
    const QString path = Resolve(name);
    auto lock = _lock;
    auto held = co_await lock->LockRead();
    auto checking = StorageWork::Run([path] {
        return QFileInfo::exists(path);
    });
    co_return co_await std::move(checking);
}

Types::Async::SharedTask<std::shared_ptr<IDirectory>> DirectoryWrapper::CreateOrOpenDirectory(QString name)
{
    const QString path = Resolve(name);
    // mkpath creates missing parents too and accepts a folder that is already there. The returned
    // wrapper has a lock of its own, separate from this one's.
    auto creating = StorageWork::Run([path, type = StorageType()]() -> std::shared_ptr<IDirectory> {
        if (QFileInfo(path).isFile() || !QDir().mkpath(path))
            throw IOException(QStringLiteral("Unable to create the folder '%1'.").arg(path));
        return std::make_shared<DirectoryWrapper>(path, type);
    });
    co_return co_await std::move(creating);
}

Types::Async::SharedTask<void> DirectoryWrapper::Rename(QString newName)
{
    if (!StoragePaths::IsPlainName(newName))
        throw ArgumentException(QStringLiteral("The name must be a single name inside the folder."), "newName");
    const QString from = Folder();
    // The new name replaces the last part of the path: "/data/old" renamed to "new" becomes
    // "/data/new". A name already in use, the folder's present one included, is a collision.
    const QString to = QFileInfo(from).dir().filePath(newName);
    auto renaming = StorageWork::Run([from, to] {
        if (QFileInfo::exists(to))
            ThrowCollision(to);
        if (!QDir().rename(from, to))
            throw IOException(QStringLiteral("Unable to rename the folder '%1'.").arg(from));
    });
    co_await std::move(renaming);
    // Reached only when the disk rename succeeded; after a throw the old path stays. The mutex is
    // taken after the await because a std::mutex must be unlocked by the thread that locked it,
    // and the coroutine may resume on another.
    std::lock_guard guard(_pathMutex);
    _path = to;
}

Types::Async::SharedTask<std::vector<std::shared_ptr<IDirectoryItem>>> DirectoryWrapper::GetItems()
{
    auto lock = _lock;
    auto held = co_await lock->LockRead();
    auto listing = StorageWork::Run([folder = Folder(), type = StorageType()] {
        std::vector<std::shared_ptr<IDirectoryItem>> items;
        const QDir dir(folder);
        // Checked explicitly because listing a missing folder would just give an empty list, the
        // same as an empty folder.
        if (!dir.exists())
            throw FileNotFoundException(QStringLiteral("Could not find the folder '%1'.").arg(folder), folder);
        const auto entries =
            dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
        for (const QFileInfo& entry : entries) {
            // Links are followed here, so a link to a folder is listed as a directory item.
            // Subfolders are wrapped but not entered.
            if (entry.isDir())
                items.push_back(std::make_shared<DirectoryWrapper>(entry.filePath(), type));
            else
                items.push_back(std::make_shared<FileWrapper>(entry.filePath(), type));
        }
        return items;
    });
    co_return co_await std::move(listing);
}

} // namespace Kestrova::Shared::Services::Storage
