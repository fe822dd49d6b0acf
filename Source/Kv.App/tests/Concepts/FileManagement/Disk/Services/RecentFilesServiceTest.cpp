/*
 * Drives RecentFilesService over real files in a fixture folder, with a virtual clock that stands
 * still until a test advances it. A test may first place v2/RecentFiles.json, then calls Start,
 * which builds the service, counts its completed saves and loads the list. Changes go in through
 * the service, and results are read back as tokens, as the save count and as the exact bytes on
 * disk. After moving the clock, tests call Settle before they look at the count or the file, since
 * a save may still be running.
 */
#include "DiskStoreFixture.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/ApplicationFileStoreOperations.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/PackageService.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/RecentFilesService.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/NullFileSystemService.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include <gtest/gtest.h>

#include <atomic>

namespace Kestrova::FileManagement::Testing {
namespace recent_files_service_test {

namespace {

using namespace std::chrono_literals;
using ::Kestrova::Testing::WaitFor;
using Services::RecentFilesService;
using Shared::Types::Async::TimeSource;
using Shared::Types::Async::VirtualTimeSource;

class RecentFilesServiceTest : public DiskStoreFixture
{
protected:
    void SetUp() override
    {
        DiskStoreFixture::SetUp();
        Shared::Diagnostics::UIThreadRegistry::Register();
        // The clock is swapped before Start can build the service, and the source it replaces is
        // kept so that TearDown can put it back.
        _previous = TimeSource::SetCurrent(Time);
        FileStore = std::make_shared<Services::ApplicationFileStoreOperations>(
            Store, std::make_shared<Services::PackageService>(Package), std::make_shared<Services::NullFileSystemService>());
    }
    void TearDown() override
    {
        // The fixture lets go of the service first, while the virtual clock and the base fixture
        // are still in place.
        Recent.reset();
        TimeSource::SetCurrent(_previous);
        DiskStoreFixture::TearDown();
    }
    // Kept apart from SetUp so that a test can put a file on disk before the list is loaded. The
    // subscription comes before the load, so a save made while loading would be counted too.
    void Start()
    {
        Recent = std::make_shared<RecentFilesService>(FileStore);
        _saved = Recent->SaveCompleted.Subscribe([this] { ++Saves; });
        WaitFor(Recent->FinaliseConstruction(Tiles));
    }
    QStringList Tokens() { return WaitFor(Recent->GetFileAccessTokensAll()); }
    // Lets a save the clock started finish: it holds the lock while it writes.
    void Settle() { (void)Tokens(); }
    QByteArray FileBytes() const { return Content(LocalPath("v2/RecentFiles.json")); }
    // Stores the tokens t0, t1 and so on, with t0 as the most recent, using the store's own
    // serializer so that the file has the form the loader expects.
    void WriteTokens(int count)
    {
        Services::RecentFilesModel model{2, {}};
        for (int i = 0; i < count; ++i)
            model.SourceFileAccessTokens.append(QStringLiteral("t%1").arg(i));
        MakeFile(LocalPath("v2/RecentFiles.json"), Services::ApplicationFileStoreOperations::SerializeRecentFiles(model).toUtf8());
    }

