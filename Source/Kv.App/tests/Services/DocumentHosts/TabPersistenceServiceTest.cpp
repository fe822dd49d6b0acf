// The tab file: its exact text, how it is read back, and what a failing
// or interrupted write leaves behind.
#include "Services/DocumentHosts/DocumentHostFakes.h"

#include "Kv.App/Services/DocumentHostQueryService.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/NullFileSystemService.h"
#include "Kv.DataModel/Services/Tabs/TabPersistenceService.h"

#include "Kv.Shared.Diagnostics/IOException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services.UI/Storage/FileContent.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"

#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"
#include "KvTesting/StorageTestFolder.h"

#include <QDir>

#include <gtest/gtest.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
namespace Kestrova::Shared::Services::Storage {
namespace tab_persistence_service_test {

// Base for fake folders: each method throws, so a derived fake overrides just the calls a test
// expects, and any other use surfaces as std::logic_error instead of returning a made-up value.
// None of these bodies is a coroutine, so the exception leaves the call itself and no task is ever
// returned.
class UnusedDirectory : public IDirectory
{
public:
    Storage::StorageType StorageType() const override { throw std::logic_error("not used by these tests"); }
    DirectoryItemType ItemType() const override { throw std::logic_error("not used by these tests"); }
    QString Name() const override { throw std::logic_error("not used by these tests"); }
    QString Path() const override { throw std::logic_error("not used by these tests"); }
    QDateTime DateCreated() const override { throw std::logic_error("not used by these tests"); }
    uint64_t AddChanged(std::function<void()> callback) override { throw std::logic_error("not used by these tests"); }
    void RemoveChanged(uint64_t cookie) override { throw std::logic_error("not used by these tests"); }
    Types::Async::SharedTask<std::shared_ptr<IFile>> GetFile(QString name) override { throw std::logic_error("not used by these tests"); }
    Types::Async::SharedTask<std::shared_ptr<IFile>> CreateFile(QString name, CollisionOption option) override { throw std::logic_error("not used by these tests"); }
    Types::Async::SharedTask<bool> Delete(QString name) override { throw std::logic_error("not used by these tests"); }
    Types::Async::SharedTask<int32_t> DeleteAny(QString regexPattern) override { throw std::logic_error("not used by these tests"); }
    Types::Async::SharedTask<bool> Exists(QString name) override { throw std::logic_error("not used by these tests"); }
    Types::Async::SharedTask<std::shared_ptr<IDirectory>> CreateOrOpenDirectory(QString name) override { throw std::logic_error("not used by these tests"); }
    Types::Async::SharedTask<void> Rename(QString newName) override { throw std::logic_error("not used by these tests"); }
    Types::Async::SharedTask<std::vector<std::shared_ptr<IDirectoryItem>>> GetItems() override { throw std::logic_error("not used by these tests"); }
};

// The same scheme for files. A fake built on it has to override every method the code under test
// reaches, including the plain getters such as Name and Path, because those throw as well.
class UnusedFile : public IFile
{
public:
    Storage::StorageType StorageType() const override { throw std::logic_error("not used by these tests"); }
    DirectoryItemType ItemType() const override { throw std::logic_error("not used by these tests"); }
    QString Name() const override { throw std::logic_error("not used by these tests"); }
    QString Path() const override { throw std::logic_error("not used by these tests"); }
    QDateTime DateCreated() const override { throw std::logic_error("not used by these tests"); }
    QString ContentType() const override { throw std::logic_error("not used by these tests"); }
    QString Extension() const override { throw std::logic_error("not used by these tests"); }
    QString FileType() const override { throw std::logic_error("not used by these tests"); }
    bool IsReadOnly() const override { throw std::logic_error("not used by these tests"); }
    Types::Async::SharedTask<uint64_t> GetSize() override { throw std::logic_error("not used by these tests"); }
    Types::Async::SharedTask<QDateTime> GetDateModified() override { throw std::logic_error("not used by these tests"); }
    Types::Async::SharedTask<QDateTime> GetLastAccessed() override { throw std::logic_error("not used by these tests"); }
    Types::Async::SharedTask<FilePropertiesImage> GetImageProperties() override { throw std::logic_error("not used by these tests"); }
    Types::Async::SharedTask<void> SetReadOnlyProperty(bool readOnly) override { throw std::logic_error("not used by these tests"); }
    Types::Async::SharedTask<std::shared_ptr<StreamContainer>> OpenRead() override { throw std::logic_error("not used by these tests"); }
    Types::Async::SharedTask<std::shared_ptr<StreamContainer>> OpenWrite() override { throw std::logic_error("not used by these tests"); }
    Types::Async::SharedTask<QString> ReadText() override { throw std::logic_error("not used by these tests"); }
    Types::Async::SharedTask<void> WriteText(QString text) override { throw std::logic_error("not used by these tests"); }
    Types::Async::SharedTask<void> AppendText(QString text) override { throw std::logic_error("not used by these tests"); }
    Types::Async::SharedTask<void> CopyFrom(std::shared_ptr<ByteStream> source) override { throw std::logic_error("not used by these tests"); }
    Types::Async::SharedTask<void> CopyFrom(std::shared_ptr<IFile> source) override { throw std::logic_error("not used by these tests"); }
    Types::Async::SharedTask<void> CopyTo(std::shared_ptr<ByteStream> destination) override { throw std::logic_error("not used by these tests"); }
    Types::Async::SharedTask<void> CopyTo(std::shared_ptr<IFile> destination, std::stop_token stop) override { throw std::logic_error("not used by these tests"); }
    Types::Async::SharedTask<void> Delete(bool isPermanentDelete = false) override { throw std::logic_error("not used by these tests"); }
    Types::Async::SharedTask<void> Rename(QString newName) override { throw std::logic_error("not used by these tests"); }
};

} // namespace tab_persistence_service_test
} // namespace Kestrova::Shared::Services::Storage
#pragma GCC diagnostic pop

