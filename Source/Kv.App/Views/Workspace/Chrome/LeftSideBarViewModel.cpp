/*
 * Holds the state the side bar shows and the commands it runs. Changes in the settings, chrome
 * state, document host, account and window arrive through subscriptions and end in Synchronise
 * methods, which recompute values and store them with SetValue. The class also listens to its own
 * PropertyChanged, where a changed value is saved, passed to the flyout manager or turned into a
 * full screen request. Many commands just write a setting or the chrome state and let the
 * notification bring the result back. Dispose drops the connections, and the tables at the end
 * give the markup access by name.
 */
#include "Kv.App/Views/Workspace/Chrome/LeftSideBarViewModel.h"

#include "Kv.App/Services/Contracts/IFlyoutManager.h"
#include "Kv.App/Services/IManagedLightDismissService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"
#include "Kv.App/Services/WindowManagement/INewWindowService.h"
#include "Kv.App/Views/Workspace/Chrome/DocumentActionViewItem.h"
#include "Kv.App/Views/Workspace/Chrome/ProfileViewItem.h"
#include "Kv.App/Views/Workspace/Chrome/PictureSource.h"
#include "Kv.App/Views/Workspace/WorkspaceOperationsViewItem.h"

#include "Kv.DataModel.Win10/Services/OperatingSystemInfo/IOperatingSystemInfo.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/AppModelFeatureFlags.h"
#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/AppModelEnumExtensions.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.DataModel/AppData/Window/AppModelWindow.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Workspace::Chrome {

namespace {
using Enumerations::ChromeItemVisualState;
using Enumerations::ChromeRevealStrategy;
using Enumerations::LeftSideMenuType;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::SharedTask;

// The index is the number of the LeftSideMenuType, so the names must keep the enum's order. Slot 0
// has no property, and SynchroniseSelectedMenu starts at 1 for that reason.
constexpr const char* SelectedMenuNames[8] = {
    nullptr,
    "IsSelectedMenuDocuments",
    "IsSelectedMenuPages",
    "IsSelectedMenuLegacyNavigation",
    "IsSelectedMenuOtherOptions",
    "IsSelectedMenuBookmarks",
    "IsSelectedMenuMarkup",
    "IsSelectedMenuSearch",
};

bool IsVisible(ChromeItemVisualState state) { return AppData::AppModelEnumExtensions::IsChromeItemVisible(state); }

// The starting value of _delay, which ReadOnlyPopupFlow calls to wait for the bar to appear.
SharedTask<void> SystemDelay(std::chrono::milliseconds delay) { return Shared::Types::Async::Delay(delay); }
} // namespace

