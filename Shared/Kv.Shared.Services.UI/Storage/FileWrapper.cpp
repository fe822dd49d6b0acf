/*
 * Carries out the operations on one disk file by handing the blocking work to StorageWork::Run and
 * awaiting the result. Work on the content through this object first takes its reader-writer lock,
 * and a stream given out keeps its hold until its container is disposed. Size and date reads,
 * SetReadOnlyProperty, copies between two wrappers, Sync, Delete and Rename do not take that lock.
 * The path is copied under _pathMutex when a job needs it, and Rename alone changes it, so a job
 * already under way goes on with the path it copied.
 */
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/FileNotFoundException.h"
#include "Kv.Shared.Diagnostics/IOException.h"
#include "Kv.Shared.Diagnostics/UnauthorizedAccessException.h"
#include "Kv.Shared.Services.UI/Storage/FileContent.h"
#include "Kv.Shared.Services/Storage/StorageExtensions.h"
#include "Kv.Shared.Services/Storage/StoragePaths.h"
#include "Kv.Shared.Services/Storage/StorageText.h"
#include "Kv.Shared.Services/Storage/StorageWork.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Disposable/DisposableAction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QThread>

#include <optional>
#include <vector>

namespace Kestrova::Shared::Services::Storage {

using namespace Kestrova::Shared::Diagnostics;
using Types::Disposable::DisposableAction;

namespace {

// Opening streams: 10 retries (11 tries) 250 ms apart; text writes: 10 tries.
constexpr int OpenAttempts = 11;
constexpr int WriteTextAttempts = 10;
constexpr int RetryDelay = 250;
// Sizes and dates: 11 tries 10 ms apart, then a neutral answer.
constexpr int PropertyAttempts = 11;
constexpr int PropertyDelay = 10;
// The stop token is looked at once per chunk in CopyTo, so this is also the most that is still
// written after a stop is requested.
constexpr qint64 CopyBufferSize = 4096;

// Calls read until it gives a value. The test is whether the optional holds something, so a size
// of 0 from an empty file is an answer and comes back at once. A missing file takes all 11 tries
// with 10 sleeps of 10 ms between them, about 100 ms, before nullopt. The sleep blocks its thread,
// so call this inside a StorageWork job.
template <typename F>
auto TryProperty(F read) -> decltype(read())
{
    for (int attempt = 1;; ++attempt) {
        if (auto value = read())
            return value;
        // Tested before the sleep, so the last failed try returns without one more wait.
        if (attempt >= PropertyAttempts)
            return std::nullopt;
        QThread::msleep(PropertyDelay);
    }
}

// Fixes the date to the UTC offset it has at that moment: 12:00 local time at +02:00 stays 12:00
// but now carries +02:00 itself and no longer depends on the zone's rules. An invalid date has no
// offset to take and goes back unchanged.
QDateTime WithOffset(const QDateTime& time)
{
    return time.isValid() ? time.toOffsetFromUtc(time.offsetFromUtc()) : time;
}

// A hold on a file's lock that keeps the lock alive: a stream may outlive
// the file object it was opened from (an upload cancelled while queued).
class HeldLock final : public Types::IDisposable
{
public:
    HeldLock(std::shared_ptr<Types::Async::AsyncReadWriteLock> lock, Types::Async::AsyncReadWriteLock::Releaser held)
        : _lock(std::move(lock)), _held(std::move(held))
    {
    }
    // Gives the lock back while this object may live on; the closing action and the failed opens
    // both call it.
    void Dispose() override { _held.Dispose(); }

private:
    // Before the hold, so it is destroyed after it.
    std::shared_ptr<Types::Async::AsyncReadWriteLock> _lock;
    Types::Async::AsyncReadWriteLock::Releaser _held;
};

// Wraps an open file in a container whose one disposable flushes if asked, closes the stream and
// releases the lock, in that order. The action shares ownership of the stream and the hold, so
// both live as long as it does. If this throws, no container owns the hold and the caller has to
// release it.
std::shared_ptr<StreamContainer> MakeContainer(std::unique_ptr<QFile> file,
                                               std::shared_ptr<Types::IDisposable> releaser, bool flush)
{
    auto stream = std::make_shared<ByteStream>(std::move(file));
    // One member, so the lock is released even when the flush fails.
    auto close = std::make_shared<DisposableAction>([stream, releaser, flush] {
        std::exception_ptr error;
        if (flush) {
            try {
                stream->Flush();
            } catch (...) {
                // Kept until the stream is closed and the lock is free, then thrown on, so a
                // failed flush still reaches whoever runs the action.
                error = std::current_exception();
            }
        }
        // Closed before the lock is released, so the next holder does not start while this handle
        // is still open.
        stream->Close();
        releaser->Dispose();
        if (error)
            std::rethrow_exception(error);
    });
    return std::make_shared<StreamContainer>(stream, std::vector<std::shared_ptr<Types::IDisposable>>{close});
}

} // namespace

FileWrapper::FileWrapper(QString path, Storage::StorageType storageType)
    : DirectoryItemBase(storageType, DirectoryItemType::File)
    , _path(StoragePaths::Normalize(path))
    , _lock(std::make_shared<Types::Async::AsyncReadWriteLock>())
{
    // Tests the argument as it was given, not the normalized path; Normalize has already run by
    // then, on an empty path too.
    if (path.isEmpty())
        throw ArgumentNullException("path");
}

// Returns a copy made under the mutex, because Rename assigns _path from its job. The copy can be
// out of date as soon as a rename finishes, so take it once per operation and use that one
// throughout.
QString FileWrapper::File() const
{
    std::lock_guard guard(_pathMutex);
    return _path;
}

QString FileWrapper::Name() const { return QFileInfo(File()).fileName(); }
QString FileWrapper::Path() const { return File(); }

// Not every file system records a birth time; the fallback is the time of the last metadata
// change, which moves when permissions change, for example. Reads the disk on the calling thread
// and does not retry.
QDateTime FileWrapper::DateCreated() const
{
    const QFileInfo info(File());
    const QDateTime born = info.birthTime();
    return WithOffset(born.isValid() ? born : info.metadataChangeTime());
}

// The MIME type's name, such as image/png. Qt may read the start of the file as well as its name
// to decide, so this can touch the disk on the calling thread.
QString FileWrapper::ContentType() const
{
    return QMimeDatabase().mimeTypeForFile(File()).name();
}

// Only what follows the last dot, with the dot put back: archive.tar.gz gives .gz. A name without
// a suffix gives an empty string and not a lone dot.
QString FileWrapper::Extension() const
{
    const QString suffix = QFileInfo(File()).suffix();
    return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
}

QString FileWrapper::FileType() const
{
    return QMimeDatabase().mimeTypeForFile(File()).comment();
}

// Looks at the owner's write bit alone: mode 0444 is read-only, and so is 0464 although the group
// may write. A missing file is not read-only, so ThrowIfReadOnly lets it pass and the later open
// decides.
bool FileWrapper::IsReadOnly() const
{
    const QFileInfo info(File());
    return info.exists() && !(info.permissions() & QFileDevice::WriteOwner);
}

QString FileWrapper::ToString() const
{
    return QStringLiteral("Kestrova.Shared.Services.Storage.FileWrapper (%1)").arg(Name());
}

QDateTime FileWrapper::ZeroDate()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}

