// The cached document list, document records, recent documents, user
// statistics and the copy of one document's cache files.
#include "CloudCacheFixture.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"

namespace Kestrova::Cloud::Services {
namespace cached_documents_test {

using Data::DocumentMetaDataDto;
using Shared::Diagnostics::ArgumentException;
using Testing::CloudCacheFixture;
using Testing::Recorder;

class CachedDocumentsTest : public CloudCacheFixture
{
public:
    // All users start as Reader, so a later change to another role is visible. The title is built
    // from the id: "d" gives "Record d".
    static Data::DocumentDto Record(const QString& id, const QStringList& users)
    {
        Data::DocumentDto record;
        record.Id = id;
        record.Title = QStringLiteral("Record ") + id;
        for (const QString& user : users)
            record.Users.append(Data::DocumentUserDto{user, Enumerations::UserRole::Reader, {}, {}, {}, {}});
        return record;
    }
};

struct DocumentsCase
{
    const char* Name;
    std::function<void(CachedDocumentsTest&, DataRepository&)> Check;
};

TEST_F(CachedDocumentsTest, TheDocumentOperationsKeepTheirRules)
{
    const DocumentsCase cases[] = {
        {"adding a known id moves it to the end and names it modified",
         [](CachedDocumentsTest& t, DataRepository& r) {
             t.Wait(r.SetDocuments({t.Entry("a", "A"), t.Entry("b", "B")}));
             Recorder<DocumentListEvent> events(t.Wait(r.GetDocuments()));
             // Subscribing delivers the kept event for the stored list. Clearing it leaves only
             // what the operation under test pushes, and most rows below do the same.
             events.Clear();
             t.Wait(r.AddDocument(t.Entry("a", "A2")));
             ASSERT_EQ(events.Count(), 1u);
             // The stored order is a, b. Adding "a" takes out the old entry and appends the new
             // one, which gives b, a.
             EXPECT_EQ(t.Ids(events.Last()->List), (QStringList{"b", "a"}));
             EXPECT_EQ(t.Ids(events.Last()->Modified), QStringList{"a"});
             // Added is present but empty, while Removed further down is absent. Ids would turn
             // both into an empty list, so the optionals are checked directly.
             EXPECT_TRUE(events.Last()->Added.has_value() && events.Last()->Added->isEmpty());
             // First marks a fresh start of the list; an edit to a list the listener already has
             // is not one.
             EXPECT_FALSE(events.Last()->First);
             EXPECT_FALSE(events.Last()->Removed.has_value());
         }},
        {"adding a new id appends it as added, followed or not",
         [](CachedDocumentsTest& t, DataRepository& r) {
             t.Wait(r.SetDocuments({t.Entry("a", "A")}));
             auto stream = t.Wait(r.GetDocuments());   // nobody follows it
             t.Wait(r.AddDocument(t.Entry("c", "C")));
             Recorder<DocumentListEvent> events(stream);
             // The read kept an event for the starting list, yet only one arrives here and it
             // names "c" as added. The later push has taken the place of the earlier one.
             ASSERT_EQ(events.Count(), 1u) << "the push is kept for a later subscriber";
             EXPECT_EQ(t.Ids(events.Last()->Added), QStringList{"c"});
             EXPECT_EQ(t.Ids(events.Last()->List), (QStringList{"a", "c"}));
         }},
        {"adding the stored last entry again changes nothing and pushes nothing",
         [](CachedDocumentsTest& t, DataRepository& r) {
             t.Wait(r.SetDocuments({t.Entry("a", "A"), t.Entry("b", "B")}));
             Recorder<DocumentListEvent> events(t.Wait(r.GetDocuments()));
             events.Clear();
             // Taking "b" out and appending an equal "b" gives the same a, b list, so there is no
             // change to push.
             t.Wait(r.AddDocument(t.Entry("b", "B")));
             EXPECT_EQ(events.Count(), 0u);
             t.Wait(r.AddDocument(t.Entry("a", "A")));   // not last: rewritten in another order
             ASSERT_EQ(events.Count(), 1u);
             // The content of "a" is unchanged, but moving it from first to last makes the list
             // differ, and order alone is enough for a push.
             EXPECT_EQ(t.Ids(events.Last()->List), (QStringList{"b", "a"}));
         }},
        {"removing an unknown id pushes nothing; a known one names what went",
         [](CachedDocumentsTest& t, DataRepository& r) {
             t.Wait(r.SetDocuments({t.Entry("a", "A"), t.Entry("b", "B")}));
             Recorder<DocumentListEvent> events(t.Wait(r.GetDocuments()));
             events.Clear();
             // Removing an id that is not in the stored list is allowed and silent. It throws only
             // when no list is stored at all, as a later row shows.
             t.Wait(r.RemoveDocument(QStringLiteral("zzz")));
             EXPECT_EQ(events.Count(), 0u);
             t.Wait(r.RemoveDocument(QStringLiteral("a")));
             ASSERT_EQ(events.Count(), 1u);
             EXPECT_EQ(t.Ids(events.Last()->Removed), QStringList{"a"});
             EXPECT_EQ(t.Ids(events.Last()->List), QStringList{"b"});
         }},
        {"setting the stored list again pushes nothing",
         [](CachedDocumentsTest& t, DataRepository& r) {
             t.Wait(r.SetDocuments({t.Entry("a", "A")}));
             Recorder<DocumentListEvent> events(t.Wait(r.GetDocuments()));
             events.Clear();
             // The entries are built anew, so the comparison has to be by content and not by
             // identity.
             t.Wait(r.SetDocuments({t.Entry("a", "A")}));
             EXPECT_EQ(events.Count(), 0u);
         }},
        {"reading an unchanged list tells nobody again; one changed unheard is pushed to whoever asks",
         [](CachedDocumentsTest& t, DataRepository& r) {
             t.Wait(r.SetDocuments({t.Entry("a", "A")}));
             {
                 // The inner scope ends this subscription before the next write, so that the write
                 // happens with nobody listening.
                 Recorder<DocumentListEvent> events(t.Wait(r.GetDocuments()));
                 ASSERT_EQ(events.Count(), 1u);
                 EXPECT_TRUE(events.Last()->First);
                 // With a subscriber present, further reads return the stream without pushing.
                 // Without this rule each caller of GetDocuments would make existing listeners
                 // reload.
                 t.Wait(r.GetDocuments());
                 t.Wait(r.GetDocuments());
                 EXPECT_EQ(events.Count(), 1u) << "a listener hears of no fresh start it did not have";
                 // The second recorder subscribes while the first is still active, and still
                 // receives the list on its own.
                 Recorder<DocumentListEvent> late(t.Wait(r.GetDocuments()));
                 ASSERT_EQ(late.Count(), 1u) << "a late listener gets the kept list";
                 EXPECT_EQ(t.Ids(late.Last()->List), QStringList{"a"});
             }
             t.Wait(r.SetDocuments({t.Entry("a", "A"), t.Entry("b", "B")}));   // nobody hears it
             Recorder<DocumentListEvent> next(t.Wait(r.GetDocuments()));
             ASSERT_EQ(next.Count(), 1u);
             // The change from one entry to two was never heard, so the new listener is given a
             // fresh start with the whole list and not a difference against a list it has not
             // seen.
             EXPECT_TRUE(next.Last()->First);
             EXPECT_EQ(t.Ids(next.Last()->List), (QStringList{"a", "b"}));
         }},
        {"a record never stored starts its stream with null; storing it pushes it",
         [](CachedDocumentsTest& t, DataRepository& r) {
             auto stream = t.Wait(r.GetDocument(QStringLiteral("d")));
             Recorder<CachedDocument> values(stream);
             ASSERT_EQ(values.Count(), 1u);
             // Null is a pushed value of its own and means that nothing is stored. It is why the
             // count is already 1 before the record is written.
             EXPECT_EQ(values.Last(), nullptr);
             t.Wait(r.SetDocument(t.Record("d", {"u1"})));
             ASSERT_EQ(values.Count(), 2u);
             EXPECT_EQ(values.Last()->Title, QStringLiteral("Record d"));
             // Reads of one id share a stream, also after the record has been stored, so earlier
             // subscribers stay connected to later changes.
             EXPECT_EQ(t.Wait(r.GetDocument(QStringLiteral("d"))), stream);
             EXPECT_TRUE(t.Wait(r.HasDocument(QStringLiteral("d"))));
         }},
        {"a role change or a removal of a user the record lacks writes and pushes nothing",
         [](CachedDocumentsTest& t, DataRepository& r) {
             t.Wait(r.SetDocument(t.Record("d", {"u1", "u2"})));
             Recorder<CachedDocument> values(t.Wait(r.GetDocument(QStringLiteral("d"))));
             values.Clear();
             // Neither call finds "nobody" among u1 and u2. Both must leave the record as it is
             // and must not throw, since a record is stored.
             t.Wait(r.UpdateDocumentUserRole("d", "nobody", Enumerations::UserRole::Owner));
             t.Wait(r.RemoveDocumentUser("d", "nobody"));
             EXPECT_EQ(values.Count(), 0u);
             t.Wait(r.UpdateDocumentUserRole("d", "u2", Enumerations::UserRole::Collaborator));
             t.Wait(r.RemoveDocumentUser("d", "u1"));
             // One push for the role change and one for the removal. Only u2 is left, so it is now
             // at index 0 with its new role.
             ASSERT_EQ(values.Count(), 2u);
             ASSERT_EQ(values.Last()->Users.size(), 1);
             EXPECT_EQ(values.Last()->Users[0].Role, Enumerations::UserRole::Collaborator);
         }},
        {"user statistics read three times replay three values",
         [](CachedDocumentsTest& t, DataRepository& r) {
             CacheStream<CachedUserStatistics> stream;
             // Nobody is subscribed during these reads, so each one adds a value to the stream,
             // and a later subscriber gets all three. The document list, by contrast, keeps one
             // event.
             for (int i = 0; i < 3; ++i)
                 stream = t.Wait(r.GetUserStatistics());
             Recorder<CachedUserStatistics> values(stream);
             EXPECT_EQ(values.Count(), 3u);
             // The recorder is now subscribed, so this fourth read adds nothing and the count
             // stays at 3.
             t.Wait(r.GetUserStatistics());
             EXPECT_EQ(values.Count(), 3u) << "a followed stream is not read again";
         }},
        {"the list and record edits need something stored and write nothing without it",
         [](CachedDocumentsTest& t, DataRepository& r) {
             // Adding needs a stored list, even an empty cache does not start one. SetDocuments
             // has to come first.
             EXPECT_THROW(t.Wait(r.AddDocument(t.Entry("a", "A"))), ArgumentException);
             EXPECT_THROW(t.Wait(r.RemoveDocument(QStringLiteral("a"))), ArgumentException);
             // The exception to the rule in this row: a metadata edit with no stored list is
             // ignored, where the other edits throw.
             EXPECT_NO_THROW(t.Wait(r.SetDocumentMetadataProperty("a", [](DocumentMetaDataDto& e) { e.Title = "x"; })));
             EXPECT_THROW(t.Wait(r.SetDocumentProperty("d", [](Data::DocumentDto&) {})), ArgumentException);
             EXPECT_THROW(t.Wait(r.RemoveDocumentUser("d", "u")), ArgumentException);
             // Checked after the failed edits to show that none of them left a list or a record
             // behind.
             EXPECT_FALSE(t.Wait(r.GetDocumentsData()).has_value());
             EXPECT_FALSE(t.Wait(r.HasDocument(QStringLiteral("d"))));
         }},
        {"a metadata edit changes the first entry of the id and names it modified",
         [](CachedDocumentsTest& t, DataRepository& r) {
             t.Wait(r.SetDocuments({t.Entry("a", "A"), t.Entry("b", "B")}));
             Recorder<DocumentListEvent> events(t.Wait(r.GetDocuments()));
             events.Clear();
             t.Wait(r.SetDocumentMetadataProperty("b", [](DocumentMetaDataDto& e) { e.Tags = {"red"}; }));
             ASSERT_EQ(events.Count(), 1u);
             EXPECT_EQ(t.Ids(events.Last()->Modified), QStringList{"b"});
             // The edited entry keeps its place at index 1, unlike AddDocument, which moves a
             // known id to the end.
             EXPECT_EQ(events.Last()->List->at(1).Tags, QSet<QString>{"red"});
         }},
        {"recent documents are pushed on every read and on a changed write",
         [](CachedDocumentsTest& t, DataRepository& r) {
             Recorder<CachedRecentDocuments> values(t.Wait(r.GetRecentDocuments()));
             ASSERT_EQ(values.Count(), 1u);
             // Nothing is stored yet, so the first read pushes null.
             EXPECT_EQ(values.Last(), nullptr);
             const QList<Data::RecentDocumentDto> recent{{QStringLiteral("T"), {}, {}, QStringLiteral("a")}};
             t.Wait(r.SetRecentDocuments(recent));
             t.Wait(r.SetRecentDocuments(recent));
             // The null and the first write make two; the second write of the same list adds none.
             ASSERT_EQ(values.Count(), 2u);
             EXPECT_EQ(values.Last()->first().Id, QStringLiteral("a"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The rows start from an empty folder. The ones about reading or editing with nothing
        // stored would fail on leftovers from an earlier row.
        auto repository = FreshRepository();
        c.Check(*this, *repository);
    }
}

TEST_F(CachedDocumentsTest, ModifiedNamesTheKnownEntriesWhoseContentChanged)
{
    // Each call allocates a new user list behind a shared pointer. Two entries built this way are
    // equal in content but never share the pointer, which tells a comparison of content from one
    // of addresses.
    auto withUsers = [](DocumentMetaDataDto entry) {
        entry.RecentUserActivityFrom = std::make_shared<QList<Data::DocumentUserDto>>(
            QList<Data::DocumentUserDto>{{QStringLiteral("u"), Enumerations::UserRole::Owner, {}, {}, {}, {}}});
        return entry;
    };
    // One entry for each outcome: "same" stays equal, three change in one field each, and "gone"
    // is left out of the update.
    Wait(Repository->SetDocuments({withUsers(Entry("same", "S")), Entry("title", "T"), Entry("tags", "G"),
                                   Entry("thumb", "H"), Entry("gone", "X")}));
    Recorder<DocumentListEvent> events(Wait(Repository->GetDocuments()));
    events.Clear();

    auto retitled = Entry("title", "T2");
    // The title stays "G", so the tags alone must mark this entry as modified. The thumbnail entry
    // below works the same way.
    auto tagged = Entry("tags", "G");
    tagged.Tags = {QStringLiteral("blue")};
    auto thumbnail = Entry("thumb", "H");
    thumbnail.Thumbnail = QStringLiteral("data:png");
    // An equal entry with its own copy of the users is not modified.
    QList<DocumentMetaDataDto> updated{withUsers(Entry("same", "S")), retitled, tagged, thumbnail, Entry("new", "N")};
    Wait(Repository->SetDocuments(updated));

    // The whole replacement arrives as one event that carries additions, removals and
    // modifications together.
    ASSERT_EQ(events.Count(), 1u);
    const auto& args = *events.Last();
    EXPECT_EQ(Ids(args.Added), QStringList{"new"});
    EXPECT_EQ(Ids(args.Removed), QStringList{"gone"});
    // Modified follows the order of the list and leaves out "new", which is reported only as
    // added.
    EXPECT_EQ(Ids(args.Modified), (QStringList{"title", "tags", "thumb"}));
    EXPECT_EQ(Ids(args.List), (QStringList{"same", "title", "tags", "thumb", "new"}));
    // The pushed list is a snapshot: the caller's later edits do not reach it.
    updated[0].RecentUserActivityFrom->clear();
    // The edit above went through the shared pointer. If the event had copied only that pointer,
    // the size here would be 0 and not 1.
    EXPECT_EQ(args.List->at(0).RecentUserActivityFrom->size(), 1);
}

TEST_F(CachedDocumentsTest, TheCopyTakesTheDocumentsFilesAndThePendingListOnly)
{
    // Each file holds its own name as content, so a copy can be traced back to its source. The set
    // mixes files of D1, a file of another document and files that belong to no single document.
    for (const char* name : {"PendingUplaods", "D1-doc", "D1-p1-hash", "D1-bookmarks", "D1-pdf",
                             "document-D1-user-u-profile", "user-statistics", "D2-doc", "Documents"})
        PutFile(QString::fromLatin1(name), QByteArray(name));
    QTemporaryDir target;
    ASSERT_TRUE(target.isValid());
    {
        // A file with the name of one to be copied is already in the target, which forces the copy
        // to pick another name.
        QFile clash(target.filePath(QStringLiteral("D1-doc")));
        ASSERT_TRUE(clash.open(QIODevice::WriteOnly));
        clash.write("already here");
    }
    auto directory = std::make_shared<Shared::Services::Storage::DirectoryWrapper>(
        target.path(), Shared::Services::Storage::StorageType::External);
    Wait(Repository->CopyDocumentDataToDirectory(directory, QStringLiteral("D1")));

    QStringList copied = QDir(target.path()).entryList(QDir::Files);
    // Sorted so that the comparison does not depend on the order in which the directory lists its
    // entries.
    copied.sort();
    // Four of the nine files are copied, and with the one already there the target holds five. The
    // PDF and the document user's picture stay behind although their names contain D1.
    EXPECT_EQ(copied, (QStringList{"D1-bookmarks", "D1-doc", "D1-doc (2)", "D1-p1-hash", "PendingUplaods"}));
    // A file that cannot be opened reads as empty, which fails the comparisons below because they
    // all expect some text.
    auto content = [&](const QString& name) {
        QFile file(target.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // The existing file keeps its bytes, and the copy goes beside it with " (2)" added to the
    // name.
    EXPECT_EQ(content("D1-doc"), QByteArray("already here"));
    EXPECT_EQ(content("D1-doc (2)"), QByteArray("D1-doc"));
    EXPECT_EQ(content("PendingUplaods"), QByteArray("PendingUplaods"));
}

} // namespace cached_documents_test
} // namespace Kestrova::Cloud::Services
