#pragma once

#include "Kv.DataModel/Cloud/IDataRepository.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <cstdint>

namespace Kestrova::Cloud::Services {

// A page's queue of local commands is kept in two files: the snapshot, the
// whole queue as one array (the form the queue always had), and a journal
// beside it, to which each add appends one line, so an add costs the same
// however long the queue is. A line is "<checksum> <payload>\n". The first
// names the snapshot it continues (its length and checksum): once the
// journal is folded into a new snapshot it no longer matches, so a fold cut
// short before the journal was removed never replays its commands twice.
// Every later line holds the commands of one add, all or none of them.
class PendingCommandJournal
{
public:
    static QString Key(const QString& commandsKey) { return commandsKey + QStringLiteral(".journal"); }

    static std::uint64_t Checksum(QByteArrayView bytes);
    static QByteArray Header(qint64 snapshotLength, std::uint64_t snapshotChecksum);
    static QByteArray Record(const QList<Data::UploadAnnotationDto>& commands);

    struct Replay
    {
        // The header names the snapshot given: the commands continue it.
        bool Continues = false;
        QList<Data::UploadAnnotationDto> Commands;
        // Every byte was read as a whole line: nothing torn or damaged.
        bool Clean = false;
    };
    // The commands of every whole line up to the first torn or damaged one.
    static Replay Read(const QByteArray& journal, QByteArrayView snapshot);

    // A journal as long as the snapshot (or a small one's minimum) is folded:
    // the fold, which writes both, then comes at most once every that many
    // bytes of adds.
    static bool Outgrown(qint64 journalBytes, qint64 snapshotBytes);
};

} // namespace Kestrova::Cloud::Services
