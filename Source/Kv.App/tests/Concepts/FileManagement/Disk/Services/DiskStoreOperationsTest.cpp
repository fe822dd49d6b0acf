/*
 * Drives the disk store against real files and checks what it leaves on disk, in the log and in
 * the recording services. Relative paths go in with either kind of slash, and WaitFor runs each
 * asynchronous call to its end before the results are looked at. The tests fix three kinds of
 * outcome: bad arguments throw, failed writes throw and are logged, and expected failures end in
 * an empty result. The last two tests check a thumbnail batch and a temporary file detail on their
 * own, without the store.
 */
#include "DiskStoreFixture.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/TemporaryFileDetail.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Exception.h"
#include "Kv.Shared.Diagnostics/IOException.h"
#include "Kv.DataModel/Services/Campaign/NullCampaign.h"

#include <gtest/gtest.h>

#include <QFile>

namespace Kestrova::FileManagement::Testing {
namespace disk_store_operations_test {

namespace {

using ::Kestrova::Testing::WaitFor;
using Shared::Types::Async::SharedTask;

class DiskStoreOperationsTest : public DiskStoreFixture
{
};

TEST_F(DiskStoreOperationsTest, AddressesAreFileUrlsWrittenWithForwardSlashes)
{
    EXPECT_EQ(Store->GetUriPathToLocal(QStringLiteral("v2\\KeyboardShortcuts.json")),
              QUrl::fromLocalFile(LocalPath("v2/KeyboardShortcuts.json")).toString());
    EXPECT_EQ(Store->CreateUriToLocal(QStringLiteral("v2\\Thumbnails"), QStringLiteral("{A}.150x150.png")),
              QUrl::fromLocalFile(LocalPath("v2/Thumbnails/{A}.150x150.png")));
    // This path would resolve to a place above the local folder, so it is refused instead of being
    // turned into an address.
    EXPECT_THROW(Store->GetUriPathToLocal(QStringLiteral("../outside.json")), Shared::Diagnostics::ArgumentException);
}

TEST_F(DiskStoreOperationsTest, PathsAreRootedAtLocalByComponent)
{
    struct Case { const char* path; bool rooted; };
    // Whole path components are compared, not leading characters: "v2/TempX/a.pdf" starts with the
    // text "v2/Temp" but its second component differs. Case counts too, so "temp" is another
    // folder. The folder itself is rooted in itself, and ".." is resolved before comparing, which
    // turns the last case into "v2/Scratch/a.pdf".
    const std::vector<Case> cases{
        {"v2/Temp/a.pdf", true},   {"v2/Temp", true},         {"v2/Temp/sub/b.pdf", true},
        {"v2/TempX/a.pdf", false}, {"v2/temp/a.pdf", false},  {"v2/Tem", false},
        {"v2/Temp/../Scratch/a.pdf", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Store->IsPathRootedAtLocal(QStringLiteral("v2\\Temp"), LocalPath(QString::fromLatin1(c.path))), c.rooted)
            << c.path;
    // The same tail below another root does not count, since the folder is taken relative to
    // local.
    EXPECT_FALSE(Store->IsPathRootedAtLocal(QStringLiteral("v2/Temp"), WorkPath("elsewhere/v2/Temp/a.pdf")));
    // A path of blanks is treated as a missing argument and not as a path that happens to lie
    // elsewhere.
    EXPECT_THROW(Store->IsPathRootedAtLocal(QStringLiteral("v2/Temp"), QStringLiteral("  ")),
                 Shared::Diagnostics::ArgumentNullException);
}

TEST_F(DiskStoreOperationsTest, TextFilesReadAndWriteWhole)
{
    // A missing file gives a null string, which a caller can tell from the text of an empty file
    // by isNull.
    EXPECT_TRUE(WaitFor(Store->GetFileTextFromLocal(QStringLiteral("v2/Missing.json"))).isNull());
    // Nothing has made the v2 folder yet, so the write has to create it. The bytes are plain UTF-8
    // with no mark in front: the seven characters become nine bytes, as two of them take two bytes
    // each.
    WaitFor(Store->WriteFileTextToLocal(QStringLiteral("v2\\New.json"), QStringLiteral("ünïcode")));
    EXPECT_EQ(Content(LocalPath("v2/New.json")), QStringLiteral("ünïcode").toUtf8());
    EXPECT_EQ(WaitFor(Store->GetFileTextFromLocal(QStringLiteral("v2/New.json"))), QStringLiteral("ünïcode"));
    EXPECT_THROW(WaitFor(Store->GetFileTextFromLocal(QStringLiteral(" "))), Shared::Diagnostics::ArgumentNullException);
}

TEST_F(DiskStoreOperationsTest, AFailedWriteIsReportedAndLogged)
{
    // A plain file stands where the write needs a folder, which makes it fail without depending on
    // access rights.
    MakeFile(LocalPath("v2/blocker"));
    EXPECT_THROW(WaitFor(Store->WriteFileTextToLocal(QStringLiteral("v2/blocker/inner.json"), QStringLiteral("x"))),
                 Shared::Diagnostics::Exception);
    EXPECT_TRUE(LoggedContaining("Unable to write a local file"));
}

// Each swallowed failure left a handled-error entry, so every missing file
// or refused folder filled the log with what the callers already expect.
TEST_F(DiskStoreOperationsTest, SwallowedFailuresEndEmptyWithoutALogEntry)
{
    MakeFile(LocalPath("v2/blocker"));
    MakeFile(LocalPath("v2/Thumbnails/a.png"));
    QDir().mkpath(WorkPath("package/GettingStarted"));
    // The token belongs to a real file, so the render case below gets past the lookup and fails in
    // the render itself.
    const QString token = TokenOf(MakeFile(WorkPath("docs/tile.pdf"), "pdf bytes"));
    // The co_return after the throw is never reached, but it makes the lambda a coroutine. Without
    // it the exception would leave the call directly, before there was a task to wait for, and the
    // test would follow another path than a predicate that fails while running.
    std::function<SharedTask<bool>(QString)> refuse = [](QString) -> SharedTask<bool> {
        throw Shared::Diagnostics::IOException(QStringLiteral("the disk is gone"));
        co_return false;
    };
    IDiskStoreOperations::RenderAction failRender =
        [](std::shared_ptr<Shared::Services::Storage::ByteStream>) -> SharedTask<ThumbnailStreamBatch> {
        throw Shared::Diagnostics::IOException(QStringLiteral("the kit cannot render"));
        co_return ThumbnailStreamBatch([](const QString& name) { return QUrl(name); }, {}, {});
    };
    // Each case checks its own empty result; the loop below adds the check they share, that the
    // log has not grown. The name goes into the trace, as the lambdas would otherwise be hard to
    // tell apart in a failure.
    const std::vector<std::pair<const char*, std::function<void()>>> failures{
        {"details of a missing local file",
         [&] { EXPECT_EQ(WaitFor(Store->GetFileDetailFromLocal(QStringLiteral("v2/missing.pdf"))), nullptr); }},
        {"a folder below a file",
         [&] {
             WaitFor(Store->CreateFolderLocal(QStringLiteral("v2/blocker/sub")));
             EXPECT_FALSE(QFileInfo(LocalPath("v2/blocker/sub")).isDir());
         }},
        {"a failing predicate",
         [&] {
             // A predicate that fails has not allowed the removal, so the file has to stay.
             WaitFor(Store->CleanseFolderLocal(QStringLiteral("v2/Thumbnails"), refuse));
             EXPECT_TRUE(QFileInfo::exists(LocalPath("v2/Thumbnails/a.png")));
         }},
        {"a package file that is not there",
         [&] {
             WaitFor(Store->CopyFilesFromPackageToLocal({QStringLiteral("absent.pdf")}, QStringLiteral("GettingStarted"),
                                                        QStringLiteral("v2/Temp")));
             EXPECT_FALSE(QFileInfo::exists(LocalPath("v2/Temp/absent.pdf")));
         }},
        {"a failing render",
         [&] {
             EXPECT_EQ(WaitFor(Store->GenerateThumbnailsForStartMenuTilesInLocal(token, failRender,
                                                                                  QStringLiteral("v2/Tiles"))),
                       std::nullopt);
         }},
    };
    for (const auto& [name, failure] : failures) {
        SCOPED_TRACE(name);
        // Counted afresh for each case, so that entries from the set-up or an earlier case do not
        // matter.
        const std::size_t before = Sink->Entries.size();
        failure();
        EXPECT_EQ(Sink->Entries.size(), before);
    }
}

// Kept in the log: the empty text of a file that cannot be read reads as an
// empty file, which its caller may then write over.
TEST_F(DiskStoreOperationsTest, AnExistingFileThatCannotBeReadIsLoggedAndGivesNoText)
{
    // A folder at the file's path exists but cannot be read as text. The result is the same null
    // string as for a missing file, so the log entry is the only difference.
    QDir().mkpath(LocalPath("v2/RecentFiles.json"));
    EXPECT_TRUE(WaitFor(Store->GetFileTextFromLocal(QStringLiteral("v2/RecentFiles.json"))).isNull());
    EXPECT_TRUE(LoggedContaining("Unable to read a local file"));
}

TEST_F(DiskStoreOperationsTest, FoldersAreCreatedLevelByLevel)
{
    WaitFor(Store->CreateFolderLocal(QStringLiteral("v2\\a\\b")));
    // The second call names the same folder with the other slash and must pass quietly over levels
    // that are already there.
    WaitFor(Store->CreateFolderLocal(QStringLiteral("v2/a/b")));
    EXPECT_TRUE(QFileInfo(LocalPath("v2/a/b")).isDir());
}

TEST_F(DiskStoreOperationsTest, RenameOrCreateFolder)
{
    QDir().mkpath(LocalPath("v2/Scratch/old"));
    MakeFile(LocalPath("v2/Scratch/file"));
    QDir().mkpath(LocalPath("v2/Scratch/taken"));
    QDir().mkpath(LocalPath("v2/Scratch/other"));

    // The plain case: the source folder is there and the new name is free, so the folder moves and
    // the old name is gone.
    WaitFor(Store->RenameOrCreateFolderLocal(QStringLiteral("old"), QStringLiteral("new"), QStringLiteral("v2/Scratch")));
    EXPECT_TRUE(QFileInfo(LocalPath("v2/Scratch/new")).isDir());
    EXPECT_FALSE(QFileInfo::exists(LocalPath("v2/Scratch/old")));

    // With no source to rename, the target is created instead, so the caller ends up with the
    // folder either way.
    WaitFor(Store->RenameOrCreateFolderLocal(QStringLiteral("absent"), QStringLiteral("made"), QStringLiteral("v2/Scratch")));
    EXPECT_TRUE(QFileInfo(LocalPath("v2/Scratch/made")).isDir());

    // A source that is a file is left alone, and no folder is created under the new name either.
    WaitFor(Store->RenameOrCreateFolderLocal(QStringLiteral("file"), QStringLiteral("folder"), QStringLiteral("v2/Scratch")));
    EXPECT_TRUE(QFileInfo(LocalPath("v2/Scratch/file")).isFile());
    EXPECT_FALSE(QFileInfo::exists(LocalPath("v2/Scratch/folder")));

    // A target that already exists is an error and not a merge, and the source keeps its place.
    EXPECT_THROW(WaitFor(Store->RenameOrCreateFolderLocal(QStringLiteral("other"), QStringLiteral("taken"),
                                                          QStringLiteral("v2/Scratch"))),
                 Shared::Diagnostics::Exception);
    EXPECT_TRUE(QFileInfo(LocalPath("v2/Scratch/other")).isDir());

    // Both names are meant as single components below the parent folder. An empty name, one with a
    // separator and ".." could each point somewhere else, so they are refused as arguments.
    for (const QString& bad : {QString(), QStringLiteral("a/b"), QStringLiteral("..")})
        EXPECT_THROW(WaitFor(Store->RenameOrCreateFolderLocal(bad, QStringLiteral("x"), QStringLiteral("v2/Scratch"))),
                     Shared::Diagnostics::ArgumentException)
            << bad.toStdString();
}

TEST_F(DiskStoreOperationsTest, CleanseRemovesOnlyWhatThePredicateAllows)
{
    MakeFile(LocalPath("v2/Thumbnails/a.png"));
    MakeFile(LocalPath("v2/Thumbnails/b.png"));
    QDir().mkpath(LocalPath("v2/Thumbnails/sub"));
    // The predicate gets the bare file name, and true means the file may go: "a.png" differs from
    // "b.png" and is removed, "b.png" stays.
    std::function<SharedTask<bool>(QString)> keepB = [](QString name) -> SharedTask<bool> { co_return name != "b.png"; };
    WaitFor(Store->CleanseFolderLocal(QStringLiteral("v2/Thumbnails"), keepB));
    EXPECT_FALSE(QFileInfo::exists(LocalPath("v2/Thumbnails/a.png")));
    EXPECT_TRUE(QFileInfo::exists(LocalPath("v2/Thumbnails/b.png")));
    // The predicate would answer true for "sub" as well, so its survival shows that folders are
    // not candidates for removal.
    EXPECT_TRUE(QFileInfo(LocalPath("v2/Thumbnails/sub")).isDir());
    // A folder that does not exist has nothing to cleanse, and the call ends without an exception.
    WaitFor(Store->CleanseFolderLocal(QStringLiteral("v2/Missing"), keepB));
}

TEST_F(DiskStoreOperationsTest, TheSecondPhaseRefusesEachMissingServiceByName)
{
    const std::shared_ptr<Services::IRecentFilesService> recent = std::make_shared<RecordingRecentFiles>();
    const std::shared_ptr<Services::IApplicationFileStoreOperations> files = std::make_shared<UnusedApplicationFiles>();
    const std::shared_ptr<Services::ICampaign> campaign = std::make_shared<Services::NullCampaign>();
    struct Case
    {
        bool recent, files, campaign;
        const char* name;
    };
    // Each case leaves out exactly one service, so the parameter name in the exception can come
    // from that one alone.
    for (const auto& c : {Case{false, true, true, "recentFilesService"}, Case{true, false, true, "applicationFileOperations"},
                          Case{true, true, false, "oldCampaignService"}}) {
        // Caught by hand because the name inside the exception is checked. The ADD_FAILURE line is
        // reached only when nothing was thrown; without it a call that wrongly succeeded would
        // pass unnoticed.
        try {
            Store->FinaliseConstruction(c.recent ? recent : nullptr, c.files ? files : nullptr,
                                        c.campaign ? campaign : nullptr);
            ADD_FAILURE() << c.name << " was not refused";
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), QString::fromLatin1(c.name));
        }
    }
    // The same store has refused three calls by now, so this also shows that a refusal does not
    // stop a later complete one.
    EXPECT_NO_THROW(Store->FinaliseConstruction(recent, files, campaign));
}

TEST_F(DiskStoreOperationsTest, PackageCopiesReplaceEarlierOnesAndGoToTheTopOfTheRecentFiles)
{
    MakeFile(WorkPath("package/GettingStarted/one.pdf"), "first");
    MakeFile(WorkPath("package/GettingStarted/two.pdf"), "second");
    auto recent = std::make_shared<RecordingRecentFiles>();
    // Must come before the copies: this is how the store gets the recent files service that it
    // tells about each copied file.
    Store->FinaliseConstruction(recent, std::make_shared<UnusedApplicationFiles>(),
                                std::make_shared<Services::NullCampaign>());
    const QStringList names{"one.pdf", "two.pdf"};
    WaitFor(Store->CopyFilesFromPackageToLocal(names, QStringLiteral("GettingStarted"), QStringLiteral("v2/Temp")));
    // Only one of the two sources changes, so the second copy shows an overwrite for one.pdf and
    // unchanged bytes for two.pdf.
    MakeFile(WorkPath("package/GettingStarted/one.pdf"), "changed");
    WaitFor(Store->CopyFilesFromPackageToLocal(names, QStringLiteral("GettingStarted"), QStringLiteral("v2/Temp")));
    EXPECT_EQ(Content(LocalPath("v2/Temp/one.pdf")), "changed");
    EXPECT_EQ(Content(LocalPath("v2/Temp/two.pdf")), "second");
    // Two names copied twice make four moves, since a file that was merely replaced is moved to
    // the top again. The assertion also guards the last() below, which needs a list that is not
    // empty.
    ASSERT_EQ(recent->Moved.size(), 4);
    EXPECT_TRUE(List->ContainsItem(recent->Moved.last()));
}

TEST_F(DiskStoreOperationsTest, DetailsOfTokensSkipBlankAndUnknownOnes)
{
    const QString token = TokenOf(MakeFile(WorkPath("docs/a.pdf"), "12345"));
    // Three tokens go in and one detail comes out. The blank and the unknown one are dropped
    // without leaving a null in the result, so positions in the result need not match those in the
    // request.
    const auto details = WaitFor(Store->GetFileDetailsFromSystem({QStringLiteral(" "), QStringLiteral("{unknown}"), token}));
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0]->Name(), "a.pdf");
    // The name is there at once, but the size is among the properties that wait for Refresh, which
    // then finds the five bytes written above.
    EXPECT_FALSE(details[0]->IsSlowPropertiesPopulated());
    WaitFor(details[0]->Refresh());
    EXPECT_EQ(details[0]->Size(), 5u);
    EXPECT_TRUE(details[0]->IsSlowPropertiesPopulated());
    // An empty request is an argument error, whereas a request whose tokens cannot be resolved
    // merely loses them.
    EXPECT_THROW(WaitFor(Store->GetFileDetailsFromSystem({})), Shared::Diagnostics::ArgumentNullException);
    EXPECT_EQ(WaitFor(Store->GetFileDetailFromSystem(QStringLiteral("{unknown}"))), nullptr);
}

