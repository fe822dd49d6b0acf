/*
 * Tests the token table behind future access, with real files and a real JSON table in a work
 * folder. Adding a file yields a token, and the token later leads back to the file, also through a
 * second list opened on the same table. The tests pin down which entry goes when the table is
 * full, how gone files and unreadable tables are reported, and that a replacement takes effect as
 * a whole or not at all.
 */
#include "Kv.DataModel.Win10/Services/FileSystemService/FutureAccessListWrapper.h"

#include "Kv.Shared.Diagnostics/FileNotFoundException.h"
#include "Kv.Shared.Diagnostics/IOException.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "KvTesting/SharedTaskWait.h"
#include "KvTesting/StorageTestFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QRegularExpression>

namespace Kestrova::Services {
namespace future_access_list_wrapper_test {

namespace {

using Shared::Services::Storage::FileWrapper;
using Shared::Services::Storage::StorageType;
using ::Kestrova::Testing::WaitFor;

class FutureAccessListWrapperTest : public Shared::Services::Storage::Testing::StorageTestFolder
{
protected:
    QString TablePath() const { return WorkPath("FutureAccessList.json"); }
    // Returns the path as it was built, so tests that compare it with a stored path make it
    // canonical first.
    QString MakeFile(const QString& relative)
    {
        const QString path = WorkPath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        Put(path, "x");
        return path;
    }
    // Each call reads the same table file through new objects, so a second call plays a restart of
    // the program.
    std::shared_ptr<FutureAccessListWrapper> Open(int maximum = 1000)
    {
        return std::make_shared<FutureAccessListWrapper>(std::make_shared<FutureAccessList>(TablePath(), maximum));
    }
    static std::shared_ptr<FileWrapper> File(const QString& path)
    {
        return std::make_shared<FileWrapper>(path, StorageType::External);
    }
};

TEST_F(FutureAccessListWrapperTest, TokensAreBracedAndSurviveAReload)
{
    const QString path = MakeFile("a.pdf");
    QString token;
    {
        // The first list is gone at the end of this block, so what the second one knows can only
        // come from the file.
        auto list = Open();
        token = list->Add(File(path));
    }
    // The token is a GUID in upper case: 36 hex digits and hyphens between braces.
    EXPECT_TRUE(QRegularExpression("^\\{[0-9A-F-]{36}\\}$").match(token).hasMatch()) << token.toStdString();
    auto reopened = Open();
    ASSERT_EQ(reopened->Entries().size(), 1u);
    EXPECT_EQ(reopened->Entries()[0].Token, token);
    EXPECT_EQ(reopened->Entries()[0].Metadata, "a.pdf");
    auto file = WaitFor(reopened->GetFileAsync(token));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Path(), QFileInfo(path).canonicalFilePath());
    EXPECT_EQ(file->StorageType(), StorageType::External);
}

// With room for three, adding a, b and c fills the table. Resolving a moves it ahead of b, so
// adding d pushes out b and not the oldest entry a.
TEST_F(FutureAccessListWrapperTest, AFullTableDropsTheLeastRecentlyUsedEntry)
{
    auto list = Open(3);
    const QString a = list->Add(File(MakeFile("a.pdf")));
    const QString b = list->Add(File(MakeFile("b.pdf")));
    const QString c = list->Add(File(MakeFile("c.pdf")));
    (void)WaitFor(list->GetFileAsync(a));   // a is used again: b is now the least recent
    const QString d = list->Add(File(MakeFile("d.pdf")));
    EXPECT_TRUE(list->ContainsItem(a));
    EXPECT_FALSE(list->ContainsItem(b));
    EXPECT_TRUE(list->ContainsItem(c));
    EXPECT_TRUE(list->ContainsItem(d));
    EXPECT_EQ(list->Entries().size(), 3u);
}

// The two failures differ: a known token whose file is gone throws, while a token the table does
// not hold gives null.
TEST_F(FutureAccessListWrapperTest, AGoneFileAnswersFileNotFound)
{
    const QString path = MakeFile("gone.pdf");
    auto list = Open();
    const QString token = list->Add(File(path));
    QFile::remove(path);
    EXPECT_THROW(WaitFor(list->GetFileAsync(token)), Shared::Diagnostics::FileNotFoundException);
    EXPECT_EQ(WaitFor(list->GetFileAsync(QStringLiteral("{unknown}"))), nullptr);
}

TEST_F(FutureAccessListWrapperTest, AnUnreadableTableIsKeptAsideAndReportedCorrupted)
{
    const QByteArray garbage = "{ not json";
    Put(TablePath(), garbage);
    auto list = Open();
    // Building the list does not fail on a bad table; the error appears when the entries are first
    // read.
    EXPECT_THROW(list->Entries(), Shared::Diagnostics::IOException);
    // The bytes are moved aside unchanged, so the content can still be examined, and the table's
    // own path becomes free for a new file.
    EXPECT_EQ(Content(TablePath() + ".corrupt"), garbage);
    EXPECT_FALSE(QFile::exists(TablePath()));
    // Clearing ends the corrupted state and gives an empty table without touching the copy that
    // was set aside.
    list->Clear();
    EXPECT_TRUE(list->Entries().empty());
    EXPECT_EQ(Content(TablePath() + ".corrupt"), garbage);
}

TEST_F(FutureAccessListWrapperTest, PathsAreComparedCanonicalAndCaseSensitive)
{
    const QString lower = MakeFile("dir/file.pdf");
    const QString upper = MakeFile("dir/FILE.pdf");
    auto list = Open();
    list->Add(File(lower));
    // The detour through the parent folder resolves to the same canonical path, so access is
    // found.
    EXPECT_TRUE(list->CheckAccess(File(WorkPath("dir/../dir/file.pdf"))));
    EXPECT_FALSE(list->CheckAccess(File(upper)));
}

TEST_F(FutureAccessListWrapperTest, ItemsComeBackAsTheirKind)
{
    const QString folder = WorkPath("folder");
    QDir().mkpath(folder);
    auto list = Open();
    // The folder is wrapped as a file on purpose: the kind that comes back follows what is on disk
    // and not the wrapper that was added. Asking for it as a file therefore throws as if it were
    // missing.
    const QString folderToken = list->Add(std::make_shared<FileWrapper>(folder, StorageType::External));
    auto item = WaitFor(list->GetItemAsync(folderToken));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ItemType(), Shared::Services::Storage::DirectoryItemType::Directory);
    EXPECT_NE(WaitFor(list->GetFolderAsync(folderToken)), nullptr);
    EXPECT_THROW(WaitFor(list->GetFileAsync(folderToken)), Shared::Diagnostics::FileNotFoundException);
}

TEST_F(FutureAccessListWrapperTest, AReplacementIsTheWholeNewTableInOrder)
{
    auto list = Open();
    const QString old = list->Add(File(MakeFile("old.pdf")));

    const auto tokens = list->ReplaceAll({File(MakeFile("b.pdf")), File(MakeFile("c.pdf"))});

    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_FALSE(list->ContainsItem(old));
    // Reading through a new list shows that the replacement reached the file, with the entries in
    // the order they were given.
    auto reopened = Open();
    const auto entries = reopened->Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Token, tokens[0]);
    EXPECT_EQ(entries[0].Metadata, "b.pdf");
    EXPECT_EQ(entries[1].Token, tokens[1]);
    EXPECT_EQ(WaitFor(reopened->GetFileAsync(tokens[1]))->Path(), QFileInfo(WorkPath("c.pdf")).canonicalFilePath());
}

