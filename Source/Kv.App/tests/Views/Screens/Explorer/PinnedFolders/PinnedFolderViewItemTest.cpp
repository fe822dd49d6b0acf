/*
 * Drives PinnedFolderViewItem without a window and checks its list, its selection, its unpin
 * command and its behaviour when the folder disappears. Ordering and removal are tested on an item
 * whose folder is already gone, so the test alone feeds it changes and can read the list straight
 * after. The other tests on contents watch a real folder and poll, since disk changes and
 * thumbnails arrive later. Watched items are disposed of and waited for before the fixture deletes
 * its temporary folders.
 */
#include "AppStrings.h"
#include "Views/Screens/Explorer/PinnedFolders/PinnedFolderFakes.h"

#include "Kv.App/Views/Screens/Explorer/PinnedFolders/DirectoryBrowserFileItem.h"
#include "Kv.App/Views/Screens/Explorer/PinnedFolders/PinnedFolderViewItem.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

namespace pinned_folder_view_item_test {

using namespace Kestrova;
using Concepts::FileManagement::MonitoredFolderChangedArgs;
using Concepts::FileManagement::MonitoredFolderItem;
using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;
using Kestrova::Testing::PinnedFolders::BrowserFixture;
using Views::Screens::Explorer::PinnedFolders::DirectoryBrowserFileItem;
using Views::Screens::Explorer::PinnedFolders::PinnedFolderServices;
using Views::Screens::Explorer::PinnedFolders::PinnedFolderViewItem;

class PinnedFolderViewItemTest : public ::testing::Test, public BrowserFixture
{
protected:
    void SetUp() override { Kestrova::Testing::UseAppStrings(); }
    // Names in list order, so one comparison covers both the contents and the sorting.
    static QStringList Listed(const PinnedFolderViewItem& item)
    {
        QStringList names;
        for (const auto& entry : item.Items().ToList())
            names.append(entry->Name());
        return names;
    }
    std::shared_ptr<MonitoredFolderItem> Entry(const QString& relative)
    {
        // Builds a new object on each call, and the path need not exist. Whether an entry is a
        // folder can only be learnt from the disk, so a folder must be made before its entry.
        return std::make_shared<MonitoredFolderItem>(Names, QFileInfo(Root.filePath(relative)));
    }
    // A pinned folder that cannot be reached: nothing watched, so only the
    // batches a test hands it arrive.
    std::shared_ptr<PinnedFolderViewItem> Unwatched()
    {
        // The folder is made and removed again on each call, so one test can ask for several such
        // items in turn.
        auto directory = Pin(MakeFolder(QStringLiteral("gone")));
        QDir(Root.filePath(QStringLiteral("gone"))).removeRecursively();
        auto item = PinnedFolderViewItem::Create(Services(), directory);
        // Resolving has to be over first, so that the batches a test hands in come after it and
        // not in the middle of it.
        WaitFor(item->WhenResolved());
        return item;
    }
    std::shared_ptr<PinnedFolderViewItem> Watched(const QString& relative, const QStringList& expected)
    {
        auto item = PinnedFolderViewItem::Create(Services(), Pin(Root.filePath(relative)));
        // A fatal assertion cannot be used in a function that returns a value. A mismatch is
        // therefore reported here, and the caller still gets the item and carries on.
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Listed(*item) == expected; }, 20000)) << Listed(*item).join(u',').toStdString();
        return item;
    }
};

