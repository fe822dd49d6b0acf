/*
 * Checks how the application's own files are upgraded, read and tidied at start-up, using real
 * files under a local folder. The upgrade tests write an old or damaged file, run Upgrade and then
 * examine the files, scratch folders and progress reports left behind. They pin down two policies:
 * a failure in the active documents is rolled back and stops start-up, while one in the recent
 * files is set aside and start-up goes on. The remaining tests cover the temporary store, tile
 * thumbnails and the getting started documents.
 */
#include "DiskStoreFixture.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/ApplicationFileStoreOperations.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/PackageService.h"
#include "Kv.App/FatalStartupException.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/NullFileSystemService.h"

#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QUuid>

#include <nlohmann/json.hpp>

namespace Kestrova::FileManagement::Testing {
namespace application_file_store_operations_test {

namespace {

using ::Kestrova::Testing::WaitFor;
using Services::ApplicationFileStoreOperations;

// Each test gets its own operations object over the base fixture's Store, with fakes that record
// what is asked of them and reported to them.
class ApplicationFileStoreOperationsTest : public DiskStoreFixture
{
protected:
    void SetUp() override
    {
        // The base is set up first, as the lines below build on its Store and local folder.
        DiskStoreFixture::SetUp();
        QDir().mkpath(LocalPath("v2/Scratch"));
        FileStore = std::make_shared<ApplicationFileStoreOperations>(
            Store, std::make_shared<Services::PackageService>(Package), std::make_shared<Services::NullFileSystemService>());
        FileStore->FinaliseConstruction(Tiles);
    }
    // A failure inside the upgrade comes out of WaitFor as an exception, which the rollback test
    // relies on to catch it here.
    void Upgrade() { WaitFor(FileStore->UpgradeApplicationFiles(Progress)); }
    QString ActiveDocuments() const { return QString::fromUtf8(Content(LocalPath("v2/ActiveDocuments.json"))); }

