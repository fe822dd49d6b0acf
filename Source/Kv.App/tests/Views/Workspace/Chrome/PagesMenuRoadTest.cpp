// The whole application over a three-page PDF, met through the window's
// left side bar: its pages button shows the pages as thumbnails in the side
// menu, a click goes to a page, two chosen pages are turned and copied, and
// a page's own menu pastes them; pages apart from each other go together,
// and a page's own menu removes it.
#include "Views/Workspace/WholeAppRoad.h"

#include "Kv.App/Services/IManagedLightDismissService.h"
#include "Kv.App/Services/ManagedDialogManager.h"
#include "Kv.App/Views/Parts/Document/IDocumentClipboard.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/IMultiSelectViewModelHelper.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/PagesMenuViewItem.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/PagesMenuViewModel.h"
#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"

#include <QPointer>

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
    // The page's cell as the list holds it now: the list makes its cells
    // anew after each edit, so a cell is taken only once it shows the page
    // the view model has at that place and stays put across a frame (cells
    // are placed before a frame; a click before it lands elsewhere).
    QQuickItem* PlacedCell(const PagesMenuViewModel& pages, int index) const
    {
        auto* cell = Cell(index);
        const auto& items = pages.ViewItems();
        auto* title = cell ? FindItem(cell, QStringLiteral("PageTitle")) : nullptr;
        if (!title || index >= items.Count() || title->property("text").toString() != items[index]->Title() ||
            cell->width() <= 0 || cell->height() <= 0)
            return nullptr;
        const QPointF before = cell->mapToScene(QPointF(0, 0));
        const QPointer<QQuickItem> held(cell);
        if (!QuickWindow::Settle(*app->MainWindow()) || !held || held != Cell(index) ||
            held->mapToScene(QPointF(0, 0)) != before)
            return nullptr;
        const QPointF centre = held->mapToScene(QPointF(held->width() / 2, held->height() / 2));
        if (!QRectF(QPointF(0, 0), app->MainWindow()->size()).contains(centre))
            return nullptr;
        return held;
    }
    // Whether a page's own menu is open (or still closing).
    bool PageMenuOpen() const
    {
        auto* menu = Menu();
        auto* popup = menu ? menu->findChild<QObject*>(QStringLiteral("PageOptionsFlyout")) : nullptr;
        return popup && popup->property("visible").toBool();
    }
};

