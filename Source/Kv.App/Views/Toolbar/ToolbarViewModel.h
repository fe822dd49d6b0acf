/*
 * Holds the state and commands a toolbar's face binds to through Bindings(). State enters by the
 * public setters, by the Do methods and by handlers that take a changed property's name or a
 * collection's change. The inline setters store their field through SetValue together with the
 * property's name, and handlers such as OnOwnPropertyChanged receive such names. Values with a
 * public getter but no public setter, such as IsFlyoutOpen, IsDocked and IsEnabled, are worked out
 * inside the class. Items are shared pointers, so lists, groups and the selection can refer to the
 * same object.
 */
#pragma once

#include "Kv.App/Controls/Toolbar/ToolViewModel.h"
#include "Kv.App/Views/Toolbar/ToolbarTooltipType.h"

#include "Kv.DataModel/Enumerations/Enums.h"

#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/UIThreadGuard.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Async/ITimeSource.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::AppData {
// Forward declarations are enough here because the header handles these types only through shared
// pointers and references; code that calls into one needs its full header. AppModelInstance
// appears only among the constructor's parameters, and no field holds it.
class AppModelInstance;
class IToolsState;
}
namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::AppData::UI {
class AppModelUI;
class DocumentHostDisplay;
class IToolbarState;
} // namespace Kestrova::AppData::UI
namespace Kestrova::Services {
class IToolbarOperationService;
class IUIBannerStackService;
class IUIThreadService;
} // namespace Kestrova::Services
namespace Kestrova::Shared::Canvas::Model::UI::State {
class ICanvasModelUI;
}

namespace Kestrova::Views::Toolbar {

class ToolbarEditViewModel;

// A window's toolbar: the favourites as items, the static tools, the
// add-tool catalogue with its groups and search, the change-tool mode, the
// edit panel's open state, the dock state and the one-off tips. Choosing an
// item makes its tool the canvas's current tool. UI thread only; changes
// raised elsewhere are brought there.
class ToolbarViewModel : public Shared::Foundation::ViewModelBase2
{
public:
    using KvPdfTool = Shared::Canvas::Tools::Model::KvPdfTool;
    using ICanvasModelUI = Shared::Canvas::Model::UI::State::ICanvasModelUI;
    using ToolItem = std::shared_ptr<ToolViewModel>;
    using ToolItems = Shared::Types::Collections::ObservableCollection<ToolItem>;
    using ToolbarDockState = Enumerations::ToolbarDockState;
    using ToolViewModelFactory = std::function<ToolItem(std::shared_ptr<KvPdfTool>)>;
    using ToolbarEditViewModelFactory = std::function<std::shared_ptr<ToolbarEditViewModel>()>;

    // Throws ArgumentNullException naming the first missing service, in the
    // order of the parameters; the edit panel's factory is not checked.
    ToolbarViewModel(std::shared_ptr<Services::IToolbarOperationService> toolbarOperationService,
                     std::shared_ptr<Services::IUIThreadService> uiThreadService,
                     std::shared_ptr<Services::IUIBannerStackService> uiBannerStackService,
                     std::shared_ptr<AppData::AppModelInstance> appModel,
                     std::shared_ptr<AppData::IToolsState> toolsState,
                     std::shared_ptr<AppData::UI::IToolbarState> toolbarState,
                     std::shared_ptr<AppData::UI::AppModelUI> appModelUI,
                     std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                     std::shared_ptr<ICanvasModelUI> canvasModelUI,
                     std::shared_ptr<AppData::UI::DocumentHostDisplay> documentHostDisplay,
                     ToolViewModelFactory toolViewModelFactory,
                     ToolbarEditViewModelFactory toolbarEditViewModelFactory);
    ~ToolbarViewModel() override;

    // Of the collections, this one alone is also handed out for writing, so callers may change the
    // strip directly. On a non-const view model this overload is picked even by code that only
    // reads.
    ToolItems& Tools() { return _tools; }
    const ToolItems& Tools() const { return _tools; }
    const ToolItems& StaticTools() const { return _staticTools; }
    const ToolItems& FilteredTools() const { return _filteredTools; }
    // Draw, Insert, Measure, Select.
    const std::vector<std::vector<ToolItem>>& GroupedTools() const { return _groupedTools; }
    // A plain vector announces nothing when its elements change, unlike the observable collections
    // above. A new selection therefore has to replace the whole vector through SetSelectedTools.
    const std::vector<ToolItem>& SelectedTools() const { return _selectedTools; }
    void SetSelectedTools(std::vector<ToolItem> value);
    const std::vector<ToolItem>& AllTools() const { return _allTools; }