TEST_F(PinnedFolderViewItemTest, EntriesAreInsertedFoldersFirstThenByNameInArrivalOrderWhenEqual)
{
    for (const char* name : {"X", "Y"})
        MakeFolder(QString::fromLatin1(name));
    for (const char* name : {"a.pdf", "A.pdf", "b.pdf", "c.pdf"})
        MakeFile(QString::fromLatin1(name));
    const struct
    {
        const char* Why;
        // Each inner list is one change event, handed over in the order written. With {"X",
        // "c.pdf"}, {"b.pdf"}, {"a.pdf"} the list grows from X, c to X, b, c and then to X, a, b,
        // c.
        QList<QStringList> Batches;
        QStringList Expected;
    } cases[] = {
        {"one at a time", {{"X", "c.pdf"}, {"b.pdf"}, {"a.pdf"}}, {"X", "a.pdf", "b.pdf", "c.pdf"}},
        {"a folder goes before every file", {{"a.pdf", "b.pdf"}, {"Y"}}, {"Y", "a.pdf", "b.pdf"}},
        {"folders by name", {{"Y", "b.pdf"}, {"X"}}, {"X", "Y", "b.pdf"}},
        {"equal names keep their arrival order", {{"a.pdf"}, {"A.pdf"}}, {"a.pdf", "A.pdf"}},
        {"the other arrival order", {{"A.pdf", "a.pdf"}}, {"A.pdf", "a.pdf"}},
        {"one batch out of order", {{"c.pdf", "X", "a.pdf", "Y", "b.pdf"}}, {"X", "Y", "a.pdf", "b.pdf", "c.pdf"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Why);
        // A new item for each case, so no entries carry over from the one before.
        auto item = Unwatched();
        for (const auto& batch : c.Batches) {
            MonitoredFolderChangedArgs::Items added;
            for (const auto& name : batch)
                added.append(Entry(name));
            item->OnMonitoredFolderChanged(MonitoredFolderChangedArgs(added, {}));
        }
        // Read without waiting: the entries must be in place by the time OnMonitoredFolderChanged
        // returns. For a.pdf and A.pdf the comparer gives 0, so the later one has to land behind
        // the earlier.
        EXPECT_EQ(Listed(*item), c.Expected);
    }
}

TEST_F(PinnedFolderViewItemTest, RemovedEntriesLeaveAndUnknownOnesChangeNothing)
{
    for (const char* name : {"a.pdf", "b.pdf", "c.pdf"})
        MakeFile(QString::fromLatin1(name));
    auto item = Unwatched();
    item->OnMonitoredFolderChanged(MonitoredFolderChangedArgs({Entry("a.pdf"), Entry("b.pdf"), Entry("c.pdf")}, {}));
    // The entry for b.pdf is a different object from the one added, so removal cannot go by
    // pointer. The one for zzz.pdf was never listed and must not disturb its neighbours.
    item->OnMonitoredFolderChanged(MonitoredFolderChangedArgs({}, {Entry("b.pdf"), Entry("zzz.pdf")}));
    EXPECT_EQ(Listed(*item), (QStringList{"a.pdf", "c.pdf"}));
}

TEST_F(PinnedFolderViewItemTest, AWatchedFolderFollowsFilesAddedAndRemovedOnDisk)
{
    MakeFolder(QStringLiteral("Pinned/X"));
    MakeFile(QStringLiteral("Pinned/c.pdf"));
    MakeFile(QStringLiteral("Pinned/notes.txt"));
    // The text file is on disk but missing from the expected list, so it has to be filtered out.
    auto item = Watched(QStringLiteral("Pinned"), {"X", "c.pdf"});
    EXPECT_EQ(item->Name(), "Pinned");
    EXPECT_EQ(item->Folder(), QFileInfo(Root.filePath(QStringLiteral("Pinned"))).absoluteFilePath());
    EXPECT_FALSE(item->IsUnavailable());

    MakeFile(QStringLiteral("Pinned/a.pdf"));
    // The new file belongs between the folder and c.pdf, so adding it at the end would not pass.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Listed(*item) == QStringList{"X", "a.pdf", "c.pdf"}; }, 20000))
        << Listed(*item).join(u',').toStdString();
    QFile::remove(Root.filePath(QStringLiteral("Pinned/c.pdf")));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Listed(*item) == QStringList{"X", "a.pdf"}; }, 20000))
        << Listed(*item).join(u',').toStdString();
    WaitFor(item->DisposeAsync());
}