TEST_F(PagesMenuRoadTest, TheSideBarsPagesAreTurnedCopiedPastedAndDeletedEvenWhenApart)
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

    // The first page's own menu pastes them after it. A right click opens
    // a page's menu only on the list's current cell, outside the choosing
    // mode, with no question and no other page's menu over it: it is given
    // once all of that holds, on the cell then found.
    const auto openFirstPagesMenu = [&](const QString& entry) {
        QPointer<QQuickItem> cell;
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [&] {
                if (pages->IsMultiSelectingMode() || PageMenuOpen() || Shown(Content(), QStringLiteral("OptionButton1")))
                    return false;
                cell = PlacedCell(*pages, 0);
                return cell != nullptr;
            },
            20000))
            << "the first page's cell, placed, with nothing over it: choosing " << pages->IsMultiSelectingMode()
            << ", page menu " << PageMenuOpen() << ", cell " << (Cell(0) != nullptr);
        QTest::mouseClick(app->MainWindow(), Qt::RightButton, Qt::NoModifier,
                          cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2)).toPoint());
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), entry) != nullptr; }, 10000))
            << "the page's menu offers " << entry.toStdString();
        // The menu's entries are placed before a frame too.
        ASSERT_TRUE(QuickWindow::Settle(*app->MainWindow()));
    };
    ASSERT_NO_FATAL_FAILURE(openFirstPagesMenu(QStringLiteral("PastePages")));
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QStringLiteral("PastePages"))));
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            const auto& items = pages->ViewItems();
            return items.Count() == 5 && items[0]->Rotation() == PageRotation::None &&
                   items[1]->Rotation() == PageRotation::Clockwise90 && items[2]->Rotation() == PageRotation::Clockwise90 &&
                   items[3]->Rotation() == PageRotation::Clockwise90;
        },
        20000))
        << pages->ViewItems().Count() << " pages: the two pasted after the first";

    // Pages 1, 3 and 5, apart from each other, go together after one question.
    // The paste's page menu closes before the choosing mode is turned on
    // (the lower cells may lie below the window and never be made).
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !PageMenuOpen() && Shown(Menu(), QStringLiteral("MultiSelectToggle")); }, 20000));
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Menu(), QStringLiteral("MultiSelectToggle"))));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Menu(), QStringLiteral("DeleteSelected")) != nullptr; }, 10000));
    // The mode marks the shown page; a cell's click marks or unmarks it (the
    // lower cells lie below the window, so they are marked as a click does).
    for (int index = 0; index < 5; ++index) {
        const bool wanted = index % 2 == 0;
        if (pages->MultiSelectedPageNumbers().contains(static_cast<std::uint32_t>(index + 1)) != wanted)
            Views::Workspace::Chrome::Menus::IMultiSelectViewModelHelper::HandleMultiSelection(*pages, *pages->ViewItems()[index]);
    }
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        auto* remove = Shown(Menu(), QStringLiteral("DeleteSelected"));
        return pages->MultiSelectedPageNumbers() == QList<std::uint32_t>{1, 3, 5} && remove && remove->isEnabled();
    }, 10000)) << "three pages chosen";
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Menu(), QStringLiteral("DeleteSelected"))));
    QQuickItem* yesToAll = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return (yesToAll = Shown(Content(), QStringLiteral("OptionButton1"))) && yesToAll->isEnabled(); }, 10000))
        << "one question for the three";
    ASSERT_NO_FATAL_FAILURE(Click(yesToAll));
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            const auto& items = pages->ViewItems();
            return items.Count() == 2 && items[0]->Rotation() == PageRotation::Clockwise90 &&
                   items[1]->Rotation() == PageRotation::Clockwise90;
        },
        20000))
        << pages->ViewItems().Count() << " pages: the two turned second pages are left";
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("OptionButton1")) == nullptr; }, 10000));
    if (Shown(Menu(), QStringLiteral("MultiSelectToggle")) && pages->IsMultiSelectingMode()) {
        ASSERT_NO_FATAL_FAILURE(Click(Shown(Menu(), QStringLiteral("MultiSelectToggle"))));
    }
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !pages->IsMultiSelectingMode(); }, 10000));
    // The first of the two pages left, by its own menu. The question's
    // light dismiss may close the side menu: it is opened again once it
    // has either slid fully out or closed, never while it moves.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            if (chrome->LeftSideMenuType() != Enumerations::LeftSideMenuType::Pages)
                return true;
            return Menu() != nullptr;
        },
        20000))
        << "the side menu out or closed";
    if (chrome->LeftSideMenuType() != Enumerations::LeftSideMenuType::Pages) {
        if (!Shown(Content(), QStringLiteral("ShowPagesButton"))) {
            ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QStringLiteral("MenuDrawerToggleButton"))));
        }
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("ShowPagesButton")) != nullptr; }, 10000));
        ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QStringLiteral("ShowPagesButton"))));
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Menu() != nullptr; }, 20000)) << "the side menu out again";
    }
    ASSERT_NO_FATAL_FAILURE(openFirstPagesMenu(QStringLiteral("DeletePage")));
    EXPECT_NE(Shown(Content(), QStringLiteral("RotateClockwise")), nullptr);
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QStringLiteral("DeletePage"))));
    QQuickItem* yes = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return (yes = Shown(Content(), QStringLiteral("OptionButton1"))) && yes->isEnabled(); }, 10000))
        << "the question";
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("DeletePage")) == nullptr; }, 10000))
        << "the page's menu closed first";
    ASSERT_NO_FATAL_FAILURE(Click(yes));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return pages->ViewItems().Count() == 1; }, 20000))
        << pages->ViewItems().Count() << " pages";
    EXPECT_EQ(pages->ViewItems()[0]->Rotation(), PageRotation::Clockwise90) << "a turned page is left";
}

} // namespace

} // namespace pages_menu_road_test
} // namespace Kestrova::App
