/*
 * Turns tool choices, searches, drags and tips on the toolbar into state that a view can bind to,
 * and keeps that state in step with the canvas, the tools state, the toolbar state and the
 * app-wide UI model. Setters raise a property name, and ReactToOwnProperty answers it by adjusting
 * related properties or passing the value on to the shared models. Changes in those models come
 * back through the On...Changed handlers, which use OnUIThread before touching bound state.
 * Equality and identity checks on both sides stop such round trips from echoing. The constructor
 * fills and synchronises everything before it subscribes, and Dispose releases the guard that the
 * posted work and stored callbacks depend on.
 */
#include "Kv.App/Views/Toolbar/ToolbarViewModel.h"

#include "Kv.App/Extensions/KvPdfToolTypeExtensions.h"
#include "Kv.App/Presentation.h"
#include "Kv.App/Services/Contracts/IUIBannerStackService.h"
#include "Kv.App/Services/IToolbarOperationService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Controls/Toolbar/KvPdfToolBindings.h"
#include "Kv.App/Views/Toolbar/ToolbarEditViewModel.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/AppData/UI/IToolbarState.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHost.h"
#include "Kv.DataModel/Services/Tools/KestrovaExtensions.h"
#include "Kv.DataModel/Services/Tools/ToolbarExtensions.h"

#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfToolTypeExtensions.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/TimeSource.h"

#include <algorithm>

