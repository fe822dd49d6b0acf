/*
 * Prepares the files a ticket sends as copies in fresh folders below a temporary root, and removes
 * such folders again. CopyLogs, CopyDocument and ZipFolder move to the thread pool first, take a
 * folder from NewFolder and answer with paths, or with an empty result on failure.
 */
#include "Kv.App/Services/Ticket/TicketDialog/TicketAttachmentFiles.h"

#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <JlCompress.h>

namespace Kestrova::Services::Ticket::TicketDialog {

QString TicketAttachmentFiles::NewFolder(const QString& root)
{
    // A fresh name for each call lets copies with the same file name exist side by side. mkpath
    // also creates the root when it is missing.
    const QString name = QUuid::createUuid().toString(QUuid::Id128);
    QDir dir(root);
    if (!dir.mkpath(name))
        return {};
    return dir.filePath(name);
}

QString TicketAttachmentFiles::SafeFileName(const QString& name)
{
    QString safe;
    for (const QChar c : name)
        safe += (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control) ? QChar(u'_') : c;
    // Trimming comes before the tests, so "  " and " .. " both end as "Document" and not as an
    // empty name or the parent folder.
    safe = safe.trimmed();
    if (safe.isEmpty() || safe == QLatin1String(".") || safe == QLatin1String(".."))
        return QStringLiteral("Document");
    // One name, not too long for the file system with ".pdf" after it.
    return safe.left(200);
}

bool TicketAttachmentFiles::CopyTail(const QString& source, const QString& destination, std::int64_t limit)
{
    QFile in(source);
    QFile out(destination);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const qint64 size = in.size();
    // With a limit of 20,000,000, a file of 25,000,000 bytes is read from offset 5,000,000; one at
    // or below the limit is read from its start.
    if (size > limit && !in.seek(size - limit))
        return false;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    while (true) {
        const qint64 read = in.read(buffer.data(), buffer.size());
        if (read < 0)
            return false;
        if (read == 0)
            break;
        if (out.write(buffer.constData(), read) != read)
            return false;
    }
    // Buffered bytes can still fail to be written, so the flush decides the result.
    return out.flush();
}

Shared::Types::Async::SharedTask<QStringList> TicketAttachmentFiles::CopyLogs(QString logsFolder, QString tempRoot)
{
    // The parameters are taken by value because the coroutine may go on after the caller's own
    // strings are gone.
    co_await Shared::Types::Async::ResumeOnThreadPool();
    QDir logs(logsFolder);
    if (!logs.exists() && !QDir().mkpath(logsFolder))
        co_return QStringList();
    const QFileInfoList files = logs.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    if (files.isEmpty())
        co_return QStringList();
    const QString folder = NewFolder(tempRoot);
    if (folder.isEmpty())
        co_return QStringList();
    QStringList copies;
    for (const QFileInfo& file : files) {
        // A log that fails to copy is left out and the others still go on.
        const QString copy = QDir(folder).filePath(file.fileName());
        // A log being written may be large; its newest part matters.
        if (CopyTail(file.filePath(), copy, SizeLimit))
            copies.append(copy);
    }
    co_return copies;
}

Shared::Types::Async::SharedTask<QString> TicketAttachmentFiles::CopyDocument(QString source, QString tempRoot,
                                                                             QString displayName)
{
    co_await Shared::Types::Async::ResumeOnThreadPool();
    if (source.isEmpty() || !QFileInfo(source).isFile())
        co_return QString();
    const QString folder = NewFolder(tempRoot);
    if (folder.isEmpty())
        co_return QString();
    // A tab named after its file already ends in ".pdf": no second one.
    QString name = SafeFileName(displayName);
    // "Report" becomes "Report.pdf" and "Report.PDF" stays as it is.
    if (!name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        name += QStringLiteral(".pdf");
    const QString copy = QDir(folder).filePath(name);
    // QFile::copy does not overwrite; the new folder makes sure the target name is free.
    if (!QFile::copy(source, copy))
        co_return QString();
    co_return copy;
}

Shared::Types::Async::SharedTask<QString> TicketAttachmentFiles::ZipFolder(QString dataFolder, QString tempRoot)
{
    co_await Shared::Types::Async::ResumeOnThreadPool();
    const QString folder = NewFolder(tempRoot);
    if (folder.isEmpty())
        co_return QString();
    const QString zip = QDir(folder).filePath(QString::fromLatin1(ZipName));
    if (!JlCompress::compressDir(zip, dataFolder, true))
        co_return QString();
    co_return zip;
}

Shared::Types::Async::SharedTask<void> TicketAttachmentFiles::RemoveFolders(QStringList folders, QString tempRoot)
{
    co_await Shared::Types::Async::ResumeOnThreadPool();
    // The added slash keeps a sibling out: with the root "/tmp/kv/", "/tmp/kv2/x" does not match.
    // cleanPath resolves ".." beforehand, so "/tmp/kv/../x" is compared as "/tmp/x" and left
    // alone.
    const QString root = QDir::cleanPath(QFileInfo(tempRoot).absoluteFilePath()) + QLatin1Char('/');
    for (const QString& folder : folders) {
        const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
        // Never anything outside the temporary folder.
        if (path.startsWith(root) && path.size() > root.size())
            QDir(path).removeRecursively();
    }
}

} // namespace Kestrova::Services::Ticket::TicketDialog
