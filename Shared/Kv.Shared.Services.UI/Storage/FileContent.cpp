#include "Kv.Shared.Services.UI/Storage/FileContent.h"

#include "Kv.Shared.Diagnostics/IOException.h"
#include "Kv.Shared.Diagnostics/UnauthorizedAccessException.h"
#include "Kv.Shared.Services/Storage/StorageExtensions.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Kestrova::Shared::Services::Storage {

using namespace Kestrova::Shared::Diagnostics;

QByteArray FileContent::ReadAll(const QString& path, int attempts, int delay)
{
    auto file = StorageExtensions::Open(path, QIODevice::ReadOnly, attempts, delay);
    return ReadAll(*file);
}

QByteArray FileContent::Read(QFile& file, qint64 size)
{
    QByteArray bytes = file.read(size);
    if (file.error() != QFileDevice::NoError)
        throw IOException(QStringLiteral("Unable to read '%1': %2").arg(file.fileName(), file.errorString()));
    return bytes;
}

QByteArray FileContent::ReadAll(QFile& file)
{
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw IOException(QStringLiteral("Unable to read '%1': %2").arg(file.fileName(), file.errorString()));
    return bytes;
}

void FileContent::Replace(const QString& path, const std::function<void(QSaveFile&)>& fill, int attempts, int delay)
{
    QSaveFile file(path);
    for (int attempt = 1;; ++attempt) {
        const QFileInfo existing(path);
        // The rename would succeed over a read-only file; the file must refuse.
        if (existing.exists() && !existing.isWritable()) {
            if (attempt >= attempts)
                throw UnauthorizedAccessException(QStringLiteral("Access to the path '%1' is denied.").arg(path));
        } else if (file.open(QIODevice::WriteOnly)) {
            break;
        } else if (attempt >= attempts) {
            throw IOException(QStringLiteral("Unable to open '%1': %2").arg(path, file.errorString()));
        }
        QThread::msleep(static_cast<unsigned long>(delay));
    }
    fill(file);   // a throw drops the temporary file with the destructor
    if (!file.commit())
        throw IOException(QStringLiteral("Unable to write '%1': %2").arg(path, file.errorString()));
}

void FileContent::Replace(const QString& path, const QByteArray& bytes, int attempts, int delay)
{
    Replace(
        path,
        [&](QSaveFile& file) {
            if (file.write(bytes) != bytes.size())
                throw IOException(QStringLiteral("Unable to write '%1': %2").arg(path, file.errorString()));
        },
        attempts, delay);
}

