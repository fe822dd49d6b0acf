// The workspace's window side: what other parts of the application reach it
// through, full screen, the tool selector and the canvas's edit mode with the
// shortcut contexts they switch, the status views of online and migrating
// documents and the displayed tab's long operation.
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.Cloud/Services/IDownloadService.h"
#include "Kv.App/Services/Contracts/IOperatingSystemInfo.h"
#include "Kv.App/Services/DocumentHost.h"
#include "Kv.App/Services/DocumentOperationManager.h"
#include "Kv.App/Services/IIocInstanceRegistrationService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/ILoginService.h"
#include "Kv.App/Services/IManagedLightDismissService.h"
#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/WindowManagement/ApplicationWindowFacade.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"
#include "Kv.App/Views/Workspace/DocumentStatusViewModels.h"
#include "Kv.App/Views/Workspace/ForceDocumentDetailSaveSuspendingTask.h"
#include "Kv.App/Views/Workspace/WorkspaceChromePart.h"
#include "Kv.App/Views/Workspace/WorkspaceShortcutActions.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Keyboard/IKeyboardShortcutManager.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Workspace {

namespace {

using Enumerations::ToolSelectorType;
using Enumerations::ToolsDrawerState;
using Shared::Canvas::Model::UI::State::EditMode;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::FireAndForget;

// The modes that put the workspace into selection mode. PageIndicator and ZoomLevel are edit modes
// too, but they neither start nor end a selection.
bool IsSelectionEditMode(EditMode mode)
{
    return mode == EditMode::PageSelection || mode == EditMode::AreaSelection;
}

bool ShowsRadialMenu(ToolSelectorType selector)
{
    return selector == ToolSelectorType::RadialMenu || selector == ToolSelectorType::RadialMenuAndToolbar;
}

} // namespace

// The order matters. The services are stored first because the steps below read them, and the
// operations item is made before ConnectWindowState, which subscribes to it. The workspace must
// already be owned by a shared pointer: the handlers made here take weak_from_this, which would
// otherwise be empty and turn them into calls that do nothing.
void WorkspaceViewModel::SetWindowServices(WorkspaceWindowServices services)
{
    _windowServices = std::move(services);
    MakeChromePart();
    MakeUploadSharePart();
    if (_statusViewModels.Unavailable && _windowServices.Login)
        _statusViewModels.Unavailable->SetLoginService(_windowServices.Login);
    // A help action that is already set is kept. The one made here holds the navigation service
    // weakly, so it does nothing once that service has gone.
    if (!_showHelp && _commandServices.Navigation) {
        _showHelp = [navigation = std::weak_ptr(_commandServices.Navigation)] {
            if (auto service = navigation.lock())
                FireAndForget(service->ShowHelp(), QStringLiteral("Unable to open the support centre"));
        };
    }
    MakeOperationsItem();
    ConnectWindowState();
    RegisterSuspendingTask();
    FollowSignedInUser();
}

void WorkspaceViewModel::RegisterSuspendingTask()
{
    // Registers at most once, however often the window services are set. Without a manager the
    // flag stays false, so a later call that brings one can still register.
    if (_isSuspendingTaskRegistered || !_windowServices.SuspendingTasks)
        return;
    // The manager outlives the window: the task holds the workspace weakly.
    _windowServices.SuspendingTasks->RegisterTask(std::make_shared<ForceDocumentDetailSaveSuspendingTask>(
        [weak = weak_from_this()]() -> std::shared_ptr<IDocumentViewModel> {
            auto self = weak.lock();
            // The document is looked up when the task asks for it, not when it is registered, so
            // the task gets the one shown at that time, or null once the workspace has gone.
            return self ? self->DocumentVM() : nullptr;
        },
        _services.UIThread));
    _isSuspendingTaskRegistered = true;
}