    std::shared_ptr<FakeTiles> Tiles = std::make_shared<FakeTiles>();
    // Reports pile up over repeated Upgrade calls in one test; nothing here clears them.
    std::shared_ptr<RecordingProgress> Progress = std::make_shared<RecordingProgress>();
    std::shared_ptr<ApplicationFileStoreOperations> FileStore;
};

TEST_F(ApplicationFileStoreOperationsTest, WithoutFilesNothingIsWritten)
{
    Upgrade();
    // Missing files are a normal first start: the upgrade must not create empty ones in their
    // place.
    EXPECT_FALSE(QFileInfo::exists(LocalPath("v2/ActiveDocuments.json")));
    EXPECT_FALSE(QFileInfo::exists(LocalPath("v2/RecentFiles.json")));
    EXPECT_TRUE(Progress->Reports.isEmpty());
}

TEST_F(ApplicationFileStoreOperationsTest, TextsThatNeedNoUpgradeStayAsTheyAre)
{
    // Covers an empty array, an empty object, malformed text, blanks, a file already at version 2
    // and a bare number. None is a version 1 list with entries, so there is nothing to convert,
    // and even the malformed text is no error here.
    const std::vector<QByteArray> texts{"[]", "{}", "not json", "  ", "{\"Version\": 2, \"Documents\": []}", "42"};
    for (const QByteArray& text : texts) {
        Put(LocalPath("v2/ActiveDocuments.json"), text);
        Put(LocalPath("v2/RecentFiles.json"), text == "{\"Version\": 2, \"Documents\": []}" ? QByteArray("{\"Version\": 2}") : text);
        Upgrade();
        // Compared byte for byte, so rewriting the same JSON with other spacing would fail too.
        EXPECT_EQ(Content(LocalPath("v2/ActiveDocuments.json")), text);
    }
    // One check after the loop is enough, because a report from any round would still be in the
    // list.
    EXPECT_TRUE(Progress->Reports.isEmpty());
}

TEST_F(ApplicationFileStoreOperationsTest, VersionOneRecentFilesKeepTheirOrder)
{
    // Version 1 is a bare array of objects. The 7 is not an object and is dropped without failing
    // the rest, which leaves a, b and c in their old order.
    Put(LocalPath("v2/RecentFiles.json"), R"([{"Key": "a"}, {"Key": "b"}, 7, {"Key": "c"}])");
    Upgrade();
    EXPECT_EQ(QString::fromUtf8(Content(LocalPath("v2/RecentFiles.json"))),
              "{\n  \"Version\": 2,\n  \"SourceFileAccessTokens\": [\n    \"a\",\n    \"b\",\n    \"c\"\n  ]\n}");
    EXPECT_EQ(Progress->Reports, QStringList{"Upgrading Recent Files - Upgrading file"});
}

TEST_F(ApplicationFileStoreOperationsTest, VersionOneTabsGetNewIdsAndTheirScratchFoldersFollow)
{
    // Only the first tab has a scratch folder beforehand; {K2} has none, yet both new ids must
    // have one afterwards.
    QDir().mkpath(LocalPath("v2/Scratch/{K1}"));
    Put(LocalPath("v2/ActiveDocuments.json"),
        R"([{"Name": "one", "SourceKey": "{K1}", "Page": 3}, {"SourceKey": "{K2}", "Name": "two"}])");
    Upgrade();
    const auto upgraded = nlohmann::ordered_json::parse(ActiveDocuments().toStdString());
    EXPECT_EQ(upgraded.at("Version"), 2);
    const auto& documents = upgraded.at("Documents");
    ASSERT_EQ(documents.size(), 2u);
    std::vector<std::string> keys;
    // ordered_json keeps keys in file order, where the plain json type would sort them. The new id
    // and the token come first, then the remaining keys in their old order, so Name precedes Page
    // and SourceKey is gone.
    for (auto it = documents[0].begin(); it != documents[0].end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"UniqueDocId", "SourceFileAccessToken", "Name", "Page"}));
    EXPECT_EQ(documents[1].at("SourceFileAccessToken"), "{K2}");
    for (const auto& document : documents) {
        const QString id = QString::fromStdString(document.at("UniqueDocId").get<std::string>());
        // fromString gives a null id for text it cannot parse, so this shows that the id is well
        // formed.
        EXPECT_FALSE(QUuid::fromString(id).isNull());
        EXPECT_EQ(id, id.toLower());
        EXPECT_TRUE(QFileInfo(LocalPath("v2/Scratch/" + id)).isDir()) << id.toStdString();
    }
    // The old folder must be gone: its contents move with a rename and are not left behind as a
    // second copy.
    EXPECT_FALSE(QFileInfo::exists(LocalPath("v2/Scratch/{K1}")));
    // Two folder reports, one per document, then one for the file, which is reported after the
    // folders.
    EXPECT_EQ(Progress->Reports.size(), 3);
    EXPECT_TRUE(Progress->Reports[0].startsWith("Upgrading Active Documents - Upgrading folder {K1} -> "));
    EXPECT_EQ(Progress->Reports[2], "Upgrading Active Documents - Upgrading file");
    // The stage file holds the plan of an upgrade in progress. Left filled after success, it would
    // look like an interrupted upgrade at the next start, so it must end up blank.
    EXPECT_TRUE(WaitFor(Store->GetFileTextFromLocal(QString::fromLatin1(ApplicationFileStoreOperations::ActiveDocumentsUpgradeStageRelativePath)))
                    .trimmed()
                    .isEmpty());
}

TEST_F(ApplicationFileStoreOperationsTest, AFailedSecondRenameRollsBackAndStopsStartUp)
{
    QDir().mkpath(LocalPath("v2/Scratch/{K1}"));
    // The first entry can be renamed; the second has no SourceKey, so the failure comes when there
    // is already a rename to undo.
    const QByteArray text = R"([{"SourceKey": "{K1}"}, {"Name": "no key"}])";
    Put(LocalPath("v2/ActiveDocuments.json"), text);
    try {
        Upgrade();
        // FAIL ends the test here, so the rollback checks run only after the expected exception
        // was caught.
        FAIL() << "no failure";
    } catch (const FatalStartupException& e) {
        EXPECT_EQ(e.CustomUserFacingMessage(), ApplicationFileStoreOperations::FatalUpgradeMessage(
                                                   QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)));
        EXPECT_TRUE(e.CustomUserFacingMessage().startsWith(
            "We've encountered a problem and could not restore your work.\n\nTo recover your documents please immediately"));
    }
    // The old list and the old folder name must both be back, since the list finds its scratch
    // folder through {K1}.
    EXPECT_EQ(Content(LocalPath("v2/ActiveDocuments.json")), text);
    EXPECT_TRUE(QFileInfo(LocalPath("v2/Scratch/{K1}")).isDir());
    // Listing the whole folder also shows that no folder with a new id is left over from the
    // undone rename.
    EXPECT_EQ(QDir(LocalPath("v2/Scratch")).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"{K1}"});
    // Asserted, not just expected, because the checks below index the list up to 3.
    ASSERT_GE(Progress->Reports.size(), 4);
    EXPECT_EQ(Progress->Reports[2], "Upgrading Active Documents - Failed; rolling back and aborting");
    EXPECT_TRUE(Progress->Reports[3].startsWith("Upgrading Active Documents - Attempting recovery of folder "));
    EXPECT_TRUE(Progress->Reports[3].endsWith(" -> {K1}"));
}