// The cast needs PhotoOrientation to number its values as the metadata does; 0 and 9 fall outside
// the range and give Unspecified.
PhotoOrientation FileWrapper::MapPhotoOrientation(int value)
{
    return value >= 1 && value <= 8 ? static_cast<PhotoOrientation>(value) : PhotoOrientation::Unspecified;
}

// OpenWrite and the stream form of CopyFrom call this before they wait for the lock, so a
// read-only file is refused without queuing behind other users.
void FileWrapper::ThrowIfReadOnly() const
{
    if (IsReadOnly())
        throw UnauthorizedAccessException(QStringLiteral("'%1' is read-only.").arg(Name()));
}

// A missing path or a folder gives 0 once the tries run out, so a caller cannot tell it from an
// empty file by the size alone.
Types::Async::SharedTask<uint64_t> FileWrapper::GetSize()
{
    auto reading = StorageWork::Run([path = File()] {
        const auto size = TryProperty([&]() -> std::optional<uint64_t> {
            // QFileInfo caches what it has read, so each try builds a new one; a shared one could
            // repeat the first answer.
            const QFileInfo info(path);
            return info.isFile() ? std::optional<uint64_t>(uint64_t(info.size())) : std::nullopt;
        });
        return size.value_or(0);
    });
    co_return co_await std::move(reading);
}

