/*
 * Declares the view model behind the settings diagnostics page. Each editable value is a field
 * with a getter and a setter that passes the property's name to SetValue. The object listens to
 * its own notifications through _ownChanges and forwards changes to the store concerned. Numbers
 * from the page enter through the FromNumber setters, which bring them into range before calling
 * the typed ones. Themes are handled by position in a fixed list, as an optional index in C++ and
 * as a plain int for the page.
 */
#pragma once

#include "Kv.App/Themes/ThemeSystemThemeViewItem.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::AppData {
// Forward declarations are enough here, because a shared_ptr can be held to an incomplete type;
// the source file includes the full ones.
class IAppModelApp;
class IAppModelFeatureFlags;
}
namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::Shared::Canvas::Model::Services::Settings {
class ICanvasSettings;
}

namespace Kestrova::Views::Diagnostics::Settings {

// The theme, the feature flags, a few behaviour settings and the resets of
// the stored "seen" markers. Every change goes straight to its store. The
// document back-end's flag reads constantly false: its switch changes
// nothing but asks for a restart, which starts on the kit again.
class SettingsDiagnosticsViewModel final : public Shared::Foundation::NotifyBase2
{
public:
    // Throws ArgumentNullException naming "appSettings", "canvasSettings",
    // "appModelApp" or "appFeatureFlags", in that order.
    // requestRestart starts the application again with no arguments; it is
    // not waited for, and without one the back-end switch restarts nothing.
    SettingsDiagnosticsViewModel(std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                                 std::shared_ptr<Shared::Canvas::Model::Services::Settings::ICanvasSettings> canvasSettings,
                                 std::shared_ptr<AppData::IAppModelApp> appModelApp,
                                 std::shared_ptr<AppData::IAppModelFeatureFlags> appFeatureFlags,
                                 std::function<void()> requestRestart = {});

    // The list is filled in the constructor and not changed afterwards, so an index into it keeps
    // its meaning for the object's lifetime.
    const std::vector<ThemeSystemThemeViewItem>& AvailableThemeViewItems() const { return _themes; }
    // The selected item's place in AvailableThemeViewItems, none when nothing is selected.
    std::optional<int> SelectedThemeViewItem() const { return _selectedTheme; }
    // An index out of range is treated as none. A new selection is also written to the settings
    // through the change handler.
    void SetSelectedThemeViewItem(std::optional<int> index);

    bool IsKestrovaSDKEnabled() const { return _isKestrovaSDKEnabled; }
    // The one setter whose change can also lead to a restart request, made after the flag has been
    // passed on. The other setters here follow the same pattern: the name given to SetValue is the
    // key by which OnOwnPropertyChanged finds the store and by which the page sees the change.
    void SetIsKestrovaSDKEnabled(bool value) { SetValue(_isKestrovaSDKEnabled, value, "IsKestrovaSDKEnabled"); }
    bool IsPerfWindowsEnabled() const { return _isPerfWindowsEnabled; }
    void SetIsPerfWindowsEnabled(bool value) { SetValue(_isPerfWindowsEnabled, value, "IsPerfWindowsEnabled"); }
    bool IsMenuDrawerEnabled() const { return _isMenuDrawerEnabled; }
    void SetIsMenuDrawerEnabled(bool value) { SetValue(_isMenuDrawerEnabled, value, "IsMenuDrawerEnabled"); }
    bool IsFontSelectionEnabled() const { return _isFontSelectionEnabled; }
    void SetIsFontSelectionEnabled(bool value) { SetValue(_isFontSelectionEnabled, value, "IsFontSelectionEnabled"); }
    bool IsInkToShapeEnabled() const { return _isInkToShapeEnabled; }
    void SetIsInkToShapeEnabled(bool value) { SetValue(_isInkToShapeEnabled, value, "IsInkToShapeEnabled"); }
    bool IsForceMandatoryOnboarding() const { return _isForceMandatoryOnboarding; }
    // Stored under a settings key with a different name, IsForceOnboarding.
    void SetIsForceMandatoryOnboarding(bool value)
    {
        SetValue(_isForceMandatoryOnboarding, value, "IsForceMandatoryOnboarding");
    }
    bool HasSeenGettingStartedForm() const { return _hasSeenGettingStartedForm; }
    void SetHasSeenGettingStartedForm(bool value)
    {
        SetValue(_hasSeenGettingStartedForm, value, "HasSeenGettingStartedForm");
    }
    bool HasSeenGettingStartedSignupForm() const { return _hasSeenGettingStartedSignupForm; }
    void SetHasSeenGettingStartedSignupForm(bool value)
    {
        SetValue(_hasSeenGettingStartedSignupForm, value, "HasSeenGettingStartedSignupForm");
    }
    bool IsGroupInkStrokesEnable() const { return _isGroupInkStrokesEnable; }
    void SetIsGroupInkStrokesEnable(bool value) { SetValue(_isGroupInkStrokesEnable, value, "IsGroupInkStrokesEnable"); }
    int32_t GroupInkStrokesTime() const { return _groupInkStrokesTime; }
    // Takes the value as it is, negative numbers included; input from the page comes through
    // SetGroupInkStrokesTimeFromNumber.
    void SetGroupInkStrokesTime(int32_t value) { SetValue(_groupInkStrokesTime, value, "GroupInkStrokesTime"); }
    bool IsSnappingToCalibratedPageEnabled() const { return _isSnappingToCalibratedPageEnabled; }
    // The starting value comes from the canvas settings, while changes are written through the app
    // settings.
    void SetIsSnappingToCalibratedPageEnabled(bool value)
    {
        SetValue(_isSnappingToCalibratedPageEnabled, value, "IsSnappingToCalibratedPageEnabled");
    }
    uint32_t LaunchCount() const { return _launchCount; }
    // Changes the field and notifies, but stores nothing; the number reaches the settings when
    // ResetLaunchCount runs.
    void SetLaunchCount(uint32_t value) { SetValue(_launchCount, value, "LaunchCount"); }

