// The whole application over a small PDF: the Layout page's zoom switch
// hides the workspace's zoom section at once, and the Annotation page's
// snapping switch turns the workspace's snapping button off.
#include "Views/Workspace/WholeAppRoad.h"

#include "Kv.App/Services/ManagedDialogManager.h"
#include "Kv.App/Services/Modal/ClosableModalView.h"
#include "Kv.App/Services/Modal/ClosableModalViewModel.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/Modal/ModalViewManager.h"
#include "Kv.App/Views/Screens/Settings.h"
#include "Kv.App/Views/Screens/SettingsViewModel.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"

namespace Kestrova::App::whole_app_road {
namespace settings_pages_road_test {

namespace {

using Views::Screens::SectionType;

class SettingsPagesRoad : public WholeAppRoad
{
protected:
    void SetUp() override
    {
        Services::Modal::ModalViewManager::SetDefaultFadeDuration(0);
        Services::ManagedDialogManager::SetDefaultFadeDuration(0);
        WholeAppRoad::SetUp();
    }

    std::shared_ptr<Views::Screens::Settings> ShownSettings() const
    {
        const auto& modal = app->MainWindowScope()->Resolve<AppData::UI::ActiveScreenState>()->ActiveModalView();
        const auto frame = std::dynamic_pointer_cast<Services::Modal::ClosableModalView>(modal);
        return frame ? std::dynamic_pointer_cast<Views::Screens::Settings>(frame->ViewModel()->ActiveControl()) : nullptr;
    }

    // Opens a section through its entry in the screen's menu and finds a switch on its page.
    QQuickItem* OpenSectionSwitch(int menuIndex, SectionType section, const QString& name)
    {
        auto* entry = Shown(Content(), QStringLiteral("SettingsMenuItem_%1").arg(menuIndex));
        EXPECT_NE(entry, nullptr);
        if (!entry)
            return nullptr;
        Click(entry);
        QQuickItem* found = nullptr;
        const bool shown = QuickWindow::WaitUntil([&] {
            const auto settings = ShownSettings();
            if (!settings || settings->ViewModel()->SelectedSetting()->SettingType() != section || !settings->PageItem())
                return false;
            found = Shown(settings->PageItem(), name);
            return found != nullptr;
        }, 15000);
        EXPECT_TRUE(shown) << name.toStdString();
        return found;
    }
};

TEST_F(SettingsPagesRoad, TheZoomAndSnappingSwitchesReachTheWorkspaceAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    // The zoom section the page hides is the floating one: without a touch
    // screen the utilities start on the utility bar.
    app->MainWindowScope()->Resolve<AppData::Chrome::AppChromeState>()->SetUtilityDisplayLocation(
        Enumerations::UtilityFeaturesDisplayLocation::FloatingOverlays);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("ZoomDrawer")) != nullptr; }, 10000));
    if (!Workspace().IsSnappingEnabled()) {
        Workspace().ToggleSnappingCommand.Execute(QVariant());
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Workspace().IsSnappingEnabled(); }, 10000));
    }

    QTest::keyClick(app->MainWindow(), Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        const auto settings = ShownSettings();
        return settings && settings->Item() && Shown(Content(), QStringLiteral("SettingsMenuListView"));
    }, 15000));

    // The Layout page, first in the menu.
    auto* zoom = OpenSectionSwitch(0, SectionType::Layout, QStringLiteral("DisplayZoom"));
    ASSERT_NE(zoom, nullptr);
    ASSERT_TRUE(zoom->property("checked").toBool());
    Click(zoom);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !Shown(Content(), QStringLiteral("ZoomDrawer")); }, 10000));
    EXPECT_FALSE(Workspace().IsZoomDisplayed());

    // The Annotation page, after the templates.
    auto* snapping = OpenSectionSwitch(2, SectionType::Annotation, QStringLiteral("IsUseAnnotationSnapping"));
    ASSERT_NE(snapping, nullptr);
    ASSERT_TRUE(snapping->property("checked").toBool());
    Click(snapping);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !Workspace().IsSnappingEnabled(); }, 10000));
    QuickWindow::ProcessEvents();
    Shot(QStringLiteral("settings-annotation-road.png"));

    app->MainWindowScope()->Resolve<Services::Modal::IModalService>()->Close();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !ShownSettings(); }, 10000));
    // The snapping button shows the workspace's state: off.
    EXPECT_FALSE(Workspace().IsSnappingEnabled());
    EXPECT_FALSE(Shown(Content(), QStringLiteral("SnappingOnButton")));
}

} // namespace

} // namespace settings_pages_road_test
} // namespace Kestrova::App::whole_app_road