// Works in a fixed order: check the services, build the document actions and the commands,
// subscribe, then read the first values. The commands must exist before the first values are read,
// because SynchroniseActiveDocumentHost refreshes the export command. The subscriptions come
// earlier than the reads, so a change that falls between the two is not lost.
LeftSideBarViewModel::LeftSideBarViewModel(
    std::shared_ptr<Services::IOperatingSystemInfo> operatingSystemInfo,
    std::shared_ptr<Services::IManagedLightDismissService> chromeLightDismissService,
    std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> windowFacade,
    std::shared_ptr<Services::IFlyoutManager> flyoutManager, std::shared_ptr<Services::IWorkspaceService> workspaceService,
    std::shared_ptr<Services::WindowManagement::INewWindowService> newWindowService,
    std::shared_ptr<Services::IUIThreadService> uiThreadService, std::shared_ptr<AppData::IAppModelApp> appModelApp,
    std::shared_ptr<AppData::UI::AppModelUI> appModelUI, std::shared_ptr<AppData::Chrome::AppChromeState> appModelChrome,
    std::shared_ptr<AppData::Settings::AppSettings> appSettings, std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
    std::shared_ptr<AppData::Window::AppModelWindow> appModelWindow,
    std::shared_ptr<AppData::IAppModelFeatureFlags> appModelFeatureFlags,
    std::shared_ptr<AppData::User::AppUserState> kestrovaAccount,
    std::shared_ptr<AppData::UI::DocumentHostDisplay> documentHostDisplay, Operations originalActions,
    DocumentActionViewItemFactory documentActionViewItemFactory, ProfileViewItemFactory profileViewItemFactory)
    : _operatingSystemInfo(std::move(operatingSystemInfo))
    , _lightDismiss(std::move(chromeLightDismissService))
    , _windowFacade(std::move(windowFacade))
    , _flyoutManager(std::move(flyoutManager))
    , _workspaceService(std::move(workspaceService))
    , _newWindowService(std::move(newWindowService))
    , _uiThreadService(std::move(uiThreadService))
    , _appModelApp(std::move(appModelApp))
    , _appModelUI(std::move(appModelUI))
    , _appModelChrome(std::move(appModelChrome))
    , _appSettings(std::move(appSettings))
    , _appCloudState(std::move(appCloudState))
    , _appModelWindow(std::move(appModelWindow))
    , _featureFlags(std::move(appModelFeatureFlags))
    , _kestrovaAccount(std::move(kestrovaAccount))
    , _documentHostDisplay(std::move(documentHostDisplay))
    , _originalActions(std::move(originalActions))
    , _documentActionViewItemFactory(std::move(documentActionViewItemFactory))
    , _delay(&SystemDelay)
{
    using Shared::Diagnostics::Guard;
    // The checks look at the members because the parameters have been moved from by now. The
    // profile factory is not checked, as the bar can do without it.
    Guard::IsNotNull(_operatingSystemInfo, "operatingSystemInfo");
    Guard::IsNotNull(_windowFacade, "windowFacade");
    Guard::IsNotNull(_workspaceService, "workspaceService");
    Guard::IsNotNull(_lightDismiss, "chromeLightDismissService");
    Guard::IsNotNull(_flyoutManager, "flyoutManager");
    Guard::IsNotNull(_newWindowService, "newWindowService");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Guard::IsNotNull(_appModelApp, "appModelApp");
    Guard::IsNotNull(_appModelUI, "appModelUI");
    Guard::IsNotNull(_appModelChrome, "appModelChrome");
    Guard::IsNotNull(_appSettings, "appSettings");
    Guard::IsNotNull(_appCloudState, "appCloudState");
    Guard::IsNotNull(_kestrovaAccount, "kestrovaAccount");
    Guard::IsNotNull(_appModelWindow, "appModelWindow");
    Guard::IsNotNull(_featureFlags, "appModelFeatureFlags");
    Guard::IsNotNull(_documentHostDisplay, "documentHostDisplay");
    Guard::IsNotNull(_originalActions, "originalActions");
    Guard::IsNotNull(_documentActionViewItemFactory, "documentActionViewItemFactory");

    // The active document's upload and share close their flyout first.
    WeakAlive alive = _uiGuard.Token();
    WorkspaceOperations overrides;
    // The action item that receives these may outlive the bar, so each override holds a weak token
    // and does nothing once the bar is gone. The original action is looked up when it is called,
    // after which RunHostAction closes the flyout and runs it.
    overrides.DoUploadDocumentHost = [alive](WorkspaceHost host) {
        if (auto self = alive.lock())
            (*self)->RunHostAction((*self)->_originalActions->DoUploadDocumentHost(), host);
    };
    overrides.DoShareDocumentHost = [alive](WorkspaceHost host) {
        if (auto self = alive.lock())
            (*self)->RunHostAction((*self)->_originalActions->DoShareDocumentHost(), host);
    };
    overrides.DoUploadAndShareDocumentHost = [alive](WorkspaceHost host) {
        if (auto self = alive.lock())
            (*self)->RunHostAction((*self)->_originalActions->DoUploadAndShareDocumentHost(), host);
    };
    // The clone goes to the document action item alone. The profile item and the bar's own
    // commands keep using the originals, so they do not close the upload and share flyout.
    _activeDocumentHostActions = _originalActions->CloneWithOverrides(overrides);
    // Without a factory the profile item stays null, and SynchroniseIsAvailableDocumentActions
    // then reports the document actions as unavailable.
    if (profileViewItemFactory)
        _profileViewItem = profileViewItemFactory(_originalActions);

    // Appends to _commands, so the order of the calls below is the order of the list. Whatever
    // finds a command by its position depends on it: add or move a call only together with that
    // code. A command made without a condition gets the one-argument constructor.
    auto make = [this](std::function<void()> run, std::function<bool()> can = {}) {
        _commands.push_back(can ? std::make_unique<Command>(std::move(run), std::move(can))
                                : std::make_unique<Command>(std::move(run)));
    };
    make([this] { FireAndForget(_newWindowService->TryCreateNewWindow(), QStringLiteral("Unable to open a new window")); });
    make([this] { DoShowOrHideLeftSideMenu(LeftSideMenuType::Documents); });
    make([this] { DoShowOrHideLeftSideMenu(LeftSideMenuType::Pages); });
    make([this] { DoShowOrHideLeftSideMenu(LeftSideMenuType::LegacyNavigation); });
    make([this] { DoShowOrHideLeftSideMenu(LeftSideMenuType::OtherOptions); });
    make([this] { DoShowOrHideLeftSideMenu(LeftSideMenuType::Search); });
    make([this] { DoShowOrHideLeftSideMenu(LeftSideMenuType::Bookmarks); });
    make([this] { DoShowOrHideLeftSideMenu(LeftSideMenuType::Markup); });
    // The condition reads a cached flag, so the button follows only when the command is refreshed.
    // OnOwnPropertyChanged does that whenever IsLocalFileWithUnsavedChanges changes.
    make([this] { _originalActions->DoSaveDocumentHost()(_activeDocumentHost); },
         [this] { return _isLocalFileWithUnsavedChanges; });
    // The workspace exports the host it is given: without a cloud host
    // there is nothing to export.
    make([this] { _originalActions->DoExportCloudDocumentHost()(_activeDocumentHost); },
         [this] {
             // The inputs change in different places, so the refresh is spread as well: the
             // handlers for the connection, the online service, the active host and its IsCloud
             // each call it. A new input here needs its own refresh.
             return _isInternetAvailable && _appCloudState->IsAvailableOnlineApi() && _activeDocumentHost &&
                    _activeDocumentHost->IsCloud();
         });
    make([this] { DoToggleAnnotatingWithTouch(); });
    make([this] { _originalActions->DoToggleToolbar()(); });
    // Flips the property and nothing more. The request to the window follows from the change, in
    // OnOwnPropertyChanged.
    make([this] { SetIsFullScreenMode(!_isFullScreenMode); });
    make([this] { _originalActions->DoShowSettings()(); });
    make([this] { RunLearningHub(_originalActions->DoReportIssue()); });
    make([this] { RunLearningHub(_originalActions->DoShowWhatsNew()); });
    make([this] { RunLearningHub(_originalActions->DoReportSuggestion()); });
    make([this] { RunLearningHub(_originalActions->DoNavigateToSupportCenter()); });
    make([this] { RunLearningHub(_originalActions->DoShowKeyboardShortcuts()); });
    make([this] { DoTogglePinOnBar(); });
    make([this] { DoPinUnpinOnContextMenu(); });
    make([this] { DoSetChromeRevealStrategy(ChromeRevealStrategy::Standard_Toggle); });
    make([this] { DoSetChromeRevealStrategy(ChromeRevealStrategy::Standard_CycleFirstTopAddLeftThenNone); });
    make([this] { DoSetChromeRevealStrategy(ChromeRevealStrategy::Compact); });
    // The new state is saved by OnOwnPropertyChanged and animated by the view, both as listeners
    // to this one change.
    make([this] { SetValue(_isMenuDrawerOpen, !_isMenuDrawerOpen, "IsMenuDrawerOpen"); });

    // The handlers from here on hold a plain this. They depend on Dispose, which the destructor
    // calls, to clear _connections before the bar's members go.
    _connections.push_back(_operatingSystemInfo->HasInternetConnectionChanged.Subscribe(
        [this](auto&&...) { SynchroniseIsInternetAvailable(); }));
    _connections.push_back(_windowFacade->IsFullScreenMode().PropertyChanged.Subscribe([this](const QString&) {
        // While the bar's own request runs, its answer decides.
        if (!_fullScreenRequest.IsValid() || _fullScreenRequest.IsCompleted())
            SynchroniseIsFullScreenModeFromWindow();
        SynchroniseIsAnnotatingWithTouchActive();
    }));
    _connections.push_back(_appModelApp->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"NumberOfAvailableReleaseNotes")
            Post([](LeftSideBarViewModel& self) { self.SynchroniseReleaseNotes(); }, false);
    }));
    _connections.push_back(_appModelUI->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"ActiveToolSelector")
            Post([](LeftSideBarViewModel& self) { self.SynchroniseIsToolbarVisible(); }, false);
    }));
    _connections.push_back(_appModelChrome->PropertyChanged.Subscribe([this](const QString& name) { OnChromeChanged(name); }));
    _connections.push_back(_appSettings->PropertyChanged.Subscribe([this](const QString& name) { OnSettingChanged(name); }));
    _connections.push_back(_appCloudState->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"IsAvailableOnlineApi")
            Post([](LeftSideBarViewModel& self) { self.ExportCloudDocumentHostCommand().Refresh(); }, true);
    }));
    _connections.push_back(_documentHostDisplay->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"DocumentHost")
            Post([](LeftSideBarViewModel& self) { self.SynchroniseActiveDocumentHost(); }, false);
    }));
    _connections.push_back(_workspaceService->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"IsDashboardActive")
            Post([](LeftSideBarViewModel& self) { self.SynchroniseLeftSideChrome(); }, false);
    }));
    _connections.push_back(_appModelWindow->DocumentHosts()->CollectionChanged.Subscribe([this](const auto&) {
        Post([](LeftSideBarViewModel& self) { self.SynchroniseDocumentCountDisplay(); }, false);
    }));
    _connections.push_back(_kestrovaAccount->KestrovaAccount().PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"IsLoggedIn" || name == u"IsLoginStateChanging")
            OnUIThread([](LeftSideBarViewModel& self) { self.SynchroniseIsAvailableDocumentActions(); });
    }));
    if (_profileViewItem) {
        _connections.push_back(_profileViewItem->PropertyChanged.Subscribe([this](const QString& name) {
            if (name == u"IsStoreAndShareFeatureAvailable")
                OnUIThread([](LeftSideBarViewModel& self) { self.SynchroniseIsAvailableDocumentActions(); });
        }));
    }
    // Made before the first values are read below, so a starting value that raises PropertyChanged
    // passes through OnOwnPropertyChanged like a later one.
    _connections.push_back(PropertyChanged.Subscribe([this](const QString& name) { OnOwnPropertyChanged(name); }));

    SetValue(_isMenuDrawerOpen, _appSettings->Get(AppData::Settings::Keys::IsLeftSideBarMenuDrawerOpen), "IsMenuDrawerOpen");
    SynchroniseIsInternetAvailable();
    SynchroniseIsFullScreenModeFromWindow();
    SynchroniseIsFullScreenToggleAvailable();
    SynchroniseIsStandardSystem();
    // The saved dock is not loaded until SynchroniseAppSettingsDock runs below. If that changes
    // IsDocked, OnOwnPropertyChanged works out the pin again.
    SynchroniseBarPin();
    SynchroniseActiveDocumentHost();
    SynchroniseSelectedMenu();
    SynchroniseIsToolbarVisible();
    // False marks this as the start and not a change of the setting, so a docked bar keeps the
    // menu type it finds.
    SynchroniseAppSettingsDock(false);
    SynchroniseContextMenu();
    SynchroniseDocumentCountDisplay();
    SynchroniseReleaseNotes();
    SynchroniseIsAvailableDocumentActions();
    SynchroniseIsTouchToAnnotateAvailable();
    // None of the subscriptions above follows the feature flags, so this value stays as it was
    // when the window's bar was made.
    SetValue(_isMenuDrawerFeatureEnabled, _featureFlags->IsMenuDrawerEnabled(), "IsMenuDrawerFeatureEnabled");
    SynchroniseIsAnnotatingWithTouchActive();
}

