/*
 * Keeps the bar's state in step with the canvas, the window chrome and the workspace operations,
 * and offers it to markup through a binding table. Changes in those three come in as property
 * names, which the handlers turn into cached values set with SetValue. The view model also listens
 * to its own PropertyChanged, so that one cached value can drive another or be written back to the
 * canvas. The commands run the other way, from the bar to the operations, the chrome, the canvas
 * or the drawer flag.
 */
#include "Kv.App/Views/UtilityBar/UtilityBarViewModel.h"

#include "Kv.App/Views/Workspace/WorkspaceOperationsViewItem.h"
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"

#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <algorithm>

namespace Kestrova::Views::UtilityBar {

namespace {
using Shared::Canvas::Model::UI::State::EditMode;
using Enumerations::ChromeItemVisualState;
using Enumerations::UtilityFeaturesDisplayLocation;
} // namespace

UtilityBarViewModel::UtilityBarViewModel(std::shared_ptr<ICanvasModelUI> canvasModelUI,
                                         std::shared_ptr<AppData::Chrome::AppChromeState> appModelChrome,
                                         std::shared_ptr<Workspace::WorkspaceOperationsViewItem> workspaceOperations,
                                         std::shared_ptr<Workspace::WorkspaceViewModel> workspaceViewModel)
    : _canvas(std::move(canvasModelUI))
    , _chrome(std::move(appModelChrome))
    , _operations(std::move(workspaceOperations))
    , _workspace(std::move(workspaceViewModel))
{
    using Shared::Diagnostics::Guard;
    // The checks follow the constructor's use, not its parameter order: with both the canvas and
    // the operations null, the exception names workspaceOperations. They come before the first
    // dereference below.
    Guard::IsNotNull(_operations, "workspaceOperations");
    Guard::IsNotNull(_workspace, "workspaceViewModel");
    Guard::IsNotNull(_canvas, "canvasModelUI");
    Guard::IsNotNull(_chrome, "appModelChrome");

    // The operations as they stand now: later changes do not reach the bar.
    const auto& ops = *_operations;
    // Appends one command. The order of the calls below is a contract with the header, whose
    // accessors pick commands by fixed index: the first call is index 0, FloatUtilitiesCommand,
    // and the eleventh is index 10, ToggleSnappingCommand. A command inserted in between shifts
    // all that follow it.
    auto add = [this](std::function<void()> run, std::function<bool()> can = {}) {
        _commands.push_back(can ? std::make_unique<Command>(std::move(run), std::move(can))
                                : std::make_unique<Command>(std::move(run)));
    };
    add([this] { _chrome->SetUtilityDisplayLocation(UtilityFeaturesDisplayLocation::FloatingOverlays); });
    add(ops.DoUndo(), ops.CanUndo());
    add(ops.DoRedo(), ops.CanRedo());
    add(ops.DoHistoryBack());
    add(ops.DoHistoryForward());
    // The page tests ask the operations item each time instead of keeping a copy of its answer.
    // They hold it weakly, and once it is gone they answer false, which disables the command.
    std::weak_ptr<Workspace::WorkspaceOperationsViewItem> weak = _operations;
    add(ops.DoPagePrevious(), [weak] {
        auto live = weak.lock();
        return live && live->CanPagePrevious();
    });
    add(ops.DoPageNext(), [weak] {
        auto live = weak.lock();
        return live && live->CanPageNext();
    });
    add(ops.DoShowPageManager());
    add([this] { SetIsDrawerOpen(true); });
    add([this] { SetIsDrawerOpen(false); });
    // Only the canvas is written here. The bar's own flag follows when the canvas reports
    // IsSnappingEnabled, so the canvas stays the one source of the value.
    add([this] { _canvas->SetIsSnappingEnabled(!_canvas->IsSnappingEnabled()); });

    _connections.push_back(_canvas->PropertyChanged.Subscribe([this](const QString& name) { OnCanvasChanged(name); }));
    _connections.push_back(_chrome->PropertyChanged.Subscribe([this](const QString& name) { OnChromeChanged(name); }));
    // The undo and redo tests depend on state outside this class, so the commands have to be told
    // when to ask them again.
    _connections.push_back(_operations->RefreshUndoRedo.Subscribe([this](auto*) {
        UndoCommand().Refresh();
        RedoCommand().Refresh();
    }));
    _connections.push_back(_operations->RefreshPageNavigation.Subscribe([this](auto*) {
        PagePreviousCommand().Refresh();
        PageNextCommand().Refresh();
    }));
    _connections.push_back(_operations->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"PageCount")
            SynchroniseOfPageCountText();
    }));
    // Subscribed before the first synchronisation below, so that a change of full screen
    // availability made there already passes through OnOwnPropertyChanged.
    _connections.push_back(PropertyChanged.Subscribe([this](const QString& name) { OnOwnPropertyChanged(name); }));

    // The subscriptions report later changes only, so the starting values are read once here. The
    // separators come after the full screen flag because they are computed from it, and they are
    // set directly in case that flag keeps its initial false.
    SynchroniseOfPageCountText();
    SynchroniseIsFullScreenToggleAvailable();
    SynchroniseSeparators();
    SynchroniseIsSnappingEnabled();
}

