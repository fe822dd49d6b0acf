#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace Kestrova::Services::Ticket::TicketDialog {

// The copies a ticket attaches, made off the UI thread in folders of their
// own below the temporary folder, each named by a fresh 32-digit id.
class TicketAttachmentFiles
{
public:
    // Files of this size or more are not attached.
    static constexpr std::int64_t SizeLimit = 20'000'000;
    static constexpr const char* ZipName = "CachedData.zip";

    // A copy of each file of logsFolder (made when missing), in name order;
    // a longer log keeps its newest SizeLimit bytes.
    static Shared::Types::Async::SharedTask<QStringList> CopyLogs(QString logsFolder, QString tempRoot);
    // "<displayName>.pdf" (".pdf" once) holding the document's working copy;
    // empty when it cannot be read.
    static Shared::Types::Async::SharedTask<QString> CopyDocument(QString source, QString tempRoot, QString displayName);
    // dataFolder's contents as one zip archive in a folder of its own; empty
    // when it cannot be written.
    static Shared::Types::Async::SharedTask<QString> ZipFolder(QString dataFolder, QString tempRoot);

    // A new empty folder below root; empty when it cannot be made.
    static QString NewFolder(const QString& root);
    // A tab's name as one safe file name: separators and control characters
    // become "_"; nothing usable gives "Document".
    static QString SafeFileName(const QString& name);
    // The last limit bytes of source, or all of it; false when it fails.
    static bool CopyTail(const QString& source, const QString& destination, std::int64_t limit);
    // The folders (below tempRoot only) and everything in them; run off the UI thread.
    static Shared::Types::Async::SharedTask<void> RemoveFolders(QStringList folders, QString tempRoot);
};

} // namespace Kestrova::Services::Ticket::TicketDialog
