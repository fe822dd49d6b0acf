/*
 * Builds a DashboardDataService over fake sources and checks how it merges recent local files and
 * cloud documents into one list, and how it handles changes, failures, retries and disposal. A
 * test prepares the fakes, calls Start, waits on WaitForInitialization and then sends changes
 * through recent or repository. Later changes may arrive with a delay, so tests poll with Shows,
 * or process pending events when nothing is expected to change. The list is compared as ids, with
 * cloud entries marked, so both order and origin are checked.
 */
#include "AppStrings.h"
#include "Views/Dashboard/v2/DashboardFakes.h"

#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Views/Dashboard/v2/DashboardDataService.h"
#include "Kv.App/Views/Dashboard/v2/Files/DashboardLocalFileModel.h"
#include "Kv.App/Views/Dashboard/v2/Files/DashboardOnlineFileModel.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dashboard_data_service_test {

using namespace Kestrova;
using Cloud::Data::DocumentMetaDataDto;
using Cloud::Enumerations::UserRole;
using Cloud::Events::DocumentMetaDataEventArgs;
using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;
using Shared::Canvas::Model::Data::Storage::UserPdfFile;
using Views::Dashboard::v2::DashboardDataService;
using Views::Dashboard::v2::Files::DashboardLocalFileModel;
using Views::Dashboard::v2::Files::DashboardOnlineFileModel;

// The title is the id plus ".pdf", the same file name Recent gives a token, so a local file and a
// cloud record can be made to share a name.
DocumentMetaDataDto CloudRecord(const QString& id)
{
    DocumentMetaDataDto record;
    record.Id = id;
    record.Title = id + QStringLiteral(".pdf");
    record.Role = UserRole::Owner;
    record.UserCount = 1;
    return record;
}

// The true flag marks a first event, which replaces the cloud entries. The list is optional:
// nullopt means a first event without a list, which is not the same as one with an empty list.
DocumentMetaDataEventArgs First(std::optional<QList<DocumentMetaDataDto>> list)
{
    DocumentMetaDataEventArgs e(true);
    e.List = std::move(list);
    return e;
}

class DashboardDataServiceTest : public Shared::Diagnostics::Logging::Testing::LoggerFixture
{
protected:
    // The locator is global state and has to be set before Start creates the service and its
    // entries. Members are already constructed when this body runs, so locator is valid here.
    DashboardDataServiceTest()
    {
        Kestrova::Testing::UseAppStrings();
        Services::ServiceLocator::Initialise(locator);
    }
    ~DashboardDataServiceTest() override
    {
        // A test that never called Start has no service. Some tests have already disposed theirs,
        // so Dispose has to bear a second call. It comes before the locator is reset and while the
        // fakes still exist.
        if (service)
            service->Dispose();
        Services::ServiceLocator::ResetForTesting();
    }

    // A recent file on disk under that token.
    void Recent(const QString& token, bool onDisk = true)
    {
        // With onDisk false the token joins the recent list but gets no file, which makes it
        // unresolvable.
        if (onDisk) {
            const QString path = folder.filePath(token + QStringLiteral(".pdf"));
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("%PDF-1.4\n");
            files->Files.insert(token, std::make_shared<Shared::Services::Storage::FileWrapper>(
                                           path, Shared::Services::Storage::StorageType::External));
        }
        recent->Tokens.append(token);
    }

    void Start()
    {
        // Both factories capture this, so the service must not outlive the fixture. Calling Start
        // again replaces the service, and the caller disposes the old one first.
        service = DashboardDataService::Create(
            recent, files, repository, downloads, ui,
            [this](std::shared_ptr<UserPdfFile> file) {
                return std::make_shared<DashboardLocalFileModel>(files, hosts, ui, app, std::move(file));
            },
            [this](DocumentMetaDataDto record) {
                auto entry = DashboardOnlineFileModel::Create(repository, resources,
                                                              std::make_shared<Cloud::Services::DashboardAddresses>(),
                                                              tags, files, ui, settings, cloud, std::move(record));
                // Keeps every cloud entry in the order it was made, even after the service drops
                // it, so a test can examine a discarded one.
                made.append(entry);
                return entry;
            });
    }