namespace Kestrova::Views::Toolbar {

using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Types::Collections::CollectionChangedEventArgs;
using Shared::Types::Collections::NotifyCollectionChangedAction;
using Kestrova::Services::Tools::KestrovaExtensions;
using Kestrova::Services::Tools::ToolbarExtensions;
using AppData::Settings::Keys::IsSnapshotTooltipAcknowledged;
using AppData::Settings::Keys::IsSoundTooltipAcknowledged;
using AppData::Settings::Keys::IsToolLockOn;
using AppData::Settings::Keys::IsToolLockRepeatedUseTooltipAcknowledged;

namespace {

// Wait between the queued step of a starting drag and the reset of the dock state to None; see the
// IsDragging branch of ReactToOwnProperty.
constexpr std::chrono::milliseconds kToolbarDragDockResetDelay{15};

// Matches by Equals, not by pointer, so an equal tool held in another object counts as present.
// Null items are skipped.
bool ToolbarHoldsTool(const ToolbarViewModel::ToolItems& items, const ToolbarViewModel::KvPdfTool* tool)
{
    return std::any_of(items.begin(), items.end(),
                       [tool](const ToolbarViewModel::ToolItem& item) { return item && item->Tool()->Equals(tool); });
}

} // namespace

// The order of the numbered steps matters: groups and filter need the filled item lists, and the
// handlers are attached after the first synchronisation so that building the lists is not taken
// for edits by the user. The commands in the initialiser list capture only this, so they are
// harmless to create before the services are checked and stored.
ToolbarViewModel::ToolbarViewModel(std::shared_ptr<Services::IToolbarOperationService> toolbarOperationService,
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
                                   ToolbarEditViewModelFactory toolbarEditViewModelFactory)
    : AddToolsCommand([this] { DoAddTool(); })
    , EditToolCommand([this] { DoToggleEditTool(); })
    , CancelChangeCommand([this] { DoCancelChange(); })
    , CloseCommand([this] { DoClose(); })
    , RepeatedUseDontShowCommand([this] { DoRepeatedUseDontShow(); })
    , SnapshotTooltipDontShowCommand([this] { DoSnapshotTooltipDontShow(); })
    , SoundTooltipDontShowCommand([this] { DoSoundTooltipDontShow(); })
    , AddSingleToolCommand([this](const QVariant& parameter) {
        // A parameter holding some other type converts to a null pointer, which DoAddSingleTool
        // ignores.
        DoAddSingleTool(parameter.value<std::shared_ptr<ToolViewModel>>());
    })
    , FeatureWantedCommand([this] { DoFeatureWanted(); })
{
    // 1. The collections exist; the draw group starts selected, unannounced.
    _isDrawSelected = true;

    // 2. Services and the default-state operation.
    using Shared::Diagnostics::Guard;
    // The checks run before any argument is moved from. The edit view model factory is absent from
    // them because it may be empty, in which case the toolbar has no edit panel view model.
    Guard::IsNotNull(toolbarOperationService, "toolbarOperationService");
    Guard::IsNotNull(uiThreadService, "uiThreadService");
    Guard::IsNotNull(uiBannerStackService, "uiBannerStackService");
    Guard::IsNotNull(appModel, "appModel");
    Guard::IsNotNull(toolsState, "toolsState");
    Guard::IsNotNull(toolbarState, "toolbarState");
    Guard::IsNotNull(appModelUI, "appModelUI");
    Guard::IsNotNull(appSettings, "appSettings");
    Guard::IsNotNull(canvasModelUI, "canvasModelUI");
    Guard::IsNotNull(documentHostDisplay, "documentHostDisplay");
    Guard::IsNotNull(toolViewModelFactory, "toolViewModelFactory");
    _toolbarOperationService = std::move(toolbarOperationService);
    _uiThreadService = std::move(uiThreadService);
    _uiBannerStackService = std::move(uiBannerStackService);
    _toolsState = std::move(toolsState);
    _toolbarState = std::move(toolbarState);
    _appModelUI = std::move(appModelUI);
    _appSettings = std::move(appSettings);
    // Only the settings are taken from the app model; the model itself is not stored.
    _settings = appModel->App()->Settings();
    _canvasModelUI = std::move(canvasModelUI);
    _documentHostDisplay = std::move(documentHostDisplay);
    _toolViewModelFactory = std::move(toolViewModelFactory);
    // The operation service may hold this callback for longer than the toolbar exists. The token
    // is weak, so a call after Dispose finds nothing to lock and does nothing.
    _toolbarOperationService->RegisterOperationApplyDefaultState([alive = _uiGuard.Token()] {
        if (const auto self = alive.lock())
            (*self)->DoClose();
    });

    // 3. The edit panel.
    if (toolbarEditViewModelFactory)
        _toolbarEditViewModel = toolbarEditViewModelFactory();
    if (_toolbarEditViewModel)
        _toolbarEditViewModel->SetChangeToolCommand(
            std::make_shared<Shared::Foundation::RelayCommand<>>([this] { DoChangeTool(); }));

    // 4. The items.
    for (const auto& tool : _toolsState->FavouriteTools()) {
        // The factory may return null for a tool; such a tool gets no item, so the three lists
        // hold no null items when construction ends.
        if (auto item = CreateToolViewModel(tool))
            _tools.Add(std::move(item));
    }
    for (const auto& tool : _toolsState->StaticTools()) {
        if (auto item = CreateToolViewModel(tool))
            _staticTools.Add(std::move(item));
    }
    for (const auto& tool : _toolsState->AllTools()) {
        if (auto item = CreateToolViewModel(tool))
            _allTools.push_back(std::move(item));
    }

    // 5. The catalogue's groups.
    _groupedTools.resize(4);
    // The tests are independent rather than chained, so a tool that meets two of them appears in
    // both groups, and one that meets none is reachable only through the full and filtered lists.
    // The positions are fixed: 0 draw, 1 insert, 2 measure, 3 select.
    for (const auto& item : _allTools) {
        const KvPdfToolType type = item->Tool()->Type();
        if (KestrovaExtensions::IsDraw(type))
            _groupedTools[0].push_back(item);
        if (KestrovaExtensions::IsInsert(type))
            _groupedTools[1].push_back(item);
        if (KestrovaExtensions::IsMeasure(type))
            _groupedTools[2].push_back(item);
        if (KestrovaExtensions::IsSelect(type))
            _groupedTools[3].push_back(item);
    }

    // 6, 7.
    FilterTools();
    // Assigned before SynchroniseToolbarProperties, which derives orientation and docking from
    // this field.
    _toolbarDockState = _appModelUI->ToolbarDockState();
    SynchroniseToolbarProperties();
    SynchroniseFlyoutTitle();
    SynchroniseToolIndex();

    // 8. The handlers.
    _connections.push_back(PropertyChanged.Subscribe([this](const QString& name) { OnOwnPropertyChanged(name); }));
    _connections.push_back(_appModelUI->PropertyChanged.Subscribe([this](const QString& name) {
        OnUIThread([name](ToolbarViewModel& self) { self.OnAppModelUIChanged(name); });
    }));
    _connections.push_back(_canvasModelUI->PropertyChanged.Subscribe([this](const QString& name) {
        OnUIThread([name](ToolbarViewModel& self) { self.OnCanvasChanged(name); });
    }));
    // Change notification is optional for a toolbar state. One that does not implement the
    // interface is still written to, but its changes are not heard here.
    if (auto* notifier = dynamic_cast<Shared::Foundation::INotifyPropertyChanged*>(_toolbarState.get())) {
        _connections.push_back(notifier->PropertyChanged.Subscribe([this](const QString& name) {
            OnUIThread([name](ToolbarViewModel& self) { self.OnToolbarStateChanged(name); });
        }));
    }
    // The event arguments are captured by value because the posted work may run after the
    // collection has finished raising the event.
    _connections.push_back(_toolsState->FavouriteTools().CollectionChanged.Subscribe(
        [this](const CollectionChangedEventArgs<std::shared_ptr<KvPdfTool>>& e) {
            OnUIThread([e](ToolbarViewModel& self) { self.OnFavouritesChanged(e); });
        }));
    // Handled directly rather than through OnUIThread, so favourites and indexes are up to date by
    // the time the change to _tools returns.
    _connections.push_back(
        _tools.CollectionChanged.Subscribe([this](const CollectionChangedEventArgs<ToolItem>& e) { OnToolsChanged(e); }));
    // The display may raise off the UI thread; bound state changes only there.
    _connections.push_back(_documentHostDisplay->PropertyChanged.Subscribe([this](const QString& name) {
        OnUIThread([name](ToolbarViewModel& self) { self.OnDisplayChanged(name); });
    }));

    // 9. A new toolbar makes the first static tool current.
    SetSelectedTool(FirstStaticTool());
}

// Dispose returns at once when it has already run, so an explicit call before destruction is fine.
ToolbarViewModel::~ToolbarViewModel()
{
    Dispose();
}

// The work receives the view model as a parameter instead of capturing this. The guard can then
// drop work that is still waiting when the toolbar is disposed.
void ToolbarViewModel::OnUIThread(std::function<void(ToolbarViewModel&)> work)
{
    _uiGuard.Run(Services::UIThreadPost(*_uiThreadService), std::move(work));
}

// Null when there are no static tools; SetSelectedTool accepts that as no selection.
ToolbarViewModel::ToolItem ToolbarViewModel::FirstStaticTool() const
{
    return _staticTools.IsEmpty() ? nullptr : _staticTools[0];
}

// Compares the items by pointer and in order, so the same items in a different order count as a
// change and are announced.
void ToolbarViewModel::SetSelectedTools(std::vector<ToolItem> value)
{
    if (value == _selectedTools)
        return;
    _selectedTools = std::move(value);
    RaisePropertyChanged("SelectedTools");
}

// Null clears the selection. The new value is stored before the announcement, so handlers that
// read _selectedTool see it.
void ToolbarViewModel::SetSelectedTool(ToolItem value)
{
    if (value == _selectedTool)
        return;
    ToolItem previous = std::move(_selectedTool);
    _selectedTool = std::move(value);
    // An item in _unlistedSelection sits in neither _tools nor _staticTools, so no list looks
    // after it once it is deselected. It is disposed here, whereas a listed item stays alive for
    // its list.
    if (previous && previous == _unlistedSelection) {
        _unlistedSelection.reset();
        if (previous != _selectedTool)
            previous->Dispose();
    }
    RaisePropertyChanged("SelectedTool");
}

// Wires the item's two callbacks to this toolbar. May return null, so callers test the result
// before adding it to a list.
ToolbarViewModel::ToolItem ToolbarViewModel::CreateToolViewModel(std::shared_ptr<KvPdfTool> tool)
{
    auto item = _toolViewModelFactory(std::move(tool));
    if (item) {
        // An item may outlive the toolbar (a view still holding it).
        const auto alive = _uiGuard.Token();
        item->ConfigureCallbacks(
            [alive] {
                if (const auto self = alive.lock())
                    (*self)->DoEditTool();
            },
            [alive] {
                if (const auto self = alive.lock())
                    (*self)->DoCloseCatalogue();
            });
    }
    return item;
}

// Maps a tool to the item that shows it. Favourites are searched before static tools, so a tool
// equal to one in each resolves to the favourite. A tool in neither list gets an item of its own,
// remembered in _unlistedSelection so that SetSelectedTool can dispose of it later.
ToolbarViewModel::ToolItem ToolbarViewModel::FindToolViewModel(const std::shared_ptr<KvPdfTool>& tool)
{
    for (const ToolItems* list : {&_tools, &_staticTools}) {
        for (const auto& item : *list) {
            if (item && item->Tool()->Equals(tool.get()))
                return item;
        }
    }
    if (!tool)
        return nullptr;
    // Identity is tested here, not Equals: the remembered item is reused only for the very same
    // tool object, so repeated lookups do not build a second item.
    if (_unlistedSelection && _unlistedSelection->Tool() == tool)
        return _unlistedSelection;
    auto item = CreateToolViewModel(tool);
    _unlistedSelection = item;
    return item;
}

// Uses the host of the app model's display when there is one and falls back to the injected
// display otherwise. No host, or one that is not an IDocumentHost, counts as not cloud.
bool ToolbarViewModel::IsCloudShown() const
{
    auto host = std::dynamic_pointer_cast<Services::IDocumentHost>(_appModelUI->Display()
                                                                        ? _appModelUI->Display()->DocumentHost()
                                                                        : _documentHostDisplay->DocumentHost());
    return host && host->IsCloud();
}

bool ToolbarViewModel::IsStaticTool(const std::shared_ptr<KvPdfTool>& tool) const
{
    const auto& statics = _toolsState->StaticTools();
    return std::any_of(statics.begin(), statics.end(),
                       [&tool](const std::shared_ptr<KvPdfTool>& s) { return s && s->Equals(tool.get()); });
}

// In change mode the add button does not toggle: it turns the open catalogue from changing a tool
// to adding one. With IsChangeTool and IsAddToolOpen both true, the result is false and true; a
// plain toggle would have closed the catalogue. Outside change mode a second press closes it.
void ToolbarViewModel::DoAddTool()
{
    if (_isChangeTool) {
        SetIsChangeTool(false);
        SetIsAddToolOpen(true);
    } else {
        SetIsAddToolOpen(!_isAddToolOpen);
    }
    if (_isAddToolOpen)
        SetIsEditToolSelected(false);
}

// Resets search, catalogue, edit selection and tip together. Because it clears the tip, a caller
// that wants to show one must set it after this call, as OnSelectedToolChosen does.
void ToolbarViewModel::DoClose()
{
    SetSearchResults(QString());
    SetIsAddToolOpen(false);
    SetIsEditToolSelected(false);
    SetTooltip(std::nullopt);
}

// The narrower close that items call through their callback: the edit selection and the tip are
// left alone.
void ToolbarViewModel::DoCloseCatalogue()
{
    SetSearchResults(QString());
    SetIsAddToolOpen(false);
}

// Runs from the edit panel's change command. The catalogue is opened before the edit selection is
// dropped, because OnToolbarStateChanged calls DoClose when the edit panel is reported closed
// while no catalogue is open.
void ToolbarViewModel::DoChangeTool()
{
    SetIsAddToolOpen(true);
    SetIsChangeTool(true);
    SetIsEditToolSelected(false);
}

// This and the next two commands store the acknowledgement and hide the tip. OnSelectedToolChosen
// reads the same three settings, so an acknowledged tip is not picked again.
void ToolbarViewModel::DoRepeatedUseDontShow()
{
    _settings->Set(IsToolLockRepeatedUseTooltipAcknowledged, true);
    SetTooltip(std::nullopt);
}

void ToolbarViewModel::DoSnapshotTooltipDontShow()
{
    _settings->Set(IsSnapshotTooltipAcknowledged, true);
    SetTooltip(std::nullopt);
}

void ToolbarViewModel::DoSoundTooltipDontShow()
{
    _settings->Set(IsSoundTooltipAcknowledged, true);
    SetTooltip(std::nullopt);
}

// Adds a duplicate, so later edits to the favourite do not alter the catalogue's own tool. The
// strip is not touched here: its new item arrives through OnFavouritesChanged. The current tool
// lock setting is handed to the duplication.
void ToolbarViewModel::DoAddSingleTool(const ToolItem& item)
{
    if (!item || !item->Tool())
        return;
    _toolsState->AddFavouriteTool(ToolViewModel::DuplicateUnderLockRule(*item->Tool(), _settings->Get(IsToolLockOn)));
}

void ToolbarViewModel::DoFeatureWanted()
{
    using namespace Services;
    using Shared::Services::Localization::Localizer;
    SimpleBannerConfiguration banner(QStringLiteral("ToolbarUnavailableTool"), BannerLifecycle::Timed);
    banner.Text = Localizer::LocalizeByKeyOrDefault(QStringLiteral("FeedbackSent"));
    banner.BackgroundOverride = Shared::Types::Color::ColorComponents(0xFF009BE6u);
    banner.ForegroundOverride = Shared::Types::Color::ColorComponents(0xFFFFFFFFu);
    _uiBannerStackService->AddOrUpdateBanner(BannerStackExtensions::WithWhiteTickIcon(std::move(banner)));
    // The banner appears in any case; the request is tracked only when a refused tool is known and
    // the presentation context has a campaign.
    if (_disabledTool && _disabledTool->Tool()) {
        if (const auto context = Presentation::Context(); context && context->Campaign())
            context->Campaign()->TrackCloudToolRequest(_disabledTool->Tool()->Type());
    }
    SetTooltip(std::nullopt);
}

// Derives the bound flags from _toolbarDockState, so that field must be current before the call.
// Vertical is simply the opposite of horizontal, which means exactly one of the two is true even
// when the state is floating or None.
void ToolbarViewModel::SynchroniseToolbarProperties()
{
    const bool horizontal = ToolbarExtensions::IsHorizontal(_toolbarDockState);
    SetValue(_isHorizontalOrientation, horizontal, "IsHorizontalOrientation");
    SetValue(_isVerticalOrientation, !horizontal, "IsVerticalOrientation");
    SetValue(_isDocked, ToolbarExtensions::IsDocked(_toolbarDockState), "IsDocked");
    SetValue(_isEnabled, _appModelUI->IsToolbarEnabled(), "IsEnabled");
}

void ToolbarViewModel::SynchroniseFlyoutTitle()
{
    using Shared::Services::Localization::Localizer;
    SetValue(_flyoutTitle,
             Localizer::LocalizeByKeyOrDefault(_isChangeTool ? QStringLiteral("ChangeTool") : QStringLiteral("ChooseNewTool")),
             "FlyoutTitle");
}

// Gives each item its position in the strip. Inserting X at the front of A, B yields X 0, A 1, B
// 2. A null slot is skipped but still uses up its number.
void ToolbarViewModel::SynchroniseToolIndex()
{
    for (int i = 0; i < _tools.Count(); ++i) {
        if (_tools[i])
            _tools[i]->SetIndex(i);
    }
}

void ToolbarViewModel::SynchroniseSelectedTool()
{
    // A fully transparent tool is shown in opaque black through a copy: the
    // tool itself may be a favourite, saved on every change, and only
    // choosing it must not rewrite it.
    ToolItem shown = _selectedTool;
    if (_isChangeTool && shown && shown->Tool() && shown->Tool()->Color().IsTransparent()) {
        // The duplicate is given the original's lock state, so the two differ by nothing set here
        // but the colour.
        auto copy = shown->Tool()->Duplicate(shown->Tool()->IsToolLocked());
        copy->SetColor(Shared::Types::Color::ColorComponents(0xFF000000u));
        // Built by the factory directly, without the callbacks of CreateToolViewModel, as this
        // item only serves as a model for the catalogue entries. If the factory returns null, the
        // transparent selection is shown as it is.
        if (auto item = _toolViewModelFactory(std::move(copy)))
            shown = std::move(item);
    }
    // Every entry learns whether change mode is on, but the tool to imitate is passed only while
    // it is on.
    for (const auto& item : _allTools) {
        item->SetIsChangeTool(_isChangeTool);
        if (_isChangeTool)
            item->SetSelectedTool(shown);
    }
    if (_isChangeTool) {
        // The earlier copy is disposed only after the loop has moved all entries to the new one,
        // so no entry is left pointing at a disposed item.
        if (_opaqueSelection && _opaqueSelection != shown)
            _opaqueSelection->Dispose();
        // Set only when a copy was made. Storing the real selection here would let the next call,
        // or Dispose, dispose an item that the strip still uses.
        _opaqueSelection = shown != _selectedTool ? shown : nullptr;
    }
}

// The edit panel opens only if editing is selected, a tool is selected and its type has editable
// properties. The catalogue and the tip close whenever editing is selected, even if the tool has
// nothing to edit and the panel stays shut.
void ToolbarViewModel::SetIsEditToolOpen()
{
    const bool open = _isEditToolSelected && _selectedTool &&
                      Shared::Canvas::Tools::Model::KvPdfToolTypeExtensions::HasEditableProperties(
                          _selectedTool->Tool()->Type());
    SetIsEditToolOpenValue(open);
    _toolbarState->SetIsEditToolOpen(_isEditToolOpen);
    if (_isEditToolSelected) {
        SetIsAddToolOpen(false);
        SetTooltip(std::nullopt);
    }
}

// Exceptions are caught inside the posted work and logged, so a failing reaction does not escape
// into whatever runs that work.
void ToolbarViewModel::OnOwnPropertyChanged(const QString& name)
{
    OnUIThread([name](ToolbarViewModel& self) {
        try {
            self.ReactToOwnProperty(name);
        } catch (...) {
            Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true, QStringLiteral("OnPropertyChanged"));
        }
    });
}