void WorkspaceViewModel::ExportUserMarkup()
{
    DoLightDismiss();
    // This overload exports the shown document and does not wait for the modal. The one below
    // takes a document by id and completes when the modal's task does.
    if (_windowServices.Modals && _contextDoc)
        FireAndForget(_windowServices.Modals->ShowExportUserMarkupModal(_contextDoc),
                      QStringLiteral("Unable to show the markup export"));
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::ExportUserMarkup(QUuid docId)
{
    // Held in the coroutine's frame, so the workspace lives until the modal's task has completed,
    // even if its other owners let go meanwhile.
    auto self = shared_from_this();
    DoLightDismiss();
    const auto modals = _windowServices.Modals;
    const auto doc = LoadedDoc(docId);
    if (!modals)
        co_return;
    auto showing = modals->ShowExportUserMarkupModal(doc);
    co_await std::move(showing);
}

void WorkspaceViewModel::MakeOperationsItem()
{
    // Dropped before the checks, so a missing service leaves no item at all rather than one built
    // from earlier services. Full screen then goes directly to the window facade.
    _operationsItem.reset();
    const auto& facade = _windowServices.WindowFacade;
    if (!facade || !_windowServices.OperatingSystemInfo || !_commandServices.Settings || !_commandServices.CanvasModel)
        return;
    _operationsItem = std::make_shared<WorkspaceOperationsViewItem>(
        _windowServices.OperatingSystemInfo, _services.DocumentHostDisplay, facade, _services.UIThread,
        _commandServices.CanvasModel, _commandServices.Settings, Operations());
    // The new item has not seen earlier zoom changes, so it is given the current scale before it
    // is registered for others to use.
    _operationsItem->SetViewerScale(_viewerScale);
    if (_windowServices.InstanceRegistration)
        _windowServices.InstanceRegistration->RegisterMasterWorkspaceOperations(_operationsItem);
}

// Every handler may be called on any thread and while the workspace goes:
// each holds a weak reference and does its work on the UI thread.
void WorkspaceViewModel::ConnectWindowState()
{
    // SetWindowServices may run again, so the connections to the earlier services are let go
    // before new ones are made.
    _windowStateConnections.clear();
    // Turns a member function into work for the UI thread. The weak reference is locked inside the
    // queued work, not when the event arrives, because the workspace may go between the two.
    const auto onUIThread = [weak = weak_from_this(),
                             ui = _services.UIThread](void (WorkspaceViewModel::*synchronise)()) {
        ui->Invoke([weak, synchronise] {
            if (auto self = weak.lock())
                (self.get()->*synchronise)();
        }, false);
    };
    // For properties the workspace reads from elsewhere and does not store: there is no field to
    // update, only listeners to tell.
    const auto announce = [weak = weak_from_this(), ui = _services.UIThread](const char* property) {
        ui->Invoke([weak, property] {
            if (auto self = weak.lock())
                self->NotifyPropertyChanged(property);
        }, false);
    };
    if (const auto& ui = _commandServices.AppModelUI) {
        _windowStateConnections.push_back(ui->PropertyChanged.Subscribe([onUIThread](const QString& name) {
            // The tab stop depends on the selector too: both follow either.
            if (name.isEmpty() || name == u"ActiveToolSelector" || name == u"ToolsDrawerState")
                onUIThread(&WorkspaceViewModel::SetActiveToolSelector);
        }));
    }
    if (const auto& canvas = _commandServices.CanvasModel) {
        // The canvas may change its edit mode by itself or because a setter here wrote to it. Both
        // arrive here, so selection mode is entered and left in one place.
        _windowStateConnections.push_back(canvas->PropertyChanged.Subscribe([onUIThread](const QString& name) {
            if (name.isEmpty() || name == u"ActiveEditMode")
                onUIThread(&WorkspaceViewModel::OnCanvasEditModeChanged);
        }));
    }
    if (const auto& chrome = _commandServices.ChromeState) {
        // The page indicator's edit flag is off while the utilities are on the bar.
        _windowStateConnections.push_back(chrome->PropertyChanged.Subscribe(
            [weak = weak_from_this(), ui = _services.UIThread](const QString& name) {
            // An empty name stands for a change of everything, so it sets both flags. A change of
            // TitleBarState sets only the second, and the edit mode values are then left alone.
            const bool utilities = name.isEmpty() || name == u"UtilityDisplayLocation";
            const bool flags = name.isEmpty() || name == u"TitleBarState" || name == u"ChromeRevealStrategy" ||
                               name == u"IsProximityShowAvailable";
            // Other properties are dropped here, before any work is queued for the UI thread.
            if (!utilities && !flags)
                return;
            ui->Invoke([weak, utilities, flags] {
                auto self = weak.lock();
                if (!self)
                    return;
                if (utilities) {
                    // The location comes first because the edit mode values are worked out from
                    // it. In the other order the page indicator's flag would follow the old
                    // location.
                    self->SynchroniseIsUtilityDisplayLocationOnUtilityBar();
                    self->SynchroniseEditModePropertyValues();
                }
                if (flags)
                    self->SynchroniseChromeFromState();
            }, false);
        }));
    }
    if (const auto& cloud = _windowServices.CloudState) {
        // A cloud tab's "sign in" view goes when someone signs in, and
        // comes when the user signs out.
        _windowStateConnections.push_back(cloud->PropertyChanged.Subscribe([onUIThread](const QString& name) {
            if (name.isEmpty() || name == u"User" || name == u"HasCachedUser")
                onUIThread(&WorkspaceViewModel::SynchroniseDocumentStatusFlags);
        }));
    }
    if (const auto& facade = _windowServices.WindowFacade) {
        // IsFullScreenMode reads its value from the facade or the operations item, so a change in
        // either only has to be announced.
        _windowStateConnections.push_back(
            facade->IsFullScreenMode().PropertyChanged.Subscribe([announce](const QString&) { announce("IsFullScreenMode"); }));
        // The facade tells when the window is (probably) maximised.
        _windowStateConnections.push_back(
            facade->IsWindowProbablyMaximised().PropertyChanged.Subscribe([weak = weak_from_this()](const QString&) {
            if (auto self = weak.lock())
                self->SynchroniseChromeFromState();
        }));
    }
    // When there is an item, IsFullScreenMode answers from it and not from the facade, so its own
    // changes must be announced as well.
    if (_operationsItem) {
        _windowStateConnections.push_back(_operationsItem->PropertyChanged.Subscribe([announce](const QString& name) {
            if (name == u"IsFullScreenMode")
                announce("IsFullScreenMode");
        }));
    }
    if (const auto& settings = _commandServices.Settings) {
        _windowStateConnections.push_back(settings->PropertyChanged.Subscribe(
            [weak = weak_from_this(), ui = _services.UIThread](const QString& name) {
            if (name != QLatin1String(AppData::Settings::Keys::DisplayUndoRedo.Property))
                return;
            ui->Invoke([weak] {
                auto self = weak.lock();
                if (!self)
                    return;
                // Announcing refreshes the undo and redo commands too.
                self->NotifyPropertyChanged("IsUndoRedoEnabled");
                // The operations item has its own undo and redo to refresh; the workspace's
                // announcement does not stand in for that.
                if (self->_operationsItem)
                    self->_operationsItem->FireRefreshUndoRedo();
            }, true);
        }));
    }
    // Subscriptions tell only of later changes, so the current values are fetched once here. Doing
    // it after connecting means that a change made in between is not missed.
    SetActiveToolSelector();
    SynchroniseEditModePropertyValues();
    SynchroniseDocumentStatusFlags();
    SynchroniseChromeFromState();
}

void WorkspaceViewModel::SynchroniseChromeFromState()
{
    const auto& chrome = _commandServices.ChromeState;
    if (!chrome)
        return;
    const auto& window = _windowServices.WindowFacade;
    // Without a window facade the window counts as not maximised.
    const bool maximised = window && window->IsWindowProbablyMaximised().Value();
    SetProperty(_isWindowProbablyMaximised, maximised, "IsWindowProbablyMaximised");
    SetProperty(_isProximityShowAvailable, chrome->IsProximityShowAvailable(), "IsProximityShowAvailable");
    // Runs after the two properties above because it is passed the stored
    // _isProximityShowAvailable, which must already hold the new value.
    SynchroniseChromeProperties(chrome->ChromeRevealStrategy(), maximised, _isProximityShowAvailable,
                                chrome->TitleBarState());
}

void WorkspaceViewModel::InitialiseWindowState()
{
    const auto& chrome = _commandServices.ChromeState;
    // Compact gives false and any other strategy gives true. Without a chrome state the answer is
    // false as well.
    SetProperty(_chromeStrategyAtAppStartIsStandard,
                chrome && chrome->ChromeRevealStrategy() != Enumerations::ChromeRevealStrategy::Compact,
                "ChromeStrategyAtAppStartIsStandardSystem");
    SetActiveToolSelector();
}

// The chrome's operations that this side of the workspace runs.
void WorkspaceViewModel::AddWindowOperations(WorkspaceOperations& operations)
{
    const auto weak = weak_from_this();
    // Builds an operation from a member function without arguments. Each operation holds the
    // workspace weakly and does nothing once it has gone.
    const auto run = [weak](void (WorkspaceViewModel::*member)()) {
        return [weak, member] {
            if (auto self = weak.lock())
                (self.get()->*member)();
        };
    };
    operations.DoActionPrerequisites = run(&WorkspaceViewModel::DoLightDismiss);
    operations.DoToggleToolbar = run(&WorkspaceViewModel::DoToggleToolbar);
    operations.DoHistoryBack = run(&WorkspaceViewModel::DoHistoryBack);
    operations.DoHistoryForward = run(&WorkspaceViewModel::DoHistoryForward);
    operations.DoShowWhatsNew = run(&WorkspaceViewModel::DoShowWhatsNew);
    operations.DoShowKeyboardShortcuts = run(&WorkspaceViewModel::DoShowKeyboardShortcuts);
    // DoShowSettings is overloaded, and the cast names the form without arguments, which is the
    // one run accepts.
    operations.DoShowSettings = run(static_cast<void (WorkspaceViewModel::*)()>(&WorkspaceViewModel::DoShowSettings));
    // The chrome does not wait: a failed sign-in reaches the unhandled failures.
    operations.DoLogin = [weak] {
        if (auto self = weak.lock())
            FireAndForget(self->DoLogin(), QStringLiteral("Unable to sign in"));
    };
    operations.DoLogout = [weak] {
        if (auto self = weak.lock())
            FireAndForget(self->DoLogout(), QStringLiteral("Unable to sign out"));
    };
    operations.DoCreateAccount = [weak] {
        if (auto self = weak.lock())
            FireAndForget(self->DoCreateAccount(), QStringLiteral("Unable to create an account"));
    };
    operations.DoManageUserProfile = [weak] {
        if (auto self = weak.lock())
            FireAndForget(self->DoManageUserProfile(), QStringLiteral("Unable to show the account"));
    };
    operations.DoMarkReadOnlyMenuShown = [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        // The menu's appearance dismisses light popups even with no document open. The mark that
        // the user has been told is set only when there is a document to carry it.
        self->DoLightDismiss();
        if (self->_documentVM)
            self->_documentVM->SetUserNotifiedDocIsReadOnly(true);
    };
    operations.DoSelectAnnotation = [weak](WorkspaceAnnotation annotation) {
        auto self = weak.lock();
        if (self && self->_documentVM)
            self->_documentVM->GotoAnnotation(annotation);
    };
}

// An edit of the shown document may change what undo and redo can do.
Shared::Types::Framework::EventConnection WorkspaceViewModel::SubscribeDocumentData(ContextDoc& doc)
{
    // The connection is handed to the caller, who decides how long the document is followed. The
    // handler holds the workspace weakly and moves to the UI thread before it touches the
    // commands.
    return doc.DocDataChanged.Subscribe([weak = weak_from_this(), ui = _services.UIThread] {
        ui->Invoke([weak] {
            auto self = weak.lock();
            if (!self)
                return;
            self->CommandUndo.Refresh();
            self->CommandRedo.Refresh();
            if (self->_operationsItem)
                self->_operationsItem->FireRefreshUndoRedo();
        }, false);
    });
}

void WorkspaceViewModel::DoPageNext()
{
    // The neighbouring number is asked for without clamping, here and in DoPagePrevious: an active
    // page number of 1 makes the latter ask for 0. The range is left to the method called.
    SetActiveDocumentActivePageNumber(_activePageNumber + 1);
}

void WorkspaceViewModel::DoPagePrevious()
{
    SetActiveDocumentActivePageNumber(_activePageNumber - 1);
}

bool WorkspaceViewModel::IsUndoRedoEnabled() const
{
    const auto& settings = _commandServices.Settings;
    // Undo and redo count as enabled when there are no settings to say otherwise.
    return !settings || settings->Get(AppData::Settings::Keys::DisplayUndoRedo);
}

// IMain and the small commands

void WorkspaceViewModel::DoShowWorkspace()
{
    // Each call undoes one layer and stops there. With an overlay open and a cut pending, the
    // first call closes the overlay, the second clears the cut and the third selects the pan tool.
    // Light popups are dismissed on every call and do not count as a layer.
    if (_commandServices.LightDismiss)
        _commandServices.LightDismiss->DoLightDismiss();
    // The first way back from the page manager is to the document.
    if (CloseOverlay())
        return;
    // A pending cut is cancelled before the tool changes.
    if (const auto& clipboard = _windowServices.Clipboard) {
        // A null or an empty cut counts as none, and the call goes on to the pan tool.
        if (const auto cut = clipboard->CutElements(); cut && !cut->isEmpty()) {
            clipboard->Clear();
            return;
        }
    }
    const auto& canvas = _commandServices.CanvasModel;
    if (!canvas)
        return;
    if (auto pan = PanTool())
        canvas->SetCurrentTool(std::move(pan));
}

void WorkspaceViewModel::SelectFavouriteTool(int index)
{
    const auto& canvas = _commandServices.CanvasModel;
    const auto& tools = _commandServices.ToolsState;
    // The index counts from zero: with five favourites 0 to 4 are accepted, and anything else is
    // ignored.
    if (!canvas || !tools || index < 0 || index >= tools->FavouriteTools().Count())
        return;
    const auto tool = tools->FavouriteTools().At(index);
    if (!tool)
        return;
    // Choosing the favourite already in use switches to pan instead. The tools are compared with
    // Equals, not by pointer, so an equal copy counts as the same tool. If that favourite is
    // itself a pan tool, the toggle goes back to the previous tool.
    if (const auto current = canvas->CurrentTool(); current && tool->Equals(*current)) {
        DoTogglePanTool();
        return;
    }
    canvas->SetCurrentTool(tool);
}

void WorkspaceViewModel::SelectSpecificTool(Shared::Canvas::Tools::Model::KvPdfToolType type)
{
    const auto& canvas = _commandServices.CanvasModel;
    const auto& tools = _commandServices.ToolsState;
    if (!canvas || !tools)
        return;
    const auto ofType = [type](const auto& tool) { return tool && tool->Type() == type; };
    // Favourites are searched before the full set, so a favourite of this type is preferred to
    // another tool of the same type. In each list the first match is taken.
    for (const auto& tool : tools->FavouriteTools()) {
        if (ofType(tool)) {
            canvas->SetCurrentTool(tool);
            return;
        }
    }
    // If nothing matches here either, the current tool stays.
    for (const auto& tool : tools->AllTools()) {
        if (ofType(tool)) {
            canvas->SetCurrentTool(tool);
            return;
        }
    }
}

// Full screen: the window's chrome item asks the window (a refusal puts the
// flag back); without one the window is asked directly.

bool WorkspaceViewModel::IsFullScreenMode() const
{
    // The item's flag goes before the window's value, in step with DoToggleFullscreen, which also
    // turns to the item first.
    if (_operationsItem)
        return _operationsItem->IsFullScreenMode();
    return _windowServices.WindowFacade && _windowServices.WindowFacade->IsFullScreenMode().Value();
}

void WorkspaceViewModel::DoToggleFullscreen()
{
    if (_operationsItem) {
        _operationsItem->DoToggleFullScreen();
        return;
    }
    const auto& facade = _windowServices.WindowFacade;
    if (!facade)
        return;
    // Leaving full screen is a plain call, while entering is a task that can fail. Nobody waits
    // for that task here, so its failure goes with the message below.
    if (facade->IsFullScreenMode().Value()) {
        facade->ExitFullScreenMode();
        return;
    }
    auto entering = facade->TryEnterFullScreenMode(WorkspaceOperationsViewItem::FullScreenAttempts);
    FireAndForget(std::move(entering), QStringLiteral("Unable to enter full-screen mode"));
}

// The tool selector and the canvas's edit mode

void WorkspaceViewModel::SetActiveToolSelector()
{
    const auto& ui = _commandServices.AppModelUI;
    // Without a UI state the selector counts as None, which hides the radial menu and takes the
    // drawer out of the tab order.
    const ToolSelectorType selector = ui ? ui->ActiveToolSelector() : ToolSelectorType::None;
    // A selection hides the radial menu until it ends.
    SetProperty(_isVisibleRadialMenu, !_isInSelectionMode && ShowsRadialMenu(selector), "IsVisibleRadialMenu");
    // The drawer is a tab stop only when the selector is exactly Toolbar and the drawer is open.
    // RadialMenuAndToolbar does not qualify, even with the drawer open.
    SetProperty(_isTabStopAllowedToolsDrawer,
                ui && selector == ToolSelectorType::Toolbar && ui->ToolsDrawerState() == ToolsDrawerState::Open,
                "IsTabStopAllowedToolsDrawer");
}

void WorkspaceViewModel::OnCanvasEditModeChanged()
{
    const auto& canvas = _commandServices.CanvasModel;
    if (!canvas)
        return;
    const EditMode mode = canvas->ActiveEditMode();
    // A change from PageSelection to AreaSelection enters again, which passes the new mode on to
    // the document. A change to None leaves only if a selection was on. PageIndicator or ZoomLevel
    // during a selection matches neither branch, so the workspace stays in selection mode.
    if (IsSelectionEditMode(mode))
        EnterSelectionMode();
    else if (mode == EditMode::None && _isInSelectionMode)
        ExitSelectionMode();
    SynchroniseEditModePropertyValues();
}

// Not written back to the canvas: the values came from it.
void WorkspaceViewModel::SynchroniseEditModePropertyValues()
{
    const auto& canvas = _commandServices.CanvasModel;
    const EditMode mode = canvas ? canvas->ActiveEditMode() : EditMode::None;
    // While the utilities are on the utility bar this flag stays false, even when the canvas is in
    // PageIndicator mode.
    SetProperty(_isEditModePageIndicator, mode == EditMode::PageIndicator && !_isUtilityDisplayLocationOnUtilityBar,
                "IsEditModePageIndicator");
    SetProperty(_isEditZoomLevel, mode == EditMode::ZoomLevel, "IsEditZoomLevel");
}

void WorkspaceViewModel::SetIsEditModePageIndicator(bool value)
{
    const auto& canvas = _commandServices.CanvasModel;
    // A value that is already set ends here, so the canvas is not written to again. Without a
    // canvas the property still changes and is announced.
    if (!SetProperty(_isEditModePageIndicator, value, "IsEditModePageIndicator") || !canvas)
        return;
    // Zoom editing takes precedence. While its flag is on the canvas is given ZoomLevel whatever
    // the value here, and the page indicator's flag matters again once zoom editing ends.
    canvas->SetActiveEditMode(_isEditZoomLevel ? EditMode::ZoomLevel
                              : value          ? EditMode::PageIndicator
                                               : EditMode::None);
}

void WorkspaceViewModel::SetIsEditZoomLevel(bool value)
{
    const auto& canvas = _commandServices.CanvasModel;
    if (!SetProperty(_isEditZoomLevel, value, "IsEditZoomLevel") || !canvas)
        return;
    // Ending zoom editing falls back to the page indicator if its flag is on, and otherwise to
    // None. With both flags on, a value of false therefore gives PageIndicator.
    canvas->SetActiveEditMode(value                      ? EditMode::ZoomLevel
                              : _isEditModePageIndicator ? EditMode::PageIndicator
                                                         : EditMode::None);
}

void WorkspaceViewModel::EnterSelectionMode()
{
    const auto& canvas = _commandServices.CanvasModel;
    if (_documentVM && canvas)
        _documentVM->SetEditMode(canvas->ActiveEditMode());
    // Set before the radial menu is hidden: SetActiveToolSelector reads this flag, so a selector
    // change during the selection keeps the menu hidden.
    _isInSelectionMode = true;
    SetProperty(_isVisibleRadialMenu, false, "IsVisibleRadialMenu");
    // The selection's shortcuts act on the canvas, so without one the workspace's context is left
    // in place. Otherwise that context is removed before the selection's own becomes current.
    if (const auto& shortcuts = _windowServices.Shortcuts; shortcuts && canvas) {
        shortcuts->RemoveContext(Services::Keyboard::ShortcutKeyContext::Workspace);
        shortcuts->SetCurrentContext(CreateKeyboardShortcutContextHyperLinkMode(canvas), false);
    }
    // Announced last, when the document's mode, the radial menu and the shortcuts already match
    // the flag that listeners will read.
    NotifyPropertyChanged("IsInSelectionMode");
}

void WorkspaceViewModel::ExitSelectionMode()
{
    const auto& canvas = _commandServices.CanvasModel;
    if (_documentVM && canvas)
        _documentVM->SetEditMode(canvas->ActiveEditMode());
    // Must be cleared before SetActiveToolSelector runs, which hides the radial menu while the
    // flag is on. In the other order the menu would stay hidden after the selection.
    _isInSelectionMode = false;
    SetActiveToolSelector();
    if (const auto& shortcuts = _windowServices.Shortcuts) {
        // The context is removed and then made anew, so the workspace's shortcut actions are built
        // again instead of being reused.
        shortcuts->RemoveContext(Services::Keyboard::ShortcutKeyContext::Workspace);
        SetWorkspaceShortcutContext();
    }
    NotifyPropertyChanged("IsInSelectionMode");
}

void WorkspaceViewModel::SetWorkspaceShortcutContext()
{
    // The actions are made from a shared pointer to the workspace, so it must already be owned by
    // one: shared_from_this throws otherwise.
    if (const auto& shortcuts = _windowServices.Shortcuts)
        shortcuts->SetCurrentContext(MakeWorkspaceShortcutActions(shared_from_this()), false);
}

// The title bar

// The status views

void WorkspaceViewModel::SynchroniseDocumentStatusFlags()
{
    const auto& cloud = _windowServices.CloudState;
    // Signed in means that there is a user id. A missing cloud state counts as signed out, so an
    // online document then shows its unavailable view.
    const bool signedIn = cloud && !cloud->UserId().isEmpty();
    SetProperty(_isOnlineButUnavailable, _contextDoc && _contextDoc->IsOnline() && !signedIn,
                "IsVisibleDocumentViewOnlineButUnavailable");
    // Does not depend on the sign-in: a migrating document shows its view for signed-in and
    // signed-out users alike. Without a document both flags are false.
    SetProperty(_isMigrating, _contextDoc && _contextDoc->IsMigrating(), "IsVisibleDocumentViewMigratingDocument");
}

void WorkspaceViewModel::SynchroniseIsVisibleDocumentViewConvertingDocument()
{
    const auto& converting = _statusViewModels.Converting;
    SetProperty(_isConverting, converting && converting->IsVisible(), "IsVisibleDocumentViewConvertingDocument");
}

// The displayed tab's long operation

void WorkspaceViewModel::DoCloseActiveOperationManagerView()
{
    // Clearing is asked of the concrete DocumentHost, so a missing host or one of another type is
    // passed over.
    if (auto host = std::dynamic_pointer_cast<Services::DocumentHost>(DocumentHost()))
        host->ClearOperationManager();
}

void WorkspaceViewModel::OnOperationManagerPropertyChanged(const QString& name)
{
    // A copy, because closing the view below may change _shownOperationManager while this handler
    // is still running.
    const auto manager = _shownOperationManager;
    if (!manager)
        return;
    // Removal is dealt with here in full, so a change of this flag never reaches the retry code
    // below.
    if (name == u"IsFlaggedForRemoval") {
        if (manager->IsFlaggedForRemoval())
            DoCloseActiveOperationManagerView();
        return;
    }
    // Only a failed retrieval gets a retry. Other kinds of operation keep their failure as it was
    // reported, and so does a retrieval when no document host is shown.
    if (name != u"IsOperationFailed" || !manager->IsOperationFailed() ||
        manager->Type() != Services::DocumentOperationType::Retrieving || !DocumentHost())
        return;
    const auto& openCloudDocument = _windowServices.OpenCloudDocument;
    if (!openCloudDocument)
        return;
    // The tab may change before the retry: it opens the document failed now.
    const QString cloudId = DocumentHost()->CloudId();
    const QString displayName = DocumentHost()->DisplayName();
    // The same failure is reported again with its reason unchanged, now with a retry action and a
    // label for it. The action captures copies of the opener, the id and the name, so it needs
    // neither the workspace nor the tab.
    manager->SetOperationCompletedWithFailure(
        manager->FailureReason(),
        [openCloudDocument, cloudId, displayName] {
            FireAndForget(openCloudDocument(cloudId, displayName), QStringLiteral("Unable to open the cloud document"));
        },
        Localize(QStringLiteral("Retry")));
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::DoRefreshCurrentTab()
{
    // The workspace, the host and the download service are held as locals, so the waits below do
    // not depend on what the workspace's members become meanwhile.
    const auto self = shared_from_this();
    const HostPtr host = DocumentHost();
    const auto downloads = _windowServices.Downloads;
    if (!host || !downloads)
        co_return;
    // Read before the first wait, so a change of tab during the refresh does not redirect it to
    // another document.
    const QString cloudId = host->CloudId();
    // The list of documents is refreshed first, and the request for the single document is not
    // made until that has completed.
    auto listing = downloads->Refresh(::Kestrova::Cloud::Services::CloudResource::CreateDocumentsResource());
    co_await listing;
    auto fetching = downloads->Refresh(::Kestrova::Cloud::Services::CloudResource::CreateDocumentResource(cloudId, -1));
    co_await fetching;
}

} // namespace Kestrova::Views::Workspace