    // Local ids and cloud ids as listed, cloud ones marked.
    QStringList Listed() const
    {
        QStringList ids;
        // The prefix keeps a local file and a cloud document with the same id apart.
        for (const auto& entry : service->AllFiles())
            ids << (entry->IsOnline() ? QStringLiteral("cloud:") : QString()) + entry->Id();
        return ids;
    }
    bool Shows(const QStringList& expected) const
    {
        // Returns as soon as the list matches. It therefore proves that a state was reached, not
        // that it lasts; tests that expect no change process events and compare afterwards.
        return QuickWindow::WaitUntil([&] { return Listed() == expected; }, 15000);
    }

    // Order matters in these members: ui takes the address of context, and settings takes paths
    // from folder. Destruction runs backwards, so service goes first, while everything it was
    // given is still alive.
    QObject context;
    QTemporaryDir folder;
    std::shared_ptr<Services::UIThreadService> ui = std::make_shared<Services::UIThreadService>(&context);
    std::shared_ptr<Services::DashboardLocator> locator = std::make_shared<Services::DashboardLocator>();
    std::shared_ptr<Services::DashboardRecentFiles> recent = std::make_shared<Services::DashboardRecentFiles>();
    std::shared_ptr<Services::DashboardFileSystem> files = std::make_shared<Services::DashboardFileSystem>();
    std::shared_ptr<Services::DashboardHosts> hosts = std::make_shared<Services::DashboardHosts>();
    std::shared_ptr<AppData::FakeAppModelApp> app = std::make_shared<AppData::FakeAppModelApp>();
    std::shared_ptr<Cloud::DashboardRepository> repository = std::make_shared<Cloud::DashboardRepository>();
    std::shared_ptr<Cloud::Services::DashboardDownloads> downloads = std::make_shared<Cloud::Services::DashboardDownloads>();
    std::shared_ptr<Services::DashboardResources> resources = std::make_shared<Services::DashboardResources>();
    std::shared_ptr<Views::Dashboard::v2::Tags::RecordingTagService> tags =
        std::make_shared<Views::Dashboard::v2::Tags::RecordingTagService>();
    std::shared_ptr<AppData::Settings::AppSettings> settings = std::make_shared<AppData::Settings::AppSettings>(
        folder.filePath(QStringLiteral("local.json")), folder.filePath(QStringLiteral("roaming.json")));
    std::shared_ptr<Kestrova::Testing::CloudStateStub> cloud =
        std::make_shared<Kestrova::Testing::CloudStateStub>(QStringLiteral("me"));
    std::shared_ptr<Shared::Diagnostics::Logging::Testing::RecordingLoggingService> Sink = AttachSink();
    QList<std::shared_ptr<DashboardOnlineFileModel>> made;
    std::shared_ptr<DashboardDataService> service;
};

TEST_F(DashboardDataServiceTest, NothingAtAllStillCompletes)
{
    Start();
    EXPECT_TRUE(WaitFor(service->WaitForInitialization()));
    EXPECT_EQ(service->AllFiles().Count(), 0);
    EXPECT_EQ(downloads->Types, QList<int>{5}) << "the document list is kept current";
}

TEST_F(DashboardDataServiceTest, AnUnresolvableTokenIsLeftOutAndTheOrderKept)
{
    Recent(QStringLiteral("c"));
    Recent(QStringLiteral("gone"), false);
    Recent(QStringLiteral("a"));
    Recent(QStringLiteral("b"));
    Start();
    ASSERT_TRUE(WaitFor(service->WaitForInitialization()));
    // "gone" stood second, and the others close up behind c without being sorted.
    EXPECT_EQ(Listed(), (QStringList{"c", "a", "b"}));
    EXPECT_TRUE(recent->Tokens.contains(QStringLiteral("gone"))) << "it stays on the recent list";
}