LeftSideBarViewModel::~LeftSideBarViewModel() { Dispose(); }

// Runs at most once, whether called by the owner or by the destructor. The host and model
// connections are kept apart from the list because they are replaced each time the active document
// changes. _disposed stays up so that work already under way, such as the read-only popup, can see
// that the bar has ended.
void LeftSideBarViewModel::Dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    _connections.clear();
    _hostConnection = {};
    _modelConnection = {};
}

// An empty hook is a normal state: the view sets the hooks when its item enters a window and
// clears them when it is destroyed.
void LeftSideBarViewModel::Run(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

// The work gets the bar as its argument, so callers need not capture this in something that may
// run later. Post does the same through InvokeAsync.
void LeftSideBarViewModel::OnUIThread(std::function<void(LeftSideBarViewModel&)> work)
{
    _uiGuard.Run(Services::UIThreadPost(*_uiThreadService), std::move(work));
}

// Unlike OnUIThread this starts an asynchronous call and does not wait for it; a failure goes to
// FireAndForget with the message below. alwaysQueued is handed to InvokeAsync unchanged. The
// posted work should read the current state when it runs, since that may have moved on since the
// call.
void LeftSideBarViewModel::Post(std::function<void(LeftSideBarViewModel&)> work, bool alwaysQueued)
{
    _uiGuard.Run(
        [this, alwaysQueued](Services::IUIThreadService::Action action) {
            FireAndForget(_uiThreadService->InvokeAsync(std::move(action), alwaysQueued),
                          QStringLiteral("Unable to update the side bar"));
        },
        std::move(work));
}

bool LeftSideBarViewModel::IsCompact() const
{
    return _appModelChrome->ChromeRevealStrategy() == ChromeRevealStrategy::Compact;
}

bool LeftSideBarViewModel::IsLeftSideMenuVisible() const { return IsVisible(_appModelChrome->LeftSideMenuState()); }

// The menu is closed before the action runs, so a page or dialog the action opens does not appear
// with the flyout still over it.
void LeftSideBarViewModel::RunLearningHub(const std::function<void()>& action)
{
    Run(DoDismissLearningHubMenu);
    action();
}

void LeftSideBarViewModel::RunHostAction(const std::function<void(HostPtr)>& action, const HostPtr& host)
{
    Run(DoDismissUploadAndShareMenu);
    action(host);
}

// The callback holds the chrome state weakly and does not refer to the bar. Dismissing the menu
// there raises LeftSideMenuState, and OnChromeChanged then stops the detection and tidies the menu
// type.
void LeftSideBarViewModel::StartLightDismiss()
{
    std::weak_ptr<AppData::Chrome::AppChromeState> chrome = _appModelChrome;
    _lightDismiss->StartLightDismissDetection([chrome] {
        if (auto state = chrome.lock())
            state->SetLeftSideMenuState(ChromeItemVisualState::Dismissed);
    });
}

void LeftSideBarViewModel::DoShowOrHideLeftSideMenu(LeftSideMenuType type)
{
    // The writes go through the UI model's chrome, while IsCompact and IsLeftSideMenuVisible read
    // _appModelChrome. Both must lead to the same state, or the branches below would test one
    // thing and change another.
    auto& chrome = *_appModelUI->Chrome();
    // In the compact strategy a command works as a toggle. With no menu open, Pages opens Pages as
    // an overlay; Pages again closes it; Search while Pages is open swaps the type and leaves the
    // menu up.
    if (IsCompact()) {
        if (!IsLeftSideMenuVisible()) {
            // The type is set before the state. If the menu became visible while the type was
            // still None, OnChromeChanged would choose Documents first.
            chrome.SetLeftSideMenuType(type);
            chrome.SetLeftSideMenuState(ChromeItemVisualState::Overlayed);
            chrome.SetIsProximityHoldLeftSideBar(true);
            StartLightDismiss();
        } else if (chrome.LeftSideMenuType() == type) {
            // The bar stays when its menu closes. If it was not docked before, OnChromeChanged
            // also saves this dock as the compact pin, unless the dashboard forced it.
            chrome.SetLeftSideBarState(ChromeItemVisualState::Docked);
            chrome.SetLeftSideMenuState(ChromeItemVisualState::Dismissed);
            // Dismissing the menu may already have stopped the detection through OnChromeChanged,
            // so it is asked first.
            if (_lightDismiss->IsAwaitingLightDismiss())
                _lightDismiss->StopLightDismissDetection();
        } else {
            chrome.SetLeftSideMenuType(type);
        }
        return;
    }
    // In a standard strategy the command never hides: choosing the menu already shown leaves it
    // up. Detection starts unless it is already waiting or the menu is docked, since a docked menu
    // is meant to stay when the user clicks elsewhere.
    if (!_lightDismiss->IsAwaitingLightDismiss() && chrome.LeftSideMenuState() != ChromeItemVisualState::Docked)
        StartLightDismiss();
    chrome.SetLeftSideMenuType(type);
    if (!IsLeftSideMenuVisible())
        chrome.SetLeftSideMenuState(ChromeItemVisualState::Overlayed);
}

// Writes the setting alone. The bar's own flags and icons change when the chrome state reports a
// new ChromeRevealStrategy.
void LeftSideBarViewModel::DoSetChromeRevealStrategy(ChromeRevealStrategy strategy)
{
    _appSettings->Set(AppData::Settings::Keys::ChromeRevealStrategy, static_cast<int32_t>(strategy));
}

// Reacts to the chrome state and in places writes back to it, so one change can bring a nested
// call before the first returns. Values needed after such a write should be read again and not
// kept in a local.
void LeftSideBarViewModel::OnChromeChanged(const QString& name)
{
    if (_disposed)
        return;
    if (name == u"LeftSideMenuType") {
        SynchroniseSelectedMenu();
    } else if (name == u"ChromeRevealStrategy") {
        Post([](LeftSideBarViewModel& self) { self.SynchroniseContextMenu(); }, true);
        SynchroniseIsStandardSystem();
        SynchroniseContextMenu();
    } else if (name == u"LeftSideBarState" || name == u"LeftSideMenuState") {
        SynchroniseBarPin();
        SynchroniseSystemAppIconState();
        if (name == u"LeftSideBarState") {
            // Only the user's pin is kept: a standard strategy's changes and
            // the dashboard's own dock leave the compact setting alone.
            if (IsCompact() && !_isDashboardForcedDockedLeftSideBar)
                _appSettings->Set(AppData::Settings::Keys::IsLeftSideBarDockedInCompactSystem,
                                  _appModelChrome->LeftSideBarState() == ChromeItemVisualState::Docked);
        } else {
            if (!IsLeftSideMenuVisible()) {
                // Stops here whatever closed the menu, be it a command, a click outside or the
                // dashboard, so no detection is left waiting for a menu that is gone.
                _lightDismiss->StopLightDismissDetection();
                // The selection is cleared for a docked bar and for the standard strategies. An
                // undocked compact bar keeps its type, so the last menu is still marked when the
                // bar comes back.
                if (_isDocked || !IsCompact())
                    _appModelChrome->SetLeftSideMenuType(LeftSideMenuType::None);
            } else if (IsCompact() && _appModelChrome->LeftSideMenuType() == LeftSideMenuType::None) {
                // A visible menu must have a type to show, so a compact menu opened without one
                // falls back to Documents.
                _appModelChrome->SetLeftSideMenuType(LeftSideMenuType::Documents);
            }
            SynchroniseSelectedMenu();
        }
    } else if (name == u"TitleBarState" || name == u"UtilityDisplayLocation") {
        SynchroniseIsFullScreenToggleAvailable();
        SynchroniseIsTouchToAnnotateAvailable();
    }
}

// Settings can change from outside this bar, so the cached values are read again here and not set
// by the commands. The commands that write these settings count on this to see the effect.
void LeftSideBarViewModel::OnSettingChanged(const QString& name)
{
    if (name == u"UseTouchToAnnotate") {
        OnUIThread([](LeftSideBarViewModel& self) { self.SynchroniseIsAnnotatingWithTouchActive(); });
    } else if (name == u"IsLeftSideBarDockedInCompactSystem") {
        OnUIThread([](LeftSideBarViewModel& self) {
            // True tells the method that the user's choice changed, which lets it clear the menu
            // selection when the bar becomes docked.
            self.SynchroniseAppSettingsDock(true);
            self.SynchroniseContextMenu();
        });
    }
}

// Carries out what follows from the bar's own changes, whichever command, setter or Synchronise
// method made them. The work reads the fields when it runs on the UI thread, so after two quick
// changes it acts on the latest value. A handler that sets the same property again re-enters here,
// and must settle on a value that no longer changes.
void LeftSideBarViewModel::OnOwnPropertyChanged(const QString& name)
{
    OnUIThread([name](LeftSideBarViewModel& self) {
        if (name == u"IsInternetAvailable") {
            self.ExportCloudDocumentHostCommand().Refresh();
        } else if (name == u"IsLocalFileWithUnsavedChanges") {
            self.Post([](LeftSideBarViewModel& bar) { bar.SaveDiskDocumentHostCommand().Refresh(); }, true);
        } else if (name == u"IsLearningHubOpen" || name == u"IsUploadAndShareOpen" || name == u"IsReadOnlyFlyoutOpen" ||
                   name == u"IsContextMenuFlyoutOpen") {
            // The four flags share one call, so the flag that belongs to the name is picked here.
            // For IsLearningHubOpen set to true, the manager is told that the active flyout opened
            // in the left side bar.
            const bool isOpen = name == u"IsLearningHubOpen"      ? self._isLearningHubOpen
                                : name == u"IsUploadAndShareOpen" ? self._isUploadAndShareOpen
                                : name == u"IsReadOnlyFlyoutOpen" ? self._isReadOnlyFlyoutOpen
                                                                  : self._isContextMenuFlyoutOpen;
            self._flyoutManager->DoFlyoutOpenClose(self._activeFlyoutBase, isOpen, Services::FlyoutLocation::LeftSideBar,
                                                   false);
        } else if (name == u"IsFullScreenMode") {
            // Every change asks the window, the window's own mirrored one
            // too: it is asked for the state it already has.
            self._fullScreenRequest = SetFullScreenMode(self._uiGuard.Token(), self._isFullScreenMode);
        } else if (name == u"IsMenuDrawerOpen") {
            self._appSettings->Set(AppData::Settings::Keys::IsLeftSideBarMenuDrawerOpen, self._isMenuDrawerOpen);
        } else if (name == u"ActiveDocumentActionViewItem") {
            self.SynchroniseIsAvailableDocumentActions();
        } else if (name == u"IsDocked") {
            // The pin shows with the dock, also when the bar's state stays.
            self.SynchroniseBarPin();
        }
    });
}

// Takes a token in place of this, because the bar can be destroyed while the window is still
// answering. The facade and the settings are copied out first and are kept alive by those copies,
// so the code after the wait can use them without the bar.
SharedTask<void> LeftSideBarViewModel::SetFullScreenMode(WeakAlive alive, bool enter)
{
    std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> facade;
    std::shared_ptr<AppData::Settings::AppSettings> settings;
    {
        // The locked token is given up at the end of this block, before any wait. It points to the
        // bar without owning it, so holding it across the wait could make a later lock succeed for
        // a bar that is gone.
        auto self = alive.lock();
        if (!self)
            co_return;
        facade = (*self)->_windowFacade;
        settings = (*self)->_appSettings;
    }
    try {
        if (!enter) {
            facade->ExitFullScreenMode();
            co_return;
        }
        auto entering = facade->TryEnterFullScreenMode(FullScreenAttempts);
        const bool entered = co_await std::move(entering);
        if (!entered) {
            // The window refused, so the property goes back to false. That change comes through
            // OnOwnPropertyChanged as a new request with enter false, which just calls
            // ExitFullScreenMode.
            if (auto self = alive.lock())
                (*self)->SetIsFullScreenMode(false);
        }
        settings->IncrementUseCountByName(QStringLiteral("FullScreenMode"));
    } catch (...) {
        // A window that fails the request stays windowed.
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to change the full screen mode"));
        if (auto self = alive.lock()) {
            (*self)->MirrorFullScreenMode(false);
        }
    }
}

void LeftSideBarViewModel::SynchroniseIsInternetAvailable()
{
    SetValue(_isInternetAvailable, _operatingSystemInfo->HasInternetConnection(), "IsInternetAvailable");
}

void LeftSideBarViewModel::SynchroniseIsFullScreenModeFromWindow() { MirrorFullScreenMode(_windowFacade->IsFullScreenMode().Value()); }

// Passes through the ordinary setter, so a mirrored value also reaches OnOwnPropertyChanged. The
// view calls this too, with its own flag raised so that it does not react to the change.
void LeftSideBarViewModel::MirrorFullScreenMode(bool value) { SetIsFullScreenMode(value); }

// Both inputs belong to the chrome state, and OnChromeChanged calls this for either. A docked
// title bar or a utility bar that shows the utility features takes the toggle off the side bar.
void LeftSideBarViewModel::SynchroniseIsFullScreenToggleAvailable()
{
    SetValue(_isFullScreenToggleAvailable,
             _appModelChrome->TitleBarState() != ChromeItemVisualState::Docked &&
                 _appModelChrome->UtilityDisplayLocation() != Enumerations::UtilityFeaturesDisplayLocation::UtilityBar,
             "IsFullScreenToggleAvailable");
}

void LeftSideBarViewModel::SynchroniseIsStandardSystem()
{
    SetValue(_isStandardSystem, AppData::ChromeRevealStrategyExtensions::IsStandardSystem(_appModelChrome->ChromeRevealStrategy()),
             "IsStandardSystem");
}

// Has an effect in the compact strategy alone; elsewhere the last value stays. The pin shows for a
// docked bar whose menu is not docked: with both docked it is hidden, and with the menu overlayed
// or dismissed it is shown.
void LeftSideBarViewModel::SynchroniseBarPin()
{
    if (!IsCompact())
        return;
    // The chrome handler calls this directly on whatever thread raised the change, so it posts
    // itself once and leaves the rest to the UI thread.
    if (!_uiThreadService->IsUIThread()) {
        Post([](LeftSideBarViewModel& self) { self.SynchroniseBarPin(); }, true);
        return;
    }
    SetValue(_isLeftSideBarPinVisible, _isDocked && _appModelChrome->LeftSideMenuState() != ChromeItemVisualState::Docked,
             "IsLeftSideBarPinVisible");
}

// In the compact strategy the icon follows the bar: aligned with it while it is visible, whether
// docked or overlayed, and dismissed along with it.
void LeftSideBarViewModel::SynchroniseSystemAppIconState()
{
    if (!IsCompact())
        return;
    _appModelChrome->SetSystemAppIconState(IsVisible(_appModelChrome->LeftSideBarState())
                                               ? Enumerations::SystemAppIconVisualState::AlignedWithLeftSideBar
                                               : Enumerations::SystemAppIconVisualState::Dismissed);
}

void LeftSideBarViewModel::SynchroniseActiveDocumentHost()
{
    // Dropped before anything else, so the former host can no longer report changes while the new
    // one is being taken over.
    _hostConnection = {};
    // A host of another type gives null here and is treated like no document at all.
    _activeDocumentHost = std::dynamic_pointer_cast<Services::IDocumentHost>(_documentHostDisplay->DocumentHost());
    SynchroniseDocumentActionViewItem();
    // The posted steps read _activeDocumentHost when they run. If the user switches documents
    // again before that, they show the newest host and not the one that started them.
    Post(
        [](LeftSideBarViewModel& self) {
            self.SynchroniseIsActiveDocumentOnline();
            self.Post([](LeftSideBarViewModel& bar) { bar.SynchroniseIsLocalFileWithUnsavedChanges(); }, true);
        },
        false);
    SynchroniseActiveDocumentModel();
    if (_activeDocumentHost) {
        _hostConnection = _activeDocumentHost->PropertyChanged.Subscribe([this](const QString& name) { OnHostChanged(name); });
    }
    // Needed even if no flag changed: going from a cloud document to none alters the command's
    // condition through the host pointer itself.
    ExportCloudDocumentHostCommand().Refresh();
}

void LeftSideBarViewModel::OnHostChanged(const QString& name)
{
    if (name == u"IsUnsavedChanges")
        Post([](LeftSideBarViewModel& self) { self.SynchroniseIsLocalFileWithUnsavedChanges(); }, true);
    else if (name == u"DocumentModel")
        Post([](LeftSideBarViewModel& self) { self.SynchroniseActiveDocumentModel(); }, false);
    else if (name == u"IsCloud")
        Post([](LeftSideBarViewModel& self) { self.SynchroniseIsActiveDocumentOnline(); }, false);
}

// Runs for a new host and also when the same host gets another model, so the old model's
// connection is dropped first. Without a model no count is posted.
void LeftSideBarViewModel::SynchroniseActiveDocumentModel()
{
    _modelConnection = {};
    _activeDocumentModel = _activeDocumentHost ? _activeDocumentHost->DocumentModel() : nullptr;
    if (!_activeDocumentModel)
        return;
    _modelConnection = _activeDocumentModel->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"PageCount")
            Post([](LeftSideBarViewModel& self) { self.SynchroniseActiveDocumentPageCount(); }, false);
    });
    Post([](LeftSideBarViewModel& self) { self.SynchroniseActiveDocumentPageCount(); }, false);
}

