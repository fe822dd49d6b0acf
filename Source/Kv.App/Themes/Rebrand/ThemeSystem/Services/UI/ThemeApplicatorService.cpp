/*
 * Maps the stored theme setting and the desktop's mode to a requested theme for each registered
 * root. Changes come in through two subscriptions, one on the desktop facade and one on the
 * settings, and both lead to ApplyCurrentTheme, which walks the registry and then raises
 * ThemeChangeCompleted. Register handles a single root at once by the same mapping, so a root
 * added late needs no further pass. The desktop's state is also copied into the shared
 * KvThemeState, before any root is written.
 */
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/ThemeApplicatorService.h"

#include "Kv.App/Themes/KvTheme.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <algorithm>

namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {

using Shared::Diagnostics::ArgumentNullException;

namespace {

// A function-local static, built on first use and therefore independent of the order in which
// other statics start. It holds null until SetCurrent is called.
std::shared_ptr<ThemeApplicatorService>& CurrentThemeApplicator()
{
    static std::shared_ptr<ThemeApplicatorService> service;
    return service;
}

void WriteElementTheme(QObject* element, ElementTheme theme)
{
    // An element that is not yet a root is written even if its value already equals the theme.
    KvThemeAttached* attached = KvTheme::For(element);
    // An equal theme is not written again.
    if (attached->IsRoot() && attached->RequestedTheme() == theme)
        return;
    attached->SetRequestedTheme(theme);
}

} // namespace

ThemeApplicatorService::ThemeApplicatorService(std::shared_ptr<IOperatingSystemUISettingsFacade> osUiSettingsFacade,
                                               std::shared_ptr<AppData::Settings::AppSettings> appSettings)
{
    if (!osUiSettingsFacade)
        throw ArgumentNullException(QStringLiteral("osUiSettingsFacade"));
    if (!appSettings)
        throw ArgumentNullException(QStringLiteral("appSettings"));
    _osUiSettingsFacade = std::move(osUiSettingsFacade);
    _appSettings = std::move(appSettings);
    SyncDesktopState();
    _facadeConnection = _osUiSettingsFacade->PropertyChanged.Subscribe([this](const QString& name) {
        // Synchronised first and for every property, so a contrast change reaches the shared state
        // too; only a change of mode needs the roots written again.
        SyncDesktopState();
        if (name == QLatin1String("DefaultAppMode"))
            ApplyCurrentTheme();
    });
    _settingsConnection = _appSettings->PropertyChanged.Subscribe([this](QString name) {
        if (name != QLatin1String("CurrentTheme"))
            return;
        // Following the desktop from now on: its choice of this moment.
        if (CurrentTheme() == ThemeSystemTheme::FromWindowsSettings)
            _osUiSettingsFacade->Refresh();
        // Runs with the mode known so far. If the refresh brings a different one later, the
        // facade's change notice starts another pass.
        ApplyCurrentTheme();
    });
}

ThemeSystemTheme ThemeApplicatorService::CurrentTheme() const
{
    // Both -1 and 6 end up as FromWindowsSettings. The upper bound relies on CustomisedLightTheme
    // being the last enumerator, so a theme added after it has to move the bound.
    const int32_t stored = _appSettings->Get(AppData::Settings::Keys::CurrentTheme);
    // A stored value from elsewhere that names no theme follows the desktop.
    if (stored < 0 || stored > static_cast<int32_t>(ThemeSystemTheme::CustomisedLightTheme))
        return ThemeSystemTheme::FromWindowsSettings;
    return static_cast<ThemeSystemTheme>(stored);
}

ElementTheme ThemeApplicatorService::TargetFor(ThemeSystemTheme theme, ThemeSystemElementThemePalette classic) const
{
    switch (theme) {
    case ThemeSystemTheme::FromWindowsSettings:
        return AppModeThemeExtensions::AsElementTheme(_osUiSettingsFacade->DefaultAppMode());
    case ThemeSystemTheme::LightMode:
        return ElementTheme::Light;
    case ThemeSystemTheme::DarkMode:
        return ElementTheme::Dark;
    // The one theme where roots can differ: a root registered with Dark stays dark beside one
    // registered with Light.
    case ThemeSystemTheme::KVPDFClassic:
        return AppModeThemeExtensions::AsElementTheme(classic);
    case ThemeSystemTheme::CustomisedDarkTheme:
    case ThemeSystemTheme::CustomisedLightTheme:
        // Nothing defines these looks yet: a new root follows the desktop.
        return ElementTheme::Default;
    }
    // Reached only by a value outside the enum. The switch has no default label, so a compiler can
    // warn about an unhandled theme.
    return ElementTheme::Default;
}

void ThemeApplicatorService::SyncDesktopState() const
{
    auto& state = KvThemeState::Instance();
    state.SetDesktopDark(_osUiSettingsFacade->DefaultAppMode() == ApplicationTheme::Dark);
    state.SetHighContrast(_osUiSettingsFacade->IsHighContrast());
}

void ThemeApplicatorService::Register(QObject* rootElement, ThemeSystemElementThemePalette classicThemeValue)
{
    if (!rootElement)
        throw ArgumentNullException(QStringLiteral("rootElement"));
    // The weak pointer of a destroyed root is null and matches no live element, so a new object at
    // a reused address gets its own entry.
    const auto existing = std::find_if(_registry.begin(), _registry.end(),
                                       [rootElement](const Entry& entry) { return entry.Element == rootElement; });
    if (existing != _registry.end())
        existing->Classic = classicThemeValue;
    else
        _registry.push_back(Entry{QPointer<QObject>(rootElement), classicThemeValue});
    // Also written under a customised theme, where the root gets Default, while ApplyCurrentTheme
    // leaves existing roots alone.
    WriteElementTheme(rootElement, TargetFor(CurrentTheme(), classicThemeValue));
}

void ThemeApplicatorService::ApplyCurrentTheme()
{
    const ThemeSystemTheme theme = CurrentTheme();
    // A customised theme leaves every root as it was.
    const bool customised =
        theme == ThemeSystemTheme::CustomisedDarkTheme || theme == ThemeSystemTheme::CustomisedLightTheme;
    if (!customised) {
        // Attached values resolve once for the whole pass.
        const KvThemeState::Batch batch;
        // A snapshot: a write may register or destroy roots.
        const std::vector<Entry> snapshot = _registry;
        // Latest registration first. Each pointer is tested at its turn, because an earlier write
        // may have destroyed the element; a root registered during the pass is not in the snapshot
        // but was already themed by Register.
        for (auto it = snapshot.crbegin(); it != snapshot.crend(); ++it) {
            if (QObject* element = it->Element.data())
                WriteElementTheme(element, TargetFor(theme, it->Classic));
        }
    }
    // Dead entries are dropped from the registry itself, not the snapshot, so roots added during
    // the pass are kept.
    std::erase_if(_registry, [](const Entry& entry) { return entry.Element.isNull(); });
    // Raised after the batch has closed, and for customised themes as well, with the theme read at
    // the start of the pass.
    ThemeChangeCompleted.Raise(this, theme);
}

int ThemeApplicatorService::RegisteredCount() const
{
    // Destroyed roots stay in the registry until the next ApplyCurrentTheme, so its size may be
    // larger than this count.
    return static_cast<int>(std::count_if(_registry.cbegin(), _registry.cend(),
                                          [](const Entry& entry) { return !entry.Element.isNull(); }));
}

std::shared_ptr<ThemeApplicatorService> ThemeApplicatorService::Current() { return CurrentThemeApplicator(); }

// Passing null leaves the process without an applicator again.
void ThemeApplicatorService::SetCurrent(std::shared_ptr<ThemeApplicatorService> service)
{
    CurrentThemeApplicator() = std::move(service);
}

} // namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI
