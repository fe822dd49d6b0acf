/*
 * Shows stored settings and feature flags as bindable properties and writes the user's changes
 * back to the stores. The constructor copies the stored values into fields, then subscribes to the
 * object's own PropertyChanged. From then on a setter changes its field and raises a name, and
 * OnOwnPropertyChanged uses that name to pick the store to write. The theme goes both ways through
 * SelectOrStoreTheme, which stores a selection or finds one from the stored value. The reset
 * commands skip this path and write to the app settings directly; the launch count is stored by
 * its command alone.
 */
#include "Kv.App/Views/Diagnostics/Settings/SettingsDiagnosticsViewModel.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/AppModelFeatureFlags.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"

#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Diagnostics/Guard.h"

#include <cmath>
#include <limits>

namespace Kestrova::Views::Diagnostics::Settings {

namespace Keys = AppData::Settings::Keys;
using ThemeSystemTheme = ThemeSystemThemeViewItem::ThemeSystemTheme;

namespace {

// The earliest date and time there is, at offset 0.
QDateTime EarliestSettingsDate()
{
    // The fixed zero offset makes this the same instant whatever time zone the machine uses.
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::OffsetFromUTC, 0);
}

} // namespace

// The commands capture this and touch the stores only when they run, so the null checks in the
// body still come early enough. The checks test the members because the parameters have already
// been moved from. requestRestart is not checked here: it may be empty and is tested before it is
// called.
SettingsDiagnosticsViewModel::SettingsDiagnosticsViewModel(
    std::shared_ptr<AppData::Settings::AppSettings> appSettings,
    std::shared_ptr<Shared::Canvas::Model::Services::Settings::ICanvasSettings> canvasSettings,
    std::shared_ptr<AppData::IAppModelApp> appModelApp, std::shared_ptr<AppData::IAppModelFeatureFlags> appFeatureFlags,
    std::function<void()> requestRestart)
    : _appSettings(std::move(appSettings)), _canvasSettings(std::move(canvasSettings)),
      _appModelApp(std::move(appModelApp)), _appFeatureFlags(std::move(appFeatureFlags)),
      _requestRestart(std::move(requestRestart)),
      _resetFirstViewedAnalytics([this] {
          // No property of this object mirrors these four markers, so clearing them raises no
          // change here.
          _appSettings->Set(Keys::HasViewedCanvas, false);
          _appSettings->Set(Keys::HasViewedDashboard, false);
          _appSettings->Set(Keys::HasViewedSampleDocument, false);
          _appSettings->Set(Keys::HasViewedLocalDocument, false);
      }),
      _resetSnapshotTooltip([this] { _appSettings->Set(Keys::IsSnapshotTooltipAcknowledged, false); }),
      _resetTermsAndConditions(
          [this] { _appSettings->Set(Keys::LatestApprovedTermsAndConditionsDate, EarliestSettingsDate()); }),
      _resetWhatsNew([this] { _appSettings->SetLatestSeenReleaseNoteDate(EarliestSettingsDate()); }),
      _resetSoundTooltip([this] { _appSettings->Set(Keys::IsSoundTooltipAcknowledged, false); }),
      _resetPenPressureTooltip([this] { _appSettings->Set(Keys::IsPenPressureSensitiveInkTooltipAcknowledged, false); }),
      _resetDashboardOnboarding([this] { _appSettings->Set(Keys::IsDashboardOnboardingViewRemoved, false); }),
      _resetDefaultViewerReminder([this] {
          // The count and the dismissal mark are put back together, so the reminder's stored state
          // is reset as a whole.
          _appSettings->Set(Keys::DefaultViewerReminderCount, int32_t(2));
          _appSettings->Set(Keys::HasDismissedMakeAppDefault, false);
      }),
      _resetIosPromoBanner([this] { _appSettings->Set(Keys::IsDashboardIosPromoBannerDismissed, false); }),
      _resetLaunchCount([this] { _appSettings->Set(Keys::TimesLaunched, _launchCount); })
{
    Shared::Diagnostics::Guard::IsNotNull(_appSettings, "appSettings");
    Shared::Diagnostics::Guard::IsNotNull(_canvasSettings, "canvasSettings");
    Shared::Diagnostics::Guard::IsNotNull(_appModelApp, "appModelApp");
    // Checked with the others: the first toggle would otherwise fail.
    Shared::Diagnostics::Guard::IsNotNull(_appFeatureFlags, "appFeatureFlags");
    // The order here fixes the indexes the page uses: FromWindowsSettings is 0, LightMode 1,
    // DarkMode 2 and KVPDFClassic 3.
    for (const auto theme : {ThemeSystemTheme::FromWindowsSettings, ThemeSystemTheme::LightMode,
                             ThemeSystemTheme::DarkMode, ThemeSystemTheme::KVPDFClassic})
        _themes.emplace_back(theme);
    // The fields are loaded before the subscription below. With the handler already attached,
    // loading would write values back to the stores they came from, and a change of
    // IsKestrovaSDKEnabled would also ask for a restart.
    SetIsKestrovaSDKEnabled(_appFeatureFlags->IsKestrovaSDKEnabled());
    SetIsPerfWindowsEnabled(_appFeatureFlags->IsPerfWindowsEnabled());
    SetIsMenuDrawerEnabled(_appFeatureFlags->IsMenuDrawerEnabled());
    SetIsFontSelectionEnabled(_appFeatureFlags->IsFontSelectionEnabled());
    SetIsInkToShapeEnabled(_appModelApp->IsInkToShapeEnabled());
    SetIsForceMandatoryOnboarding(_appSettings->Get(Keys::IsForceOnboarding));
    SetHasSeenGettingStartedForm(_appSettings->Get(Keys::HasSeenGettingStartedForm));
    SetHasSeenGettingStartedSignupForm(_appSettings->Get(Keys::HasSeenGettingStartedSignupForm));
    SetIsGroupInkStrokesEnable(_appSettings->Get(Keys::IsGroupInkStrokesEnable));
    SetGroupInkStrokesTime(_appSettings->Get(Keys::GroupInkStrokesTime));
    // Read through the canvas settings; a later change is written by OnOwnPropertyChanged under an
    // app settings key.
    SetIsSnappingToCalibratedPageEnabled(_canvasSettings->IsSnappingToCalibratedPage());
    _ownChanges = PropertyChanged.Subscribe([this](const QString& name) { OnOwnPropertyChanged(name); });
    // Needs the filled theme list, and comes after the subscription so that a match found here is
    // announced like a user's pick.
    SelectOrStoreTheme();
}

