// A page's queue of local commands on disk: the snapshot, the journal each
// add appends to, and the folds that write the whole queue again.
#include "CloudCacheFixture.h"

#include "Kv.Cloud/Services/Private/PendingCommandJournal.h"
#include "Kv.Shared.Document/TextStyle.h"

#include <QFileInfo>

namespace Kestrova::Cloud::Services {
namespace pending_command_files_test {

using Data::AnnotationChangeCommandDto;
using Data::AnnotationDto;
using Data::UploadAnnotationDto;
using Enumerations::AnnotationCommandType;
using Enumerations::CommandState;
using Testing::CloudCacheFixture;

// Makes one add command; the annotation's id is what the tests tell commands apart by, read back
// in CommandIds as AnnotId. The optional content only makes an entry larger, as the fold test
// needs with its 2000 characters.
UploadAnnotationDto Add(const QString& id, const QString& content = {})
{
    // The edit time is a fixed UTC moment, so it depends neither on the clock nor on the machine's
    // time zone.
    AnnotationDto annotation;
    annotation.AnnotationId = id;
    annotation.Revision = 1;
    annotation.Content = content;
    annotation.LastEdited = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    return UploadAnnotationDto(std::make_shared<AnnotationChangeCommandDto>(annotation, AnnotationCommandType::AddAnnot));
}

// Lists the queue in its own order and keeps duplicates, so a command replayed twice shows as A,
// B, B and fails a comparison with A, B. An entry without data becomes "<null>" instead of being
// dereferenced.
QStringList CommandIds(const QList<UploadAnnotationDto>& queue)
{
    QStringList ids;
    for (const auto& entry : queue)
        ids.append(entry.Data ? entry.Data->AnnotId : QStringLiteral("<null>"));
    return ids;
}

// A queue is looked at in two ways here: Queued asks a repository that is already running,
// QueuedAfterReopening asks a new one that has nothing but the files. Tests that compare both
// catch a queue that is right in one and wrong in the other.
class PendingCommandFilesTest : public CloudCacheFixture
{
public:
    static inline const QString D = QStringLiteral("doc");

    void SetUp() override
    {
        // The styles are set by a static call ahead of the base class, so whatever the base sets
        // up already finds them in place.
        Shared::Document::TextStyle::SetDefaultTextStyles(QStringLiteral("Kestrova Sans"),
                                                          QStringLiteral("KestrovaSans"));
        CloudCacheFixture::SetUp();
    }

    // The journal's key is made from the snapshot's, here and for the old names alike; a test that
    // has one name can always get the other.
    static QString SnapshotKey(const QString& page) { return CacheKeyFactory::CreatePendingCommandsKey(D, page); }
    static QString JournalKey(const QString& page) { return PendingCommandJournal::Key(SnapshotKey(page)); }

