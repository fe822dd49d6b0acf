// The whole application over a three-page PDF, met through the window's
// left side bar: its pages button shows the pages as thumbnails in the side
// menu, a click goes to a page, two chosen pages are turned and copied, and
// a page's own menu removes it.
#include "Views/Workspace/WholeAppRoad.h"

#include "Kv.App/Services/IManagedLightDismissService.h"
#include "Kv.App/Services/ManagedDialogManager.h"
#include "Kv.App/Views/Parts/Document/IDocumentClipboard.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/PagesMenuViewItem.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/PagesMenuViewModel.h"
#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"

namespace Kestrova::App {
namespace pages_menu_road_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Shared::Document::PageRotation;
using Views::Workspace::Chrome::Menus::PagesMenuViewModel;

class PagesMenuRoadTest : public whole_app_road::WholeAppRoad
{
protected:
    void SetUp() override
    {
        // The question shows at once.
        Services::ManagedDialogManager::SetDefaultFadeDuration(0);
        WholeAppRoad::SetUp();
    }
    // The menu, once it has slid fully out beside the side bar.
    QQuickItem* Menu() const
    {
        auto* container = FindItem(Content(), QStringLiteral("leftSideMenuContainer"));
        auto* menu = container ? Shown(container, QStringLiteral("pagesMenu")) : nullptr;
        if (!menu || container->width() < menu->width() - 0.5)
            return nullptr;
        return menu;
    }
    QQuickItem* Cell(int index) const { return Shown(Menu(), QStringLiteral("PagesMenuItem_%1").arg(index)); }
};

TEST_F(PagesMenuRoadTest, TheSideBarShowsThePagesAClickGoesToOneAndTwoChosenAreTurned)
{
    const QString path = root.filePath(QStringLiteral("Three.pdf"));
    ASSERT_NO_FATAL_FAILURE(Write(path, kit_test::text_pdf(3)));
    ASSERT_NO_FATAL_FAILURE(Start({path}));
    ASSERT_TRUE(WaitForFirstRender());
    const auto scope = app->MainWindowScope();
    auto settings = scope->Resolve<AppData::Settings::AppSettings>();
    settings->Set(AppData::Settings::Keys::ChromeRevealStrategy, static_cast<int32_t>(Enumerations::ChromeRevealStrategy::Compact));
    settings->Set(AppData::Settings::Keys::IsLeftSideBarDockedInCompactSystem, true);
    auto chrome = scope->Resolve<AppData::Chrome::AppChromeState>();
    auto display = scope->Resolve<AppData::UI::DocumentHostDisplay>();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Workspace().IsDocumentReady(); }, 20000));

    // A menu the window opened by itself is dismissed first, by a tap beside it.
    auto lightDismiss = scope->Resolve<Services::IManagedLightDismissService>();
    if (lightDismiss->IsAwaitingLightDismiss()) {
        QTest::mouseClick(app->MainWindow(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(app->MainWindow()->width() - 40, app->MainWindow()->height() / 2));
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !lightDismiss->IsAwaitingLightDismiss(); }, 10000));
    }
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("MenuDrawerToggleButton")) != nullptr; }, 20000))
        << "the side bar shows its drawer of menus";
    if (!Shown(Content(), QStringLiteral("ShowPagesButton"))) {
        ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QStringLiteral("MenuDrawerToggleButton"))));
    }
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("ShowPagesButton")) != nullptr; }, 10000))
        << "the drawer shows the pages button";
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QStringLiteral("ShowPagesButton"))));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return chrome->LeftSideMenuType() == Enumerations::LeftSideMenuType::Pages; }, 10000));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Cell(2) != nullptr; }, 20000)) << "the three pages' cells";

    // Each cell shows its page's picture.
    auto pages = scope->Resolve<PagesMenuViewModel>();
    ASSERT_EQ(pages->ViewItems().Count(), 3);
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            for (const auto& item : pages->ViewItems())
                if (item->Thumbnail().isNull())
                    return false;
            return true;
        },
        20000))
        << "every page's thumbnail";
    EXPECT_TRUE(pages->ViewItems()[0]->IsSelected()) << "the shown page";

    // A click on the second page shows it.
    ASSERT_NO_FATAL_FAILURE(Click(Cell(1)));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return display->ActivePageNumber() == 2; }, 20000))
        << "the viewer shows page " << display->ActivePageNumber();

    // Choosing: the mode marks the shown page, a click marks the third.
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Menu(), QStringLiteral("MultiSelectToggle"))));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Menu(), QStringLiteral("RotateSelectedClockwise")) != nullptr; }, 10000));
    ASSERT_NO_FATAL_FAILURE(Click(Cell(2)));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return pages->MultiSelectedPageNumbers() == QList<std::uint32_t>{2, 3}; }, 10000));
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Menu(), QStringLiteral("RotateSelectedClockwise"))));
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            const auto& items = pages->ViewItems();
            return items.Count() == 3 && items[0]->Rotation() == PageRotation::None &&
                   items[1]->Rotation() == PageRotation::Clockwise90 && items[2]->Rotation() == PageRotation::Clockwise90;
        },
        20000))
        << "pages 2 and 3 turned a quarter, page 1 as it was";
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Workspace().CanUndo(); }, 10000)) << "the turn is an edit of the document";
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            const auto& items = pages->ViewItems();
            return !items[1]->Thumbnail().isNull() && !items[2]->Thumbnail().isNull();
        },
        20000));
    // The turned cells are wider than they are tall.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            auto* image = FindItem(Cell(2), QStringLiteral("ThumbnailImage"));
            return image && image->width() > image->height();
        },
        20000));
    Shot(QStringLiteral("pages-menu.png"));

    // The two still chosen go onto the clipboard, and the choice ends.
    auto clipboard = scope->Resolve<Views::Parts::Document::IDocumentClipboard>();
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Menu(), QStringLiteral("CopySelected"))));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return clipboard->GetPastablePagesCount() == 2; }, 20000))
        << clipboard->GetPastablePagesCount() << " pages on the clipboard";
    EXPECT_EQ(pages->MultiSelectedCount(), 0);

    // The first page's own menu removes it once the question is answered yes.
    auto* first = Cell(0);
    ASSERT_NE(first, nullptr);
    QTest::mouseClick(app->MainWindow(), Qt::RightButton, Qt::NoModifier,
                      first->mapToScene(QPointF(first->width() / 2, first->height() / 2)).toPoint());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("DeletePage")) != nullptr; }, 10000))
        << "the page's menu";
    EXPECT_NE(Shown(Content(), QStringLiteral("RotateClockwise")), nullptr);
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QStringLiteral("DeletePage"))));
    QQuickItem* yes = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return (yes = Shown(Content(), QStringLiteral("OptionButton1"))) && yes->isEnabled(); }, 10000))
        << "the question";
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("DeletePage")) == nullptr; }, 10000))
        << "the page's menu closed first";
    ASSERT_NO_FATAL_FAILURE(Click(yes));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return pages->ViewItems().Count() == 2; }, 20000))
        << pages->ViewItems().Count() << " pages";
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            const auto& items = pages->ViewItems();
            return items.Count() == 2 && items[0]->Rotation() == PageRotation::Clockwise90 &&
                   items[1]->Rotation() == PageRotation::Clockwise90;
        },
        20000))
        << "the two turned pages are left";
}

} // namespace

} // namespace pages_menu_road_test
} // namespace Kestrova::App