namespace Kestrova::Services {
namespace tab_persistence_service_test {

namespace {

using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::Testing::RecordingLoggingService;
using Shared::Services::Storage::CollisionOption;
using Shared::Services::Storage::DirectoryWrapper;
using Shared::Services::Storage::IDirectory;
using Shared::Services::Storage::IFile;
using Shared::Types::Async::SharedTask;
using Kestrova::Testing::WaitFor;
using Stub = Shared::Canvas::Model::Data::ContextDoc::ContextDocStub;

// Hands one prepared directory to the code under test as both LocalState and LocalVFolder. The
// roaming, temporary and scratch folders are null, so code run against this fake must not use
// them.
class Folders final : public ICommonFolders
{
public:
    explicit Folders(std::shared_ptr<IDirectory> local) : _local(std::move(local)) {}
    // Agrees with the "v2" folder the fixture creates. Nothing here builds a path from the number,
    // since the directory is passed in ready-made.
    uint32_t CurrentVersionVFolder() const override { return 2; }
    std::shared_ptr<IDirectory> LocalState() const override { return _local; }
    std::shared_ptr<IDirectory> RoamingState() const override { return nullptr; }
    std::shared_ptr<IDirectory> TempState() const override { return nullptr; }
    std::shared_ptr<IDirectory> LocalVFolder() const override { return _local; }
    std::shared_ptr<IDirectory> RoamingVFolder() const override { return nullptr; }
    std::shared_ptr<IDirectory> ScratchFolder() const override { return nullptr; }

private:
    std::shared_ptr<IDirectory> _local;
};

// Replaces only AppData of the null file system, which is how a test decides the folder a service
// writes to. The Folders object is built once, so repeated AppData calls return the same instance.
class FolderFileSystem final : public NullFileSystemService
{
public:
    explicit FolderFileSystem(std::shared_ptr<IDirectory> local) : _folders(std::make_shared<Folders>(std::move(local))) {}
    std::shared_ptr<ICommonFolders> AppData() const override { return _folders; }

private:
    std::shared_ptr<ICommonFolders> _folders;
};

// A file whose writes fail: at once, or after half the text reached a
// replacing write (the process dying mid-write).
class BrokenFile final : public Shared::Services::Storage::tab_persistence_service_test::UnusedFile
{
public:
    // With midWrite false WriteText fails before touching the disk; with true it fails halfway
    // through a replacing write to path.
    BrokenFile(QString path, bool midWrite) : _path(std::move(path)), _midWrite(midWrite) {}
    // The co_return at the end makes this a coroutine, so exceptions thrown in the body go to the
    // task's promise rather than straight out of the call, unlike the throwing stubs in the base
    // class.
    SharedTask<void> WriteText(QString text) override
    {
        // Nothing has been opened yet at this point, so this mode stands for a write that is
        // refused outright.
        if (!_midWrite)
            throw Shared::Diagnostics::IOException(QStringLiteral("The disk is full."));
        const QByteArray bytes = text.toUtf8();
        // QSaveFile collects the data in a temporary file and renames it over the target only on
        // commit. The callback throws before any commit, so the half that was written must never
        // show up under _path. The lambda captures bytes by reference and relies on being run
        // before WriteText ends.
        Shared::Services::Storage::FileContent::Replace(
            _path,
            [&](QSaveFile& file) {
                // Integer division: 101 bytes of text would put 50 into the temporary file. The
                // cut is made on the UTF-8 bytes, not on characters.
                file.write(bytes.left(bytes.size() / 2));
                throw std::runtime_error("killed");
            },
            1, 0);
        co_return;
    }

private:
    QString _path;
    bool _midWrite;
};

// Wraps the real test folder so that lookups succeed while files obtained through CreateFile
// cannot be written. The failure is thus confined to the write step of a save.
class BrokenFolder final : public Shared::Services::Storage::tab_persistence_service_test::UnusedDirectory
{
public:
    BrokenFolder(std::shared_ptr<DirectoryWrapper> inner, bool midWrite) : _inner(std::move(inner)), _midWrite(midWrite) {}
    // Forwarded to the real folder, so an existing file is found as usual and comes back as a
    // normal, working file.
    SharedTask<std::shared_ptr<IFile>> GetFile(QString name) override { return _inner->GetFile(std::move(name)); }
    SharedTask<std::shared_ptr<IFile>> CreateFile(QString name, CollisionOption) override
    {
        // The path is built inside the real folder, so the broken write aims at the very file
        // whose old content the test checks afterwards. The collision option is ignored because
        // this fake creates nothing itself.
        co_return std::make_shared<BrokenFile>(_inner->Path() + '/' + name, _midWrite);
    }

private:
    std::shared_ptr<DirectoryWrapper> _inner;
    bool _midWrite;
};

// Gives each test a service over a real folder on disk, with a recorder attached to the logger.
// Tests prepare or inspect the file directly through Put and Content, and drive the service
// through its save and load calls.
class TabPersistenceServiceTest : public Shared::Services::Storage::Testing::StorageTestFolder
{
protected:
    void SetUp() override
    {
        StorageTestFolder::SetUp();
        // Attached before the service is made, so whatever it logs from construction onwards is
        // recorded too.
        Logger::Attach(log);
        // Creates the folder but no tab file, which is the starting state the missing-file test
        // depends on. The folder has to exist for writes, as QSaveFile does not create
        // directories.
        QDir().mkpath(WorkPath("v2"));
        folder = std::make_shared<DirectoryWrapper>(WorkPath("v2"), Shared::Services::Storage::StorageType::LocalState);
        service = Make(folder);
    }
    // The logger is reached through static calls and outlives the test, so the recorder is removed
    // here to keep it from collecting entries of later tests.
    void TearDown() override { Logger::Detach(log); }