Types::Async::SharedTask<QDateTime> FileWrapper::GetDateModified()
{
    auto reading = StorageWork::Run([path = File()] {
        const auto time = TryProperty([&]() -> std::optional<QDateTime> {
            const QFileInfo info(path);
            return info.isFile() ? std::optional(WithOffset(info.lastModified())) : std::nullopt;
        });
        return time.value_or(ZeroDate());
    });
    co_return co_await std::move(reading);
}

// A read time that is invalid counts as a failed try, like a missing file, and ends as ZeroDate
// when the tries run out.
Types::Async::SharedTask<QDateTime> FileWrapper::GetLastAccessed()
{
    auto reading = StorageWork::Run([path = File()] {
        const auto time = TryProperty([&]() -> std::optional<QDateTime> {
            const QFileInfo info(path);
            const QDateTime read = info.lastRead();
            return info.isFile() && read.isValid() ? std::optional(WithOffset(read)) : std::nullopt;
        });
        return time.value_or(ZeroDate());
    });
    co_return co_await std::move(reading);
}

// Width and height are as stored, before any turn: a photo of 4000 by 3000 with orientation 6
// still reports 4000 wide. A missing file throws, while a file that is no readable image gives 0
// by 0 and Unspecified.
Types::Async::SharedTask<FilePropertiesImage> FileWrapper::GetImageProperties()
{
    // A second owner of the lock, declared before the hold so that it is destroyed after it. The
    // hold then stays valid even if the wrapper goes while the job runs.
    auto lock = _lock;
    auto held = co_await lock->LockRead();
    auto reading = StorageWork::Run([path = File()] {
        QSize size;
        QImageIOHandler::Transformations transformation;
        {
            if (!QFileInfo(path).isFile())
                throw FileNotFoundException(QStringLiteral("Could not find file '%1'.").arg(path), path);
            QImageReader reader(path);
            size = reader.size();
            transformation = reader.transformation();
        }
        // Back to the metadata's own numbering (1 to 8).
        int orientation = 1;
        using T = QImageIOHandler::Transformation;
        // Rotate90 becomes 6, for example. No transformation falls to the default and stays 1, the
        // upright orientation.
        switch (int(transformation)) {
        case T::TransformationMirror: orientation = 2; break;
        case T::TransformationRotate180: orientation = 3; break;
        case T::TransformationFlip: orientation = 4; break;
        case T::TransformationFlipAndRotate90: orientation = 5; break;
        case T::TransformationRotate90: orientation = 6; break;
        case T::TransformationMirrorAndRotate90: orientation = 7; break;
        case T::TransformationRotate270: orientation = 8; break;
        default: break;
        }
        FilePropertiesImage properties;
        properties.Width = size.isValid() ? uint32_t(size.width()) : 0;
        properties.Height = size.isValid() ? uint32_t(size.height()) : 0;
        // An unreadable image also leaves orientation at 1, so the size decides whether that
        // number means anything.
        properties.Orientation = size.isValid() ? MapPhotoOrientation(orientation) : PhotoOrientation::Unspecified;
        return properties;
    });
    co_return co_await std::move(reading);
}

