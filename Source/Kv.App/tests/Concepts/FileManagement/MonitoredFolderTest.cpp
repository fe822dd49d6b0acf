// Folder items and the folder monitor over a temporary folder: order and
// equality, slow properties, the first scan's chunks, rescans after changes
// on disk, and disposal.
#include "Kv.App/Comparers/NaturalLanguageComparer.h"
#include "Kv.App/Concepts/FileManagement/MonitoredFolder.h"
#include "Kv.App/Concepts/FileManagement/MonitoredFolderItemTemplateSelector.h"
#include "Kv.App/Services/UIThreadService.h"

#include "Kv.Shared.Diagnostics/FileNotFoundException.h"
#include "Kv.Shared.Types/Async/ThreadPool.h"

#include "KvTesting/QuickWindow.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Kestrova::Concepts::FileManagement {
namespace monitored_folder_test {

namespace {

using ::Kestrova::Testing::QuickWindow;

// The order is passed in as a function, so the items and the monitor take the same one and do not
// depend on the comparer class themselves.
const FolderItemNameComparer kNames = [](const QString& a, const QString& b) {
    return Comparers::NaturalLanguageComparer().Compare(a, b);
};

class MonitoredFolderTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works with a folder
    // that was never created.
    void SetUp() override { ASSERT_TRUE(root.isValid()); }

    QString PathOf(const QString& name) const { return root.filePath(name); }
    // The default content is only a PDF header line, enough for tests that look at names alone.
    // The file is closed when the function returns, so its bytes are on disk before the caller
    // goes on.
    void Touch(const QString& name, const QByteArray& bytes = "%PDF-1.4\n") const
    {
        QFile file(PathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Builds an item straight from the path, without a monitor. Two calls with one name give
    // separate objects, which the equality test relies on.
    std::shared_ptr<MonitoredFolderItem> Item(const QString& name) const
    {
        return std::make_shared<MonitoredFolderItem>(kNames, QFileInfo(PathOf(name)));
    }

    // The callback stores batches in this fixture through a captured pointer, so the fixture must
    // outlive the monitor. The tests keep the monitor in a local variable, which ends before the
    // fixture does.
    std::shared_ptr<MonitoredFolder> Monitor()
    {
        return MonitoredFolder::Create(ui, kNames, root.path(),
                                       [this](MonitoredFolder&, const MonitoredFolderChangedArgs& args) {
                                           batches.append(args);
                                       });
    }

    static QSet<QString> Names(const MonitoredFolderChangedArgs::Items& items)
    {
        QSet<QString> names;
        for (const auto& item : items)
            names.insert(item->Name());
        return names;
    }
    // Unites the batches into one set, so the result does not depend on how the monitor split its
    // reports or in what order they came. A name added twice shows once; tests that care about the
    // split read the batches directly.
    QSet<QString> Added() const
    {
        QSet<QString> all;
        for (const auto& batch : batches)
            all.unite(Names(batch.NewItems()));
        return all;
    }
    QSet<QString> Removed() const
    {
        QSet<QString> all;
        for (const auto& batch : batches)
            all.unite(Names(batch.OldItems()));
        return all;
    }

    QTemporaryDir root;
    // Must stay declared before the UI service, whose initializer takes this object's address.
    // Members are destroyed in reverse order, so the fixture's hold on the service also ends
    // before the context does.
    QObject context;
    std::shared_ptr<Services::UIThreadService> ui = std::make_shared<Services::UIThreadService>(&context);
    QList<MonitoredFolderChangedArgs> batches;
};

TEST_F(MonitoredFolderTest, FoldersComeBeforeFilesThenNamesInNaturalOrder)
{
    ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("b")));
    for (const char* name : {"a.pdf", "file2.pdf", "file10.pdf"})
        Touch(QString::fromLatin1(name));
    const auto folderB = Item(QStringLiteral("b"));
    const auto fileA = Item(QStringLiteral("a.pdf"));
    const auto file2 = Item(QStringLiteral("file2.pdf"));
    const auto file10 = Item(QStringLiteral("file10.pdf"));
    ASSERT_EQ(folderB->Type(), MonitoredFolderItemType::Folder);
    ASSERT_EQ(fileA->Type(), MonitoredFolderItemType::File);
    // Pairs are tested in both directions to show that the order is antisymmetric. The folder b
    // precedes a.pdf although its name sorts later, file2 precedes file10 because the digits
    // compare as numbers, and any item ranks after null.
    const struct
    {
        const MonitoredFolderItem* Left;
        const MonitoredFolderItem* Right;
        int Sign;
    } cases[] = {
        {folderB.get(), fileA.get(), -1},
        {fileA.get(), folderB.get(), 1},
        {file2.get(), file10.get(), -1},
        {file10.get(), file2.get(), 1},
        {fileA.get(), nullptr, 1},
        {fileA.get(), fileA.get(), 0},
    };
    for (const auto& c : cases) {
        const int result = c.Left->CompareTo(c.Right);
        // Only the sign of the comparison counts, so it is reduced to -1, 0 or 1: a result of 7
        // gives 1 - 0 = 1, and -3 gives 0 - 1 = -1.
        EXPECT_EQ((result > 0) - (result < 0), c.Sign)
            << c.Left->Name().toStdString() << " vs " << (c.Right ? c.Right->Name().toStdString() : "none");
    }
    EXPECT_EQ(fileA->ParentFolderPath(), QFileInfo(root.path()).absoluteFilePath());
    EXPECT_FALSE(fileA->DefaultAppName().isEmpty()) << "the file type's display text";
    EXPECT_TRUE(folderB->DefaultAppName().isEmpty());
    using Selector = MonitoredFolderItemTemplateSelector;
    EXPECT_EQ(Selector::SelectTemplateCore(fileA), Selector::Template::FileTemplate);
    EXPECT_EQ(Selector::SelectTemplateCore(folderB), Selector::Template::FolderTemplate);
    // Without an item the selector falls back to the folder template.
    EXPECT_EQ(Selector::SelectTemplateCore(nullptr), Selector::Template::FolderTemplate);
}

TEST_F(MonitoredFolderTest, NamesDifferingInCaseAreTwoItemsThoughTheyOrderAlike)
{
    ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("Report")));
    // Needs a file system that tells case apart. Elsewhere this mkdir finds the first folder,
    // returns false and ends the test here.
    ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("report")));
    const auto upper = Item(QStringLiteral("Report"));
    const auto lower = Item(QStringLiteral("report"));
    EXPECT_FALSE(upper->Equals(lower.get()));
    // A comparison of 0 therefore does not mean the same item. Code that looks an item up by order
    // must still ask Equals, or it could take one folder for the other.
    EXPECT_EQ(upper->CompareTo(lower.get()), 0);
    EXPECT_TRUE(upper->Equals(Item(QStringLiteral("Report")).get()));
    EXPECT_EQ(upper->GetHashCode(), Item(QStringLiteral("Report"))->GetHashCode());
    EXPECT_FALSE(upper->Equals(nullptr));
}

