// The whole application in this process: the left side menu is as tall as
// the window, less a docked title bar, follows the window's height and still
// reaches the window's bottom edge in every state of the title bar.
#include "WholeAppRoad.h"

#include "Kv.App/Views/Workspace/ChromeStateMachine.h"
#include "Kv.App/Views/Workspace/WorkspaceLayoutModel.h"

namespace Kestrova::App {
namespace side_menu_height_road_test {

namespace {

using Kestrova::Testing::QuickWindow;

class SideMenuHeightRoad : public whole_app_road::WholeAppRoad
{
protected:
    QQuickItem* Root() const { return app->Workspace()->Root(); }
    const Views::Workspace::WorkspaceLayoutModel& Layout() const { return *app->Workspace()->Layout(); }
    QQuickItem* Menu() const { return FindItem(Root(), QStringLiteral("leftSideMenuContainer")); }
    double WindowHeight() const { return app->MainWindow()->height(); }
    // Where the menu ends, in the window.
    double MenuBottom() const
    {
        auto* menu = Menu();
        return menu->mapToScene(QPointF(0, menu->height())).y();
    }
    // The heights for the window as it is now.
    bool HeightsFollowTheWindow() const
    {
        const double h = WindowHeight();
        return h > 0 && Layout().MenuHeightWithoutDockedTitleBar() == h &&
               Layout().MenuHeightWithDockedTitleBar() == h - Layout().TitleBarHeight();
    }
    void ShowChrome(const QString& state) const
    {
        app->Workspace()->GoToChromeStates({QStringLiteral("AppIconDismissed"), state, state}, false);
    }
};

TEST_F(SideMenuHeightRoad, TheSideMenuIsTheWindowsHeightLessADockedTitleBar)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    ASSERT_NE(Menu(), nullptr);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return HeightsFollowTheWindow(); }, 10000))
        << "the window is " << WindowHeight() << " high, the menu's heights are "
        << Layout().MenuHeightWithoutDockedTitleBar() << " and " << Layout().MenuHeightWithDockedTitleBar();

    struct Case
    {
        const char* state;
        bool titleBarDocked;
    };
    const Case cases[] = {
        {"TopDockLeftDockMenuDock", true},
        {"TopOverLeftNoneMenuOver", false},
        {"TopNoneLeftNoneMenuNone", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        ShowChrome(QString::fromLatin1(c.state));
        const double h = WindowHeight();
        EXPECT_EQ(Layout().MenuHeightCurrent(), c.titleBarDocked ? h - Layout().TitleBarHeight() : h);
        EXPECT_NEAR(MenuBottom(), h, 0.5) << "the menu reaches the window's bottom edge";
        if (c.titleBarDocked) {
            EXPECT_NEAR(Menu()->height(), Layout().MenuHeightCurrent(), 0.5);
        }
    }

    // A taller window makes a taller menu.
    const QSize size = app->MainWindow()->size();
    app->MainWindow()->resize(size.width(), size.height() + 120);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return WindowHeight() == size.height() + 120 && HeightsFollowTheWindow(); },
                                       10000))
        << "the window is " << WindowHeight() << " high, the menu's heights are "
        << Layout().MenuHeightWithoutDockedTitleBar() << " and " << Layout().MenuHeightWithDockedTitleBar();
    // The chrome may have moved on meanwhile.
    ShowChrome(QStringLiteral("TopDockLeftDockMenuDock"));
    EXPECT_EQ(Layout().MenuHeightCurrent(), WindowHeight() - Layout().TitleBarHeight());
    EXPECT_NEAR(MenuBottom(), WindowHeight(), 0.5) << "the menu reaches the window's bottom edge";
}

} // namespace

} // namespace side_menu_height_road_test
} // namespace Kestrova::App
