/*
 * Runs DirectoryWrapper against real folders on disk and compares its answers with what is really
 * there. The fixture hands out a wrapper on the work folder; tests lay out files with Put and
 * mkpath, run the wrapper's tasks to their end with WaitFor, and then look at the disk directly.
 * Much of the code pins down the border of the folder: which names and full paths count as inside,
 * and which exception a path outside raises. The rest covers collisions, permanent deletion,
 * listing, renaming and change callbacks.
 */
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"

#include "KvTesting/StorageTestFolder.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/FileNotFoundException.h"
#include "Kv.Shared.Diagnostics/IOException.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "Kv.Shared.Types/Async/BlockingWait.h"
#include "KvTesting/SharedTaskWait.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <thread>

namespace Kestrova::Shared::Services::Storage {
namespace directory_wrapper_test {

namespace {

using namespace Kestrova::Shared::Diagnostics;
using Kestrova::Testing::WaitFor;
using Testing::StorageTestFolder;

class DirectoryWrapperTest : public StorageTestFolder
{
protected:
    // The base is set up first, so that what it prepares is in place before Work() is handed to
    // the wrapper.
    void SetUp() override
    {
        StorageTestFolder::SetUp();
        folder = std::make_shared<DirectoryWrapper>(Work(), StorageType::LocalState);
    }