// The model may be gone by the time a posted call gets here; the last page count then stays as it
// was.
void LeftSideBarViewModel::SynchroniseActiveDocumentPageCount()
{
    if (_activeDocumentModel)
        SetValue(_activeDocumentPageCount, _activeDocumentModel->PageCount(), "ActiveDocumentPageCount");
}

void LeftSideBarViewModel::SynchroniseIsActiveDocumentOnline()
{
    SetValue(_isActiveDocumentOnline, _activeDocumentHost && _activeDocumentHost->IsCloud(), "IsActiveDocumentOnline");
    // Refreshed even when the flag keeps its value, because the export condition asks the host
    // directly.
    ExportCloudDocumentHostCommand().Refresh();
}

void LeftSideBarViewModel::SynchroniseIsLocalFileWithUnsavedChanges()
{
    SetValue(_isLocalFileWithUnsavedChanges, _activeDocumentHost && _activeDocumentHost->IsUnsavedChanges(),
             "IsLocalFileWithUnsavedChanges");
}

void LeftSideBarViewModel::SynchroniseDocumentActionViewItem()
{
    // The factory is called until it yields an item, which is then kept and moved from host to
    // host. On the first call the new item already has the active host, so the comparison below
    // returns early; the change of ActiveDocumentActionViewItem brings the availability up to date
    // instead.
    if (!_activeDocumentActionViewItem) {
        SetValue(_activeDocumentActionViewItem, _documentActionViewItemFactory(_activeDocumentHost, _activeDocumentHostActions),
                 "ActiveDocumentActionViewItem");
    }
    if (!_activeDocumentActionViewItem || _activeDocumentActionViewItem->DocumentHost() == _activeDocumentHost)
        return;
    if (_activeDocumentHost)
        _activeDocumentActionViewItem->SetDocumentHost(_activeDocumentHost);
    SynchroniseIsAvailableDocumentActions();
}

