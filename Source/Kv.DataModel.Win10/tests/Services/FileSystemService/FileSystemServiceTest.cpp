/*
 * Tests the file service over a real future access table in a work folder, with a fake picker in
 * place of dialogs. Files are created on disk, added to get a token, and then looked up, cleansed
 * or replaced through the service, while the shared list is read directly to see what is left.
 * Other tests cover the data folders, the checks made before a picker is shown, folder listing in
 * batches and a table that cannot be parsed.
 */
#include "Kv.DataModel.Win10/Services/FileSystemService/FileExplorerFutureAccessOperations.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/FileSystemService.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/FutureAccessListWrapper.h"

#include "FakeFilePicker.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "KvTesting/SharedTaskWait.h"
#include "KvTesting/StorageTestFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace Kestrova::Services {
namespace file_system_service_test {

namespace {

using Shared::Services::Storage::DirectoryWrapper;
using Shared::Services::Storage::FileWrapper;
using Shared::Services::Storage::StorageType;
using Testing::FakeFilePicker;
using ::Kestrova::Testing::WaitFor;

class FileSystemServiceTest : public Shared::Services::Storage::Testing::StorageTestFolder
{
protected:
    void SetUp() override
    {
        // The base goes first because the lines below already ask for paths in its work folder.
        StorageTestFolder::SetUp();
        // The table holds four entries, just enough for the largest test here, which adds unused,
        // kept, reopened and added. A fifth entry would push one out and upset its checks.
        List = std::make_shared<FutureAccessListWrapper>(
            std::make_shared<FutureAccessList>(WorkPath("FutureAccessList.json"), 4));
        Service = std::make_shared<FileSystemService>(List, Picker);
    }
    // The file must exist before its canonical path is asked for, since Qt returns an empty string
    // for a missing file.
    QString MakeFile(const QString& relative)
    {
        const QString path = WorkPath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        Put(path, "x");
        return QFileInfo(path).canonicalFilePath();
    }
    static std::shared_ptr<FileWrapper> File(const QString& path)
    {
        return std::make_shared<FileWrapper>(path, StorageType::External);
    }

