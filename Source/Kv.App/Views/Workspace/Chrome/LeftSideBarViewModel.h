/*
 * Keeps the state and commands behind a window's left side bar in one object that the view binds
 * to. Changes arrive by property name in the On...Changed handlers, the Synchronise methods bring
 * the private fields up to date from the held services, and the getters read those fields. Input
 * from the view comes back through a few setters and through commands, which sit at fixed
 * positions in one vector. The UI thread guard tests whether the object has been disposed, so
 * Dispose also decides whether work that is still queued may touch it.
 */
#pragma once

#include "Kv.App/Services/Contracts/IDocumentHost.h"
#include "Kv.App/Views/Workspace/Chrome/ILeftSideBarCommands.h"

#include "Kv.DataModel/Enumerations/Enums.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/UIThreadGuard.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/IDisposable.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

// The types declared ahead here and below are used in this header just as pointers, which an
// incomplete type allows. A shared_ptr takes its deleter where it is first created, so the full
// type is needed there and in the code that calls its members, not here.
class QObject;

namespace Kestrova::AppData {
class IAppModelApp;
class IAppModelFeatureFlags;
}
namespace Kestrova::AppData::Chrome {
class AppChromeState;
}
namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::AppData::UI {
class AppModelUI;
class DocumentHostDisplay;
class IDisplayedDocumentModel;
}
namespace Kestrova::AppData::User {
class AppUserState;
class IAppCloudState;
}
namespace Kestrova::AppData::Window {
class AppModelWindow;
}
namespace Kestrova::Services {
class IFlyoutManager;
class IManagedLightDismissService;
class IOperatingSystemInfo;
class IUIThreadService;
class IWorkspaceService;
}
namespace Kestrova::Services::WindowManagement {
class IApplicationWindowFacade;
class INewWindowService;
}
namespace Kestrova::Views::Workspace {
class WorkspaceOperationsViewItem;
}

