/*
 * Puts a DirectoryBrowserView over a folder on disk into a test window and checks what it draws
 * and what clicks on it do. A test makes folders and files, shows the view, then polls until the
 * wanted items turn up, because the folder is read in the background. Items are looked up by
 * objectName in the visual tree, and rows are numbered from 0 with sub-folders ahead of files.
 * Clicks go through the window at scene positions, and their effects are read from the fakes of
 * BrowserFixture. QML warnings gathered along the way fail the test at teardown.
 */
#include "AppStrings.h"
#include "Views/Screens/Explorer/PinnedFolders/PinnedFolderFakes.h"

#include "Kv.App/Views/Screens/Explorer/PinnedFolders/DirectoryBrowserFileItem.h"
#include "Kv.App/Views/Screens/Explorer/PinnedFolders/DirectoryBrowserView.h"
#include "Kv.App/Views/Screens/Explorer/PinnedFolders/PinnedFolderViewItem.h"

#include "Kv.DataModel.Win10/Controls/ImageAsync.h"

#include "KvTesting/Artifacts.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QBuffer>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace directory_browser_view_test {

using namespace Kestrova;
using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;
using Kestrova::Testing::PinnedFolders::BrowserFixture;
using Views::Screens::Explorer::PinnedFolders::DirectoryBrowserView;
using Views::Screens::Explorer::PinnedFolders::PinnedFolderViewItem;

// Searches depth first: a child's name is tested before its own subtree, and the subtree before
// the next sibling. The first match wins, so for a name shared by several rows this gives one row
// only. The starting item itself is not tested.
QQuickItem* Find(QQuickItem* under, const QString& name)
{
    for (auto* child : under->childItems()) {
        if (child->objectName() == name)
            return child;
        if (auto* found = Find(child, name))
            return found;
    }
    return nullptr;
}

// Texts come out in child order, which lets a test compare them with the expected row order.
// Hidden matches are skipped, but the walk still goes on below them.
void Collect(QQuickItem* under, const QString& name, QStringList& texts)
{
    for (auto* child : under->childItems()) {
        if (child->objectName() == name && child->isVisible())
            texts.append(child->property("text").toString());
        Collect(child, name, texts);
    }
}

// Some picture under the item has drawn what its handler gave, faded in.
bool Loaded(QQuickItem* under)
{
    for (auto* child : under->childItems()) {
        // The first picture in the LoadSuccessful state settles the answer for this level. While
        // its image part is still fading in, say at opacity 0.4, the result is false and the
        // caller has to poll again.
        if (auto* image = qobject_cast<Controls::ImageAsync*>(child); image && image->State() == u"LoadSuccessful") {
            auto* part = Find(image, Controls::ImageAsync::PART_Image);
            return part && part->opacity() >= 1.0;
        }
        if (Loaded(child))
            return true;
    }
    return false;
}

// The members are destroyed in reverse order, so the window declared first outlives the folder
// item and the view that was given its engine and root.
class DirectoryBrowserViewTest : public ::testing::Test, public BrowserFixture
{
protected:
    void SetUp() override
    {
        Kestrova::Testing::UseAppStrings();
        // Connected before a view exists, so warnings raised while its QML loads are gathered too.
        QObject::connect(&window.Engine, &QQmlEngine::warnings, [this](const QList<QQmlError>& errors) {
            for (const auto& e : errors)
                warnings << e.toString();
        });
    }
    void TearDown() override
    {
        // The view goes before the folder item it was built on, and the item's asynchronous
        // disposal is waited for. The warnings are checked last so that those raised during this
        // teardown count as well.
        view.reset();
        if (folder)
            WaitFor(folder->DisposeAsync());
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
    }
    // The folder must already be on disk. The rows are not there yet when this returns, so callers
    // wait for them before they select or click.
    void Show(const QString& relative)
    {
        folder = PinnedFolderViewItem::Create(Services(), Pin(Root.filePath(relative)));
        view = std::make_unique<DirectoryBrowserView>(window.Engine, folder, window.Root());
        view->Item()->setSize({800, 420});
    }
    QStringList Shown(const char* name) const
    {
        QStringList texts;
        Collect(view->Item(), QLatin1String(name), texts);
        return texts;
    }
    void DoubleTap(QQuickItem* item)
    {
        // Rendering a frame first brings the layout up to date, so the position computed next is
        // where the item now lies. An item 200 by 40 whose corner is at (0, 40) is hit at (100,
        // 60). The item must not be null.
        window.Window->grabWindow();
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseDClick(window.Window.get(), Qt::LeftButton, {}, centre);
    }

    QuickWindow window{800, 420};
    std::shared_ptr<PinnedFolderViewItem> folder;
    std::unique_ptr<DirectoryBrowserView> view;
    QStringList warnings;
};