// The single place where one property's change drives others. Setters called here raise names of
// their own and come back through this method, so a branch only needs to handle its direct
// consequences.
void ToolbarViewModel::ReactToOwnProperty(const QString& name)
{
    if (name == QLatin1String("SelectedTool")) {
        OnSelectedToolChosen();
    } else if (name == QLatin1String("SearchResults")) {
        FilterTools();
    } else if (name == QLatin1String("IsAddToolOpen")) {
        // The catalogue and the edit panel exclude each other, and opening either also removes the
        // tip.
        if (_isAddToolOpen) {
            SetIsEditToolOpenValue(false);
            SetTooltip(std::nullopt);
        }
        // Recomputed from both flags, so swapping panels keeps the flyout open. If the catalogue
        // opens over the edit panel, the edit flag goes false and the add flag is true, giving
        // false || true.
        SetIsFlyoutOpen(_isEditToolOpen || _isAddToolOpen);
    } else if (name == QLatin1String("IsEditToolOpen")) {
        if (_isEditToolOpen) {
            SetIsAddToolOpen(false);
            SetTooltip(std::nullopt);
        }
        SetIsFlyoutOpen(_isEditToolOpen || _isAddToolOpen);
    } else if (name == QLatin1String("IsEditToolSelected")) {
        SetIsEditToolOpen();
    } else if (name == QLatin1String("ToolbarDockState")) {
        SynchroniseToolbarProperties();
    } else if (name == QLatin1String("IsDragging")) {
        // Runs for the start and the end of a drag alike, so no tip remains in either case.
        SetIsToolTipVisible(false);
        _appModelUI->SetIsToolbarDragging(_isDragging);
        if (_isDragging) {
            // A docked bar first becomes floating in its own orientation, so it does not turn as
            // the drag begins: horizontal goes to FloatingTop, vertical to FloatingRight. A bar
            // already floating keeps its state.
            if (ToolbarExtensions::IsDocked(_toolbarDockState))
                _appModelUI->SetToolbarDockState(ToolbarExtensions::IsHorizontal(_toolbarDockState)
                                                     ? ToolbarDockState::FloatingTop
                                                     : ToolbarDockState::FloatingRight);
            // Always queued, so it runs after this handler has returned. A
            // drop target the pointer already reached has set its own state:
            // the bar previews there, and the reset leaves it.
            auto ui = _uiThreadService;
            // The captured state is read after the switch to floating above. A horizontally docked
            // bar therefore records FloatingTop, and the reset to None happens only if the drag is
            // still on and the state is still FloatingTop.
            auto reset = [alive = _uiGuard.Token(), started = _appModelUI->ToolbarDockState()] {
                const auto self = alive.lock();
                if (self && (*self)->_isDragging && (*self)->_appModelUI->ToolbarDockState() == started)
                    (*self)->_appModelUI->SetToolbarDockState(ToolbarDockState::None);
            };
            Shared::Types::Async::FireAndForget(
                _uiThreadService->InvokeAsync(
                    Services::IUIThreadService::Action([ui, reset] {
                        // The closure holds its own reference to the thread service, so it can
                        // bring the reset back through that service without touching the view
                        // model, which may be gone when the delay ends.
                        Shared::Types::Async::TimeSource::Current()->Schedule(
                            kToolbarDragDockResetDelay, [ui, reset] { ui->Invoke(reset, false); });
                    }),
                    true),
                QStringLiteral("OnPropertyChanged"));
        }
    } else if (name == QLatin1String("IsEnabled")) {
        // A disabled toolbar must not leave a panel open or keep a drawing tool active, so the
        // selection falls back to the first static tool.
        if (!_isEnabled) {
            SetIsFlyoutOpen(false);
            SetSelectedTool(FirstStaticTool());
        }
    } else if (name == QLatin1String("IsToolTipVisible")) {
        // A tip only tells: unlike a menu it keeps no press from the page,
        // so the stroke that follows it is drawn.
        if (!_isToolTipVisible) {
            // Tooltip and visibility follow each other in both directions: clearing Tooltip hides
            // the tip, and hiding the tip clears Tooltip.
            SetTooltip(std::nullopt);
        } else {
            // A tip that becomes visible closes both panels, the counterpart of the panels
            // clearing the tip when they open.
            SetIsEditToolOpenValue(false);
            SetIsAddToolOpen(false);
        }
    } else if (name == QLatin1String("IsFlyoutOpen")) {
        _appModelUI->SetIsToolbarMenuOpen(_isFlyoutOpen);
    } else if (name == QLatin1String("IsChangeTool")) {
        SynchroniseSelectedTool();
        SynchroniseFlyoutTitle();
    } else if (name == QLatin1String("Tooltip")) {
        SetIsToolTipVisible(_tooltip.has_value());
    }
}