namespace {

constexpr size_t CopyChunk = 8 * 1024 * 1024;
constexpr int TemporaryNameAttempts = 100;

QString ErrorText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// False when the kernel cannot copy between these two files (another file
// system, a special file); the caller then reads and writes, which also
// reports a real write failure with its reason.
bool KernelCopy(int from, int to, const std::stop_token& stop)
{
    for (;;) {
        Types::Async::ThrowIfCancellationRequested(stop);
        const ssize_t copied = ::copy_file_range(from, nullptr, to, nullptr, CopyChunk, 0);
        if (copied == 0)
            return true;
        if (copied < 0 && errno != EINTR)
            return false;
    }
}

bool WriteAll(int to, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(to, data, static_cast<size_t>(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// Fills the empty file output with input's content: the source's blocks
// shared where the file system clones, else copied in the kernel, else read
// and written here.
void CopyContent(QFile& input, int output, const QString& to, const std::stop_token& stop)
{
    Types::Async::ThrowIfCancellationRequested(stop);
    if (::ioctl(output, FICLONE, input.handle()) == 0)
        return;
    if (KernelCopy(input.handle(), output, stop))
        return;
    // Start again from the top: a failed kernel copy may have moved both offsets.
    if (!input.seek(0) || ::ftruncate(output, 0) != 0 || ::lseek(output, 0, SEEK_SET) != 0)
        throw IOException(QStringLiteral("Unable to copy '%1' to '%2'.").arg(input.fileName(), to));
    std::vector<char> chunk(1024 * 1024);
    for (qint64 read; (read = input.read(chunk.data(), qint64(chunk.size()))) > 0;) {
        Types::Async::ThrowIfCancellationRequested(stop);
        if (!WriteAll(output, chunk.data(), read))
            throw IOException(QStringLiteral("Unable to write '%1': %2").arg(to, ErrorText()));
    }
    if (input.error() != QFileDevice::NoError)
        throw IOException(QStringLiteral("Unable to read '%1': %2").arg(input.fileName(), input.errorString()));
}

// A new file beside target with target's permissions (a new target's as
// the process creates files), renamed over target by Commit; removed unless
// committed.
class SiblingFile
{
public:
    explicit SiblingFile(const QString& target) : _target(QFile::encodeName(target))
    {
        for (int attempt = 1; _fd < 0; ++attempt) {
            _path = _target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
            _fd = ::open(_path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (_fd < 0 && (errno != EEXIST || attempt >= TemporaryNameAttempts))
                throw IOException(QStringLiteral("Unable to create a file beside '%1': %2").arg(target, ErrorText()));
        }
        struct stat existing {};
        if (::stat(_target.constData(), &existing) == 0)
            ::fchmod(_fd, existing.st_mode & 07777);
    }
    ~SiblingFile()
    {
        if (_fd >= 0)
            ::close(_fd);
        if (!_committed)
            ::unlink(_path.constData());
    }
    SiblingFile(const SiblingFile&) = delete;
    SiblingFile& operator=(const SiblingFile&) = delete;

    int Handle() const { return _fd; }

    void Commit()
    {
        const int fd = std::exchange(_fd, -1);
        if (::close(fd) != 0 || std::rename(_path.constData(), _target.constData()) != 0)
            throw IOException(QStringLiteral("Unable to write '%1': %2").arg(QFile::decodeName(_target), ErrorText()));
        _committed = true;
    }

private:
    QByteArray _target;
    QByteArray _path;
    int _fd = -1;
    bool _committed = false;
};

} // namespace

void FileContent::Copy(const QString& from, const QString& to, std::stop_token stop)
{
    auto input = StorageExtensions::Open(from, QIODevice::ReadOnly, 1, 0);
    Replace(
        to, [&](QSaveFile& output) { CopyContent(*input, output.handle(), to, stop); }, 1, 0);
}

void FileContent::CopyWithoutSync(const QString& from, const QString& to, std::stop_token stop)
{
    auto input = StorageExtensions::Open(from, QIODevice::ReadOnly, 1, 0);
    const QFileInfo existing(to);
    // The rename would succeed over a read-only file; the file must refuse.
    if (existing.exists() && !existing.isWritable())
        throw UnauthorizedAccessException(QStringLiteral("Access to the path '%1' is denied.").arg(to));
    SiblingFile output(to);
    CopyContent(*input, output.Handle(), to, stop);
    struct stat source {};
    if (::fstat(input->handle(), &source) != 0)
        throw IOException(QStringLiteral("Unable to read '%1': %2").arg(from, ErrorText()));
    const timespec times[2] = {{0, UTIME_OMIT}, source.st_mtim};
    if (::futimens(output.Handle(), times) != 0)
        throw IOException(QStringLiteral("Unable to write '%1': %2").arg(to, ErrorText()));
    Types::Async::ThrowIfCancellationRequested(stop);
    // Renaming over a file makes some file systems start writing the new
    // one out at once, to guard what it replaces; an empty file (a copy's
    // placeholder) has nothing to guard, so it goes first.
    struct stat target {};
    if (::stat(QFile::encodeName(to).constData(), &target) == 0 && S_ISREG(target.st_mode) && target.st_size == 0)
        ::unlink(QFile::encodeName(to).constData());
    output.Commit();
}

void FileContent::Sync(const QString& path)
{
    auto file = StorageExtensions::Open(path, QIODevice::ReadOnly, 1, 0);
    if (::fdatasync(file->handle()) != 0)
        throw IOException(QStringLiteral("Unable to write '%1' to the disk: %2").arg(path, ErrorText()));
}

void FileContent::MoveToTrash(const QString& path)
{
    // Without the home trash Qt falls back to a trash relative to the
    // working folder; make sure it is there, and undo such a move.
    const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash";
    QDir().mkpath(trash + "/files");
    QDir().mkpath(trash + "/info");
    QFile item(path);
    if (!item.moveToTrash())
        throw IOException(QStringLiteral("Unable to delete '%1': %2").arg(path, item.errorString()));
    if (!QDir::isAbsolutePath(item.fileName())) {
        QFile::rename(item.fileName(), path);
        throw IOException(QStringLiteral("Unable to delete '%1': no trash for it.").arg(path));
    }
}

} // namespace Kestrova::Shared::Services::Storage