namespace Kestrova::Views::Workspace::Chrome {

class DocumentActionViewItem;
// The bar has a getter with this same name, which hides the class inside the bar. That is why the
// members below write Chrome::ProfileViewItem when they mean the type.
class ProfileViewItem;

// The bar at a window's left edge: the side-menu buttons, saving or
// exporting the active document, touch to annotate, the toolbar, full
// screen, settings, the learning hub, pinning and the reveal strategy. It
// keeps the window's chrome state consistent with the strategy, the
// compact pin and the dashboard, and mirrors the window's, the settings'
// and the active document's state for its view. UI thread only.
class LeftSideBarViewModel final : public Shared::Foundation::NotifyBase2,
                                   public Shared::Types::IDisposable,
                                   public ILeftSideBarCommands
{
public:
    using HostPtr = std::shared_ptr<Services::IDocumentHost>;
    using Operations = std::shared_ptr<WorkspaceOperationsViewItem>;
    using Command = Shared::Foundation::RelayCommand<>;
    using DocumentActionViewItemFactory = std::function<std::shared_ptr<DocumentActionViewItem>(HostPtr, Operations)>;
    using ProfileViewItemFactory = std::function<std::shared_ptr<Chrome::ProfileViewItem>(Operations)>;
    // Waits the given time; the process's time source unless set.
    using DelayFunction = std::function<Shared::Types::Async::SharedTask<void>(std::chrono::milliseconds)>;
    // What the view shows as a menu item's icon: a named symbol, or none.
    enum class IconSymbol { None, Pin, UnPin, Accept };

    static constexpr std::chrono::milliseconds ReadOnlyPopupDelay{50};
    static constexpr int FullScreenAttempts = 5;

    // Throws ArgumentNullException naming the first missing one, in the
    // order the bar has always checked them.
    LeftSideBarViewModel(std::shared_ptr<Services::IOperatingSystemInfo> operatingSystemInfo,
                         std::shared_ptr<Services::IManagedLightDismissService> chromeLightDismissService,
                         std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> windowFacade,
                         std::shared_ptr<Services::IFlyoutManager> flyoutManager,
                         std::shared_ptr<Services::IWorkspaceService> workspaceService,
                         std::shared_ptr<Services::WindowManagement::INewWindowService> newWindowService,
                         std::shared_ptr<Services::IUIThreadService> uiThreadService,
                         std::shared_ptr<AppData::IAppModelApp> appModelApp,
                         std::shared_ptr<AppData::UI::AppModelUI> appModelUI,
                         std::shared_ptr<AppData::Chrome::AppChromeState> appModelChrome,
                         std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                         std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                         std::shared_ptr<AppData::Window::AppModelWindow> appModelWindow,
                         std::shared_ptr<AppData::IAppModelFeatureFlags> appModelFeatureFlags,
                         std::shared_ptr<AppData::User::AppUserState> kestrovaAccount,
                         std::shared_ptr<AppData::UI::DocumentHostDisplay> documentHostDisplay, Operations originalActions,
                         DocumentActionViewItemFactory documentActionViewItemFactory,
                         ProfileViewItemFactory profileViewItemFactory);
    ~LeftSideBarViewModel() override;

    // Static, so the table describes the class and not one bar: it can be fetched before any bar
    // exists, and nothing in it may depend on the state of a single instance.
    static const Shared::Foundation::Qml::BindingTable<LeftSideBarViewModel>& Bindings();

    // The getters from here on return what a field holds and ask no service. What the view reads
    // is therefore as recent as the last write to that field, and a source that changes without a
    // matching synchronisation leaves the old value showing.
    bool IsInternetAvailable() const { return _isInternetAvailable; }
    const QString& DocumentCountDisplay() const { return _documentCountDisplay; }
    // Each of these getters is tied to one slot of _selected: documents read slot 1, pages slot 2,
    // and so on up to search at slot 7. Slot 0 has no getter. Whatever fills the array has to use
    // the same numbers, because nothing but the position links a flag to its menu.
    bool IsSelectedMenuDocuments() const { return _selected[1]; }
    bool IsSelectedMenuPages() const { return _selected[2]; }
    bool IsSelectedMenuLegacyNavigation() const { return _selected[3]; }
    bool IsSelectedMenuOtherOptions() const { return _selected[4]; }
    bool IsSelectedMenuBookmarks() const { return _selected[5]; }
    bool IsSelectedMenuMarkup() const { return _selected[6]; }
    bool IsSelectedMenuSearch() const { return _selected[7]; }
    bool IsActiveDocumentOnline() const { return _isActiveDocumentOnline; }
    int32_t ActiveDocumentPageCount() const { return _activeDocumentPageCount; }
    bool IsLocalFileWithUnsavedChanges() const { return _isLocalFileWithUnsavedChanges; }
    bool IsToolbarVisible() const { return _isToolbarVisible; }
    const QString& NumberOfAvailableReleaseNotes() const { return _numberOfAvailableReleaseNotes; }
    bool IsReleaseNoteAvailable() const { return _isReleaseNoteAvailable; }
    bool IsTouchToAnnotateAvailable() const { return _isTouchToAnnotateAvailable; }
    bool IsAnnotatingWithTouchActive() const { return _isAnnotatingWithTouchActive; }
    bool IsAvailableDocumentActions() const { return _isAvailableDocumentActions; }
    bool IsFullScreenMode() const { return _isFullScreenMode; }
    // SetValue gets the property's name as plain text, which the compiler does not compare with
    // the getter. Renaming the property means changing the literal here as well, and any code that
    // tests for the name in a change handler.
    void SetIsFullScreenMode(bool value) { SetValue(_isFullScreenMode, value, "IsFullScreenMode"); }
    bool IsFullScreenToggleAvailable() const { return _isFullScreenToggleAvailable; }
    bool IsStandardSystem() const { return _isStandardSystem; }
    bool IsCompactSystem() const { return _isCompactSystem; }
    IconSymbol PinUnpinIcon() const { return _pinUnpinIcon; }
    const QString& PinUnpinTextDisplay() const { return _pinUnpinTextDisplay; }
    IconSymbol StandardSystemToggleIcon() const { return _standardSystemToggleIcon; }
    IconSymbol StandardSystemCycleIcon() const { return _standardSystemCycleIcon; }
    IconSymbol CompactSystemIcon() const { return _compactSystemIcon; }
    bool IsDocked() const { return _isDocked; }
    bool IsLeftSideBarPinVisible() const { return _isLeftSideBarPinVisible; }
    // Returns a reference to the field itself, which is empty until an item is first stored. A
    // caller that has to keep the item beyond a change of the field copies the pointer; the
    // reference alone would then show the new item.
    const std::shared_ptr<DocumentActionViewItem>& ActiveDocumentActionViewItem() const
    {
        return _activeDocumentActionViewItem;
    }
    const std::shared_ptr<Chrome::ProfileViewItem>& ProfileViewItem() const { return _profileViewItem; }
    bool IsLearningHubOpen() const { return _isLearningHubOpen; }
    // The learning hub, upload, read-only and context menu flags can be written from outside the
    // class, so the view can report a flyout that has closed by itself. IsMenuDrawerOpen below has
    // no setter; outside code goes through ToggleMenuDrawerOpenCommand instead.
    void SetIsLearningHubOpen(bool value) { SetValue(_isLearningHubOpen, value, "IsLearningHubOpen"); }
    bool IsUploadAndShareOpen() const { return _isUploadAndShareOpen; }
    void SetIsUploadAndShareOpen(bool value) { SetValue(_isUploadAndShareOpen, value, "IsUploadAndShareOpen"); }
    bool IsReadOnlyFlyoutOpen() const { return _isReadOnlyFlyoutOpen; }
    void SetIsReadOnlyFlyoutOpen(bool value) { SetValue(_isReadOnlyFlyoutOpen, value, "IsReadOnlyFlyoutOpen"); }
    bool IsContextMenuFlyoutOpen() const { return _isContextMenuFlyoutOpen; }
    void SetIsContextMenuFlyoutOpen(bool value) { SetValue(_isContextMenuFlyoutOpen, value, "IsContextMenuFlyoutOpen"); }
    bool IsMenuDrawerFeatureEnabled() const { return _isMenuDrawerFeatureEnabled; }
    bool IsMenuDrawerOpen() const { return _isMenuDrawerOpen; }
    QObject* ActiveFlyoutBase() const { return _activeFlyoutBase; }
    // Unlike the setters above, this one assigns directly and announces no change, so a binding
    // does not learn of a new value from it. The pointer is raw and the bar takes no ownership:
    // the object must live for as long as it is stored here, or be replaced by null first.
    void SetActiveFlyoutBase(QObject* value) { _activeFlyoutBase = value; }

    // Each accessor dereferences one fixed slot of _commands without a bounds check. The vector
    // must therefore hold all 25 commands, slots 0 to 24, in exactly this order before the first
    // call: ShowSearchCommand is the sixth one added and so slot 5. A command inserted in the
    // middle shifts those after it, and their accessors would then run the wrong action with no
    // error; adding at the end avoids this.
    Command& NewWindowCommand() { return *_commands[0]; }
    Command& ShowOpenDocumentsCommand() { return *_commands[1]; }
    Command& ShowPagesCommand() { return *_commands[2]; }
    Command& ShowLegacyNavigationCommand() { return *_commands[3]; }
    Command& ShowOtherOptionsCommand() { return *_commands[4]; }
    // Search, bookmarks and markup are the three commands that ILeftSideBarCommands asks for. Code
    // that holds just the interface can run them without depending on this class, so their names
    // and return type cannot change here alone.
    Command& ShowSearchCommand() override { return *_commands[5]; }
    Command& ShowBookmarksCommand() override { return *_commands[6]; }
    Command& ShowMarkupCommand() override { return *_commands[7]; }
    Command& SaveDiskDocumentHostCommand() { return *_commands[8]; }
    Command& ExportCloudDocumentHostCommand() { return *_commands[9]; }
    Command& ToggleAnnotatingWithTouchCommand() { return *_commands[10]; }
    Command& ToggleIsToolbarVisibleToggleCommand() { return *_commands[11]; }
    Command& ToggleFullScreenCommand() { return *_commands[12]; }
    Command& ShowSettingsCommand() { return *_commands[13]; }
    Command& ReportIssueCommand() { return *_commands[14]; }
    Command& ShowWhatsNewCommand() { return *_commands[15]; }
    Command& ReportSuggestionCommand() { return *_commands[16]; }
    Command& SupportCentreCommand() { return *_commands[17]; }
    Command& ShowKeyboardShortcutsCommand() { return *_commands[18]; }
    Command& BarPinCommand() { return *_commands[19]; }
    Command& ContextMenuPinUnpinCommand() { return *_commands[20]; }
    Command& ContextMenuStandardSystemToggleCommand() { return *_commands[21]; }
    Command& ContextMenuStandardSystemCycleCommand() { return *_commands[22]; }
    Command& ContextMenuCompactSystemCommand() { return *_commands[23]; }
    Command& ToggleMenuDrawerOpenCommand() { return *_commands[24]; }

    // Set by the view when it loads; empty ones are skipped.
    std::function<void()> DoDismissLearningHubMenu;
    std::function<void()> DoDismissUploadAndShareMenu;
    std::function<void()> DoShowReadOnlyFlyout;

    // Shows the read-only notice on the bar, overlaying a hidden bar first.
    Shared::Types::Async::SharedTask<void> ShowIsReadOnlyPopup();
    void DoShowOrHideLeftSideMenu(Enumerations::LeftSideMenuType type);
    void DoSetChromeRevealStrategy(Enumerations::ChromeRevealStrategy strategy);
    void SetDelay(DelayFunction delay) { _delay = std::move(delay); }
    // The window's full-screen state as the bar shows it, without asking
    // the window: the view copies the window's own changes through this.
    void MirrorFullScreenMode(bool value);
    // The bar's last request to the window; completed when none runs.
    const Shared::Types::Async::SharedTask<void>& FullScreenRequest() const { return _fullScreenRequest; }
    // Ends every subscription; a second call does nothing. The two items
    // are left to their owners.
    void Dispose() override;

private:
    using WeakAlive = std::weak_ptr<LeftSideBarViewModel*>;

    // The work receives the bar as its argument, so a closure waiting in the queue does not need
    // to capture this in order to reach it.
    void OnUIThread(std::function<void(LeftSideBarViewModel&)> work);
    void Post(std::function<void(LeftSideBarViewModel&)> work, bool alwaysQueued);
    // These handlers are told which property changed but not its new value, so the value has to be
    // read back from its source. By the time a handler runs the source may have moved on, and the
    // later value is then the one picked up.
    void OnOwnPropertyChanged(const QString& name);
    void OnChromeChanged(const QString& name);
    void OnSettingChanged(const QString& name);
    void OnHostChanged(const QString& name);
    // Except for SynchroniseAppSettingsDock, the methods of this group take no argument and return
    // nothing. Each one has to fetch its input from the services and the active document held
    // below and leave its result in the bar's own state, so a caller needs to know which part is
    // out of date but not what it should become.
    void SynchroniseIsInternetAvailable();
    void SynchroniseIsFullScreenModeFromWindow();
    void SynchroniseIsFullScreenToggleAvailable();
    void SynchroniseIsStandardSystem();
    void SynchroniseBarPin();
    void SynchroniseSystemAppIconState();
    void SynchroniseActiveDocumentHost();
    void SynchroniseActiveDocumentModel();
    void SynchroniseActiveDocumentPageCount();
    void SynchroniseIsActiveDocumentOnline();
    void SynchroniseIsLocalFileWithUnsavedChanges();
    void SynchroniseDocumentActionViewItem();
    void SynchroniseIsAvailableDocumentActions();
    void SynchroniseSelectedMenu();
    void SynchroniseIsToolbarVisible();
    void SynchroniseAppSettingsDock(bool isFromSettings);
    void SynchroniseContextMenu();
    void SynchroniseDocumentCountDisplay();
    void SynchroniseReleaseNotes();
    void SynchroniseIsTouchToAnnotateAvailable();
    void SynchroniseIsAnnotatingWithTouchActive();
    void SynchroniseLeftSideChrome();
    void DoTogglePinOnBar();
    void DoPinUnpinOnContextMenu();
    void DoToggleAnnotatingWithTouch();
    void StartLightDismiss();
    void RunLearningHub(const std::function<void()>& action);
    // The action takes the host by value and so holds its own share of it. The host stays alive
    // until the action returns, even if _activeDocumentHost is replaced meanwhile.
    void RunHostAction(const std::function<void(HostPtr)>& action, const HostPtr& host);
    bool IsCompact() const;
    bool IsLeftSideMenuVisible() const;
    // Static, with a WeakAlive in place of this, because the flow may outlast the bar. The weak
    // pointer leads to a cell holding the bar's address: after a wait the flow can lock it, and a
    // failed lock means that the bar has gone and its fields must not be touched.
    static Shared::Types::Async::SharedTask<void> SetFullScreenMode(WeakAlive alive, bool enter);
    static Shared::Types::Async::SharedTask<void> ReadOnlyPopupFlow(WeakAlive alive);
    // Calling an empty std::function throws std::bad_function_call, so a hook that the view has
    // not set must be tested before it is called.
    static void Run(const std::function<void()>& hook);

    // The bar shares ownership of its services, so they live at least as long as it does. Members
    // are destroyed in reverse order of declaration: the connections and the guard at the end of
    // the class go first, while the services they refer to still exist.
    std::shared_ptr<Services::IOperatingSystemInfo> _operatingSystemInfo;
    std::shared_ptr<Services::IManagedLightDismissService> _lightDismiss;
    std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> _windowFacade;
    std::shared_ptr<Services::IFlyoutManager> _flyoutManager;
    std::shared_ptr<Services::IWorkspaceService> _workspaceService;
    std::shared_ptr<Services::WindowManagement::INewWindowService> _newWindowService;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<AppData::IAppModelApp> _appModelApp;
    std::shared_ptr<AppData::UI::AppModelUI> _appModelUI;
    std::shared_ptr<AppData::Chrome::AppChromeState> _appModelChrome;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    std::shared_ptr<AppData::User::IAppCloudState> _appCloudState;
    std::shared_ptr<AppData::Window::AppModelWindow> _appModelWindow;
    std::shared_ptr<AppData::IAppModelFeatureFlags> _featureFlags;
    std::shared_ptr<AppData::User::AppUserState> _kestrovaAccount;
    std::shared_ptr<AppData::UI::DocumentHostDisplay> _documentHostDisplay;
    // The operations handed to the constructor are kept apart from those of the active document in
    // the next field, so that the second can change with the document without losing the first.
    Operations _originalActions;
    Operations _activeDocumentHostActions;
    DocumentActionViewItemFactory _documentActionViewItemFactory;
    DelayFunction _delay;

    // The host and the model belong with _hostConnection and _modelConnection below. Each pointer
    // and its connection have to change together, or a handler would go on reporting changes of a
    // document that is no longer the active one.
    HostPtr _activeDocumentHost;
    std::shared_ptr<AppData::UI::IDisplayedDocumentModel> _activeDocumentModel;
    bool _isDashboardForcedDockedLeftSideBar = false;
    // Read by the guard's test at the end of the class: once this is true the test answers false,
    // and the guard no longer counts the bar as usable.
    bool _disposed = false;
    Shared::Types::Async::SharedTask<void> _fullScreenRequest;

    bool _isInternetAvailable = false;
    QString _documentCountDisplay;
    // All eight flags start as false, so no menu is selected at first. The valid slots are 0 to 7;
    // a further menu at slot 8 would lie past the end and needs a larger array as well as a
    // getter.
    bool _selected[8] = {};
    bool _isActiveDocumentOnline = false;
    int32_t _activeDocumentPageCount = 0;
    bool _isLocalFileWithUnsavedChanges = false;
    bool _isToolbarVisible = false;
    QString _numberOfAvailableReleaseNotes;
    bool _isReleaseNoteAvailable = false;
    bool _isTouchToAnnotateAvailable = false;
    bool _isAnnotatingWithTouchActive = false;
    bool _isAvailableDocumentActions = false;
    bool _isFullScreenMode = false;
    bool _isFullScreenToggleAvailable = false;
    bool _isStandardSystem = false;
    // Kept as a value of its own and not worked out as the opposite of _isStandardSystem. Before
    // the first synchronisation both are false, so code that runs that early cannot conclude one
    // from the other.
    bool _isCompactSystem = false;
    IconSymbol _pinUnpinIcon = IconSymbol::None;
    QString _pinUnpinTextDisplay;
    IconSymbol _standardSystemToggleIcon = IconSymbol::None;
    IconSymbol _standardSystemCycleIcon = IconSymbol::None;
    IconSymbol _compactSystemIcon = IconSymbol::None;
    bool _isDocked = false;
    bool _isLeftSideBarPinVisible = false;
    std::shared_ptr<DocumentActionViewItem> _activeDocumentActionViewItem;
    std::shared_ptr<Chrome::ProfileViewItem> _profileViewItem;
    bool _isLearningHubOpen = false;
    bool _isUploadAndShareOpen = false;
    bool _isReadOnlyFlyoutOpen = false;
    bool _isContextMenuFlyoutOpen = false;
    bool _isMenuDrawerFeatureEnabled = false;
    bool _isMenuDrawerOpen = false;
    QObject* _activeFlyoutBase = nullptr;

    // The commands are held by pointer because the accessors hand out references to them. When the
    // vector grows it moves the pointers and not the commands, so a reference taken earlier stays
    // valid.
    std::vector<std::unique_ptr<Command>> _commands;
    std::vector<Shared::Types::Framework::EventConnection> _connections;
    // The active host and its model each have a connection outside the vector, so one can be
    // replaced when the document changes while the subscriptions in _connections stay as they are.
    Shared::Types::Framework::EventConnection _hostConnection;
    Shared::Types::Framework::EventConnection _modelConnection;
    // Last: the work it posts ends before the rest goes.
    Shared::Foundation::UIThreadGuard<LeftSideBarViewModel> _uiGuard{
        *this, [](const LeftSideBarViewModel& self) { return !self._disposed; }};
};

} // namespace Kestrova::Views::Workspace::Chrome