// True only when the account is logged in and settled, the action item has a host and the profile
// item offers the feature. The null checks come before each use, so a bar without a profile item
// gets false. Account, profile and document handlers all end here, as any of them can turn the
// answer.
void LeftSideBarViewModel::SynchroniseIsAvailableDocumentActions()
{
    const auto& account = _kestrovaAccount->KestrovaAccount();
    SetValue(_isAvailableDocumentActions,
             account.IsLoggedIn() && !account.IsLoginStateChanging() && _activeDocumentActionViewItem &&
                 _activeDocumentActionViewItem->DocumentHost() && _profileViewItem &&
                 _profileViewItem->IsStoreAndShareFeatureAvailable(),
             "IsAvailableDocumentActions");
}

void LeftSideBarViewModel::SynchroniseSelectedMenu()
{
    const auto type = static_cast<int>(_appModelChrome->LeftSideMenuType());
    // All seven flags are written each time, so the former selection is cleared along with setting
    // the new one. Type number 5 sets IsSelectedMenuBookmarks and clears the rest; a number
    // outside 1 to 7 clears them all.
    for (int i = 1; i < 8; ++i)
        SetValue(_selected[i], type == i, SelectedMenuNames[i]);
}

void LeftSideBarViewModel::SynchroniseIsToolbarVisible()
{
    const auto selector = _appModelUI->ActiveToolSelector();
    SetValue(_isToolbarVisible,
             selector == Enumerations::ToolSelectorType::Toolbar ||
                 selector == Enumerations::ToolSelectorType::RadialMenuAndToolbar,
             "IsToolbarVisible");
}