// Applies a new selection to the canvas, or refuses it, and then decides which tip to show. It can
// re-enter itself through SetSelectedTool when a tool is refused.
void ToolbarViewModel::OnSelectedToolChosen()
{
    // A copy, not a reference, because the SetSelectedTool call below replaces _selectedTool while
    // this item is still in use.
    const ToolItem item = _selectedTool;
    if (!item || !item->Tool())
        return;
    const auto& tool = item->Tool();
    const KvPdfToolType type = tool->Type();
    if (KestrovaExtensions::IsToolLocalOnly(type) && IsCloudShown()) {
        SetValue(_disabledTool, item, "DisabledTool");
        // DoClose clears the tip, so it has to come before the DisabledTool tip is set.
        if (_isEditToolSelected)
            DoClose();
        SetTooltip(ToolbarTooltipType::DisabledTool);
        // Restoring the previous tool selects again and runs this method a second time. The flag
        // makes that run leave the tip alone instead of clearing it in the last branch.
        _isTooltipDebounce = true;
        // The refused tool has not been given to the canvas, so the canvas's current tool is still
        // the one to return to.
        SetSelectedTool(FindToolViewModel(_canvasModelUI->CurrentTool()));
        return;
    }
    // The canvas reports this change back, but OnCanvasChanged sees that the selection already has
    // this very tool and stops.
    _canvasModelUI->SetCurrentTool(tool);
    SetIsEditToolOpen();
    // Choosing a static tool ends change mode. Any other tool refreshes the catalogue entries so
    // that they follow the new selection.
    if (IsStaticTool(tool))
        SetIsChangeTool(false);
    else
        SynchroniseSelectedTool();

    // The first matching case wins: snapshot, sound, tool lock, then the refused-tool flag, and
    // otherwise the tip is cleared. The tool lock tip needs the same item to be chosen again
    // within _toolLockTooltipTimeout after the canvas went to Pan, as recorded in OnCanvasChanged.
    const auto now = Shared::Types::Async::TimeSource::Current()->Now();
    if (!_settings->Get(IsSnapshotTooltipAcknowledged) && type == KvPdfToolType::Snapshot) {
        SetTooltip(ToolbarTooltipType::Snapshot);
    } else if (!_settings->Get(IsSoundTooltipAcknowledged) && type == KvPdfToolType::SoundInsert) {
        SetTooltip(ToolbarTooltipType::Sound);
    } else if (!_settings->Get(IsToolLockRepeatedUseTooltipAcknowledged) && _lastToolLockUse &&
               now - *_lastToolLockUse < _toolLockTooltipTimeout && item == _previousSelectedTool &&
               type != KvPdfToolType::Signature) {
        // Forgetting the item limits the tip to one per recorded switch to Pan. While space-pan
        // mode is active the record is used up without showing anything.
        _previousSelectedTool.reset();
        if (!_appModelUI->IsToolbarSpacePanModeActive())
            SetTooltip(ToolbarTooltipType::ToolLock);
    } else if (_isTooltipDebounce) {
        _isTooltipDebounce = false;
    } else {
        SetTooltip(std::nullopt);
    }
}