// An index outside the list counts as no selection: with four themes, 3 is kept and 4 becomes
// none. Clearing lasts only while the stored theme matches no item, because the notification leads
// to SelectOrStoreTheme, which selects a matching item again.
void SettingsDiagnosticsViewModel::SetSelectedThemeViewItem(std::optional<int> index)
{
    if (index && (*index < 0 || *index >= static_cast<int>(_themes.size())))
        index.reset();
    if (_selectedTheme == index)
        return;
    // Assigned before the notification because the handler reads _selectedTheme to decide between
    // storing and searching.
    _selectedTheme = index;
    RaisePropertyChanged("SelectedThemeViewItem");
}

// NaN and both infinities give 0. A finite number loses its fraction and is then held within
// int32_t: -2.7 gives -2, and 3000000000 gives 2147483647.
void SettingsDiagnosticsViewModel::SetGroupInkStrokesTimeFromNumber(double value)
{
    if (!std::isfinite(value)) {
        SetGroupInkStrokesTime(0);
        return;
    }
    const double truncated = std::trunc(value);
    constexpr double low = std::numeric_limits<int32_t>::min(), high = std::numeric_limits<int32_t>::max();
    // The clamp must come before the cast, since converting a double outside the target range is
    // undefined behaviour. A double holds both bounds exactly.
    SetGroupInkStrokesTime(static_cast<int32_t>(std::clamp(truncated, low, high)));
}

// Positive infinity goes to the maximum here, where the ink time setter turns it into 0. For
// example, 7.9 gives 7, -1 gives 0 and 5000000000 gives 4294967295.
void SettingsDiagnosticsViewModel::SetLaunchCountFromNumber(double value)
{
    if (!std::isfinite(value)) {
        // No number, or one past every bound: none at the low end, the top at the high.
        SetLaunchCount(std::isinf(value) && value > 0 ? std::numeric_limits<uint32_t>::max() : 0u);
        return;
    }
    constexpr double high = std::numeric_limits<uint32_t>::max();
    SetLaunchCount(static_cast<uint32_t>(std::clamp(std::trunc(value), 0.0, high)));
}