// Applies the saved compact pin to the bar, the menu and the menu type. A menu cannot stay docked
// beside a bar that is not: with the setting false and the menu docked, both end up dismissed. An
// overlayed menu keeps its state.
void LeftSideBarViewModel::SynchroniseAppSettingsDock(bool isFromSettings)
{
    if (!IsCompact())
        return;
    // Set before the chrome state is touched, because OnChromeChanged reads _isDocked for the pin
    // and for deciding whether to clear the menu type.
    SetValue(_isDocked, _appSettings->Get(AppData::Settings::Keys::IsLeftSideBarDockedInCompactSystem), "IsDocked");
    const auto bar = _isDocked ? ChromeItemVisualState::Docked : ChromeItemVisualState::Dismissed;
    auto menu = _appModelChrome->LeftSideMenuState();
    if (bar != ChromeItemVisualState::Docked && menu == ChromeItemVisualState::Docked)
        menu = ChromeItemVisualState::Dismissed;
    auto type = _appModelChrome->LeftSideMenuType();
    // When the user has just docked the bar and no menu is visible, no menu button should look
    // chosen. At start the type is left alone.
    if (isFromSettings && _isDocked && !IsVisible(menu))
        type = LeftSideMenuType::None;
    // All three values are worked out before the first write. Each setter can call
    // OnChromeChanged, which may write the menu type itself, so reading the state between the
    // writes could give something else.
    _appModelChrome->SetLeftSideBarState(bar);
    _appModelChrome->SetLeftSideMenuType(type);
    _appModelChrome->SetLeftSideMenuState(menu);
}

void LeftSideBarViewModel::SynchroniseContextMenu()
{
    // Read from the setting and not from _isDocked, which is kept up to date in the compact
    // strategy alone. The entry offers the opposite of the present state: a docked bar gets the
    // UnPin icon and text.
    const bool docked = _appSettings->Get(AppData::Settings::Keys::IsLeftSideBarDockedInCompactSystem);
    SetValue(_pinUnpinIcon, docked ? IconSymbol::UnPin : IconSymbol::Pin, "PinUnpinIcon");
    SetValue(_pinUnpinTextDisplay,
             Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(docked ? QStringLiteral("UnpinLeftSideBar")
                                                                                      : QStringLiteral("PinLeftSideBar")),
             "PinUnpinTextDisplay");
    const auto strategy = _appModelChrome->ChromeRevealStrategy();
    SetValue(_isCompactSystem, strategy == ChromeRevealStrategy::Compact, "IsCompactSystem");
    // The three marks are cleared first and at most one is set again, so two strategies never both
    // look chosen. A strategy other than these three leaves them all empty.
    SetValue(_standardSystemToggleIcon, IconSymbol::None, "StandardSystemToggleIcon");
    SetValue(_standardSystemCycleIcon, IconSymbol::None, "StandardSystemCycleIcon");
    SetValue(_compactSystemIcon, IconSymbol::None, "CompactSystemIcon");
    if (strategy == ChromeRevealStrategy::Standard_Toggle)
        SetValue(_standardSystemToggleIcon, IconSymbol::Accept, "StandardSystemToggleIcon");
    else if (strategy == ChromeRevealStrategy::Standard_CycleFirstTopAddLeftThenNone)
        SetValue(_standardSystemCycleIcon, IconSymbol::Accept, "StandardSystemCycleIcon");
    else if (strategy == ChromeRevealStrategy::Compact)
        SetValue(_compactSystemIcon, IconSymbol::Accept, "CompactSystemIcon");
}

void LeftSideBarViewModel::SynchroniseDocumentCountDisplay()
{
    SetValue(_documentCountDisplay, QString::number(_appModelWindow->DocumentHosts()->Count()), "DocumentCountDisplay");
}

// Text and flag come from the same count, so they cannot disagree: 0 gives the text "0" with no
// note available, 3 gives "3" with one.
void LeftSideBarViewModel::SynchroniseReleaseNotes()
{
    const int32_t count = _appModelApp->NumberOfAvailableReleaseNotes();
    SetValue(_numberOfAvailableReleaseNotes, QString::number(count), "NumberOfAvailableReleaseNotes");
    SetValue(_isReleaseNoteAvailable, count > 0, "IsReleaseNoteAvailable");
}

// Needs a touch device, and the utility features must not be shown in the utility bar. No
// subscription here follows HasTouch, so a touch device added later is noticed at the next change
// of the title bar or the display location.
void LeftSideBarViewModel::SynchroniseIsTouchToAnnotateAvailable()
{
    SetValue(_isTouchToAnnotateAvailable,
             _operatingSystemInfo->HasTouch() &&
                 _appModelChrome->UtilityDisplayLocation() != Enumerations::UtilityFeaturesDisplayLocation::UtilityBar,
             "IsTouchToAnnotateAvailable");
}

void LeftSideBarViewModel::SynchroniseIsAnnotatingWithTouchActive()
{
    SetValue(_isAnnotatingWithTouchActive, _appSettings->Get(AppData::Settings::Keys::UseTouchToAnnotate),
             "IsAnnotatingWithTouchActive");
}

// Writes the setting and leaves the flag to OnSettingChanged. The use count goes up only when the
// mode is turned on, not when it is turned off.
void LeftSideBarViewModel::DoToggleAnnotatingWithTouch()
{
    if (_isAnnotatingWithTouchActive) {
        _appSettings->Set(AppData::Settings::Keys::UseTouchToAnnotate, false);
        return;
    }
    _appSettings->Set(AppData::Settings::Keys::UseTouchToAnnotate, true);
    _appSettings->IncrementUseCountByName(QStringLiteral("TouchToAnnotation"));
}

// The dashboard always shows the bar docked, and leaving it has to undo that without touching the
// user's pin. An undocked compact bar is docked on entry and dismissed on leaving, while one the
// user had pinned stays docked throughout.
void LeftSideBarViewModel::SynchroniseLeftSideChrome()
{
    auto& chrome = *_appModelChrome;
    if (_workspaceService->IsDashboardActive()) {
        // Raised before the bar is docked, because OnChromeChanged checks this flag while the dock
        // is being set. Raised later, the dashboard's dock would be saved as the user's own pin.
        if (IsCompact() && chrome.LeftSideBarState() != ChromeItemVisualState::Docked)
            _isDashboardForcedDockedLeftSideBar = true;
        chrome.SetLeftSideBarState(ChromeItemVisualState::Docked);
        if (chrome.LeftSideMenuState() != ChromeItemVisualState::Docked)
            chrome.SetLeftSideMenuState(ChromeItemVisualState::Dismissed);
        return;
    }
    // A docked menu keeps the bar in place even if the dashboard was what docked it.
    if (IsCompact() && chrome.LeftSideMenuState() != ChromeItemVisualState::Docked && _isDashboardForcedDockedLeftSideBar)
        chrome.SetLeftSideBarState(ChromeItemVisualState::Dismissed);
    // Lowered after the bar is dismissed, so that this change of state is not saved as a user's
    // choice either.
    _isDashboardForcedDockedLeftSideBar = false;
}

