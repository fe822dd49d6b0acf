// The whole application in this process over a six-page PDF: the page
// manager shown on the active page and the document edited through its
// commands, the thumbnails following each step.
#include "WholeAppRoad.h"

#include "Controls/ThumbView/ThumbTiles.h"

#include "Kv.App/Views/Parts/MainMenu/Pages/PageManagerViewModel.h"
#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "KvTesting/Artifacts.h"

#include <QProcess>
#include <QTemporaryDir>

namespace Kestrova::App {
namespace page_manager_road_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;
using Views::Parts::Menus::Pages::PageManagerViewModel;

// Drives page edits through the page manager's commands in a running application and follows the
// results in both the open document and the thumbnail list. The fixture's helpers read the live
// manager and document, and Settled ties a command's readiness to both page counts. The test is
// one chain: reorder, rotate, delete and insert each work on the pages the step before left, so
// moving or dropping a step shifts the page numbers and the text expected later. The saved file is
// then read back, and last come the overlay, the chrome and the manager's lifetime.
class PageManagerViewModelRoad : public whole_app_road::WholeAppRoad
{
protected:
    std::shared_ptr<PageManagerViewModel> Manager() { return Workspace().PageManagerVM(); }

    // The thumbnails' page numbers, in grid order.
    QList<std::uint32_t> Numbers()
    {
        // Reads the number each item carries, not its place in the list, so items that moved
        // without being renumbered would show: with the fifth item moved to second place, 1, 5, 2,
        // 3, 4, 6 instead of 1 to 6.
        QList<std::uint32_t> numbers;
        for (const auto& item : Manager()->Pages()->ToList())
            numbers.append(item->PageNumber());
        return numbers;
    }
    static QList<std::uint32_t> OneTo(std::uint32_t n)
    {
        QList<std::uint32_t> numbers;
        for (std::uint32_t i = 1; i <= n; ++i)
            numbers.append(i);
        return numbers;
    }
    std::shared_ptr<Shared::Document::IDocument> Document() { return Workspace().ActiveContextDoc()->Document(); }
    // One page's text of a saved file.
    static QString Text(const QString& path, std::uint32_t page)
    {
        QProcess text;
        const QString number = QString::number(page);
        // The same number as first and last page limits the output to one page, and the closing
        // dash sends the text to standard output. The tool has to be on the path: if it cannot
        // start, the wait below fails and the text comes back empty.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), number, QStringLiteral("-l"), number, path,
                                                 QStringLiteral("-")});
        EXPECT_TRUE(text.waitForFinished(30000));
        return QString::fromUtf8(text.readAllStandardOutput());
    }

    // Waits for the command to be enabled again and the document to hold pages.
    bool Settled(Shared::Foundation::ICommand& command, std::uint32_t pages)
    {
        // The document and the thumbnail list are counted separately because either may lag behind
        // the other. Where an edit leaves the count as it was, the count proves nothing about the
        // edit, so the caller has to check its effect too.
        return QuickWindow::WaitUntil(
            [&] {
                return command.CanExecute(QVariant()) && Document()->PageCount() == pages &&
                       Manager()->Pages()->Count() == static_cast<int>(pages);
            },
            10000);
    }
};