TEST_F(DashboardDataServiceTest, AFirstEventReplacesAndDisposesTheCloudEntriesAndLeavesTheLocalOnes)
{
    Recent(QStringLiteral("a"));
    Recent(QStringLiteral("b"));
    Start();
    ASSERT_TRUE(WaitFor(service->WaitForInitialization()));
    repository->Push(First(QList<DocumentMetaDataDto>{CloudRecord(QStringLiteral("c1")), CloudRecord(QStringLiteral("c2"))}));
    ASSERT_TRUE(Shows({"a", "b", "cloud:c1", "cloud:c2"}));
    // The false flag makes this a change: c3 joins the cloud entries, where a first event would
    // have replaced them.
    DocumentMetaDataEventArgs added(false);
    added.Added = QList<DocumentMetaDataDto>{CloudRecord(QStringLiteral("c3"))};
    repository->Push(added);
    ASSERT_TRUE(Shows({"a", "b", "cloud:c1", "cloud:c2", "cloud:c3"}));

    // Taken before the next first event drops c1. The shared pointer keeps the entry alive, so its
    // name can still be read afterwards.
    const auto old = made.first();
    repository->Push(First(QList<DocumentMetaDataDto>{CloudRecord(QStringLiteral("c4"))}));
    ASSERT_TRUE(Shows({"a", "b", "cloud:c4"}));

    // The dropped entry no longer follows the stream.
    auto renamed = CloudRecord(QStringLiteral("c1"));
    // Same id as the dropped entry but a new title: if that entry still listened, its name would
    // become "Later.pdf".
    renamed.Title = QStringLiteral("Later.pdf");
    DocumentMetaDataEventArgs modified(false);
    modified.Modified = QList<DocumentMetaDataDto>{renamed};
    repository->Push(modified);
    // No visible change is expected to wait for, so pending events are run before the name is
    // checked.
    QuickWindow::ProcessEvents();
    EXPECT_EQ(old->Name(), "c1.pdf");
}

TEST_F(DashboardDataServiceTest, AFirstEventWithoutAListEmptiesTheCloudAndTheNextOneAdds)
{
    Start();
    ASSERT_TRUE(WaitFor(service->WaitForInitialization()));
    repository->Push(First(QList<DocumentMetaDataDto>{CloudRecord(QStringLiteral("c1"))}));
    ASSERT_TRUE(Shows({"cloud:c1"}));
    // Without a list this still counts as the first event: c1 goes and nothing takes its place.
    repository->Push(First(std::nullopt));
    ASSERT_TRUE(Shows({}));
    DocumentMetaDataEventArgs added(false);
    added.Added = QList<DocumentMetaDataDto>{CloudRecord(QStringLiteral("c2"))};
    repository->Push(added);
    ASSERT_TRUE(Shows({"cloud:c2"})) << "handled as a change, not a new first list";
    DocumentMetaDataEventArgs removed(false);
    // The removal carries a freshly made record rather than the one that was added, so the entry
    // is found by what the record says and not by object.
    removed.Removed = QList<DocumentMetaDataDto>{CloudRecord(QStringLiteral("c2"))};
    repository->Push(removed);
    ASSERT_TRUE(Shows({}));
}

TEST_F(DashboardDataServiceTest, ARemovedCloudDocumentsTagsStayedCounted)
{
    Start();
    service->SetTagService(tags);
    ASSERT_TRUE(WaitFor(service->WaitForInitialization()));
    // The empty first list comes first so that the event after it is handled as a change.
    repository->Push(First(QList<DocumentMetaDataDto>{}));
    DocumentMetaDataEventArgs added(false);
    auto record = CloudRecord(QStringLiteral("c2"));
    record.Tags = QSet<QString>{QStringLiteral("Work")};
    added.Added = QList<DocumentMetaDataDto>{record};
    repository->Push(added);
    ASSERT_TRUE(Shows({"cloud:c2"}));
    // The entry may be listed before its tags are reported, so the report gets a wait of its own.
    // Without it, the check at the end could pass simply because nothing had been reported yet.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return tags->Reported.contains(QStringLiteral("c2")); }, 15000));
    DocumentMetaDataEventArgs removed(false);
    removed.Removed = QList<DocumentMetaDataDto>{CloudRecord(QStringLiteral("c2"))};
    repository->Push(removed);
    ASSERT_TRUE(Shows({}));
    // Checked without another wait: once the list is empty, the report for c2 must already be
    // gone.
    EXPECT_FALSE(tags->Reported.contains(QStringLiteral("c2")));
}

