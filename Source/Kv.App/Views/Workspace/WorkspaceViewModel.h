#pragma once

#include "Kv.App/Services/Contracts/IMetricEvents.h"

#include "Kv.App/Services/Contracts/IDocumentSaveService.h"
#include "Kv.App/Services/Contracts/IDocumentHost.h"
#include "Kv.App/Services/Contracts/IFiles.h"
#include "Kv.DataModel/AppData/Window/DocumentHostToDocBuilderArgs.h"
#include "Kv.App/Services/Keyboard/ShortcutKeyEnums.h"
#include "Kv.App/Views/Document/IDocumentViewModel.h"
#include "Kv.App/Views/Parts/Document/IDocVMDelegate.h"
#include "Kv.App/Views/Parts/MainMenu/IMainMenuDelegate.h"
#include "Kv.App/Views/Parts/MainMenu/MainMenuFactory.h"
#include "Kv.App/Views/Parts/MainMenu/Pages/IPageManagerVmDelegate.h"
#include "Kv.App/Views/Screens/SectionType.h"
#include "Kv.App/Views/Workspace/DocumentStatusViews.h"
#include "Kv.App/Views/Workspace/IMain.h"
#include "Kv.App/Views/Workspace/WorkspaceOperationsViewItem.h"

#include "Kv.DataModel/AppData/Window/AppModelWindow.h"
#include "Kv.DataModel/Enumerations/Enums.h"
#include "Kv.DataModel/Services/NewCacheService/ICacheService2.h"

#include "Kv.Shared.Canvas.Tools.Model/Enums.h"
#include "Kv.Shared.Document/ColorOption.h"
#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Document/PaperSize.h"
#include "Kv.Shared.Document/StructureChangedArgs.h"

#include "Kv.Shared.Diagnostics/Exception.h"
#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/LightweightBitmap.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase.h"
#include "Kv.Shared.Types/Async/AsyncCapacitor.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <chrono>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <vector>

namespace Kestrova::DocumentManagement {
class IDocumentOperations;
}
namespace Kestrova::Views::Dashboard::v2 {
class DashboardViewModel;
}
namespace Kestrova::AppData {
class IAppModelApp;
}
namespace Kestrova::AppData::UI {
class DocumentHostDisplay;
}
namespace Kestrova::AppData::Window {
class IAppModelWindowRegistrar;
}
namespace Kestrova::AppData::Chrome {
class AppChromeState;
}
namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::AppData {
class IToolsState;
}
namespace Kestrova::Shared::Canvas::Tools::Model {
class KvPdfTool;
}
namespace Kestrova::AppData::UI {
class AppModelUI;
}
namespace Kestrova::Shared::Canvas::Model::UI::State {
class ICanvasModelUI;
}
namespace Kestrova::Shared::Services::Localization {
class ILocalizationService;
}
namespace Kestrova::Services {
class IAnalytics;
class ICampaign;
class IPackageService;
class IDialogService;
class INavigationService;
class ILegacyModalService;
class IManagedLightDismissService;
class IDocumentHostQueryService;
class IDocumentHostService;
class IDocumentsController;
class IFileSystemService;
class ITabPersistenceService;
class IUIThreadService;
class IWorkspaceService;
class ISoundService;
class ISoundPlayerView;
class IAppContext;
} // namespace Kestrova::Services
namespace Kestrova::Services::WindowManagement {
class INewWindowService;
}

// The window around the workspace.
namespace Kestrova::Cloud::Services {
class IApiVersionService;
class IDocumentService;
class IDownloadService;
} // namespace Kestrova::Cloud::Services
namespace Kestrova::AppData::User {
class IAppCloudState;
}
namespace Kestrova::Services {
class DocumentOperationManager;
class IOperatingSystemInfo;
class IIocInstanceRegistrationService;
}
namespace Kestrova::Services::Ticket {
class ITicketService;
}
namespace Kestrova::Services::Modal {
class IModalService;
}
namespace Kestrova::Services::WindowManagement {
class IApplicationWindowFacade;
}
namespace Kestrova::Services::AppLaunch {
class IAppSuspendingTasksManager;
}
namespace Kestrova::Shared::Canvas::KestrovaCanvas {
class IClipboardService;
}
namespace Kestrova::Cloud::Services {
class IDocumentResourceService;
}
namespace Kestrova::Services {
class ILoginService;
class IWhatsNewService;
}
namespace Kestrova::Shared::Services::Keyboard {
template <typename TContext, typename TCommand>
class IKeyboardShortcutManager;
}

namespace Kestrova::Views::Parts::Menus::Pages {
class PageManagerViewModel;
}
namespace Kestrova::Views::Screens::Explorer {
class ExplorerViewModel;
}

namespace Kestrova::Views::Workspace {

class ProtractorViewModel;
class WorkspaceSavePart;
class WorkspaceChromePart;
class WorkspaceUploadSharePart;
class WorkspacePageManagerPart;
class WorkspaceTabsPart;
struct WorkspaceShortcutTargets;
namespace Chrome {
class TabMoveDetails;
class TitleBarViewModel;
class LeftSideBarViewModel;
}

// The window-scoped services the workspace works with. Validate names the
// first one missing, in declaration order.
struct WorkspaceServices
{
    std::shared_ptr<Services::IUIThreadService> UIThread;
    std::shared_ptr<Services::IWorkspaceService> Workspace;
    std::shared_ptr<Services::IDocumentHostService> DocumentHosts;
    std::shared_ptr<Services::IDocumentHostQueryService> DocumentHostQuery;
    std::shared_ptr<AppData::UI::DocumentHostDisplay> DocumentHostDisplay;
    std::shared_ptr<AppData::Window::AppModelWindow> Window;
    std::shared_ptr<Services::ITabPersistenceService> TabPersistence;
    std::shared_ptr<Services::IDocumentsController> DocumentsController;
    std::shared_ptr<Services::IFiles> Files;
    std::shared_ptr<Services::IDocumentSaveService> DocumentSave;
    std::shared_ptr<Services::IFileSystemService> FileSystem;
    std::shared_ptr<AppData::IAppModelApp> AppModelApp;
    std::shared_ptr<AppData::Window::IAppModelWindowRegistrar> WindowRegistrar;
    std::shared_ptr<Services::WindowManagement::INewWindowService> NewWindow;
    // Optional: each open is reported to it.
    std::shared_ptr<Services::IMetricEvents> Metrics;