    // GoogleTest builds a new fixture for each test, so no test sees the wrapper or the callbacks
    // of another.
    std::shared_ptr<DirectoryWrapper> folder;
};

TEST_F(DirectoryWrapperTest, FactoriesOpenTheApplicationFolders)
{
    // The factories are held as plain function pointers, so one loop can call all three and
    // compare path and type.
    struct Case { std::shared_ptr<DirectoryWrapper> (*create)(); const char* under; StorageType type; };
    const Case cases[] = {
        {&DirectoryWrapper::CreateLocal, "data", StorageType::LocalState},
        {&DirectoryWrapper::CreateTemporary, "cache", StorageType::TempState},
        {&DirectoryWrapper::CreateRoaming, "config", StorageType::RoamingState},
    };
    // The expected folders are siblings of the work folder: if Work() were /t/work, root is /t and
    // a local folder must lie below /t/data/. The slash after the name keeps a folder such as
    // /t/database from passing.
    const QString root = QFileInfo(Work()).path();
    for (const auto& c : cases) {
        auto created = c.create();
        EXPECT_EQ(created->StorageType(), c.type);
        EXPECT_EQ(created->ItemType(), DirectoryItemType::Directory);
        EXPECT_TRUE(created->Path().startsWith(root + '/' + c.under + '/')) << created->Path().toStdString();
        EXPECT_TRUE(QFileInfo(created->Path()).isDir());
    }
    EXPECT_EQ(DirectoryWrapper::CreateTemporary()->Name(), "TempState");
}

TEST_F(DirectoryWrapperTest, GetFileFindsFilesOnlyAndGivesItsStorageType)
{
    Put(WorkPath("a.pdf"), "x");
    QDir(Work()).mkpath("Sub");
    Put(WorkPath("Sub/b.pdf"), "y");

    auto found = WaitFor(folder->GetFile("a.pdf"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Path(), WorkPath("a.pdf"));
    EXPECT_EQ(found->StorageType(), StorageType::LocalState);
    EXPECT_TRUE(WaitFor(folder->GetFile("Sub/b.pdf")));
    EXPECT_FALSE(WaitFor(folder->GetFile("missing.pdf")));
    // A folder is no file: GetFile gives null for Sub, although Exists, which counts both kinds,
    // answers true for the same name.
    EXPECT_FALSE(WaitFor(folder->GetFile("Sub")));
    EXPECT_TRUE(WaitFor(folder->Exists("Sub")));
    EXPECT_TRUE(WaitFor(folder->Exists("a.pdf")));
    EXPECT_FALSE(WaitFor(folder->Exists("missing.pdf")));
}

TEST_F(DirectoryWrapperTest, GetFileTakesFullPathsInsideTheFolderOnly)
{
    QDir(Work()).mkpath("Sub");
    Put(WorkPath("a.pdf"), "x");
    Put(WorkPath("Sub/b.pdf"), "y");
    auto sub = std::make_shared<DirectoryWrapper>(WorkPath("Sub"), StorageType::External);
    // Sub2 begins with the same letters as Sub. A bare prefix comparison would take .../Sub2/x.pdf
    // as lying inside .../Sub, so this file exists to catch a check that forgets the separator.
    QDir(Work()).mkpath("Sub2");
    Put(WorkPath("Sub2/x.pdf"), "z");

    EXPECT_EQ(WaitFor(folder->GetFile(WorkPath("a.pdf")))->Name(), "a.pdf");
    EXPECT_EQ(WaitFor(folder->GetFile(WorkPath("Sub/b.pdf")))->Path(), WorkPath("Sub/b.pdf"));
    // The key is the path relative to the folder, with the subfolder kept in it.
    EXPECT_EQ(folder->GetKey(WorkPath("Sub/b.pdf")), "Sub/b.pdf");
    // Three ways to be outside: a sibling with a similar name, a path that starts inside and
    // climbs out through "..", and an unrelated absolute path. The first two name files that
    // exist, so the refusal can't come from a failed lookup.
    for (const QString& outside : {WorkPath("Sub2/x.pdf"), WorkPath("Sub/../a.pdf"), QStringLiteral("/etc/passwd")}) {
        try {
            WaitFor(sub->GetFile(outside));
            // Without this line a call that returns normally would let the test pass.
            ADD_FAILURE() << outside.toStdString();
        } catch (const FileNotFoundException& error) {
            EXPECT_EQ(error.Message(), "File does not belong within this container.");
            // The exception carries the path exactly as it was passed in, so "Sub/../a.pdf" is not
            // shortened to "a.pdf".
            EXPECT_EQ(error.FileName(), outside);
        }
    }
}

TEST_F(DirectoryWrapperTest, NamesThatLeaveTheFolderAreRefused)
{
    // The file lies directly above Sub, so "../outside.txt" names something real that a faulty
    // check would overwrite or delete.
    Put(WorkPath("outside.txt"), "keep");
    auto sub = std::make_shared<DirectoryWrapper>(WorkPath("Sub"), StorageType::External);
    QDir(Work()).mkpath("Sub");
    // The second name hides its climb: from Sub it enters a, returns to Sub and then goes up to
    // outside.txt. ".." is the parent itself, and the null string names nothing; both are refused
    // like the others.
    for (const QString& name : {QStringLiteral("../outside.txt"), QStringLiteral("a/../../outside.txt"),
                                QStringLiteral(".."), QString()}) {
        EXPECT_THROW(WaitFor(sub->GetFile(name)), ArgumentException) << name.toStdString();
        EXPECT_THROW(WaitFor(sub->CreateFile(name, CollisionOption::ReplaceExisting)), ArgumentException);
        EXPECT_THROW(WaitFor(sub->Delete(name)), ArgumentException);
        EXPECT_THROW(WaitFor(sub->Exists(name)), ArgumentException);
        EXPECT_THROW(WaitFor(sub->CreateOrOpenDirectory(name)), ArgumentException);
    }
    // These three methods answer a full path outside the folder with ArgumentException, whereas
    // GetFile answers it with FileNotFoundException. Callers that catch one of them depend on the
    // difference.
    EXPECT_THROW(WaitFor(sub->CreateFile(WorkPath("outside.txt"), CollisionOption::ReplaceExisting)), ArgumentException);
    EXPECT_THROW(WaitFor(sub->Delete(WorkPath("outside.txt"))), ArgumentException);
    EXPECT_THROW(WaitFor(sub->Exists(WorkPath("outside.txt"))), ArgumentException);
    // The old content shows that neither ReplaceExisting nor Delete touched the file before the
    // exception was raised.
    EXPECT_EQ(Content(WorkPath("outside.txt")), "keep");
}

TEST_F(DirectoryWrapperTest, ReadFileGivesTheWholeFileOrNothingOnEveryThread)
{
    QDir(Work()).mkpath("Sub");
    Put(WorkPath("small.jpg"), "thumb");
    Put(WorkPath("empty.jpg"), "");
    // 307,200 bytes against the five of small.jpg, so that both a short and a long read are
    // covered.
    const QByteArray large(300 * 1024, 'k');
    Put(WorkPath("Sub/large.pdf"), large);
    // An empty file, a missing file and a folder all give the same empty array. A caller that must
    // tell them apart has to ask Exists or GetFile.
    struct Case { QString name; QByteArray expected; };
    const Case cases[] = {
        {"small.jpg", "thumb"},
        {WorkPath("small.jpg"), "thumb"},
        {"Sub/large.pdf", large},
        {"empty.jpg", {}},
        {"missing.jpg", {}},
        {"Sub", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // The test thread is a UI thread; a plain thread reads small files itself.
        EXPECT_EQ(WaitFor(folder->ReadFile(c.name)), c.expected);
        QByteArray offUI;
        std::thread([&] {
            // The coroutine takes what it needs as parameters and captures nothing, because
            // parameters are kept in its frame while captures would stay in the lambda object. The
            // reference into offUI holds because BlockingWait and join both finish before offUI
            // goes out of scope.
            auto reading = [](std::shared_ptr<DirectoryWrapper> from, QString name, QByteArray& into) -> Types::Async::SharedTask<void> {
                auto read = from->ReadFile(std::move(name));
                into = co_await std::move(read);
            };
            Types::Async::BlockingWait(reading(folder, c.name, offUI));
        }).join();
        EXPECT_EQ(offUI, c.expected);
    }
    // A name that leaves the folder still throws; the empty answer is for names inside it that
    // can't be read as a file.
    EXPECT_THROW(WaitFor(folder->ReadFile("../outside.txt")), ArgumentException);
}

TEST_F(DirectoryWrapperTest, CreateFileFollowsTheCollisionOption)
{
    Put(WorkPath("a.txt"), "old");
    // Numbering starts at 2: with a.txt taken the result is "a (2).txt". The next call finds that
    // name taken too and gives "a (3).txt", which shows that the file is really created and not
    // just named.
    auto unique = WaitFor(folder->CreateFile("a.txt", CollisionOption::GenerateUniqueName));
    EXPECT_EQ(unique->Name(), "a (2).txt");
    EXPECT_EQ(WaitFor(folder->CreateFile("a.txt", CollisionOption::GenerateUniqueName))->Name(), "a (3).txt");
    EXPECT_EQ(WaitFor(folder->CreateFile("new.txt", CollisionOption::GenerateUniqueName))->Name(), "new.txt");

    EXPECT_THROW(WaitFor(folder->CreateFile("a.txt", CollisionOption::FailIfExists)), IOException);
    EXPECT_EQ(WaitFor(folder->CreateFile("b.txt", CollisionOption::FailIfExists))->Name(), "b.txt");

    // OpenIfExists keeps the old content, while ReplaceExisting further down leaves an empty file
    // under the same name.
    auto opened = WaitFor(folder->CreateFile("a.txt", CollisionOption::OpenIfExists));
    EXPECT_EQ(WaitFor(opened->ReadText()), "old");
    EXPECT_TRUE(WaitFor(folder->CreateFile("c.txt", CollisionOption::OpenIfExists)));
    EXPECT_TRUE(QFileInfo::exists(WorkPath("c.txt")));

    WaitFor(folder->CreateFile("a.txt", CollisionOption::ReplaceExisting));
    EXPECT_EQ(Content(WorkPath("a.txt")), "");

    // A folder of that name can't be opened as a file, so even OpenIfExists fails here.
    QDir(Work()).mkpath("Folder");
    EXPECT_THROW(WaitFor(folder->CreateFile("Folder", CollisionOption::OpenIfExists)), IOException);
}

TEST_F(DirectoryWrapperTest, DeleteIsPermanentAndAnswersWhetherThereWasAnything)
{
    Put(WorkPath("old.pdf"), "x");
    EXPECT_TRUE(WaitFor(folder->Delete("old.pdf")));
    EXPECT_FALSE(QFileInfo::exists(WorkPath("old.pdf")));
    EXPECT_FALSE(QFileInfo::exists(TrashPath("old.pdf")));
    // Deleting what is already gone answers false and doesn't throw.
    EXPECT_FALSE(WaitFor(folder->Delete("old.pdf")));

    // A folder of that name goes too, with what it holds.
    QDir(Work()).mkpath("Scratch/Inner");
    Put(WorkPath("Scratch/Inner/page.png"), "x");
    EXPECT_TRUE(WaitFor(folder->Delete("Scratch")));
    EXPECT_FALSE(QFileInfo::exists(WorkPath("Scratch")));
    EXPECT_FALSE(QFileInfo::exists(TrashPath("Scratch")));
}

TEST_F(DirectoryWrapperTest, DeleteAnyDeletesMatchingDirectFilesPermanently)
{
    for (const char* name : {"a.tmp", "b.tmp", "c.tmp", "keep.pdf"})
        Put(WorkPath(name), "x");
    QDir(Work()).mkpath("Sub");
    Put(WorkPath("Sub/d.tmp"), "x");

    // A pattern that doesn't compile is refused before anything is deleted, as the surviving a.tmp
    // shows.
    EXPECT_THROW(WaitFor(folder->DeleteAny("(unclosed")), ArgumentException);
    EXPECT_TRUE(QFileInfo::exists(WorkPath("a.tmp")));
    // Matching is case-sensitive: "\.TMP$" finds none of the three .tmp files, and the result is
    // the number of files deleted.
    EXPECT_EQ(WaitFor(folder->DeleteAny("\\.TMP$")), 0);
    // Three, not four: Sub/d.tmp matches the pattern as well, but subfolders are not searched.
    EXPECT_EQ(WaitFor(folder->DeleteAny("\\.tmp$")), 3);
    EXPECT_EQ(QDir(Work()).entryList(QDir::Files), QStringList{"keep.pdf"});
    EXPECT_TRUE(QFileInfo::exists(WorkPath("Sub/d.tmp")));
    EXPECT_FALSE(QFileInfo::exists(TrashPath("a.tmp")));
}

TEST_F(DirectoryWrapperTest, SubfoldersItemsAndRename)
{
    auto sub = WaitFor(folder->CreateOrOpenDirectory("Sub"));
    EXPECT_EQ(sub->Name(), "Sub");
    EXPECT_EQ(sub->StorageType(), StorageType::LocalState);
    // A second call opens the folder that is already there. A file of that name, as below, makes
    // it fail instead.
    EXPECT_EQ(WaitFor(folder->CreateOrOpenDirectory("Sub"))->Path(), sub->Path());
    Put(WorkPath("a.txt"), "x");
    EXPECT_THROW(WaitFor(folder->CreateOrOpenDirectory("a.txt")), IOException);

    const auto items = WaitFor(folder->GetItems());
    // ASSERT stops the test here, since the lines below index two items and would read past the
    // end of a shorter list.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->Name(), "Sub");
    EXPECT_EQ(items[0]->ItemType(), DirectoryItemType::Directory);
    EXPECT_EQ(items[1]->Name(), "a.txt");
    EXPECT_EQ(items[1]->ItemType(), DirectoryItemType::File);

    // The wrapper follows its folder to the new name. Rename takes a bare name, so "a/b", which
    // would move the folder elsewhere, is refused.
    WaitFor(sub->Rename("Renamed"));
    EXPECT_EQ(sub->Name(), "Renamed");
    EXPECT_TRUE(QFileInfo(WorkPath("Renamed")).isDir());
    EXPECT_THROW(WaitFor(sub->Rename("a/b")), ArgumentException);
}

TEST_F(DirectoryWrapperTest, ChangedWatchesWhileThereAreCallbacks)
{
    int first = 0;
    int second = 0;
    QEventLoop loop;
    // quit() just asks the loop to end, so control returns to the caller and the second callback
    // still runs for the same change. The comparison of both counters after the loop depends on
    // this.
    const auto a = folder->AddChanged([&] { ++first; loop.quit(); });
    const auto b = folder->AddChanged([&] { ++second; });
    EXPECT_TRUE(folder->IsWatching());

    Put(WorkPath("new.txt"), "x");
    // If no change is ever reported, the loop ends after ten seconds and the check of first fails,
    // instead of the test hanging.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);   // a guard, not a timing
    loop.exec();
    EXPECT_GE(first, 1);
    EXPECT_EQ(first, second);

    // Watching is tied to the callbacks: it goes on while b remains and ends when the last one is
    // removed.
    folder->RemoveChanged(a);
    EXPECT_TRUE(folder->IsWatching());
    folder->RemoveChanged(b);
    EXPECT_FALSE(folder->IsWatching());
}

} // namespace

} // namespace directory_wrapper_test
} // namespace Kestrova::Shared::Services::Storage