// Setting takes the write bit from owner, group and others; clearing gives it back to the owner
// alone. Mode 0664 set to read-only becomes 0444, and cleared again becomes 0644, so the round
// trip does not restore the group's write bit.
Types::Async::SharedTask<void> FileWrapper::SetReadOnlyProperty(bool readOnly)
{
    auto changing = StorageWork::Run([path = File(), readOnly] {
        const QFileInfo info(path);
        if (!info.exists())
            throw FileNotFoundException(QStringLiteral("Could not find file '%1'.").arg(path), path);
        // The User bits say what this process may do (everything, for root);
        // only the mode bits are stored back.
        constexpr auto modeBits = QFileDevice::Permissions::fromInt(0x7077);
        QFileDevice::Permissions permissions = info.permissions() & modeBits;
        const bool isReadOnly = !(permissions & QFileDevice::WriteOwner);
        if (readOnly && !isReadOnly)
            permissions &= ~(QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther);
        else if (!readOnly && isReadOnly)
            permissions |= QFileDevice::WriteOwner;
        if (!QFile::setPermissions(path, permissions))
            throw IOException(QStringLiteral("Unable to change the attributes of '%1'.").arg(path));
    });
    co_await std::move(changing);
}

// The read hold passes into the container and lasts until that is disposed, not just until this
// task ends. Until then writers that use this wrapper's lock wait.
Types::Async::SharedTask<std::shared_ptr<StreamContainer>> FileWrapper::OpenRead()
{
    auto lock = _lock;
    auto releaser = std::make_shared<HeldLock>(lock, co_await lock->LockRead());
    auto opening = StorageWork::Run([path = File(), releaser] {
        try {
            return MakeContainer(StorageExtensions::Open(path, QIODevice::ReadOnly, OpenAttempts, RetryDelay),
                                 releaser, false);
        } catch (...) {
            // The open failed, so there is no container to release the lock; without this, writers
            // could be kept waiting.
            releaser->Dispose();
            throw;
        }
    });
    co_return co_await std::move(opening);
}

// Opens for reading and writing without truncating, so old content stays beyond what is written; a
// caller replacing everything sets the length first, as CopyTo does. The container flushes on
// close, so disposing it can throw a write error.
Types::Async::SharedTask<std::shared_ptr<StreamContainer>> FileWrapper::OpenWrite()
{
    ThrowIfReadOnly();
    auto lock = _lock;
    auto releaser = std::make_shared<HeldLock>(lock, co_await lock->LockWrite());
    auto opening = StorageWork::Run([path = File(), releaser] {
        try {
            return MakeContainer(StorageExtensions::Open(path, QIODevice::ReadWrite, OpenAttempts, RetryDelay),
                                 releaser, true);
        } catch (...) {
            releaser->Dispose();
            throw;
        }
    });
    co_return co_await std::move(opening);
}

// The hold is a local of the coroutine, so it covers both the read and the decoding in the job.
Types::Async::SharedTask<QString> FileWrapper::ReadText()
{
    auto lock = _lock;
    auto held = co_await lock->LockRead();
    auto reading = StorageWork::Run([path = File()] {
        return StorageText::Decode(FileContent::ReadAll(path, OpenAttempts, RetryDelay));
    });
    co_return co_await std::move(reading);
}

// The text is encoded after the lock is taken but before the job starts. Empty text is not skipped
// here as it is in AppendText: it replaces the content too.
Types::Async::SharedTask<void> FileWrapper::WriteText(QString text)
{
    auto lock = _lock;
    auto held = co_await lock->LockWrite();
    auto writing = StorageWork::Run([path = File(), bytes = StorageText::Encode(text)] {
        FileContent::Replace(path, bytes, WriteTextAttempts, RetryDelay);
    });
    co_await std::move(writing);
}

// Empty text returns before the lock and the open, so it reports no error even when the file is
// missing. Other text is added in place, not through a temporary file, so a failure can leave part
// of it at the end.
Types::Async::SharedTask<void> FileWrapper::AppendText(QString text)
{
    if (text.isEmpty())
        co_return;
    auto lock = _lock;
    auto held = co_await lock->LockWrite();
    auto writing = StorageWork::Run([path = File(), bytes = StorageText::Encode(text)] {
        auto file = StorageExtensions::Open(path, QIODevice::WriteOnly | QIODevice::Append, WriteTextAttempts,
                                            RetryDelay);
        // QFile buffers writes, so a full disk may show only at the flush; without it the error
        // would be lost when the file object is destroyed.
        if (file->write(bytes) != bytes.size() || !file->flush())
            throw IOException(QStringLiteral("Unable to write '%1': %2").arg(path, file->errorString()));
    });
    co_await std::move(writing);
}