    // Builds a service over any directory while sharing the fixture's queries. The write-failure
    // test uses it to put a BrokenFolder in place of the normal one.
    std::shared_ptr<TabPersistenceService> Make(std::shared_ptr<IDirectory> local)
    {
        return std::make_shared<TabPersistenceService>(std::make_shared<FolderFileSystem>(std::move(local)), queries);
    }

    // The window is created with the same collection that queries reads, which is what lets tabs
    // added to it reach SaveLoadedDocuments.
    std::shared_ptr<AppData::Window::AppModelWindow> NewWindow()
    {
        return AppData::Window::AppModelWindow::Create(windows);
    }

    // Makes a host whose document is already loaded, taking name and cloud id from it. The
    // document must not be null; hosts without one are built with MakeHost directly.
    static std::shared_ptr<DocumentHost> HostOf(std::shared_ptr<IDocumentHost::ContextDoc> doc)
    {
        return ::Kestrova::Services::MakeHost(nullptr, doc->DisplayName(), doc->CloudId(), doc);
    }

    // Lies in the directory that folder wraps, so Put and Content see the same file as the
    // service.
    QString FilePath() const { return WorkPath("v2/ActiveDocuments.json"); }

    // Looks for an exact match in either text field of any recorded entry and ignores the rest of
    // the entry. Earlier entries count too, so a test that loops must clear the log before each
    // round.
    bool Logged(const QString& message) const
    {
        return std::any_of(log->Entries.begin(), log->Entries.end(), [&](const auto& entry) {
            return entry.Message == message || entry.OtherInfo == message;
        });
    }