UtilityBarViewModel::~UtilityBarViewModel() = default;

// The page input counts as being edited here only while the utilities are shown in the bar. With
// the canvas in PageIndicator mode and the location at UtilityBar the flag becomes true; with the
// location at FloatingOverlays it becomes false. The location is read when the mode changes.
void UtilityBarViewModel::OnCanvasChanged(const QString& name)
{
    if (name == u"ActiveEditMode")
        SetIsEditModePageIndicator(_chrome->UtilityDisplayLocation() == UtilityFeaturesDisplayLocation::UtilityBar &&
                                   _canvas->ActiveEditMode() == EditMode::PageIndicator);
    if (name == u"IsSnappingEnabled")
        SynchroniseIsSnappingEnabled();
}

void UtilityBarViewModel::OnChromeChanged(const QString& name)
{
    if (name == u"TitleBarState")
        SynchroniseIsFullScreenToggleAvailable();
}

// Handles what follows from the bar's own values. The separators are recomputed when either of
// their two inputs changes, and the edit flag is carried to the canvas, which closes the circle
// with OnCanvasChanged: true sets PageIndicator, false sets None.
void UtilityBarViewModel::OnOwnPropertyChanged(const QString& name)
{
    if (name == u"IsFullScreenToggleAvailable" || name == u"IsDrawerOpen")
        SynchroniseSeparators();
    else if (name == u"IsEditModePageIndicator")
        _canvas->SetActiveEditMode(_isEditModePageIndicator ? EditMode::PageIndicator : EditMode::None);
}

void UtilityBarViewModel::SynchroniseOfPageCountText()
{
    // The page count is passed as the argument of the localized text, so the text has to be made
    // anew whenever PageCount changes.
    SetValue(_ofPageCountText,
             Shared::Services::Localization::Localizer::LocalizeByKeyOrDefaultRaw(QStringLiteral("OfPageCountText"),
                                                                                  _operations->PageCount()),
             "OfPageCountText");
}

void UtilityBarViewModel::SynchroniseIsFullScreenToggleAvailable()
{
    // Every title bar state other than Docked makes the toggle available.
    SetValue(_isFullScreenToggleAvailable, _chrome->TitleBarState() != ChromeItemVisualState::Docked,
             "IsFullScreenToggleAvailable");
}

// One separator needs both inputs, the other needs either. With the toggle available and the
// drawer closed, the full screen separator is hidden and the undo and redo separator shows; with
// both false, both are hidden; with both true, both show.
void UtilityBarViewModel::SynchroniseSeparators()
{
    SetValue(_isFullScreenToggleSeparatorVisible, _isFullScreenToggleAvailable && _isDrawerOpen,
             "IsFullScreenToggleSeparatorVisible");
    SetValue(_isUndoRedoSeparatorVisible, _isFullScreenToggleAvailable || _isDrawerOpen, "IsUndoRedoSeparatorVisible");
}

void UtilityBarViewModel::SynchroniseIsSnappingEnabled()
{
    SetValue(_isSnappingEnabled, _canvas->IsSnappingEnabled(), "IsSnappingEnabled");
}