TEST_F(MonitoredFolderTest, SlowPropertiesArriveFlagLastAndAGoneFileLeavesThemUnread)
{
    Touch(QStringLiteral("kept.pdf"), QByteArray(1234, 'x'));
    Touch(QStringLiteral("gone.pdf"));
    const auto kept = Item(QStringLiteral("kept.pdf"));
    // The item is made while the file still exists; the file is removed only just before its
    // properties are read.
    const auto gone = Item(QStringLiteral("gone.pdf"));
    QStringList order;
    auto watching = kept->PropertyChanged.Subscribe([&](const QString& name) {
        order.append(name);
        // The values are checked inside the handler because the flag is the signal that they are
        // ready. Checking only after the read would miss a flag raised too early.
        if (name == u"IsSlowPropertiesPopulated") {
            EXPECT_EQ(kept->Size(), 1234u);
            EXPECT_TRUE(kept->DateModified().isValid());
        }
    });
    auto reading = kept->DoPopulateSlowProperties(ui);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return reading.IsCompleted(); }, 10000));
    EXPECT_TRUE(reading.IsCompletedSuccessfully());
    EXPECT_TRUE(kept->IsSlowPropertiesPopulated());
    EXPECT_EQ(order, (QStringList{QStringLiteral("DateModified"), QStringLiteral("Size"),
                                  QStringLiteral("IsSlowPropertiesPopulated")}));

    ASSERT_TRUE(QFile::remove(PathOf(QStringLiteral("gone.pdf"))));
    auto failing = gone->DoPopulateSlowProperties(ui);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return failing.IsCompleted(); }, 10000));
    // The failure is carried by the task, while the item keeps its flag unset and its size at 0.
    EXPECT_FALSE(failing.IsCompletedSuccessfully());
    EXPECT_FALSE(gone->IsSlowPropertiesPopulated());
    EXPECT_EQ(gone->Size(), 0u);
}