// SetToolbarDockState announces the new state, and the reaction to that recomputes orientation and
// docking; the enabled flag has no derived values here and is set directly.
void ToolbarViewModel::OnAppModelUIChanged(const QString& name)
{
    if (name == QLatin1String("ToolbarDockState"))
        SetToolbarDockState(_appModelUI->ToolbarDockState());
    if (name == QLatin1String("IsToolbarEnabled"))
        SetValue(_isEnabled, _appModelUI->IsToolbarEnabled(), "IsEnabled");
}

// Follows tool changes that did not start in this toolbar. The pointer comparison filters out
// those that did, since OnSelectedToolChosen has just passed the selection's own tool to the
// canvas.
void ToolbarViewModel::OnCanvasChanged(const QString& name)
{
    if (name != QLatin1String("CurrentTool"))
        return;
    auto current = _canvasModelUI->CurrentTool();
    if (_selectedTool && _selectedTool->Tool() == current)
        return;
    // The selection is saved before it is replaced below. Picking Pan on the toolbar does not
    // reach this point, because the selection then already holds the canvas's tool, so only
    // switches made elsewhere start the tool lock timing.
    if (current && current->Type() == KvPdfToolType::Pan) {
        _previousSelectedTool = _selectedTool;
        _lastToolLockUse = Shared::Types::Async::TimeSource::Current()->Now();
    }
    SetSelectedTool(FindToolViewModel(current));
}