    // The reference is to the field itself, so after SetSelectedTool it shows the new item. Copy
    // the pointer first if the old item is still needed.
    const ToolItem& SelectedTool() const { return _selectedTool; }
    void SetSelectedTool(ToolItem value);
    const ToolItem& DisabledTool() const { return _disabledTool; }
    // An empty optional means that no tip is chosen. Which tip and whether it shows are two
    // fields: SetTooltip does not write _isToolTipVisible, nor the other way round.
    std::optional<ToolbarTooltipType> Tooltip() const { return _tooltip; }
    void SetTooltip(std::optional<ToolbarTooltipType> value) { SetValue(_tooltip, value, "Tooltip"); }
    bool IsToolTipVisible() const { return _isToolTipVisible; }
    void SetIsToolTipVisible(bool value) { SetValue(_isToolTipVisible, value, "IsToolTipVisible"); }
    const QString& SearchResults() const { return _searchResults; }
    void SetSearchResults(QString value) { SetValue(_searchResults, std::move(value), "SearchResults"); }
    const QString& FlyoutTitle() const { return _flyoutTitle; }
    bool IsAddToolOpen() const { return _isAddToolOpen; }
    void SetIsAddToolOpen(bool value) { SetValue(_isAddToolOpen, value, "IsAddToolOpen"); }
    bool IsEditToolSelected() const { return _isEditToolSelected; }
    void SetIsEditToolSelected(bool value) { SetValue(_isEditToolSelected, value, "IsEditToolSelected"); }
    // Read-only outside, while IsEditToolSelected can be set: the request and the panel's real
    // state are separate fields and may differ.
    bool IsEditToolOpen() const { return _isEditToolOpen; }
    bool IsFlyoutOpen() const { return _isFlyoutOpen; }
    bool IsChangeTool() const { return _isChangeTool; }
    void SetIsChangeTool(bool value) { SetValue(_isChangeTool, value, "IsChangeTool"); }
    // The four group flags, Draw, Insert, Measure and Select, are independent fields. Setting one
    // to true writes that flag alone, so clearing the one chosen before takes a write of its own.
    bool IsDrawSelected() const { return _isDrawSelected; }
    void SetIsDrawSelected(bool value) { SetValue(_isDrawSelected, value, "IsDrawSelected"); }
    bool IsInsertSelected() const { return _isInsertSelected; }
    void SetIsInsertSelected(bool value) { SetValue(_isInsertSelected, value, "IsInsertSelected"); }
    bool IsMeasureSelected() const { return _isMeasureSelected; }
    void SetIsMeasureSelected(bool value) { SetValue(_isMeasureSelected, value, "IsMeasureSelected"); }
    bool IsSelectSelected() const { return _isSelectSelected; }
    void SetIsSelectSelected(bool value) { SetValue(_isSelectSelected, value, "IsSelectSelected"); }
    ToolbarDockState GetToolbarDockState() const { return _toolbarDockState; }
    // Writes the dock state only. IsDocked and the two orientation flags are fields of their own
    // and have to be brought into line after each change, or the layout would follow the old side.
    void SetToolbarDockState(ToolbarDockState value) { SetValue(_toolbarDockState, value, "ToolbarDockState"); }
    bool IsDocked() const { return _isDocked; }
    bool IsHorizontalOrientation() const { return _isHorizontalOrientation; }
    bool IsVerticalOrientation() const { return _isVerticalOrientation; }
    bool IsEnabled() const { return _isEnabled; }
    bool IsDragging() const { return _isDragging; }
    void SetIsDragging(bool value) { SetValue(_isDragging, value, "IsDragging"); }
    const std::shared_ptr<ToolbarEditViewModel>& GetToolbarEditViewModel() const { return _toolbarEditViewModel; }
    const std::shared_ptr<AppData::UI::AppModelUI>& AppModelUI() const { return _appModelUI; }
    // Hands out _appSettings. The tips' acknowledgements and the lock rule go through the private
    // _settings, so don't assume that both pointers lead to the same object.
    const std::shared_ptr<AppData::Settings::AppSettings>& AppSettings() const { return _appSettings; }
    // The favourites' owner: the strip's bin removes from it.
    const std::shared_ptr<AppData::IToolsState>& ToolsState() const { return _toolsState; }