TEST_F(ApplicationFileStoreOperationsTest, AnUpgradeInterruptedAfterTheFirstRenameIsCompletedAtTheNextStart)
{
    const QString first = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString second = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The list is empty although the old file names two tabs. A fresh conversion would write two
    // entries, so finding this exact text later proves that the staged text was used.
    const QString newJson = QStringLiteral("{\n  \"Version\": 2,\n  \"Documents\": []\n}");
    nlohmann::ordered_json renames = nlohmann::ordered_json::array();
    // Each entry pairs the old folder name with the new one. The new ids must come from the stage,
    // as the first folder already carries its id and another would cut it off from its tab.
    renames.push_back(nlohmann::ordered_json::array({"{K1}", first.toStdString()}));
    renames.push_back(nlohmann::ordered_json::array({"{K2}", second.toStdString()}));
    nlohmann::ordered_json stage = nlohmann::ordered_json::object();
    stage["NewJson"] = newJson.toStdString();
    stage["Renames"] = std::move(renames);
    // The crash came after the first folder was renamed.
    QDir().mkpath(LocalPath("v2/Scratch/" + first));
    // The second rename is still to be done. For the first, the old folder is missing and the new
    // one exists, which must count as finished and not as an error.
    QDir().mkpath(LocalPath("v2/Scratch/{K2}"));
    Put(LocalPath("v2/ActiveDocuments.upgrade.json"), QByteArray::fromStdString(stage.dump()));
    Put(LocalPath("v2/ActiveDocuments.json"), R"([{"SourceKey": "{K1}"}, {"SourceKey": "{K2}"}])");
    Upgrade();
    EXPECT_EQ(ActiveDocuments(), newJson);
    EXPECT_TRUE(QFileInfo(LocalPath("v2/Scratch/" + first)).isDir());
    EXPECT_TRUE(QFileInfo(LocalPath("v2/Scratch/" + second)).isDir());
    EXPECT_FALSE(QFileInfo::exists(LocalPath("v2/Scratch/{K2}")));
    EXPECT_TRUE(Content(LocalPath("v2/ActiveDocuments.upgrade.json")).isEmpty());
}

TEST_F(ApplicationFileStoreOperationsTest, RecentFilesThatCannotBeUpgradedAreKeptAsideWithoutStoppingStartUp)
{
    // An object with neither a version nor the old array form: unlike the empty object, it holds
    // something that would be lost, so it is treated as a failure.
    const QByteArray text = R"({"Tokens": ["a"]})";
    Put(LocalPath("v2/RecentFiles.json"), text);
    Upgrade();
    EXPECT_EQ(Progress->Reports, QStringList{"Upgrading Recent Files - Failed; aborting"});
    // The original bytes are kept under another name, so the content can still be recovered
    // although reading now gives null.
    EXPECT_EQ(Content(LocalPath("v2/RecentFiles.unreadable.json")), text);
    EXPECT_EQ(WaitFor(FileStore->ReadRecentFiles()), nullptr);
}

