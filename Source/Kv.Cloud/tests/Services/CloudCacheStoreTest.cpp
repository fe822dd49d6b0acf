// The cloud cache's store: keys and folders, the text, record and byte
// forms, the streams' reload on a user change, and files that stay whole.
#include "CloudCacheFixture.h"
#include "GatedFolder.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Document/TextStyle.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "KvTesting/Artifacts.h"
#include "KvTesting/RecordingLoggingService.h"

#include <QDirIterator>

#include <algorithm>
#include <array>
#include <atomic>
#include <future>
#include <csignal>
#include <cstdio>

#include <sys/wait.h>
#include <unistd.h>
#include <thread>

namespace Kestrova::Cloud::Services {
namespace cloud_cache_store_test {

using namespace std::chrono_literals;
using Data::DocumentMetaDataDto;
using Data::UserStatisticsDto;
using Shared::Diagnostics::ArgumentException;
using Testing::CloudCacheFixture;
using Testing::Recorder;

// Adds two helpers to the cache fixture for the tests below. They are public because the
// table-driven test reaches them through a fixture reference from captureless lambdas rather than
// as a member.
class CloudCacheStoreTest : public CloudCacheFixture
{
public:
    using Statistics = std::shared_ptr<const UserStatisticsDto>;

    // Builds a record that depends on the total alone, the Id being fixed, so two calls with the
    // same total give equal content. The unchanged-write checks need that: a field that differed
    // between calls would turn the second write into a real change.
    static UserStatisticsDto Stats(int total)
    {
        UserStatisticsDto value;
        value.TotalDocuments = total;
        value.Id = QStringLiteral("user-a");
        return value;
    }