TEST_F(DiskStoreOperationsTest, ThumbnailsOfATileAreWrittenOneByOne)
{
    const QString token = TokenOf(MakeFile(WorkPath("docs/tile.pdf"), "pdf bytes"));
    QByteArray seen;
    // The lambda holds seen and token by reference, so both have to live until the task has been
    // waited for. Reading the stream to its end lets the test compare what the store passed on
    // with the file's bytes.
    IDiskStoreOperations::RenderAction render =
        [&](std::shared_ptr<Shared::Services::Storage::ByteStream> stream) -> SharedTask<ThumbnailStreamBatch> {
        seen = stream->ReadAll();
        ThumbnailStreamBatch batch([](const QString& name) { return QUrl(name); }, token, QStringLiteral("tile.pdf"));
        batch.AddThumbnailStream("small", QSize(150, 150));
        batch.AddThumbnailStream("wide", QSize(310, 150));
        co_return batch;
    };
    // An unknown token ends the call before the target folder is made, so no empty folder is left
    // behind.
    EXPECT_EQ(WaitFor(Store->GenerateThumbnailsForStartMenuTilesInLocal(QStringLiteral("{unknown}"), render,
                                                                         QStringLiteral("v2/Thumbnails"))),
              std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(LocalPath("v2/Thumbnails")));
    const auto tile = WaitFor(Store->GenerateThumbnailsForStartMenuTilesInLocal(token, render, QStringLiteral("v2/Thumbnails")));
    ASSERT_TRUE(tile.has_value());
    EXPECT_EQ(seen, "pdf bytes");
    EXPECT_EQ(tile->Id, token);
    EXPECT_EQ(tile->Title, "tile.pdf");
    // One entry for each size the render added; the file names checked below combine the token
    // with width and height.
    EXPECT_EQ(tile->UriByDimensionsMap.size(), 2u);
    EXPECT_EQ(Content(LocalPath("v2/Thumbnails/" + token + ".150x150.png")), "small");
    EXPECT_EQ(Content(LocalPath("v2/Thumbnails/" + token + ".310x150.png")), "wide");
}