// Reads from where the source stands to its end and does not rewind it, so a stream already half
// read gives only its second half.
Types::Async::SharedTask<void> FileWrapper::CopyFrom(std::shared_ptr<ByteStream> source)
{
    if (!source)
        throw ArgumentNullException("source");
    ThrowIfReadOnly();
    auto lock = _lock;
    auto held = co_await lock->LockWrite();
    auto copying = StorageWork::Run([path = File(), source] {
        FileContent::Replace(
            path,
            [&](QSaveFile& file) {
                std::vector<char> chunk(ByteStream::DefaultCopyBufferSize);
                for (qint64 read; (read = source->Read(chunk.data(), qint64(chunk.size()))) > 0;) {
                    // A short write throws, so partial content is not handed back to Replace as
                    // finished.
                    if (file.write(chunk.data(), read) != read)
                        throw IOException(QStringLiteral("Unable to write '%1': %2").arg(path, file.errorString()));
                }
            },
            OpenAttempts, RetryDelay);
    });
    co_await std::move(copying);
}

Types::Async::SharedTask<void> FileWrapper::CopyFrom(std::shared_ptr<IFile> source)
{
    if (!source)
        throw ArgumentNullException("source");
    // Empty when no shared_ptr owns this object, where shared_from_this would throw. Otherwise it
    // keeps the wrapper alive across the awaits, since the stream path below uses this again after
    // one.
    auto keepAlive = weak_from_this().lock();
    // Two files on disk are copied by path, with neither wrapper's lock taken and with an empty
    // stop token, so this copy cannot be cancelled.
    if (auto wrapper = std::dynamic_pointer_cast<FileWrapper>(source)) {
        auto copying = StorageWork::Run([from = wrapper->File(), to = File()] { FileContent::Copy(from, to, {}); });
        co_await std::move(copying);
        co_return;
    }
    auto opening = source->OpenRead();
    auto input = co_await std::move(opening);
    std::exception_ptr error;
    try {
        // The stream overload checks for read-only and takes the write lock; the source's own hold
        // lasts until input is disposed below.
        auto copying = CopyFrom(input->Item());
        co_await std::move(copying);
    } catch (...) {
        error = std::current_exception();
    }
    input->Dispose();
    if (error)
        std::rethrow_exception(error);
}

// Writes at the destination's current position and leaves truncating, flushing and closing to its
// owner.
Types::Async::SharedTask<void> FileWrapper::CopyTo(std::shared_ptr<ByteStream> destination)
{
    if (!destination)
        throw ArgumentNullException("destination");
    auto lock = _lock;
    auto held = co_await lock->LockRead();
    auto copying = StorageWork::Run([path = File(), destination] {
        ByteStream input(StorageExtensions::Open(path, QIODevice::ReadOnly, OpenAttempts, RetryDelay));
        input.CopyTo(*destination);
    });
    co_await std::move(copying);
}

// Another wrapper gets a copy by path. Any other kind of file is written in place through its
// stream, so a stop or an error midway leaves it with just the chunks written so far.
Types::Async::SharedTask<void> FileWrapper::CopyTo(std::shared_ptr<IFile> destination, std::stop_token stop)
{
    if (!destination)
        throw ArgumentNullException("destination");
    auto keepAlive = weak_from_this().lock();
    if (auto wrapper = std::dynamic_pointer_cast<FileWrapper>(destination)) {
        auto copying = StorageWork::Run([from = File(), to = wrapper->File(), stop] { FileContent::Copy(from, to, stop); });
        co_await std::move(copying);
        co_return;
    }
    auto openingInput = OpenRead();
    auto input = co_await std::move(openingInput);
    std::shared_ptr<StreamContainer> output;
    std::exception_ptr error;
    try {
        // An empty source empties the destination too: the copy is the whole content.
        auto openingOutput = destination->OpenWrite();
        output = co_await std::move(openingOutput);
        auto copying = StorageWork::Run([in = input->Item(), out = output->Item(), stop] {
            // The opened stream may still hold old content: 10 bytes copied over 100 would
            // otherwise leave the last 90 behind.
            out->SetLength(0);
            std::vector<char> chunk(CopyBufferSize);
            for (qint64 read; (read = in->Read(chunk.data(), CopyBufferSize)) > 0;) {
                Types::Async::ThrowIfCancellationRequested(stop);
                out->Write(chunk.data(), read);
            }
            // Catches a stop that came during the last chunk, or with an empty source, where the
            // loop body does not run.
            Types::Async::ThrowIfCancellationRequested(stop);
            out->Flush();
        });
        co_await std::move(copying);
    } catch (...) {
        error = std::current_exception();
    }
    try {
        // Null when the destination could not be opened. Disposing can itself throw, as its flush
        // may fail, and that is reported only if the copy had no error before it, so the first
        // cause is kept.
        if (output)
            output->Dispose();
    } catch (...) {
        if (!error)
            error = std::current_exception();
    }
    input->Dispose();
    if (error)
        std::rethrow_exception(error);
}

