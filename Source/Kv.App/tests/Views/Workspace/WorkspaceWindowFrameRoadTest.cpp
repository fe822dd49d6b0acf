// The whole application over a small PDF: the workspace gives the window its
// light-dismiss layer, closes open menus before a command, and colours the
// window's title bar by its theme.
#include "WholeAppRoad.h"

#include "Kv.App/Services/IManagedLightDismissService.h"
#include "Kv.App/Services/WindowManagement/WindowTitleBarFacade.h"
#include "Kv.App/Themes/KvTheme.h"

#include <QTest>

namespace Kestrova::App {
namespace workspace_window_frame_road_test {

namespace {

using Kestrova::Testing::QuickWindow;

class WorkspaceWindowFrameRoad : public whole_app_road::WholeAppRoad
{
};

TEST_F(WorkspaceWindowFrameRoad, TheWorkspacesLayerDismissesAndItsCommandsCloseOpenMenusFirst)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    auto lightDismiss = app->MainWindowScope()->Resolve<Services::IManagedLightDismissService>();
    QQuickItem* layer = FindItem(Content(), QStringLiteral("LightDismissLayer"));
    ASSERT_TRUE(layer);
    EXPECT_FALSE(layer->isVisible());
    EXPECT_FALSE(lightDismiss->IsAwaitingLightDismiss());

    int dismissed = 0;
    lightDismiss->StartLightDismissDetection([&] { ++dismissed; });
    EXPECT_TRUE(layer->isVisible());
    EXPECT_TRUE(lightDismiss->IsAwaitingLightDismiss());
    QTest::mouseClick(app->MainWindow(), Qt::LeftButton, Qt::NoModifier, QPoint(500, 400));
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(layer->isVisible());

    // A workspace command closes the open panel before it runs.
    lightDismiss->StartLightDismissDetection([&] { ++dismissed; });
    Workspace().DoToggleToolbar();
    EXPECT_EQ(dismissed, 2);
    EXPECT_FALSE(lightDismiss->IsAwaitingLightDismiss());
}

TEST_F(WorkspaceWindowFrameRoad, TheTitleBarTakesTheWorkspacesColoursAndFollowsItsTheme)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    auto titleBar = std::dynamic_pointer_cast<Services::WindowManagement::WindowTitleBarFacade>(
        app->MainWindowScope()->Resolve<Services::WindowManagement::IWindowTitleBarFacade>());
    ASSERT_TRUE(titleBar);
    QQuickItem* root = app->Workspace()->Root();
    for (const bool dark : {false, true, false}) {
        Themes::KvTheme::For(root)->SetRequestedTheme(dark ? Themes::Rebrand::ThemeSystem::Services::UI::ElementTheme::Dark
                                                           : Themes::Rebrand::ThemeSystem::Services::UI::ElementTheme::Light);
        QuickWindow::ProcessEvents();
        ASSERT_EQ(Themes::KvTheme::IsDark(root), dark);
        const auto& model = *titleBar->FrameModel();
        EXPECT_EQ(model.BarBackground, dark ? QColor(0x20, 0x20, 0x20) : QColor(0xf3, 0xf3, 0xf3)) << dark;
        EXPECT_EQ(model.ButtonForegroundActive, dark ? QColor(Qt::white) : QColor(0x1a, 0x1a, 0x1a)) << dark;
    }
    // Offscreen no client moves its window: the system frame stays.
    EXPECT_TRUE(titleBar->IsOperatingSystemTitleBarVisible());
}

} // namespace

} // namespace workspace_window_frame_road_test
} // namespace Kestrova::App
