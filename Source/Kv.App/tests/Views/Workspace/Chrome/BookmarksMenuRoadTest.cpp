// The whole application over a PDF with an outline, met through the
// window's left side bar: its bookmarks button shows the outline in the side
// menu, and a click on a row takes the viewer to that row's page.
#include "Views/Workspace/WholeAppRoad.h"
#include "Views/Parts/MainMenu/Bookmarks/OutlinedPdf.h"

#include "Kv.App/Services/IManagedLightDismissService.h"
#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"

#include <algorithm>

namespace Kestrova::App {
namespace bookmarks_menu_road_test {

namespace {

using Kestrova::Testing::QuickWindow;

class BookmarksMenuRoadTest : public whole_app_road::WholeAppRoad
{
protected:
    // The menu, once it has slid fully out beside the side bar.
    QQuickItem* Menu() const
    {
        auto* container = FindItem(Content(), QStringLiteral("leftSideMenuContainer"));
        auto* menu = container ? Shown(container, QStringLiteral("bookmarksMenu")) : nullptr;
        if (!menu || container->width() < menu->width() - 0.5)
            return nullptr;
        return menu;
    }
    static void CollectRows(QQuickItem* under, QList<QQuickItem*>& rows)
    {
        for (auto* child : under->childItems()) {
            if (!child->isVisible())
                continue;
            if (child->objectName() == u"BookmarkRow")
                rows << child;
            CollectRows(child, rows);
        }
    }
    // The shown outline rows, top to bottom.
    QList<QQuickItem*> Rows() const
    {
        QList<QQuickItem*> rows;
        if (auto* menu = Menu())
            CollectRows(menu, rows);
        std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) {
            return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
        });
        return rows;
    }
    static QString TitleOf(QQuickItem* row)
    {
        auto* title = FindItem(row, QStringLiteral("Title"));
        return title ? title->property("text").toString().remove(QStringLiteral("<b>")).remove(QStringLiteral("</b>")) : QString();
    }
};

TEST_F(BookmarksMenuRoadTest, TheSideBarShowsTheOutlineAndARowGoesToItsPage)
{
    const QString path = root.filePath(QStringLiteral("Outlined.pdf"));
    ASSERT_NO_FATAL_FAILURE(Write(path, Views::Parts::MainMenu::Bookmarks::Testing::OutlinedPdf()));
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
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            return chrome->LeftSideMenuState() == Enumerations::ChromeItemVisualState::Dismissed &&
                   Shown(Content(), QStringLiteral("MenuDrawerToggleButton")) != nullptr;
        },
        20000))
        << "the side bar shows its drawer of menus";
    // The bookmarks button is in the side bar's drawer.
    if (!Shown(Content(), QStringLiteral("ShowBookmarksButton"))) {
        ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QStringLiteral("MenuDrawerToggleButton"))));
    }
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("ShowBookmarksButton")) != nullptr; }, 10000))
        << "the drawer shows the bookmarks button";
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QStringLiteral("ShowBookmarksButton"))));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return chrome->LeftSideMenuType() == Enumerations::LeftSideMenuType::Bookmarks; }, 10000));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Rows().size() == 2; }, 20000)) << "the outline's two rows";
    QStringList titles;
    for (auto* row : Rows())
        titles << TitleOf(row);
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Chapter One"), QStringLiteral("Chapter Two")}));
    EXPECT_EQ(display->ActivePageNumber(), 1);
    Shot(QStringLiteral("bookmarks-menu.png"));

    // Chapter Two starts on page 3.
    ASSERT_NO_FATAL_FAILURE(Click(Rows().at(1)));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return display->ActivePageNumber() == 3; }, 20000))
        << "the viewer shows page " << display->ActivePageNumber();
}

} // namespace

} // namespace bookmarks_menu_road_test
} // namespace Kestrova::App