    // Throws ArgumentNullException with the member's name.
    void Validate() const;
};

// What the document commands (save as, print, share, XFDF, flatten, clear)
// need besides the tab services. A command whose service is missing fails
// naming it; without analytics or campaign nothing is recorded.
struct WorkspaceCommandServices
{
    std::shared_ptr<Services::ILegacyModalService> LegacyModals;
    std::shared_ptr<Services::IDialogService> Dialogs;
    std::shared_ptr<Shared::Services::Localization::ILocalizationService> Localization;
    std::shared_ptr<AppData::Settings::AppSettings> Settings;
    std::shared_ptr<Services::IManagedLightDismissService> LightDismiss;
    std::shared_ptr<Services::IAnalytics> Analytics;
    std::shared_ptr<Services::ICampaign> Campaign;
    // The tool, snapping and edit-mode state the keys change; the tool
    // selector of the window's state model; the tools with the pan tool.
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> CanvasModel;
    std::shared_ptr<AppData::UI::AppModelUI> AppModelUI;
    std::shared_ptr<AppData::IToolsState> ToolsState;
    // The migration view's support article: opened through the navigation
    // service on the configured help host.
    std::shared_ptr<Services::INavigationService> Navigation;
    QString HelpHost;
    // Where the utility features show (floating or on the utility bar).
    std::shared_ptr<AppData::Chrome::AppChromeState> ChromeState;
    // Names the bundled sample documents, whose views are reported apart.
    std::shared_ptr<Services::IPackageService> Package;
};

// The window around the workspace: its facade (full screen), its keys (the
// workspace's shortcut contexts), the cloud state (documents online while
// nobody is signed in), what the window's chrome gets of the workspace, and
// the cloud open a failed download retries. Each may be missing: what needs
// it then does nothing.
struct WorkspaceWindowServices
{
    using ShortcutManager =
        Shared::Services::Keyboard::IKeyboardShortcutManager<Services::Keyboard::ShortcutKeyContext,
                                                             Services::Keyboard::ShortcutKeyCommand>;
    using OpenCloudDocumentAction =
        std::function<Shared::Types::Async::SharedTask<void>(QString cloudId, QString displayName)>;

    std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> WindowFacade;
    std::shared_ptr<ShortcutManager> Shortcuts;
    std::shared_ptr<AppData::User::IAppCloudState> CloudState;
    std::shared_ptr<Services::IOperatingSystemInfo> OperatingSystemInfo;
    std::shared_ptr<Services::IIocInstanceRegistrationService> InstanceRegistration;
    OpenCloudDocumentAction OpenCloudDocument;
    // Writes a cloud document with its annotations into a local file; the
    // outcome is on the operation.
    using ExportCloudDocumentAction = std::function<Shared::Types::Async::SharedTask<void>(
        QString cloudId, std::shared_ptr<Shared::Services::Storage::IFile> file,
        std::shared_ptr<Services::DocumentOperationManager> operation, std::stop_token token)>;
    ExportCloudDocumentAction ExportCloudDocument;
    // Given the task that writes the shown document's view settings when
    // the application is put away (once per workspace).
    std::shared_ptr<Services::AppLaunch::IAppSuspendingTasksManager> SuspendingTasks;
    // The release notes and the account's sign-in, for the chrome's actions.
    std::shared_ptr<Services::IWhatsNewService> WhatsNew;
    std::shared_ptr<Services::ILoginService> Login;
    // The elements cut and not yet pasted; show-workspace cancels the cut.
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::IClipboardService> Clipboard;
    // The window's modals: the keyboard-shortcut list.
    std::shared_ptr<Services::Modal::IModalService> Modals;
    // The signed-in user's picture for the account widgets.
    std::shared_ptr<::Kestrova::Cloud::Services::IDocumentResourceService> Resources;
    // A cloud document opened is recorded as recent with it while the cloud
    // is reachable; its web page is the web address's "/documents/{id}".
    std::shared_ptr<::Kestrova::Cloud::Services::IDocumentService> Documents;
    std::shared_ptr<::Kestrova::Cloud::Services::IApiVersionService> CloudAddresses;
    // Fetches the shown cloud document and the list again on request.
    std::shared_ptr<::Kestrova::Cloud::Services::IDownloadService> Downloads;
    // The window's ticket dialog: report an issue, send a suggestion.
    std::shared_ptr<::Kestrova::Services::Ticket::ITicketService> Tickets;
    // The window's long cloud operations for the uploads of its tabs, made
    // at the first upload.
    std::function<std::shared_ptr<::Kestrova::DocumentManagement::IDocumentOperations>()> UploadOperations;
    // Suspended when the window lets go of its workspace: analytics pause
    // and the file and document controllers settle.
    std::shared_ptr<Services::IAppContext> AppContext;
};

// A command named a document that no tab of any window holds.
class DocumentHostNotFoundException : public Shared::Diagnostics::Exception
{
public:
    explicit DocumentHostNotFoundException(QUuid docId);
    QUuid DocId() const { return _docId; }

private:
    QUuid _docId;
};

// What the workspace holds of the displayed tab.
enum class DisplayedDocumentState
{
    NoDocument = 0,
    // A placeholder tab whose file is still opening, or one left without a document.
    HostWithoutDocument = 1,
    // The document is there; its view model is still initialising.
    DocumentAttached = 2,
    AccessDenied = 3,
    Ready = 4,
};

// How the window's chrome shows, from the reveal strategy and the window.
struct ChromeFlags
{
    bool IsUseOperatingSystemTitleBar = false;
    bool IsChromelessWindowDragRegionAvailable = false;
    bool IsTitleBarVisible = false;