TEST_F(DirectoryBrowserViewTest, FivePdfsAndASubFolderWithAFileSelected)
{
    MakeFolder(QStringLiteral("Site/Drawings"));
    // The name with a tag in it shows whether labels treat file names as text or as markup.
    for (const char* name : {"Plan A.pdf", "Plan B.pdf", "Elevations.pdf", "Invoice <b>14.pdf", "Survey.pdf"})
        MakeFile(QStringLiteral("Site/") + QString::fromUtf8(name));
    Show(QStringLiteral("Site"));
    const QStringList expected{"Elevations.pdf", "Invoice <b>14.pdf", "Plan A.pdf", "Plan B.pdf", "Survey.pdf"};
    // Each poll renders a frame so that newly arrived rows are created and laid out. Both lists
    // have to match in the same poll. The names after the macro are read only on failure and show
    // what was there instead.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        window.Window->grabWindow();
        return Shown("FolderEntryName") == QStringList{"Drawings"} && Shown("FileEntryName") == expected;
    }, 20000)) << Shown("FileEntryName").join(u',').toStdString();

    // The sub-folder takes row 0, so Elevations.pdf is row 1, Invoice <b>14.pdf row 2 and Plan
    // A.pdf row 3.
    folder->SetSelectedIndex(3);
    // The details fill in after the selection, so the checks below wait until the button can be
    // pressed and the facts are visible.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        window.Window->grabWindow();
        auto* open = Find(view->Item(), QStringLiteral("OpenButton"));
        auto* facts = Find(view->Item(), QStringLiteral("FileFacts"));
        return open && open->isVisible() && open->isEnabled() && facts && facts->isVisible();
    }, 20000));
    auto* name = Find(view->Item(), QStringLiteral("FileName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->property("text").toString(), "Plan A.pdf");
    // With plain text the tag in a file name is shown as typed; with automatic or rich text it
    // would be swallowed as formatting.
    EXPECT_EQ(name->property("textFormat").toInt(), static_cast<int>(Qt::PlainText));
    auto* details = Find(view->Item(), QStringLiteral("DirectoryBrowserFileItemView"));
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->state(), "PinIdle");
    for (const char* entry : {"FileEntryName", "FolderEntryName"}) {
        auto* text = Find(view->Item(), QLatin1String(entry));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->property("textFormat").toInt(), static_cast<int>(Qt::PlainText)) << entry;
    }

    const QImage shot = window.Window->grabWindow();
    ASSERT_FALSE(shot.isNull());
    // The scratch folder is deleted at the end of the test, so the picture has to be handed to
    // KeepArtifact while it still exists.
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString drawn = scratch.filePath(QStringLiteral("pinned-folder-browser.png"));
    ASSERT_TRUE(shot.save(drawn));
    EXPECT_TRUE(Kestrova::Testing::KeepArtifact(drawn, QStringLiteral(KV_TEST_ARTIFACTS),
                                                QStringLiteral("pinned-folder-browser.png")));
}

TEST_F(DirectoryBrowserViewTest, TheSelectedFileNeverShowedItsFirstPage)
{
    // One flat colour makes the later pixel check independent of how the page is scaled or where
    // exactly it is sampled.
    QImage page(60, 80, QImage::Format_ARGB32);
    page.fill(Qt::darkCyan);
    // The buffer writes straight into the fake's Picture. This has to happen before the file is
    // selected, since an empty Picture makes the fake answer with the file's name.
    QBuffer png(&Files->Picture);
    ASSERT_TRUE(png.open(QIODevice::WriteOnly));
    ASSERT_TRUE(page.save(&png, "PNG"));
    MakeFolder(QStringLiteral("Site"));
    MakeFile(QStringLiteral("Site/Plan.pdf"));
    Show(QStringLiteral("Site"));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        window.Window->grabWindow();
        return Find(view->Item(), QStringLiteral("DirectoryEntry_0")) != nullptr;
    }, 20000));
    // There is no sub-folder here, so row 0 is the file.
    folder->SetSelectedIndex(0);

    // The picture asks the file's item, which asks the file controller for
    // page 1, and shows what comes back.
    const auto shownPicture = [&] {
        // Looked up again on each poll, because the item may not exist until the selection has
        // taken effect.
        auto* thumbnail = Find(view->Item(), QStringLiteral("FileThumbnail"));
        if (!thumbnail || !thumbnail->isVisible())
            return false;
        return Loaded(thumbnail);
    };
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        window.Window->grabWindow();
        return shownPicture();
    }, 20000)) << Files->Thumbnails.join(u',').toStdString();
    auto* thumbnail = Find(view->Item(), QStringLiteral("FileThumbnail"));
    // The scene point is used directly as a pixel of the grabbed image, which relies on one image
    // pixel per scene unit.
    const QPoint middle = thumbnail->mapToScene(QPointF(thumbnail->width() / 2, thumbnail->height() / 2)).toPoint();
    EXPECT_TRUE(QuickWindow::WaitUntil([&] {
        return window.Window->grabWindow().pixelColor(middle) == QColor(Qt::darkCyan);
    }, 20000)) << "the page drawn in the picture";
    ASSERT_FALSE(Files->Thumbnails.isEmpty());
    // An entry reads name, page, then size. The space after the 1 matters: a request for page 10
    // would begin "Plan.pdf 10 " and not match.
    EXPECT_TRUE(Files->Thumbnails.last().startsWith(QStringLiteral("Plan.pdf 1 "))) << Files->Thumbnails.last().toStdString();

    const QImage shot = window.Window->grabWindow();
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString drawn = scratch.filePath(QStringLiteral("pinned-folder-selected.png"));
    ASSERT_TRUE(shot.save(drawn));
    EXPECT_TRUE(Kestrova::Testing::KeepArtifact(drawn, QStringLiteral(KV_TEST_ARTIFACTS),
                                                QStringLiteral("pinned-folder-selected.png")));
}