// Titles keep the order of _themes, so a title's row is also its SelectedThemeIndex.
QStringList SettingsDiagnosticsViewModel::ThemeTitles() const
{
    QStringList titles;
    for (const auto& theme : _themes)
        titles << theme.Title();
    return titles;
}

// A negative index is ignored, so a list on the page that reports -1 for no current row cannot
// clear the selection. An index past the end still reaches SetSelectedThemeViewItem and clears it.
void SettingsDiagnosticsViewModel::SetSelectedThemeIndex(int index)
{
    if (index >= 0)
        SetSelectedThemeViewItem(index);
}

// Routes a changed property to its store by comparing names, so each string must equal the one its
// setter raises; a misspelt name compiles but stores nothing. Names without a branch, such as
// LaunchCount and SelectedThemeIndex, fall through with no effect.
void SettingsDiagnosticsViewModel::OnOwnPropertyChanged(const QString& name)
{
    if (name == QLatin1String("IsKestrovaSDKEnabled")) {
        // The flag is written before the restart is requested, so the request never runs ahead of
        // the write.
        _appFeatureFlags->SetIsKestrovaSDKEnabled(_isKestrovaSDKEnabled);
        // The back-end is chosen at start-up only.
        if (_requestRestart)
            _requestRestart();
    } else if (name == QLatin1String("IsPerfWindowsEnabled")) {
        _appFeatureFlags->SetIsPerfWindowsEnabled(_isPerfWindowsEnabled);
    } else if (name == QLatin1String("IsMenuDrawerEnabled")) {
        _appFeatureFlags->SetIsMenuDrawerEnabled(_isMenuDrawerEnabled);
    } else if (name == QLatin1String("IsFontSelectionEnabled")) {
        _appFeatureFlags->SetIsFontSelectionEnabled(_isFontSelectionEnabled);
    } else if (name == QLatin1String("IsInkToShapeEnabled")) {
        _appModelApp->SetIsInkToShapeEnabled(_isInkToShapeEnabled);
    } else if (name == QLatin1String("IsForceMandatoryOnboarding")) {
        // The property and its settings key have different names: IsForceMandatoryOnboarding is
        // kept under IsForceOnboarding.
        _appSettings->Set(Keys::IsForceOnboarding, _isForceMandatoryOnboarding);
    } else if (name == QLatin1String("HasSeenGettingStartedForm")) {
        _appSettings->Set(Keys::HasSeenGettingStartedForm, _hasSeenGettingStartedForm);
    } else if (name == QLatin1String("HasSeenGettingStartedSignupForm")) {
        _appSettings->Set(Keys::HasSeenGettingStartedSignupForm, _hasSeenGettingStartedSignupForm);
    } else if (name == QLatin1String("IsGroupInkStrokesEnable")) {
        _appSettings->Set(Keys::IsGroupInkStrokesEnable, _isGroupInkStrokesEnable);
    } else if (name == QLatin1String("GroupInkStrokesTime")) {
        _appSettings->Set(Keys::GroupInkStrokesTime, _groupInkStrokesTime);
    } else if (name == QLatin1String("IsSnappingToCalibratedPageEnabled")) {
        _appSettings->Set(Keys::IsSnappingToCalibratedPage, _isSnappingToCalibratedPageEnabled);
    } else if (name == QLatin1String("SelectedThemeViewItem")) {
        // The page binds to SelectedThemeIndex, not to SelectedThemeViewItem, so it needs this
        // second name to see the new selection.
        RaisePropertyChanged("SelectedThemeIndex");
        SelectOrStoreTheme();
    }
}

