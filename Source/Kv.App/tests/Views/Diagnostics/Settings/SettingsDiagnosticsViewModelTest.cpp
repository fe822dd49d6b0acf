/*
 * Drives the settings diagnostics model, alone and behind its view, and checks what reaches the
 * settings store. The fixture's canvas settings read the same store that the models write, so a
 * value set through a model can be read back from either. Make() builds a new model on those
 * shared stores, so a second model stands for the page being opened again. The tests with a window
 * register the theme types first, then parent the view's item to the window's root and process
 * events before they look at the result.
 */
#include "Kv.App/Views/Diagnostics/Settings/SettingsDiagnosticView.h"
#include "Kv.App/Views/Diagnostics/Settings/SettingsDiagnosticsViewModel.h"

#include "DiagnosticsFakes.h"
#include "DiagnosticsThemeFakes.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"

#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

#include <limits>

namespace settings_diagnostics_view_model_test {

using namespace Kestrova;
using Kestrova::Testing::QuickWindow;
using Themes::Rebrand::ThemeSystem::Services::UI::ElementTheme;
using Themes::Rebrand::ThemeSystem::Services::UI::ThemeApplicatorService;
using Views::Diagnostics::Settings::SettingsDiagnosticsViewModel;
namespace Keys = AppData::Settings::Keys;

// Reads the snapping switch from the store, as the real canvas settings do.
class StoreCanvasSettings final : public Shared::Canvas::Model::Services::Settings::ICanvasSettings
{
public:
    explicit StoreCanvasSettings(std::shared_ptr<AppData::Settings::AppSettings> settings) : _settings(std::move(settings)) {}
    QString CurrentAuthor() const override { return {}; }
    // Asked of the store on each call and not kept, so a switch that a model turns later is seen
    // here.
    bool IsSnappingToCalibratedPage() const override { return _settings->Get(Keys::IsSnappingToCalibratedPage); }

private:
    std::shared_ptr<AppData::Settings::AppSettings> _settings;
};

class SettingsDiagnosticsViewModelTest : public ::testing::Test
{
protected:
    // Each call gives a separate model over the same stores. Whatever a later model shows of an
    // earlier one must have gone through something they share. The restart callback is left out
    // here.
    std::shared_ptr<SettingsDiagnosticsViewModel> Make()
    {
        return std::make_shared<SettingsDiagnosticsViewModel>(stores.Settings, canvas, stores.App, stores.Flags);
    }

    // Must stay declared before canvas: members are initialized in declaration order, and canvas
    // takes stores.Settings in its initializer.
    Testing::Diagnostics::DiagnosticsStores stores;
    std::shared_ptr<StoreCanvasSettings> canvas = std::make_shared<StoreCanvasSettings>(stores.Settings);
};

// Walks the visual tree: the view's items are not its QObject children.
QQuickItem* ItemNamed(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    // The parent is tested before its children, depth first, so of several items with the same
    // name the first on that path is returned.
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems())
        if (auto* found = ItemNamed(child, name))
            return found;
    return nullptr;
}

TEST_F(SettingsDiagnosticsViewModelTest, EachMissingStoreIsNamedTheFlagsAmongThem)
{
    // Gives the parameter name carried by the exception, or an empty string when nothing was
    // thrown, so a constructor that accepts null fails the comparison instead of passing
    // unnoticed. Another exception type is not caught here and fails the test itself.
    const auto nameOf = [](auto make) {
        try {
            make();
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            return e.ParamName();
        }
        return QString();
    };
    // The arguments are filled in from the left, one more per call. As the later ones are still
    // null, the expected names also fix the order in which the constructor checks them.
    EXPECT_EQ(nameOf([&] { SettingsDiagnosticsViewModel(nullptr, nullptr, nullptr, nullptr); }), "appSettings");
    EXPECT_EQ(nameOf([&] { SettingsDiagnosticsViewModel(stores.Settings, nullptr, nullptr, nullptr); }), "canvasSettings");
    EXPECT_EQ(nameOf([&] { SettingsDiagnosticsViewModel(stores.Settings, canvas, nullptr, nullptr); }), "appModelApp");
    EXPECT_EQ(nameOf([&] { SettingsDiagnosticsViewModel(stores.Settings, canvas, stores.App, nullptr); }),
              "appFeatureFlags");
}

