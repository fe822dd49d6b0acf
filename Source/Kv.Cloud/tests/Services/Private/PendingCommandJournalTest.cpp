// The journal's lines read back: whole ones only, and only for the snapshot
// they continue.
#include "Kv.Cloud/Services/Private/PendingCommandJournal.h"

#include "Kv.Shared.Document/TextStyle.h"

#include <gtest/gtest.h>

#include <functional>

namespace Kestrova::Cloud::Services {
namespace pending_command_journal_test {

using Data::BaseAnnotationCommandDto;
using Data::UploadAnnotationDto;
using Enumerations::AnnotationCommandType;

UploadAnnotationDto Delete(const QString& id)
{
    return UploadAnnotationDto(std::make_shared<BaseAnnotationCommandDto>(AnnotationCommandType::DeleteAnnot, id, 1));
}

// An entry without data becomes "<null>", so it shows up in a comparison instead of crashing the
// test.
QStringList CommandIds(const QList<UploadAnnotationDto>& queue)
{
    QStringList ids;
    for (const auto& entry : queue)
        ids.append(entry.Data ? entry.Data->AnnotId : QStringLiteral("<null>"));
    return ids;
}

const QByteArray kSnapshot = "[]";

// The header ties a journal to one snapshot through the snapshot's size and checksum.
QByteArray Header(const QByteArray& snapshot = kSnapshot)
{
    return PendingCommandJournal::Header(snapshot.size(), PendingCommandJournal::Checksum(snapshot));
}

// Continues tells whether the header fits the snapshot, Clean whether everything after it was read
// too. A torn last line therefore gives true and false, and the commands before it are kept.
struct ReadCase
{
    const char* Name;
    QByteArray Journal;
    bool Continues;
    QStringList Commands;
    bool Clean;
};

TEST(PendingCommandJournalTest, ReadsTheWholeLinesOfTheSnapshotsOwnJournal)
{
    const QByteArray a = PendingCommandJournal::Record({Delete("A")});
    // Two commands share one line and stand or fall together: chopping just its final newline
    // loses both B and C and leaves A.
    const QByteArray bc = PendingCommandJournal::Record({Delete("B"), Delete("C")});
    QByteArray damaged = a;
    // Picks a character that differs from the one present, so the line is certain to change while
    // its length stays the same.
    damaged[20] = damaged[20] == 'x' ? 'y' : 'x';
    const ReadCase cases[] = {
        {"a header alone", Header(), true, {}, true},
        {"every line whole", Header() + a + bc, true, {"A", "B", "C"}, true},
        {"the last line torn", Header() + a + bc.chopped(1), true, {"A"}, false},
        {"a damaged line stops the replay", Header() + damaged + bc, true, {}, false},
        {"the header of another snapshot", Header("[\n  null\n]") + a, false, {}, false},
        {"a torn header", Header().chopped(3), false, {}, false},
        {"no header", a + bc, false, {}, false},
        {"an empty file", QByteArray(), false, {}, false},
        {"a line that is no record", Header() + "0000000000000000 {}\n" + a, true, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each journal is read against the two bytes of kSnapshot; the foreign header was made for
        // ten bytes, so its size alone already differs.
        const auto replay = PendingCommandJournal::Read(c.Journal, kSnapshot);
        EXPECT_EQ(replay.Continues, c.Continues);
        EXPECT_EQ(CommandIds(replay.Commands), c.Commands);
        EXPECT_EQ(replay.Clean, c.Clean);
    }
}

// The id contains a raw line break. Since lines separate records, a break written as it stands
// would split this one in two, so the single newline must be the terminator, and reading must
// restore the original text.
TEST(PendingCommandJournalTest, ARecordIsOneLineWhateverItsTextHolds)
{
    auto command = std::make_shared<BaseAnnotationCommandDto>(AnnotationCommandType::DeleteAnnot,
                                                              QStringLiteral("line\nbreak \u00e9"), 1);
    const QByteArray record = PendingCommandJournal::Record({UploadAnnotationDto(command)});
    EXPECT_EQ(record.count('\n'), 1);
    EXPECT_TRUE(record.endsWith('\n'));
    const auto replay = PendingCommandJournal::Read(Header() + record, kSnapshot);
    EXPECT_EQ(CommandIds(replay.Commands), (QStringList{QStringLiteral("line\nbreak \u00e9")}));
}

} // namespace pending_command_journal_test
} // namespace Kestrova::Cloud::Services