    // Created with the fixture and therefore ready when SetUp passes it to the service. Tests keep
    // using this same object to set answers and read counts.
    std::shared_ptr<FakeFilePicker> Picker = std::make_shared<FakeFilePicker>();
    std::shared_ptr<FutureAccessListWrapper> List;
    std::shared_ptr<FileSystemService> Service;
};

// The comparison covers the order as well as the content: images, then Office types, then PDF.
TEST_F(FileSystemServiceTest, AllFilesTypesJoinsImageOfficeAndPdf)
{
    EXPECT_EQ(Service->AllFilesTypes(), (QStringList{".jpg", ".jpeg", ".png", ".tiff", ".tif", ".doc", ".docx",
                                                     ".xlsx", ".pptx", ".pdf"}));
}

TEST_F(FileSystemServiceTest, InitialiseMakesTheDataFolders)
{
    // The versioned folders do not exist as objects until Initialise has run, so callers get null
    // before that.
    EXPECT_EQ(Service->AppData()->LocalVFolder(), nullptr);
    WaitFor(Service->Initialise());
    auto folders = Service->AppData();
    ASSERT_NE(folders->ScratchFolder(), nullptr);
    EXPECT_EQ(folders->LocalVFolder()->Path(), QDir(folders->LocalState()->Path()).filePath("v2"));
    EXPECT_EQ(folders->ScratchFolder()->Path(), QDir(folders->LocalState()->Path()).filePath("v2/Scratch"));
    EXPECT_EQ(folders->RoamingVFolder()->Path(), QDir(folders->RoamingState()->Path()).filePath("v2"));
    EXPECT_TRUE(QFileInfo(folders->ScratchFolder()->Path()).isDir());
    EXPECT_EQ(folders->CurrentVersionVFolder(), 2u);
}

TEST_F(FileSystemServiceTest, ABlankSuggestedNameFailsBeforeAnyPicker)
{
    // Covers a null string, an empty one and one of blanks only.
    for (const QString& name : {QString(), QString(""), QString("   ")}) {
        try {
            (void)WaitFor(Service->BrowseForSave({}, name));
            FAIL() << "no error";
        } catch (const Shared::Diagnostics::ArgumentException& e) {
            EXPECT_EQ(e.Message(), "Must be a valid non-whitespace string.");
            EXPECT_EQ(e.ParamName(), "suggestedName");
        }
    }
    // A count of zero shows that the name was checked before a dialog could open.
    EXPECT_EQ(Picker->Shown, 0);
}

TEST_F(FileSystemServiceTest, PickersStartInTheDocumentsFolderAndWrapTheChoice)
{
    Picker->Answers = {MakeFile("picked.pdf")};
    auto file = WaitFor(Service->BrowseForFile({".pdf"}));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->StorageType(), StorageType::External);
    EXPECT_EQ(Picker->LastStartFolder, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // No answers plays a cancelled dialog: single picks and saves then give null, and a multiple
    // pick gives an empty list.
    Picker->Answers.clear();
    EXPECT_EQ(WaitFor(Service->BrowseForFile({".pdf"})), nullptr);
    EXPECT_TRUE(WaitFor(Service->BrowseForFiles({".pdf"})).empty());
    EXPECT_EQ(WaitFor(Service->BrowseForSave({}, QStringLiteral("name.pdf"))), nullptr);
    EXPECT_EQ(Picker->LastSuggested, "name.pdf");
}

TEST_F(FileSystemServiceTest, ADeletedFilesTokenIsRemoved)
{
    const QString path = MakeFile("deleted.pdf");
    const QString token = WaitFor(Service->AddFutureAccess(File(path)));
    QFile::remove(path);
    // The service turns a missing file into null and drops its entry, whereas the list wrapper
    // throws for the same token and leaves that decision to its caller.
    EXPECT_EQ(WaitFor(Service->GetFile(token)), nullptr);
    EXPECT_FALSE(List->ContainsItem(token));
}

TEST_F(FileSystemServiceTest, SameNamedFilesInTwoFolders)
{
    const QString first = MakeFile("one/same.pdf");
    const QString second = MakeFile("two/same.pdf");
    const QString firstToken = WaitFor(Service->AddFutureAccess(File(first)));
    const QString secondToken = WaitFor(Service->AddFutureAccess(File(second)));
    // The two entries share a name, so the lookup by name has two candidates and only the path
    // tells them apart.
    EXPECT_EQ(WaitFor(Service->CheckFutureAccess(File(first))), firstToken);
    // Only the first entry of that name is tried.
    EXPECT_TRUE(WaitFor(Service->CheckFutureAccess(File(second))).isNull());
    // The explorer variant goes on past the first entry of the same name until the path fits, so
    // it finds the second token. A third file of that name was never added and gives null.
    FileExplorerFutureAccessOperations explorer(List);
    EXPECT_EQ(WaitFor(explorer.GetExistingToken(File(second))), secondToken);
    EXPECT_TRUE(WaitFor(explorer.GetExistingToken(File(MakeFile("three/same.pdf")))).isNull());
}

TEST_F(FileSystemServiceTest, CleanseKeepsOnlyTheKeptTokens)
{
    const QString a = WaitFor(Service->AddFutureAccess(File(MakeFile("a.pdf"))));
    const QString b = WaitFor(Service->AddFutureAccess(File(MakeFile("b.pdf"))));
    const QString c = WaitFor(Service->AddFutureAccess(File(MakeFile("c.pdf"))));
    // The answer lists the removed tokens in table order, not the kept ones. With b kept, a and c
    // go; the next call keeps nothing and removes b.
    EXPECT_EQ(WaitFor(Service->CleanseFutureAccessList({b})), (QStringList{a, c}));
    EXPECT_EQ(WaitFor(Service->CleanseFutureAccessList({})), (QStringList{b}));
    EXPECT_TRUE(List->Entries().empty());
}

// A file opened or reopened while a cleanse's caller gathered its tokens
// is not in its list, and must not be forgotten.
TEST_F(FileSystemServiceTest, CleanseAsOfAMarkSparesEntriesAddedOrUsedAfterIt)
{
    const QString unused = WaitFor(Service->AddFutureAccess(File(MakeFile("unused.pdf"))));
    const QString kept = WaitFor(Service->AddFutureAccess(File(MakeFile("kept.pdf"))));
    const QString reopened = WaitFor(Service->AddFutureAccess(File(MakeFile("reopened.pdf"))));
    // Taken after three additions, so whatever is added or resolved from here on counts as used
    // later than the mark.
    const int64_t mark = Service->FutureAccessUseMark();
    const QString added = WaitFor(Service->AddFutureAccess(File(MakeFile("added.pdf"))));
    // Resolving a token counts as a use, which is what spares this entry below although it is not
    // in the kept list.
    ASSERT_NE(WaitFor(Service->GetFile(reopened)), nullptr);

    // Only the first entry is both missing from the kept list and untouched since the mark.
    EXPECT_EQ(WaitFor(Service->CleanseFutureAccessListAsOf({kept}, mark)), QStringList{unused});
    EXPECT_TRUE(List->ContainsItem(kept));
    EXPECT_TRUE(List->ContainsItem(reopened));
    EXPECT_TRUE(List->ContainsItem(added));

    // A rebuilt table goes on counting: an older mark spares its entries too.
    const QStringList rebuilt = WaitFor(Service->ReplaceFutureAccess({File(MakeFile("rebuilt.pdf"))}));
    ASSERT_EQ(rebuilt.size(), 1);
    // Nothing is kept by name here, so the rebuilt entry survives only because its use count is
    // later than the old mark. If a rebuild started counting from zero, the entry would look older
    // and be removed.
    EXPECT_TRUE(WaitFor(Service->CleanseFutureAccessListAsOf({}, mark)).isEmpty());
    EXPECT_TRUE(List->ContainsItem(rebuilt.front()));
}

// The folder holds 23 PDFs, one text file and one subfolder, 25 items in all. Batches are counted
// before the type filter: 10, 10 and 5 add up to 25, although only 24 items are returned. The
// subfolder passes the filter, which applies to files.
TEST_F(FileSystemServiceTest, GetItemsReadsTwentyFiveItemsInBatchesOfTen)
{
    QDir().mkpath(WorkPath("many/sub"));
    for (int i = 0; i < 23; ++i)
        MakeFile(QStringLiteral("many/%1.pdf").arg(i));
    MakeFile("many/skipped.txt");
    std::vector<int> batches;
    Service->SetBatchObserver([&](int n) { batches.push_back(n); });
    auto folder = std::make_shared<DirectoryWrapper>(WorkPath("many"), StorageType::External);
    int files = 0, folders = 0;
    for (const auto& item : Service->GetItems(folder, {".pdf"}))
        (item->ItemType() == Shared::Services::Storage::DirectoryItemType::File ? files : folders)++;
    EXPECT_EQ(files, 23);
    EXPECT_EQ(folders, 1);
    EXPECT_EQ(batches, (std::vector<int>{10, 10, 5}));
}

TEST_F(FileSystemServiceTest, ACorruptedTableIsReported)
{
    // The array is cut off before its closing bracket, so it cannot be parsed.
    Put(WorkPath("Broken.json"), "[1, 2");
    auto broken = std::make_shared<FileSystemService>(
        std::make_shared<FutureAccessListWrapper>(std::make_shared<FutureAccessList>(WorkPath("Broken.json"))), Picker);
    EXPECT_TRUE(broken->GetIsFutureAccessListCorrupted());
    WaitFor(broken->ClearFutureAccess());
    EXPECT_FALSE(broken->GetIsFutureAccessListCorrupted());
    // The fixture's own service reads another table file and is not affected by the broken one.
    EXPECT_FALSE(Service->GetIsFutureAccessListCorrupted());
}

} // namespace

} // namespace file_system_service_test
} // namespace Kestrova::Services
