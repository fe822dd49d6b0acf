#include "Kv.Shared.Services.UI/Storage/FileContent.h"

#include "Kv.Shared.Diagnostics/IOException.h"
#include "Kv.Shared.Diagnostics/UnauthorizedAccessException.h"
#include "Kv.Shared.Services/Storage/StorageExtensions.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

namespace Kestrova::Shared::Services::Storage {

using namespace Kestrova::Shared::Diagnostics;

QByteArray FileContent::ReadAll(const QString& path, int attempts, int delay)
{
    auto file = StorageExtensions::Open(path, QIODevice::ReadOnly, attempts, delay);
    QByteArray bytes = file->readAll();
    if (file->error() != QFileDevice::NoError)
        throw IOException(QStringLiteral("Unable to read '%1': %2").arg(path, file->errorString()));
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