// With a selection, its value goes to the settings; without one, the stored value is looked up
// among the items. An existing selection therefore wins over the stored theme.
void SettingsDiagnosticsViewModel::SelectOrStoreTheme()
{
    if (_selectedTheme) {
        const auto value = static_cast<int32_t>(_themes[*_selectedTheme].Value());
        // Avoids a needless write when the selection came from the search below: selecting an item
        // notifies, this method runs again, and the two values are already equal.
        if (_appSettings->Get(Keys::CurrentTheme) != value)
            _appSettings->Set(Keys::CurrentTheme, value);
        return;
    }
    // A customised theme matches no item: nothing is stored until the user picks.
    for (int i = 0; i < static_cast<int>(_themes.size()); ++i) {
        // Items are matched by the theme's integer value, the same form in which it is stored, and
        // the first match wins.
        if (static_cast<int32_t>(_themes[i].Value()) == _appSettings->Get(Keys::CurrentTheme)) {
            SetSelectedThemeViewItem(i);
            return;
        }
    }
}

// The table is built on the first call and shared by all instances, which works because its
// entries refer to members and receive the object as an argument. The names are those the page
// uses, and a property's name must equal the one raised for it or the page misses the change. The
// two number entries take a double so that fractions and out-of-range input reach the converting
// setters.
const Shared::Foundation::Qml::BindingTable<SettingsDiagnosticsViewModel>& SettingsDiagnosticsViewModel::Bindings()
{
    using M = SettingsDiagnosticsViewModel;
    static const auto table =
        Shared::Foundation::Qml::BindingTable<M>()
            .Property("ThemeTitles", &M::ThemeTitles)
            .Property("SelectedThemeIndex", &M::SelectedThemeIndex, &M::SetSelectedThemeIndex)
            .Property("GroupInkStrokesTime", &M::GroupInkStrokesTime,
                      [](M& m, double value) { m.SetGroupInkStrokesTimeFromNumber(value); })
            .Property("IsGroupInkStrokesEnable", &M::IsGroupInkStrokesEnable, &M::SetIsGroupInkStrokesEnable)
            .Property("IsFontSelectionEnabled", &M::IsFontSelectionEnabled, &M::SetIsFontSelectionEnabled)
            .Property("IsInkToShapeEnabled", &M::IsInkToShapeEnabled, &M::SetIsInkToShapeEnabled)
            .Property("IsMenuDrawerEnabled", &M::IsMenuDrawerEnabled, &M::SetIsMenuDrawerEnabled)
            .Property("IsSnappingToCalibratedPageEnabled", &M::IsSnappingToCalibratedPageEnabled,
                      &M::SetIsSnappingToCalibratedPageEnabled)
            .Property("IsPerfWindowsEnabled", &M::IsPerfWindowsEnabled, &M::SetIsPerfWindowsEnabled)
            .Property("IsKestrovaSDKEnabled", &M::IsKestrovaSDKEnabled, &M::SetIsKestrovaSDKEnabled)
            .Property("HasSeenGettingStartedForm", &M::HasSeenGettingStartedForm, &M::SetHasSeenGettingStartedForm)
            .Property("HasSeenGettingStartedSignupForm", &M::HasSeenGettingStartedSignupForm,
                      &M::SetHasSeenGettingStartedSignupForm)
            .Property("IsForceMandatoryOnboarding", &M::IsForceMandatoryOnboarding, &M::SetIsForceMandatoryOnboarding)
            .Property("LaunchCount", &M::LaunchCount, [](M& m, double value) { m.SetLaunchCountFromNumber(value); })
            .Command("ResetFirstViewedAnalytics", &M::ResetFirstViewedAnalytics)
            .Command("ResetSnapshotTooltipCommand", &M::ResetSnapshotTooltipCommand)
            .Command("ResetTermsAndConditionsCommand", &M::ResetTermsAndConditionsCommand)
            .Command("ResetWhatsNewCommand", &M::ResetWhatsNewCommand)
            .Command("ResetSoundTooltipCommand", &M::ResetSoundTooltipCommand)
            .Command("ResetPenPressureSensitiveInkTooltipCommand", &M::ResetPenPressureSensitiveInkTooltipCommand)
            .Command("ResetDashboardOnboardingViewShownCommand", &M::ResetDashboardOnboardingViewShownCommand)
            .Command("ResetDefaultViewerReminderCountCommand", &M::ResetDefaultViewerReminderCountCommand)
            .Command("ResetIosPromoBanner", &M::ResetIosPromoBanner)
            .Command("ResetLaunchCount", &M::ResetLaunchCount);
    return table;
}

} // namespace Kestrova::Views::Diagnostics::Settings