    // The slider's and the number box's real numbers, truncated toward zero;
    // a launch count outside 0 .. 4,294,967,295 is clamped, no number gives 0.
    void SetGroupInkStrokesTimeFromNumber(double value);
    // Positive infinity gives the upper bound, negative infinity and NaN give 0.
    void SetLaunchCountFromNumber(double value);

    // The command getters return references to members, so a caller must not keep one longer than
    // this object.
    Shared::Foundation::RelayCommand<>& ResetFirstViewedAnalytics() { return _resetFirstViewedAnalytics; }
    Shared::Foundation::RelayCommand<>& ResetSnapshotTooltipCommand() { return _resetSnapshotTooltip; }
    // Moves the approval date back to 1 January of year 1 rather than removing the stored entry.
    Shared::Foundation::RelayCommand<>& ResetTermsAndConditionsCommand() { return _resetTermsAndConditions; }
    Shared::Foundation::RelayCommand<>& ResetWhatsNewCommand() { return _resetWhatsNew; }
    Shared::Foundation::RelayCommand<>& ResetSoundTooltipCommand() { return _resetSoundTooltip; }
    Shared::Foundation::RelayCommand<>& ResetPenPressureSensitiveInkTooltipCommand() { return _resetPenPressureTooltip; }
    Shared::Foundation::RelayCommand<>& ResetDashboardOnboardingViewShownCommand() { return _resetDashboardOnboarding; }
    // Resets two entries: the reminder count and the mark that the prompt was dismissed.
    Shared::Foundation::RelayCommand<>& ResetDefaultViewerReminderCountCommand() { return _resetDefaultViewerReminder; }
    Shared::Foundation::RelayCommand<>& ResetIosPromoBanner() { return _resetIosPromoBanner; }
    // Writes the current LaunchCount, which need not be 0: enter 25, run the command, and 25 is
    // stored.
    Shared::Foundation::RelayCommand<>& ResetLaunchCount() { return _resetLaunchCount; }

    QStringList ThemeTitles() const;
    // Gives -1 when nothing is selected, for example when the stored theme matches no item.
    int SelectedThemeIndex() const { return _selectedTheme.value_or(-1); }
    // Ignores negative values, so the -1 that SelectedThemeIndex reports cannot be sent back to
    // clear the selection.
    void SetSelectedThemeIndex(int index);

    // One table serves all instances and lives until the program ends.
    static const Shared::Foundation::Qml::BindingTable<SettingsDiagnosticsViewModel>& Bindings();

private:
    // Runs for each name this object raises once the constructor has subscribed it. A new stored
    // property needs a branch here as well as its setter.
    void OnOwnPropertyChanged(const QString& name);
    // Can run again within itself, because selecting an item raises a change that leads back here;
    // the second run finds a selection and returns without searching.
    void SelectOrStoreTheme();

    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    std::shared_ptr<Shared::Canvas::Model::Services::Settings::ICanvasSettings> _canvasSettings;
    std::shared_ptr<AppData::IAppModelApp> _appModelApp;
    std::shared_ptr<AppData::IAppModelFeatureFlags> _appFeatureFlags;
    std::vector<ThemeSystemThemeViewItem> _themes;
    // May be empty; then switching the back-end flag asks for no restart.
    std::function<void()> _requestRestart;
    // Either empty or a valid index into _themes, which lets SelectOrStoreTheme use it without a
    // range check.
    std::optional<int> _selectedTheme;
    // The false and zero defaults here last until the constructor loads the stored values over
    // them.
    bool _isKestrovaSDKEnabled = false;
    bool _isPerfWindowsEnabled = false;
    bool _isMenuDrawerEnabled = false;
    bool _isFontSelectionEnabled = false;
    bool _isInkToShapeEnabled = false;
    bool _isForceMandatoryOnboarding = false;
    bool _hasSeenGettingStartedForm = false;
    bool _hasSeenGettingStartedSignupForm = false;
    bool _isGroupInkStrokesEnable = false;
    int32_t _groupInkStrokesTime = 0;
    bool _isSnappingToCalibratedPageEnabled = false;
    // Not loaded from the settings, so it starts at 0 whatever count is stored.
    uint32_t _launchCount = 0;
    // The commands hold lambdas that capture this, so the object must stay at one address while
    // they can run.
    Shared::Foundation::RelayCommand<> _resetFirstViewedAnalytics;
    Shared::Foundation::RelayCommand<> _resetSnapshotTooltip;
    Shared::Foundation::RelayCommand<> _resetTermsAndConditions;
    Shared::Foundation::RelayCommand<> _resetWhatsNew;
    Shared::Foundation::RelayCommand<> _resetSoundTooltip;
    Shared::Foundation::RelayCommand<> _resetPenPressureTooltip;
    Shared::Foundation::RelayCommand<> _resetDashboardOnboarding;
    Shared::Foundation::RelayCommand<> _resetDefaultViewerReminder;
    Shared::Foundation::RelayCommand<> _resetIosPromoBanner;
    Shared::Foundation::RelayCommand<> _resetLaunchCount;
    // Declared last and so destroyed first, before the fields that the subscribed handler reads.
    Shared::Types::Framework::EventConnection _ownChanges;
};

} // namespace Kestrova::Views::Diagnostics::Settings