namespace {
using Shared::Foundation::Qml::BindingTable;

// The workspace's page and window state as the bar shows it.
const BindingTable<Workspace::WorkspaceOperationsViewItem>& OperationsBindings()
{
    using O = Workspace::WorkspaceOperationsViewItem;
    // A typed page number is clamped before it is set: in a document of 12 pages, 40 becomes 12
    // and 0 becomes 1. The test for at least one page has to come first, because std::clamp is
    // undefined when its upper bound is below its lower one, as with a count of 0.
    static const auto table = BindingTable<O>()
                                  .Property("PageCount", &O::PageCount)
                                  .Property("ActivePageNumber", &O::ActivePageNumber,
                                            [](O& o, int32_t typed) {
                                                // Within the document; nothing without pages.
                                                if (o.PageCount() >= 1)
                                                    o.SetActivePageNumber(std::clamp(typed, 1, o.PageCount()));
                                            })
                                  .Property("IsTouchAvailable", &O::IsTouchAvailable)
                                  .Property("IsAnnotatingWithTouchActive", &O::IsAnnotatingWithTouchActive)
                                  .Property("IsFullScreenMode", &O::IsFullScreenMode)
                                  .Property("IsHistoryBackAvailable", &O::IsHistoryBackAvailable)
                                  .Property("IsHistoryForwardAvailable", &O::IsHistoryForwardAvailable)
                                  .Command("ToggleFullScreenCommand", &O::ToggleFullScreenCommand)
                                  .Command("ToggleAnnotatingWithTouchCommand", &O::ToggleAnnotatingWithTouchCommand);
    return table;
}
} // namespace

const BindingTable<UtilityBarViewModel>& UtilityBarViewModel::Bindings()
{
    using M = UtilityBarViewModel;
    // Built on the first call and shared by all instances. Properties given without a setter, such
    // as IsDrawerOpen, are for reading; markup changes the drawer through the expand and collapse
    // commands.
    static const auto table =
        BindingTable<M>()
            .Property("OfPageCountText", &M::OfPageCountText)
            .Property("IsEditModePageIndicator", &M::IsEditModePageIndicator, &M::SetIsEditModePageIndicator)
            .Property("IsDrawerOpen", &M::IsDrawerOpen)
            .Property("IsFullScreenToggleAvailable", &M::IsFullScreenToggleAvailable)
            .Property("IsUndoRedoSeparatorVisible", &M::IsUndoRedoSeparatorVisible)
            .Property("IsFullScreenToggleSeparatorVisible", &M::IsFullScreenToggleSeparatorVisible)
            .Property("IsSnappingEnabled", &M::IsSnappingEnabled)
            .ViewModel("WorkspaceOperations",
                       [](const M& m) -> Shared::Foundation::Qml::BoundViewModel {
                           // The operations item is described by hand with the table above. The
                           // casts are made from the typed pointer, since the address of a base
                           // class part can differ from that of the whole object. The address of
                           // the entries stays valid because that table is static.
                           const auto& item = m.WorkspaceOperations();
                           return {item, static_cast<void*>(item.get()),
                                   static_cast<Shared::Foundation::INotifyPropertyChanged*>(item.get()),
                                   &OperationsBindings().Entries(), QVariant::fromValue(item)};
                       })
            .ViewModel("WorkspaceViewModel", [](const M& m) { return m.WorkspaceViewModel(); })
            .Command("FloatUtilitiesCommand", &M::FloatUtilitiesCommand)
            .Command("UndoCommand", &M::UndoCommand)
            .Command("RedoCommand", &M::RedoCommand)
            .Command("HistoryBackCommand", &M::HistoryBackCommand)
            .Command("HistoryForwardCommand", &M::HistoryForwardCommand)
            .Command("PagePreviousCommand", &M::PagePreviousCommand)
            .Command("PageNextCommand", &M::PageNextCommand)
            .Command("ShowPageManagerCommand", &M::ShowPageManagerCommand)
            .Command("ExpandDrawerCommand", &M::ExpandDrawerCommand)
            .Command("CollapseDrawerCommand", &M::CollapseDrawerCommand)
            .Command("ToggleSnappingCommand", &M::ToggleSnappingCommand);
    return table;
}

} // namespace Kestrova::Views::UtilityBar