    std::shared_ptr<RecordingLoggingService> log = std::make_shared<RecordingLoggingService>();
    std::shared_ptr<AppData::Window::AppModelWindows> windows = std::make_shared<AppData::Window::AppModelWindows>();
    // Initialised from windows, so it must stay declared after it: members are initialised in
    // declaration order.
    std::shared_ptr<DocumentHostQueryService> queries = std::make_shared<DocumentHostQueryService>(windows);
    std::shared_ptr<DirectoryWrapper> folder;
    std::shared_ptr<TabPersistenceService> service;
    ContextDocs docs;
};

// A fixed moment at UTC+1 (3600 seconds), so At() is 10:20:30+01:00, or 09:20:30 UTC. The explicit
// offset keeps the expected text independent of the time zone of the machine running the tests.
const QDateTime At(int ms = 0)
{
    return QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30, ms), Qt::OffsetFromUTC, 3600);
}

// Pins the file byte for byte: member order, two-space indentation and no newline at the end. Any
// change to the writer's formatting shows up here.
TEST_F(TabPersistenceServiceTest, WritesTheTabsAsIndentedVersion2Text)
{
    // The two stubs complement each other: each optional text is filled in one and empty in the
    // other, and the flags are swapped. The last date has an offset of -5 * 3600 - 1800 = -19800
    // seconds, which must come out as -05:30.
    const QList<Stub> stubs = {
        Stub(false, true, QStringLiteral("token-A"), QUuid::fromString(QStringLiteral("11111111-2222-3333-4444-555555555555")),
             QString(), QStringLiteral("user-1"), QStringLiteral("A.pdf"), At(), At()),
        Stub(true, false, QString(), QUuid::fromString(QStringLiteral("aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee")),
             QStringLiteral("cloud-7"), QString(), QStringLiteral("B"), At(250),
             QDateTime(QDate(2023, 12, 31), QTime(23, 0), Qt::OffsetFromUTC, -5 * 3600 - 1800)),
    };

    WaitFor(service->SaveStubs(stubs));

    // Empty strings become null, and IsOnline follows from the cloud id: true for "cloud-7", false
    // without one. Fractions of a second lose their trailing zeros, so 250 ms is written as .25
    // and 0 ms leaves no fraction at all.
    EXPECT_EQ(Content(FilePath()), QByteArray(R"({
  "Version": 2,
  "Documents": [
    {
      "IsTemporary": false,
      "IsModified": true,
      "SourceFileAccessToken": "token-A",
      "UniqueDocId": "11111111-2222-3333-4444-555555555555",
      "CloudDocId": null,
      "IsOnline": false,
      "UserId": "user-1",
      "DisplayName": "A.pdf",
      "LastAccessed": "2024-03-05T10:20:30+01:00",
      "LastModified": "2024-03-05T10:20:30+01:00"
    },
    {
      "IsTemporary": true,
      "IsModified": false,
      "SourceFileAccessToken": null,
      "UniqueDocId": "aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee",
      "CloudDocId": "cloud-7",
      "IsOnline": true,
      "UserId": null,
      "DisplayName": "B",
      "LastAccessed": "2024-03-05T10:20:30.25+01:00",
      "LastModified": "2023-12-31T23:00:00-05:30"
    }
  ]
})"));
}

// No window exists here, yet the save still writes a complete file, with the empty list kept on
// one line as [].
TEST_F(TabPersistenceServiceTest, WithNoTabsTheFileHoldsAnEmptyList)
{
    WaitFor(service->SaveLoadedDocuments());
    EXPECT_EQ(Content(FilePath()), QByteArray("{\n  \"Version\": 2,\n  \"Documents\": []\n}"));
}

TEST_F(TabPersistenceServiceTest, ReadsNamesWithoutRegardToCaseAndRecomputesIsOnline)
{
    // The first entry claims to be offline although it has a cloud id, and the second claims the
    // opposite, so a reader that trusted the stored flag would fail both checks. "Extra" is an
    // unknown member and must be skipped without failing the load.
    Put(FilePath(), R"({"version": 2, "DOCUMENTS": [
        {"isonline": false, "clouddocid": "cloud-1", "DisplayName": "One", "uniqueDOCid": "11111111-2222-3333-4444-555555555555",
         "lastaccessed": "2024-03-05T10:20:30.1234567+01:00", "Extra": [1, 2]},
        {"IsOnline": true, "CloudDocId": null, "sourcefileaccesstoken": "t-2", "IsModified": true}]})");

    const auto stubs = WaitFor(service->LoadStubs());

    ASSERT_EQ(stubs.size(), 2);
    EXPECT_TRUE(stubs[0].IsOnline);
    EXPECT_EQ(stubs[0].CloudDocId, QStringLiteral("cloud-1"));
    EXPECT_EQ(stubs[0].DisplayName, QStringLiteral("One"));
    EXPECT_EQ(stubs[0].UniqueDocId, QUuid::fromString(QStringLiteral("11111111-2222-3333-4444-555555555555")));
    // Seven fractional digits are more than QDateTime holds: .1234567 comes back as 123 ms. The
    // offset is checked separately because comparing milliseconds since the epoch says nothing
    // about it.
    EXPECT_EQ(stubs[0].LastAccessed.toMSecsSinceEpoch(), At(123).toMSecsSinceEpoch());
    EXPECT_EQ(stubs[0].LastAccessed.offsetFromUtc(), 3600);
    EXPECT_FALSE(stubs[1].IsOnline);
    EXPECT_EQ(stubs[1].SourceFileAccessToken, QStringLiteral("t-2"));
    EXPECT_TRUE(stubs[1].IsModified);
    // Members absent from the file get defaults: a null id, and 1 January of year 1 for a date.
    EXPECT_TRUE(stubs[1].UniqueDocId.isNull());
    EXPECT_EQ(stubs[1].LastModified.date(), QDate(1, 1, 1));
}