    // The commands are declared before the private fields, so they are built first and destroyed
    // last. A command's callback may capture this, but must not run until the constructor has
    // filled the fields it uses.
    Shared::Foundation::RelayCommand<> AddToolsCommand;
    Shared::Foundation::RelayCommand<> EditToolCommand;
    Shared::Foundation::RelayCommand<> CancelChangeCommand;
    Shared::Foundation::RelayCommand<> CloseCommand;
    Shared::Foundation::RelayCommand<> RepeatedUseDontShowCommand;
    Shared::Foundation::RelayCommand<> SnapshotTooltipDontShowCommand;
    Shared::Foundation::RelayCommand<> SoundTooltipDontShowCommand;
    // The one command here with an argument. It arrives as a QVariant, while DoAddSingleTool wants
    // a ToolItem, so the item has to be unpacked in between.
    Shared::Foundation::RelayCommand<QVariant> AddSingleToolCommand;
    Shared::Foundation::RelayCommand<> FeatureWantedCommand;

    void DoAddTool();
    // Flips the request, so two calls in a row end where they began: false, true, false.
    void DoToggleEditTool() { SetIsEditToolSelected(!_isEditToolSelected); }
    // Cancelling sets the flag rather than restoring an earlier value: false becomes true, and
    // true stays true. IsChangeTool is not written here.
    void DoCancelChange() { SetIsEditToolSelected(true); }
    void DoEditTool() { SetIsEditToolSelected(true); }
    void DoClose();
    // The catalogue's own close, after an add: the options panel and a tip
    // shown meanwhile stay as they are.
    void DoCloseCatalogue();
    void DoChangeTool();
    void DoRepeatedUseDontShow();
    void DoSnapshotTooltipDontShow();
    void DoSoundTooltipDontShow();
    void DoAddSingleTool(const ToolItem& item);
    void DoFeatureWanted();

    ToolItem CreateToolViewModel(std::shared_ptr<KvPdfTool> tool);
    ToolItem FindToolViewModel(const std::shared_ptr<KvPdfTool>& tool);
    void FilterTools();
    // Takes a reference, so a caller holding a shared pointer must rule out null before
    // dereferencing it.
    bool IsToolFiltered(const KvPdfTool& tool) const;
    void Dispose();

    static const Shared::Foundation::Qml::BindingTable<ToolbarViewModel>& Bindings();

private:
    void OnOwnPropertyChanged(const QString& name);
    void ReactToOwnProperty(const QString& name);
    void OnSelectedToolChosen();
    void OnAppModelUIChanged(const QString& name);
    void OnCanvasChanged(const QString& name);
    void OnToolbarStateChanged(const QString& name);
    // Entries here are KvPdfTool models, where OnToolsChanged gets ToolItem view models. An entry
    // from one event cannot be put into the other's list without being converted.
    void OnFavouritesChanged(const Shared::Types::Collections::CollectionChangedEventArgs<std::shared_ptr<KvPdfTool>>& e);
    void OnToolsChanged(const Shared::Types::Collections::CollectionChangedEventArgs<ToolItem>& e);
    void OnDisplayChanged(const QString& name);
    void SynchroniseToolbarProperties();
    void SynchroniseFlyoutTitle();
    void SynchroniseToolIndex();
    void SynchroniseSelectedTool();
    // Despite the name this takes no value; the plain assignment is SetIsEditToolOpenValue below.
    // Keep the two apart when adding a caller.
    void SetIsEditToolOpen();
    void SetIsEditToolOpenValue(bool value) { SetValue(_isEditToolOpen, value, "IsEditToolOpen"); }
    // Private because the flag has no outside writer: code beyond this class can read IsFlyoutOpen
    // but not force it.
    void SetIsFlyoutOpen(bool value) { SetValue(_isFlyoutOpen, value, "IsFlyoutOpen"); }
    bool IsCloudShown() const;
    bool IsStaticTool(const std::shared_ptr<KvPdfTool>& tool) const;
    ToolItem FirstStaticTool() const;
    // Runs on the UI thread (at once there, posted from elsewhere) unless
    // the toolbar is disposed first.
    void OnUIThread(std::function<void(ToolbarViewModel&)> work);