void ToolbarViewModel::OnToolbarStateChanged(const QString& name)
{
    if (name == QLatin1String("IsEditToolOpen")) {
        // An edit panel closed elsewhere closes everything here, except when the catalogue is
        // open: it then closed because the catalogue took its place.
        if (!_toolbarState->IsEditToolOpen() && !_isAddToolOpen)
            DoClose();
    } else if (name == QLatin1String("IsEditToolSelected")) {
        // The state's flag acts as a one-time request: it is taken over and set back to false so
        // that it can be raised again. The notice caused by the reset fails the first condition
        // and ends there.
        if (_toolbarState->IsEditToolSelected() && !_isEditToolSelected) {
            SetIsEditToolSelected(true);
            _toolbarState->SetIsEditToolSelected(false);
        }
    }
}

// Carries changes of the favourites into the strip; OnToolsChanged carries them the other way.
// Each skips additions that the other side already holds by Equals, which ends the loop. Only Add
// and Remove have an effect.
void ToolbarViewModel::OnFavouritesChanged(const CollectionChangedEventArgs<std::shared_ptr<KvPdfTool>>& e)
{
    if (e.Action() == NotifyCollectionChangedAction::Add) {
        for (const auto& tool : e.NewItems()) {
            if (!tool || ToolbarHoldsTool(_tools, tool.get()))
                continue;
            auto item = CreateToolViewModel(tool);
            if (!item)
                continue;
            // Keeps the strip in the order of the favourites. With favourites A, X, B and a strip
            // of A, B, the index 1 is below the count 2, so X goes between them; with A, B, X the
            // index 2 is not, so X is appended.
            const int index = _toolsState->FavouriteTools().IndexOf(tool);
            if (index >= 0 && index < _tools.Count())
                _tools.Insert(index, item);
            else
                _tools.Add(item);
        }
    } else if (e.Action() == NotifyCollectionChangedAction::Remove) {
        for (const auto& tool : e.OldItems()) {
            // Runs backwards so that RemoveAt does not shift items still to be checked, and does
            // not stop at the first match, so every equal item goes.
            for (int i = _tools.Count() - 1; i >= 0; --i) {
                if (_tools[i] && _tools[i]->Tool()->Equals(tool.get())) {
                    auto removed = _tools[i];
                    _tools.RemoveAt(i);
                    // The selected item is left undisposed, as the selection still refers to it
                    // after it has gone from the strip.
                    if (removed != _selectedTool)
                        removed->Dispose();
                }
            }
        }
    }
}