// Bad content must neither throw to the caller nor yield a partial list: one faulty tab costs the
// whole file, and the log entry is the only sign of it.
TEST_F(TabPersistenceServiceTest, ABadFileGivesNoTabsAndIsLogged)
{
    struct Case
    {
        const char* name;
        QByteArray text;
    };
    // The cases fail at different depths: text that is not complete JSON, valid JSON with an array
    // at the root, a string where a bool belongs, and a string that is no UUID.
    const Case cases[] = {
        {"truncated", R"({"Version": 2, "Documents": [{"DisplayName": "A")"},
        {"not an object", "[1, 2]"},
        {"wrong member type", R"({"Documents": [{"IsModified": "yes"}]})"},
        {"bad id", R"({"Documents": [{"UniqueDocId": "nope"}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the entry logged for the previous case would satisfy the check for the
        // current one.
        log->Entries.clear();
        Put(FilePath(), c.text);
        EXPECT_TRUE(WaitFor(service->LoadStubs()).isEmpty());
        EXPECT_TRUE(Logged(QStringLiteral("Failed to parse ActiveDocuments.json.")));
    }
}

TEST_F(TabPersistenceServiceTest, AMissingOrEmptyFileGivesNoTabsQuietly)
{
    // Runs before anything has been put on disk, so this is the missing-file case; the next load
    // meets a file of zero bytes.
    EXPECT_TRUE(WaitFor(service->LoadStubs()).isEmpty());
    Put(FilePath(), "");
    EXPECT_TRUE(WaitFor(service->LoadStubs()).isEmpty());
    // Checked once at the end, so it covers both loads. Unlike unparsable text, neither state may
    // be reported as a failure.
    EXPECT_TRUE(log->Entries.empty());
}

TEST_F(TabPersistenceServiceTest, WhatIsWrittenReadsBack)
{
    const auto stub = ContextDocs::Stub(QStringLiteral("Report"), QStringLiteral("cloud-3"));
    WaitFor(service->SaveStubs({stub}));
    const auto read = WaitFor(service->LoadStubs());
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0].UniqueDocId, stub.UniqueDocId);
    EXPECT_EQ(read[0].CloudDocId, stub.CloudDocId);
    // QDateTime equality compares moments in time, so this would also hold if the stub came back
    // with another offset.
    EXPECT_EQ(read[0].LastAccessed, stub.LastAccessed);

    // A tab that was never accessed is written with the minimum date, which
    // must read back: one unreadable date loses every tab of the file.
    auto undated = stub;
    // A default QDateTime is null and does not survive as such: it returns as 1 January of year 1.
    // That is why the dates are compared below and not the whole values.
    undated.LastAccessed = QDateTime();
    undated.LastModified = QDateTime();
    WaitFor(service->SaveStubs({undated}));
    const auto again = WaitFor(service->LoadStubs());
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(again[0].LastAccessed.date(), QDate(1, 1, 1));
    EXPECT_EQ(again[0].LastModified.date(), QDate(1, 1, 1));
}

