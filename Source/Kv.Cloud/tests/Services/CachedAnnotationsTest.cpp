// The cloud cache's annotations: the merge of queued commands, what the
// service delivers, the reconciliation of the queue and the page's stream.
#include "CloudCacheFixture.h"

#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Document/TextStyle.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include <QSet>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

namespace Kestrova::Cloud::Services {
namespace cached_annotations_test {

using namespace std::chrono_literals;
using Data::AnnotationChangeCommandDto;
using Data::AnnotationDto;
using Data::BaseAnnotationCommandDto;
using Data::ResourceUploadDto;
using Data::UploadAnnotationDto;
using Enumerations::AnnotationCommandType;
using Enumerations::CommandState;
using Testing::CloudCacheFixture;
using Testing::Recorder;

// A record with just the fields that Describe shows, plus a constant edit time.
AnnotationDto Annot(const QString& id, int revision, const QString& content = {})
{
    AnnotationDto annotation;
    annotation.AnnotationId = id;
    annotation.Revision = revision;
    annotation.Content = content;
    // Fixed, so equal deliveries give equal files.
    annotation.LastEdited = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    return annotation;
}

// Wraps the annotation in a change command. The command starts from one revision below the
// annotation's: an annotation at 2 gives a CurrentRevision of 1.
UploadAnnotationDto Change(AnnotationCommandType type, const AnnotationDto& annotation,
                           CommandState state = CommandState::Pending)
{
    UploadAnnotationDto entry(std::make_shared<AnnotationChangeCommandDto>(annotation, type));
    entry.State = state;
    return entry;
}
UploadAnnotationDto Add(const AnnotationDto& a) { return Change(AnnotationCommandType::AddAnnot, a); }
UploadAnnotationDto Update(const AnnotationDto& a) { return Change(AnnotationCommandType::UpdateAnnot, a); }
// A plain command that carries no annotation, as the merge expects of a deletion. Here the
// revision is the command's own starting one, not one above it.
UploadAnnotationDto Delete(const QString& id, int revision = 1)
{
    return UploadAnnotationDto(std::make_shared<BaseAnnotationCommandDto>(AnnotationCommandType::DeleteAnnot, id, revision));
}

// "id@revision:content" of each annotation, in order.
QStringList Describe(const QList<AnnotationDto>& list)
{
    // The edit time is left out, so two lists that differ only in it describe the same.
    QStringList out;
    for (const auto& a : list)
        out.append(a.AnnotationId + QLatin1Char('@') + QString::number(a.Revision) + QLatin1Char(':') + a.Content);
    return out;
}
// A missing list gets its own text, so a test cannot mistake it for an empty one.
QStringList Describe(const CachedAnnotations& list)
{
    return list ? Describe(*list) : QStringList{QStringLiteral("<null>")};
}

// Runs the repository on virtual time and gives the tests short ways to write and read a page's
// files. The members are public because the delivery cases call them through a reference to the
// fixture.
class CachedAnnotationsTest : public CloudCacheFixture
{
public:
    // Static, so the lambdas without captures in the delivery cases can use it.
    static inline const QString D = QStringLiteral("doc");

    // Virtual time: the combined lists expire only when a test says so.
    void SetUp() override
    {
        // An annotation record takes the default font family.
        Shared::Document::TextStyle::SetDefaultTextStyles(QStringLiteral("Kestrova Sans"),
                                                          QStringLiteral("KestrovaSans"));
        // The clock is swapped before the base set-up and put back after the base tear-down, so
        // the repository does not see two clocks in its life.
        _previous = Shared::Types::Async::TimeSource::SetCurrent(Time);
        CloudCacheFixture::SetUp();
    }
    void TearDown() override
    {
        // Released first, while the virtual clock is still current and the base fixture is still
        // set up.
        Repository.reset();
        CloudCacheFixture::TearDown();
        Shared::Types::Async::TimeSource::SetCurrent(_previous);
    }
    std::shared_ptr<Shared::Types::Async::VirtualTimeSource> Time =
        std::make_shared<Shared::Types::Async::VirtualTimeSource>();

