/*
 * Declares the model behind the layout page together with the small items that pair an enum value
 * with its texts. Settings come in through the constructor, change through the setters and reach
 * the view as indexes and caption lists named in Bindings. Some values are cached in fields and
 * reread on activation, others are read from their owner each time. The derived flags for the
 * compact system, the utility bar's availability and high contrast have no public setter; they are
 * recomputed when their source changes.
 */
#pragma once

#include "Kv.App/Themes/ThemeSystemThemeViewItem.h"

#include "Kv.DataModel/Enumerations/Enums.h"
#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/ViewModelBase.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::AppData::Chrome {
// Declared ahead, not included: the header uses these classes just through shared pointers, so
// users of the page need not pull in their headers.
class AppChromeState;
}
namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::AppData::UI {
class AppModelUI;
}
namespace Kestrova::Services {
class IUIThreadService;
}
namespace Kestrova::Shared::Canvas::Model::UI::State {
class ICanvasModelUI;
}
namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
class IOperatingSystemUISettingsFacade;
}

namespace Kestrova::Views::Parts::Settings {

// One reveal strategy the page offers, its texts localised when made.
struct ChromeRevealStrategyItem
{
    // Explicit, so a bare enum value does not turn into an item with localised texts unnoticed.
    explicit ChromeRevealStrategyItem(Enumerations::ChromeRevealStrategy value);
    // Compared as a number with the stored setting to find the selected item.
    Enumerations::ChromeRevealStrategy Value;
    QString Title;
    QString Description;
};

// One place for the utility features, its title localised when made.
struct UtilityFeaturesDisplayLocationItem
{
    // A value without a known title still makes an item, with a fixed text in its place.
    explicit UtilityFeaturesDisplayLocationItem(Enumerations::UtilityFeaturesDisplayLocation value);
    Enumerations::UtilityFeaturesDisplayLocation Value;
    QString Title;
};

// The settings screen's Layout page: theme, language, default fit and
// layout, units, chrome and viewer widgets. Each choice is stored at once.
class LayoutViewModel final : public Shared::Foundation::ViewModelBase
{
public:
    using PageFitMode = Shared::Document::Enumerations::PageFitMode;
    using DocLayoutMode = Shared::Document::Enumerations::DocLayoutMode;
    using ThemeItem = Diagnostics::Settings::ThemeSystemThemeViewItem;
    // The numbers double as places in the view's list, since SelectedMeasurementSystemIndex casts
    // the value. Changing them means reordering the options and titles too.
    enum class MeasurementSystem { Imperial = 0, Metric = 1 };

    // desktop gives the high-contrast flag (none reads false); uiThread, when
    // given, carries its changes to the UI thread. Throws
    // ArgumentNullException naming "appModelChrome", "appSettings",
    // "appModelUI" or "canvasModelUI", in this order.
    LayoutViewModel(std::shared_ptr<AppData::Chrome::AppChromeState> appModelChrome,
                    std::shared_ptr<AppData::UI::AppModelUI> appModelUI,
                    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
                    std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                    std::shared_ptr<Themes::Rebrand::ThemeSystem::Services::UI::IOperatingSystemUISettingsFacade> desktop =
                        nullptr,
                    std::shared_ptr<Services::IUIThreadService> uiThread = nullptr);
    // Expires the token that deferred callbacks test.
    ~LayoutViewModel() override;

    int Id() const override;

    // The option lists are filled in the constructor and not changed later, so these references
    // stay good as long as the model lives.
    const std::vector<PageFitMode>& ViewOptions() const { return _viewOptions; }
    PageFitMode SelectedFitOption() const { return _selectedFitOption; }
    // Notifies even for an equal value, but stores only a new one.
    void SetSelectedFitOption(PageFitMode value);
    const std::vector<DocLayoutMode>& LayoutOptions() const { return _layoutOptions; }
    DocLayoutMode SelectedLayoutOption() const { return _selectedLayoutOption; }
    void SetSelectedLayoutOption(DocLayoutMode value);
    const std::vector<MeasurementSystem>& MeasurementSystemOptions() const { return _measurementOptions; }
    MeasurementSystem SelectedMeasurementSystem() const { return _selectedMeasurementSystem; }
    void SetSelectedMeasurementSystem(MeasurementSystem value);