TEST_F(TabPersistenceServiceTest, AFailingOrInterruptedWriteKeepsTheOldFile)
{
    // Deliberately not valid tab text. The file is only compared byte by byte and never loaded in
    // this test.
    Put(FilePath(), "old tabs");
    for (const bool midWrite : {false, true}) {
        SCOPED_TRACE(midWrite ? "mid-write" : "failing");
        log->Entries.clear();
        // Wraps the same folder that holds the old file, so both kinds of failure hit the real
        // path.
        auto broken = Make(std::make_shared<BrokenFolder>(folder, midWrite));
        // The save is expected to finish normally even though the write failed; the failure is
        // visible only in the log.
        WaitFor(broken->SaveStubs({ContextDocs::Stub(QStringLiteral("A"))}));
        EXPECT_TRUE(Logged(QStringLiteral("Unable to save active documents")));
        EXPECT_EQ(Content(FilePath()), QByteArray("old tabs"));
        // A temporary file left beside the target by the interrupted write would appear here as a
        // second name.
        EXPECT_EQ(QDir(WorkPath("v2")).entryList(QDir::Files), QStringList{QStringLiteral("ActiveDocuments.json")});
    }
}

// Covers which tabs are collected over several windows, and in what order, by saving the open
// hosts and reading the file back.
TEST_F(TabPersistenceServiceTest, ATabInTwoWindowsIsWrittenOnceAndTabsStillLoadingAreKept)
{
    const auto first = NewWindow();
    const auto second = NewWindow();
    const auto shared = HostOf(docs.Make(QStringLiteral("Shared")));
    // Has neither a document nor a stub, so there is nothing to write for it, and its name must be
    // absent from the result.
    const auto placeholder =
        ::Kestrova::Services::MakeHost(nullptr, QStringLiteral("Opening"), QString(), nullptr);
    const auto restoredStub = ContextDocs::Stub(QStringLiteral("Restored"));
    // Not loaded yet either, but it carries the stub it was restored from, and that stub is what
    // gets written. The loader returns an empty task, as this test does not need the document
    // itself.
    const auto restoring = ::Kestrova::Services::MakeHost(nullptr, QStringLiteral("Restored"), QString(), restoredStub.SourceFileAccessToken,
        restoredStub.UniqueDocId, [] { return SharedTask<std::shared_ptr<IDocumentHost::ContextDoc>>(); }, restoredStub);
    const auto own = HostOf(docs.Make(QStringLiteral("Own")));
    first->DocumentHosts()->Add(shared);
    first->DocumentHosts()->Add(placeholder);
    first->DocumentHosts()->Add(restoring);
    // The second window holds Own before the repeated Shared. The expected order Shared, Restored,
    // Own therefore shows that a duplicate keeps its first position and that windows are walked in
    // order of creation.
    second->DocumentHosts()->Add(own);
    second->DocumentHosts()->Add(shared);

    WaitFor(service->SaveLoadedDocuments());

    const auto read = WaitFor(service->LoadStubs());
    QStringList names;
    for (const auto& stub : read)
        names << stub.DisplayName;
    EXPECT_EQ(names, (QStringList{QStringLiteral("Shared"), QStringLiteral("Restored"), QStringLiteral("Own")}));
    // Index 1 is the restored tab. Its id and token must be those of the original stub, or the tab
    // could not be matched to its document after another restart.
    EXPECT_EQ(read[1].UniqueDocId, restoredStub.UniqueDocId);
    EXPECT_EQ(read[1].SourceFileAccessToken, restoredStub.SourceFileAccessToken);
}