TEST_F(DirectoryBrowserViewTest, ADoubleTapOpensTheReadyFileAndAFolderOpensNothing)
{
    MakeFolder(QStringLiteral("Site/Drawings"));
    MakeFile(QStringLiteral("Site/Plan.pdf"));
    Show(QStringLiteral("Site"));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        window.Window->grabWindow();
        return Find(view->Item(), QStringLiteral("DirectoryEntry_1")) != nullptr;
    }, 20000));
    // Row 0 is the sub-folder and row 1 the file. Waiting for the folder to be selected proves the
    // double tap arrived, so an empty Opened means it was received and opened nothing.
    DoubleTap(Find(view->Item(), QStringLiteral("DirectoryEntry_0")));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return folder->IsFolderSelected(); }, 20000));
    EXPECT_TRUE(Main.Opened.isEmpty());

    DoubleTap(Find(view->Item(), QStringLiteral("DirectoryEntry_1")));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !Main.Opened.isEmpty(); }, 20000));
    // A double tap is made of two presses, yet it must lead to a single open.
    ASSERT_EQ(Main.Opened.size(), 1);
    // The fake records the name, a space and the file's key. The key is not known to the test, so
    // only the part before it is compared.
    EXPECT_TRUE(Main.Opened[0].startsWith(QStringLiteral("Plan.pdf "))) << Main.Opened[0].toStdString();
}

TEST_F(DirectoryBrowserViewTest, AFolderThatIsGoneSaysSoAndOffersItsUnpin)
{
    // The folder is deleted between pinning and creating the item, which leaves a record with a
    // token but nothing on disk. Show does both steps at once, so it cannot be used here.
    MakeFolder(QStringLiteral("Gone"));
    auto directory = Pin(Root.filePath(QStringLiteral("Gone")));
    QDir(Root.filePath(QStringLiteral("Gone"))).removeRecursively();
    folder = PinnedFolderViewItem::Create(Services(), directory);
    view = std::make_unique<DirectoryBrowserView>(window.Engine, folder, window.Root());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        window.Window->grabWindow();
        auto* panel = Find(view->Item(), QStringLiteral("UnavailablePanel"));
        return panel && panel->isVisible();
    }, 20000));
    auto* unpin = Find(view->Item(), QStringLiteral("UnavailableUnpinButton"));
    ASSERT_NE(unpin, nullptr);
    EXPECT_TRUE(unpin->isVisible());
    // Set before the click, because the fake dialog answers with whatever Answer holds when it is
    // asked.
    Dialogs->Answer = true;
    window.Window->grabWindow();
    const QPoint centre = unpin->mapToScene(QPointF(unpin->width() / 2, unpin->height() / 2)).toPoint();
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, {}, centre);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !Files->Removed.isEmpty(); }, 20000));
    EXPECT_EQ(Files->Removed, QStringList{"Gone"});
}

TEST_F(DirectoryBrowserViewTest, FileRowsShowedNoPictureAndFoldersKeepTheirMark)
{
    MakeFolder(QStringLiteral("Site/Drawings"));
    MakeFile(QStringLiteral("Site/Plan A.pdf"));
    MakeFile(QStringLiteral("Site/Plan B.pdf"));
    Show(QStringLiteral("Site"));
    const auto shownPictures = [this] {
        int count = 0;
        // A std::function is used because the lambda calls itself by name.
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* under) {
            for (auto* child : under->childItems()) {
                if (child->objectName() == QLatin1String("EntryThumbnail") && child->isVisible()
                    && child->property("hasImage").toBool())
                    ++count;
                walk(child);
            }
        };
        walk(view->Item());
        return count;
    };
    EXPECT_TRUE(QuickWindow::WaitUntil([&] {
        window.Window->grabWindow();
        // Three rows are shown, but only the two files may count. A picture on the folder row as
        // well would make it 3.
        return shownPictures() == 2 && Shown("FolderEntryName") == QStringList{"Drawings"};
    }, 20000)) << shownPictures();
}

} // namespace directory_browser_view_test