TEST_F(DashboardDataServiceTest, ATokenListedTwiceShowsOnceAndGoesWithIt)
{
    Recent(QStringLiteral("a"));
    Recent(QStringLiteral("a"));
    Recent(QStringLiteral("b"));
    Start();
    ASSERT_TRUE(WaitFor(service->WaitForInitialization()));
    ASSERT_EQ(Listed(), (QStringList{"a", "b"}));
    // The duplicate is the very token the row uses, so taking it off the recent list would remove
    // the file itself.
    EXPECT_TRUE(recent->Removed.isEmpty()) << "the row's own token stays";
    // Dropping the token takes the single row with it, and no second row for a is left behind.
    recent->Change({QStringLiteral("b")});
    EXPECT_TRUE(Shows({"b"}));
}

// Opening a file again from outside remembered it under a new token: one
// row per file, the newest, and the older tokens leave the recent list.
TEST_F(DashboardDataServiceTest, AFileUnderTwoTokensShowsOnceAsItsLatestOpen)
{
    const auto sameFile = [this](const QString& token, const QString& as) {
        // The same file object is stored under both tokens, so the two can be recognised as one
        // file.
        files->Files.insert(token, files->Files.value(as));
        recent->Tokens.append(token);
    };
    Recent(QStringLiteral("newer"));
    sameFile(QStringLiteral("older"), QStringLiteral("newer"));
    Recent(QStringLiteral("other"));
    Start();
    ASSERT_TRUE(WaitFor(service->WaitForInitialization()));
    // The recent list runs from newest to oldest. Its tokens are newer, older and other, so the
    // first token for the file keeps the row and "older" is the one to go.
    EXPECT_EQ(Listed(), (QStringList{"newer", "other"}));
    // The old token may leave the recent list after the load has completed, hence the wait.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return recent->Removed == QStringList{"older"}; }, 15000));
    EXPECT_EQ(recent->Tokens, (QStringList{"newer", "other"}));

    // Opened once more: a third token, at the front of the list.
    sameFile(QStringLiteral("newest"), QStringLiteral("newer"));
    // sameFile put "newest" at the end. It is taken off again so that only the file mapping stays,
    // and the Change below delivers the token at the front, as a new opening would.
    recent->Tokens.removeLast();
    recent->Change({QStringLiteral("newest"), QStringLiteral("newer"), QStringLiteral("other")});
    // The row for "newer" is dropped and the one for "newest" is added at the end, so "other"
    // moves up although the recent list names it last.
    EXPECT_TRUE(Shows({"other", "newest"}));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return recent->Removed.contains(QStringLiteral("newer")); }, 15000));
    EXPECT_EQ(recent->Tokens, (QStringList{"newest", "other"}));
    // Checked again once "newer" has left the recent list, since that removal must not disturb the
    // rows.
    EXPECT_TRUE(Shows({"other", "newest"}));
}

TEST_F(DashboardDataServiceTest, AFileBothLocalAndInTheCloudIsListedTwice)
{
    Recent(QStringLiteral("report"));
    Start();
    ASSERT_TRUE(WaitFor(service->WaitForInitialization()));
    repository->Push(First(QList<DocumentMetaDataDto>{CloudRecord(QStringLiteral("report"))}));
    // Equal ids do not merge the two: the local file and the cloud document each keep a row.
    ASSERT_TRUE(Shows({"report", "cloud:report"}));
    EXPECT_EQ(service->AllFiles()[0]->Name(), service->AllFiles()[1]->Name());

    // Off the recent list: the cloud entry of the same name stays.
    recent->Change({});
    EXPECT_TRUE(Shows({"cloud:report"}));
}