    // Waits for the add to end, so the caller can look at the files on its next line. One call is
    // one add, however many commands it carries.
    void Queue(DataRepository& r, const QString& page, const QList<UploadAnnotationDto>& commands)
    {
        Wait(r.AddPendingAnnotationCommands(D, page, commands, {}));
    }
    QStringList Queued(DataRepository& r, const QString& page)
    {
        return CommandIds(Wait(r.GetPendingAnnotationCommands(D, page)));
    }
    // The queue as a new start of the app reads it from the files.
    std::shared_ptr<DataRepository> Reopened() { return std::make_shared<DataRepository>(Root, State, Settings); }
    // A new repository is built for each call and let go at its end, so two calls share nothing
    // but the files and the fixture's State and Settings.
    QStringList QueuedAfterReopening(const QString& page) { return Queued(*Reopened(), page); }
    // The map is keyed by the command's own Id, not by the AnnotId the tests list, so callers pass
    // the very entries they queued. Data must not be null.
    void Acknowledge(DataRepository& r, const QString& page, const QList<UploadAnnotationDto>& commands)
    {
        AnnotationCommandMap map;
        for (const auto& entry : commands)
            map.insert(entry.Data->Id, entry.Data);
        Wait(r.UpdatePendingAnnotationCommands(D, page, map, {}, CommandState::Acknowledged));
    }
    // A missing file counts as 0 bytes, and a new QFileInfo each time means no size is remembered
    // from an earlier call.
    qint64 FileSize(const QString& key) const { return QFileInfo(FilePath(key)).size(); }
};

TEST_F(PendingCommandFilesTest, AnAddAppendsToTheJournalAndLeavesTheSnapshotAsItWas)
{
    Queue(*Repository, "p", {Add("A")});
    // Read after the first add, which writes the snapshot with A; the adds that follow must leave
    // these bytes as they are.
    const QByteArray snapshot = FileBytes(SnapshotKey("p"));
    Queue(*Repository, "p", {Add("B")});
    Queue(*Repository, "p", {Add("C"), Add("D")});
    // An add of no commands may neither touch the snapshot nor show up as an entry.
    Queue(*Repository, "p", {});

    EXPECT_EQ(FileBytes(SnapshotKey("p")), snapshot);
    EXPECT_TRUE(FileExists(JournalKey("p")));
    EXPECT_EQ(Queued(*Repository, "p"), (QStringList{"A", "B", "C", "D"}));
    // The snapshot still holds A alone, so B, C and D can only come from the journal, in the order
    // of their adds.
    EXPECT_EQ(QueuedAfterReopening("p"), (QStringList{"A", "B", "C", "D"}));
}

TEST_F(PendingCommandFilesTest, AQueueFileOfTheEarlierFormLoadsAndTakesMoreCommands)
{
    // The whole queue as one array and no journal: how every queue was kept.
    PutFile(SnapshotKey("p"), Serialization::Serialize(QList<UploadAnnotationDto>{Add("A"), Add("B")},
                                                       Serialization::JsonStyle::Cache));
    EXPECT_EQ(QueuedAfterReopening("p"), (QStringList{"A", "B"}));
    // Repository has not read this page yet, so its add has to take A and B from the file first
    // instead of starting an empty queue.
    Queue(*Repository, "p", {Add("C")});
    Queue(*Repository, "p", {Add("D")});
    EXPECT_EQ(QueuedAfterReopening("p"), (QStringList{"A", "B", "C", "D"}));
}

// One way to damage a journal. Tear gets the whole file and returns what is put on disk in its
// place; Read is what a new repository must still find.
struct TornCase
{
    const char* Name;
    std::function<QByteArray(const QByteArray&)> Tear;   // of the journal as the last add left it
    QStringList Read;
};

TEST_F(PendingCommandFilesTest, ATornLastRecordIsIgnoredAndTheNextAddStartsAfterTheWholeOnes)
{
    // For the cut in half, the search starts at size - 2 to skip the line break that ends the
    // file, and so finds the one before the last line. Keeping 40 bytes from there leaves that
    // break and 39 bytes of the last line, too little for a whole record.
    const TornCase cases[] = {
        {"the last line without its line break", [](const QByteArray& j) { return j.chopped(1); }, {"A", "B"}},
        {"the last line cut in half",
         [](const QByteArray& j) { return j.left(j.lastIndexOf('\n', j.size() - 2) + 40); }, {"A", "B"}},
        {"the last line changed under its checksum",
         [](const QByteArray& j) {
             QByteArray torn = j;
             // An 'x' becomes 'y' and any other byte becomes 'x', so the byte differs whatever it
             // was. Length and closing line break stay the same, which leaves only the checksum to
             // tell.
             torn[torn.size() - 10] = torn[torn.size() - 10] == 'x' ? 'y' : 'x';
             return torn;
         },
         {"A", "B"}},
        {"half a line after the whole ones", [](const QByteArray& j) { return j + "0123456789abcdef [{\"st"; },
         {"A", "B", "C"}},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString page = QStringLiteral("p%1").arg(++row);
        // Three separate adds put A in the snapshot and B and C in a journal record each. Spoiling
        // the last record therefore costs C alone, and the fourth row, which only adds bytes after
        // it, costs nothing.
        Queue(*Repository, page, {Add("A")});
        Queue(*Repository, page, {Add("B")});
        Queue(*Repository, page, {Add("C")});
        PutFile(JournalKey(page), c.Tear(FileBytes(JournalKey(page))));

        // One repository does both the reading and the next add, so the add has to go by what that
        // reading found whole.
        auto reopened = Reopened();
        EXPECT_EQ(Queued(*reopened, page), c.Read);
        // E has to start right after the last whole record. Written behind the torn bytes, it
        // would share a line with them and be dropped with them at the next start, which the
        // reopened read below would show.
        Queue(*reopened, page, {Add("E")});
        QStringList expected = c.Read;
        expected.append("E");
        EXPECT_EQ(Queued(*reopened, page), expected);
        EXPECT_EQ(QueuedAfterReopening(page), expected);
    }
}

TEST_F(PendingCommandFilesTest, AFoldCutShortBeforeTheJournalWentReplaysNoCommandTwice)
{
    Queue(*Repository, "p", {Add("A")});
    Queue(*Repository, "p", {Add("B")});
    // This journal was begun on the snapshot that holds A alone, and its one record is B.
    const QByteArray journal = FileBytes(JournalKey("p"));
    // The whole queue written as the new snapshot, the journal still there.
    PutFile(SnapshotKey("p"), Serialization::Serialize(Wait(Repository->GetPendingAnnotationCommands(D, "p")),
                                                       Serialization::JsonStyle::Cache));
    // A journal's header carries the size and checksum of its snapshot. These are still those of
    // the old snapshot, so the journal no longer fits the new one, which already has B; replaying
    // it would give A, B, B.
    PutFile(JournalKey("p"), journal);

    auto reopened = Reopened();
    EXPECT_EQ(Queued(*reopened, "p"), (QStringList{"A", "B"}));
    // Reading alone removes the leftover journal; it does not wait for the next add.
    EXPECT_FALSE(FileExists(JournalKey("p")));
    Queue(*reopened, "p", {Add("C")});
    EXPECT_EQ(QueuedAfterReopening("p"), (QStringList{"A", "B", "C"}));
}

// Both lists hold annotation ids, and together they make up A, B and C. Left is in queue order,
// since it is compared as a list.
struct AcknowledgeCase
{
    const char* Name;
    QStringList Acknowledged;
    QStringList Left;
};

TEST_F(PendingCommandFilesTest, AcknowledgedCommandsLeaveTheQueueWhereverTheyWereKept)
{
    const AcknowledgeCase cases[] = {
        {"one of the snapshot", {"A"}, {"B", "C"}},
        {"one of the journal", {"B"}, {"A", "C"}},
        // The snapshot's text does not change: only the journal's removal drops them.
        {"every one of the journal", {"B", "C"}, {"A"}},
        {"all of them", {"A", "B", "C"}, {}},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString page = QStringLiteral("p%1").arg(++row);
        const QList<UploadAnnotationDto> commands{Add("A"), Add("B"), Add("C")};
        // One add per command is what puts A in the snapshot and B and C in the journal. A single
        // add of all three would leave no journal, and the rows would no longer differ in where a
        // command was kept.
        for (const auto& command : commands)
            Queue(*Repository, page, {command});
        QList<UploadAnnotationDto> acknowledged;
        for (const auto& command : commands)
            if (c.Acknowledged.contains(command.Data->AnnotId))
                acknowledged.append(command);
        Acknowledge(*Repository, page, acknowledged);

        EXPECT_EQ(Queued(*Repository, page), c.Left);
        // The journal goes in every row, even where only the snapshot's command was acknowledged.
        // In the third row a journal left behind would still fit the unchanged snapshot and bring
        // B and C back at the next start.
        EXPECT_FALSE(FileExists(JournalKey(page)));
        EXPECT_EQ(QueuedAfterReopening(page), c.Left);
        // The queue must take commands after the fold too, also when the fold left it empty: the
        // last row then reads D alone.
        Queue(*Repository, page, {Add("D")});
        QStringList expected = c.Left;
        expected.append("D");
        EXPECT_EQ(QueuedAfterReopening(page), expected);
    }
}

TEST_F(PendingCommandFilesTest, AQueueWrittenBehindItsBackIsReadAgainNotAppendedTo)
{
    Queue(*Repository, "p", {Add("A")});
    Queue(*Repository, "p", {Add("B")});
    // This replaces the snapshot through the same repository but not through the queue's own
    // methods, while the journal with B is still there.
    Wait(Repository->SetFileData(SnapshotKey("p"), QList<UploadAnnotationDto>{Add("C")}));
    // The add has to notice that the snapshot is no longer the one it knew and start from C. Going
    // by the old state would bring A and B back, or put D in a journal that does not fit the new
    // file.
    Queue(*Repository, "p", {Add("D")});
    EXPECT_EQ(Queued(*Repository, "p"), (QStringList{"C", "D"}));
    EXPECT_EQ(QueuedAfterReopening("p"), (QStringList{"C", "D"}));
}

TEST_F(PendingCommandFilesTest, AJournalIsFoldedIntoTheSnapshotBeforeItOutgrowsIt)
{
    // Each record is larger than 2000 bytes, so the 60 adds come to more than 120,000 bytes,
    // enough for the journal to be folded on the way.
    const QString text(2000, QLatin1Char('x'));
    QStringList added;
    bool folded = false;
    for (int i = 0; i < 60; ++i) {
        const QString id = QStringLiteral("A%1").arg(i);
        Queue(*Repository, "p", {Add(id, text)});
        added.append(id);
        const qint64 journal = FileExists(JournalKey("p")) ? FileSize(JournalKey("p")) : 0;
        // Checked after every add, since the limit has to hold between any two adds and not just
        // at the end. No journal counts as 0 bytes.
        ASSERT_FALSE(PendingCommandJournal::Outgrown(journal, FileSize(SnapshotKey("p")))) << "after " << i + 1;
        // The first add is left out because it writes the snapshot and has no journal anyway. A
        // later add that ends without one has folded it.
        folded = folded || (i > 0 && journal == 0);
    }
    EXPECT_TRUE(folded);
    EXPECT_EQ(Queued(*Repository, "p"), added);
    EXPECT_EQ(QueuedAfterReopening("p"), added);
}

TEST_F(PendingCommandFilesTest, AnUnreadableSnapshotIsKeptAsideWithItsJournal)
{
    Queue(*Repository, "p", {Add("A")});
    Queue(*Repository, "p", {Add("B")});
    // Kept to compare with the file set aside below; it holds B, whose snapshot is about to be
    // spoiled.
    const QByteArray journal = FileBytes(JournalKey("p"));
    PutFile(SnapshotKey("p"), "[ not a queue");

    // B is not handed out from the journal alone: without a readable snapshot the queue reads as
    // empty. The same reading sets both files aside, with their bytes unchanged.
    EXPECT_TRUE(QueuedAfterReopening("p").isEmpty());
    EXPECT_EQ(FileBytes(SnapshotKey("p") + ".corrupt"), QByteArray("[ not a queue"));
    EXPECT_EQ(FileBytes(JournalKey("p") + ".corrupt"), journal);
    EXPECT_FALSE(FileExists(JournalKey("p")));
}

// Two pages whose files had one name when ids were joined by dashes: document "d-p" with page
// "q-commands" and document "d" with page "p-q-commands" both run together as "d-p-q-commands".
struct KeyClashCase
{
    const char* Name;
    QString Document, Page;             // whose queue
    QString OtherDocument, OtherPage;   // whose annotations had its old name
    QString OtherKey(const QString& suffix) const
    {
        return CacheKeyFactory::CreateLegacyPageIdsName(OtherDocument, OtherPage) + suffix;
    }
};

TEST_F(PendingCommandFilesTest, APagesQueueSharesNoFileWithAnotherPage)
{
    const KeyClashCase cases[] = {
        {"a page id ending in -commands", "d", "p", "d", "p-commands"},
        {"one ending in -commands.journal", "d", "p", "d", "p-commands.journal"},
        {"the dash moved from the document to the page", "d-p", "q-commands", "d", "p-q-commands"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString queue = CacheKeyFactory::CreatePendingCommandsKey(c.Document, c.Page);
        const QString journal = PendingCommandJournal::Key(queue);
        const QString other = CacheKeyFactory::CreateAnnotationKey(c.OtherDocument, c.OtherPage);
        EXPECT_NE(queue, other);
        EXPECT_NE(journal, other);
        // Queues must differ from each other as well, not only from the other page's annotations.
        EXPECT_NE(queue, CacheKeyFactory::CreatePendingCommandsKey(c.OtherDocument, c.OtherPage));
        EXPECT_FALSE(queue.contains(QLatin1Char('-'))) << "the old names all hold one";
        EXPECT_TRUE(CacheKeyFactory::IsPlainName(queue));
    }
    // Two ids of 300 characters cannot fit into a key of at most 200, so the key cannot simply
    // hold them.
    const QString longId(300, QLatin1Char('x'));
    const QString longKey = CacheKeyFactory::CreatePendingCommandsKey(longId, longId);
    EXPECT_LE(longKey.size(), 200);
    // The page ids differ only in the 301st character; a key that was merely cut off would be the
    // same for both.
    EXPECT_NE(longKey, CacheKeyFactory::CreatePendingCommandsKey(longId, longId + QLatin1Char('y')));
}

// Page "p"'s queue was kept as page "p-commands"'s annotations, so either
// page's writes overwrote the other's file or kept it aside as unreadable.
TEST_F(PendingCommandFilesTest, AnotherPagesAnnotationsUnderTheOldQueueNameAreLeftAlone)
{
    AnnotationDto annotation;
    annotation.AnnotationId = QStringLiteral("N");
    annotation.Revision = 3;
    // The first content is a real annotation list. The second reads as an empty queue just as well
    // as an empty annotation list, so the bytes alone cannot tell whose file it is.
    const QByteArray annotations[] = {
        Serialization::Serialize(QList<AnnotationDto>{annotation}, Serialization::JsonStyle::Cache),
        QByteArray("[]"),
    };
    for (const QByteArray& bytes : annotations) {
        SCOPED_TRACE(bytes.constData());
        // The byte count serves as the page's number, "[]" giving p2, so the two contents get
        // separate pages as long as their sizes differ.
        const QString page = QStringLiteral("p%1").arg(bytes.size());
        const QString theirs = CacheKeyFactory::CreateLegacyPageIdsName(D, page + QStringLiteral("-commands"));
        // The test rests on both old names being the same; were they different, the checks below
        // would pass without showing anything.
        ASSERT_EQ(theirs, CacheKeyFactory::CreateLegacyPendingCommandsKey(D, page));
        PutFile(theirs, bytes);

        EXPECT_TRUE(QueuedAfterReopening(page).isEmpty());
        Queue(*Repository, page, {Add("A")});
        Queue(*Repository, page, {Add("B")});
        EXPECT_EQ(QueuedAfterReopening(page), (QStringList{"A", "B"}));
        // Checked after a read and two adds, so neither looking for an old queue nor writing the
        // new one may move or change this file.
        EXPECT_EQ(FileBytes(theirs), bytes);
        EXPECT_FALSE(FileExists(theirs + ".corrupt"));
    }
}

TEST_F(PendingCommandFilesTest, AQueueUnderTheOldNameLoadsMovesToItsOwnAndTakesMoreCommands)
{
    struct Case
    {
        const char* Name;
        QList<UploadAnnotationDto> Snapshot;
        bool Journal;
        QStringList Read;
    };
    // The last row differs from the lone "[]" of the test above only by its journal, and that is
    // enough for the files to be taken over as a queue.
    const Case cases[] = {
        {"a snapshot alone", {Add("A"), Add("B")}, false, {"A", "B"}},
        {"a snapshot and its journal", {Add("A")}, true, {"A", "C"}},
        {"an empty snapshot and its journal", {}, true, {"C"}},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString page = QStringLiteral("p%1").arg(++row);
        const QString legacy = CacheKeyFactory::CreateLegacyPendingCommandsKey(D, page);
        const QByteArray snapshot = Serialization::Serialize(c.Snapshot, Serialization::JsonStyle::Cache);
        PutFile(legacy, snapshot);
        // The header is made from the very bytes just written as the snapshot. With the size or
        // checksum of other bytes, the journal would count as belonging to another snapshot and C
        // would not be read.
        if (c.Journal)
            PutFile(PendingCommandJournal::Key(legacy),
                    PendingCommandJournal::Header(snapshot.size(), PendingCommandJournal::Checksum(snapshot)) +
                        PendingCommandJournal::Record({Add("C")}));

        EXPECT_EQ(QueuedAfterReopening(page), c.Read);
        // The read above did the whole move: both old files are gone and the new snapshot is there
        // before anything is added.
        EXPECT_FALSE(FileExists(legacy));
        EXPECT_FALSE(FileExists(PendingCommandJournal::Key(legacy)));
        EXPECT_TRUE(FileExists(SnapshotKey(page)));
        // Repository has not read this page before, so it has to find the moved queue under the
        // new name.
        Queue(*Repository, page, {Add("D")});
        QStringList expected = c.Read;
        expected.append("D");
        EXPECT_EQ(QueuedAfterReopening(page), expected);
    }
}

} // namespace pending_command_files_test
} // namespace Kestrova::Cloud::Services