TEST_F(DiskStoreOperationsTest, ABatchRefusesASecondImageOfOneSize)
{
    ThumbnailStreamBatch batch([](const QString& name) { return QUrl(name); }, QStringLiteral("{T}"), QStringLiteral("f.pdf"));
    batch.AddThumbnailStream("a", QSize(150, 150));
    // The file name is made from the identifier and the size, so a second 150 by 150 image would
    // get the name "{T}.150x150.png" again and take the place of the first.
    EXPECT_THROW(batch.AddThumbnailStream("b", QSize(150, 150)), Shared::Diagnostics::ArgumentException);
    EXPECT_EQ(batch.StreamDetails().at(0).second, "{T}.150x150.png");
}

TEST_F(DiskStoreOperationsTest, ATemporaryDetailIsPopulatedAtOnce)
{
    // Built from a null path, the detail falls back to a default name while its path stays null.
    TemporaryFileDetail detail{QString()};
    EXPECT_EQ(detail.Name(), "New Document");
    EXPECT_TRUE(detail.Path().isNull());
    EXPECT_TRUE(detail.IsSlowPropertiesPopulated());
    int changes = 0;
    auto token = detail.PropertyChanged.Subscribe([&](const QString&) { ++changes; });
    // Setting 0 on a fresh detail changes nothing and so raises no event; going to 10 raises
    // exactly one. Listeners can thus take an event as a real change.
    detail.SetSize(0);
    EXPECT_EQ(changes, 0);
    detail.SetSize(10);
    EXPECT_EQ(changes, 1);
}

} // namespace

} // namespace disk_store_operations_test
} // namespace Kestrova::FileManagement::Testing