// Carries direct changes of the strip into the stored favourites, then renumbers the items
// whatever the action was.
void ToolbarViewModel::OnToolsChanged(const CollectionChangedEventArgs<ToolItem>& e)
{
    const auto& favourites = _toolsState->FavouriteTools();
    if (e.Action() == NotifyCollectionChangedAction::Add) {
        // New tools go to the position they took in the strip: two added from index 2 are inserted
        // at 2 and 3. A negative starting index is raised to 0 at the insertion.
        int index = e.NewStartingIndex();
        for (const auto& item : e.NewItems()) {
            if (!item || !item->Tool())
                continue;
            const bool held = std::any_of(favourites.begin(), favourites.end(),
                                          [&item](const auto& tool) { return tool && tool->Equals(item->Tool().get()); });
            if (held)
                continue;
            _toolsState->InsertFavouriteTool(std::max(index, 0), item->Tool());
            ++index;
        }
    } else if (e.Action() == NotifyCollectionChangedAction::Remove) {
        for (const auto& item : e.OldItems()) {
            if (item && item->Tool())
                _toolsState->RemoveFavoriteTool(item->Tool());
        }
    }
    SynchroniseToolIndex();
}

// Covers a cloud document being shown while a local-only tool is already selected;
// OnSelectedToolChosen covers choosing such a tool afterwards.
void ToolbarViewModel::OnDisplayChanged(const QString& name)
{
    if (name != QLatin1String("DocumentHost") || !_selectedTool || !IsCloudShown())
        return;
    if (!KestrovaExtensions::IsToolLocalOnly(_selectedTool->Tool()->Type()))
        return;
    SetValue(_disabledTool, _selectedTool, "DisabledTool");
    SetTooltip(ToolbarTooltipType::DisabledTool);
    // Set before the selection changes, so that the reaction to the first static tool keeps the
    // DisabledTool tip. The canvas's current tool is no fallback here, since it would normally be
    // the very tool being refused.
    _isTooltipDebounce = true;
    SetSelectedTool(FirstStaticTool());
}

// Edits the bound list in place instead of clearing it: items that no longer match are removed,
// then missing matches are added. Items that match before and after stay put, so bound views hear
// only about the differences. The removal runs backwards to keep the remaining indexes valid.
void ToolbarViewModel::FilterTools()
{
    std::vector<ToolItem> matching;
    for (const auto& item : _allTools) {
        if (IsToolFiltered(*item->Tool()))
            matching.push_back(item);
    }
    for (int i = _filteredTools.Count() - 1; i >= 0; --i) {
        if (std::find(matching.begin(), matching.end(), _filteredTools[i]) == matching.end())
            _filteredTools.RemoveAt(i);
    }
    for (const auto& item : matching) {
        if (!_filteredTools.Contains(item))
            _filteredTools.Add(item);
    }
}