TEST_F(SettingsDiagnosticsViewModelTest, TheDarkItemStoresTwoAndTheWindowsTurnDark)
{
    Themes::RegisterThemeTypes();
    // The applicator gets the same store as the model, so the theme number the model writes is one
    // it can see.
    const auto applicator = std::make_shared<ThemeApplicatorService>(
        std::make_shared<Testing::Diagnostics::LightDesktop>(), stores.Settings);
    // Stored before the view is built, so that the page opens on a known theme: 1 is expected to
    // show as Light, and 2 further down as Dark.
    stores.Settings->Set(Keys::CurrentTheme, int32_t(1));
    QuickWindow window(640, 1080);
    auto view = std::make_unique<Views::Diagnostics::Settings::SettingsDiagnosticView>(window.Engine, applicator, Make());
    view->Item()->setParentItem(window.Root());
    view->Item()->setSize(QSizeF(640, 1080));
    // The window has to be on screen before its contents are grabbed below; a failure here ends
    // the test before the grab.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.Window.get()));
    QuickWindow::ProcessEvents();
    EXPECT_EQ(Themes::KvTheme::For(view->Item())->RequestedTheme(), ElementTheme::Light);
    ASSERT_TRUE(Testing::Diagnostics::KeepShot(window.Window->grabWindow(),
                                               QStringLiteral("diagnostics-settings-light.png")));

    // The four items stand for the stored numbers 0 to 3, and the selection is that same number: a
    // stored 1 selects 1, and selecting 2 stores 2.
    EXPECT_EQ(view->ViewModel()->AvailableThemeViewItems().size(), 4u);
    EXPECT_EQ(view->ViewModel()->SelectedThemeViewItem(), 1);
    view->ViewModel()->SetSelectedThemeViewItem(2);
    EXPECT_EQ(stores.Settings->Get(Keys::CurrentTheme), 2);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(Themes::KvTheme::For(view->Item())->RequestedTheme(), ElementTheme::Dark);
    // Released while the engine and the root item it was built on still exist.
    view.reset();
}

TEST_F(SettingsDiagnosticsViewModelTest, OpeningStoresNothingNew)
{
    // Written before the subscription starts, so this change is not counted among those caused by
    // opening the model.
    stores.Settings->Set(Keys::CurrentTheme, int32_t(3));
    QStringList changes;
    const auto watch = stores.Settings->PropertyChanged.Subscribe([&](const QString& name) { changes << name; });
    const auto model = Make();
    EXPECT_EQ(model->SelectedThemeViewItem(), 3);
    EXPECT_FALSE(changes.contains(QStringLiteral("CurrentTheme")));
    EXPECT_EQ(stores.Settings->Get(Keys::CurrentTheme), 3);
}

TEST_F(SettingsDiagnosticsViewModelTest, AStoredCustomisedThemeGivesNoSelectionUntilTheUserPicks)
{
    // 4 lies past the last of the items 0 to 3, so nothing in the list matches it.
    stores.Settings->Set(Keys::CurrentTheme, int32_t(4));
    const auto model = Make();
    EXPECT_EQ(model->SelectedThemeViewItem(), std::nullopt);
    // The same missing selection in its index form: -1 here where the other accessor gives
    // nullopt.
    EXPECT_EQ(model->SelectedThemeIndex(), -1);
    // Having no selection must not be written back, or opening the page would lose the stored 4.
    EXPECT_EQ(stores.Settings->Get(Keys::CurrentTheme), 4);
    model->SetSelectedThemeIndex(0);
    EXPECT_EQ(stores.Settings->Get(Keys::CurrentTheme), 0);
}