    // The observable settings, edited through the page.
    bool HighlightForms() const;
    // This setter and the three after it store first and notify then, because their getters read
    // the settings directly.
    void SetHighlightForms(bool value);
    bool AnimatePageTransitions() const;
    void SetAnimatePageTransitions(bool value);
    bool DisplayPageIndicator() const;
    void SetDisplayPageIndicator(bool value);
    bool DisplayUndoRedo() const;
    void SetDisplayUndoRedo(bool value);

    bool DisplayZoom() const { return _displayZoom; }
    // Works on a cached field, which OnActivate brings up to date.
    void SetDisplayZoom(bool value);
    bool DisplayNavigationHistory() const { return _displayNavigationHistory; }
    void SetDisplayNavigationHistory(bool value);
    bool IsAutoDismissAvailable() const;
    void SetIsAutoDismissAvailable(bool value);
    bool IsProximityShowAvailable() const;
    void SetIsProximityShowAvailable(bool value);

    const std::vector<ChromeRevealStrategyItem>& AvailableChromeRevealStrategies() const { return _strategies; }
    // Looked up in the setting on every read; a stored value outside the
    // known ones shows the first item.
    int SelectedChromeRevealStrategyIndex() const;
    // Refers to an item inside the model and must not outlive it.
    const ChromeRevealStrategyItem& SelectedChromeRevealStrategy() const;
    void SetSelectedChromeRevealStrategy(Enumerations::ChromeRevealStrategy value);
    void SetSelectedChromeRevealStrategyIndex(int index);
    // Derived from the reveal strategy, hence no setter.
    bool IsCompactSystem() const { return _isCompactSystem; }
    bool IsLeftSideBarDockedInCompactSystem() const { return _isLeftSideBarDocked; }
    // Also called by the recomputation, which passes false whenever the system is not compact.
    void SetIsLeftSideBarDockedInCompactSystem(bool value);

    const std::vector<UtilityFeaturesDisplayLocationItem>& AvailableUtilityFeaturesDisplayLocations() const
    {
        return _locations;
    }
    // A place in the list, 0 when the stored location is missing or unknown.
    int SelectedUtilityFeaturesDisplayLocationIndex() const { return _selectedLocation; }
    void SetSelectedUtilityFeaturesDisplayLocationIndex(int index);
    bool IsUtilityBarAvailable() const { return _isUtilityBarAvailable; }
    bool IsUtilityBarOpen() const { return _isUtilityBarOpen; }
    void SetIsUtilityBarOpen(bool value);

    bool ShowToolIcon() const { return _showToolIcon; }
    void SetShowToolIcon(bool value);
    bool IsUseRadialMenu() const { return _isUseRadialMenu; }
    // Changes the radial half of the tool selector and keeps the toolbar half.
    void SetIsUseRadialMenu(bool value);
    bool IsUseInvertMode() const { return _isUseInvertMode; }
    void SetIsUseInvertMode(bool value);
    const std::vector<Enumerations::LegacyFavsSide>& ToolboxSides() const { return _toolboxSides; }
    Enumerations::LegacyFavsSide SelectedToolBoxSide() const { return _selectedToolBoxSide; }
    void SetSelectedToolBoxSide(Enumerations::LegacyFavsSide value);

    // "Default" first, then each supported language by its own name (a code
    // the name table lacks shows the code).
    QStringList SupportedLanguageNames() const;
    // Runs parallel to SupportedLanguageNames; the first entry stands for the default choice.
    const QStringList& SupportedLanguageCodes() const { return _languageCodes; }
    // Gives -1 when the override in use is not in the list.
    int SelectedLanguageIndex() const;
    void SetSelectedLanguageIndex(int index);

    const std::vector<ThemeItem>& AvailableThemeViewItems() const { return _themes; }
    // None when the stored theme matches no item.
    std::optional<int> SelectedThemeViewItem() const { return _selectedTheme; }
    // An empty index clears the selection without touching the stored theme.
    void SetSelectedThemeViewItem(std::optional<int> index);

    bool IsDeviceInHighContrastMode() const { return _isHighContrast; }