// This only ever unpins, and an overlayed bar is left as it is. Clearing the pin also puts away
// the bar and its menu, and the pin is worked out again at the end, when the states are final.
void LeftSideBarViewModel::DoTogglePinOnBar()
{
    if (_appModelChrome->LeftSideBarState() == ChromeItemVisualState::Overlayed)
        return;
    SetValue(_isDocked, false, "IsDocked");
    _appSettings->Set(AppData::Settings::Keys::IsLeftSideBarDockedInCompactSystem, false);
    _appModelChrome->SetLeftSideBarState(ChromeItemVisualState::Dismissed);
    _appModelChrome->SetLeftSideMenuState(ChromeItemVisualState::Dismissed);
    SynchroniseBarPin();
}

// Goes by the saved setting, like the label in SynchroniseContextMenu, so the command does what
// the entry says. Unpinning asks for an overlayed bar, where DoTogglePinOnBar asks for a dismissed
// one. Pinning writes the setting and closes the menu; the bar itself is docked by way of
// OnSettingChanged.
void LeftSideBarViewModel::DoPinUnpinOnContextMenu()
{
    if (!IsCompact())
        return;
    if (_appSettings->Get(AppData::Settings::Keys::IsLeftSideBarDockedInCompactSystem)) {
        _appSettings->Set(AppData::Settings::Keys::IsLeftSideBarDockedInCompactSystem, false);
        _appModelChrome->SetLeftSideBarState(ChromeItemVisualState::Overlayed);
    } else {
        _appSettings->Set(AppData::Settings::Keys::IsLeftSideBarDockedInCompactSystem, true);
        _appModelChrome->SetLeftSideMenuState(ChromeItemVisualState::Dismissed);
    }
}

// The queued action carries a weak token, so it can still run after the bar is gone and then ends
// at once. The returned task lets the caller wait for the flow.
SharedTask<void> LeftSideBarViewModel::ShowIsReadOnlyPopup()
{
    WeakAlive alive = _uiGuard.Token();
    return _uiThreadService->InvokeAsync(Services::IUIThreadService::AsyncAction([alive] { return ReadOnlyPopupFlow(alive); }),
                                         true);
}

// The flyout belongs to the bar, so a hidden bar is brought up as an overlay first and given
// ReadOnlyPopupDelay to appear. A bar already visible leaves delay empty, and the flyout opens
// without a wait.
SharedTask<void> LeftSideBarViewModel::ReadOnlyPopupFlow(WeakAlive alive)
{
    DelayFunction delay;
    std::shared_ptr<Services::IUIThreadService> ui;
    {
        // As in SetFullScreenMode, the locked token is released before the wait, and what is
        // needed afterwards is copied out of the bar.
        auto self = alive.lock();
        if (!self || (*self)->_disposed)
            co_return;
        auto& bar = **self;
        ui = bar._uiThreadService;
        if (!IsVisible(bar._appModelChrome->LeftSideBarState())) {
            bar._appModelChrome->SetLeftSideBarState(ChromeItemVisualState::Overlayed);
            delay = bar._delay;
        }
    }
    if (delay) {
        auto waiting = delay(ReadOnlyPopupDelay);
        co_await std::move(waiting);
    }
    ui->Invoke(
        [alive] {
            // The bar may have been destroyed or disposed during the wait, so both are tested
            // again. The hook can be empty as well, and Run then does nothing.
            auto self = alive.lock();
            if (self && !(*self)->_disposed)
                Run((*self)->DoShowReadOnlyFlyout);
        },
        false);
}

} // namespace Kestrova::Views::Workspace::Chrome