Types::Async::SharedTask<void> FileWrapper::CopyToWorkingCopy(std::shared_ptr<IFile> destination, std::stop_token stop)
{
    if (!destination)
        throw ArgumentNullException("destination");
    auto keepAlive = weak_from_this().lock();
    auto wrapper = std::dynamic_pointer_cast<FileWrapper>(destination);
    // Other kinds of file have no such shortcut and go through the ordinary CopyTo. Moving
    // destination is fine here because the cast has already been made.
    if (!wrapper) {
        auto copying = CopyTo(std::move(destination), std::move(stop));
        co_await std::move(copying);
        co_return;
    }
    auto copying = StorageWork::Run(
        [from = File(), to = wrapper->File(), stop] { FileContent::CopyWithoutSync(from, to, stop); });
    co_await std::move(copying);
}

Types::Async::SharedTask<void> FileWrapper::Sync()
{
    auto syncing = StorageWork::Run([path = File()] { FileContent::Sync(path); });
    co_await std::move(syncing);
}

// By default the file goes to the trash. The wrapper keeps its path either way, so later calls on
// it look for a file that is gone.
Types::Async::SharedTask<void> FileWrapper::Delete(bool isPermanentDelete)
{
    auto deleting = StorageWork::Run([path = File(), isPermanentDelete] {
        const QFileInfo info(path);
        // exists() follows links, so a link whose target is missing looks absent; the second test
        // lets the link itself be deleted.
        if (!info.exists() && !info.isSymLink())
            throw FileNotFoundException(QStringLiteral("Could not find file '%1'.").arg(path), path);
        if (!isPermanentDelete) {
            FileContent::MoveToTrash(path);
            return;
        }
        QFile file(path);
        if (!file.remove())
            throw IOException(QStringLiteral("Unable to delete '%1': %2").arg(path, file.errorString()));
    });
    co_await std::move(deleting);
}

Types::Async::SharedTask<void> FileWrapper::Rename(QString newName)
{
    if (!StoragePaths::IsPlainName(newName))
        throw ArgumentException(QStringLiteral("The name must be a single name inside the folder."), "newName");
    // The job writes _path, so it must own the wrapper. This throws when no shared_ptr owns it,
    // unlike the weak lock used by the copies.
    auto self = shared_from_this();
    auto renaming = StorageWork::Run([self, newName] {
        const QString from = self->File();
        const QString to = QFileInfo(from).dir().filePath(newName);
        // Refuses to replace another file. Renaming to the present name fails here as well,
        // because the file finds itself.
        if (QFileInfo::exists(to))
            throw IOException(QStringLiteral("Cannot create a file when that file already exists: '%1'.").arg(to));
        QFile file(from);
        if (!file.rename(to))
            throw IOException(QStringLiteral("Unable to rename '%1': %2").arg(from, file.errorString()));
        // Locked only for the assignment and only after the disk rename worked, so File() does not
        // wait for the disk and a failed rename leaves the old path.
        std::lock_guard guard(self->_pathMutex);
        self->_path = to;
    });
    co_await std::move(renaming);
}

} // namespace Kestrova::Shared::Services::Storage