TEST_F(PinnedFolderViewItemTest, FileRowsHadNoPictureNowEachGetsItsFirstPageOffTheUiThreadOnceThenFromTheCache)
{
    MakeFolder(QStringLiteral("Pinned/X"));
    MakeFile(QStringLiteral("Pinned/a.pdf"));
    MakeFile(QStringLiteral("Pinned/b.pdf"));
    // Lists the entries that have a picture. Folders are not left out on purpose, so a picture on
    // X would break the comparisons below.
    const auto pictured = [](const PinnedFolderViewItem& item) {
        QStringList names;
        for (const auto& entry : item.Items().ToList())
            if (!entry->Thumbnail().isNull())
                names.append(entry->Name());
        return names;
    };
    auto item = Watched(QStringLiteral("Pinned"), {"X", "a.pdf", "b.pdf"});
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return pictured(*item) == QStringList{"a.pdf", "b.pdf"}; }, 20000))
        << pictured(*item).join(u',').toStdString();
    // The comparison is ordered: one picture per file, page 1 of each, with a.pdf made before
    // b.pdf. The folder asks for none.
    EXPECT_EQ(Thumbnails->MadeNow(), (QStringList{"a.pdf 1", "b.pdf 1"}));
    // The test body runs on the UI thread, so finding that thread here would mean a page was drawn
    // on it.
    for (QThread* thread : Thumbnails->ThreadsNow())
        EXPECT_NE(thread, QThread::currentThread());
    // Fitted to the row, its shape kept.
    const QImage picture = item->Items()[1]->Thumbnail();
    // Row 1 is a.pdf, since the folder takes row 0. The fake draws pages at twice the size asked,
    // so the picture has to be scaled down to fit these limits.
    EXPECT_LE(picture.width(), 31);
    EXPECT_LE(picture.height(), 36);

    // Another look at the folder takes the pictures from the cache.
    auto again = Watched(QStringLiteral("Pinned"), {"X", "a.pdf", "b.pdf"});
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return pictured(*again) == QStringList{"a.pdf", "b.pdf"}; }, 20000));
    // Still the two from the first look. Both items share one thumbnail fake, so the second look
    // had to find its pictures in the cache.
    EXPECT_EQ(Thumbnails->MadeNow().size(), 2);

    // A file copied in later gets its picture too.
    MakeFile(QStringLiteral("Pinned/c.pdf"));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return pictured(*item) == QStringList{"a.pdf", "b.pdf", "c.pdf"}; }, 20000))
        << pictured(*item).join(u',').toStdString();
    WaitFor(again->DisposeAsync());
    WaitFor(item->DisposeAsync());
}

TEST_F(PinnedFolderViewItemTest, SelectingAFileTwiceBuildsTwoItemsAndDisposesTheFirst)
{
    MakeFolder(QStringLiteral("Pinned/Sub"));
    MakeFile(QStringLiteral("Pinned/Sub/inner.pdf"));
    MakeFile(QStringLiteral("Pinned/a.pdf"));
    auto item = Watched(QStringLiteral("Pinned"), {"Sub", "a.pdf"});

    // Row 0 is the sub-folder and row 1 the file. The selected file is there as soon as the index
    // is set, with no wait.
    item->SetSelectedIndex(1);
    const auto first = item->SelectedFile();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(item->IsItemSelected());
    EXPECT_TRUE(item->IsFileSelected());
    EXPECT_FALSE(item->IsFolderSelected());
    // Setting the same index again is not skipped: it builds a second item in place of the first.
    item->SetSelectedIndex(1);
    const auto second = item->SelectedFile();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // The old item is disposed of in the background, hence the wait. The test's own pointer keeps
    // the object alive so that it can still be asked.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return first->IsDisposed(); }, 20000));
    EXPECT_EQ(first->Data, nullptr);
    EXPECT_FALSE(second->IsDisposed());

    item->SetSelectedIndex(0);
    EXPECT_TRUE(item->IsFolderSelected());
    EXPECT_EQ(item->SelectedFile(), nullptr);
    // A selected sub-folder is an item of the same class as its parent, with its own list that
    // fills in later.
    const auto sub = std::dynamic_pointer_cast<PinnedFolderViewItem>(item->SelectedVM());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->Data, nullptr) << "a sub-folder has no record";
    EXPECT_EQ(sub->Option(), nullptr) << "nor an unpin";
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Listed(*sub) == QStringList{"inner.pdf"}; }, 20000));
    // Moving from a file to a folder also disposes of the file's item, not only moving to another
    // file.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return second->IsDisposed(); }, 20000));

    // Index -1 stands for no selection and clears the selected item.
    item->SetSelectedIndex(-1);
    EXPECT_FALSE(item->IsItemSelected());
    EXPECT_EQ(item->SelectedVM(), nullptr);
    WaitFor(item->DisposeAsync());
}