    bool operator==(const ChromeFlags&) const = default;
};

// One window's workspace: follows the tab the window displays, brings files
// into tabs, closes and reopens them. Runs on the window's UI thread; every
// await re-checks that the tab it worked for is still the displayed one.
class WorkspaceViewModel final : public Shared::Foundation::ViewModelBase,
                                 public Parts::Document::IDocVMDelegate,
                                 public IMain,
                                 public Parts::Menus::Pages::IPageManagerVmDelegate,
                                 public Parts::MainMenu::IMainMenuDelegate,
                                 public std::enable_shared_from_this<WorkspaceViewModel>
{
public:
    using HostPtr = std::shared_ptr<Services::IDocumentHost>;
    using ContextDoc = Services::IDocumentHost::ContextDoc;
    using UserFile = Services::IFiles::UserFile;
    using OpenResponse = Services::IFiles::ContextDocResponse;
    template <typename T>
    using SharedTask = Shared::Types::Async::SharedTask<T>;

    static constexpr double ViewerScaleTolerance = 0.001;

    // Validates the services (ArgumentNullException naming the first missing one).
    explicit WorkspaceViewModel(WorkspaceServices services);
    ~WorkspaceViewModel() override;

    // Once, right after construction: the factory of document view models.
    // A second call logs "Dependencies already initialized." and keeps the first.
    // The cache remembers the shown document for the next start; without one
    // nothing is remembered.
    void FinalizeConstruction(IDocumentViewModel::Factory documentViewModelFactory,
                              std::shared_ptr<Services::ICacheService2> selectedDocumentCache = nullptr);
    void SetDependencies(IDocumentViewModel::Factory documentViewModelFactory);
    // Once: the window's protractor, offered on the dial while a document is
    // shown and activated, deactivated and disposed with the workspace.
    // Throws ArgumentNullException ("pvm"); a second call logs
    // "Protractor already set." and keeps the first.
    void SetProtractor(std::shared_ptr<ProtractorViewModel> pvm);
    const std::shared_ptr<ProtractorViewModel>& Protractor() const { return _protractor; }
    // What the view reads beside the bound state: the window's UI thread and
    // the unit setting the protractor's scale falls back to.
    const std::shared_ptr<Services::IUIThreadService>& UIThread() const { return _services.UIThread; }
    const std::shared_ptr<AppData::Settings::AppSettings>& Settings() const { return _commandServices.Settings; }
    const std::shared_ptr<Services::IAnalytics>& Analytics() const { return _commandServices.Analytics; }
    // The toolbar's place, which the sound controls keep clear of.
    const std::shared_ptr<AppData::UI::AppModelUI>& UIState() const { return _commandServices.AppModelUI; }
    const std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI>& CanvasModel() const
    {
        return _commandServices.CanvasModel;
    }

    // Once: the window's sound service. Its recorder showing or closing sets
    // IsRecordingSound on the raising thread; a player starting or closing
    // sets SoundPlayerView on the UI thread. Throws ArgumentNullException
    // ("soundService"); a second call keeps the first.
    void SetSoundService(std::shared_ptr<Services::ISoundService> soundService);
    const std::shared_ptr<Services::ISoundService>& SoundService() const { return _soundService; }
    bool IsRecordingSound() const { return _isRecordingSound; }
    const std::shared_ptr<Services::ISoundPlayerView>& SoundPlayerView() const { return _soundPlayerView; }

    static ChromeFlags ComputeChromeFlags(Enumerations::ChromeRevealStrategy strategy, bool isWindowProbablyMaximised,
                                          bool isProximityShowAvailable, Enumerations::ChromeItemVisualState titleBarState);
    void SynchroniseChromeProperties(Enumerations::ChromeRevealStrategy strategy, bool isWindowProbablyMaximised,
                                     bool isProximityShowAvailable, Enumerations::ChromeItemVisualState titleBarState);

    // The page colours and paper sizes offered for new documents and pages.
    static const std::vector<Data::ColorOption>& ColorOptions();
    static const std::vector<Shared::Document::PaperSize>& PageSizes();

    // Bound state.
    const HostPtr& DocumentHost() const;
    const std::shared_ptr<ContextDoc>& ActiveContextDoc() const { return _contextDoc; }
    const std::shared_ptr<IDocumentViewModel>& DocumentVM() const { return _documentVM; }
    DisplayedDocumentState DocumentState() const;
    QString DocumentHostName() const;
    QString DocumentHostId() const;
    // The displayed tab's place in the strip, -1 for none.
    int DocumentHostIndex() const;
    // The tabs' names in strip order, current after renames and loads.
    const QStringList& TabNames() const;
    bool IsDocumentHostLoading() const { return _isDocumentHostLoading; }
    bool IsVisibleDocumentViewAccessDenied() const { return _isAccessDenied; }
    // The displayed tab has a long operation to show.
    bool IsVisibleDocumentOperationManager() const { return _isOperationVisible; }
    // The status views' view models, one of each per window, made with the
    // window's dependencies; empty before.
    const DocumentStatusViewModels& StatusViewModels() const { return _statusViewModels; }
    bool IsDocumentReady() const { return _documentVM != nullptr; }
    bool IsDashboardActive() const { return _isDashboardActive; }
    // The window's home screen, held for the window's life and disposed
    // with the workspace; null until the window gives it.
    const std::shared_ptr<Dashboard::v2::DashboardViewModel>& DashboardVM() const { return _dashboardVM; }
    void SetDashboardVM(std::shared_ptr<Dashboard::v2::DashboardViewModel> value) { _dashboardVM = std::move(value); }
    bool IsDocBuilderActive() const { return _isDocBuilderActive; }
    bool IsChromeExpanderVisible() const { return !_isDashboardActive && !_isDocBuilderActive; }
    int32_t ActiveDocumentPageCount() const { return _pageCount; }
    void SetActiveDocumentPageCount(int32_t value);
    int32_t ActiveDocumentActivePageNumber() const { return _activePageNumber; }
    // From the page indicator: clamped to 1..page count, ignored without pages.
    void SetActiveDocumentActivePageNumber(int32_t value);
    double ViewerScale() const { return _viewerScale; }
    void SetViewerScale(double value);
    bool IsZoomLocked() const { return _isZoomLocked; }
    bool CanMovePageBack() const { return _canMovePageBack; }
    bool CanMovePageForward() const { return _canMovePageForward; }
    // The zoom section and the page area: what shows, from the settings, the
    // canvas state and the chrome.
    bool IsSnappingEnabled() const { return _isSnappingEnabled; }
    bool IsZoomDisplayed() const;
    bool IsNavigationHistoryEnabled() const;
    bool IsPageIndicatorEnabled() const;
    bool IsUtilityDisplayLocationOnUtilityBar() const { return _isUtilityDisplayLocationOnUtilityBar; }
    // The utility-bar button: the utility features move onto the bar.
    void DoShowUtilityBar();
    void DoHistoryBack();
    void DoHistoryForward();

    // What the displayed document's view model reports.
    void PageNavigationDetailsChanged(bool canMoveBack, bool canMoveForward) override;
    void ScaleChanged(double scale) override;
    void ZoomLockChanged(bool isLocked) override;
    // The main menu's options follow the document view's annotation visibility.
    void IncludeAnnotsChanged(bool areVisible) override;
    const ChromeFlags& Chrome() const { return _chrome; }
    bool IsUseOperatingSystemTitleBar() const { return _chrome.IsUseOperatingSystemTitleBar; }
    bool IsChromelessWindowDragRegionAvailable() const { return _chrome.IsChromelessWindowDragRegionAvailable; }
    bool IsTitleBarVisible() const { return _chrome.IsTitleBarVisible; }
    const std::shared_ptr<AppData::Window::AppModelWindow::DocumentHostCollection>& Tabs() const;

    // The displayed document's edit history; nothing without a document.
    void DoUndo();
    void DoRedo();
    bool CanUndo() const { return _documentVM && _documentVM->CanUndo(); }
    bool CanRedo() const { return _documentVM && _documentVM->CanRedo(); }
    // Saves the document of that id over its file (the save service asks
    // again or offers save as when that fails); false when it did not. A
    // save asked for while one of the same document runs joins it. Failures
    // are logged, never thrown.
    SharedTask<bool> Save(QUuid docId);
    // The displayed document.
    SharedTask<bool> SaveDisplayedDocument();
    // Save as over a picked file (an optimised copy of all pages); true when
    // a file was written. Failures are rethrown wrapped.
    SharedTask<bool> SaveAs(QUuid docId);
    // Save as with the options the user picks in the options dialog.
    SharedTask<bool> SaveAsAdvanced(QUuid docId);
    // Saves, then closes the tab without asking; a refused save keeps it.
    SharedTask<void> SaveAndCloseDocument(QUuid docId);
    // The save commands: the displayed document, never a corrupt one; a
    // cloud document only through save as.
    void OnSave();
    SharedTask<void> OnSaveAs();
    // From the title bar, the side bar and the main menu.
    void DoSaveDocumentHost(HostPtr documentHost);
    void DoSaveDocumentHosts(QList<HostPtr> documentHosts);
    void SaveDocumentHost(HostPtr documentHost);
    // Also follows the canvas state's virtual shift key from then on.
    void SetCommandServices(WorkspaceCommandServices services);
    // The on-screen shift key shows while the canvas state asks for it; its
    // presses reach the canvas state.
    bool IsVirtualShiftKeyVisible() const { return _isVirtualShiftKeyVisible; }
    bool IsVirtualShiftKeyPressed() const { return _isVirtualShiftKeyPressed; }
    void SetIsVirtualShiftKeyPressed(bool value);

    // Annotations of a whole document. Each asks first (a picker or a
    // confirmation), runs the document work on the thread pool and records
    // its event only when the work ended well; a document closed while the
    // question is open ends the command quietly. Failures are rethrown
    // wrapped. Nothing here touches the undo history of an import.
    SharedTask<void> ImportXfdf(QUuid docId);
    SharedTask<void> ExportXfdf(QUuid docId);
    SharedTask<void> FlattenAnnots(QUuid docId);
    SharedTask<void> ClearAnnots(QUuid docId);
    // Print and share. ShowPrintDialog asks for the print options, has the
    // documents controller print and answers true when it did; a failure is
    // logged and answered false.
    SharedTask<bool> ShowPrintDialog(QUuid docId);
    bool IsPrintFormOpen() const { return _isPrintFormOpen; }
    SharedTask<void> OnPrint();
    // Failures are rethrown wrapped.
    SharedTask<void> ShareDoc(QUuid docId);
    SharedTask<void> DoShowShare();
    // The displayed document as a bitmap, through the view's renderer.
    using DocumentBitmapCallback = std::function<SharedTask<Shared::Foundation::LightweightBitmap>()>;
    void SetGetDocumentAsBitmapCallback(DocumentBitmapCallback callback) { _getDocumentAsBitmap = std::move(callback); }
    SharedTask<Shared::Foundation::LightweightBitmap> GetDocumentAsBitmap();

    // The keys' tool and canvas behaviours. Holding the pan key pans until it
    // is released, then the tool before it is current again; a release
    // without a hold changes nothing.
    void DoTogglePanTool();
    void DoHoldingPanTool();
    void DoReleasePanTool();
    void DoToggleSnapping();
    void DoSetEditModeOnPageIndicator();
    // Radial menu <-> both, toolbar <-> none.
    void DoToggleToolbar();
    // The radial menu's way to the full tool list: the toolbar.
    void DoCommandShowToolsDrawer();
    // After a key opened one of the side bar's menus: the bar shows, the
    // search bar takes the focus, and the bar is held open until a light
    // dismiss puts bar and menu away (a docked one stays).
    void RevealNavigationMenuFromShortcut();
    // Floating overlays become the utility bar; the bar (or anything else)
    // becomes floating overlays.
    void DoToggleUtilityBar();
    // The clipboard onto page at position, through the document view;
    // nothing without one. Failures reach the caller.
    SharedTask<void> Paste(::Kestrova::Shared::Types::Geometry::Point2D position,
                           std::shared_ptr<::Kestrova::Shared::Document::IPage> page) override;
    // Asks whether to cancel the running recording and closes the recorder
    // when the user agrees; true then. Without a sound service nothing
    // records: true.
    SharedTask<bool> DoWarnRecordingInProgress();
    // The document's file in the desktop's file manager (else its folder);
    // a temporary document has no folder to show.
    SharedTask<void> DoShowDiskDocumentHostInFileExplorer(HostPtr host);
    SharedTask<void> DoShowCloudDocumentHostInWebBrowser(HostPtr host);
    // The support centre's new-request page; a failure is logged.
    SharedTask<void> DoNavigateToSupportCentre();
    // The operations item's actions built with the document commands, over
    // the ones operations already has.
    void AddDocumentCommandOperations(WorkspaceOperations& operations);
    // Light dismiss, the title bar's documents menu away, then the
    // new-document menu.
    void DoAddDocument();
    void AddNewDocumentOperations(WorkspaceOperations& operations);
    void AddTicketOperations(WorkspaceOperations& operations);
    // A cloud tab's share and collaborators dialogs, over the document's
    // listed record; a failure is logged and told. A local tab's upload and
    // share: the addresses and role asked first, then the upload, then the
    // invites; an upload that gives no document or a refused address is told.
    void AddSharingOperations(WorkspaceOperations& operations);
    // A cloud tab's document into a PDF file the user picks.
    SharedTask<void> ExportDocumentHost(HostPtr host);
    void AddCloudDocumentOperations(WorkspaceOperations& operations);
    // Uploads of tabs to the cloud: the tab shows the upload's progress and
    // becomes a cloud tab; several go one after another.
    void AddUploadOperations(WorkspaceOperations& operations);
    SharedTask<QString> UploadFile(QUuid docId) override;
    SharedTask<void> DoUploadDocumentHost(HostPtr host);
    SharedTask<void> DoUploadDocumentHosts(QList<HostPtr> hosts);
    SharedTask<void> DoShareDocumentHost(HostPtr host);
    SharedTask<void> DoManageCollaboratorsForDocumentHost(HostPtr host);
    SharedTask<void> DoUploadAndShareDocumentHost(HostPtr host);
    void DoReportIssue();
    void DoShowSuggestionForm();
    // The shown document's selection into a group, or its group apart, when
    // the document view allows it; nothing otherwise.
    void GroupAnnotations();
    void UngroupAnnotations();
    // Hands the window registrar the grouping callbacks and the document
    // bitmap; each holds only a weak reference to this view model.
    void RegisterDocumentCommandCallbacks();
    // Sends the tabs to the window's document builder, each as a copy of
    // its current state; stops at a request without a tab. Failures reach
    // the caller.
    SharedTask<void> DoSendDocumentHostToDocBuilder(::Kestrova::DocBuilder::DocumentHostToDocBuilderArgs args);
    SharedTask<void>
    DoSendDocumentHostsToDocBuilder(QList<std::shared_ptr<::Kestrova::DocBuilder::DocumentHostToDocBuilderArgs>> requests);
    SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>>
    ExportForDocBuilder(std::shared_ptr<::Kestrova::Services::IDocumentHost> host);
    void RedockCompactTitleBar();
    // The bookmark's page in the shown document; nothing without one.
    void GotoBookmark(const std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>& bookmark) override;
    // The chrome's release-notes and sign-in actions: light-dismiss menus
    // close first; nothing more without the service.
    void DoShowWhatsNew();
    // New terms to approve: their modal over the window, once the address
    // of the terms page is known.
    void DoShowTermsAndConditions();
    // The user came back while choosing the default PDF application: the
    // offer closes, and shows again while this is still not the default.
    SharedTask<void> CheckDefaultAppSelection();
    // The keyboard-shortcut list as the window's modal.
    void DoShowKeyboardShortcuts();
    // The markup export modal over the active document; nothing without one.
    void ExportUserMarkup();
    // Over the loaded document of that id; completes when the modal closes.
    SharedTask<void> ExportUserMarkup(QUuid docId) override;
    SharedTask<void> DoLogin();
    SharedTask<void> DoLogout();
    SharedTask<void> DoCreateAccount();
    // The account pane; completes when it closes.
    SharedTask<void> DoManageUserProfile();
    // What the workspace keys reach outside the view model (the window's
    // chrome rules, its diagnostics); the next workspace context made has them.
    void SetShortcutTargets(WorkspaceShortcutTargets targets);
    const std::shared_ptr<const WorkspaceShortcutTargets>& ShortcutTargets() const { return _shortcutTargets; }

private:
    std::shared_ptr<const WorkspaceShortcutTargets> _shortcutTargets;

public:

    // The page arrows show only in paged layouts, and only where there is a
    // page to go to (a double spread counts two pages).
    struct PageArrows
    {
        bool Next = false;
        bool Previous = false;
        bool operator==(const PageArrows&) const = default;
    };
    static PageArrows ComputePageArrows(Shared::Document::Enumerations::DocLayoutMode layout, int32_t activePage,
                                        int32_t pageCount);
    // The displayed document's layout, as its view reports it.
    void SetDocumentLayoutMode(Shared::Document::Enumerations::DocLayoutMode layout);
    void SynchroniseNavigationControls();
    void FollowDocumentLayoutMode(const std::shared_ptr<IDocumentViewModel>& viewModel);
    bool IsVisibleDocumentNavigationNext() const { return _pageArrows.Next; }
    bool IsVisibleDocumentNavigationPrevious() const { return _pageArrows.Previous; }
    // The view's arrows write back when they are hidden from code.
    void SetIsVisibleDocumentNavigationNext(bool value);
    void SetIsVisibleDocumentNavigationPrevious(bool value);

    // XFDF files above this are refused unread, as the documents refuse such
    // texts.
    static constexpr std::uint64_t MaxXfdfFileBytes = std::uint64_t{256} << 20;

    // Tabs.
    void DoSelectNextDocumentHostWithWrap();
    void DoSelectPreviousDocumentHostWithWrap();
    SharedTask<void> DoCloseDocument(QUuid docId);
    SharedTask<void> DoCloseDocumentHostWithoutSavePromptTask(HostPtr documentHost);
    SharedTask<void> CloseDocumentHost(HostPtr documentHost, bool isSavePromptAllowed);
    SharedTask<void> CloseDocumentHosts(QList<HostPtr> documentHosts);
    SharedTask<bool> CloseAllDocs(QList<HostPtr> except);
    SharedTask<void> CloseActiveDocumentHostWithPrompt();
    // Closes them as CloseAllDocs does; a close that went ahead is reported.
    SharedTask<void> CloseAllDocsAndReport(QList<HostPtr> except);
    SharedTask<void> DoCloseActiveDocumentHost();
    // Fetches the document list and the shown tab's cloud record again; no
    // tab shown, nothing.
    SharedTask<void> DoRefreshCurrentTab();
    SharedTask<void> ReopenLastDocumentHost();
    // Fire and forget forms, as the chrome and the commands call them.
    void DoCloseDocumentHost(HostPtr documentHost, bool isSavePromptAllowed);
    void DoCloseDocumentHosts(QList<HostPtr> documentHosts);
    void DoCloseAllButThisDocumentHost(HostPtr documentHost);
    void OnCloseAllDocuments();
    void DoCommandCloseDocument();
    void DoReopenLastDocumentHost();
    // A new window with its own, empty workspace.
    void DoCreateNewWindow();
    // A tab dragged in from another window: taken when this window does not
    // hold its document yet; the move selects it here.
    bool CanAcceptTabMove(const Chrome::TabMoveDetails& details) const;
    SharedTask<bool> MoveDocumentHost(std::shared_ptr<Chrome::TabMoveDetails> details);

    // Files.
    SharedTask<OpenResponse> OpenFile(std::shared_ptr<UserFile> file, bool select);
    // A cloud document: the loaded host of any window that holds it, else
    // opened with no tab of its own (its caller owns the tab).
    SharedTask<OpenResponse> OpenOnlineFile(std::shared_ptr<UserFile> file, QString cloudId);
    void RecordRecentCloudDocument(const QString& cloudId) const;
    // Follows who is signed in: when that user signs out or another signs
    // in, the cloud documents the previous one had open are closed.
    void FollowSignedInUser();
    void CloseCloudDocumentsOfAnotherUser();
    // Closes a tab without a save prompt and without keeping it among the recently closed.
    SharedTask<void> ForgetCloudDocumentHost(HostPtr documentHost);
    SharedTask<OpenResponse> OpenFileWorker(std::shared_ptr<UserFile> file, QString cloudId, bool asCopy);
    SharedTask<void> OpenFilesBrowser();
    void OnOpenFilesBrowser();
    int StartupQueueCount() const;
    std::shared_ptr<ContextDoc> GetContextDocFromDocId(QUuid docId) const;

    // The delegates the window's operations item hands to the chrome. Those
    // whose subsystem is not built yet log that they are not available.
    WorkspaceOperations Operations();

    Shared::Foundation::RelayCommand<> CommandSave{[this] { OnSave(); }, [this] { return IsSaveEnabled(); }};
    // The floating undo and redo buttons; re-evaluated at each change this
    // view model reports.
    Shared::Foundation::RelayCommand<> CommandUndo{[this] { DoUndo(); }, [this] { return CanUndo(); }};
    Shared::Foundation::RelayCommand<> CommandRedo{[this] { DoRedo(); }, [this] { return CanRedo(); }};
    Shared::Foundation::RelayCommand<> CommandSaveAs{
        [this] { Shared::Types::Async::FireAndForget(OnSaveAs(), QStringLiteral("Unable to save as")); },
        [this] { return IsSaveAsEnabled(); }};
    // Disabled while its form is open: one print form at a time.
    Shared::Foundation::RelayCommand<> CommandPrint{
        [this] { Shared::Types::Async::FireAndForget(OnPrint(), QStringLiteral("Unable to print")); },
        [this] { return !_isPrintFormOpen; }};
    Shared::Foundation::RelayCommand<> CommandShowShare{
        [this] { Shared::Types::Async::FireAndForget(DoShowShare(), QStringLiteral("Unable to share")); }};
    Shared::Foundation::RelayCommand<> CommandNextDocument{[this] { DoSelectNextDocumentHostWithWrap(); }};
    Shared::Foundation::RelayCommand<> CommandPreviousDocument{[this] { DoSelectPreviousDocumentHostWithWrap(); }};
    Shared::Foundation::RelayCommand<> CommandCloseDocument{[this] { DoCommandCloseDocument(); }};
    Shared::Foundation::RelayCommand<> CommandCloseAllDocuments{[this] { OnCloseAllDocuments(); },
                                                                [this] { return Tabs() && !Tabs()->IsEmpty(); }};
    Shared::Foundation::RelayCommand<> CommandReopenPreviousClosedDocument{[this] { DoReopenLastDocumentHost(); }};
    Shared::Foundation::RelayCommand<> CommandOpenFilesBrowser{[this] { OnOpenFilesBrowser(); }};
    Shared::Foundation::RelayCommand<> CommandNewWindow{[this] { DoCreateNewWindow(); }};
    Shared::Foundation::RelayCommand<> ToggleSnappingCommand{[this] { DoToggleSnapping(); }};
    // The utility-bar button's click.
    Shared::Foundation::RelayCommand<> CommandShowUtilityBar{[this] { DoShowUtilityBar(); }};
    // Enabled while the document reports an earlier (later) page jump.
    Shared::Foundation::RelayCommand<> CommandPageHistoryBack{[this] { DoHistoryBack(); },
                                                              [this] { return _canMovePageBack; }};
    Shared::Foundation::RelayCommand<> CommandPageHistoryForward{[this] { DoHistoryForward(); },
                                                                 [this] { return _canMovePageForward; }};
    // The tab strip's actions, given the tab's place in the strip.
    Shared::Foundation::DelegateCommand<int> CommandSelectDocumentHost{[this](int index) { SelectTab(index); }};
    Shared::Foundation::DelegateCommand<int> CommandCloseDocumentHost{
        [this](int index) { DoCloseDocumentHost(TabAt(index), true); }};

    // The window around the workspace. Once, after SetCommandServices:
    // full screen, the shortcut contexts, the chrome's operations item and
    // the cloud state come from these. The IMain members not listed here
    // are the document and file members above.
    void SetWindowServices(WorkspaceWindowServices services);
    const WorkspaceWindowServices& WindowServices() const { return _windowServices; }
    // The window's title bar, once made: its account widget shows the
    // user's picture and it shows the read-only notice under the standard
    // reveal strategies. Not kept alive here.
    void SetTitleBar(std::weak_ptr<Chrome::TitleBarViewModel> titleBar);
    // The window's side bar: the compact strategy's read-only notice and
    // the account's picture reach it.
    void SetLeftSideBar(std::weak_ptr<Chrome::LeftSideBarViewModel> leftSideBar);
    // Sets the account widgets' picture: the signed-in user's, or none.
    SharedTask<void> RefreshUserProfile();

    // IMain.
    using DefaultLayout = std::optional<Shared::Document::Enumerations::DocLayoutMode>;
    using DefaultFit = std::optional<Shared::Document::Enumerations::PageFitMode>;
    const Shared::Foundation::Observable<DefaultLayout>& DefaultPresentationMode() const override
    {
        return _defaultPresentationMode;
    }
    const Shared::Foundation::Observable<DefaultFit>& DefaultPageViewMode() const override { return _defaultPageViewMode; }
    const std::vector<Shared::Document::PaperSize>& GetPageSizes() const override { return PageSizes(); }
    const std::vector<Data::ColorOption>& GetColorOptions() const override { return ColorOptions(); }
    Shared::Foundation::ICommand& GetCommandShowWorkspace() override { return CommandShowWorkspace; }
    Shared::Foundation::ICommand& GetCommandShowHelp() override { return CommandShowHelp; }
    Shared::Foundation::ICommand& GetCommandOpenFilesBrowser() override { return CommandOpenFilesBrowser; }
    // The support centre's request form, through the navigation service.
    std::function<void()> GetShowHelp() const override { return _showHelp; }
    void SetShowHelp(std::function<void()> showHelp) { _showHelp = std::move(showHelp); }

    // The show-workspace key and button: closes the light-dismiss menus,
    // then makes the pan tool current.
    void DoShowWorkspace();
    // By the favourite's place; the current favourite again toggles the pan
    // tool. A place outside the favourites does nothing.
    void SelectFavouriteTool(int index);
    // The first favourite of that type, else the first built-in tool of it.
    void SelectSpecificTool(Shared::Canvas::Tools::Model::KvPdfToolType type);

    // The chrome's operations item, made once the window services came.
    const std::shared_ptr<WorkspaceOperationsViewItem>& WorkspaceOperationsItem() const { return _operationsItem; }
    // Full screen, as the window is; the command asks the window to change.
    bool IsFullScreenMode() const;
    void DoToggleFullscreen();

    // The tool selector and the canvas's edit mode.
    bool IsVisibleRadialMenu() const { return _isVisibleRadialMenu; }
    bool IsTabStopAllowedToolsDrawer() const { return _isTabStopAllowedToolsDrawer; }
    bool IsEditModePageIndicator() const { return _isEditModePageIndicator; }
    bool IsEditZoomLevel() const { return _isEditZoomLevel; }
    // From the view: the canvas goes into (or out of) that edit mode.
    void SetIsEditModePageIndicator(bool value);
    void SetIsEditZoomLevel(bool value);
    // Between a page or area selection's start and its end; the keys then
    // only end the selection.
    bool IsInSelectionMode() const { return _isInSelectionMode; }

    // The status views besides access denied and the operation.
    bool IsVisibleDocumentViewOnlineButUnavailable() const { return _isOnlineButUnavailable; }
    bool IsVisibleDocumentViewMigratingDocument() const { return _isMigrating; }
    bool IsVisibleDocumentViewConvertingDocument() const { return _isConverting; }
    // The operation panel's close: the displayed tab drops its operation.
    void DoCloseActiveOperationManagerView();

    Shared::Foundation::RelayCommand<> CommandShowWorkspace{[this] { DoShowWorkspace(); }};
    Shared::Foundation::RelayCommand<> CommandShowShortcuts{[this] { DoShowKeyboardShortcuts(); }};
    Shared::Foundation::RelayCommand<> CommandExportUserMarkup{[this] { ExportUserMarkup(); }};
    Shared::Foundation::RelayCommand<> CommandShowHelp{[this] {
        if (_showHelp)
            _showHelp();
    }};
    Shared::Foundation::RelayCommand<> CommandToggleFullscreen{[this] { DoToggleFullscreen(); }};
    Shared::Foundation::DelegateCommand<int> CommandSelectFavTool{[this](int index) { SelectFavouriteTool(index); }};
    Shared::Foundation::DelegateCommand<int> CommandSelectSpecificTool{[this](int type) {
        SelectSpecificTool(static_cast<Shared::Canvas::Tools::Model::KvPdfToolType>(type));
    }};
    Shared::Foundation::RelayCommand<> CommandZoomIn{[this] {
        if (_documentVM)
            _documentVM->ZoomIn();
    }};
    Shared::Foundation::RelayCommand<> CommandZoomOut{[this] {
        if (_documentVM)
            _documentVM->ZoomOut();
    }};
    Shared::Foundation::RelayCommand<> CommandToggleFavourites{[this] { DoToggleToolbar(); }};
    Shared::Foundation::RelayCommand<> CommandDocumentNavigateNext{[this] { DoPageNext(); }};
    Shared::Foundation::RelayCommand<> CommandDocumentNavigatePrevious{[this] { DoPagePrevious(); }};
    Shared::Foundation::RelayCommand<> CommandTogglePanTool{[this] { DoTogglePanTool(); }};
    Shared::Foundation::RelayCommand<> CommandHoldingPanTool{[this] { DoHoldingPanTool(); }};
    Shared::Foundation::RelayCommand<> CommandReleasePanTool{[this] { DoReleasePanTool(); }};
    // The page arrows: one page on, within the document.
    void DoPageNext();
    void DoPagePrevious();
    // The setting "DisplayUndoRedo".
    bool IsUndoRedoEnabled() const;
    // Standard_Toggle or Standard_CycleFirstTopAddLeftThenNone when the
    // workspace first activated.
    bool ChromeStrategyAtAppStartIsStandardSystem() const { return _chromeStrategyAtAppStartIsStandard; }
    // The window looks maximised; the chrome state's proximity show. The
    // chrome flags follow both and the chrome state's strategy and title bar.
    bool IsWindowProbablyMaximised() const { return _isWindowProbablyMaximised; }
    bool IsProximityShowAvailable() const { return _isProximityShowAvailable; }

    // The page manager of the displayed document: made on first read by the
    // factory, dropped when the document goes or leaves the ready state.
    using PageManagerPtr = std::shared_ptr<Parts::Menus::Pages::PageManagerViewModel>;
    using PageManagerFactory = std::function<PageManagerPtr(Parts::Menus::Pages::IPageManagerVmDelegate*)>;
    void SetPageManagerFactory(PageManagerFactory factory);
    // Null without a ready document or a factory.
    PageManagerPtr PageManagerVM();
    // What covers the document (the page manager); null for none.
    const std::shared_ptr<Shared::Foundation::INotifyPropertyChanged>& OverlayVM() const { return _overlayVM; }
    // The page manager as the overlay, loaded, on the active page.
    SharedTask<void> DoShowPageManager();
    Shared::Foundation::RelayCommand<> CommandShowPageManager{[this] {
        Shared::Types::Async::FireAndForget(DoShowPageManager(), QStringLiteral("Unable to show the page manager"));
    }};
    // The chrome's, the page manager's and the key's settings action.
    Shared::Foundation::RelayCommand<> CommandShowSettings{[this] { DoShowSettings(); }};
    // The settings screen at the section, at About without one.
    void DoShowSettings(std::optional<Screens::SectionType> section);
    // Light-dismiss menus close first; then the settings screen at About.
    void DoShowSettings();

    // The file explorer: made on first use by the factory, given this
    // workspace and its leave, open-files and settings actions, and kept as
    // a dependent. Null without a factory.
    using ExplorerPtr = std::shared_ptr<Screens::Explorer::ExplorerViewModel>;
    void SetExplorerFactory(std::function<ExplorerPtr()> factory);
    ExplorerPtr ExplorerVM();
    // The explorer as the overlay over the document.
    void DoPinnedFolders();
    Shared::Foundation::RelayCommand<> CommandShowPinnedFolders{[this] { DoPinnedFolders(); }};

    // The window's document main menu: made by the factory when the
    // dependencies are set and kept as a dependent. Null without a factory.
    using MainMenuPtr = std::shared_ptr<Parts::MainMenu::MainMenuViewModel>;
    void SetMainMenuFactory(Parts::MainMenu::MainMenuFactory factory) { _mainMenuFactory = std::move(factory); }
    const MainMenuPtr& MenuVM() const { return _menuVM; }
    const MainMenuPtr& LegacyMenuViewModel() const { return _menuVM; }
    // The main menu's command, which only opens the side menu.
    Shared::Foundation::ICommand* CommandShowTabbedDocuments() const;

    // IMainMenuDelegate
    std::shared_ptr<ContextDoc> GetSelectedContextDoc() override { return _contextDoc; }
    std::shared_ptr<Parts::Menus::Pages::PageManagerViewModel> GetPageManagerVM() override { return PageManagerVM(); }
    void SaveDocumentHost(std::shared_ptr<AppData::UI::IDocumentHost> documentHost) override;
    std::optional<QUuid> GetSelectedDocId() override;
    bool GetShowAnnotations() override;
    void SetShowAnnotations(bool isVisible) override;

    // IPageManagerVmDelegate
    Shared::Foundation::ICommand& GetCommandShowPageManager() override { return CommandShowPageManager; }
    Shared::Foundation::ICommand& GetCommandExitPageManager() override { return CommandShowWorkspace; }
    Shared::Foundation::ICommand& GetCommandShowSettings() override { return CommandShowSettings; }
    std::uint32_t GetPageCount() override;
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> GetDataEditor() override;
    std::shared_ptr<DocumentManagement::IDocumentEditor> GetDocumentEditor() override;
    QString GetCurrentDocumentName() override;
    SharedTask<std::shared_ptr<QIODevice>> GetThumb(std::uint32_t pageNumber, std::uint32_t width, std::uint32_t height,
                                                    std::stop_token token) override;
    Shared::Document::PaperSize GetPaperSize(std::uint32_t pageNumber) override;
    bool GetIsLocked() override;
    bool GetIsOnline() override;

    static const Shared::Foundation::Qml::BindingTable<WorkspaceViewModel>& Bindings();

protected:
    SharedTask<void> OnInitialize() override;
    SharedTask<void> OnActivate() override;
    SharedTask<void> OnDeactivate() override;
    SharedTask<void> OnDispose() override;

private:
    void SynchroniseActiveDocumentHost();
    void SynchroniseActiveContextDoc();
    void ShowAccessibleContextDoc(const std::shared_ptr<ContextDoc>& doc);
    void ShowContextDocWhenAccessible(const std::shared_ptr<ContextDoc>& doc);
    void SynchroniseActiveDocumentActivePageNumber();
    void SynchroniseDocumentHostIsLoading();
    void SynchroniseIsVisibleDocumentViewAccessDenied();
    void MakeStatusViewModels();
    void SynchroniseStatusViewModels();
    void SynchroniseOperationManager();
    void SynchroniseActiveDocumentModel();
    void SynchroniseWorkspaceFlags();
    void DetachContextDoc();
    SharedTask<void> AttachContextDoc(std::shared_ptr<ContextDoc> doc, std::uint64_t generation);
    void SetDocumentVM(std::shared_ptr<IDocumentViewModel> value);
    void SelectTab(int index);
    HostPtr TabAt(int index) const;
    void RefreshCommands();
    // The tabs, the one shown and the files opened into them are their
    // part's; made once, with the workspace.
    void MakeTabsPart();
    std::shared_ptr<WorkspaceTabsPart> _tabs;
    SharedTask<void> ImportXfdfWorker(QUuid docId);
    SharedTask<void> ExportXfdfWorker(QUuid docId);
    SharedTask<void> FlattenAnnotsWorker(QUuid docId);
    SharedTask<void> ClearAnnotsWorker(QUuid docId);
    std::shared_ptr<ContextDoc> LoadedDoc(QUuid docId) const;
    std::shared_ptr<ContextDoc> StillLoadedDoc(QUuid docId) const;
    QString Localize(const QString& key) const;
    HostPtr LoadedHost(QUuid docId) const;
    void DoLightDismiss();
    void TrackDocumentEvent(const QString& action);
    void TrackSaveEvent(Enumerations::CampaignSaveEvent saveEvent, std::optional<SaveAsOptions> options);
    // Saving is its part's; made again when the command services come.
    void MakeSavePart();
    bool IsSaveEnabled() const;
    bool IsSaveAsEnabled() const;
    std::shared_ptr<WorkspaceSavePart> _save;
    std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> PanTool() const;
    void SetSpacePanMode(bool value);

    WorkspaceServices _services;
    WorkspaceCommandServices _commandServices;
    void SynchroniseVirtualShiftKeyVisible();
    void SynchroniseIsSnappingEnabled();
    void SynchroniseIsUtilityDisplayLocationOnUtilityBar();
    bool _isSnappingEnabled = false;
    bool _isUtilityDisplayLocationOnUtilityBar = false;
    Shared::Types::Framework::EventConnection _chromeChanged;
    Shared::Types::Framework::EventConnection _displaySettingsChanged;
    Shared::Types::Framework::EventConnection _canvasChanged;
    bool _isVirtualShiftKeyVisible = false;
    bool _isVirtualShiftKeyPressed = false;
    DocumentBitmapCallback _getDocumentAsBitmap;
    Shared::Document::Enumerations::DocLayoutMode _layoutMode = Shared::Document::Enumerations::DocLayoutMode::Undefined;
    PageArrows _pageArrows;
    bool _isHoldingDown = false;
    bool _isPanToolSelectedOnHold = false;
    bool _isPrintFormOpen = false;
    void SetIsPrintFormOpen(bool value);
    // The shown document's id as the thread pool reads it.
    struct ShownDocument
    {
        std::mutex Mutex;
        std::optional<QUuid> UniqueDocId;
    };
    static SharedTask<void> SaveSelectedDocAsync(std::shared_ptr<Services::ICacheService2> cache,
                                                 std::shared_ptr<Shared::Types::Async::AsyncCapacitor> throttler,
                                                 std::shared_ptr<ShownDocument> shown);

    IDocumentViewModel::Factory _documentViewModelFactory;
    std::shared_ptr<ProtractorViewModel> _protractor;
    std::shared_ptr<Services::ISoundService> _soundService;
    bool _isRecordingSound = false;
    std::shared_ptr<Services::ISoundPlayerView> _soundPlayerView;
    std::vector<Shared::Types::Framework::EventConnection> _soundConnections;
    std::shared_ptr<Services::ICacheService2> _selectedDocumentCache;
    // Half a second between writes of the shown document's id.
    std::shared_ptr<Shared::Types::Async::AsyncCapacitor> _selectedDocumentSaves =
        std::make_shared<Shared::Types::Async::AsyncCapacitor>(true, std::chrono::milliseconds(500));
    std::shared_ptr<ShownDocument> _shownDocument = std::make_shared<ShownDocument>();
    bool _dependenciesInitialized = false;

    std::shared_ptr<ContextDoc> _contextDoc;
    std::shared_ptr<IDocumentViewModel> _documentVM;
    std::shared_ptr<AppData::UI::IDisplayedDocumentModel> _documentModel;
    bool _isDocumentHostLoading = false;
    bool _isAccessDenied = false;
    bool _isOperationVisible = false;
    DocumentStatusViewModels _statusViewModels;
    bool _isDashboardActive = false;
    std::shared_ptr<Dashboard::v2::DashboardViewModel> _dashboardVM;
    bool _isDocBuilderActive = false;
    int32_t _pageCount = 0;
    int32_t _activePageNumber = 0;
    double _viewerScale = 1.0;
    bool _isZoomLocked = false;
    bool _canMovePageBack = false;
    bool _canMovePageForward = false;
    ChromeFlags _chrome;

    std::vector<Shared::Types::Framework::EventConnection> _serviceConnections;
    std::vector<Shared::Types::Framework::EventConnection> _hostConnections;
    std::vector<Shared::Types::Framework::EventConnection> _docConnections;
    // Held while the shown document waits for the access it lacked.
    Shared::Types::Framework::EventConnection _accessConnection;
    std::vector<Shared::Types::Framework::EventConnection> _modelConnections;
    // The open document's page count, followed while it is ready.
    void FollowContextDocPageCount(const std::shared_ptr<ContextDoc>& doc);
    Shared::Types::Framework::EventConnection _pageCountConnection;
    // The window around the workspace.
    void ConnectWindowState();
    void SetActiveToolSelector();
    void OnCanvasEditModeChanged();
    void SynchroniseEditModePropertyValues();
    void EnterSelectionMode();
    void ExitSelectionMode();
    void SetWorkspaceShortcutContext();
    void SynchroniseDocumentStatusFlags();
    void SynchroniseIsVisibleDocumentViewConvertingDocument();
    void OnOperationManagerPropertyChanged(const QString& name);
    void MakeOperationsItem();
    void AddWindowOperations(WorkspaceOperations& operations);
    void RegisterSuspendingTask();
    bool _isSuspendingTaskRegistered = false;
    Shared::Types::Framework::EventConnection SubscribeDocumentData(ContextDoc& doc);
    void InitialiseWindowState();
    bool _chromeStrategyAtAppStartIsStandard = false;
    void SynchroniseChromeFromState();
    bool _isWindowProbablyMaximised = false;
    bool _isProximityShowAvailable = false;
    WorkspaceWindowServices _windowServices;
    void ShowReadOnlyNoticeIfNeeded(ContextDoc& doc, const IDocumentViewModel& viewModel);
    // The chrome's bars and actions are its part's; made again when the
    // command or window services come.
    void MakeChromePart();
    std::shared_ptr<WorkspaceChromePart> _chromePart;
    // Uploads and sharing are their part's; made again when the command or
    // window services come.
    void MakeUploadSharePart();
    std::shared_ptr<WorkspaceUploadSharePart> _uploadShare;
    std::shared_ptr<WorkspaceOperationsViewItem> _operationsItem;
    Shared::Foundation::Observable<DefaultLayout> _defaultPresentationMode;
    Shared::Foundation::Observable<DefaultFit> _defaultPageViewMode;
    std::function<void()> _showHelp;
    bool _isVisibleRadialMenu = false;
    bool _isTabStopAllowedToolsDrawer = false;
    bool _isEditModePageIndicator = false;
    bool _isEditZoomLevel = false;
    bool _isInSelectionMode = false;
    bool _isOnlineButUnavailable = false;
    bool _isMigrating = false;
    bool _isConverting = false;
    std::vector<Shared::Types::Framework::EventConnection> _windowStateConnections;
    Shared::Types::Framework::EventConnection _convertingConnection;
    // The operation manager the panel shows, with its one handler.
    std::shared_ptr<Services::DocumentOperationManager> _shownOperationManager;
    Shared::Types::Framework::EventConnection _operationManagerConnection;

    // The page manager.
    void SubscribePageManagerSources(const std::shared_ptr<ContextDoc>& doc);
    void DropPageManager();
    void SetOverlayVM(std::shared_ptr<Shared::Foundation::INotifyPropertyChanged> value);
    // True when an overlay was closed.
    bool CloseOverlay();
    void DoShowSettingsFromPageManager();
    // Its making, feeding, showing and dropping are its part's.
    void MakePageManagerPart();
    std::shared_ptr<WorkspacePageManagerPart> _pageManager;
    // The main menu.
    void MakeMainMenu();
    void SubscribeMainMenuSources(const std::shared_ptr<ContextDoc>& doc);
    void ApplyLoadingStateToMainMenu(const std::shared_ptr<ContextDoc>& doc);
    void ClearMainMenuDocument();
    void DropMainMenu();
    Parts::MainMenu::MainMenuFactory _mainMenuFactory;
    MainMenuPtr _menuVM;
    std::vector<Shared::Types::Framework::EventConnection> _mainMenuConnections;
    void SynchroniseDiskDocumentWithUnsavedChanges();
    std::function<ExplorerPtr()> _explorerFactory;
    ExplorerPtr _explorerVM;
    void DoExitExplorer();
    std::shared_ptr<Shared::Foundation::INotifyPropertyChanged> _overlayVM;
};

} // namespace Kestrova::Views::Workspace
