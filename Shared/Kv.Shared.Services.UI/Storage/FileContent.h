#pragma once

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <functional>
#include <stop_token>

namespace Kestrova::Shared::Services::Storage {

// Whole-file reads and replacing writes on storage threads.
class FileContent
{
public:
    static QByteArray ReadAll(const QString& path, int attempts, int delay);
    // The rest of an open file; IOException when a read fails.
    static QByteArray ReadAll(QFile& file);
    // The first size bytes of a file just opened (its size, already known);
    // IOException when a read fails.
    static QByteArray Read(QFile& file, qint64 size);
    // Writes through a sibling temporary file that replaces path only when
    // fill returned and everything reached the disk; on any failure the old
    // content stays. Opening is tried attempts times, delay ms apart.
    static void Replace(const QString& path, const std::function<void(QSaveFile&)>& fill, int attempts, int delay);
    static void Replace(const QString& path, const QByteArray& bytes, int attempts, int delay);
    // Replaces to with a copy of from, as Replace does, cloned or copied in
    // the kernel chunk by chunk (never the whole file in memory); OperationCanceledException
    // between chunks when stop is requested, leaving to as it was.
    static void Copy(const QString& from, const QString& to, std::stop_token stop);
    // The same through a sibling file renamed over to, without waiting for
    // the disk; to gets from's modification time. Only for private working
    // copies (see IFile::CopyToWorkingCopy): a power loss may tear it.
    static void CopyWithoutSync(const QString& from, const QString& to, std::stop_token stop);
    // Waits until the file's content is on the disk; IOException when the
    // disk refuses it.
    static void Sync(const QString& path);
    // Moves a file or folder to the desktop's trash; IOException when it cannot.
    static void MoveToTrash(const QString& path);
};

} // namespace Kestrova::Shared::Services::Storage
