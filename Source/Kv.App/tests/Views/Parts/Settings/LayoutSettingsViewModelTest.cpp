// The Layout page's view model over a real settings store.
#include "Views/Parts/Settings/SettingsPagesFixture.h"

#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IOperatingSystemUISettingsFacade.h"
#include "Kv.App/Views/Parts/Settings/LayoutViewModel.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

namespace Kestrova::Views::Parts::Settings {
namespace layout_settings_view_model_test {

namespace {

using Enumerations::ChromeRevealStrategy;
using Enumerations::ToolSelectorType;
using Enumerations::UtilityFeaturesDisplayLocation;
using Shared::Services::Localization::Localizer;
namespace Keys = AppData::Settings::Keys;
namespace UI = Themes::Rebrand::ThemeSystem::Services::UI;

// Replaces the operating system's UI settings with values a test can change. The setters for mode
// and high contrast go through SetValue with a property name, so a page that listens to this
// object hears about the change just as it would from a real desktop.
class FixedDesktop final : public UI::IOperatingSystemUISettingsFacade, public Shared::Foundation::NotifyBase2
{
public:
    QColor AccentColour() const override { return Qt::blue; }
    // Drops the value, so AccentColour stays blue whatever a caller writes.
    void SetAccentColour(QColor) override {}
    UI::ApplicationTheme DefaultAppMode() const override { return Mode; }
    void SetDefaultAppMode(UI::ApplicationTheme value) override { SetValue(Mode, value, "DefaultAppMode"); }
    // Assigning this field directly would change the mode without announcing it; a test that
    // expects the page to react has to call SetDefaultAppMode. The Light start is what the preview
    // test relies on for its first picture.
    UI::ApplicationTheme Mode = UI::ApplicationTheme::Light;
    bool IsHighContrast() const override { return HighContrast; }
    // Not an override, so it is reachable through the concrete type; that is why the fixture keeps
    // Desktop as a FixedDesktop and not as the facade. The name announced is that of the getter,
    // IsHighContrast.
    void SetHighContrast(bool value) { SetValue(HighContrast, value, "IsHighContrast"); }
    bool HighContrast = false;
};

// Builds pages over the Main models and the Store that the base fixture provides. Tests compare
// what the page shows with what the models and the store hold, and look at Writes to see whether
// the page stored something by itself.
class LayoutSettingsViewModelTest : public Testing::SettingsPagesFixture
{
protected:
    // Main->UI fills two parameters, the app's UI model and the canvas's. Repeated calls give
    // separate pages over the same Store and Desktop, so a second page shows what the first one
    // left in the store.
    std::shared_ptr<LayoutViewModel> Make()
    {
        return std::make_shared<LayoutViewModel>(Main->Chrome, Main->UI, Main->UI, Store, Desktop);
    }
    // Runs one full visit and waits for both halves, so the page is already deactivated when the
    // test goes on to use its setters. Several tests rely on such a visit leaving the store
    // untouched.
    void Open(LayoutViewModel& page)
    {
        ::Kestrova::Testing::WaitFor(page.Activate());
        ::Kestrova::Testing::WaitFor(page.Deactivate());
    }
    // GoogleTest creates a new fixture object for each test, so a dark or high contrast desktop
    // set in one test does not reach the next.
    std::shared_ptr<FixedDesktop> Desktop = std::make_shared<FixedDesktop>();
};

TEST_F(LayoutSettingsViewModelTest, AMissingServiceIsNamedInOrder)
{
    // Gives the parameter name carried by the exception, or an empty string when the constructor
    // accepts its arguments, so a missing check shows up as a failed comparison.
    const auto named = [](auto make) {
        try {
            make();
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            return e.ParamName();
        }
        return QString();
    };
    EXPECT_EQ(named([&] { LayoutViewModel(nullptr, nullptr, nullptr, nullptr); }), QStringLiteral("appModelChrome"));
    // The settings are the fourth argument but are checked second: with both UI models null as
    // well, appSettings is the name reported. Moving that check behind the UI models would break
    // this line.
    EXPECT_EQ(named([&] { LayoutViewModel(Main->Chrome, nullptr, nullptr, nullptr); }), QStringLiteral("appSettings"));
    EXPECT_EQ(named([&] { LayoutViewModel(Main->Chrome, nullptr, nullptr, Store); }), QStringLiteral("appModelUI"));
    EXPECT_EQ(named([&] { LayoutViewModel(Main->Chrome, Main->UI, nullptr, Store); }), QStringLiteral("canvasModelUI"));
}

// The selector combines two choices, radial menu and toolbar, in one value. Switching the radial
// half must leave the toolbar half as it was: None becomes RadialMenu and not
// RadialMenuAndToolbar.
TEST_F(LayoutSettingsViewModelTest, TheRadialSwitchKeepsTheToolbarPart)
{
    struct Row
    {
        ToolSelectorType Before;
        bool Radial;
        ToolSelectorType After;
    };
    const Row rows[] = {
        {ToolSelectorType::Toolbar, true, ToolSelectorType::RadialMenuAndToolbar},
        {ToolSelectorType::RadialMenuAndToolbar, false, ToolSelectorType::Toolbar},
        {ToolSelectorType::None, true, ToolSelectorType::RadialMenu},
        {ToolSelectorType::RadialMenu, false, ToolSelectorType::None},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.Before));
        // Model and store get the same starting selector, so the row does not depend on which of
        // the two the page reads.
        Main->UI->SetActiveToolSelector(row.Before);
        Store->Set(Keys::ActiveToolSelector, static_cast<int32_t>(row.Before));
        auto page = Make();
        Open(*page);
        // Checks that the page starts on the opposite side, so that the setter below makes a real
        // change. For the Toolbar row the switch must be off before it is turned on.
        ASSERT_EQ(page->IsUseRadialMenu(), !row.Radial);
        page->SetIsUseRadialMenu(row.Radial);
        EXPECT_EQ(Main->UI->ActiveToolSelector(), row.After);
    }
}

// The docking choice has a meaning for the Compact strategy alone. The page therefore shows stored
// docking combined with the current strategy, and the two can differ.
TEST_F(LayoutSettingsViewModelTest, CompactShowsTheStoredDockingAndAnotherStrategyStoresFalse)
{
    Store->Set(Keys::IsLeftSideBarDockedInCompactSystem, true);
    auto page = Make();
    Open(*page);
    EXPECT_FALSE(page->IsCompactSystem());
    // The store holds true here, yet the page answers false because the strategy is not Compact.
    EXPECT_FALSE(page->IsLeftSideBarDockedInCompactSystem());
    // Opening the page left the stored docking alone.
    EXPECT_TRUE(Store->Get(Keys::IsLeftSideBarDockedInCompactSystem));

    page->SetSelectedChromeRevealStrategyIndex(2);
    EXPECT_EQ(Store->Get(Keys::ChromeRevealStrategy), static_cast<int32_t>(ChromeRevealStrategy::Compact));
    EXPECT_TRUE(page->IsCompactSystem());
    // Nobody has set the docking on the page: the true comes from the value stored at the start,
    // which shows as soon as the strategy is Compact.
    EXPECT_TRUE(page->IsLeftSideBarDockedInCompactSystem());

    page->SetSelectedChromeRevealStrategy(ChromeRevealStrategy::Standard_CycleFirstTopAddLeftThenNone);
    EXPECT_FALSE(page->IsCompactSystem());
    EXPECT_FALSE(page->IsLeftSideBarDockedInCompactSystem());
    // Leaving Compact does more than hide the docking, it overwrites the stored true with false.
    // The earlier choice is gone from the store after this step.
    EXPECT_FALSE(Store->Get(Keys::IsLeftSideBarDockedInCompactSystem));
    EXPECT_EQ(page->SelectedChromeRevealStrategy().Value, ChromeRevealStrategy::Standard_CycleFirstTopAddLeftThenNone);
}

TEST_F(LayoutSettingsViewModelTest, AnUnknownStoredStrategyShowsTheToggleItemAndWritesNothing)
{
    Store->Set(Keys::ChromeRevealStrategy, 7);
    Store->Set(Keys::IsLeftSideBarDockedInCompactSystem, true);
    // Forgets the test's own two Sets, so that whatever is listed later was written by the page.
    Writes.clear();
    auto page = Make();
    Open(*page);
    // The fallback is for display: the page shows the toggle item while the store keeps 7, as
    // checked below. Writing the fallback back would lose a value the page does not know.
    EXPECT_EQ(page->SelectedChromeRevealStrategy().Value, ChromeRevealStrategy::Standard_Toggle);
    EXPECT_FALSE(page->IsCompactSystem());
    EXPECT_FALSE(page->IsLeftSideBarDockedInCompactSystem());
    EXPECT_EQ(Store->Get(Keys::ChromeRevealStrategy), 7);
    EXPECT_TRUE(Writes.isEmpty()) << Writes.join(u',').toStdString();
    // An item made directly from the unknown number does not fall back to the toggle item; it
    // carries its own title for that case.
    EXPECT_EQ(ChromeRevealStrategyItem(static_cast<ChromeRevealStrategy>(7)).Title, QStringLiteral("Unhandled"));
}

TEST_F(LayoutSettingsViewModelTest, TheUtilityBarLocationMakesTheBarAvailable)
{
    auto page = Make();
    Open(*page);
    EXPECT_EQ(page->SelectedUtilityFeaturesDisplayLocationIndex(), 0);
    EXPECT_FALSE(page->IsUtilityBarAvailable());
    // Open and available are separate answers: the bar counts as open even while the chosen
    // location gives it no place.
    EXPECT_TRUE(page->IsUtilityBarOpen());
    page->SetSelectedUtilityFeaturesDisplayLocationIndex(1);
    EXPECT_TRUE(page->IsUtilityBarAvailable());
    EXPECT_EQ(Main->Chrome->UtilityDisplayLocation(), UtilityFeaturesDisplayLocation::UtilityBar);
    page->SetIsUtilityBarOpen(false);
    // The setting is optional, so comparing with an optional that holds false tells a stored false
    // from nothing stored at all.
    EXPECT_EQ(Store->Get(Keys::LastSessionChromeUtilityBarIsDocked), std::optional<bool>(false));

    // A stored location that is no item shows the first.
    Store->SetUtilityFeaturesDisplayLocation(9);
    // The choice made above was index 1, so the 0 from this new page comes from the fallback and
    // is no leftover.
    EXPECT_EQ(Make()->SelectedUtilityFeaturesDisplayLocationIndex(), 0);
}

TEST_F(LayoutSettingsViewModelTest, TheListsAndTheLanguageChoice)
{
    // The page is not opened here: the lists and the language choice must be there once it is
    // constructed.
    auto page = Make();
    EXPECT_EQ(page->Id(), 27);
    EXPECT_EQ(page->LayoutOptions().size(), 6u);
    EXPECT_EQ(page->LayoutOptions().front(), Shared::Document::Enumerations::DocLayoutMode::Single);
    EXPECT_EQ(page->ViewOptions().size(), 3u);
    EXPECT_EQ(page->AvailableChromeRevealStrategies().size(), 3u);
    EXPECT_EQ(page->AvailableThemeViewItems().size(), 4u);

    const auto localization = Localizer::Service();
    ASSERT_NE(localization, nullptr);
    // The service is the process's: its override goes back as it was.
    const QString saved = localization->GetLanguageOverride();
    // A shared_ptr runs its deleter even for a null pointer, so the override is put back at the
    // end of the scope, also when an ASSERT returns early. It is declared after localization and
    // saved, which it captures by reference, and is therefore destroyed before them.
    const std::shared_ptr<void> restore(nullptr, [&](void*) { localization->SetLanguageOverride(saved); });
    const auto names = page->SupportedLanguageNames();
    // Names and codes are parallel lists, where one index means the same language in both. The
    // test stops if the lengths differ, because the same position is read from each below.
    ASSERT_EQ(names.size(), page->SupportedLanguageCodes().size());
    EXPECT_EQ(names.front(), Localizer::Localize(QStringLiteral("Default")));
    // The first entry stands for no override, which is why its code is empty and choosing index 0
    // further down clears the override.
    EXPECT_TRUE(page->SupportedLanguageCodes().front().isEmpty());
    ASSERT_GE(names.size(), 2);
    const QString code = page->SupportedLanguageCodes().at(1);
    EXPECT_EQ(names.at(1), code == u"en-US" ? QStringLiteral("English") : names.at(1));

    page->SetSelectedLanguageIndex(1);
    EXPECT_EQ(localization->GetLanguageOverride(), code);
    EXPECT_EQ(page->SelectedLanguageIndex(), 1);
    page->SetSelectedLanguageIndex(0);
    EXPECT_TRUE(localization->GetLanguageOverride().isEmpty());
    EXPECT_EQ(page->SelectedLanguageIndex(), 0);
}

TEST_F(LayoutSettingsViewModelTest, ThemeChoiceIsStoredAndAnUnknownStoredThemeSelectsNothing)
{
    Store->Set(Keys::CurrentTheme, 5);
    Writes.clear();
    auto page = Make();
    // Unlike the reveal strategy, an unknown theme has no fallback item: the selection is empty
    // and the stored 5 is left alone.
    EXPECT_FALSE(page->SelectedThemeViewItem().has_value());
    EXPECT_TRUE(Writes.isEmpty());
    page->SetSelectedThemeIndex(1);
    EXPECT_EQ(Store->Get(Keys::CurrentTheme), static_cast<int32_t>(UI::ThemeSystemTheme::DarkMode));
    // Reads the choice through a second page, so the index must be worked out from the stored
    // theme.
    EXPECT_EQ(Make()->SelectedThemeIndex(), 1);
}

TEST_F(LayoutSettingsViewModelTest, HighContrastFollowsTheDesktop)
{
    auto page = Make();
    EXPECT_FALSE(page->IsDeviceInHighContrastMode());
    Desktop->SetHighContrast(true);
    EXPECT_TRUE(page->IsDeviceInHighContrastMode());
    // The page above had to follow a change made during its life; this one is built afterwards and
    // must start with high contrast already on.
    EXPECT_TRUE(std::make_shared<LayoutViewModel>(Main->Chrome, Main->UI, Main->UI, Store, Desktop)
                    ->IsDeviceInHighContrastMode());
}

// Regression: following the desktop was previewed by the classic (dark)
// picture while the desktop was light.
TEST_F(LayoutSettingsViewModelTest, FollowingTheDesktopIsPreviewedAsTheDesktopsChoice)
{
    auto page = Make();
    std::vector<QString> changes;
    auto watch = page->PropertyChanged.Subscribe([&](const QString& name) { changes.push_back(name); });
    // Asks the page for its list again at each call, so the second use sees the picture after the
    // mode has changed. The first preview is the one for following the desktop.
    const auto preview = [&] { return page->ThemePreviews().at(0).toUrl().toString(); };
    EXPECT_TRUE(preview().contains(QStringLiteral("LightMode"))) << preview().toStdString();
    Desktop->SetDefaultAppMode(UI::ApplicationTheme::Dark);
    EXPECT_TRUE(preview().contains(QStringLiteral("DarkMode"))) << preview().toStdString();
    // A view bound to the previews needs this notice to fetch the new picture. The name is
    // searched for, since other properties may be announced as well.
    EXPECT_NE(std::find(changes.begin(), changes.end(), QStringLiteral("ThemePreviews")), changes.end());
}

// Runs the plain switches through one table of member function pointers, then checks the choices
// made by index, whose stored numbers need not match the list position.
TEST_F(LayoutSettingsViewModelTest, EachSwitchStoresItsSettingAndOpeningTwiceWritesNothing)
{
    using Setter = void (LayoutViewModel::*)(bool);
    using Getter = bool (LayoutViewModel::*)() const;
    struct Row
    {
        const char* Name;
        Setter Set;
        Getter Get;
        // Reads the store and not the page, so a setter that merely remembers its value fails.
        // Page and key names can differ: IsUseInvertMode is stored under InvertModeDocumentView.
        std::function<bool()> Stored;
    };
    const Row rows[] = {
        {"DisplayZoom", &LayoutViewModel::SetDisplayZoom, &LayoutViewModel::DisplayZoom,
         [&] { return Store->Get(Keys::DisplayZoom); }},
        {"DisplayNavigationHistory", &LayoutViewModel::SetDisplayNavigationHistory,
         &LayoutViewModel::DisplayNavigationHistory, [&] { return Store->Get(Keys::DisplayNavigationHistory); }},
        {"DisplayPageIndicator", &LayoutViewModel::SetDisplayPageIndicator, &LayoutViewModel::DisplayPageIndicator,
         [&] { return Store->ObservableBool("DisplayPageIndicator")->Value(); }},
        {"DisplayUndoRedo", &LayoutViewModel::SetDisplayUndoRedo, &LayoutViewModel::DisplayUndoRedo,
         [&] { return Store->Get(Keys::DisplayUndoRedo); }},
        {"HighlightForms", &LayoutViewModel::SetHighlightForms, &LayoutViewModel::HighlightForms,
         [&] { return Store->ObservableBool("HighlightForms")->Value(); }},
        {"AnimatePageTransitions", &LayoutViewModel::SetAnimatePageTransitions, &LayoutViewModel::AnimatePageTransitions,
         [&] { return Store->Get(Keys::AnimatePageTransitions); }},
        {"IsAutoDismissAvailable", &LayoutViewModel::SetIsAutoDismissAvailable, &LayoutViewModel::IsAutoDismissAvailable,
         [&] { return Store->Get(Keys::IsAutoDismiss2Available); }},
        {"IsProximityShowAvailable", &LayoutViewModel::SetIsProximityShowAvailable,
         &LayoutViewModel::IsProximityShowAvailable, [&] { return Store->Get(Keys::IsProximityShowAvailable); }},
        {"ShowToolIcon", &LayoutViewModel::SetShowToolIcon, &LayoutViewModel::ShowToolIcon,
         [&] { return Store->Get(Keys::ShowToolIcon); }},
        {"IsUseInvertMode", &LayoutViewModel::SetIsUseInvertMode, &LayoutViewModel::IsUseInvertMode,
         [&] { return Store->Get(Keys::InvertModeDocumentView); }},
    };
    auto page = Make();
    // Cleared after the page is built, so the check covers the two openings alone.
    Writes.clear();
    Open(*page);
    Open(*page);
    EXPECT_TRUE(Writes.isEmpty()) << Writes.join(u',').toStdString();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        // Flips whatever the page shows now instead of assuming a default, so the row still makes
        // a change if a default is altered.
        const bool was = ((*page).*row.Get)();
        ((*page).*row.Set)(!was);
        EXPECT_EQ(row.Stored(), !was);
        EXPECT_EQ(((*page).*row.Get)(), !was);
    }
    page->SetSelectedLayoutOptionIndex(0);
    // The store holds the layout's own number and not its place in the list: index 0 is stored as
    // 1.
    EXPECT_EQ(Store->ObservableInt("DefaultDocLayoutMode")->Value(), 1);
    page->SetSelectedFitOptionIndex(2);
    EXPECT_EQ(Store->Get(Keys::DefaultPageViewMode), static_cast<int32_t>(LayoutViewModel::PageFitMode::FitHeight));
    page->SetSelectedMeasurementSystemIndex(1);
    EXPECT_TRUE(Store->Get(Keys::IsMetric));
    page->SetSelectedToolBoxSideIndex(0);
    EXPECT_EQ(Store->Get(Keys::FavouritesToolboxSide), 0);
    // Repeats the check with the settings now changed from their starting values, since an opening
    // that wrote back defaults would have gone unnoticed before.
    Writes.clear();
    Open(*page);
    EXPECT_TRUE(Writes.isEmpty()) << Writes.join(u',').toStdString();
}

} // namespace

} // namespace layout_settings_view_model_test
} // namespace Kestrova::Views::Parts::Settings