TEST_F(PageManagerViewModelRoad, EditsTheDocumentThroughItsCommandsAndTheThumbnailsFollow)
{
    // The file has to be in place before the application starts and opens it.
    Write(DocumentPath(), kit_test::text_pdf(6));
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());

    auto display = app->MainWindowScope()->Resolve<AppData::UI::DocumentHostDisplay>();
    // Page numbers count from 1 and the manager's selection from 0, so page 3 here has to appear
    // below as selected index 2.
    display->SetActivePageNumber(3);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return display->ActivePageNumber() == 3; }, 5000));
    Workspace().CommandShowPageManager.Execute(QVariant());
    // The manager is tested for null first, as the lambda may run before the manager is there.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Manager() && Manager()->Pages()->Count() == 6; }, 10000));
    EXPECT_EQ(Workspace().OverlayVM(), std::static_pointer_cast<Shared::Foundation::INotifyPropertyChanged>(Manager()));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Numbers() == OneTo(6); }, 10000)) << "the thumbnails follow";
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Manager()->SelectedPageIndex() == 2; }, 5000)) << "the active page";
    auto pageManager = Manager();

    // Page 5 dragged to position 2: the grid moves the item, then reports.
    auto before = pageManager->Pages()->ToList();
    // The list is changed before the command runs, as a drag in the grid would do it. The payload
    // therefore needs the copy taken before the move as well as the order after it: 1, 5, 2, 3, 4,
    // 6 in the original page numbers.
    pageManager->Pages()->Move(4, 1);
    auto payload = std::make_shared<const PageManagerViewModel::Payload>(before, pageManager->Pages()->ToList());
    pageManager->CommandPageReorder->Execute(payload);
    ASSERT_TRUE(Settled(*pageManager->CommandPageReorder, 6));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Numbers() == OneTo(6); }, 10000)) << "the thumbnails follow";
    // Compares the item objects, not their numbers: the item that was at index 4 must itself now
    // be at index 1, not a replacement built from the reordered document.
    EXPECT_EQ(pageManager->Pages()->At(1), before.at(4)) << "the dragged item stands where it was dropped";

    // The new page 3 turned clockwise: the thumbnails stay.
    pageManager->CommandRotatePages->Execute({{2}, Shared::Types::Geometry::Enumerations::RotationDirection::Clockwise});
    // A rotation leaves six pages, so the page's own rotation is the sign that the command took
    // effect. The command was given index 2, which is page 3, the original page 2.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return Document()->GetPage(3)->Rotation() == Shared::Document::PageRotation::Clockwise90; }, 10000));
    ASSERT_TRUE(Settled(*pageManager->CommandRotatePages, 6));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Numbers() == OneTo(6); }, 10000)) << "the thumbnails follow";

    // The new page 4 deleted, after its confirmation.
    pageManager->CommandDeletePages->Execute({4});
    QQuickItem* yes = nullptr;
    // The lambda assigns the button as it polls, so the wait ends with the item ready to click.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (yes = Shown(Content(), QStringLiteral("OptionButton1"))); }, 10000));
    Click(yes);
    ASSERT_TRUE(Settled(*pageManager->CommandDeletePages, 5));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Numbers() == OneTo(5); }, 10000)) << "the thumbnails follow";

    // One blank A4 page after page 1.
    const auto a4 = Views::Workspace::WorkspaceViewModel::PageSizes().at(4);
    // One page at position 2 pushes the later pages back by one, so the order becomes 1, blank, 5,
    // 2, 4, 6.
    pageManager->CommandInsertPages->Execute(PageManagerViewModel::InsertPagesArgs(
        2, 1, a4, Shared::Types::Color::ColorComponents(0xFFFFFFFFu), Shared::Document::Enumerations::PageOverlayMode::None));
    ASSERT_TRUE(Settled(*pageManager->CommandInsertPages, 6));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Numbers() == OneTo(6); }, 10000)) << "the thumbnails follow";

    // The turn has to travel with its page, which was page 3 when rotated and is page 4 after the
    // insertion.
    EXPECT_EQ(Document()->GetPage(4)->Rotation(), Shared::Document::PageRotation::Clockwise90);

    // Saved where only this run reads it back: the locale run goes beside it.
    QTemporaryDir saved;
    ASSERT_TRUE(saved.isValid());
    const QString target = saved.filePath(QStringLiteral("page-manager-edited.pdf"));
    auto file = std::make_shared<Shared::Services::Storage::FileWrapper>(target, Shared::Services::Storage::StorageType::External);
    WaitFor(Workspace().ActiveContextDoc()->SaveScratchAndCopyTo(file));
    // The labels are the original page numbers, so this list records the whole chain: 5 moved
    // forward, 3 deleted, and an empty entry for the blank page.
    const QStringList expected = {"Page 1", "", "Page 5", "Page 2", "Page 4", "Page 6"};
    for (std::uint32_t page = 1; page <= 6; ++page) {
        const QString text = Text(target, page);
        const auto& label = expected.at(static_cast<int>(page - 1));
        // A blank page must lack the word altogether. The others are searched for their label, not
        // compared whole, since the extracted text may carry white space or a page break.
        if (label.isEmpty())
            EXPECT_FALSE(text.contains(QStringLiteral("Page"))) << "page " << page;
        else
            EXPECT_TRUE(text.contains(label)) << "page " << page << ": " << text.toStdString();
    }
    // The temporary directory is removed when the test ends, so the file is copied out before
    // that.
    EXPECT_TRUE(Kestrova::Testing::KeepArtifact(target, QString::fromLatin1(KV_TEST_ARTIFACTS),
                                                QStringLiteral("page-manager-edited.pdf")));
    auto* grid = Shown(Content(), QStringLiteral("_PagesListView"));
    // The tiles fade in, so the picture waits until they are fully visible.
    EXPECT_TRUE(grid && QuickWindow::WaitUntil([&] { return Kestrova::Controls::Testing::EveryTileFadedIn(grid); }, 10000));
    Shot(QStringLiteral("page-manager-edited.png"));

    // Back to the document.
    Workspace().CommandShowWorkspace.Execute(QVariant());
    EXPECT_EQ(Workspace().OverlayVM(), nullptr);
    // The screen's own way back to it.
    app->MainWindowScope()->Resolve<AppData::UI::ActiveScreenState>()->ShowPageManager();
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Workspace().OverlayVM() != nullptr; }, 5000));
    Workspace().CommandShowWorkspace.Execute(QVariant());
    // And its way to the chrome's next state, as the chrome's own key takes it.
    const auto chrome = app->MainWindowScope()->Resolve<AppData::Chrome::AppChromeState>();
    const auto chromeStates = [&] {
        return QStringList{QString::number(static_cast<int>(chrome->TitleBarState())),
                           QString::number(static_cast<int>(chrome->LeftSideBarState())),
                           QString::number(static_cast<int>(chrome->LeftSideMenuState()))};
    };
    const QStringList chromeBefore = chromeStates();
    app->MainWindowScope()->Resolve<AppData::UI::ActiveScreenState>()->CycleChromeItemState();
    // A change in any one of the three states is enough; which one moves first is left open.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return chromeStates() != chromeBefore; }, 5000))
        << chromeBefore.join(QLatin1Char(',')).toStdString();

    // The page manager goes with its document.
    std::weak_ptr<PageManagerViewModel> dropped = pageManager;
    // The test's own pointer would keep the manager alive, and the weak one could then never
    // expire.
    pageManager.reset();
    WaitFor(Workspace().DoCloseDocumentHostWithoutSavePromptTask(Workspace().DocumentHost()));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return dropped.expired(); }, 5000));
}

} // namespace
} // namespace page_manager_road_test
} // namespace Kestrova::App