    // Lists the tree from the parent of the cache folder, not from the cache folder itself, so
    // that a file written one level too high shows up as well. Folders and hidden entries are
    // included.
    QStringList AllFiles() const
    {
        QStringList files;
        QDirIterator it(QFileInfo(CachePath()).dir().path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(it.next());
        // The iterator promises no order, and the callers compare two listings for equality.
        files.sort();
        return files;
    }
};

// One row of the rule table. The fixture and the repository are handed to the check as arguments,
// so its lambda needs no captures.
struct StoreCase
{
    // Goes into the failure trace; without it a failure inside a lambda would not tell which rule
    // broke.
    const char* Name;
    std::function<void(CloudCacheStoreTest&, DataRepository&)> Check;
};

// The rows run in order against one repository and one folder, so files left by an earlier row are
// still there for a later one. Each row therefore keeps to keys of its own; a new row must do the
// same.
TEST_F(CloudCacheStoreTest, TheStoreRulesHold)
{
    const StoreCase cases[] = {
        {"an unchanged write neither writes nor pushes unless forced",
         [](CloudCacheStoreTest& t, DataRepository& r) {
             const QList<DocumentMetaDataDto> list{Entry("d1", "One")};
             EXPECT_TRUE(t.Wait(r.SetFileData(QStringLiteral("Documents"), list)));
             const auto written = QFileInfo(t.FilePath("Documents")).lastModified();
             // The result tells whether anything was written: true for the first write of the
             // list, false for the same list again. The file's modification time is compared as
             // well, to catch a rewrite that is wrongly reported as unchanged.
             EXPECT_FALSE(t.Wait(r.SetFileData(QStringLiteral("Documents"), list)));
             EXPECT_EQ(QFileInfo(t.FilePath("Documents")).lastModified(), written);
             auto stream = Shared::Types::Reactive::ReplaySubject<Statistics>::Create(
                 Shared::Types::Reactive::ReplayMode::All);
             Recorder<Statistics> pushed(stream);
             // The last argument forces the push. Traced through the three calls: the first stores
             // a new record and pushes, giving 1; the second finds the same content and pushes
             // nothing, still 1; the third is forced and pushes the unchanged record, giving 2.
             t.Wait(r.SetDataAndFire(QStringLiteral("user-statistics"), t.Stats(1), stream, false));
             t.Wait(r.SetDataAndFire(QStringLiteral("user-statistics"), t.Stats(1), stream, false));
             EXPECT_EQ(pushed.Count(), 1u);
             t.Wait(r.SetDataAndFire(QStringLiteral("user-statistics"), t.Stats(1), stream, true));
             // Asserted, not just expected, because the next line dereferences the last push. A
             // failed assertion leaves this lambda alone, and the loop goes on with the next row.
             ASSERT_EQ(pushed.Count(), 2u);
             EXPECT_EQ(pushed.Last()->TotalDocuments, 1);
         }},
        {"a missing key read through InitializeObservable pushes null and makes no file",
         [](CloudCacheStoreTest& t, DataRepository& r) {
             auto stream = Shared::Types::Reactive::ReplaySubject<Statistics>::Create(
                 Shared::Types::Reactive::ReplayMode::All);
             auto same = t.Wait(r.InitializeObservable<UserStatisticsDto>(QStringLiteral("never-written"), stream));
             EXPECT_EQ(same, stream);
             // The stream keeps its whole history, so a size of one proves a single push, not
             // merely that the latest value is null.
             ASSERT_EQ(stream->KeptValues().size(), 1u);
             EXPECT_EQ(stream->KeptValues()[0], nullptr);
             EXPECT_FALSE(t.FileExists("never-written"));
         }},
        {"the text form of a missing key gives the empty text and leaves an empty file",
         [](CloudCacheStoreTest& t, DataRepository& r) {
             EXPECT_EQ(t.Wait(r.GetTextData(QStringLiteral("text-key"))), QString());
             EXPECT_EQ(t.FileBytes("text-key"), QByteArray());
             // The read above has already left an empty file, so writing the empty text changes
             // nothing and gives false. The text "abc" then differs from it and gives true.
             EXPECT_FALSE(t.Wait(r.SetTextData(QStringLiteral("text-key"), QString())));
             EXPECT_TRUE(t.Wait(r.SetTextData(QStringLiteral("text-key"), QStringLiteral("abc"))));
             EXPECT_EQ(t.Wait(r.GetTextData(QStringLiteral("text-key"))), QStringLiteral("abc"));
         }},
        {"an empty JSON file and the literal null read as nothing and stay",
         [](CloudCacheStoreTest& t, DataRepository& r) {
             t.PutFile("empty-json", {});
             t.PutFile("null-json", "null");
             // Neither content counts as damaged: the read gives no value and the file keeps its
             // name. A file cut off in the middle is treated differently and is moved aside, as
             // the truncation test shows.
             EXPECT_FALSE(t.Wait(r.GetFileData<UserStatisticsDto>(QStringLiteral("empty-json"))).has_value());
             EXPECT_FALSE(t.Wait(r.GetFileData<UserStatisticsDto>(QStringLiteral("null-json"))).has_value());
             EXPECT_TRUE(t.FileExists("empty-json"));
             EXPECT_EQ(t.FileBytes("null-json"), QByteArray("null"));
         }},
        {"two threads writing one key apply one after the other",
         [](CloudCacheStoreTest& t, DataRepository& r) {
             auto stream = Shared::Types::Reactive::ReplaySubject<Statistics>::Create(
                 Shared::Types::Reactive::ReplayMode::All);
             Recorder<Statistics> pushed(stream);
             // Each thread assigns its own task variable, and both are joined before the tasks are
             // waited on. Waiting earlier would read a variable that the thread may still be
             // writing.
             Shared::Types::Async::SharedTask<void> first, second;
             std::thread a([&] { first = r.SetDataAndFire(QStringLiteral("shared-key"), t.Stats(5), stream, false); });
             std::thread b([&] { second = r.SetDataAndFire(QStringLiteral("shared-key"), t.Stats(5), stream, false); });
             a.join();
             b.join();
             t.Wait(first);
             t.Wait(second);
             // Both writes carry the same record. If comparing and writing were not one step under
             // the key, both could find the file missing and both would push, giving 2.
             EXPECT_EQ(pushed.Count(), 1u) << "the second write compares against the first one's result";
         }},
        {"keys are file names as they stand",
         [](CloudCacheStoreTest& t, DataRepository& r) {
             // The byte form stores the content with nothing around it, and the key
             // "t1-template.pdf" is the file's name with no extension or prefix added.
             t.Wait(r.SetByteData(CacheKeyFactory::CreateDocumentTemplateKey("t1"), "pdf"));
             EXPECT_EQ(t.FileBytes("t1-template.pdf"), QByteArray("pdf"));
             EXPECT_EQ(DataRepository::GetKey("d", "3"), QStringLiteral("d3"));
             EXPECT_EQ(DataRepository::GetCombinedKey("d", "p"), QStringLiteral("d-p-combined"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Check(*this, *Repository);
    }
}

// Pins the order in which missing arguments are reported, which is not the parameter order: the
// root folder comes first in the parameter list, yet the state is the first to be named.
TEST_F(CloudCacheStoreTest, TheConstructorNamesTheFirstMissingArgument)
{
    // The flags say which arguments are given, in the order state, root, settings. Each row
    // supplies one more than the row before it, so the name expected is the first one still
    // missing.
    const std::tuple<bool, bool, bool, const char*> rows[] = {
        {false, false, false, "appCloudState"},
        {true, false, false, "rootFolder"},
        {true, true, false, "appSettings"},
    };
    // The thrown name is compared, not just the exception type, since the same type is expected
    // for each of the three arguments.
    for (const auto& [state, root, settings, name] : rows) {
        try {
            DataRepository repository(root ? Root : nullptr, state ? State : nullptr, settings ? Settings : nullptr);
            ADD_FAILURE() << "no error for " << name;
        } catch (const Shared::Diagnostics::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), QString::fromLatin1(name));
        }
    }
}

// These strings are names on disk. Changing one makes the store look for another file, and what
// was cached under the old name is no longer found.
TEST_F(CloudCacheStoreTest, EveryKeyHasItsShape)
{
    // The underscore forms escape punctuation within an id, so "d-1" becomes "d%2D1" and "p.2"
    // becomes "p%2E2". The legacy forms put the kind last and join with dashes; LegacyKeyOf turns
    // the one into the other, as from "hash_D_P" to "D-P-hash". The odd spelling of the pending
    // uploads key is part of the stored name and has to stay.
    const std::pair<QString, const char*> keys[] = {
        {CacheKeyFactory::CreateAnnotationKey("D", "P"), "annotations_D_P"},
        {CacheKeyFactory::CreateHashKey("D", "P"), "hash_D_P"},
        {CacheKeyFactory::CreatePendingCommandsKey("D", "P"), "commands_D_P"},
        {CacheKeyFactory::CreatePendingCommandsKey("d-1", "p.2"), "commands_d%2D1_p%2E2"},
        {CacheKeyFactory::CreateLegacyPendingCommandsKey("D", "P"), "D-P-commands"},
        {CacheKeyFactory::CreatePendingResourcesKey("D", "P"), "resources_D_P"},
        {CacheKeyFactory::CreateCalibrationKey("D", "P"), "calibration_D_P"},
        {CacheKeyFactory::CreatePendingCalibrationCommandKey("D", "P"), "calibrationcommand_D_P"},
        {CacheKeyFactory::CreateLegacyPageIdsName("D", "P"), "D-P"},
        {CacheKeyFactory::LegacyKeyOf(CacheKeyFactory::CreateHashKey("D", "P")), "D-P-hash"},
        {CacheKeyFactory::LegacyKeyOf(CacheKeyFactory::CreatePendingResourcesKey("D", "P")), "D-P-resources"},
        {CacheKeyFactory::LegacyKeyOf(CacheKeyFactory::CreateCalibrationKey("D", "P")), "D-P-calibration"},
        {CacheKeyFactory::CreateDocumentKey("D"), "D-doc"},
        {CacheKeyFactory::CreateDocumentPdfKey("D"), "D-pdf"},
        {CacheKeyFactory::CreateDocumentThumbnailKey("D"), "D-thumbnail"},
        {CacheKeyFactory::CreateResourceKey("R"), "R-resource"},
        {CacheKeyFactory::CreateUserProfileKey("U"), "user-U-profile"},
        {CacheKeyFactory::CreateDocumentUserProfileKey("D", "U"), "documentuserprofile_D_U"},
        {CacheKeyFactory::CreateLegacyDocumentUserProfileKey("D", "U"), "document-D-user-U-profile"},
        {CacheKeyFactory::CreateBookmarkKey("D"), "D-bookmarks"},
        {CacheKeyFactory::CreatePendingBookmarksCommandsKey("D"), "D-bookmarks-commands"},
        {CacheKeyFactory::CreateUserStatisticsKey(), "user-statistics"},
        {CacheKeyFactory::CreateDocumentTemplateKey("T"), "T-template.pdf"},
        {CacheKeyFactory::CreateDocumentTemplateThumbnailKey("T"), "templatethumbnail_T"},
        {CacheKeyFactory::CreateLegacyDocumentTemplateThumbnailKey("T"), "T-template-thumbnail"},
        {DataRepository::_pendingUploadsKey, "PendingUplaods"},
    };
    for (const auto& [key, expected] : keys)
        EXPECT_EQ(key, QString::fromLatin1(expected));
}

// Checks both halves of a refusal: the call throws, and the folder tree is the same afterwards as
// before.
TEST_F(CloudCacheStoreTest, AnIdThatWouldLeaveTheUsersFolderIsRefusedBeforeAnyFileIsTouched)
{
    // Gives user-a's folder a real file first, so the listing is not empty and the later reads of
    // "seed" can fail for no reason but the user's name.
    Wait(Repository->SetByteData(QStringLiteral("seed"), "x"));
    const QStringList before = AllFiles();
    // The cases cover an empty name, bare separators of both kinds, a climb out of the folder with
    // either separator, a single NUL character, which is not the same as an empty string, and an
    // absolute path.
    const QString bad[] = {QString(), QStringLiteral("/"), QStringLiteral("\\"), QStringLiteral(".."),
                           QStringLiteral("../user-b/x"), QStringLiteral("a\\..\\b"), QString(QChar(0)),
                           QStringLiteral("/etc/passwd")};
    for (const QString& id : bad) {
        SCOPED_TRACE(id.toStdString());
        // Keys built from the id: the id itself where it is the whole key.
        EXPECT_THROW(Wait(Repository->GetByteData(id)), ArgumentException);
        EXPECT_THROW(Wait(Repository->SetByteData(id, "evil")), ArgumentException);
        // The empty id and ".." are left out here because these calls add text to the id. An id of
        // ".." gives "..-doc", which is an ordinary file name, whereas a separator or a NUL stays
        // harmful wherever it stands in the key.
        if (id.contains(QLatin1Char('/')) || id.contains(QLatin1Char('\\')) || id.contains(QChar(0))) {
            EXPECT_THROW(Wait(Repository->SetResource(id, "evil")), ArgumentException);
            EXPECT_THROW(Wait(Repository->GetDocument(id)), ArgumentException);
            EXPECT_THROW(Wait(Repository->SetHash(id, QStringLiteral("p"), QStringLiteral("h"))), ArgumentException);
            EXPECT_THROW(Wait(Repository->SetPdf(id, Shared::Services::Storage::ByteStream::FromBytes("x"))),
                         ArgumentException);
        }
    }
    // The user id names the folder: it is held to the same rule.
    for (const QString& user : {QStringLiteral(".."), QStringLiteral("../outside"), QStringLiteral("a/b")}) {
        // The key "seed" is valid in itself, so the exceptions below can come from nothing but the
        // folder name made from the user id.
        State->SetUser(user);
        EXPECT_THROW(Wait(Repository->GetByteData(QStringLiteral("seed"))), ArgumentException);
        EXPECT_THROW(Wait(Repository->SetByteData(QStringLiteral("seed"), "evil")), ArgumentException);
    }
    // Compares names, not contents. Since the listing starts above the cache folder, a file or
    // folder made by "../outside" would appear in it.
    EXPECT_EQ(AllFiles(), before);
}

// Follows a damaged list through its whole course: it is set aside under another name, reads as
// absent, is reported one time, and is then replaced by a normal write.
TEST_F(CloudCacheStoreTest, ATruncatedFileIsKeptAsideOnceAndReadsAsAbsent)
{
    Kestrova::Shared::Diagnostics::Logging::Testing::RecordingLoggingService* sink = nullptr;
    auto recording = std::make_shared<Kestrova::Shared::Diagnostics::Logging::Testing::RecordingLoggingService>();
    sink = recording.get();
    // The logger is shared by the whole process, so the recording sink is detached again at the
    // end; otherwise it would go on collecting entries from later tests.
    Kestrova::Shared::Diagnostics::Logging::Logger::Attach(recording);

    Wait(Repository->SetDocuments({Entry("d1", "One"), Entry("d2", "Two")}));
    const QByteArray whole = FileBytes("Documents");
    // Half of a JSON array lacks its closing bracket, so it cannot parse. This stands for a write
    // that was cut short.
    PutFile("Documents", whole.left(whole.size() / 2));

    auto stream = Wait(Repository->GetDocuments());
    // The event itself is present and its list has no value. That is how followers tell "nothing
    // cached" from a cached list that is empty.
    ASSERT_NE(stream->KeptValues().back(), nullptr);
    EXPECT_FALSE(stream->KeptValues().back()->List.has_value());
    // The damaged bytes must survive unchanged under the new name, and the old name must be free,
    // or the next read would meet the same damage again.
    EXPECT_EQ(FileBytes("Documents.corrupt"), whole.left(whole.size() / 2));
    EXPECT_FALSE(FileExists("Documents"));
    // Read again: absent, and nothing more is logged or kept.
    Wait(Repository->GetDocuments());
    EXPECT_FALSE(FileExists("Documents.corrupt2"));
    int errors = 0;
    // Counts each error in the log, whatever its source, so any unrelated error raised during the
    // test would fail it too.
    for (const auto& entry : sink->Entries)
        errors += entry.Level == Kestrova::Shared::Diagnostics::Logging::SeverityLevel::Error ? 1 : 0;
    EXPECT_EQ(errors, 1);
    // The service's list comes down again and is stored as usual.
    Wait(Repository->SetDocuments({Entry("d3", "Three")}));
    EXPECT_EQ(Ids(Wait(Repository->GetDocumentsData())), QStringList{"d3"});
    Kestrova::Shared::Diagnostics::Logging::Logger::Detach(recording);
}

// Covers followed and unfollowed streams through two changes, user-a to user-b and then to signed
// out. Each stream must move to the new user's data without its follower asking again.
TEST_F(CloudCacheStoreTest, AUserSwitchAndASignOutPushTheNewUsersDataIntoTheStreams)
{
    // user-a's data, read into the streams; user-b's written beside it.
    Wait(Repository->SetDocuments({Entry("a1", "Mine")}));
    Data::DocumentDto recordA;
    recordA.Id = QStringLiteral("shared");
    recordA.Title = QStringLiteral("A's copy");
    Wait(Repository->SetDocument(recordA));
    Data::DocumentDto otherA;
    otherA.Id = QStringLiteral("other");
    otherA.Title = QStringLiteral("A's other");
    Wait(Repository->SetDocument(otherA));
    Wait(Repository->SetRecentDocuments({Data::RecentDocumentDto{QStringLiteral("Mine"), {}, {}, "a1"}}));
    Wait(Repository->SetUserStatistics(Stats(1)));
    Wait(Repository->AddPendingUpload(Data::PendingUploadDto{"p", "a1", {}}));
    // Written as raw JSON instead of through the store, which also fixes the format on disk: lists
    // are arrays, records are objects, and the names are in camel case. There is no pending
    // uploads file for user-b.
    PutFile("Documents", R"([{"id": "b1", "title": "Theirs"}])", "user-b");
    PutFile("shared-doc", R"({"id": "shared", "title": "B's copy"})", "user-b");
    PutFile("RecentDocuments", R"([{"id": "b1", "title": "Theirs"}])", "user-b");
    PutFile("user-statistics", R"({"totalDocuments": 7})", "user-b");

    // A new recorder receives the stream's kept value at once, which is why the last values can be
    // checked below without waiting.
    Recorder<DocumentListEvent> documents(Wait(Repository->GetDocuments()));
    Recorder<CachedDocument> record(Wait(Repository->GetDocument("shared")));
    auto unfollowed = Wait(Repository->GetDocument("other"));
    Recorder<CachedRecentDocuments> recent(Wait(Repository->GetRecentDocuments()));
    Recorder<PendingUploadList> uploads(Wait(Repository->GetPendingUploads()));
    Recorder<CachedUserStatistics> statistics(Wait(Repository->GetUserStatistics()));
    ASSERT_EQ(Ids(documents.Last()->List), QStringList{"a1"});
    ASSERT_EQ(record.Last()->Title, QStringLiteral("A's copy"));
    ASSERT_EQ(uploads.Last().size(), 1);
    // Taken before the recorders are cleared, because clearing sets the count back to zero. It is
    // checked near the end to show that user-a's statistics had really arrived.
    const std::size_t statisticsBefore = statistics.Count();
    // From here the counts cover the switch alone, so a count of 1 means one announcement for each
    // stream, neither lost nor doubled.
    documents.Clear();
    record.Clear();
    recent.Clear();
    uploads.Clear();
    statistics.Clear();

    State->SetUser(QStringLiteral("user-b"));
    // Waits on the statistics alone and then checks the other streams at once. The test thus
    // relies on the statistics being the last of these to be announced; a changed order in the
    // reload would make the checks below run too early.
    ASSERT_TRUE(WaitUntil([&] { return statistics.Count() == 1; }));
    ASSERT_EQ(documents.Count(), 1u);
    // A full list, not a change to the old one. Sent as additions, it would leave "a1" standing in
    // a follower's list beside "b1".
    EXPECT_TRUE(documents.Last()->First);
    EXPECT_EQ(Ids(documents.Last()->List), QStringList{"b1"});
    ASSERT_EQ(record.Count(), 1u);
    EXPECT_EQ(record.Last()->Title, QStringLiteral("B's copy"));
    ASSERT_EQ(recent.Count(), 1u);
    EXPECT_EQ(recent.Last()->first().Id, QStringLiteral("b1"));
    ASSERT_EQ(uploads.Count(), 1u);
    EXPECT_TRUE(uploads.Last().isEmpty()) << "the pending list is not read on a switch";
    EXPECT_EQ(statistics.Last()->TotalDocuments, 7);
    // A stream nobody follows is handed out again as it is: it must not keep user-a's record.
    ASSERT_FALSE(unfollowed->KeptValues().empty());
    EXPECT_EQ(unfollowed->KeptValues().back(), nullptr);
    // The next operation works in user-b's folder; user-a's files stay.
    Wait(Repository->SetThumbnail("b1", "png"));
    EXPECT_EQ(FileBytes("b1-thumbnail", "user-b"), QByteArray("png"));
    EXPECT_TRUE(FileExists("Documents", "user-a"));

    documents.Clear();
    record.Clear();
    recent.Clear();
    uploads.Clear();
    statistics.Clear();
    // An empty user id means signed out. The document list then comes as an event without a list,
    // the pending uploads as an empty list, and the record, recent documents and statistics as
    // null.
    State->SetUser(QString());
    ASSERT_TRUE(WaitUntil([&] { return statistics.Count() == 1; }));
    ASSERT_EQ(documents.Count(), 1u);
    EXPECT_FALSE(documents.Last()->List.has_value());
    EXPECT_EQ(record.Last(), nullptr);
    EXPECT_EQ(recent.Last(), nullptr);
    EXPECT_TRUE(uploads.Last().isEmpty());
    EXPECT_EQ(statistics.Last(), nullptr);
    EXPECT_GE(statisticsBefore, 1u);
    // The thumbnail was stored for user-b, so it must not be found once nobody is signed in.
    EXPECT_FALSE(Wait(Repository->HasThumbnail("b1")));

    // A property of another name reloads nothing.
    State->PropertyChanged.Raise(QStringLiteral("AnnotationProcessingVersion"));
    // Waiting for another store operation gives a reload, had the property started one, its turn
    // before the count is checked. The count is still the 1 from the sign-out.
    Wait(Repository->HasThumbnail("b1"));
    EXPECT_EQ(documents.Count(), 1u);
}

// The list a follower ends with, applied as the home screen applies events.
QStringList FoldedIds(const std::vector<DocumentListEvent>& events)
{
    QStringList ids;
    for (const auto& event : events) {
        if (!event)
            continue;
        if (event->First) {
            ids = CloudCacheFixture::Ids(event->List);
            continue;
        }
        if (event->Added)
            for (const auto& entry : *event->Added)
                ids.append(entry.Id);
        // Removals are applied after additions, so an id that stands in both parts of one event
        // ends up removed.
        if (event->Removed)
            for (const auto& entry : *event->Removed)
                ids.removeAll(entry.Id);
    }
    return ids;
}

// Forces the bad moment instead of hoping for it: the gate stops the reload inside the store while
// a write for the new user is queued behind it.
TEST_F(CloudCacheStoreTest, TheReloadOnAUserSwitchNeverAnnouncesItsListAfterTheNewUsersListWrittenMeanwhile)
{
    // Wraps the real root and holds back the opening of user-b's folder until Open is called. Work
    // in user-a's folder, as in the setup below, passes straight through.
    auto gated = std::make_shared<Testing::GatedFolder>(Root, QStringLiteral("user-b"));
    auto repository = std::make_shared<DataRepository>(gated, State, Settings);
    Wait(repository->SetDocuments({Entry("a1", "Mine")}));
    Recorder<DocumentListEvent> documents(Wait(repository->GetDocuments()));

    // The reload holds the store while it opens user-b's folder; the first
    // list fetched for user-b waits behind it.
    State->SetUser(QStringLiteral("user-b"));
    ASSERT_TRUE(WaitUntil([&] { return gated->Waiting(); }));
    // Started but not waited for: it cannot finish while the reload holds the store, so waiting
    // here, before the gate opens, would hang the test.
    auto writing = repository->SetDocuments({Entry("b1", "Theirs")});
    gated->Open();
    Wait(writing);
    // The write's task may complete before both announcements have reached the recorder. The wait
    // is therefore for the events themselves: an addition that is not a full list, and a full list
    // without "a1".
    ASSERT_TRUE(WaitUntil([&] {
        const auto values = documents.Values();
        return std::any_of(values.begin(), values.end(), [](const DocumentListEvent& e) {
            return e && !e->First && e->Added && !e->Added->isEmpty();
        }) && std::any_of(values.begin(), values.end(), [](const DocumentListEvent& e) {
            return e && e->First && !Ids(e->List).contains(QStringLiteral("a1"));
        });
    }));
    EXPECT_EQ(FoldedIds(documents.Values()), QStringList{"b1"});
    // The stream's kept value must agree with the folded events, since a follower who subscribes
    // later sees that value and not the history.
    EXPECT_EQ(Ids(Wait(repository->GetDocuments())->KeptValues().back()->List), QStringList{"b1"});
}

// A write made while the reload's announcements are on their way: the reload
// read the new user's templates, recent documents and signatures before the
// write, so announcing them after the write's own announcement left each
// follower with the older value. The reload is held at its first
// announcement by a follower of the document list.
TEST_F(CloudCacheStoreTest, AWriteWhileTheReloadAnnouncesIsNeverFollowedByTheReloadsOlderValues)
{
    Recorder<DocumentTemplatesEvent> templates(Wait(Repository->GetDocumentTemplates()));
    Recorder<CachedRecentDocuments> recent(Wait(Repository->GetRecentDocuments()));
    Recorder<QList<Data::User::UserSignatureDto>> signatures(Wait(Repository->GetUserSignatures()));
    // Keeps the holder from blocking on events that arrive before the switch, such as the kept
    // list delivered when it subscribes on this thread.
    std::atomic<bool> armed{false};
    std::atomic<bool> holding{false};
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto holder = Wait(Repository->GetDocuments())->Subscribe([&](const DocumentListEvent& event) {
        if (!armed || !event || !event->First)
            return;
        // Disarmed before it blocks, so that just one announcement is held and later ones pass
        // through.
        armed = false;
        holding = true;
        released.wait();
    });
    templates.Clear();
    recent.Clear();
    signatures.Clear();

    // The switch comes from another thread, as the sign-in's does, so the
    // held announcement blocks that thread and not the test's.
    armed = true;
    std::thread switching([&] { State->SetUser(QStringLiteral("user-b")); });
    // Kept in a variable and asserted further down. Leaving the test here would destroy a thread
    // that has not been joined, which ends the process, and the held follower would never be
    // released.
    const bool held = WaitUntil([&] { return holding.load(); });
    Data::Document::DocumentTemplateDto mine;
    mine.Id = QStringLiteral("t1");
    mine.Name = QStringLiteral("Bob's grid");
    Data::User::UserSignatureDto signature;
    signature.Id = QStringLiteral("s1");
    // The array deduces a single element type, so the three setters must return the same kind of
    // task. None is waited for yet; whether they finish while the reload is held is the point in
    // question.
    auto writes = std::array{Repository->SetDocumentTemplates({mine}),
                             Repository->SetRecentDocuments({Data::RecentDocumentDto{QStringLiteral("Theirs"), {}, {}, "b1"}}),
                             Repository->SetUserSignatures({signature})};
    // A write must not wait for a follower of another stream.
    const bool written = held && WaitUntil([&] {
        return std::all_of(writes.begin(), writes.end(), [](const auto& w) { return w.IsCompleted(); });
    });
    // The order matters: the follower must be released before the join, because the switching
    // thread is blocked inside it, and both must come before the assertions that can leave the
    // test.
    release.set_value();
    switching.join();
    ASSERT_TRUE(held);
    EXPECT_TRUE(written) << "a write waited for the reload's announcement";
    for (auto& write : writes)
        Wait(write);

    // Both the reload's value and the write's arrive; the write's comes last.
    ASSERT_TRUE(WaitUntil([&] { return templates.Count() >= 2 && recent.Count() >= 2 && signatures.Count() >= 2; }));
    const auto events = templates.Values();
    ASSERT_TRUE(events.front() && events.front()->First) << "the reload's list comes first";
    EXPECT_FALSE(events.front()->List.has_value() && !events.front()->List->isEmpty());
    // The last event must carry the written template. If the reload announced after the write, the
    // last event would be user-b's list as it was before the write, without "t1".
    ASSERT_TRUE(events.back() && events.back()->List.has_value());
    ASSERT_EQ(events.back()->List->size(), 1);
    EXPECT_EQ(events.back()->List->first()->Id, QStringLiteral("t1"));
    ASSERT_TRUE(recent.Last());
    EXPECT_EQ(recent.Last()->first().Id, QStringLiteral("b1"));
    ASSERT_EQ(signatures.Last().size(), 1);
    EXPECT_EQ(signatures.Last().first().Id, QStringLiteral("s1"));
}

// The page and document streams are handed out again without a read: each
// must carry the new user's data after a switch, followed or not.
TEST_F(CloudCacheStoreTest, AUserSwitchLeavesNoneOfThePreviousUsersAnnotationsCalibrationBookmarksOrTemplates)
{
    // An annotation record takes the default font family.
    Shared::Document::TextStyle::SetDefaultTextStyles(QStringLiteral("Kestrova Sans"), QStringLiteral("KestrovaSans"));
    const auto annotation = [](const QString& id) {
        Data::AnnotationDto value;
        value.AnnotationId = id;
        value.LastEdited = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
        return value;
    };
    const auto bookmark = [](const QString& id) {
        Data::BookmarkDto value;
        value.Id = id;
        value.Title = id;
        return value;
    };
    const auto pageTemplate = [](const QString& id) {
        Data::Document::DocumentTemplateDto value;
        value.Id = id;
        value.Name = id;
        return value;
    };
    // Set for user-a alone. With no calibration file for user-b, the switch has to turn the value
    // into null and not leave the old scale in place.
    Data::CalibrationDto calibration;
    calibration.FromValue = 2;
    calibration.ToValue = 3;

    // user-b's files, written by a repository of its own over the same folder.
    auto otherState = std::make_shared<Testing::TestCloudState>();
    otherState->SetUser(QStringLiteral("user-b"));
    auto writer = std::make_shared<DataRepository>(Root, otherState, Settings);
    Wait(writer->SetAnnotations("d", "p", {annotation("b-ink")}));
    Wait(writer->SetBookmarks("d", {bookmark("b-mark")}));
    Wait(writer->SetDocumentTemplates({pageTemplate("b-template")}));

    Wait(Repository->SetAnnotations("d", "p", {annotation("a-ink")}));
    // Page "q" exists for user-a and not for user-b, and its stream has no recorder, so a leftover
    // annotation there could come from nobody but user-a.
    Wait(Repository->SetAnnotations("d", "q", {annotation("a-unseen")}));
    Wait(Repository->SetCalibration("d", "p", calibration));
    Wait(Repository->SetBookmarks("d", {bookmark("a-mark")}));
    Wait(Repository->SetDocumentTemplates({pageTemplate("a-template")}));
    Recorder<CachedAnnotations> ink(Wait(Repository->GetAnnotations("d", "p")));
    auto unfollowedInk = Wait(Repository->GetAnnotations("d", "q"));
    Recorder<CachedCalibration> scale(Wait(Repository->GetCalibration("d", "p")));
    Recorder<CachedBookmarks> marks(Wait(Repository->GetBookmarks("d")));
    Recorder<DocumentTemplatesEvent> templates(Wait(Repository->GetDocumentTemplates()));
    // Makes sure user-a's data is in the streams before the switch; otherwise finding nothing of
    // it afterwards would prove nothing.
    ASSERT_EQ(ink.Last()->first().AnnotationId, u"a-ink");
    ASSERT_NE(scale.Last(), nullptr);
    ASSERT_EQ(marks.Last()->first().Id, u"a-mark");
    ASSERT_EQ(templates.Last()->List->first()->Id, u"a-template");

    // The rows run in order, from user-a to user-b and then to signed out. The templates are
    // optional because no list at all and an empty list are different results, whereas annotations
    // and bookmarks simply become empty when nobody is signed in.
    const struct
    {
        const char* name;
        QString user;
        QStringList annotations;
        bool calibrated;
        QStringList bookmarks;
        std::optional<QStringList> templates;
    } rows[] = {
        {"another user", QStringLiteral("user-b"), {"b-ink"}, false, {"b-mark"}, QStringList{"b-template"}},
        {"signed out", QString(), {}, false, {}, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared before each switch, so that the wait below cannot be satisfied by values left
        // over from the row before.
        ink.Clear();
        scale.Clear();
        marks.Clear();
        templates.Clear();
        State->SetUser(row.user);
        ASSERT_TRUE(WaitUntil([&] { return ink.Count() && scale.Count() && marks.Count() && templates.Count(); }));
        QStringList shown;
        for (const auto& value : *ink.Last())
            shown.append(value.AnnotationId);
        EXPECT_EQ(shown, row.annotations);
        EXPECT_TRUE(unfollowedInk->KeptValues().back()->isEmpty()) << "a page nobody follows keeps nothing of user-a";
        EXPECT_EQ(scale.Last() != nullptr, row.calibrated);
        shown.clear();
        for (const auto& value : *marks.Last())
            shown.append(value.Id);
        EXPECT_EQ(shown, row.bookmarks);
        EXPECT_TRUE(templates.Last()->First);
        // Left without a value when the event has no list, so the comparison tells a missing list
        // from an empty one.
        std::optional<QStringList> names;
        if (templates.Last()->List) {
            names.emplace();
            for (const auto& value : *templates.Last()->List)
                names->append(value->Id);
        }
        EXPECT_EQ(names, row.templates);
        // A getter called now hands out the same, current data.
        EXPECT_EQ(Wait(Repository->GetAnnotations("d", "p"))->KeptValues().back()->size(), row.annotations.size());
    }
}

// The first switch fails inside the reload and the second must still work. A lock kept by the
// failed reload would leave the second one waiting for ever, and no event would arrive.
TEST_F(CloudCacheStoreTest, AFailedReloadIsLoggedAndReleasesTheLock)
{
    Recorder<DocumentListEvent> documents(Wait(Repository->GetDocuments()));
    documents.Clear();
    State->SetUser(QStringLiteral(".."));   // refused as a folder name inside the reload
    State->SetUser(QStringLiteral("user-a"));
    // Expects exactly one event: the refused name announces nothing, and the return to user-a
    // announces its list, which has no value because nothing was stored.
    ASSERT_TRUE(WaitUntil([&] { return documents.Count() == 1; }));
    EXPECT_FALSE(documents.Last()->List.has_value());
    // An ordinary operation has to get through too, which shows that the store is free after both
    // reloads.
    EXPECT_FALSE(Wait(Repository->HasPdf("d")));
}

// Times counted from the start: set at 0, read at 4 minutes, still there at 8, gone at 9 minutes
// and 1 second. Without the renewal by the read, the entry would have run out at 5 and the check
// at 8 would fail.
TEST_F(CloudCacheStoreTest, CombinedListsExpireFiveMinutesAfterTheirLastUse)
{
    auto time = std::make_shared<Shared::Types::Async::VirtualTimeSource>();
    // The clock is shared by the process, so the previous one is kept and put back at the end. It
    // is replaced before the repository is made, so that the cache's timing runs on virtual time
    // from the start.
    auto previous = Shared::Types::Async::TimeSource::SetCurrent(time);
    {
        auto repository = std::make_shared<DataRepository>(Root, State, Settings);
        auto& cache = repository->CombinedCache();
        cache.Set(DataRepository::GetCombinedKey("d", "p"), 42);
        time->Advance(4min);
        ASSERT_TRUE(cache.Get(DataRepository::GetCombinedKey("d", "p")).has_value());   // use renews it
        time->Advance(4min);
        EXPECT_EQ(cache.Count(), 1);
        time->Advance(1min + 1s);   // five minutes unused: the scan drops it
        EXPECT_EQ(cache.Count(), 0);
    }
    Shared::Types::Async::TimeSource::SetCurrent(previous);
}

// A separate process rewrites the list again and again and is killed without warning. Whatever
// moment the kill hits, the file must hold one complete version, the old or the new.
TEST_F(CloudCacheStoreTest, AWriterKilledWhileRewritingAListLeavesOneWholeVersion)
{
    // fork and exec by hand: the sanitizer's fork handling stays sound,
    // where a vfork-like spawn would mark this process as the child.
    const QByteArray program = QByteArrayLiteral(KV_CLOUD_CACHE_WRITER);
    // The local strings own the bytes that the argument array points to, so they must live until
    // the child has been started.
    const QByteArray folder = CachePath().toLocal8Bit();
    // About 10 MB per version.
    std::array<char*, 5> arguments{const_cast<char*>(program.constData()), const_cast<char*>(folder.constData()),
                                   const_cast<char*>("100"), const_cast<char*>("2000"), nullptr};
    int output[2];
    ASSERT_EQ(::pipe(output), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Between fork and exec the child makes nothing but plain system calls, because a lock held by
    // another thread of the parent would stay locked in the copy. If exec fails it leaves through
    // _exit, which skips the parent's exit handlers and the rest of the test run.
    if (child == 0) {
        ::dup2(output[1], STDOUT_FILENO);
        ::close(output[0]);
        ::close(output[1]);
        ::execv(arguments[0], arguments.data());
        ::_exit(127);
    }
    ::close(output[1]);
    // The stream takes over the descriptor, so the later fclose closes it too. The parent has
    // already closed its own write end; with that still open, reading would never reach the end of
    // the file if the child died early.
    FILE* lines = ::fdopen(output[0], "r");
    ASSERT_NE(lines, nullptr);
    // Holds the number in the last line read, not a count of lines. Reading stops once it reaches
    // 3, so earlier versions have been replaced before the kill.
    int written = 0;
    char line[64];
    while (written < 3 && std::fgets(line, sizeof line, lines))
        std::sscanf(line, "wrote %d", &written);
    ::kill(child, SIGKILL);
    // The status tells a killed writer from one that ended by itself, in which case the test would
    // have interrupted nothing.
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    std::fclose(lines);
    ASSERT_GE(written, 3) << "the writer stopped early";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended before it was killed";

    const auto list = Wait(Repository->GetDocumentsData());
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 2000);
    // Guards the test's own strength: with a small file a write would be over almost at once, and
    // the kill would hardly ever fall into the middle of one.
    EXPECT_GT(FileBytes("Documents").size(), 9'000'000);
    // The writer gives the entries of one version the same title, so a single different title
    // would reveal a file mixed from two versions.
    const QString version = list->first().Title;
    for (const auto& entry : *list)
        ASSERT_EQ(entry.Title, version);
    // The number follows the title's first eight characters. The file may be newer than the last
    // line read but not older: after "wrote 3", version 3 or 5 is fine, while version 2 would mean
    // that a finished write was lost.
    EXPECT_GE(version.mid(8).toInt(), written);
    EXPECT_FALSE(FileExists("Documents.corrupt"));
}

// Fills one user's folder with a small, readable set of files and keeps them as test artifacts, so
// that the format on disk can be looked at by eye.
TEST_F(CloudCacheStoreTest, OneUsersCacheFilesAreKeptForAPersonToRead)
{
    auto entry = Entry("doc-1", "Quarterly report");
    entry.Tags = {QStringLiteral("finance")};
    // An empty list, not a null pointer, so the kept file shows how a list that is present but has
    // no entries is written.
    entry.RecentUserActivityFrom = std::make_shared<QList<Data::DocumentUserDto>>();
    Wait(Repository->SetDocuments({entry, Entry("doc-2", "Site plan")}));
    Data::DocumentDto record;
    record.Id = QStringLiteral("doc-1");
    record.Title = QStringLiteral("Quarterly report");
    record.Users = {Data::DocumentUserDto{QStringLiteral("user-a"), Enumerations::UserRole::Owner, {}, {}, {}, {}}};
    Wait(Repository->SetDocument(record));
    Wait(Repository->AddPendingUpload(Data::PendingUploadDto{"page-1", "doc-1", {}}));
    Wait(Repository->SetHash("doc-1", "page-1", "c0ffee"));
    const QString folder = QStringLiteral(KV_TEST_ARTIFACTS "/cloud-cache");
    // Goes by what is in the folder instead of a fixed list of names, so a file that a later
    // version of this setup adds is kept as well.
    for (const QString& name : QDir(CachePath() + QStringLiteral("/user-a")).entryList(QDir::Files))
        EXPECT_TRUE(Kestrova::Testing::KeepArtifact(FilePath(name), folder, name)) << name.toStdString();
    QFile kept(folder + QStringLiteral("/Documents"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // With exceptions turned off, broken JSON gives a discarded value that is not an array, so it
    // fails this expectation instead of throwing out of the test.
    EXPECT_TRUE(nlohmann::json::parse(kept.readAll().toStdString(), nullptr, false).is_array());
}

} // namespace cloud_cache_store_test
} // namespace Kestrova::Cloud::Services
