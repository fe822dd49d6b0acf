// The app icon: the dashboard switched on and off, the rule that keeps it on
// while there is nothing else to show, and the last tab bringing it up.
#include "Views/Workspace/Chrome/ChromeItemFakes.h"

#include "Kv.App/Views/Workspace/Chrome/SystemAppIconView.h"
#include "Kv.App/Views/Workspace/Chrome/SystemAppIconViewModel.h"

#include "Views/Diagnostics/DiagnosticsThemeFakes.h"

#include "KvTesting/QuickWindow.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace Kestrova::Views::Workspace::Chrome {
namespace system_app_icon_test {

namespace {

using namespace Testing;
using Kestrova::Testing::QuickWindow;

class SystemAppIconTest : public ::testing::Test
{
protected:
    // Tabs a test wants the icon to start with are added before this call; the drain then
    // completes what building the icon posted.
    std::shared_ptr<SystemAppIconViewModel> Make()
    {
        auto icon = std::make_shared<SystemAppIconViewModel>(W.Workspace, W.UIThread, W.Window);
        W.UIThread->RunPosted();
        return icon;
    }
    ChromeWindow W;
};

TEST_F(SystemAppIconTest, TheToggleFollowsTheRuleForEachWindowState)
{
    struct Case
    {
        const char* name;
        int tabs;
        bool builder;
        bool dashboard;
        bool allowedOff;
        bool dashboardAfterPress;
    };
    // Turning off is allowed when there is a tab or the builder is shown, so only the third row
    // forbids it. Allowed does not mean that a press turns the dashboard off: in the fourth row,
    // with the builder over it, the press leaves the dashboard on. In the second row, with two
    // tabs, it does go off.
    const Case cases[] = {
        {"two tabs, a document shown", 2, false, false, true, true},
        {"two tabs, the dashboard shown", 2, false, true, true, false},
        {"no tab, no builder", 0, false, true, false, true},
        {"no tab, the builder shown over the dashboard", 0, true, true, true, true},
        {"no tab, the builder shown", 0, true, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChromeWindow w;
        for (int i = 0; i < c.tabs; ++i)
            w.AddHost(QStringLiteral("Tab %1.pdf").arg(i));
        w.Workspace->SetBuilder(c.builder);
        w.Workspace->SetDashboard(c.dashboard);
        // The queue is not drained before the next checks, so the constructor itself must pick up
        // the state set above.
        SystemAppIconViewModel icon(w.Workspace, w.UIThread, w.Window);
        EXPECT_EQ(icon.IsDashboardActive(), c.dashboard);
        EXPECT_EQ(icon.IsAllowedToggleOff(), c.allowedOff);
        // The command can execute even where turning off is not allowed. In the third row the
        // press is accepted and the dashboard simply stays on.
        EXPECT_TRUE(icon.ToggleDashboardCommand().CanExecute({}));
        icon.ToggleDashboardCommand().Execute({});
        w.UIThread->RunPosted();
        // The workspace and the icon are checked separately, since the icon has to follow the
        // change its own command made.
        EXPECT_EQ(w.Workspace->IsDashboardActive(), c.dashboardAfterPress);
        EXPECT_EQ(icon.IsDashboardActive(), c.dashboardAfterPress);
    }
}

TEST_F(SystemAppIconTest, TheLastTabClosedShowsTheDashboardAndStopsTheToggle)
{
    const auto first = W.AddHost(QStringLiteral("One.pdf"));
    const auto second = W.AddHost(QStringLiteral("Two.pdf"));
    const auto icon = Make();
    EXPECT_TRUE(icon->IsAllowedToggleOff());
    // Going from two tabs to one must not bring up the dashboard; only the removal of the last one
    // does.
    W.HostService->Remove(first);
    W.UIThread->RunPosted();
    EXPECT_FALSE(W.Workspace->IsDashboardActive()) << "a tab is left";
    W.HostService->Remove(second);
    W.UIThread->RunPosted();
    EXPECT_TRUE(W.Workspace->IsDashboardActive());
    EXPECT_TRUE(icon->IsDashboardActive());
    EXPECT_FALSE(icon->IsAllowedToggleOff());
    W.Workspace->SetBuilder(true);
    EXPECT_TRUE(icon->IsAllowedToggleOff()) << "the builder can be shown";
    // The builder is still on, so adding a tab must leave the permission as it was.
    W.AddHost(QStringLiteral("Three.pdf"));
    W.UIThread->RunPosted();
    EXPECT_TRUE(icon->IsAllowedToggleOff());
    icon->Dispose();
    // The icon last saw the dashboard on, so it must go on reporting true although the workspace
    // now says false.
    W.Workspace->SetDashboard(false);
    EXPECT_TRUE(icon->IsDashboardActive()) << "a disposed icon follows nothing";
}

TEST_F(SystemAppIconTest, TheButtonShowsTheDashboardAsPressedAndIgnoresPressesItMayNotServe)
{
    W.AddHost(QStringLiteral("One.pdf"));
    const auto icon = Make();
    const auto applicator = std::make_shared<Themes::Rebrand::ThemeSystem::Services::UI::ThemeApplicatorService>(
        std::make_shared<Kestrova::Testing::Diagnostics::LightDesktop>(), W.Settings);
    QuickWindow window(200, 120);
    QQmlComponent component(&window.Engine, SystemAppIconView::ViewUrl());
    // The cast gives null both when creation fails and when the root is not a QQuickItem; the
    // assertion then prints the component's errors.
    auto* item = qobject_cast<QQuickItem*>(component.create());
    ASSERT_NE(item, nullptr) << component.errorString().toStdString();
    // Sets the visual parent only, which puts the item in the window's scene but does not hand
    // over its ownership.
    item->setParentItem(window.Root());
    auto* view = new SystemAppIconView(*item, applicator, W.Workspace, W.Facade, icon);
    EXPECT_EQ(view->ViewModel(), icon);
    auto* button = item->findChild<QQuickItem*>(QStringLiteral("tbnDashboard"));
    ASSERT_NE(button, nullptr);
    // Clicks the centre of the button in scene coordinates, so whatever lies on top there gets the
    // press first, as with a real mouse. Qt's events run before the posted work, because handling
    // the click may be what posts it.
    const auto press = [&] {
        QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier,
                          button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        QuickWindow::ProcessEvents();
        W.UIThread->RunPosted();
    };
    EXPECT_FALSE(button->property("checked").toBool());
    press();
    EXPECT_TRUE(W.Workspace->IsDashboardActive());
    EXPECT_TRUE(button->property("checked").toBool());
    // A click must not move the keyboard focus to the button.
    EXPECT_FALSE(button->hasActiveFocus());
    press();
    EXPECT_FALSE(W.Workspace->IsDashboardActive());
    EXPECT_FALSE(button->property("checked").toBool());

    // Nothing left to show: the button takes no presses.
    W.HostService->Remove(W.Hosts->ToList().front());
    // The posted work brings up the dashboard after the last tab has gone; the window's events are
    // processed after it, before the button is read.
    W.UIThread->RunPosted();
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(button->property("checked").toBool());
    // The enabled shield is checked before the press, which must then leave the dashboard on.
    EXPECT_TRUE(item->findChild<QQuickItem*>(QStringLiteral("HitTestShield"))->isEnabled());
    press();
    EXPECT_TRUE(W.Workspace->IsDashboardActive());
    // The caller owns what create() returns, so the item is deleted here, while the window and the
    // engine still exist.
    delete item;
}

} // namespace

} // namespace system_app_icon_test
} // namespace Kestrova::Views::Workspace::Chrome