TEST_F(DashboardDataServiceTest, AChangeDuringTheFirstLoadIsKept)
{
    Recent(QStringLiteral("a"));
    Recent(QStringLiteral("b"));
    Recent(QStringLiteral("c"));
    // Holds back the reading of the recent list until the test sets a result, which makes room for
    // a change in the middle of the load.
    recent->Gate = std::make_shared<Shared::Types::Async::TaskCompletionSource<bool>>();
    Start();
    // Waits until the service has really asked for the list; a Change sent earlier would come
    // before the load and not during it.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return recent->Asked.load(); }, 15000));
    // While the list is being read: one file opened, one dropped.
    recent->Change({QStringLiteral("new"), QStringLiteral("a"), QStringLiteral("c")});
    const QString path = folder.filePath(QStringLiteral("new.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
    files->Files.insert(QStringLiteral("new"),
                        std::make_shared<Shared::Services::Storage::FileWrapper>(path, Shared::Services::Storage::StorageType::External));
    // The file for "new" had to be in place before the gate opens, or the token could not be
    // resolved.
    recent->Gate->TrySetResult(true);
    ASSERT_TRUE(WaitFor(service->WaitForInitialization()));
    // The load began with a, b and c. The change takes b away and adds "new" at the end, although
    // the recent list has it in front.
    EXPECT_EQ(Listed(), (QStringList{"a", "c", "new"}));

    // The service has to go on following the recent list after the load, not just replay the
    // change it kept.
    recent->Change({QStringLiteral("a")});
    EXPECT_TRUE(Shows({"a"}));
}

TEST_F(DashboardDataServiceTest, AFailedLoadCompletesAsFailedAndIsLogged)
{
    const struct
    {
        const char* Name;
        bool Recent;
        bool Documents;
        bool Downloads;
    } cases[] = {
        {"recent list", true, false, false},
        {"cloud stream", false, true, false},
        {"download registration", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // All three switches are written in every round, so the failure of the round before is
        // cleared and exactly one source fails.
        recent->Fail = c.Recent;
        repository->FailDocuments = c.Documents;
        downloads->Fail = c.Downloads;
        // Emptied so that a message left by an earlier round cannot satisfy the check.
        Sink->Entries.clear();
        Start();
        // The failure arrives as a false result, not as an exception, whichever of the three
        // sources broke.
        EXPECT_FALSE(WaitFor(service->WaitForInitialization()));
        bool logged = false;
        for (const auto& entry : Sink->Entries)
            logged = logged || (entry.Message + entry.OtherInfo).contains(QStringLiteral("Failed to load the dashboard's files"));
        EXPECT_TRUE(logged);
        // The next round's Start replaces the service, so this one is disposed first. After the
        // last round the fixture disposes it once more.
        service->Dispose();
    }
}

TEST_F(DashboardDataServiceTest, AFailedLoadCanBeTriedAgain)
{
    Recent(QStringLiteral("a"));
    recent->Fail = true;
    Start();
    ASSERT_FALSE(WaitFor(service->WaitForInitialization()));
    // The first wait has already ended in failure, so the outcome of a retry has to be asked for
    // again afterwards.
    service->Retry();
    EXPECT_FALSE(WaitFor(service->WaitForInitialization())) << "still unreadable";
    recent->Fail = false;
    service->Retry();
    ASSERT_TRUE(WaitFor(service->WaitForInitialization()));
    EXPECT_EQ(Listed(), QStringList{"a"});
    // With a good load in place a retry does nothing: the list is compared at once and must be
    // neither emptied nor doubled.
    service->Retry();
    EXPECT_EQ(Listed(), QStringList{"a"}) << "a good load is kept";
    recent->Change({});
    EXPECT_TRUE(Shows({})) << "the second load follows the recent list";
}

TEST_F(DashboardDataServiceTest, DisposingStopsFollowingBothSourcesAndKeepsTheEntries)
{
    Recent(QStringLiteral("a"));
    Start();
    ASSERT_TRUE(WaitFor(service->WaitForInitialization()));
    service->Dispose();
    // The download registration made at the start is given back exactly once.
    EXPECT_EQ(downloads->Releases, 1);
    // Both sources speak after the disposal. The local row must survive an empty recent list, and
    // the cloud record must not appear.
    recent->Change({});
    repository->Push(First(QList<DocumentMetaDataDto>{CloudRecord(QStringLiteral("c1"))}));
    QuickWindow::ProcessEvents();
    EXPECT_EQ(Listed(), QStringList{"a"});
}

TEST_F(DashboardDataServiceTest, AMissingArgumentIsNamed)
{
    try {
        // Only the download service is null. The factories exist just to complete the call. Since
        // the result is not stored, service stays null and the fixture has nothing to dispose.
        DashboardDataService::Create(recent, files, repository, nullptr, ui, [](auto) { return nullptr; },
                                     [](auto) { return nullptr; });
        ADD_FAILURE() << "made";
    } catch (const Shared::Diagnostics::ArgumentNullException& error) {
        // The name is that of the parameter in Create, not of the fixture's downloads member.
        EXPECT_EQ(error.ParamName(), "downloadService");
    }
}

} // namespace dashboard_data_service_test