namespace Kestrova::Views::Workspace::Chrome {

namespace {
using Shared::Foundation::Qml::BindingTable;
using Shared::Foundation::Qml::BoundViewModel;

// The markup receives the icon as a name. None, and any value without a case, gives a null string,
// which is how an unmarked menu entry is told from one with Accept.
QString IconName(LeftSideBarViewModel::IconSymbol icon)
{
    switch (icon) {
    case LeftSideBarViewModel::IconSymbol::Pin:
        return QStringLiteral("Pin");
    case LeftSideBarViewModel::IconSymbol::UnPin:
        return QStringLiteral("UnPin");
    case LeftSideBarViewModel::IconSymbol::Accept:
        return QStringLiteral("Accept");
    case LeftSideBarViewModel::IconSymbol::None:
        break;
    }
    return {};
}

// The active document's actions as the bar shows them.
const BindingTable<DocumentActionViewItem>& ActionBindings()
{
    using A = DocumentActionViewItem;
    // Built on the first call and kept for the life of the program, which Bound relies on when it
    // passes on the address of the entries. An absent collaborators text becomes an invalid
    // QVariant, so the markup can tell it from an empty text.
    static const auto table =
        BindingTable<A>()
            .Property("IsDiskDocumentUploadAllowed", &A::IsDiskDocumentUploadAllowed)
            .Property("IsEnabledDiskDocumentCloudActions", &A::IsEnabledDiskDocumentCloudActions)
            .Property("IsEnabledCloudDocumentCloudActions", &A::IsEnabledCloudDocumentCloudActions)
            .Property("IsCloudDocumentShareAllowed", &A::IsCloudDocumentShareAllowed)
            .Property("IsCloudDocumentReadOnly", &A::IsCloudDocumentReadOnly)
            .Property("IsCloudDocumentManageCollaboratorsAllowed", &A::IsCloudDocumentManageCollaboratorsAllowed)
            .Property("IsCloudDocument", &A::IsCloudDocument)
            .Property("FirstCollaborator", [](const A& item) { return PictureSource(item.FirstCollaborator()); })
            .Property("CollaboratorsOverlayText",
                      [](const A& item) { return item.CollaboratorsOverlayText() ? QVariant(*item.CollaboratorsOverlayText()) : QVariant(); })
            .Command("UploadDocumentHostCommand", &A::UploadDocumentHostCommand)
            .Command("ShareDiskDocumentHostCommand", &A::ShareDiskDocumentHostCommand)
            .Command("ShareCloudDocumentHostCommand", &A::ShareCloudDocumentHostCommand)
            .Command("ManageCollaboratorsForDocumentHostCommand", &A::ManageCollaboratorsForDocumentHostCommand);
    return table;
}

// The account widget as the bar shows it.
const BindingTable<ProfileViewItem>& ProfileBindings()
{
    using P = ProfileViewItem;
    static const auto table = BindingTable<P>()
                                  .Property("IsKestrovaAccountLoginVisible", &P::IsKestrovaAccountLoginVisible)
                                  .Property("IsKestrovaAccountLoggedIn", &P::IsKestrovaAccountLoggedIn)
                                  .Property("IsLoginStateChanging", &P::IsLoginStateChanging)
                                  .Property("IsStoreAndShareFeatureAvailable", &P::IsStoreAndShareFeatureAvailable)
                                  .Property("ProfileAvatar", [](const P& p) { return PictureSource(p.ProfileAvatar()); })
                                  .Property("ProfileInitials", &P::ProfileInitials)
                                  .Command("LoginCommand", &P::LoginCommand)
                                  .Command("ManageUserProfileCommand", &P::ManageUserProfileCommand);
    return table;
}

// Wraps a nested view model for the markup; a null item gives an empty result. The table must
// outlive what is returned, because the address of its entries is passed along and not a copy.
template <typename T, typename Table>
BoundViewModel Bound(const std::shared_ptr<T>& item, const Table& table)
{
    if (!item)
        return {};
    // The untyped pointer is taken from the T pointer itself and not from the
    // INotifyPropertyChanged one, since a base class can lie at another address within the object.
    return {item, static_cast<void*>(item.get()), static_cast<Shared::Foundation::INotifyPropertyChanged*>(item.get()),
            &table.Entries(), QVariant::fromValue(item)};
}
} // namespace

// The names here must match those given to SetValue, or the markup would not connect a change with
// its property. Just the four flyout flags have a setter; the markup changes everything else
// through commands, so dock, drawer and full screen pass through their own rules.
const BindingTable<LeftSideBarViewModel>& LeftSideBarViewModel::Bindings()
{
    using M = LeftSideBarViewModel;
    static const auto table =
        BindingTable<M>()
            .Property("IsInternetAvailable", &M::IsInternetAvailable)
            .Property("DocumentCountDisplay", &M::DocumentCountDisplay)
            .Property("IsSelectedMenuDocuments", &M::IsSelectedMenuDocuments)
            .Property("IsSelectedMenuPages", &M::IsSelectedMenuPages)
            .Property("IsSelectedMenuLegacyNavigation", &M::IsSelectedMenuLegacyNavigation)
            .Property("IsSelectedMenuOtherOptions", &M::IsSelectedMenuOtherOptions)
            .Property("IsSelectedMenuSearch", &M::IsSelectedMenuSearch)
            .Property("IsSelectedMenuBookmarks", &M::IsSelectedMenuBookmarks)
            .Property("IsSelectedMenuMarkup", &M::IsSelectedMenuMarkup)
            .Property("IsActiveDocumentOnline", &M::IsActiveDocumentOnline)
            .Property("ActiveDocumentPageCount", &M::ActiveDocumentPageCount)
            .Property("IsLocalFileWithUnsavedChanges", &M::IsLocalFileWithUnsavedChanges)
            .Property("IsToolbarVisible", &M::IsToolbarVisible)
            .Property("NumberOfAvailableReleaseNotes", &M::NumberOfAvailableReleaseNotes)
            .Property("IsReleaseNoteAvailable", &M::IsReleaseNoteAvailable)
            .Property("IsTouchToAnnotateAvailable", &M::IsTouchToAnnotateAvailable)
            .Property("IsAnnotatingWithTouchActive", &M::IsAnnotatingWithTouchActive)
            .Property("IsAvailableDocumentActions", &M::IsAvailableDocumentActions)
            .Property("IsFullScreenMode", &M::IsFullScreenMode)
            .Property("IsFullScreenToggleAvailable", &M::IsFullScreenToggleAvailable)
            .Property("IsStandardSystem", &M::IsStandardSystem)
            .Property("IsCompactSystem", &M::IsCompactSystem)
            .Property("PinUnpinIcon", [](const M& m) { return IconName(m.PinUnpinIcon()); })
            .Property("PinUnpinTextDisplay", &M::PinUnpinTextDisplay)
            .Property("StandardSystemToggleIcon", [](const M& m) { return IconName(m.StandardSystemToggleIcon()); })
            .Property("StandardSystemCycleIcon", [](const M& m) { return IconName(m.StandardSystemCycleIcon()); })
            .Property("CompactSystemIcon", [](const M& m) { return IconName(m.CompactSystemIcon()); })
            .Property("IsDocked", &M::IsDocked)
            .Property("IsLeftSideBarPinVisible", &M::IsLeftSideBarPinVisible)
            .Property("IsLearningHubOpen", &M::IsLearningHubOpen, &M::SetIsLearningHubOpen)
            .Property("IsUploadAndShareOpen", &M::IsUploadAndShareOpen, &M::SetIsUploadAndShareOpen)
            .Property("IsReadOnlyFlyoutOpen", &M::IsReadOnlyFlyoutOpen, &M::SetIsReadOnlyFlyoutOpen)
            .Property("IsContextMenuFlyoutOpen", &M::IsContextMenuFlyoutOpen, &M::SetIsContextMenuFlyoutOpen)
            .Property("IsMenuDrawerFeatureEnabled", &M::IsMenuDrawerFeatureEnabled)
            .Property("IsMenuDrawerOpen", &M::IsMenuDrawerOpen)
            .ViewModel("ActiveDocumentActionViewItem",
                       [](const M& m) { return Bound(m.ActiveDocumentActionViewItem(), ActionBindings()); })
            .ViewModel("ProfileViewItem", [](const M& m) { return Bound(m.ProfileViewItem(), ProfileBindings()); })
            .Command("NewWindowCommand", &M::NewWindowCommand)
            .Command("ShowOpenDocumentsCommand", &M::ShowOpenDocumentsCommand)
            .Command("ShowPagesCommand", &M::ShowPagesCommand)
            .Command("ShowLegacyNavigationCommand", &M::ShowLegacyNavigationCommand)
            .Command("ShowOtherOptionsCommand", &M::ShowOtherOptionsCommand)
            .Command("ShowSearchCommand", &M::ShowSearchCommand)
            .Command("ShowBookmarksCommand", &M::ShowBookmarksCommand)
            .Command("ShowMarkupCommand", &M::ShowMarkupCommand)
            .Command("SaveDiskDocumentHostCommand", &M::SaveDiskDocumentHostCommand)
            .Command("ExportCloudDocumentHostCommand", &M::ExportCloudDocumentHostCommand)
            .Command("ToggleAnnotatingWithTouchCommand", &M::ToggleAnnotatingWithTouchCommand)
            .Command("ToggleIsToolbarVisibleToggleCommand", &M::ToggleIsToolbarVisibleToggleCommand)
            .Command("ToggleFullScreenCommand", &M::ToggleFullScreenCommand)
            .Command("ShowSettingsCommand", &M::ShowSettingsCommand)
            .Command("ReportIssueCommand", &M::ReportIssueCommand)
            .Command("ShowWhatsNewCommand", &M::ShowWhatsNewCommand)
            .Command("ReportSuggestionCommand", &M::ReportSuggestionCommand)
            .Command("SupportCentreCommand", &M::SupportCentreCommand)
            .Command("ShowKeyboardShortcutsCommand", &M::ShowKeyboardShortcutsCommand)
            .Command("BarPinCommand", &M::BarPinCommand)
            .Command("ContextMenuPinUnpinCommand", &M::ContextMenuPinUnpinCommand)
            .Command("ContextMenuStandardSystemToggleCommand", &M::ContextMenuStandardSystemToggleCommand)
            .Command("ContextMenuStandardSystemCycleCommand", &M::ContextMenuStandardSystemCycleCommand)
            .Command("ContextMenuCompactSystemCommand", &M::ContextMenuCompactSystemCommand)
            .Command("ToggleMenuDrawerOpenCommand", &M::ToggleMenuDrawerOpenCommand);
    return table;
}

} // namespace Kestrova::Views::Workspace::Chrome
