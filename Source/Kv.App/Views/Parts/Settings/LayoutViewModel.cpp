/*
 * Keeps the choices of the layout page in step with the stored settings, the chrome state, the
 * canvas model and the desktop. The constructor fills the option lists and reads the stored values
 * straight into the fields; after that, edits from the view and rereads on activation pass through
 * the same setters, which update a field, notify the view and write the value on. Changes reported
 * by the settings or the desktop come in through two subscriptions and are recomputed from their
 * source. Lists, captions and indexes are tied together by position alone, so their orders have to
 * move together. Bindings gives the view the names it may read and write.
 */
#include "Kv.App/Views/Parts/Settings/LayoutViewModel.h"

#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IOperatingSystemUISettingsFacade.h"
#include "Kv.App/Views/Parts/Settings/SettingsPageStore.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <QHash>

#include <algorithm>

namespace Kestrova::Views::Parts::Settings {

using Enumerations::ChromeRevealStrategy;
using Enumerations::LegacyFavsSide;
using Enumerations::ToolSelectorType;
using Enumerations::UtilityFeaturesDisplayLocation;
using Shared::Diagnostics::ArgumentNullException;
using Shared::Services::Localization::Localizer;
using ThemeSystemTheme = Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemTheme;
namespace Keys = AppData::Settings::Keys;

namespace {

// Keys are plain Latin-1 resource names. The text is looked up on each call, so a caller that
// keeps the result keeps the language of that moment.
QString LayoutText(const char* key)
{
    return Localizer::Localize(QString::fromLatin1(key));
}

// Each language by its own name.
const QHash<QString, QString>& LanguageNames()
{
    static const QHash<QString, QString> names{
        {QStringLiteral("en-US"), QStringLiteral("English")},
        {QStringLiteral("zh-Hans-CN"), QStringLiteral("简体中文")},
        {QStringLiteral("de-DE"), QStringLiteral("Deutsch")},
        {QStringLiteral("es-ES"), QStringLiteral("Español")},
        {QStringLiteral("ko"), QStringLiteral("한국어")},
        {QStringLiteral("ja"), QStringLiteral("日本語")},
        {QStringLiteral("fr-FR"), QStringLiteral("Français")},
    };
    return names;
}

// Two selector values include the radial menu. The page shows one switch for both, and
// SetIsUseRadialMenu later restores the difference from the toolbar part.
bool ShowsRadialMenu(ToolSelectorType selector)
{
    return selector == ToolSelectorType::RadialMenu || selector == ToolSelectorType::RadialMenuAndToolbar;
}

// Gives -1 for a value the list lacks, which the view gets as no selection. This can happen
// because stored numbers are cast to their enums without a range check.
template <typename T>
int PlaceOf(const std::vector<T>& list, T value)
{
    const auto found = std::find(list.begin(), list.end(), value);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

// Guards the setters that take an index from the view. The negative test comes first in meaning
// too: -1 from a view with nothing selected must not reach the cast to size_t, where it would
// become a huge place. For a list of three, 0 to 2 pass.
template <typename T>
bool IsPlaceIn(const std::vector<T>& list, int index)
{
    return index >= 0 && index < static_cast<int>(list.size());
}

} // namespace

// Each known strategy returns from its own case, so the texts after the switch are reached just by
// a value that has no case. A new strategy needs a case here and an entry in the constructor's
// list below.
ChromeRevealStrategyItem::ChromeRevealStrategyItem(ChromeRevealStrategy value) : Value(value)
{
    switch (value) {
    case ChromeRevealStrategy::Standard_Toggle:
        Title = LayoutText("ChromeRevealStrategySettingToggleOptionTitle");
        Description = LayoutText("ChromeRevealStrategySettingToggleOptionDescription");
        return;
    case ChromeRevealStrategy::Standard_CycleFirstTopAddLeftThenNone:
        Title = LayoutText("ChromeRevealStrategySettingCycleOptionTitle");
        Description = LayoutText("ChromeRevealStrategySettingCycleOptionDescription");
        return;
    case ChromeRevealStrategy::Compact:
        Title = LayoutText("ChromeRevealStrategySettingCompactOptionTitle");
        Description = LayoutText("ChromeRevealStrategySettingCompactOptionDescription");
        return;
    }
    Title = QStringLiteral("Unhandled");
    Description = QStringLiteral("Unhandled strategy in ChromeRevealStrategyItem");
}

// Works as the strategy item does: a known place returns with its localised title, and a value
// without a case falls through to the fixed text.
UtilityFeaturesDisplayLocationItem::UtilityFeaturesDisplayLocationItem(UtilityFeaturesDisplayLocation value)
    : Value(value)
{
    switch (value) {
    case UtilityFeaturesDisplayLocation::FloatingOverlays:
        Title = LayoutText("UtilityBarSettingFloatingOptionTitle");
        return;
    case UtilityFeaturesDisplayLocation::UtilityBar: Title = LayoutText("UtilityBarSettingOnBarOptionTitle"); return;
    }
    Title = QStringLiteral("Unhandled");
}

LayoutViewModel::LayoutViewModel(
    std::shared_ptr<AppData::Chrome::AppChromeState> appModelChrome, std::shared_ptr<AppData::UI::AppModelUI> appModelUI,
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
    std::shared_ptr<AppData::Settings::AppSettings> appSettings,
    std::shared_ptr<Themes::Rebrand::ThemeSystem::Services::UI::IOperatingSystemUISettingsFacade> desktop,
    std::shared_ptr<Services::IUIThreadService> uiThread)
    : _chrome(std::move(appModelChrome))
    , _appModelUI(std::move(appModelUI))
    , _canvasModel(std::move(canvasModelUI))
    , _settings(std::move(appSettings))
    , _desktop(std::move(desktop))
    , _uiThread(std::move(uiThread))
{
    // The members are tested, not the parameters, which have been moved from by now. desktop and
    // uiThread are not tested because they may be null, and each use of them checks first.
    if (!_chrome)
        throw ArgumentNullException(QStringLiteral("appModelChrome"));
    if (!_settings)
        throw ArgumentNullException(QStringLiteral("appSettings"));
    if (!_appModelUI)
        throw ArgumentNullException(QStringLiteral("appModelUI"));
    if (!_canvasModel)
        throw ArgumentNullException(QStringLiteral("canvasModelUI"));

    // The orders of these lists are what the view's indexes mean. FitOptionTitles,
    // LayoutOptionTitles, MeasurementSystemTitles and ToolboxSideTitles repeat them by hand, so an
    // entry moved or added here has to be moved or added there as well.
    _viewOptions = {PageFitMode::FitPage, PageFitMode::FitWidth, PageFitMode::FitHeight};
    // The getter of the side's index casts the enum instead of searching this list, while the
    // setter looks the index up here. Both agree as long as the places equal the enum's values.
    _toolboxSides = {LegacyFavsSide::Left, LegacyFavsSide::Right};
    _measurementOptions = {MeasurementSystem::Imperial, MeasurementSystem::Metric};
    _layoutOptions = {DocLayoutMode::Single, DocLayoutMode::SingleContinuous, DocLayoutMode::Double,
                      DocLayoutMode::DoubleContinuous, DocLayoutMode::Cover, DocLayoutMode::CoverContinuous};

    // The callbacks hold a weak reference to _alive beside this, because a call handed to the UI
    // thread can run after the model has been destroyed.
    if (_desktop) {
        std::weak_ptr<bool> alive = _alive;
        _desktopChanged = _desktop->PropertyChanged.Subscribe([this, alive](const QString& name) {
            // The desktop's choice is the preview of following it.
            if (name.isEmpty() || name == u"DefaultAppMode") {
                // With a UI thread service the notification is handed over to it; without one it
                // is raised on the thread that reported the change.
                if (_uiThread)
                    _uiThread->Invoke([this, alive] {
                        if (alive.lock())
                            NotifyPropertyChanged("ThemePreviews");
                    }, false);
                else
                    NotifyPropertyChanged("ThemePreviews");
            }
            // An empty name counts as a change of everything, so it refreshes both the previews
            // above and the contrast flag below. "DefaultAppMode" alone stops here, and
            // "IsHighContrast" alone skips the previews.
            if (!name.isEmpty() && name != u"IsHighContrast")
                return;
            if (_uiThread)
                _uiThread->Invoke([this, alive] {
                    if (alive.lock())
                        ReadHighContrast();
                }, false);
            else
                ReadHighContrast();
        });
    }

    // The view's strategy index counts in this order: 0 is the toggle, 1 the cycle, 2 the compact
    // one. The item's constructor localises the texts at this point.
    for (const auto strategy : {ChromeRevealStrategy::Standard_Toggle,
                                ChromeRevealStrategy::Standard_CycleFirstTopAddLeftThenNone, ChromeRevealStrategy::Compact})
        _strategies.emplace_back(strategy);
    for (const auto location : {UtilityFeaturesDisplayLocation::FloatingOverlays, UtilityFeaturesDisplayLocation::UtilityBar})
        _locations.emplace_back(location);
    // With nothing stored, or a number that matches no item, the selection stays on place 0. The
    // setting itself is not corrected.
    if (const auto stored = _settings->UtilityFeaturesDisplayLocation()) {
        const auto found = std::find_if(_locations.begin(), _locations.end(), [&](const auto& item) {
            return static_cast<int32_t>(item.Value) == *stored;
        });
        _selectedLocation = found == _locations.end() ? 0 : static_cast<int>(found - _locations.begin());
    }
    // With no stored state the bar counts as open, as the field's own default has it.
    _isUtilityBarOpen = _settings->Get(Keys::LastSessionChromeUtilityBarIsDocked).value_or(true);

    // Place 0 is kept for the default choice, ahead of the codes the service supports.
    // SupportedLanguageNames puts its "Default" caption at the same place, so with no localisation
    // service the list still has this one entry.
    _languageCodes.append(QString());
    if (const auto localization = Localizer::Service())
        _languageCodes.append(localization->GetSupportedLanguageCodes());
    for (const auto theme : {ThemeSystemTheme::FromWindowsSettings, ThemeSystemTheme::DarkMode,
                             ThemeSystemTheme::LightMode, ThemeSystemTheme::KVPDFClassic})
        _themes.emplace_back(theme);
    const int32_t storedTheme = _settings->Get(Keys::CurrentTheme);
    // When no theme matches the stored number, _selectedTheme stays empty and SelectedThemeIndex
    // gives -1, so an unknown theme is shown as no selection and not replaced.
    for (size_t i = 0; i < _themes.size(); ++i)
        if (static_cast<int32_t>(_themes[i].Value()) == storedTheme)
            _selectedTheme = static_cast<int>(i);

    std::weak_ptr<bool> alive = _alive;
    // The weak reference turns the callback into a no-op once the destructor has released _alive.
    _settingsChanged = _settings->PropertyChanged.Subscribe([this, alive](const QString& name) {
        if (alive.lock())
            OnSettingChanged(name);
    });

    // The first reading stores nothing of its own: activation then writes
    // only what changed elsewhere meanwhile.
    _isUseInvertMode = _settings->Get(Keys::InvertModeDocumentView);
    // From here the fields are assigned directly. The setters would notify and write back whenever
    // a stored value differs from a field's default.
    _selectedFitOption = static_cast<PageFitMode>(ReadSetting(*_settings, Keys::DefaultPageViewMode));
    _selectedLayoutOption = static_cast<DocLayoutMode>(ReadSetting(*_settings, Keys::DefaultDocLayoutMode));
    _displayZoom = ReadSetting(*_settings, Keys::DisplayZoom);
    _displayNavigationHistory = ReadSetting(*_settings, Keys::DisplayNavigationHistory);
    // The setting is a boolean while the page offers a list of two: true becomes Metric at place
    // 1, false becomes Imperial at place 0.
    _selectedMeasurementSystem =
        ReadSetting(*_settings, Keys::IsMetric) ? MeasurementSystem::Metric : MeasurementSystem::Imperial;
    _selectedToolBoxSide = static_cast<LegacyFavsSide>(ReadSetting(*_settings, Keys::FavouritesToolboxSide));
    _isUseRadialMenu = ShowsRadialMenu(static_cast<ToolSelectorType>(_settings->Get(Keys::ActiveToolSelector)));
    _showToolIcon = _settings->Get(Keys::ShowToolIcon);
    // These three share their code with later changes, so they do go through SetFlag and may
    // notify. The sidebar's setter holds back its write because _constructed is still false.
    RecomputeCompact();
    RecomputeUtilityBarAvailable();
    ReadHighContrast();
    // Set last, so that the derived sidebar state computed above was not written to the settings.
    // From now on a change of it is.
    _constructed = true;
}

// The body runs before any member is destroyed, so callbacks that test the token later find it
// expired while the model is being taken apart.
LayoutViewModel::~LayoutViewModel()
{
    _alive.reset();
}

// The number of this page's view type, by which the page can be told from others.
int LayoutViewModel::Id() const
{
    return static_cast<int>(::Kestrova::Framework::Views::ViewType::Layout);
}

// Rereads the settings that may have changed elsewhere and passes them through the public setters.
// An equal value is not written again; a differing one updates the field, tells the view and goes
// on to the store or model behind that setter. All of it happens before the method returns, so the
// task it gives back is already complete.
Shared::Types::Async::SharedTask<void> LayoutViewModel::OnActivate()
{
    SetSelectedFitOption(static_cast<PageFitMode>(ReadSetting(*_settings, Keys::DefaultPageViewMode)));
    SetSelectedLayoutOption(static_cast<DocLayoutMode>(ReadSetting(*_settings, Keys::DefaultDocLayoutMode)));
    SetDisplayZoom(ReadSetting(*_settings, Keys::DisplayZoom));
    SetDisplayNavigationHistory(ReadSetting(*_settings, Keys::DisplayNavigationHistory));
    SetSelectedMeasurementSystem(ReadSetting(*_settings, Keys::IsMetric) ? MeasurementSystem::Metric
                                                                          : MeasurementSystem::Imperial);
    SetSelectedToolBoxSide(static_cast<LegacyFavsSide>(ReadSetting(*_settings, Keys::FavouritesToolboxSide)));
    SetIsUseRadialMenu(ShowsRadialMenu(static_cast<ToolSelectorType>(_settings->Get(Keys::ActiveToolSelector))));
    SetShowToolIcon(_settings->Get(Keys::ShowToolIcon));
    return Shared::Foundation::ActivationSteps::Completed();
}

// Names are compared as text and any other name is ignored. The two sidebar names share one path
// because the docked flag depends on both settings. The new value is not passed along, so each
// branch reads it from the settings.
void LayoutViewModel::OnSettingChanged(const QString& name)
{
    if (name == u"ChromeRevealStrategy" || name == u"IsLeftSideBarDockedInCompactSystem")
        RecomputeCompact();
    else if (name == u"UtilityFeaturesDisplayLocation")
        RecomputeUtilityBarAvailable();
    else if (name == u"LastSessionChromeUtilityBarIsDocked")
        SetIsUtilityBarOpen(_settings->Get(Keys::LastSessionChromeUtilityBarIsDocked).value_or(false));
}

// Reads the current state instead of trusting the event, so several changes in a row end on the
// latest one, and an unchanged flag raises nothing.
void LayoutViewModel::ReadHighContrast()
{
    SetFlag(_isHighContrast, _desktop && _desktop->IsHighContrast(), "IsDeviceInHighContrastMode");
}

// Returns true just when the value changed, which callers use to decide whether to write it on.
// The field is set before the notification, so a listener that reads the property at once gets the
// new value. The equality test also ends loops: a write reported back by the settings arrives here
// with the same value and stops.
bool LayoutViewModel::SetFlag(bool& field, bool value, const char* name)
{
    if (field == value)
        return false;
    field = value;
    NotifyPropertyChanged(name);
    return true;
}

// The docked flag holds only within the compact system. With Compact and a stored true it is true;
// after a change to Standard_Toggle it becomes false, and the setter writes that false to the
// settings. Returning to Compact then reads false and leaves the sidebar undocked.
void LayoutViewModel::RecomputeCompact()
{
    const bool compact =
        static_cast<ChromeRevealStrategy>(_settings->Get(Keys::ChromeRevealStrategy)) == ChromeRevealStrategy::Compact;
    // Updated before the docked flag, so whoever hears of the docking already sees the right
    // compact state.
    SetFlag(_isCompactSystem, compact, "IsCompactSystem");
    SetIsLeftSideBarDockedInCompactSystem(compact && _settings->Get(Keys::IsLeftSideBarDockedInCompactSystem));
}

// Available means that the stored place is the utility bar. With nothing stored it is false,
// although the selected place then falls back to the first item.
void LayoutViewModel::RecomputeUtilityBarAvailable()
{
    const auto stored = _settings->UtilityFeaturesDisplayLocation();
    SetFlag(_isUtilityBarAvailable,
            stored && *stored == static_cast<int32_t>(UtilityFeaturesDisplayLocation::UtilityBar),
            "IsUtilityBarAvailable");
}

// The exchange stores the new mode and hands back the old one, so changed is true just when they
// differ. The notification is raised either way; the write is not. The index is named too, since
// that is the property the view binds to. FitPage followed by FitWidth notifies and stores; a
// second FitWidth only notifies.
void LayoutViewModel::SetSelectedFitOption(PageFitMode value)
{
    const bool changed = std::exchange(_selectedFitOption, value) != value;
    NotifyPropertyChanged("SelectedFitOption", {"SelectedFitOptionIndex"});
    if (changed)
        StoreSetting(*_settings, Keys::DefaultPageViewMode, static_cast<int32_t>(value));
}

// Same pattern as the fit option: the field is replaced, both names are notified, and the setting
// is written last and only on a change.
void LayoutViewModel::SetSelectedLayoutOption(DocLayoutMode value)
{
    const bool changed = std::exchange(_selectedLayoutOption, value) != value;
    NotifyPropertyChanged("SelectedLayoutOption", {"SelectedLayoutOptionIndex"});
    if (changed)
        StoreSetting(*_settings, Keys::DefaultDocLayoutMode, static_cast<int32_t>(value));
}

void LayoutViewModel::SetSelectedMeasurementSystem(MeasurementSystem value)
{
    const bool changed = std::exchange(_selectedMeasurementSystem, value) != value;
    NotifyPropertyChanged("SelectedMeasurementSystem", {"SelectedMeasurementSystemIndex"});
    // Stored as a boolean, the reverse of the constructor's reading: Metric writes true and
    // Imperial false.
    if (changed)
        StoreSetting(*_settings, Keys::IsMetric, value == MeasurementSystem::Metric);
}

// No field backs this value. Each read goes to the settings, so a change made elsewhere shows at
// the next read without a reread on activation.
bool LayoutViewModel::HighlightForms() const
{
    return ReadSetting(*_settings, Keys::HighlightForms);
}

// The store has to come before the notification: the getter reads the settings, and a view that
// asked in between would get the old value. There is no equality test, so an equal value is stored
// and notified again. The three setters that follow for transitions, indicator and undo keep the
// same order.
void LayoutViewModel::SetHighlightForms(bool value)
{
    StoreSetting(*_settings, Keys::HighlightForms, value);
    NotifyPropertyChanged("HighlightForms");
}

bool LayoutViewModel::AnimatePageTransitions() const
{
    return ReadSetting(*_settings, Keys::AnimatePageTransitions);
}

void LayoutViewModel::SetAnimatePageTransitions(bool value)
{
    StoreSetting(*_settings, Keys::AnimatePageTransitions, value);
    NotifyPropertyChanged("AnimatePageTransitions");
}

bool LayoutViewModel::DisplayPageIndicator() const
{
    return ReadSetting(*_settings, Keys::DisplayPageIndicator);
}

void LayoutViewModel::SetDisplayPageIndicator(bool value)
{
    StoreSetting(*_settings, Keys::DisplayPageIndicator, value);
    NotifyPropertyChanged("DisplayPageIndicator");
}

bool LayoutViewModel::DisplayUndoRedo() const
{
    return ReadSetting(*_settings, Keys::DisplayUndoRedo);
}

void LayoutViewModel::SetDisplayUndoRedo(bool value)
{
    StoreSetting(*_settings, Keys::DisplayUndoRedo, value);
    NotifyPropertyChanged("DisplayUndoRedo");
}

// Unlike the four settings above, this one is cached in a field. The getter is already right when
// the notification goes out, so the store can follow it.
void LayoutViewModel::SetDisplayZoom(bool value)
{
    const bool changed = std::exchange(_displayZoom, value) != value;
    NotifyPropertyChanged("DisplayZoom");
    if (changed)
        StoreSetting(*_settings, Keys::DisplayZoom, value);
}

void LayoutViewModel::SetDisplayNavigationHistory(bool value)
{
    const bool changed = std::exchange(_displayNavigationHistory, value) != value;
    NotifyPropertyChanged("DisplayNavigationHistory");
    if (changed)
        StoreSetting(*_settings, Keys::DisplayNavigationHistory, value);
}

bool LayoutViewModel::IsAutoDismissAvailable() const
{
    return _settings->Get(Keys::IsAutoDismiss2Available);
}

// Compares with the stored value itself, as there is no cached copy. An equal value returns early,
// without a write or a notification.
void LayoutViewModel::SetIsAutoDismissAvailable(bool value)
{
    if (IsAutoDismissAvailable() == value)
        return;
    _settings->Set(Keys::IsAutoDismiss2Available, value);
    NotifyPropertyChanged("IsAutoDismissAvailable");
}

bool LayoutViewModel::IsProximityShowAvailable() const
{
    return _chrome->IsProximityShowAvailable();
}

// The chrome state owns this value; the model neither caches it nor writes it to the settings. The
// view is told after the change, so its read gets the new value.
void LayoutViewModel::SetIsProximityShowAvailable(bool value)
{
    if (IsProximityShowAvailable() == value)
        return;
    _chrome->SetIsProximityShowAvailable(value);
    NotifyPropertyChanged("IsProximityShowAvailable");
}

int LayoutViewModel::SelectedChromeRevealStrategyIndex() const
{
    const int32_t stored = _settings->Get(Keys::ChromeRevealStrategy);
    const auto found = std::find_if(_strategies.begin(), _strategies.end(),
                                    [&](const auto& item) { return static_cast<int32_t>(item.Value) == stored; });
    // An unknown stored strategy shows the first item and is left as stored.
    return found == _strategies.end() ? 0 : static_cast<int>(found - _strategies.begin());
}

// The index is a valid place even for an unknown stored value, because the lookup falls back to 0
// and the list is filled with three items in the constructor. The reference stays good for the
// model's lifetime, since the list is not changed afterwards.
const ChromeRevealStrategyItem& LayoutViewModel::SelectedChromeRevealStrategy() const
{
    return _strategies[static_cast<size_t>(SelectedChromeRevealStrategyIndex())];
}

// Compares numbers, so picking a known item replaces an unknown stored strategy. IsCompactSystem
// is not updated here: it follows through OnSettingChanged when the settings report the change.
void LayoutViewModel::SetSelectedChromeRevealStrategy(ChromeRevealStrategy value)
{
    if (_settings->Get(Keys::ChromeRevealStrategy) == static_cast<int32_t>(value))
        return;
    _settings->Set(Keys::ChromeRevealStrategy, static_cast<int32_t>(value));
    NotifyPropertyChanged("SelectedChromeRevealStrategy", {"SelectedChromeRevealStrategyIndex"});
}

// A place outside the list, such as -1, is ignored and leaves the stored strategy alone.
void LayoutViewModel::SetSelectedChromeRevealStrategyIndex(int index)
{
    if (IsPlaceIn(_strategies, index))
        SetSelectedChromeRevealStrategy(_strategies[static_cast<size_t>(index)].Value);
}

// Both conditions are needed for a write: the flag has to change, and the model has to be fully
// built. SetFlag stands first so that the field is updated during construction too, when the write
// is held back.
void LayoutViewModel::SetIsLeftSideBarDockedInCompactSystem(bool value)
{
    // Written through whether the user or a recomputation changed it.
    if (SetFlag(_isLeftSideBarDocked, value, "IsLeftSideBarDockedInCompactSystem") && _constructed)
        _settings->Set(Keys::IsLeftSideBarDockedInCompactSystem, value);
}

// The selected place lives in a field here, not in a lookup on each read, so it is compared and
// replaced directly.
void LayoutViewModel::SetSelectedUtilityFeaturesDisplayLocationIndex(int index)
{
    if (!IsPlaceIn(_locations, index) || index == _selectedLocation)
        return;
    _selectedLocation = index;
    NotifyPropertyChanged("SelectedUtilityFeaturesDisplayLocation", {"SelectedUtilityFeaturesDisplayLocationIndex"});
    _chrome->SetUtilityDisplayLocation(_locations[static_cast<size_t>(index)].Value);
    // Comes after the chrome state has been told, so that the setting is reread once that call is
    // done. Run earlier, it would judge the place chosen before.
    RecomputeUtilityBarAvailable();
}

// Reached from the view and from OnSettingChanged. The chrome state is told only on a change, so a
// report of the model's own change ends in SetFlag.
void LayoutViewModel::SetIsUtilityBarOpen(bool value)
{
    if (SetFlag(_isUtilityBarOpen, value, "IsUtilityBarOpen"))
        _chrome->SetUtilityBarState(value ? AppData::Chrome::AppChromeState::VisualState::Docked
                                          : AppData::Chrome::AppChromeState::VisualState::Dismissed);
}

// The new value goes to the canvas model, not to the settings directly, although the constructor
// and OnActivate read it from the settings.
void LayoutViewModel::SetShowToolIcon(bool value)
{
    if (SetFlag(_showToolIcon, value, "ShowToolIcon"))
        _canvasModel->SetIsShowToolIcon(value);
}

// The switch covers half of a combined selector. The toolbar half is read from the app model and
// kept: Toolbar switched on becomes RadialMenuAndToolbar, and switched off again returns to
// Toolbar; RadialMenu switched off becomes None. An unchanged switch returns before the selector
// is touched.
void LayoutViewModel::SetIsUseRadialMenu(bool value)
{
    if (!SetFlag(_isUseRadialMenu, value, "IsUseRadialMenu"))
        return;
    // The toolbar part stays as it was.
    const auto current = _appModelUI->ActiveToolSelector();
    const bool toolbar = current == ToolSelectorType::Toolbar || current == ToolSelectorType::RadialMenuAndToolbar;
    if (value)
        _appModelUI->SetActiveToolSelector(toolbar ? ToolSelectorType::RadialMenuAndToolbar : ToolSelectorType::RadialMenu);
    else
        _appModelUI->SetActiveToolSelector(toolbar ? ToolSelectorType::Toolbar : ToolSelectorType::None);
}

// Written to the settings on a change only; the constructor's first reading bypasses this setter.
void LayoutViewModel::SetIsUseInvertMode(bool value)
{
    if (SetFlag(_isUseInvertMode, value, "IsUseInvertMode"))
        _settings->Set(Keys::InvertModeDocumentView, value);
}

void LayoutViewModel::SetSelectedToolBoxSide(LegacyFavsSide value)
{
    const bool changed = std::exchange(_selectedToolBoxSide, value) != value;
    NotifyPropertyChanged("SelectedToolBoxSide", {"SelectedToolBoxSideIndex"});
    if (changed)
        StoreSetting(*_settings, Keys::FavouritesToolboxSide, static_cast<int32_t>(value));
}

// Must keep one caption for each entry of _languageCodes, in the same order, because the view's
// index is used on that list.
QStringList LayoutViewModel::SupportedLanguageNames() const
{
    QStringList names{LayoutText("Default")};
    // Starts at 1, since place 0 already has the "Default" caption. "de-DE" gives its own name
    // from the table; a code missing there is shown as it is.
    for (qsizetype i = 1; i < _languageCodes.size(); ++i)
        names.append(LanguageNames().value(_languageCodes[i], _languageCodes[i]));
    return names;
}

// Asks the service on each read, so there is no cached choice to go stale. Without a service the
// default entry is selected; an override that is not among the codes gives -1.
int LayoutViewModel::SelectedLanguageIndex() const
{
    const auto localization = Localizer::Service();
    const QString current = localization ? localization->GetLanguageOverride() : QString();
    return static_cast<int>(_languageCodes.indexOf(current));
}

// Nothing happens without a service, for a place outside the list or for the place already
// selected. The service check has to come first, as the override is set through it. The code at
// that place becomes the override, and the notification makes the view read the index from the
// service again.
void LayoutViewModel::SetSelectedLanguageIndex(int index)
{
    const auto localization = Localizer::Service();
    if (!localization || index < 0 || index >= _languageCodes.size() || index == SelectedLanguageIndex())
        return;
    localization->SetLanguageOverride(_languageCodes[index]);
    NotifyPropertyChanged("SelectedLanguageIndex");
}

// An empty index is allowed and clears the selection, but leaves the stored theme as it is,
// because there is no item to take a number from. A place outside the list is refused before the
// comparison. For place 1 the number of the dark theme is stored, not the place itself.
void LayoutViewModel::SetSelectedThemeViewItem(std::optional<int> index)
{
    if (index && !IsPlaceIn(_themes, *index))
        return;
    if (_selectedTheme == index)
        return;
    _selectedTheme = index;
    NotifyPropertyChanged("SelectedThemeViewItem", {"SelectedThemeIndex"});
    if (_selectedTheme)
        _settings->Set(Keys::CurrentTheme, static_cast<int32_t>(_themes[static_cast<size_t>(*_selectedTheme)].Value()));
}

// Captions for _viewOptions, place by place. Localised on each call, unlike the titles kept in the
// strategy and location items.
QStringList LayoutViewModel::FitOptionTitles() const
{
    return {LayoutText("PageFitModeFitPage"), LayoutText("PageFitModeFitWidth"), LayoutText("PageFitModeFitHeight")};
}

// Gives -1 when the stored number was no mode of the list, so the view shows no selection instead
// of a wrong one.
int LayoutViewModel::SelectedFitOptionIndex() const
{
    return PlaceOf(_viewOptions, _selectedFitOption);
}

void LayoutViewModel::SetSelectedFitOptionIndex(int index)
{
    if (IsPlaceIn(_viewOptions, index))
        SetSelectedFitOption(_viewOptions[static_cast<size_t>(index)]);
}

// Captions in the order of _layoutOptions: SingleContinuous is at place 1 in both, CoverContinuous
// at place 5.
QStringList LayoutViewModel::LayoutOptionTitles() const
{
    return {LayoutText("DocLayoutModeSingle"),          LayoutText("DocLayoutModeSingleContinuous"),
            LayoutText("DocLayoutModeDouble"),          LayoutText("DocLayoutModeDoubleContinuous"),
            LayoutText("DocLayoutModeCover"),           LayoutText("DocLayoutModeCoverContinuous")};
}

int LayoutViewModel::SelectedLayoutOptionIndex() const
{
    return PlaceOf(_layoutOptions, _selectedLayoutOption);
}

// Turns the place into its mode and leaves notifying and storing to the mode's setter; a place
// outside the list is ignored.
void LayoutViewModel::SetSelectedLayoutOptionIndex(int index)
{
    if (IsPlaceIn(_layoutOptions, index))
        SetSelectedLayoutOption(_layoutOptions[static_cast<size_t>(index)]);
}

QStringList LayoutViewModel::MeasurementSystemTitles() const
{
    return {LayoutText("MeasurementSystemImperial"), LayoutText("MeasurementSystemMetric")};
}

// Place 1 selects Metric, which the called setter stores as true.
void LayoutViewModel::SetSelectedMeasurementSystemIndex(int index)
{
    if (IsPlaceIn(_measurementOptions, index))
        SetSelectedMeasurementSystem(_measurementOptions[static_cast<size_t>(index)]);
}

QStringList LayoutViewModel::ToolboxSideTitles() const
{
    return {LayoutText("ToolboxSideLeft"), LayoutText("ToolboxSideRight")};
}

// Translates through the list, so the stored number is the enum's and does not depend on the
// position shown.
void LayoutViewModel::SetSelectedToolBoxSideIndex(int index)
{
    if (IsPlaceIn(_toolboxSides, index))
        SetSelectedToolBoxSide(_toolboxSides[static_cast<size_t>(index)]);
}

// Titles come from the theme items, in the order in which the constructor made them. ThemePreviews
// walks the same list, so a title and its image share a place.
QStringList LayoutViewModel::ThemeTitles() const
{
    QStringList titles;
    for (const auto& theme : _themes)
        titles.append(theme.Title());
    return titles;
}

// Built anew on each call, because the first entry depends on the desktop's present mode; the
// desktop subscription notifies this name when that mode changes.
QVariantList LayoutViewModel::ThemePreviews() const
{
    using Themes::Rebrand::ThemeSystem::Services::UI::ApplicationTheme;
    QVariantList previews;
    for (const auto& theme : _themes) {
        // Following the desktop looks as the desktop's choice does now.
        if (theme.Value() == ThemeSystemTheme::FromWindowsSettings && _desktop) {
            // Whatever is not Dark is previewed as light. With a dark desktop the first entry gets
            // the same image as the DarkMode entry.
            const bool dark = _desktop->DefaultAppMode() == ApplicationTheme::Dark;
            // A temporary item is made just to borrow its image; the entry in _themes keeps its
            // value, so choosing it still stores the choice to follow the desktop. Without a
            // desktop the item's own image is used below.
            previews.append(ThemeItem(dark ? ThemeSystemTheme::DarkMode : ThemeSystemTheme::LightMode)
                                .ThemePreviewImage());
            continue;
        }
        previews.append(theme.ThemePreviewImage());
    }
    return previews;
}

// The view cannot clear the selection this way: -1 fails the range test, while
// SetSelectedThemeViewItem would take an empty index.
void LayoutViewModel::SetSelectedThemeIndex(int index)
{
    if (IsPlaceIn(_themes, index))
        SetSelectedThemeViewItem(index);
}

// The items are plain structs that QML cannot read by member, so each becomes a map with its texts
// under fixed keys. The order is that of _strategies, which the selected index refers to.
QVariantList LayoutViewModel::RevealStrategyEntries() const
{
    QVariantList entries;
    for (const auto& item : _strategies)
        entries.append(QVariantMap{{QStringLiteral("Title"), item.Title}, {QStringLiteral("Description"), item.Description}});
    return entries;
}

// Titles were localised when the items were made; the order matches the index of the selected
// location.
QStringList LayoutViewModel::UtilityLocationTitles() const
{
    QStringList titles;
    for (const auto& item : _locations)
        titles.append(item.Title);
    return titles;
}

// The names are the link to the view. They have to match the names passed to
// NotifyPropertyChanged, or a change would not reach the bound control. That is why setters such
// as SetSelectedFitOption also notify the index name: the table offers the index and not the enum
// value.
const Shared::Foundation::Qml::BindingTable<LayoutViewModel>& LayoutViewModel::Bindings()
{
    using VM = LayoutViewModel;
    // Built once, on the first call, and shared by all instances, so it holds member pointers and
    // no state of a single model. Entries with one accessor are for reading only.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("Id", &VM::Id)
            .Property("FitOptionTitles", &VM::FitOptionTitles)
            .Property("SelectedFitOptionIndex", &VM::SelectedFitOptionIndex, &VM::SetSelectedFitOptionIndex)
            .Property("LayoutOptionTitles", &VM::LayoutOptionTitles)
            .Property("SelectedLayoutOptionIndex", &VM::SelectedLayoutOptionIndex, &VM::SetSelectedLayoutOptionIndex)
            .Property("MeasurementSystemTitles", &VM::MeasurementSystemTitles)
            .Property("SelectedMeasurementSystemIndex", &VM::SelectedMeasurementSystemIndex,
                      &VM::SetSelectedMeasurementSystemIndex)
            .Property("HighlightForms", &VM::HighlightForms, &VM::SetHighlightForms)
            .Property("AnimatePageTransitions", &VM::AnimatePageTransitions, &VM::SetAnimatePageTransitions)
            .Property("DisplayPageIndicator", &VM::DisplayPageIndicator, &VM::SetDisplayPageIndicator)
            .Property("DisplayUndoRedo", &VM::DisplayUndoRedo, &VM::SetDisplayUndoRedo)
            .Property("DisplayZoom", &VM::DisplayZoom, &VM::SetDisplayZoom)
            .Property("DisplayNavigationHistory", &VM::DisplayNavigationHistory, &VM::SetDisplayNavigationHistory)
            .Property("IsAutoDismissAvailable", &VM::IsAutoDismissAvailable, &VM::SetIsAutoDismissAvailable)
            .Property("IsProximityShowAvailable", &VM::IsProximityShowAvailable, &VM::SetIsProximityShowAvailable)
            .Property("RevealStrategyEntries", &VM::RevealStrategyEntries)
            .Property("SelectedChromeRevealStrategyIndex", &VM::SelectedChromeRevealStrategyIndex,
                      &VM::SetSelectedChromeRevealStrategyIndex)
            .Property("IsCompactSystem", &VM::IsCompactSystem)
            .Property("IsLeftSideBarDockedInCompactSystem", &VM::IsLeftSideBarDockedInCompactSystem,
                      &VM::SetIsLeftSideBarDockedInCompactSystem)
            .Property("UtilityLocationTitles", &VM::UtilityLocationTitles)
            .Property("SelectedUtilityFeaturesDisplayLocationIndex", &VM::SelectedUtilityFeaturesDisplayLocationIndex,
                      &VM::SetSelectedUtilityFeaturesDisplayLocationIndex)
            .Property("IsUtilityBarAvailable", &VM::IsUtilityBarAvailable)
            .Property("IsUtilityBarOpen", &VM::IsUtilityBarOpen, &VM::SetIsUtilityBarOpen)
            .Property("ShowToolIcon", &VM::ShowToolIcon, &VM::SetShowToolIcon)
            .Property("IsUseRadialMenu", &VM::IsUseRadialMenu, &VM::SetIsUseRadialMenu)
            .Property("IsUseInvertMode", &VM::IsUseInvertMode, &VM::SetIsUseInvertMode)
            .Property("ToolboxSideTitles", &VM::ToolboxSideTitles)
            .Property("SelectedToolBoxSideIndex", &VM::SelectedToolBoxSideIndex, &VM::SetSelectedToolBoxSideIndex)
            .Property("SupportedLanguageNames", &VM::SupportedLanguageNames)
            .Property("SelectedLanguageIndex", &VM::SelectedLanguageIndex, &VM::SetSelectedLanguageIndex)
            .Property("ThemeTitles", &VM::ThemeTitles)
            .Property("ThemePreviews", &VM::ThemePreviews)
            .Property("SelectedThemeIndex", &VM::SelectedThemeIndex, &VM::SetSelectedThemeIndex)
            .Property("IsDeviceInHighContrastMode", &VM::IsDeviceInHighContrastMode);
    return table;
}

} // namespace Kestrova::Views::Parts::Settings