// An empty search accepts every tool. Otherwise one localized candidate containing the text, in
// any letter case, is enough: a search for "LINE" accepts a candidate "Polyline".
bool ToolbarViewModel::IsToolFiltered(const KvPdfTool& tool) const
{
    if (_searchResults.isEmpty())
        return true;
    // Qualified from the global namespace because a class of the same name in the canvas tools
    // model is also used in this code, in SetIsEditToolOpen.
    for (const QString& candidate : ::Kestrova::KvPdfToolTypeExtensions::GetLocalizedSearchCandidates(tool.Type()).Enumerate()) {
        if (candidate.contains(_searchResults, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The guard is released first, so work already posted and callbacks held by items or services find
// the toolbar gone before the connections and child view models are taken down.
void ToolbarViewModel::Dispose()
{
    if (_uiGuard.IsReleased())
        return;
    _uiGuard.Release();
    for (auto& connection : _connections)
        connection.Disconnect();
    _connections.clear();
    if (_toolbarEditViewModel)
        _toolbarEditViewModel->Dispose();
    if (_opaqueSelection)
        _opaqueSelection->Dispose();
}

// Maps property names to members for QML. The table is built on the first call and shared by all
// toolbars, so its accessors take the view model as a parameter and capture nothing. An absent
// Tooltip is given as an invalid QVariant, which keeps it distinct from every enumeration value.
const Shared::Foundation::Qml::BindingTable<ToolbarViewModel>& ToolbarViewModel::Bindings()
{
    using VM = ToolbarViewModel;
    using Table = Shared::Foundation::Qml::BindingTable<VM>;
    static const Table table = [] {
        auto t = Table()
                     .List("Tools", [](const VM& vm) -> const ToolItems& { return vm.Tools(); })
                     .List("StaticTools", &VM::StaticTools)
                     .List("FilteredTools", &VM::FilteredTools)
                     .Property("GroupedTools",
                               [](const VM& vm) {
                                   QVariantList groups;
                                   for (const auto& group : vm.GroupedTools()) {
                                       QVariantList items;
                                       for (const auto& item : group)
                                           items.append(QVariant::fromValue(item));
                                       // Wrapped in a QVariant on purpose: appending the bare list
                                       // would splice its items into groups and lose the division
                                       // into four.
                                       groups.append(QVariant(items));
                                   }
                                   return groups;
                               })
                     .Property(
                         "SelectedTools",
                         [](const VM& vm) {
                             QVariantList items;
                             for (const auto& item : vm.SelectedTools())
                                 items.append(QVariant::fromValue(item));
                             return items;
                         },
                         [](VM& vm, const QVariantList& items) {
                             std::vector<ToolItem> tools;
                             for (const QVariant& item : items) {
                                 // Entries coming from QML may be wrapped, so they are unwrapped
                                 // first. Whatever does not then yield a tool item is dropped, and
                                 // the stored selection can be shorter than the list passed in.
                                 const QVariant unwrapped = Shared::Foundation::Qml::ViewModelBridge::Unwrap(item);
                                 if (auto tool = unwrapped.value<ToolItem>())
                                     tools.push_back(std::move(tool));
                             }
                             vm.SetSelectedTools(std::move(tools));
                         })
                     .ViewModel("SelectedTool", &VM::SelectedTool)
                     .ViewModel("DisabledTool", &VM::DisabledTool)
                     .Property("Tooltip", [](const VM& vm) { return vm.Tooltip() ? QVariant(static_cast<int>(*vm.Tooltip())) : QVariant(); })
                     .Property("IsToolTipVisible", &VM::IsToolTipVisible)
                     .Property("SearchResults", &VM::SearchResults, [](VM& vm, const QString& text) { vm.SetSearchResults(text); })
                     .Property("FlyoutTitle", &VM::FlyoutTitle)
                     .Property("IsAddToolOpen", &VM::IsAddToolOpen, &VM::SetIsAddToolOpen)
                     .Property("IsEditToolSelected", &VM::IsEditToolSelected, &VM::SetIsEditToolSelected)
                     .Property("IsEditToolOpen", &VM::IsEditToolOpen)
                     .Property("IsFlyoutOpen", &VM::IsFlyoutOpen)
                     .Property("IsChangeTool", &VM::IsChangeTool)
                     .Property("ToolbarDockState", [](const VM& vm) { return static_cast<int>(vm.GetToolbarDockState()); })
                     .Property("IsDocked", &VM::IsDocked)
                     .Property("IsHorizontalOrientation", &VM::IsHorizontalOrientation)
                     .Property("IsVerticalOrientation", &VM::IsVerticalOrientation)
                     .Property("IsEnabled", &VM::IsEnabled)
                     .Property("IsDragging", &VM::IsDragging, &VM::SetIsDragging)
                     .ViewModel("ToolbarEditViewModel", &VM::GetToolbarEditViewModel)
                     .Command("AddToolsCommand", &VM::AddToolsCommand)
                     .Command("EditToolCommand", &VM::EditToolCommand)
                     .Command("CancelChangeCommand", &VM::CancelChangeCommand)
                     .Command("CloseCommand", &VM::CloseCommand)
                     .Command("RepeatedUseDontShowCommand", &VM::RepeatedUseDontShowCommand)
                     .Command("SnapshotTooltipDontShowCommand", &VM::SnapshotTooltipDontShowCommand)
                     .Command("SoundTooltipDontShowCommand", &VM::SoundTooltipDontShowCommand)
                     .Command("AddSingleToolCommand", &VM::AddSingleToolCommand)
                     .Command("FeatureWantedCommand", &VM::FeatureWantedCommand);
        // The four group flags are registered in a loop, which works because their getters share
        // one member-pointer type and their setters another; a flag with a different signature
        // would need its own call.
        for (auto [name, flag, setter] :
             {std::tuple{"IsDrawSelected", &VM::IsDrawSelected, &VM::SetIsDrawSelected},
              std::tuple{"IsInsertSelected", &VM::IsInsertSelected, &VM::SetIsInsertSelected},
              std::tuple{"IsMeasureSelected", &VM::IsMeasureSelected, &VM::SetIsMeasureSelected},
              std::tuple{"IsSelectSelected", &VM::IsSelectSelected, &VM::SetIsSelectSelected}})
            std::move(t).Property(QString::fromLatin1(name), flag, setter);
        return t;
    }();
    return table;
}

} // namespace Kestrova::Views::Toolbar