TEST_F(TabPersistenceServiceTest, RecentlyClosedListRemovesByIdTokenOrCloudIdAndAnnouncesEveryChange)
{
    int changes = 0;
    const auto connection = service->RecentlyClosedDocumentHostsChanged.Subscribe([&](ITabPersistenceService*) { ++changes; });
    const QUuid id = QUuid::createUuid();
    // One call with three entries counts as a single change. The first and third entries share an
    // id on purpose, and the second has only its token in common with the removal below.
    service->AddClosedDocumentHosts({ClosedDocumentHostData(QString(), id, QStringLiteral("same id"), QStringLiteral("t1")),
                                     ClosedDocumentHostData(QString(), QUuid::createUuid(), QStringLiteral("same token"),
                                                            QStringLiteral("t2")),
                                     ClosedDocumentHostData(QStringLiteral("c1"), id, QStringLiteral("cloud"), QString())});
    service->AddClosedDocumentHost(ClosedDocumentHostData(QString(), QUuid::createUuid(), QStringLiteral("other"),
                                                          QStringLiteral("t3")));
    EXPECT_EQ(service->LatestClosedDocumentHost()->DisplayName(), QStringLiteral("other"));

    // One probe removes three entries: "same id" and "cloud" match through the id, "same token"
    // through t2. The display name "x" equals none of them, so names play no part in matching.
    service->RemoveClosedDocumentHost(ClosedDocumentHostData(QString(), id, QStringLiteral("x"), QStringLiteral("t2")));
    QStringList left;
    for (const auto& entry : service->RecentlyClosedDocumentHosts())
        left << entry.DisplayName();
    EXPECT_EQ(left, (QStringList{QStringLiteral("other")}));

    // Matches no entry, so the list stays as it is, but the call is still announced.
    service->RemoveClosedDocumentHost(QStringLiteral("nothing"));
    service->RemoveLastClosedDocumentHost();
    // The call before this one removed "other", so this one meets an empty list. It must do no
    // harm, and it is announced as well.
    service->RemoveLastClosedDocumentHost();
    EXPECT_FALSE(service->LatestClosedDocumentHost().has_value());
    // Two adds, one removal by entry, one by string and two of the last entry make 2 + 1 + 1 + 2 =
    // 6. Listeners thus cannot take a notification as proof that the list differs.
    EXPECT_EQ(changes, 6);
}

// Regression: opening a document without an access token removed every
// other closed entry without one, the closed cloud tabs among them.
TEST_F(TabPersistenceServiceTest, AnEntryWithoutATokenRemovesOnlyItsOwnDocument)
{
    const QUuid newDocument = QUuid::createUuid();
    // Two of the three entries have an empty token and two have an empty cloud id, so treating
    // empty values as equal would remove too much.
    service->AddClosedDocumentHosts(
        {ClosedDocumentHostData(QStringLiteral("c1"), QUuid::createUuid(), QStringLiteral("cloud"), QString()),
         ClosedDocumentHostData(QString(), newDocument, QStringLiteral("new"), QString()),
         ClosedDocumentHostData(QString(), QUuid::createUuid(), QStringLiteral("file"), QStringLiteral("t1"))});
    // Reads the list afresh on each call, so the same helper serves before and after a removal.
    // The order is that of adding.
    const auto names = [this] {
        QStringList left;
        for (const auto& entry : service->RecentlyClosedDocumentHosts())
            left << entry.DisplayName();
        return left;
    };

    // The probe has a fresh id and neither token nor cloud id, so it can match nothing and all
    // three entries must remain.
    service->RemoveClosedDocumentHost(
        ClosedDocumentHostData(QString(), QUuid::createUuid(), QStringLiteral("opened"), QString()));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("cloud"), QStringLiteral("new"), QStringLiteral("file")}));

    // Now the id matches, and only "new" goes. "cloud" has an empty token just like the probe but
    // stays, since an empty token is not a key.
    service->RemoveClosedDocumentHost(ClosedDocumentHostData(QString(), newDocument, QStringLiteral("new"), QString()));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("cloud"), QStringLiteral("file")}));
}

} // namespace

} // namespace tab_persistence_service_test
} // namespace Kestrova::Services