    std::shared_ptr<Services::IToolbarOperationService> _toolbarOperationService;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<Services::IUIBannerStackService> _uiBannerStackService;
    std::shared_ptr<AppData::IToolsState> _toolsState;
    std::shared_ptr<AppData::UI::IToolbarState> _toolbarState;
    std::shared_ptr<AppData::UI::AppModelUI> _appModelUI;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    // The tips' acknowledgements and the lock rule are read and written in
    // the application's own settings.
    std::shared_ptr<AppData::Settings::AppSettings> _settings;
    std::shared_ptr<ICanvasModelUI> _canvasModelUI;
    std::shared_ptr<AppData::UI::DocumentHostDisplay> _documentHostDisplay;
    // Kept as a field so that items can still be made after construction. The edit panel's factory
    // has no such field; only its product is held, in _toolbarEditViewModel.
    ToolViewModelFactory _toolViewModelFactory;
    std::shared_ptr<ToolbarEditViewModel> _toolbarEditViewModel;

    ToolItems _tools;
    ToolItems _staticTools;
    ToolItems _filteredTools;
    std::vector<ToolItem> _allTools;
    // The outer position is the group's identity: 0 Draw, 1 Insert, 2 Measure, 3 Select.
    // Reordering or dropping an empty group would shift the ones after it.
    std::vector<std::vector<ToolItem>> _groupedTools;
    std::vector<ToolItem> _selectedTools;
    ToolItem _selectedTool;
    // An item made for no list, held only while it is selected.
    ToolItem _unlistedSelection;
    // What change-tool mode shows for a fully transparent selected tool.
    ToolItem _opaqueSelection;
    ToolItem _disabledTool;
    std::optional<ToolbarTooltipType> _tooltip;
    QString _searchResults;
    QString _flyoutTitle;
    // The starting values have to agree with each other: a floating state on the left goes with
    // _isDocked false, vertical true and horizontal false. Change them together.
    ToolbarDockState _toolbarDockState = ToolbarDockState::FloatingLeft;
    bool _isToolTipVisible = false;
    bool _isAddToolOpen = false;
    bool _isEditToolSelected = false;
    bool _isEditToolOpen = false;
    bool _isFlyoutOpen = false;
    bool _isChangeTool = false;
    bool _isDrawSelected = false;
    bool _isInsertSelected = false;
    bool _isMeasureSelected = false;
    bool _isSelectSelected = false;
    bool _isDocked = false;
    bool _isHorizontalOrientation = false;
    bool _isVerticalOrientation = true;
    // Starts false, so the toolbar reads as disabled until the class has worked out otherwise.
    bool _isEnabled = false;
    bool _isDragging = false;

    bool _isTooltipDebounce = false;
    // Holds a share in the item, so it stays alive here even after it has left the lists.
    ToolItem _previousSelectedTool;
    // Empty until a first use is recorded. A zero time point could not say that, being a valid
    // time itself.
    std::optional<Shared::Types::Async::ITimeSource::Clock::time_point> _lastToolLockUse;
    // Being a chrono duration, it compares directly with the difference of two time points: a gap
    // of 12 s is below it, one of 45 s above, with no unit conversion by hand.
    static constexpr std::chrono::seconds _toolLockTooltipTimeout{30};

    // Declared after the state, so the connections are destroyed before it, right after the guard
    // below. A new field belongs above this one, or it would be gone while the connections still
    // exist.
    std::vector<Shared::Types::Framework::EventConnection> _connections;
    // Last: the work it posts ends before the rest goes.
    Shared::Foundation::UIThreadGuard<ToolbarViewModel> _uiGuard{*this};
};

} // namespace Kestrova::Views::Toolbar