TEST_F(FutureAccessListWrapperTest, AReplacementThatCannotBeWrittenKeepsTheOldTable)
{
    auto list = Open();
    const QString old = list->Add(File(MakeFile("old.pdf")));
    // The table's file cannot be replaced while a folder stands in its place.
    ASSERT_TRUE(QFile::remove(TablePath()));
    ASSERT_TRUE(QDir().mkpath(TablePath()));

    // The exact type is left open; what counts is that the failure reaches the caller.
    EXPECT_THROW(list->ReplaceAll({File(MakeFile("new.pdf"))}), std::exception);

    // The table's file was removed above, so these answers come from memory, which must still hold
    // the old entries after the failed write.
    ASSERT_EQ(list->Entries().size(), 1u);
    EXPECT_TRUE(list->ContainsItem(old));
    EXPECT_EQ(WaitFor(list->GetFileAsync(old))->Path(), QFileInfo(WorkPath("old.pdf")).canonicalFilePath());
}

TEST_F(FutureAccessListWrapperTest, AReplacementPastTheMaximumDropsTheFirstItems)
{
    auto list = Open(2);
    const auto tokens = list->ReplaceAll({File(MakeFile("a.pdf")), File(MakeFile("b.pdf")), File(MakeFile("c.pdf"))});

    // A token comes back for each item, including the one that no longer fits. With room for two,
    // the first of three is dropped, so a returned token is no proof that the table holds it.
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_FALSE(list->ContainsItem(tokens[0]));
    EXPECT_TRUE(list->ContainsItem(tokens[1]));
    EXPECT_TRUE(list->ContainsItem(tokens[2]));
}

} // namespace

} // namespace future_access_list_wrapper_test
} // namespace Kestrova::Services