TEST_F(PinnedFolderViewItemTest, UnpinningAsksFirstAndOnlyYesRemovesTheFolder)
{
    MakeFolder(QStringLiteral("Plans"));
    auto item = Watched(QStringLiteral("Plans"), {});
    ASSERT_NE(item->Option(), nullptr);
    EXPECT_EQ(item->Option()->Type(), Enumerations::CommandType::Unpin);
    EXPECT_EQ(item->Option()->Label(), "Unpin");

    Dialogs->Answer = false;
    // Waiting for the whole task makes the empty list meaningful: the question has been answered
    // and no removal is still on its way.
    WaitFor(item->OnUnpin());
    EXPECT_TRUE(Files->Removed.isEmpty());
    ASSERT_EQ(Dialogs->Asked.size(), 1);
    EXPECT_TRUE(Dialogs->Asked[0].contains(QStringLiteral("Plans"))) << Dialogs->Asked[0].toStdString();

    Dialogs->Answer = true;
    // The same unpin, now through the command a menu would run. Execute gives no task to wait for,
    // so the result is polled.
    item->Option()->Command()->Execute({});
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !Files->Removed.isEmpty(); }, 20000));
    EXPECT_EQ(Files->Removed, QStringList{"Plans"});
    WaitFor(item->DisposeAsync());
}

TEST_F(PinnedFolderViewItemTest, AFolderThatIsGoneShowsAsUnavailableAndCanBeUnpinned)
{
    // Pinned while it exists and deleted before the item is made, so the item finds its folder
    // missing from the start.
    auto directory = Pin(MakeFolder(QStringLiteral("Old")));
    QDir(Root.filePath(QStringLiteral("Old"))).removeRecursively();
    auto item = PinnedFolderViewItem::Create(Services(), directory);
    WaitFor(item->WhenResolved());
    EXPECT_TRUE(item->IsUnavailable());
    // The name can no longer be read from a folder on disk, yet it has to survive so that the user
    // can tell which pin to remove.
    EXPECT_EQ(item->Name(), "Old") << "still named";
    EXPECT_TRUE(item->Items().ToList().isEmpty());
    Dialogs->Answer = true;
    WaitFor(item->OnUnpin());
    EXPECT_EQ(Files->Removed, QStringList{"Old"});
}

TEST_F(PinnedFolderViewItemTest, AFolderDeletedWhileWatchedBecomesUnavailable)
{
    MakeFolder(QStringLiteral("Doomed"));
    MakeFile(QStringLiteral("Doomed/a.pdf"));
    // Waiting for the file to be listed makes sure the deletion hits a folder already being
    // followed, unlike the test above where it was gone beforehand.
    auto item = Watched(QStringLiteral("Doomed"), {"a.pdf"});
    ASSERT_TRUE(QDir(Root.filePath(QStringLiteral("Doomed"))).removeRecursively());
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return item->IsUnavailable(); }, 20000));
    // The unpin has to stay on offer, as it is the way to get rid of a dead pin.
    EXPECT_NE(item->Option(), nullptr);
    WaitFor(item->DisposeAsync());
}

TEST_F(PinnedFolderViewItemTest, EachMissingCollaboratorIsNamed)
{
    auto directory = Pin(MakeFolder(QStringLiteral("Here")));
    const struct
    {
        // Serves both as the trace label and as the parameter name the exception must carry, so it
        // has to match the spelling used there.
        const char* Name;
        std::function<void(PinnedFolderServices&)> Clear;
    } cases[] = {
        {"fileController", [](PinnedFolderServices& s) { s.fileController = nullptr; }},
        {"dialogService", [](PinnedFolderServices& s) { s.dialogService = nullptr; }},
        {"fileExplorerFutureAccessOperations", [](PinnedFolderServices& s) { s.fileExplorerFutureAccessOperations = nullptr; }},
        {"tileOperations", [](PinnedFolderServices& s) { s.tileOperations = nullptr; }},
        {"uiThreadService", [](PinnedFolderServices& s) { s.uiThreadService = nullptr; }},
        {"folderItemNameComparer", [](PinnedFolderServices& s) { s.folderItemNameComparer = nullptr; }},
        {"main", [](PinnedFolderServices& s) { s.main = nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh set for each case, so exactly one collaborator is missing at a time and the name
        // in the exception can only be that one.
        auto services = Services();
        c.Clear(services);
        try {
            PinnedFolderViewItem::Create(services, directory);
            // Reached only if Create accepted the gap. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "made without " << c.Name;
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), QString::fromLatin1(c.Name));
        }
    }
    try {
        // All the services are present this time, so the directory is the only thing left to
        // complain about.
        PinnedFolderViewItem::Create(Services(), std::shared_ptr<PinnedFolderViewItem::UserDirectory>());
        ADD_FAILURE() << "made without a directory";
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "directory");
    }
}

} // namespace pinned_folder_view_item_test