    std::shared_ptr<VirtualTimeSource> Time = std::make_shared<VirtualTimeSource>();
    std::shared_ptr<FakeTiles> Tiles = std::make_shared<FakeTiles>();
    std::shared_ptr<Services::ApplicationFileStoreOperations> FileStore;
    std::shared_ptr<RecentFilesService> Recent;
    // Atomic, so that a save completing on another thread can be counted while the test reads the
    // value.
    std::atomic<int> Saves{0};

private:
    std::shared_ptr<Shared::Types::Async::ITimeSource> _previous;
    Shared::Types::Framework::EventConnection _saved;
};

TEST_F(RecentFilesServiceTest, FiveChangesGiveOneWriteOneSecondAfterTheFifth)
{
    Start();
    for (const char* token : {"a", "b", "c", "d", "e"}) {
        WaitFor(Recent->AddOrMove(QString::fromLatin1(token)));
        Time->Advance(100ms);
    }
    // The fifth change was already followed by 100 ms, so this makes 999 ms since then, and the 1
    // ms below completes the second. The first change is 1399 ms old here and still unsaved, which
    // shows that later changes restart the delay.
    Time->Advance(899ms);
    Settle();
    EXPECT_EQ(Saves, 0);
    EXPECT_FALSE(QFileInfo::exists(LocalPath("v2/RecentFiles.json")));
    Time->Advance(1ms);
    Settle();
    EXPECT_EQ(Saves, 1);
    EXPECT_EQ(FileBytes(), "{\r\n  \"Version\": 2,\r\n  \"SourceFileAccessTokens\": [\r\n    \"e\",\r\n    \"d\",\r\n"
                           "    \"c\",\r\n    \"b\",\r\n    \"a\"\r\n  ]\r\n}");
    Time->Advance(5s);
    Settle();
    EXPECT_EQ(Saves, 1);
}

// The quit flushes: a save still waiting writes at once, and only once.
TEST_F(RecentFilesServiceTest, AFlushWritesAWaitingSaveAtOnceAndOnlyThen)
{
    Start();
    WaitFor(Recent->Flush());
    EXPECT_EQ(Saves, 0) << "nothing waited";
    EXPECT_FALSE(QFileInfo::exists(LocalPath("v2/RecentFiles.json")));

    WaitFor(Recent->AddOrMove(QStringLiteral("a")));
    WaitFor(Recent->AddOrMove(QStringLiteral("b")));
    WaitFor(Recent->Flush());
    EXPECT_EQ(Saves, 1);
    EXPECT_EQ(FileBytes(), "{\r\n  \"Version\": 2,\r\n  \"SourceFileAccessTokens\": [\r\n    \"b\",\r\n    \"a\"\r\n  ]\r\n}");
    // The delay's end finds nothing left to write.
    Time->Advance(5s);
    Settle();
    EXPECT_EQ(Saves, 1);
    WaitFor(Recent->Flush());
    EXPECT_EQ(Saves, 1);
}

TEST_F(RecentFilesServiceTest, AddOrMoveAndAddIfNew)
{
    Start();
    // Each new token goes to the front, so adding them backwards gives a, b, c, d, e, f.
    for (const char* token : {"f", "e", "d", "c", "b", "a"})
        WaitFor(Recent->AddOrMove(QString::fromLatin1(token)));
    int changes = 0;
    auto connection = Recent->RecentFilesChanged.Subscribe([&](const QStringList&) { ++changes; });
    // The token is already first, so nothing moves and no event is expected. Moving f up from the
    // last place below raises two.
    WaitFor(Recent->AddOrMove(QStringLiteral("a")));
    EXPECT_EQ(changes, 0);
    WaitFor(Recent->AddOrMove(QStringLiteral("f")));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(Tokens(), (QStringList{"f", "a", "b", "c", "d", "e"}));
    // Since c is already listed, AddIfNew leaves it in place, where AddOrMove would have put it
    // first.
    WaitFor(Recent->AddIfNew(QStringLiteral("c")));
    EXPECT_EQ(Tokens().first(), "f");
    // Remove passes over the blank and the unknown token, whereas AddOrMove and IsExists below
    // throw on a blank one.
    WaitFor(Recent->Remove(QStringList{" ", "a", "zz", "b"}));
    EXPECT_EQ(Tokens(), (QStringList{"f", "c", "d", "e"}));
    for (const QString& blank : {QString(), QStringLiteral("  ")}) {
        EXPECT_THROW(WaitFor(Recent->AddOrMove(blank)), Shared::Diagnostics::ArgumentException);
        EXPECT_THROW(WaitFor(Recent->IsExists(blank)), Shared::Diagnostics::ArgumentException);
    }
}

TEST_F(RecentFilesServiceTest, TheListIsTrimmedWhileItHoldsTheCapacityOrMore)
{
    WriteTokens(120);
    Start();
    // Loading alone does not trim; the next addition does. It makes 121 entries, and cutting them
    // to 100 leaves the new token and the 99 from t0 to t98.
    EXPECT_EQ(Tokens().size(), 120);
    WaitFor(Recent->AddOrMove(QStringLiteral("new")));
    const QStringList tokens = Tokens();
    EXPECT_EQ(tokens.size(), 100);
    EXPECT_EQ(tokens.first(), "new");
    EXPECT_EQ(tokens.last(), "t98");
    // The requested count is held between one and the list's size: 0 still gives one token, and
    // 500 gives the 100 there are.
    EXPECT_EQ(WaitFor(Recent->GetFileAccessTokensTakeMostRecent(0)).size(), 1);
    EXPECT_EQ(WaitFor(Recent->GetFileAccessTokensTakeMostRecent(500)).size(), 100);
}

TEST_F(RecentFilesServiceTest, AnotherVersionIsRefusedLoggedAndKeptAside)
{
    const QByteArray text = "{\r\n  \"Version\": 3,\r\n  \"SourceFileAccessTokens\": [\"x\"]\r\n}";
    MakeFile(LocalPath("v2/RecentFiles.json"), text);
    Start();
    EXPECT_TRUE(Tokens().isEmpty());
    bool found = false;
    for (const auto& entry : Sink->Entries) {
        // Rethrowing is how the stored exception's message is reached, and a null pointer must not
        // be rethrown, hence the second condition.
        if (entry.OtherInfo == "Unable to load RecentFiles" && entry.Exception) {
            try {
                std::rethrow_exception(entry.Exception);
            } catch (const Shared::Diagnostics::Exception& e) {
                found = e.Message() == "Expected version 2 but found 3";
            }
        }
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(Content(LocalPath("v2/RecentFiles.unreadable.json")), text);
}

TEST_F(RecentFilesServiceTest, ClearingAnEmptyListStillUnpinsAndWritesAnEmptyArray)
{
    Start();
    // An empty list counts as all temporary, so this answer alone does not show that there are
    // files.
    EXPECT_TRUE(WaitFor(Recent->IsAllFromTemporaryStore()));
    EXPECT_FALSE(WaitFor(Recent->IsAny()));
    WaitFor(Recent->Clear());
    EXPECT_EQ(Tiles->UnpinCalls, 1);
    Time->Advance(1s);
    Settle();
    EXPECT_EQ(FileBytes(), "{\r\n  \"Version\": 2,\r\n  \"SourceFileAccessTokens\": []\r\n}");
}

TEST_F(RecentFilesServiceTest, TheTokensAreACopy)
{
    Start();
    WaitFor(Recent->AddOrMove(QStringLiteral("a")));
    const QStringList before = Tokens();
    WaitFor(Recent->AddOrMove(QStringLiteral("b")));
    EXPECT_EQ(before, QStringList{"a"});
    const QString temp = TokenOf(MakeFile(LocalPath("v2/Temp/t.pdf")));
    const QString other = TokenOf(MakeFile(WorkPath("docs/o.pdf")));
    // Clearing drops a and b, so the temporary file alone decides the next answer. One file
    // outside v2/Temp then turns it false.
    WaitFor(Recent->Clear());
    WaitFor(Recent->AddOrMove(temp));
    EXPECT_TRUE(WaitFor(Recent->IsAllFromTemporaryStore()));
    WaitFor(Recent->AddOrMove(other));
    EXPECT_FALSE(WaitFor(Recent->IsAllFromTemporaryStore()));
}

} // namespace

} // namespace recent_files_service_test
} // namespace Kestrova::FileManagement::Testing