    // For the view: each list's captions and the selected entry's place.
    QStringList FitOptionTitles() const;
    // Searches the list and gives -1 for a mode it lacks, as the layout option's index does.
    int SelectedFitOptionIndex() const;
    void SetSelectedFitOptionIndex(int index);
    QStringList LayoutOptionTitles() const;
    int SelectedLayoutOptionIndex() const;
    void SetSelectedLayoutOptionIndex(int index);
    QStringList MeasurementSystemTitles() const;
    // A cast serves here because the enum's values equal the places in _measurementOptions.
    int SelectedMeasurementSystemIndex() const { return static_cast<int>(_selectedMeasurementSystem); }
    void SetSelectedMeasurementSystemIndex(int index);
    QStringList ToolboxSideTitles() const;
    int SelectedToolBoxSideIndex() const { return static_cast<int>(_selectedToolBoxSide); }
    void SetSelectedToolBoxSideIndex(int index);
    QStringList ThemeTitles() const;
    // One image for each theme, in the order of ThemeTitles.
    QVariantList ThemePreviews() const;
    // Turns an empty selection into -1, the form the view can take.
    int SelectedThemeIndex() const { return _selectedTheme.value_or(-1); }
    void SetSelectedThemeIndex(int index);
    QVariantList RevealStrategyEntries() const;
    QStringList UtilityLocationTitles() const;

    // One table for all instances, made on first use.
    static const Shared::Foundation::Qml::BindingTable<LayoutViewModel>& Bindings();

protected:
    // Rereads settings through the setters, so values changed elsewhere reach the view when the
    // page is activated.
    Shared::Types::Async::SharedTask<void> OnActivate() override;

private:
    // Takes the name of the changed setting; the value is read anew.
    void OnSettingChanged(const QString& name);
    void ReadHighContrast();
    void RecomputeCompact();
    void RecomputeUtilityBarAvailable();
    // Sets a flag and notifies under name when it differs. The result tells the caller whether
    // there is anything to write on.
    bool SetFlag(bool& field, bool value, const char* name);

    // The first four are required and not null once the constructor has finished, so the methods
    // use them without a check.
    std::shared_ptr<AppData::Chrome::AppChromeState> _chrome;
    std::shared_ptr<AppData::UI::AppModelUI> _appModelUI;
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> _canvasModel;
    std::shared_ptr<AppData::Settings::AppSettings> _settings;
    // This and the UI thread service may be null and are tested before each use.
    std::shared_ptr<Themes::Rebrand::ThemeSystem::Services::UI::IOperatingSystemUISettingsFacade> _desktop;
    std::shared_ptr<Services::IUIThreadService> _uiThread;
    // A lifetime token. Its boolean is not read; callbacks keep a weak reference and test whether
    // it still exists.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

    std::vector<PageFitMode> _viewOptions;
    std::vector<DocLayoutMode> _layoutOptions;
    std::vector<MeasurementSystem> _measurementOptions;
    std::vector<Enumerations::LegacyFavsSide> _toolboxSides;
    std::vector<ChromeRevealStrategyItem> _strategies;
    std::vector<UtilityFeaturesDisplayLocationItem> _locations;
    std::vector<ThemeItem> _themes;
    QStringList _languageCodes;

    // The defaults from here on hold until the constructor has read the stored values over them.
    PageFitMode _selectedFitOption = PageFitMode::FitPage;
    DocLayoutMode _selectedLayoutOption = DocLayoutMode::SingleContinuous;
    MeasurementSystem _selectedMeasurementSystem = MeasurementSystem::Imperial;
    Enumerations::LegacyFavsSide _selectedToolBoxSide = Enumerations::LegacyFavsSide::Right;
    bool _displayZoom = true;
    bool _displayNavigationHistory = true;
    bool _isCompactSystem = false;
    // Can be true after a recomputation only while the system is compact.
    bool _isLeftSideBarDocked = false;
    // Read from the settings once, then changed by its setter alone.
    int _selectedLocation = 0;
    bool _isUtilityBarAvailable = false;
    bool _isUtilityBarOpen = true;
    bool _showToolIcon = false;
    bool _isUseRadialMenu = false;
    bool _isUseInvertMode = false;
    // A place in _themes, not the stored theme number.
    std::optional<int> _selectedTheme;
    bool _isHighContrast = false;
    // False while the constructor runs, which keeps the sidebar's recomputed state from being
    // written.
    bool _constructed = false;

    // Declared last, so both connections are destroyed before the members their callbacks use.
    Shared::Types::Framework::EventConnection _settingsChanged;
    Shared::Types::Framework::EventConnection _desktopChanged;
};

} // namespace Kestrova::Views::Parts::Settings