TEST_F(ApplicationFileStoreOperationsTest, UnreadableRecentFilesAreLoggedAndGiveNone)
{
    Put(LocalPath("v2/RecentFiles.json"), "{ not json");
    // No upgrade runs first: reading alone must log the problem, set the file aside and give null
    // instead of throwing.
    EXPECT_EQ(WaitFor(FileStore->ReadRecentFiles()), nullptr);
    EXPECT_TRUE(LoggedContaining("Unabled to read recent files"));
    EXPECT_EQ(Content(LocalPath("v2/RecentFiles.unreadable.json")), "{ not json");
}

TEST_F(ApplicationFileStoreOperationsTest, FilesInTheTemporaryStore)
{
    const QString inTemp = TokenOf(MakeFile(LocalPath("v2/Temp/a.pdf")));
    // TempX begins with the same letters as Temp, so comparing paths by bare prefix would wrongly
    // take it for the temporary store.
    const QString beside = TokenOf(MakeFile(LocalPath("v2/TempX/a.pdf")));
    const QString elsewhere = TokenOf(MakeFile(WorkPath("docs/a.pdf")));
    EXPECT_TRUE(WaitFor(FileStore->IsFileStoredInTemporaryStore(inTemp)));
    EXPECT_FALSE(WaitFor(FileStore->IsFileStoredInTemporaryStore(beside)));
    EXPECT_FALSE(WaitFor(FileStore->IsFileStoredInTemporaryStore(elsewhere)));
    // A token the store does not know gives false, not an exception.
    EXPECT_FALSE(WaitFor(FileStore->IsFileStoredInTemporaryStore(QStringLiteral("{unknown}"))));
}

TEST_F(ApplicationFileStoreOperationsTest, ThumbnailsOfUnpinnedTilesAreRemovedAskingOncePerTile)
{
    Tiles->Pinned = {QStringLiteral("{A}")};
    // Two sizes for the pinned {A}, one for the unpinned {B}, and a name without braces that
    // belongs to no tile.
    for (const char* name : {"{A}.150x150.png", "{A}.310x150.png", "{B}.150x150.png", "nobrace.png"})
        MakeFile(LocalPath(QStringLiteral("v2/Thumbnails/") + name));
    WaitFor(FileStore->CleanseThumbnailStore());
    // By name, n sorts before the brace. The file without a tile id is kept, as only thumbnails of
    // a known unpinned tile are removed.
    EXPECT_EQ(QDir(LocalPath("v2/Thumbnails")).entryList(QDir::Files, QDir::Name),
              (QStringList{"nobrace.png", "{A}.150x150.png", "{A}.310x150.png"}));
    // {A} appears once despite its two files, and nobrace.png leads to no question at all.
    EXPECT_EQ(Tiles->Asked, (QStringList{"{A}", "{B}"}));
}

TEST_F(ApplicationFileStoreOperationsTest, TheReadMeAloneOrAllGettingStartedDocuments)
{
    // The package files are made from the service's own list of names, each with its name as
    // content, so the copies have a source.
    for (const QString& name : Services::PackageService(Package).GettingStartedFileNames())
        MakeFile(WorkPath("package/GettingStarted/" + name), name.toUtf8());
    // Initialise comes first because it creates the Temp folder that the documents are then
    // written to.
    WaitFor(FileStore->Initialise());
    EXPECT_TRUE(QFileInfo(LocalPath("v2/Temp")).isDir());
    WaitFor(FileStore->CreateGettingStartedDocuments(true));
    EXPECT_EQ(QDir(LocalPath("v2/Temp")).entryList(QDir::Files), QStringList{"Welcome to Kestrova PDF - Read me.pdf"});
    WaitFor(FileStore->CreateGettingStartedDocuments(false));
    // Two in total, counting the read me from the first call: asking for all documents does not
    // add a second copy of it under another name.
    EXPECT_EQ(QDir(LocalPath("v2/Temp")).entryList(QDir::Files).size(), 2);
}

} // namespace

} // namespace application_file_store_operations_test
} // namespace Kestrova::FileManagement::Testing
