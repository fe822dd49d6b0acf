#include "Kv.Shared.Services.UI/Storage/FileContent.h"

#include "Kv.Shared.Diagnostics/IOException.h"
#include "Kv.Shared.Diagnostics/UnauthorizedAccessException.h"
#include "Kv.Shared.Services/Storage/StorageExtensions.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace Kestrova::Shared::Services::Storage {

using namespace Kestrova::Shared::Diagnostics;

QByteArray FileContent::ReadAll(const QString& path, int attempts, int delay)
{
    auto file = StorageExtensions::Open(path, QIODevice::ReadOnly, attempts, delay);
    return ReadAll(*file);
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

} // namespace

void FileContent::Copy(const QString& from, const QString& to, std::stop_token stop)
{
    auto input = StorageExtensions::Open(from, QIODevice::ReadOnly, 1, 0);
    Replace(
        to,
        [&](QSaveFile& output) {
            if (KernelCopy(input->handle(), output.handle(), stop))
                return;
            // Start again from the top: a failed kernel copy may have moved both offsets.
            if (!input->seek(0) || ::ftruncate(output.handle(), 0) != 0 || ::lseek(output.handle(), 0, SEEK_SET) != 0)
                throw IOException(QStringLiteral("Unable to copy '%1' to '%2'.").arg(from, to));
            std::vector<char> chunk(1024 * 1024);
            for (qint64 read; (read = input->read(chunk.data(), qint64(chunk.size()))) > 0;) {
                Types::Async::ThrowIfCancellationRequested(stop);
                if (output.write(chunk.data(), read) != read)
                    throw IOException(QStringLiteral("Unable to write '%1': %2").arg(to, output.errorString()));
            }
            if (input->error() != QFileDevice::NoError)
                throw IOException(QStringLiteral("Unable to read '%1': %2").arg(from, input->errorString()));
        },
        1, 0);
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
