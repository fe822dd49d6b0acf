/*
 * Opens files with a limited number of retries and maps Qt's open errors to specific exceptions.
 * OpenAsync hands the work to StorageWork, where Open loops over OpenOnce until one try succeeds
 * or the attempts run out.
 */
#include "Kv.Shared.Services/Storage/StorageExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/FileNotFoundException.h"
#include "Kv.Shared.Diagnostics/IOException.h"
#include "Kv.Shared.Diagnostics/UnauthorizedAccessException.h"
#include "Kv.Shared.Services/Storage/StorageWork.h"

#include <QFileInfo>
#include <QThread>

namespace Kestrova::Shared::Services::Storage {

using namespace Kestrova::Shared::Diagnostics;

namespace {

void CheckRetries(int attempts, int delay)
{
    if (attempts <= 0)
        throw ArgumentOutOfRangeException("attempts", attempts, "Must be greater than zero.");
    if (delay < 0)
        throw ArgumentOutOfRangeException("delay", delay, "Cannot be less than zero.");
}

} // namespace

// The path is taken by value and copied into the lambda, so it does not depend on the caller's
// string while the task is suspended.
Types::Async::SharedTask<std::shared_ptr<QFile>> StorageExtensions::OpenAsync(QString path, QIODevice::OpenMode mode,
                                                                 int attempts, int delay)
{
    CheckRetries(attempts, delay);
    auto opening = StorageWork::Run([path, mode, attempts, delay] {
        return std::shared_ptr<QFile>(Open(path, mode, attempts, delay));
    });
    co_return co_await std::move(opening);
}

std::unique_ptr<QFile> StorageExtensions::Open(const QString& path, QIODevice::OpenMode mode, int attempts,
                                               int delay)
{
    CheckRetries(attempts, delay);
    // Any Exception is retried, a missing file included, and the last one reaches the caller. With
    // 3 attempts and a delay of 100 there are at most two sleeps, 200 ms in all, and they block
    // the calling thread.
    for (int attempt = 1;; ++attempt) {
        try {
            return OpenOnce(path, mode);
        } catch (const Exception&) {
            if (attempt >= attempts)
                throw;
        }
        QThread::msleep(static_cast<unsigned long>(delay));
    }
}

std::unique_ptr<QFile> StorageExtensions::OpenOnce(const QString& path, QIODevice::OpenMode mode)
{
    auto file = std::make_unique<QFile>(path);
    if (file->open(mode))
        return file;
    const QFileInfo info(path);
    const QString reason = file->errorString();
    // Folders are tested first, because they exist and would otherwise fall through to the less
    // exact checks below.
    if (info.isDir())
        throw UnauthorizedAccessException(QStringLiteral("Access to the path '%1' is denied.").arg(path));
    // When opening for writing, a missing file is not the cause, as the open would create it; a
    // missing parent folder, for example, ends in the IOException.
    if (!info.exists() && !(mode & QIODevice::WriteOnly))
        throw FileNotFoundException(QStringLiteral("Could not find file '%1'.").arg(path), path);
    if (file->error() == QFileDevice::PermissionsError
        || (info.exists() && (mode & QIODevice::WriteOnly) && !info.isWritable())
        || (info.exists() && (mode & QIODevice::ReadOnly) && !info.isReadable()))
        throw UnauthorizedAccessException(QStringLiteral("Access to the path '%1' is denied.").arg(path));
    throw IOException(QStringLiteral("Unable to open '%1': %2").arg(path, reason));
}

} // namespace Kestrova::Shared::Services::Storage