TEST_F(MonitoredFolderTest, AFolderOf120FilesArrivesInChunksOf50)
{
    for (int i = 0; i < 120; ++i)
        Touch(QStringLiteral("page %1.pdf").arg(i));
    // The text file must be left out and the upper-case extension accepted, so 120 + 1 = 121 items
    // are listed, arriving as 50 + 50 + 21.
    Touch(QStringLiteral("notes.txt"), "not listed");
    Touch(QStringLiteral("photo.JPG"), "listed");
    const auto monitor = Monitor();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return monitor->ScansCompleted() >= 1; }, 20000));
    QList<int> sizes;
    for (const auto& batch : batches) {
        sizes.append(static_cast<int>(batch.NewItems().size()));
        EXPECT_TRUE(batch.OldItems().isEmpty());
    }
    EXPECT_EQ(sizes, (QList<int>{50, 50, 21}));
    EXPECT_EQ(monitor->Items().size(), 121);
    EXPECT_FALSE(Added().contains(QStringLiteral("notes.txt")));
    EXPECT_TRUE(Added().contains(QStringLiteral("photo.JPG")));
}

TEST_F(MonitoredFolderTest, FilesAddedRemovedAndRenamedDuringARescanGiveTheirBatches)
{
    for (const char* name : {"a.pdf", "b.pdf", "c.pdf"})
        Touch(QString::fromLatin1(name));
    const auto monitor = Monitor();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return monitor->ScansCompleted() >= 1; }, 20000));
    ASSERT_EQ(Added(), (QSet<QString>{QStringLiteral("a.pdf"), QStringLiteral("b.pdf"), QStringLiteral("c.pdf")}));
    // Drops the first scan's batches, so that Added and Removed below describe only the later
    // changes.
    batches.clear();

    Touch(QStringLiteral("d.pdf"));
    ASSERT_TRUE(QFile::remove(PathOf(QStringLiteral("b.pdf"))));
    // A rename has no report of its own: c.pdf is expected among the removed names and e.pdf among
    // the added ones.
    ASSERT_TRUE(QFile::rename(PathOf(QStringLiteral("c.pdf")), PathOf(QStringLiteral("e.pdf"))));
    monitor->QueueRescan();
    const auto names = [&] {
        QSet<QString> now;
        for (const auto& item : monitor->Items())
            now.insert(item->Name());
        return now;
    };
    const QSet<QString> expected{QStringLiteral("a.pdf"), QStringLiteral("d.pdf"), QStringLiteral("e.pdf")};
    // Waits for the final names and not for a scan count, because the monitor also rescans by
    // itself and a scan may catch the folder between two of these changes.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return names() == expected; }, 20000));
    EXPECT_EQ(Added(), (QSet<QString>{QStringLiteral("d.pdf"), QStringLiteral("e.pdf")}));
    EXPECT_EQ(Removed(), (QSet<QString>{QStringLiteral("b.pdf"), QStringLiteral("c.pdf")}));
}

TEST_F(MonitoredFolderTest, AChangeOnDiskRescansByItself)
{
    const auto monitor = Monitor();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return monitor->ScansCompleted() >= 1; }, 20000));
    EXPECT_TRUE(batches.isEmpty()) << "an empty folder reports nothing";
    // No rescan is queued here, so the file can be reported only if the monitor notices the change
    // itself.
    Touch(QStringLiteral("late.pdf"));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Added().contains(QStringLiteral("late.pdf")); }, 20000));
}

TEST_F(MonitoredFolderTest, AfterDisposeNoBatchReachesTheOwnerAndASecondDisposeIsHarmless)
{
    for (int i = 0; i < 10; ++i)
        Touch(QStringLiteral("%1.pdf").arg(i));
    const auto monitor = Monitor();
    // Disposal follows creation at once, when the first scan may be waiting or already running; in
    // both cases its results must not reach the owner.
    monitor->Dispose();
    monitor->Dispose();
    EXPECT_TRUE(monitor->IsDisposed());
    monitor->QueueRescan();
    // Lets background work end, then gives the event loop several turns to deliver what was
    // posted. Without both waits the empty list could merely mean that a batch was still on its
    // way.
    ASSERT_TRUE(Shared::Types::Async::ThreadPool::WaitUntilAllIdle(std::chrono::seconds(20)));
    for (int i = 0; i < 5; ++i)
        QuickWindow::ProcessEvents();
    EXPECT_TRUE(batches.isEmpty());
    EXPECT_EQ(monitor->ScansCompleted(), 0);
}

} // namespace

} // namespace monitored_folder_test
} // namespace Kestrova::Concepts::FileManagement