    // Writes the service's list straight to its file, without the comparing and publishing that
    // SetAnnotations does.
    void PutServer(DataRepository& r, const QString& page, const QList<AnnotationDto>& list)
    {
        Wait(r.SetFileData(CacheKeyFactory::CreateAnnotationKey(D, page), list));
    }
    // Writes the queue's file only: no marker is set, nothing is published, and a combined list
    // already in memory does not change.
    void PutQueue(DataRepository& r, const QString& page, const QList<UploadAnnotationDto>& queue)
    {
        Wait(r.SetFileData(CacheKeyFactory::CreatePendingCommandsKey(D, page), queue));
    }
    // The service's list alone, without the queue laid over it.
    QStringList Server(DataRepository& r, const QString& page)
    {
        return Describe(Wait(r.GetAnnotationsData(D, page)));
    }
    // A marker file that does not exist counts as an empty list.
    QList<Data::PendingUploadDto> Markers(DataRepository& r)
    {
        return Wait(r.GetFileData<PendingUploadList>(DataRepository::_pendingUploadsKey)).value_or(PendingUploadList());
    }
    // Empties the marker list as it stands: a page with pending commands keeps
    // its marker through ClearPendingUploads.
    void ForgetMarkers(DataRepository& r) { Wait(r.SetFileData(DataRepository::_pendingUploadsKey, PendingUploadList())); }

private:
    std::shared_ptr<Shared::Types::Async::ITimeSource> _previous;
};

// The merge -----------------------------------------------------------------

struct MergeCase
{
    const char* Name;
    QList<AnnotationDto> Server;
    // Oldest first, as commands are appended; the merge reads it from the end.
    QList<UploadAnnotationDto> Queue;
    QStringList Expected;
};

// For each annotation only its newest command counts, whatever its kind. That command may show the
// annotation, remove it or, if it can do neither, just keep the older ones from applying.
TEST_F(CachedAnnotationsTest, TheCombinedListAppliesTheNewestCommandOfEachAnnotation)
{
    // Typed as a deletion but carrying an annotation. It is not the plain form a deletion has, so
    // it removes nothing, yet it still counts as the newest command for A.
    UploadAnnotationDto typedDelete = Change(AnnotationCommandType::DeleteAnnot, Annot("A", 3, "gone?"));
    // The opposite mismatch: an add with no annotation to show.
    UploadAnnotationDto plainAdd(std::make_shared<BaseAnnotationCommandDto>(AnnotationCommandType::AddAnnot, "A", 1));
    // The last row traced: from the end of the queue come the updates Z and X, then the additions
    // Q and P. Q and P are appended to X, Y; then Z is appended, and X is taken out and put back
    // at the end as x2. That leaves Y, Q, P, Z, X.
    const MergeCase cases[] = {
        {"a page with no files is empty", {}, {}, {}},
        {"an add then an update show the annotation once, as updated", {},
         {Add(Annot("A", 1, "first")), Update(Annot("A", 2, "second"))}, {"A@2:second"}},
        {"an update then a delete hide a listed annotation", {Annot("A", 1, "server")},
         {Update(Annot("A", 2, "mine")), Delete("A")}, {}},
        {"a delete then an add show the annotation once, as added", {},
         {Delete("A"), Add(Annot("A", 1, "again"))}, {"A@1:again"}},
        {"a queued add never overrides a listed annotation", {Annot("A", 5, "server")},
         {Add(Annot("A", 1, "mine"))}, {"A@5:server"}},
        {"an update of a missing annotation adds it at the end", {Annot("B", 1, "b")},
         {Update(Annot("A", 2, "mine"))}, {"B@1:b", "A@2:mine"}},
        {"a change command typed as a deletion hides the older commands and keeps the listed one",
         {Annot("A", 1, "server")}, {Update(Annot("A", 2, "mine")), typedDelete}, {"A@1:server"}},
        {"a plain command that is no deletion hides the older commands", {},
         {Add(Annot("A", 1, "mine")), plainAdd}, {}},
        {"untouched first, then additions, then updates, newest first in each; Sent counts as Pending",
         {Annot("X", 1, "x"), Annot("Y", 1, "y")},
         {Add(Annot("P", 1, "p")), Change(AnnotationCommandType::AddAnnot, Annot("Q", 1, "q"), CommandState::Sent),
          Update(Annot("X", 2, "x2")), Update(Annot("Z", 2, "z"))},
         {"Y@1:y", "Q@1:q", "P@1:p", "Z@2:z", "X@2:x2"}},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each row has a page of its own, so one repository serves them all without a list left in
        // memory from the row before.
        const QString page = QStringLiteral("merge-%1").arg(++row);
        // Both files are in place before the page is first read, so that read has to merge them.
        PutServer(*Repository, page, c.Server);
        PutQueue(*Repository, page, c.Queue);
        Recorder<CachedAnnotations> lists(Wait(Repository->GetAnnotations(D, page)));
        // Subscribing delivers the current list once, without waiting for a change.
        ASSERT_EQ(lists.Count(), 1u);
        EXPECT_EQ(Describe(lists.Last()), c.Expected);
    }
}

TEST_F(CachedAnnotationsTest, APageWithNoFilesReadsEmpty)
{
    EXPECT_TRUE(Wait(Repository->GetPendingAnnotationCommands(D, "p")).isEmpty());
    // No value, rather than an error, for a page that has no file yet.
    EXPECT_FALSE(Wait(Repository->GetAnnotationFromServerOnly(D, "p", "A")).has_value());
    auto first = Wait(Repository->GetAnnotations(D, "p"));
    EXPECT_EQ(Wait(Repository->GetAnnotations(D, "p")), first);   // one stream per page
}

// Page "p-hash"'s annotations were kept as "d-p-hash", page "p"'s hash: each
// page's writes overwrote the other's file.
TEST_F(CachedAnnotationsTest, AnotherPagesHashKeyIsNeverAPagesAnnotationsFile)
{
    using Make = QString (*)(const QString&, const QString&);
    const Make kinds[] = {&CacheKeyFactory::CreateAnnotationKey, &CacheKeyFactory::CreateHashKey,
                          &CacheKeyFactory::CreatePendingCommandsKey, &CacheKeyFactory::CreatePendingResourcesKey,
                          &CacheKeyFactory::CreateCalibrationKey, &CacheKeyFactory::CreatePendingCalibrationCommandKey};
    // Ids that run into each other when simply joined: "d-p" with "q" and "d" with "p-q" both give
    // d-p-q. Others end in what looks like a file kind, and two pairs differ only in where an
    // underscore stands.
    const std::pair<QString, QString> pages[] = {
        {"d", "p"}, {"d", "p-hash"}, {"d", "p-resources"}, {"d", "p-calibration"}, {"d", "p-calibration-command"},
        {"d", "p-commands"}, {"d-p", "q"}, {"d", "p-q"}, {"d", "p_q"}, {"d_p", "q"}, {"d", "p.journal"},
    };
    // Filled by all kinds for all pages: 6 kinds and 11 pages must give 66 different names.
    QSet<QString> names;
    for (const auto kind : kinds) {
        for (const auto& [document, page] : pages) {
            const QString name = kind(document, page);
            // Escaping the ids must not cost the name its plain form.
            EXPECT_TRUE(CacheKeyFactory::IsPlainName(name)) << name.toStdString();
            EXPECT_FALSE(names.contains(name)) << name.toStdString() << " is two files' name";
            names.insert(name);
        }
    }
    // No document's own file has a page's file's name either.
    for (const auto& [document, page] : pages) {
        // Document files are compared with the names of all the pages, not just those of the same
        // document.
        for (const QString& documentFile :
             {CacheKeyFactory::CreateDocumentKey(document), CacheKeyFactory::CreateBookmarkKey(document),
              CacheKeyFactory::CreatePendingBookmarksCommandsKey(document), CacheKeyFactory::CreateDocumentPdfKey(document),
              CacheKeyFactory::CreateDocumentThumbnailKey(document)})
            EXPECT_FALSE(names.contains(documentFile)) << documentFile.toStdString();
    }

    // Under shared names the second write would replace "h1" with an annotation list. Reading both
    // back shows that each has its own file.
    Wait(Repository->SetHash(D, "p", "h1"));
    Wait(Repository->SetAnnotations(D, "p-hash", {Annot("N", 2)}));
    Wait(Repository->SetHash(D, "p-resources", "h2"));
    EXPECT_EQ(Wait(Repository->GetHash(D, "p")), QStringLiteral("h1"));
    EXPECT_EQ(Server(*Repository, "p-hash"), QStringList{"N@2:"});
    EXPECT_EQ(Wait(Repository->GetHash(D, "p-resources")), QStringLiteral("h2"));
    // Nothing was queued for page "p", so a page called "p-resources" must not show up here as its
    // resources.
    EXPECT_TRUE(Wait(Repository->GetPendingResources(D, "p")).isEmpty());
}

TEST_F(CachedAnnotationsTest, APagesFilesUnderTheirOldNamesStayReadableAndAreLeftWhereTheyAre)
{
    const QByteArray annotations = Serialization::Serialize(QList<AnnotationDto>{Annot("A", 1)},
                                                            Serialization::JsonStyle::Cache);
    // The old name for annotations is the two ids alone; the other kinds add an ending to it. That
    // is why page "p-hash" and the hash of page "p" meet in one file.
    const QString oldAnnotations = CacheKeyFactory::CreateLegacyPageIdsName(D, "p");
    const QString oldHash = CacheKeyFactory::CreateLegacyPageIdsName(D, "p") + QStringLiteral("-hash");
    // The files below are planted under these names, so the test stops here if the mapping is
    // different.
    ASSERT_EQ(CacheKeyFactory::LegacyKeyOf(CacheKeyFactory::CreateAnnotationKey(D, "p")), oldAnnotations);
    ASSERT_EQ(CacheKeyFactory::LegacyKeyOf(CacheKeyFactory::CreateHashKey(D, "p")), oldHash);
    // The old name is recovered from the new key alone, with the ids' own hyphens and dots intact.
    EXPECT_EQ(CacheKeyFactory::LegacyKeyOf(CacheKeyFactory::CreatePendingCalibrationCommandKey("d-1", "p.2")),
              QStringLiteral("d-1-p.2-calibration-command"));
    EXPECT_EQ(CacheKeyFactory::LegacyKeyOf(QStringLiteral("Documents")), QString());
    PutFile(oldAnnotations, annotations);
    PutFile(oldHash, "h0");

    // There is no file under the new name yet, so the read falls back to the old one.
    EXPECT_EQ(Server(*Repository, "p"), QStringList{"A@1:"});
    EXPECT_EQ(Wait(Repository->GetHash(D, "p")), QStringLiteral("h0"));
    // Page "p-hash" reads the old hash file as annotations: nothing, and the
    // file stays for the page it may belong to.
    EXPECT_TRUE(Server(*Repository, "p-hash").isEmpty());
    // The bytes are compared too, because a failed read must neither rewrite nor empty the file.
    EXPECT_EQ(FileBytes(oldHash), QByteArray("h0"));
    // A file that cannot be read as annotations is not set aside under a .corrupt name when it was
    // reached by its old name.
    EXPECT_FALSE(FileExists(oldHash + ".corrupt"));

    // Once written, the new name takes precedence: the reads below give h1 and B although the old
    // files still hold h0 and A.
    Wait(Repository->SetHash(D, "p", "h1"));
    Wait(Repository->SetAnnotations(D, "p", {Annot("B", 1)}));
    EXPECT_EQ(Wait(Repository->GetHash(D, "p")), QStringLiteral("h1"));
    EXPECT_EQ(Server(*Repository, "p"), QStringList{"B@1:"});
    EXPECT_EQ(FileBytes(oldHash), QByteArray("h0"));
    EXPECT_EQ(FileBytes(oldAnnotations), annotations);
}

// What the service delivers ---------------------------------------------------

struct DeliveryCase
{
    const char* Name;
    // Gets the fixture, the row's repository, and a recorder emptied just before the call, so its
    // count covers only what the check itself causes.
    std::function<void(CachedAnnotationsTest&, DataRepository&, Recorder<CachedAnnotations>&)> Check;
};

// A delivery goes into the service's list in any case, but into the combined list only if its
// revision is higher than the one shown there. Subscribers hear of it only when the combined list
// changes.
TEST_F(CachedAnnotationsTest, DeliveriesReplaceTheCombinedVersionOnlyWhenNewer)
{
    // Each row starts with B@1 and A@2 from the service and an update of A to 3 in the queue, so
    // the combined list is B@1:b, A@3:mine.
    const DeliveryCase cases[] = {
        {"revision 3 against a queued 3 keeps the queued version and publishes nothing",
         [](CachedAnnotationsTest& t, DataRepository& r, Recorder<CachedAnnotations>& lists) {
             t.Wait(r.AddAnnotations(D, "p", {Annot("A", 3, "theirs")}));
             EXPECT_EQ(lists.Count(), 0u);
             // The service's own list has taken the record although nothing was published.
             EXPECT_EQ(t.Server(r, "p"), (QStringList{"B@1:b", "A@3:theirs"}));
             // Nothing was published, so the stream's latest kept value is looked at instead.
             EXPECT_EQ(Describe(t.Wait(r.GetAnnotations(D, "p"))->KeptValues().back()),
                       (QStringList{"B@1:b", "A@3:mine"}));
         }},
        {"revision 4 replaces the queued version, moves it to the end and publishes",
         [](CachedAnnotationsTest& t, DataRepository& r, Recorder<CachedAnnotations>& lists) {
             t.Wait(r.AddAnnotations(D, "p", {Annot("A", 4, "theirs")}));
             ASSERT_EQ(lists.Count(), 1u);
             EXPECT_EQ(Describe(lists.Last()), (QStringList{"B@1:b", "A@4:theirs"}));
         }},
        {"one id delivered twice in a call is kept once, the later one, and repeated writes nothing",
         [](CachedAnnotationsTest& t, DataRepository& r, Recorder<CachedAnnotations>& lists) {
             // Both revisions of C come in one call, and only the second may remain in either
             // list.
             t.Wait(r.AddAnnotations(D, "p", {Annot("C", 1, "first"), Annot("C", 2, "second")}));
             EXPECT_EQ(t.Server(r, "p"), (QStringList{"B@1:b", "A@2:server", "C@2:second"}));
             const QByteArray written = t.FileBytes(CacheKeyFactory::CreateAnnotationKey(D, "p"));
             t.Wait(r.AddAnnotations(D, "p", {Annot("C", 2, "second"), Annot("C", 2, "second")}));
             // Equal bytes, so the repeated delivery changed neither content nor order.
             EXPECT_EQ(t.FileBytes(CacheKeyFactory::CreateAnnotationKey(D, "p")), written);
             // One publication for the two calls together: the second brought no higher revision.
             ASSERT_EQ(lists.Count(), 1u);
             EXPECT_EQ(Describe(lists.Last()), (QStringList{"B@1:b", "A@3:mine", "C@2:second"}));
         }},
        {"a new annotation is appended and published",
         [](CachedAnnotationsTest& t, DataRepository& r, Recorder<CachedAnnotations>& lists) {
             t.Wait(r.AddAnnotation(D, "p", Annot("C", 1, "c")));
             ASSERT_EQ(lists.Count(), 1u);
             EXPECT_EQ(Describe(lists.Last()), (QStringList{"B@1:b", "A@3:mine", "C@1:c"}));
         }},
        {"removing an unknown id writes the list unchanged and publishes nothing",
         [](CachedAnnotationsTest& t, DataRepository& r, Recorder<CachedAnnotations>& lists) {
             const QByteArray before = t.FileBytes(CacheKeyFactory::CreateAnnotationKey(D, "p"));
             t.Wait(r.RemoveAnnotations(D, "p", {"nobody"}));
             EXPECT_EQ(t.FileBytes(CacheKeyFactory::CreateAnnotationKey(D, "p")), before);
             EXPECT_EQ(lists.Count(), 0u);
         }},
        {"removing a listed id takes it from both lists",
         [](CachedAnnotationsTest& t, DataRepository& r, Recorder<CachedAnnotations>& lists) {
             // B has no queued command, so it goes from the file and from the combined list alike.
             t.Wait(r.RemoveAnnotation(D, "p", "B"));
             ASSERT_EQ(lists.Count(), 1u);
             EXPECT_EQ(Describe(lists.Last()), (QStringList{"A@3:mine"}));
             EXPECT_EQ(t.Server(r, "p"), (QStringList{"A@2:server"}));
         }},
        {"an unchanged service list publishes nothing",
         [](CachedAnnotationsTest& t, DataRepository& r, Recorder<CachedAnnotations>& lists) {
             t.Wait(r.SetAnnotations(D, "p", {Annot("B", 1, "b"), Annot("A", 2, "server")}));
             EXPECT_EQ(lists.Count(), 0u);
         }},
        {"a changed service list is published with the queue on top",
         [](CachedAnnotationsTest& t, DataRepository& r, Recorder<CachedAnnotations>& lists) {
             // The new list no longer has A, but its queued update still applies and puts it at
             // the end.
             t.Wait(r.SetAnnotations(D, "p", {Annot("C", 1, "c")}));
             ASSERT_EQ(lists.Count(), 1u);
             EXPECT_EQ(Describe(lists.Last()), (QStringList{"C@1:c", "A@3:mine"}));
         }},
        {"the service's own record is read without the queue",
         [](CachedAnnotationsTest& t, DataRepository& r, Recorder<CachedAnnotations>&) {
             // The queue holds A at 3 as "mine"; the answer has to be the service's version at 2.
             EXPECT_EQ(t.Wait(r.GetAnnotationFromServerOnly(D, "p", "A"))->Content, "server");
             EXPECT_FALSE(t.Wait(r.GetAnnotationFromServerOnly(D, "p", "Z")).has_value());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // All rows use page "p", so each needs a repository without the previous row's files and
        // memory.
        auto repository = FreshRepository();
        // The queue is written first, so the list that SetAnnotations combines next already
        // includes it.
        PutQueue(*repository, "p", {Update(Annot("A", 3, "mine"))});
        Wait(repository->SetAnnotations(D, "p", {Annot("B", 1, "b"), Annot("A", 2, "server")}));
        auto stream = Wait(repository->GetAnnotations(D, "p"));
        Recorder<CachedAnnotations> lists(stream);
        // Drops the list that subscribing delivered.
        lists.Clear();
        c.Check(*this, *repository, lists);
    }
}

// The queue -----------------------------------------------------------------

TEST_F(CachedAnnotationsTest, QueueingWritesTheEntryThenMarksThePageThenPublishes)
{
    Recorder<CachedAnnotations> lists(Wait(Repository->GetAnnotations(D, "p")));
    lists.Clear();
    QStringList seenAtPublication;
    // Looks at the files from inside the publication, which shows what had been written by that
    // moment.
    auto watch = Wait(Repository->GetAnnotations(D, "p"))->Subscribe([&](const CachedAnnotations&) {
        // Read straight from disk: the repository's lock may be free or not.
        const QByteArray queue = FileBytes(CacheKeyFactory::CreatePendingCommandsKey(D, "p"));
        const QByteArray markers = FileBytes(DataRepository::_pendingUploadsKey);
        // Matches the cache files as text, including the space after the colon, so it depends on
        // their JSON style.
        seenAtPublication << QString::fromLatin1(queue.contains("\"annotId\": \"A\"") ? "queued" : "not queued")
                          << QString::fromLatin1(markers.contains("\"pageId\": \"p\"") ? "marked" : "not marked");
    });
    seenAtPublication.clear();   // the replayed value
    const ResourceUploadDto resource{"image/png", QString::fromLatin1(QByteArray("png").toBase64()), "r1"};
    Wait(Repository->AddPendingAnnotationCommands(D, "p", {Add(Annot("A", 1, "drawn"))}, {resource}));
    EXPECT_EQ(seenAtPublication, (QStringList{"queued", "marked"}));
    ASSERT_EQ(lists.Count(), 1u);
    EXPECT_EQ(Describe(lists.Last()), (QStringList{"A@1:drawn"}));
    EXPECT_EQ(Wait(Repository->GetPendingResources(D, "p")).size(), 1);
    // One marker for the page, though both a command and a resource were queued.
    ASSERT_EQ(Markers(*Repository).size(), 1);
    EXPECT_EQ(Markers(*Repository).first().Type, Enumerations::DataType::Annotation);

    // Nothing new: neither marked nor published.
    ForgetMarkers(*Repository);
    // A resource without a command changes nothing a user sees and gives no reason to upload.
    Wait(Repository->AddPendingAnnotationCommands(D, "p", {}, {resource}));
    EXPECT_EQ(lists.Count(), 1u);
    EXPECT_TRUE(Markers(*Repository).isEmpty());
}

struct ReconcileCase
{
    const char* Name;
    // The state handed to the update. Sent and Pending stay on the entry; Acknowledged takes the
    // entry out of the queue.
    CommandState State;
    int ReportedRevision;   // the command's CurrentRevision as reported; 1 is unchanged
    bool ServiceTookIt;     // the service's record arrived before the acknowledgement
    QStringList Published;  // empty: nothing published
    bool Marked;
    int QueueLength;
};

// The update looks up queued commands by id, stamps state and time, and takes over the reported
// revision. A changed revision also moves the command's annotation, which is then published. Only
// Pending asks for another upload by marking the page.
TEST_F(CachedAnnotationsTest, ReconcilingStampsRealignsAndAcknowledges)
{
    // The queued update starts at revision 1 and shows A@2. Reported at 6, its annotation becomes
    // 6 + 1, hence A@7:mine. Acknowledged, the command is gone, so what is shown depends on
    // whether the service's list already holds A@2.
    const ReconcileCase cases[] = {
        {"Sent with the same revision stamps the entry only", CommandState::Sent, 1, false, {}, false, 1},
        {"Pending with the same revision marks the page again", CommandState::Pending, 1, false, {}, true, 1},
        {"Sent with a changed revision publishes the realigned update", CommandState::Sent, 6, false,
         {"A@7:mine"}, false, 1},
        {"Pending with a changed revision publishes and marks", CommandState::Pending, 6, false, {"A@7:mine"}, true, 1},
        {"Acknowledged after the service's record arrived changes nothing shown", CommandState::Acknowledged, 1, true,
         {}, false, 0},
        {"Acknowledged without the service's record shows the service's list again", CommandState::Acknowledged, 1,
         false, {"A@1:server"}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto repository = FreshRepository();
        Wait(repository->SetAnnotations(D, "p", {Annot("A", 1, "server")}));
        const UploadAnnotationDto entry = Update(Annot("A", 2, "mine"));
        Wait(repository->AddPendingAnnotationCommands(D, "p", {entry}, {}));
        // Queueing has just marked the page; with that marker gone, one found later must come from
        // the update.
        ForgetMarkers(*repository);
        Recorder<CachedAnnotations> lists(Wait(repository->GetAnnotations(D, "p")));
        ASSERT_EQ(Describe(lists.Last()), (QStringList{"A@2:mine"}));
        // Delivered at revision 2, no higher than the queued one. The service's file then equals
        // what is shown, and the acknowledgement has nothing to change.
        if (c.ServiceTookIt)
            Wait(repository->AddAnnotations(D, "p", {Annot("A", 2, "mine")}));
        lists.Clear();

        // A separate copy, of the plain command only, so that setting the revision does not reach
        // the queued command through a shared object.
        auto reported = std::make_shared<BaseAnnotationCommandDto>(*entry.Data);
        reported->CurrentRevision = c.ReportedRevision;
        const auto before = QDateTime::currentDateTimeUtc();
        // The id "unknown" is in no queue; its entry must be passed over without an error.
        Wait(repository->UpdatePendingAnnotationCommands(D, "p", {{entry.Data->Id, reported}, {"unknown", reported}},
                                                         {}, c.State));

        if (c.Published.isEmpty()) {
            EXPECT_EQ(lists.Count(), 0u);
        } else {
            ASSERT_EQ(lists.Count(), 1u);
            EXPECT_EQ(Describe(lists.Last()), c.Published);
        }
        // Zero or one: the unknown command must not add a marker either.
        EXPECT_EQ(Markers(*repository).size(), c.Marked ? 1 : 0);
        const auto queue = Wait(repository->GetPendingAnnotationCommands(D, "p"));
        // Stops the test on a wrong length, since the first entry is read below.
        ASSERT_EQ(queue.size(), c.QueueLength);
        if (c.QueueLength) {
            EXPECT_EQ(queue[0].State, c.State);
            // Allows the stored time to lie up to a second before the one taken here.
            EXPECT_GE(queue[0].TimeSent, before.addSecs(-1));
            EXPECT_EQ(queue[0].Data->CurrentRevision, c.ReportedRevision);
        }
    }
}

// Once its command is sent, a resource leaves the page's pending list and is kept under its own
// id, decoded from Base64 to the bytes it stands for.
TEST_F(CachedAnnotationsTest, SentResourcesMoveIntoTheResourceStore)
{
    const ResourceUploadDto image{"image/png", QString::fromLatin1(QByteArray("pixels").toBase64()), "img"};
    const UploadAnnotationDto entry = Add(Annot("A", 1));
    Wait(Repository->AddPendingAnnotationCommands(D, "p", {entry}, {image}));
    // The command is reported unchanged, so only its state and the resources move.
    Wait(Repository->UpdatePendingAnnotationCommands(D, "p", {{entry.Data->Id, entry.Data}}, {image},
                                                     CommandState::Sent));
    EXPECT_TRUE(Wait(Repository->GetPendingResources(D, "p")).isEmpty());
    EXPECT_TRUE(Wait(Repository->HasResource("img")));
    EXPECT_EQ(*Wait(Repository->GetResource("img")), QByteArray("pixels"));
}

TEST_F(CachedAnnotationsTest, AResourceThatIsNoBase64FailsTheUpdateBeforeAnythingIsWritten)
{
    const ResourceUploadDto good{"image/png", QString::fromLatin1(QByteArray("ok").toBase64()), "good"};
    const ResourceUploadDto bad{"image/png", QStringLiteral("not base64 !"), "bad"};
    const UploadAnnotationDto entry = Add(Annot("A", 1));
    // Queueing takes the text as it is; it is decoded only when the resource is moved.
    Wait(Repository->AddPendingAnnotationCommands(D, "p", {entry}, {good, bad}));
    const QByteArray queue = FileBytes(CacheKeyFactory::CreatePendingCommandsKey(D, "p"));
    const QByteArray pending = FileBytes(CacheKeyFactory::CreatePendingResourcesKey(D, "p"));
    // The good resource comes first, so decoding and storing one after the other would already
    // have written it when the bad one fails.
    EXPECT_THROW(Wait(Repository->UpdatePendingAnnotationCommands(D, "p", {{entry.Data->Id, entry.Data}}, {good, bad},
                                                                  CommandState::Sent)),
                 Shared::Diagnostics::FormatException);
    EXPECT_EQ(FileBytes(CacheKeyFactory::CreatePendingCommandsKey(D, "p")), queue);
    EXPECT_EQ(FileBytes(CacheKeyFactory::CreatePendingResourcesKey(D, "p")), pending);
    // Not even the valid resource was stored: the whole list is decoded before the first write.
    EXPECT_FALSE(Wait(Repository->HasResource("good")));
}

// A command given up because of a conflict is removed through the same acknowledgement as an
// accepted one. What it had covered has to come back from the service's list.
TEST_F(CachedAnnotationsTest, ACommandDroppedAsConflictingStopsShowing)
{
    Wait(Repository->SetAnnotations(D, "p", {Annot("A", 4, "theirs")}));
    const UploadAnnotationDto mine = Update(Annot("A", 2, "mine"));   // built on revision 1: a conflict
    const UploadAnnotationDto drawn = Add(Annot("B", 1, "drawn"));
    Wait(Repository->AddPendingAnnotationCommands(D, "p", {mine, drawn}, {}));
    Recorder<CachedAnnotations> lists(Wait(Repository->GetAnnotations(D, "p")));
    // A queued update is shown even over a higher revision from the service. B comes first because
    // additions are placed before updates.
    ASSERT_EQ(Describe(lists.Last()), (QStringList{"B@1:drawn", "A@2:mine"}));
    Wait(Repository->UpdatePendingAnnotationCommands(D, "p", {{mine.Data->Id, mine.Data}}, {},
                                                     CommandState::Acknowledged));
    // Recomputed from the files: the service's A@4 returns to its place, and the remaining add
    // follows it.
    EXPECT_EQ(Describe(lists.Last()), (QStringList{"A@4:theirs", "B@1:drawn"}));
    // Only the acknowledged command left the queue; the drawn one still waits.
    EXPECT_EQ(Wait(Repository->GetPendingAnnotationCommands(D, "p")).size(), 1);
}

// The memo in virtual time ------------------------------------------------------

TEST_F(CachedAnnotationsTest, TheCombinedListIsKeptFiveMinutesAfterItsLastUseThenRecomputed)
{
    Wait(Repository->SetAnnotations(D, "p", {Annot("A", 1, "a")}));
    Recorder<CachedAnnotations> lists(Wait(Repository->GetAnnotations(D, "p")));
    // Written behind the memo's back: only a recompute sees it.
    PutQueue(*Repository, "p", {Add(Annot("Z", 1, "behind"))});

    // Twice 4:59 makes 9:58 since the first read. Without the renewal in between, the second
    // delivery would already find the memo expired and show Z.
    Time->Advance(4min + 59s);
    Wait(Repository->AddAnnotation(D, "p", Annot("B", 1, "b")));   // served from memory, use renewed
    EXPECT_EQ(Describe(lists.Last()), (QStringList{"A@1:a", "B@1:b"}));
    Time->Advance(4min + 59s);
    Wait(Repository->AddAnnotation(D, "p", Annot("C", 1, "c")));
    EXPECT_EQ(Describe(lists.Last()), (QStringList{"A@1:a", "B@1:b", "C@1:c"}));

    Time->Advance(5min + 1s);   // unused for five minutes: recomputed from the files
    Wait(Repository->AddAnnotation(D, "p", Annot("D", 1, "d")));
    // Z comes before D: the list is first rebuilt from the files as they were, then the delivery
    // is added at the end.
    EXPECT_EQ(Describe(lists.Last()), (QStringList{"A@1:a", "B@1:b", "C@1:c", "Z@1:behind", "D@1:d"}));
}

// A randomised sequence against a model of the page -------------------------------

// The page as the rules describe it: the two files, the memo and the last
// list published.
struct PageModel
{
    QList<AnnotationDto> Server;
    QList<UploadAnnotationDto> Queue;
    // Empty while nothing is in memory, at the start and after expiry.
    std::optional<QList<AnnotationDto>> Memo;
    // Stays as it is when the memo expires, since an expiry publishes nothing.
    QList<AnnotationDto> Published;

    // Lays the queue over the list. An id enters at most one of the three collections, so the
    // order of the steps below decides positions, not which version wins.
    static void Merge(QList<AnnotationDto>& list, const QList<UploadAnnotationDto>& queue)
    {
        // Ids whose newest command has been met; older commands for them are skipped.
        QSet<QString> seen;
        QList<AnnotationDto> added, updated;
        QStringList deleted;
        // Backwards, so the first command met for an id is its newest.
        for (auto it = queue.crbegin(); it != queue.crend(); ++it) {
            const auto& c = it->Data;
            if (seen.contains(c->AnnotId))
                continue;
            seen.insert(c->AnnotId);
            // A change command typed as a deletion enters no collection, yet its id is already in
            // seen, so the older commands stay hidden.
            if (auto change = std::dynamic_pointer_cast<AnnotationChangeCommandDto>(c)) {
                if (c->Type == AnnotationCommandType::AddAnnot)
                    added.append(*change->Annotation);
                else if (c->Type == AnnotationCommandType::UpdateAnnot)
                    updated.append(*change->Annotation);
            } else if (c->Type == AnnotationCommandType::DeleteAnnot) {
                deleted.append(c->AnnotId);
            }
        }
        // An add gives way to an annotation that is already listed, whatever the two revisions
        // are.
        for (const auto& a : added) {
            if (std::none_of(list.cbegin(), list.cend(), [&](const AnnotationDto& e) { return e.AnnotationId == a.AnnotationId; }))
                list.append(a);
        }
        for (const auto& id : deleted)
            list.removeIf([&](const AnnotationDto& e) { return e.AnnotationId == id; });
        // An update takes the listed version out and goes to the end, even if its revision is
        // lower.
        for (const auto& u : updated) {
            list.removeIf([&](const AnnotationDto& e) { return e.AnnotationId == u.AnnotationId; });
            list.append(u);
        }
    }
    // Works on a copy, so the service's list stays free of queued changes.
    QList<AnnotationDto> FromFiles() const
    {
        QList<AnnotationDto> list = Server;
        Merge(list, Queue);
        return list;
    }
    // Fills the memo on first use and returns it by reference, so callers change it in place. Call
    // it before touching Server or Queue where the list must reflect the files as they were.
    QList<AnnotationDto>& Combined()
    {
        if (!Memo)
            Memo = FromFiles();
        return *Memo;
    }
};

TEST_F(CachedAnnotationsTest, ARandomSequenceKeepsThePublishedListAsTheRulesDescribe)
{
    // Fixed seeds, so a failing step can be repeated.
    for (const unsigned seed : {1u, 7u, 42u, 2024u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        // A plain remainder instead of a library distribution: the sequence of mt19937 is laid
        // down by the standard, that of the distributions is not.
        auto pick = [&](int n) { return int(random() % unsigned(n)); };
        const QString page = QStringLiteral("random-%1").arg(seed);
        PageModel model;
        // The page has no files, so the first list delivered is empty, like the model's Published.
        Recorder<CachedAnnotations> lists(Wait(Repository->GetAnnotations(D, page)));
        int counter = 0;
        for (int step = 0; step < 120; ++step) {
            // Only four ids, so that commands and deliveries often meet on the same annotation.
            const QString id = QStringLiteral("A%1").arg(pick(4));
            const int revision = 1 + pick(6);
            // The text differs in each step, so an older version shown by mistake is noticed even
            // at an equal revision.
            const QString content = QStringLiteral("v%1").arg(++counter);
            QString what;
            switch (pick(7)) {
            case 0: {   // queue a command
                const int kind = pick(3);
                UploadAnnotationDto entry = kind == 0   ? Add(Annot(id, revision, content))
                                            : kind == 1 ? Update(Annot(id, revision, content))
                                                        : Delete(id, revision);
                what = QStringLiteral("queue %1 %2").arg(kind).arg(id);
                Wait(Repository->AddPendingAnnotationCommands(D, page, {entry}, {}));
                // Queued before Combined() is called: without a memo the files then already
                // include the entry, and the merge that follows applies it once more, which moves
                // an update to the end.
                model.Queue.append(entry);
                PageModel::Merge(model.Combined(), {entry});
                model.Published = *model.Memo;
                break;
            }
            case 1: {   // the service delivers one annotation
                what = QStringLiteral("deliver %1@%2").arg(id).arg(revision);
                const AnnotationDto delivered = Annot(id, revision, content);
                Wait(Repository->AddAnnotations(D, page, {delivered}));
                model.Combined();   // from the files as they were
                model.Server.removeIf([&](const AnnotationDto& a) { return a.AnnotationId == id; });
                model.Server.append(delivered);
                auto& combined = model.Combined();
                auto it = std::find_if(combined.begin(), combined.end(),
                                       [&](const AnnotationDto& a) { return a.AnnotationId == id; });
                // At an equal revision the combined version stays, and nothing is published.
                if (it == combined.end() || revision > it->Revision) {
                    if (it != combined.end())
                        combined.erase(it);
                    combined.append(delivered);
                    model.Published = combined;
                }
                break;
            }
            case 2: {   // the service reports a deletion
                what = QStringLiteral("remove %1").arg(id);
                Wait(Repository->RemoveAnnotations(D, page, {id}));
                model.Combined();
                model.Server.removeIf([&](const AnnotationDto& a) { return a.AnnotationId == id; });
                // Published only if the id was shown; the service's list may lose an annotation
                // that a queued deletion had already hidden.
                if (model.Combined().removeIf([&](const AnnotationDto& a) { return a.AnnotationId == id; }) > 0)
                    model.Published = *model.Memo;
                break;
            }
            case 3:
            case 4: {   // realign or acknowledge a queued command
                // Nothing to realign. The continue goes on to the next step of the loop, past the
                // comparisons below.
                if (model.Queue.isEmpty())
                    continue;
                const int index = pick(int(model.Queue.size()));
                // Copies the plain part only, so the queue of the model is not changed through it.
                auto reported = std::make_shared<BaseAnnotationCommandDto>(*model.Queue[index].Data);
                const bool acknowledge = pick(2) == 0;
                reported->CurrentRevision = revision;
                what = QStringLiteral("%1 #%2").arg(acknowledge ? "ack" : "realign").arg(index);
                Wait(Repository->UpdatePendingAnnotationCommands(D, page, {{reported->Id, reported}}, {},
                                                                 acknowledge ? CommandState::Acknowledged
                                                                             : CommandState::Sent));
                model.Combined();   // from the files as they were
                // An acknowledgement compares the list shown with one merged from the files
                // without the command. If they describe the same, the memo stays and nothing is
                // published.
                if (acknowledge) {
                    model.Queue.removeAt(index);
                    const auto fresh = model.FromFiles();
                    if (Describe(model.Combined()) != Describe(fresh)) {
                        model.Memo = fresh;
                        model.Published = fresh;
                    }
                } else {
                    // A reference into the queue, so the assignment of the copy below replaces the
                    // entry's command.
                    auto& data = model.Queue[index].Data;
                    // The same revision changes only the entry's state, which the model does not
                    // follow.
                    if (data->CurrentRevision != revision) {
                        // The stored queue is read afresh: the model keeps its own copies.
                        auto copy = std::dynamic_pointer_cast<AnnotationChangeCommandDto>(data)
                                        ? std::shared_ptr<BaseAnnotationCommandDto>(
                                              std::make_shared<AnnotationChangeCommandDto>(
                                                  *std::dynamic_pointer_cast<AnnotationChangeCommandDto>(data)))
                                        : std::make_shared<BaseAnnotationCommandDto>(*data);
                        copy->CurrentRevision = revision;
                        // Keeps the annotation one above its command: realigned to 4, it becomes
                        // revision 5. A plain deletion has no annotation to move.
                        if (auto change = std::dynamic_pointer_cast<AnnotationChangeCommandDto>(copy))
                            change->Annotation->Revision = revision + 1;
                        data = copy;
                        // The whole queue goes over the existing memo, not over the files. A
                        // queued update can so take back an annotation that a newer delivery had
                        // replaced, and the updates line up at the end again.
                        PageModel::Merge(model.Combined(), model.Queue);
                        model.Published = *model.Memo;
                    }
                }
                break;
            }
            case 5: {   // the service's whole list
                what = QStringLiteral("set");
                // The annotation appended below may repeat an id already listed; the service's
                // list is expected to be kept as given, with both.
                QList<AnnotationDto> list = model.Server;
                if (pick(2) == 0)
                    list.append(Annot(id, revision, content));
                Wait(Repository->SetAnnotations(D, page, list));
                // An equal list leaves the memo alone, even where merging afresh would give
                // another order.
                if (Describe(list) != Describe(model.Server) || list.size() != model.Server.size()) {
                    model.Server = list;
                    model.Memo = model.FromFiles();
                    model.Published = *model.Memo;
                }
                break;
            }
            case 6:   // unused for longer than the expiry
                what = QStringLiteral("expire");
                // One minute more than the five the combined list is kept.
                Time->Advance(6min);
                model.Memo.reset();
                break;
            }
            SCOPED_TRACE(what.toStdString());
            // Checked after steps that publish nothing too: the last list received must then still
            // be the earlier one.
            ASSERT_EQ(Describe(lists.Last()), Describe(model.Published)) << "step " << step;
            ASSERT_EQ(Server(*Repository, page), Describe(model.Server)) << "step " << step;
            // Compares annotations, so realigned revisions are covered. Plain deletions carry none
            // and are left out on both sides.
            QList<AnnotationDto> queued;
            for (const auto& entry : Wait(Repository->GetPendingAnnotationCommands(D, page))) {
                if (auto change = std::dynamic_pointer_cast<AnnotationChangeCommandDto>(entry.Data))
                    queued.append(*change->Annotation);
            }
            QList<AnnotationDto> modelQueued;
            for (const auto& entry : model.Queue) {
                if (auto change = std::dynamic_pointer_cast<AnnotationChangeCommandDto>(entry.Data))
                    modelQueued.append(*change->Annotation);
            }
            ASSERT_EQ(Describe(queued), Describe(modelQueued)) << "step " << step;
        }
    }
}

// Snapshots -------------------------------------------------------------------

TEST_F(CachedAnnotationsTest, APublishedListStaysAsItWasAfterLaterOperations)
{
    // A reader walks every kept list on its own thread while the test
    // thread goes on changing the page.
    std::mutex mutex;
    // Each list with its description at the moment it was published, which is what it must still
    // give later.
    std::vector<std::pair<CachedAnnotations, QStringList>> kept;
    auto stream = Wait(Repository->GetAnnotations(D, "p"));
    auto subscription = stream->Subscribe([&](const CachedAnnotations& list) {
        std::lock_guard guard(mutex);
        kept.emplace_back(list, Describe(list));
    });
    std::atomic<bool> done{false};
    std::atomic<int> mismatches{0};
    // Only the copying is done under the lock; the lists are described outside it, so the
    // subscriber can go on adding meanwhile.
    std::thread reader([&] {
        while (!done.load()) {
            std::vector<std::pair<CachedAnnotations, QStringList>> copy;
            {
                std::lock_guard guard(mutex);
                copy = kept;
            }
            for (const auto& [list, seen] : copy) {
                if (Describe(list) != seen)
                    ++mismatches;
            }
            std::this_thread::yield();
        }
    });
    // Ends the reader on any way out of the test. If a Wait throws, destroying a thread that is
    // still joinable would end the process.
    struct Joiner
    {
        std::atomic<bool>& Done;
        std::thread& Thread;
        ~Joiner()
        {
            // Set before the join, or the reader's loop would not end and the join would wait
            // forever.
            Done = true;
            Thread.join();
        }
    } joiner{done, reader};
    // Round i queues A(i mod 5) at revision i + 2 and delivers it at i + 3, one higher, so the
    // delivery replaces the queued version. The id two places further on is then removed, which
    // also takes entries out of the middle.
    for (int i = 0; i < 40; ++i) {
        const auto id = QStringLiteral("A%1").arg(i % 5);
        Wait(Repository->AddPendingAnnotationCommands(D, "p", {Update(Annot(id, i + 2, "x"))}, {}));
        Wait(Repository->AddAnnotations(D, "p", {Annot(id, i + 3, "y")}));
        Wait(Repository->RemoveAnnotations(D, "p", {QStringLiteral("A%1").arg((i + 2) % 5)}));
    }
    EXPECT_EQ(mismatches.load(), 0);
    // Declared after the joiner and so released before it: the reader may need this mutex for its
    // last pass, and the join waits for that.
    std::lock_guard guard(mutex);
    // A low bound for 40 rounds in which both the queued update and the newer delivery change the
    // list. It makes sure there was something to compare.
    EXPECT_GT(kept.size(), 40u);
    for (const auto& [list, seen] : kept)
        EXPECT_EQ(Describe(list), seen);
}

} // namespace cached_annotations_test
} // namespace Kestrova::Cloud::Services