TEST_F(SettingsDiagnosticsViewModelTest, TheLaunchCountIsStoredAsTyped)
{
    // The typed double is cut to a whole number and held within the unsigned range: 7.9 gives 7,
    // -1 gives 0, and 5e9, above 4294967295, gives that maximum. Not a number gives 0. The limits
    // must be applied before the cast, since converting a double outside the target's range is
    // undefined in C++.
    const struct
    {
        double typed;
        uint32_t stored;
    } cases[] = {{7, 7}, {-1, 0}, {7.9, 7}, {5e9, std::numeric_limits<uint32_t>::max()},
                 {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto model = Make();
        model->SetLaunchCountFromNumber(c.typed);
        // The typed number is checked only after this command has run; despite its name, the
        // command stores the model's number and not a fixed zero.
        model->ResetLaunchCount().Execute({});
        EXPECT_EQ(stores.Settings->Get(Keys::TimesLaunched), c.stored);
    }
    // A model in which no number was typed writes 0, here over a stored 12, so the field does not
    // start from the stored count.
    stores.Settings->Set(Keys::TimesLaunched, 12u);
    Make()->ResetLaunchCount().Execute({});
    EXPECT_EQ(stores.Settings->Get(Keys::TimesLaunched), 0u);
}

TEST_F(SettingsDiagnosticsViewModelTest, TheResetsWriteTheirSettingsInOrder)
{
    const auto model = Make();
    // Each setting first gets a value other than the one its reset writes, and before the
    // subscription, so the list below holds only the command's own writes.
    stores.Settings->Set(Keys::DefaultViewerReminderCount, int32_t(0));
    stores.Settings->Set(Keys::HasDismissedMakeAppDefault, true);
    stores.Settings->Set(Keys::HasViewedCanvas, true);
    stores.Settings->Set(Keys::IsDashboardOnboardingViewRemoved, true);
    QStringList written;
    const auto watch = stores.Settings->PropertyChanged.Subscribe([&](const QString& name) { written << name; });
    model->ResetDefaultViewerReminderCountCommand().Execute({});
    // The whole list is compared: the count comes first, then the flag, with no other setting
    // written.
    EXPECT_EQ(written, (QStringList{"DefaultViewerReminderCount", "HasDismissedMakeAppDefault"}));
    EXPECT_EQ(stores.Settings->Get(Keys::DefaultViewerReminderCount), 2);
    EXPECT_FALSE(stores.Settings->Get(Keys::HasDismissedMakeAppDefault));
    model->ResetFirstViewedAnalytics().Execute({});
    EXPECT_FALSE(stores.Settings->Get(Keys::HasViewedCanvas));
    model->ResetDashboardOnboardingViewShownCommand().Execute({});
    EXPECT_FALSE(stores.Settings->Get(Keys::IsDashboardOnboardingViewRemoved));
    model->ResetTermsAndConditionsCommand().Execute({});
    // The reset date is the first day of year 1. Only the date is compared, not the time of day.
    EXPECT_EQ(stores.Settings->Get(Keys::LatestApprovedTermsAndConditionsDate).date(), QDate(1, 1, 1));
}

TEST_F(SettingsDiagnosticsViewModelTest, TheSliderIsTruncatedTowardZero)
{
    const auto model = Make();
    // Rounding would give 1500 here, so 1499 shows that the fraction is dropped.
    model->SetGroupInkStrokesTimeFromNumber(1499.7);
    EXPECT_EQ(stores.Settings->Get(Keys::GroupInkStrokesTime), 1499);
    // Set to the opposite of its present value, so the setter has a change to make whatever the
    // default is.
    model->SetIsGroupInkStrokesEnable(!model->IsGroupInkStrokesEnable());
    EXPECT_EQ(stores.Settings->Get(Keys::IsGroupInkStrokesEnable), model->IsGroupInkStrokesEnable());
    model->SetIsSnappingToCalibratedPageEnabled(true);
    // The model wrote the switch to the store and the canvas settings read it from there.
    EXPECT_TRUE(canvas->IsSnappingToCalibratedPage());
}

// The flag that would choose the engine-backed document reads constantly
// false: its switch changes nothing but asks once for a restart, and only
// when the user turns it, not when the page opens.
TEST_F(SettingsDiagnosticsViewModelTest, TheEngineSwitchChangesNothingButAsksForARestart)
{
    int restarts = 0;
    auto model = std::make_shared<SettingsDiagnosticsViewModel>(stores.Settings, canvas, stores.App, stores.Flags,
                                                                [&restarts] { ++restarts; });
    EXPECT_FALSE(model->IsKestrovaSDKEnabled());
    EXPECT_EQ(restarts, 0);
    Themes::RegisterThemeTypes();
    const auto applicator = std::make_shared<ThemeApplicatorService>(
        std::make_shared<Testing::Diagnostics::LightDesktop>(), stores.Settings);
    QuickWindow window(640, 1080);
    auto view = std::make_unique<Views::Diagnostics::Settings::SettingsDiagnosticView>(window.Engine, applicator, model);
    view->Item()->setParentItem(window.Root());
    QuickWindow::ProcessEvents();
    auto* toggle = ItemNamed(view->Item(), QStringLiteral("IsKestrovaSDKEnabled"));
    ASSERT_NE(toggle, nullptr);
    // Checked again now that the view is bound to the model: a control that wrote its first value
    // back while loading would have been counted.
    EXPECT_EQ(restarts, 0);
    // Turned by a click, as the user turns it.
    const QPointF centre = toggle->mapToScene(QPointF(toggle->width() / 2, toggle->height() / 2));
    // In Qt Quick, scene coordinates are those of the window, so the mapped centre can be clicked
    // directly.
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, {}, centre.toPoint());
    QuickWindow::ProcessEvents();
    // The model keeps the turned switch for its own lifetime, while the flag store goes on
    // answering false.
    EXPECT_TRUE(model->IsKestrovaSDKEnabled());
    EXPECT_EQ(restarts, 1);
    EXPECT_FALSE(stores.Flags->IsKestrovaSDKEnabled());
    view.reset();
}

TEST_F(SettingsDiagnosticsViewModelTest, ConstantFlagsReadBackConstant)
{
    {
        // Each switch is set to the opposite of its constant. The setting holds within this model,
        // and the scope ends its life before the next one is made.
        const auto model = Make();
        model->SetIsPerfWindowsEnabled(true);
        model->SetIsMenuDrawerEnabled(false);
        model->SetIsFontSelectionEnabled(false);
        model->SetIsInkToShapeEnabled(false);
        EXPECT_FALSE(model->IsMenuDrawerEnabled());
    }
    const auto next = Make();
    // The new model shows the constants again, so none of the four settings was stored.
    EXPECT_FALSE(next->IsPerfWindowsEnabled());
    EXPECT_TRUE(next->IsMenuDrawerEnabled());
    EXPECT_TRUE(next->IsFontSelectionEnabled());
    EXPECT_TRUE(next->IsInkToShapeEnabled());
}

} // namespace settings_diagnostics_view_model_test
