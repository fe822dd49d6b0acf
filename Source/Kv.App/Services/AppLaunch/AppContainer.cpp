/*
 * Registers the application's services with the dependency container and makes the two that need
 * platform values at once. The constructor runs a fixed list of group functions, each of which
 * mostly records how a service is made; the factories run later, when something resolves the
 * service. Singletons are shared by the process, while window and modal services live in scopes
 * and find their siblings through the resolver. Because creation is late, the order that matters
 * is that of first use: several factories need start-up to have opened the data folders or
 * registered window services before they run. References back to a scope are weak.
 */
#include "Kv.App/Services/DocumentOperations/DocumentOperationsRegistration.h"

#include "Kv.App/BuildConfiguration.h"
#include "Kv.App/Services/AppLaunch/AppContainer.h"

#include "Kv.App/Services/RedactionUIActivationService.h"
#include "Kv.App/Services/AppLaunch/ApplicationSettings.h"
#include "Kv.App/Services/Cloud/CloudRegistrations.h"
#include "Kv.App/Services/Cloud/LazyOnlineDocumentFactory.h"
#include "Kv.App/Services/MarkupRenderService.h"
#include "Kv.App/Views/Dashboard/v2/DashboardRegistrations.h"
#include "Kv.App/Views/Dashboard/v2/DocumentOperations/DashboardStatusViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Tags/FileTagService.h"
#include "Kv.App/Views/Parts/Document/ApplyAnnotationsToPagesModal.h"
#include "Kv.App/Services/DocumentViewer/ViewerElementClipboard.h"
#include "Kv.App/Views/Workspace/WorkspaceMainRegistration.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Contracts/DocBuilderService.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/DocBuilderRegistrations.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/ExtractPages/ExtractPagesRegistrations.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Serialization/DocBuilderSerializationService.h"

// First: the viewer's headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas.Tools/ViewerInput/DocumentInputHandlerFactory.h"
#include "Kv.Shared.Canvas.Tools/EraserTool.h"
#include "Kv.Shared.Canvas.Tools/ViewerInput/ToolInputHandler.h"
#include "Kv.Shared.Canvas/Services/Snapping/SnappingService.h"
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/HyperLinkSelectionService.h"
#include "Kv.App/Controls/DocumentViewer/Tools/LaserInkTool.h"
#include "Kv.App/Services/AppLaunch/HyperLinkRegistrations.h"
#include "Kv.App/Services/Tools/ShapeToolServices.h"
#include "Kv.App/Services/Tools/SelectionToolServices.h"
#include "Kv.App/Services/Tools/PlacingToolServices.h"
#include "Kv.App/Services/Tools/ToolTableServices.h"
#include "Kv.App/Services/Tools/WindowToolServices.h"
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/FreeTextInput.h"
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/FreeTextInputFactory.h"
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/TextInputFactory.h"
#include "Kv.App/Services/Camera/CameraService.h"
#include "Kv.App/Services/Modal/IModalContent.h"
#include "Kv.App/Services/Signatures/SignatureService.h"
#include "Kv.Cloud/Services/ApiVersionService.h"
#include "Kv.Cloud/Services/SignatureSocketOperations.h"
#include "Kv.Cloud/Services/WebService.h"
#include "Kv.Cloud/Services/IDocumentService.h"
#include "Kv.Cloud/Services/IDownloadService.h"
#include "Kv.App/Services/DocumentOperations/DocumentOperations.h"
#include "Kv.App/Services/DocumentOperations/IUploadHandler.h"
#include "Kv.Cloud/Services/OnlineDocumentFactory.h"
#include "Kv.App/Extensions/DataMeasureExtensions.h"
#include "Kv.Cloud/Services/DocumentResourceService.h"
#include "Kv.Cloud/Services/ResourceService.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/DocumentTemplateOperations.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/DocumentTemplateService.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateGridsNGraphsViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateMusicViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateNotetakingViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/BlankDocumentRegistrations.h"
#include "Kv.App/Views/Dashboard/v2/Marketing/MarketingRegistrations.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplatePickerRegistrations.h"
#include "Kv.App/TextBoxUIContainer.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.App/Views/Measurement/CalibrationModal.h"
#include "Kv.App/Views/Measurement/CalibrationCacheService.h"
#include "Kv.App/Views/Measurement/CalibrationUtilityView.h"
#include "Kv.App/Views/Measurement/CalibrationView.h"
#include "Kv.App/Views/Measurement/CalibrationViewModel.h"
#include "Kv.App/Views/Workspace/WorkspaceOperationsViewItem.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/TextInput.h"
#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.App/Controls/DocumentViewer/Tools/ViewerAdapters/SelectionToolViewerInput.h"
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/AppSelectionToolSettings.h"
#include "Kv.DataModel/AppData/UI/SelectionState.h"

#include "Kv.App/Services/AppContext.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/ChildWindowService.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/FlyoutManager.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/ManagedLightDismissService.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/OperatingSystemUISettingsFacade.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/ThemeApplicatorService.h"
#include "Kv.App/Services/AppServiceLocator.h"
#include "Kv.App/Services/AppLaunch/DeferredStartupTaskManager.h"
#include "Kv.App/Services/AppLaunch/DocumentViewerRegistrations.h"
#include "Kv.App/Services/AppLaunch/NullServices.h"
#include "Kv.App/Services/AppLaunch/ActivationWindows.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.App/Services/AppLaunch/AppActivationService.h"
#include "Kv.App/Services/AppLaunch/AppActivationWindowedService.h"
#include "Kv.App/Services/CrashReporting/CrashReportingClient.h"
#include "Kv.App/Services/CrashReporting/CrashReportingLoggingService.h"
#include "Kv.App/Services/Metrics/CrashReportingMetricsPlatform.h"
#include "Kv.App/Services/Metrics/MetricsReporterPlatform.h"
#include "Kv.App/Services/Metrics/MetricsService.h"
#include "Kv.App/Services/Contracts/IPackageService.h"
#include "Kv.DataModel/Services/Telemetry/TelemetryTransport.h"
#include "Kv.App/Services/Contracts/IDocumentHost.h"
#include "Kv.App/Services/DiagnosticService.h"
#include "Kv.DataModel/AppData/App/Testing/TestScenarioModifier.h"
#include "Kv.App/Services/DialogService.h"
#include "Kv.App/Services/IocInstanceRegistrationService.h"
#include "Kv.App/Services/LegacyModalService.h"
#include "Kv.App/Services/ManagedDialogManager.h"
#include "Kv.App/ViewModels/Dialogs/BookmarkFormV2ViewModel.h"
#include "Kv.App/Services/ManagedDialogService.h"
#include "Kv.App/Services/Modal/ModalService.h"
#include "Kv.App/Controls/HyperLinks/HyperLinkModals.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/BlankDocumentModals.h"
#include "Kv.App/Views/Dashboard/v2/DashboardModals.h"
#include "Kv.App/Views/Measurement/MeasurementModals.h"
#include "Kv.App/Views/Modals/AppModals.h"
#include "Kv.App/Views/Parts/Dialogs/DialogModals.h"
#include "Kv.App/Views/Screens/ScreenModals.h"
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/KeyboardShortcutsRegistrations.h"
#include "Kv.App/Views/Parts/Settings/SettingsPageRegistrations.h"
#include "Kv.App/Views/Screens/Explorer/ExplorerRegistrations.h"
#include "Kv.App/Views/Screens/SettingsScreenRegistrations.h"
#include "Kv.App/Services/NavigationService.h"
#include "Kv.App/Services/OperatingSystemInfoFactory.h"
#include "Kv.App/Services/AppLaunch/StoreServices.h"
#include "Kv.App/Services/AppLaunch/DeferredStartupTasks/CleanUpFiles.h"
#include "Kv.App/Services/AppLaunch/DeferredStartupTasks/GetCloudConfig.h"
#include "Kv.App/Services/AppLaunch/DeferredStartupTasks/StartupChecks.h"
#include "Kv.App/Services/AppLaunch/DeferredStartupTasks/TriggerStartupPopupService.h"
#include "Kv.App/Services/ReleaseNotes/ReleaseNotesService.h"
#include "Kv.App/Services/StartupPopup/StartupPopupService.h"
#include "Kv.App/Views/Screens/PopOverMessageFromRightViewModel.h"
#include "Kv.DataModel/Controllers/CampaignController.h"
#include "Kv.DataModel/Services/Campaign/LazyCampaign.h"
#include "Kv.DataModel/Services/CampaignService/CreateCampaignService.h"
#include "Kv.Shared.Canvas/Services/Input/InputCounterService.h"
#include "Kv.App/Services/Fonts/FontService.h"
#include "Kv.App/Services/ToolbarOperationService.h"
#include "Kv.App/Services/WindowManagement/EmptyWorkspaceContent.h"
#include "Kv.App/Services/WindowManagement/WindowManagementService.h"
#include "Kv.App/Extensions/FrameworkElementExtensions.h"
#include "Kv.App/Extensions/WindowCanvasModels.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/ApplicationFileStoreOperations.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/DiskStoreOperations.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/DocumentViewSettingsCacheService.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/PackageFacade.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/PackageService.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/RecentFilesService.h"
#include "Kv.App/Controllers/FilesController.h"
#include "Kv.App/Services/DocumentHostQueryService.h"
#include "Kv.App/Services/DocumentHostService.h"
#include "Kv.App/Services/DocumentSaveService.h"
#include "Kv.App/Services/Keyboard/CustomKeyboardShortcutService.h"
#include "Kv.App/Services/Keyboard/KeyboardShortcutManager.h"
#include "Kv.App/Services/Keyboard/KeyboardShortcutManagerConfiguration.h"
#include "Kv.App/Services/DocumentEdit/DocumentEditRegistrations.h"
#include "Kv.App/Services/Tools/PenToolServices.h"
#include "Kv.App/Services/Tools/ToolAnalyticsProxy.h"
#include "Kv.App/Services/AppLaunch/StartupMetrics/StartupMetricsDiskCache.h"
#include "Kv.App/Services/AppLaunch/StartupMetrics/StartupMetricsManager.h"
#include "Kv.App/Services/AppLaunch/StartupMetrics/TimerControlMediator.h"
#include "Kv.DataModel/Controllers/AnalyticsController.h"
#include "Kv.DataModel/Services/Analytics/GoogleAnalyticsService.h"
#include "Kv.DataModel/Services/Analytics/LazyAnalytics.h"
#include "Kv.DataModel/Services/Tools/VisualToolIconService.h"
#include "Kv.App/Services/ThumbnailDumpService.h"
#include "Kv.App/Services/ReleaseNotes/ReleaseNotesRegistrations.h"
#include "Kv.App/Views/Modals/StartScreenRegistrations.h"
#include "Kv.App/Services/Ticket/TicketRegistrations.h"
#include "Kv.App/Views/Dashboard/v2/Share/SharingRegistrations.h"
#include "Kv.App/Services/Tiles/StartMenuTileOperations.h"
#include "Kv.App/Services/UIBannerStackService.h"
#include "Kv.App/Views/BannerStack/BannerStackViewModel.h"
#include "Kv.App/Views/BannerStack/Banners/RedactionBanner/RedactionBannerView.h"
#include "Kv.App/Views/BannerStack/Banners/DocBuilderReceiptBanner/DocBuilderReceiptBannerSynchroniser.h"
#include "Kv.App/Views/BannerStack/Banners/DocBuilderReceiptBanner/DocBuilderReceiptBannerView.h"
#include "Kv.App/Views/BannerStack/Banners/DocBuilderReceiptBanner/DocBuilderReceiptBannerViewModel.h"
#include "Kv.App/Views/BannerStack/DocumentBannersAdapter.h"
#include "Kv.App/Views/BannerStack/SimpleBannerView.h"
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Services/WindowManagement/NewWindowService.h"
#include "Kv.App/Services/WindowManagement/LastWindowClosing.h"
#include "Kv.App/Services/WindowManagement/WindowCloseService.h"
#include "Kv.App/Services/WorkspaceService.h"
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"
#include "Kv.App/Services/ISoundService.h"
#include "Kv.App/Views/Workspace/ProtractorViewModel.h"
#include "Kv.App/Views/Workspace/WorkspaceRegistrations.h"
#include "Kv.App/Views/Workspace/Chrome/ChromeItemRegistrations.h"
#include "Kv.App/Views/Workspace/Chrome/LeftSideBarRegistrations.h"
#include "Kv.App/Views/Workspace/Chrome/LeftSideMenuRegistrations.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/MainMenuRegistrations.h"
#include "Kv.App/Views/Toolbar/ToolbarRegistrations.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/AppModelFeatureFlags.h"
#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Configuration/AppConfiguration.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/AppData/Window/AppModelWindow.h"
#include "Kv.DataModel/AppData/Window/AppModelWindowRegistrar.h"
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"
#include "Kv.DataModel/Controllers/DocumentsController.h"
#include "Kv.DataModel/Services/Tabs/TabPersistenceService.h"
#include "Kv.DataModel/Services/Tools/DefaultTools.h"
#include "Kv.DataModel/Services/Tools/ToolService.h"
#include "Kv.DataModel/Services/Tools/ToolbarState.h"
#include "Kv.DataModel/Services/Tools/ToolsState.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/FileSystemService.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/FutureAccessListWrapper.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/FileDialogPickerFacade.h"
#include "Kv.DataModel.Win10/Services/Network/NetworkWrappers.h"
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardFacade.h"
#include "Kv.DataModel.Win10/Services/Share/ClipboardShareTarget.h"
#include "Kv.DataModel.Win10/Services/Share/ShareService.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/DataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/Scratch/DocumentScratch.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Canvas.Model/UI/Pointer/CanvasPointerState.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfFileService.h"

#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Document/Services/Geometry/IGeometryService.h"
#include "Kv.Shared.Services/Localization/LocalizationService.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/LoggerClass.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>

namespace Kestrova::Services::AppLaunch {

using namespace Shared::Services::DependencyInjection;
using Shared::Services::Storage::IDirectory;

namespace {

// A service with this lifetime is made once for each window scope, so two windows have separate
// instances. Inside a factory, resolving another window service gives the one that belongs to the
// same window.
constexpr Lifetime Window = Lifetime::Scoped(ContainerScope::Window);
constexpr Lifetime PerModal = Lifetime::Scoped(ContainerScope::Modal);

// The support centre's host is a deployment setting (KV_HELP_HOST at
// configure time); without one, asking for help is refused with a log line.
constexpr auto HelpHost = KV_HELP_HOST;

// A two-button question through the window's dialogs; false once they are gone.
Shared::Types::Async::SharedTask<bool> ConfirmWith(std::weak_ptr<IDialogService> dialogs, QString title,
                                                   QString message, QString confirm, QString cancel)
{
    // The strong pointer lives in the coroutine's frame, so the dialog service stays alive until
    // the user has answered. Taking the lock at the call, and not when the function was handed
    // out, lets the window close in between.
    auto shown = dialogs.lock();
    if (!shown)
        co_return false;
    auto asking = shown->Show2ButtonConfirmation(std::move(title), std::move(message), std::move(confirm),
                                                 std::move(cancel));
    co_return co_await std::move(asking);
}

// Offers the file to the desktop's mail program, else puts it on the
// clipboard; the window's dialog says what became of it, unless a mail
// composer opened, which shows that itself.
QCoro::Task<void> ShareAndReport(std::shared_ptr<ShareService> share, std::weak_ptr<IDialogService> dialogs,
                                 std::shared_ptr<Shared::Services::Storage::IFile> file)
{
    // Both subscriptions write to this one local by reference, so the last message wins. An empty
    // string at the end means that no target reported anything, and then no dialog is shown.
    QString said;
    auto failed = share->ShareFailed.Subscribe([&said](const QString& text) { said = text; });
    auto succeeded = share->ShareSucceeded.Subscribe([&said](const QString& text) { said = text; });
    co_await share->Share(std::move(file));
    // The subscriptions are dropped as soon as the share is over. The handlers refer to a local of
    // this coroutine, and the share service is a singleton that outlives it and may report other
    // shares while the dialog below is open.
    failed = {};
    succeeded = {};
    // The lock is taken after the share, not before, so a share that takes long does not keep a
    // closed window's dialogs alive.
    auto shown = dialogs.lock();
    if (said.isEmpty() || !shown)
        co_return;
    auto telling = shown->ShowMessageOkOnly(
        Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("ShareDocumentTitle")), said);
    co_await std::move(telling);
}

// The window close's way to close one of its documents: as the tab's own
// close does it, with no question, while the workspace is there.
Shared::Types::Async::SharedTask<void> CloseWindowDocument(std::weak_ptr<Views::Workspace::WorkspaceViewModel> workspace,
                                                           std::shared_ptr<IDocumentHost> host)
{
    // Without a workspace there is nothing left to close, so the task completes as if it had. The
    // lock is held through the wait, which keeps the view model alive while the document closes.
    const auto alive = workspace.lock();
    if (!alive)
        co_return;
    auto closing = alive->DoCloseDocumentHostWithoutSavePromptTask(std::move(host));
    co_await std::move(closing);
}

// The share sheet lives on the UI thread; the controller asks from the pool.
Shared::Types::Async::SharedTask<void> ShareOnUIThread(std::shared_ptr<ShareService> share,
                                                       std::shared_ptr<IUIThreadService> uiThread,
                                                       std::weak_ptr<IDialogService> dialogs,
                                                       std::shared_ptr<Shared::Services::Storage::IFile> file)
{
    // Only the start is handed to the UI thread. This task does not wait for the share itself, so
    // whoever awaits it learns nothing about the outcome: messages go to the user through
    // ShareAndReport, and an exception ends in the log text given to FireAndForget. The captures
    // are by value because the closure may run after this coroutine has finished.
    uiThread->Invoke(
        [share, dialogs, file] {
            Shared::Types::Async::FireAndForget(ShareAndReport(share, dialogs, file),
                                                QStringLiteral("Unable to share the document"));
        },
        true);
    co_return;
}

using DocumentHostCollection = Shared::Types::Collections::ObservableCollection<std::shared_ptr<IDocumentHost>>;
using Shared::Services::Storage::DirectoryWrapper;

// Every open document: its scratch copy over the PDF back-end and a data
// editor stamping the settings' author.
Controllers::DocumentsController::ContextDocFactory MakeContextDocFactory(
    std::shared_ptr<IPdfFileService> pdfFileService,
    std::shared_ptr<Shared::Canvas::Model::Services::Settings::ICanvasSettings> canvasSettings,
    std::shared_ptr<IOnlineDocumentFactory> online)
{
    using namespace Shared::Canvas::Model::Data;
    // The outer function is kept by the documents controller and called for each document, so it
    // holds the PDF service, the settings and the online factory by shared pointer. The inner
    // functions copy what they need for the same reason: they belong to the document and can be
    // called after this one has returned.
    return [pdfFileService, canvasSettings, online](std::shared_ptr<Storage::UserPdfFile> file,
                                                     const ContextDoc::ContextDocStub& stub) {
        // The document gets functions for its scratch copy and its editor instead of finished
        // objects, since both need something only the document can supply: a directory in one
        // case, the document as delegate and its unsaved state in the other.
        return std::make_shared<ContextDoc::ContextDoc>(
            stub, std::move(file), online,
            [pdfFileService](std::shared_ptr<IDirectory> directory) {
                return std::make_shared<Scratch::DocumentScratch>(std::move(directory), pdfFileService);
            },
            [canvasSettings](ContextDoc::IDataEditorDelegate& editorDelegate, bool unsaved) {
                // The editor receives the settings by dereferencing the captured pointer, so the
                // pointer must not be null when an editor is made.
                return std::make_unique<ContextDoc::DataEditor>(editorDelegate, unsaved, *canvasSettings);
            });
    };
}

} // namespace

// All groups are registered before the platform services are resolved, because making those pulls
// in services from several groups. The start-up cache, for example, needs the metrics service,
// which in turn needs the settings, the package service, the consent gate and the transport.
AppContainer::AppContainer()
    : _container(ServiceContainer::Create())
{
    for (const auto& group : Groups())
        group.Register(*_container);
    ResolvePlatformServices();
}

// The table is a function-local static: it is built on the first call and shared by later
// containers and by GroupNames, so the names reported are those of the groups that are run. A new
// group has to be added here to take effect. The entries run from top to bottom.
const std::vector<AppContainer::NamedGroup>& AppContainer::Groups()
{
    static const std::vector<NamedGroup> groups = {
        {"application lifecycle", &RegisterApplicationLifecycle},
        {"metrics", &RegisterMetrics},
        {"wrappers", &RegisterWrappers},
        {"facades", &RegisterFacades},
        {"application model", &RegisterApplicationModel},
        {"windowing", &RegisterWindowing},
        {"diagnostics", &RegisterDiagnostics},
        {"views", &RegisterViews},
        {"modals", &RegisterModals},
        {"file services", &RegisterFileServices},
        {"cloud services", &RegisterCloudServices},
        {"tile services", &RegisterTileServices},
        {"disk services", &RegisterDiskServices},
        {"user-interface services", &RegisterUserInterfaceServices},
        {"miscellaneous services", &RegisterMiscellaneousServices},
        {"legacy controllers", &RegisterLegacyControllers},
        {"singletons", &RegisterSingletons},
        {"deferred start-up tasks", &RegisterDeferredStartupTasks},
        {"build-specific", &RegisterBuildSpecific},
        {"document hosts", &RegisterDocumentHosts},
        {"document builder", &RegisterDocumentBuilder},
        {"chrome items", &RegisterChromeItems},
        {"tools", &RegisterTools},
        {"document-viewer widgets", &RegisterDocumentViewerWidgets},
    };
    return groups;
}

// Gives the names in registration order, without making a container or registering anything.
QStringList AppContainer::GroupNames()
{
    QStringList names;
    for (const auto& group : Groups())
        names.append(QString::fromLatin1(group.Name));
    return names;
}

// The two singletons that need platform values are made here, through
// their factories, before anything reads a setting.
void AppContainer::ResolvePlatformServices()
{
    // The folder is checked before it is passed on, since the cache keeps it for good and a null
    // would surface far from here.
    std::shared_ptr<IDirectory> storageFolder = Shared::Services::Storage::DirectoryWrapper::CreateLocal();
    Shared::Diagnostics::Guard::IsNotNull(storageFolder, "storageFolder");
    // The returned pointer is not kept: the cache is a singleton, so the container holds it. Later
    // factories, such as the one for the start-up event source, resolve the cache without naming a
    // folder and count on this call having made it.
    _container->ResolveFactory<IStartupMetricsDiskCache, std::shared_ptr<IDirectory>>()(std::move(storageFolder));

    // The settings store owns where its values are kept; it starts from
    // the two value sets.
    _container->ResolveFactory<IAppSettings, std::shared_ptr<QVariantMap>, std::shared_ptr<QVariantMap>>()(
        std::make_shared<QVariantMap>(), std::make_shared<QVariantMap>());
}

// Registers what belongs to the process as a whole and the two halves of activation. The
// application-wide activation service chooses a window, and the window's half does the work there,
// so the first is a singleton and the second is made per window.
void AppContainer::RegisterApplicationLifecycle(ServiceContainer& container)
{
    container.Register<IAppSuspendingTasksManager, AppSuspendingTasksManager>(Lifetime::Singleton());
    container.Register<ITimerControlMediator, TimerControlMediator>(Lifetime::Singleton());
    // One for the process; nothing opens a child window yet.
    container.Register<Themes::Rebrand::ThemeSystem::Services::UI::IChildWindowService,
                       Themes::Rebrand::ThemeSystem::Services::UI::ChildWindowService>(Lifetime::Singleton(), [](const Resolver&) {
        return std::make_shared<Themes::Rebrand::ThemeSystem::Services::UI::ChildWindowService>();
    });
    // The deferred start-up tasks that ask about push notifications, experiments and mandatory
    // updates receive this implementation.
    container.Register<IStoreServices, NoStoreServices>(Lifetime::Singleton());
    container.Register<Shared::Canvas::Services::Input::IInputCounterService,
                       Shared::Canvas::Services::Input::InputCounterService>(
        Lifetime::Singleton(), [](const Resolver&) { return std::make_shared<Shared::Canvas::Services::Input::InputCounterService>(); });
    container.Register<IIocInstanceRegistrationService, IocInstanceRegistrationService>(
        Window, [](const Resolver& r) {
            // The service is given its scope weakly. The scope owns the service, so a strong
            // pointer back would be a cycle, and neither would ever be released when the window
            // closes. The other factories here that hand out the current scope do it the same way.
            return std::make_shared<IocInstanceRegistrationService>(r.CurrentScope().weak_from_this());
        });
    // Activations: the application picks the window, the window's own
    // service signs in, checks access and opens through its workspace.
    container.Register<ActivationWindows>(Lifetime::Singleton());
    // The activation windows are resolved by their concrete type and passed as the interface. The
    // window record's factory adds to that same singleton, which is how this service can find the
    // windows at all.
    container.Register<IAppActivationService, AppActivationService>(Lifetime::Singleton(), [](const Resolver& r) {
        auto service = std::make_shared<AppActivationService>(r.Resolve<IFileSystemService>(),
                                                              r.Resolve<IDocumentHostQueryService>(),
                                                              r.Resolve<AppData::Window::AppModelWindows>(),
                                                              r.Resolve<ActivationWindows>());
        // Runs before the service is returned, so nobody who resolves it sees it without its
        // document service.
        service->FinalizeConstruction(r.Resolve<Cloud::Services::IDocumentService>());
        return service;
    });
    // Made once per window. The login, the dialogs and the cloud state come from the window's
    // scope, so a question asked during an activation appears in the window that was chosen for
    // it.
    container.Register<IAppActivationWindowedService, AppActivationWindowedService>(Window, [](const Resolver& r) {
        // The workspace is made after the window's services: it is asked
        // for its cloud open when one is wanted.
        std::weak_ptr<Shared::Services::DependencyInjection::Scope> scope = r.CurrentScope().weak_from_this();
        // This lambda is a coroutine, and its capture lives in the closure, not in the coroutine's
        // frame. The function object must therefore outlive the start of the call. It does,
        // because the service stores it and the application-wide caller holds the service while it
        // waits.
        auto open = [scope](QString cloudId, QString displayName) -> Shared::Types::Async::SharedTask<void> {
            const auto window = scope.lock();
            // Resolving may make the workspace if the window has none yet. This is why it happens
            // at the time of the open and not in the surrounding factory, where the workspace
            // would be built in the middle of the window's services.
            const auto workspace = window ? window->Resolve<Views::Workspace::WorkspaceViewModel>() : nullptr;
            const auto action = workspace ? workspace->WindowServices().OpenCloudDocument : nullptr;
            // A closed window, a missing workspace and a workspace whose cloud open is not set all
            // arrive here as an empty action. They share one warning, and the request ends without
            // an exception.
            if (!action) {
                Shared::Diagnostics::Logging::Logger::AsWarning(QStringLiteral("The window cannot open cloud documents"))
                    .Write();
                co_return;
            }
            auto opening = action(std::move(cloudId), std::move(displayName));
            co_await std::move(opening);
        };
        return std::make_shared<AppActivationWindowedService>(r.Resolve<ILoginService>(), std::move(open),
                                                              r.Resolve<Cloud::Services::IDocumentService>(),
                                                              r.Resolve<IDialogService>(),
                                                              r.Resolve<AppData::User::IAppCloudState>());
    });
}

// Builds the reporting chain. The analytics, campaign, crash and metrics clients all send through
// the telemetry transport, which consults the consent gate and asks the settings for the address
// of each channel. The controllers on top are wrapped so that they are made on first use. Most
// entries read the settings, so the settings store has to be resolvable when the first of them is
// made.
void AppContainer::RegisterMetrics(ServiceContainer& container)
{
    // The start-up trace lies at the top of the local data folder.
    container.RegisterFactory<IStartupMetricsDiskCache, StartupMetricsDiskCache, std::shared_ptr<IDirectory>>(
        Lifetime::Singleton(), [](const Resolver& r, std::shared_ptr<IDirectory> folder) {
            // The folder comes from the caller and the metrics service from the container, which
            // is why this is a factory registration. The first resolve has to supply the folder.
            return std::make_shared<StartupMetricsDiskCache>(r.Resolve<IMetricsService>(), std::move(folder));
        });
    container.Register<IStartupEventSource, StartupEventSource>(Lifetime::Singleton(), [](const Resolver& r) {
        return std::make_shared<StartupEventSource>(r.Resolve<IStartupMetricsDiskCache>());
    });
    container.Register<IStartupMetricsManager, StartupMetricsManager>(Lifetime::Singleton(), [](const Resolver& r) {
        const auto weak = r.CurrentScope().weak_from_this();
        // The analytics is looked up through the scope when it is wanted, not when the manager is
        // made. The manager can therefore exist early in start-up without making the analytics,
        // and gets null once the scope is gone.
        return std::make_shared<StartupMetricsManager>(
            r.Resolve<IMetricsService>(), r.Resolve<IStartupEventSource>(), r.Resolve<ITimerControlMediator>(),
            [weak]() -> std::shared_ptr<IAnalytics> {
                const auto scope = weak.lock();
                return scope ? scope->Resolve<IAnalytics>() : nullptr;
            });
    });
    // The analytics hits go through the reporting transport like every
    // other report; the tracking id and the address are deployment settings.
    container.Register<IAnalyticsService, GoogleAnalyticsService>(Lifetime::Singleton(), [](const Resolver& r) {
        const auto settings = r.Resolve<AppData::Settings::AppSettings>();
        const auto package = r.Resolve<IPackageService>();
        // The options are filled once, when the service is made. A tracking id changed in the
        // settings afterwards does not reach a service that already exists. The name sent is the
        // package's application id, and the user is identified only by the anonymous id from the
        // settings.
        GoogleAnalyticsService::Settings options;
        options.TrackingId = settings->Get(AppData::Settings::Keys::AnalyticsTrackingId);
        options.AppName = package->AppId();
        options.Version = package->AppVersion().toString();
        options.AnonymousUserId = settings->AnonymousUserId();
        return std::make_shared<GoogleAnalyticsService>(r.Resolve<Telemetry::TelemetryTransport>(), options);
    });
    container.Register<Controllers::AnalyticsController, Controllers::AnalyticsController>(
        Lifetime::Singleton(), [](const Resolver& r) {
            const auto app = r.Resolve<AppData::IAppModelApp>();
            return std::make_shared<Controllers::AnalyticsController>(
                r.Resolve<AppData::Settings::AppSettings>(), r.Resolve<IAnalyticsService>(),
                r.Resolve<IOperatingSystemInfo>(), r.Resolve<IPackageService>(),
                [weak = std::weak_ptr(app)] {
                    // The application model is held weakly, so the controller does not prolong its
                    // life. If it is already gone the channel is reported as Store.
                    const auto alive = weak.lock();
                    return alive ? alive->DistributionChannel() : Enumerations::DistributionChannelType::Store;
                });
        });
    // Made on first use: the device facts are read by the bootstrapper.
    container.Register<IAnalytics, LazyAnalytics>(Lifetime::Singleton(), [](const Resolver& r) {
        // Passes on a function that makes the controller, not the controller. Resolving IAnalytics
        // is therefore cheap and early, while the operating-system information that the controller
        // needs is read only at the first real use.
        return std::make_shared<LazyAnalytics>(r.ResolveFactory<Controllers::AnalyticsController>());
    });

    // Every report passes one gate and one transport; nothing leaves until
    // a user turned it on, and only to an address a deployment set.
    namespace Keys = AppData::Settings::Keys;
    using AppData::Settings::AppSettings;
    using namespace Telemetry;
    container.Register<TelemetryGate, TelemetryGate>(Lifetime::Singleton(), [](const Resolver& r) {
        std::weak_ptr<AppSettings> weak = r.Resolve<AppData::Settings::AppSettings>();
        // The gate starts from the stored consent and writes each change back through the weak
        // pointer, so the choice survives a restart. If the settings have gone, the gate still
        // changes for the running process but nothing is stored.
        return std::make_shared<TelemetryGate>(r.Resolve<AppData::Settings::AppSettings>()->Get(Keys::TelemetryConsent), [weak](bool on) {
            if (auto settings = weak.lock())
                settings->Set(Keys::TelemetryConsent, on);
        });
    });
    container.Register<TelemetryTransport, TelemetryTransport>(Lifetime::Singleton(), [](const Resolver& r) {
        std::weak_ptr<AppSettings> weak = r.Resolve<AppData::Settings::AppSettings>();
        // The transport gets the gate, an outbox in its default folder and a function that names
        // the address of a channel. Because the address is asked for through the function, it is
        // the one in the settings at the time of the question, not the one from when the transport
        // was made.
        return std::make_shared<TelemetryTransport>(
            r.Resolve<TelemetryGate>(), std::make_shared<TelemetryOutbox>(TelemetryOutbox::DefaultFolder()),
            [weak](TelemetryChannel channel) {
                auto settings = weak.lock();
                if (!settings)
                    return QString();
                switch (channel) {
                case TelemetryChannel::RemoteLog: return settings->Get(Keys::RemoteLogAddress);
                case TelemetryChannel::Events:
                // Events and crash reports share one address, so setting it turns up both channels
                // at once. The other channels each have a key of their own.
                case TelemetryChannel::Crashes: return settings->Get(Keys::CrashReportingAddress);
                case TelemetryChannel::Metrics: return settings->Get(Keys::MetricsAddress);
                case TelemetryChannel::CampaignEvents: return settings->Get(Keys::CampaignEventsAddress);
                case TelemetryChannel::CampaignProfiles: return settings->Get(Keys::CampaignProfilesAddress);
                case TelemetryChannel::Analytics: return settings->Get(Keys::AnalyticsAddress);
                }
                // Reached only with a value outside the cases above. The switch has no default
                // label, so a compiler that checks enum switches can point out a channel added
                // without an address.
                return QString();
            });
    });
    // Campaign events: the event client, then the profile client, each with
    // its key as a deployment set it; nothing is sent without consent.
    container.Register<ICampaignService, ICampaignService>(Lifetime::Singleton(), [](const Resolver& r) {
        auto settings = r.Resolve<AppData::Settings::AppSettings>();
        // Both secrets are read at this point, when the service is first made, and passed on as
        // values. A key changed later is not picked up by this instance.
        return CampaignService::CreateCampaignService(
            r.Resolve<IOperatingSystemInfo>(), r.Resolve<IPackageService>(), r.Resolve<TelemetryTransport>(),
            settings->GetSecret(Keys::CampaignEventsApiKey), settings->GetSecret(Keys::CampaignProfilesAuthToken),
            settings->AnonymousUserId());
    });
    // The concrete controller is registered so that the lazy campaign below can ask for a function
    // that makes it. Consumers take ICampaign and do not start the controller by merely being
    // built.
    container.Register<Controllers::CampaignController, Controllers::CampaignController>(
        Lifetime::Singleton(), [](const Resolver& r) {
            return std::make_shared<Controllers::CampaignController>(r.Resolve<AppData::IAppModelApp>(),
                                                                     r.Resolve<AppData::Settings::AppSettings>(), r.Resolve<ICampaignService>(),
                                                                     r.Resolve<IOperatingSystemInfo>());
        });
    // Made on first use: the window's dialogs take the campaign before the
    // start-up has read the device facts the controller reports.
    container.Register<ICampaign, LazyCampaign>(Lifetime::Singleton(), [](const Resolver& r) {
        // Factories throughout the window services resolve the campaign, for instance the chrome
        // state and the tools. What they get is this thin wrapper, so building them does not
        // require the operating-system information, which start-up registers later.
        return std::make_shared<LazyCampaign>(r.ResolveFactory<Controllers::CampaignController>());
    });
    container.Register<CrashReporting::CrashReportingClient, CrashReporting::CrashReportingClient>(
        Lifetime::Singleton(), [](const Resolver& r) {
            // Read once, as the client is made: its reports go out from log
            // calls, where a keyring read's nested event loop must not run.
            const QString secret = r.Resolve<AppData::Settings::AppSettings>()->GetSecret(Keys::CrashReportingAppSecret);
            // The secret is captured by value, so the function given to the client returns the
            // stored copy and never goes back to the keyring.
            return CrashReporting::CrashReportingClient::Create(r.Resolve<TelemetryTransport>(),
                                                                [secret] { return secret; });
        });
    // The analytics wrapper, the logging service and the crash wrapper all end at the one
    // crash-reporting client. The logging service goes through the analytics wrapper, while the
    // crash wrapper talks to the client directly.
    container.Register<CrashReporting::ICrashReportingAnalyticsWrapper, CrashReporting::CrashReportingAnalyticsWrapper>(
        Lifetime::Singleton(), [](const Resolver& r) {
            return std::make_shared<CrashReporting::CrashReportingAnalyticsWrapper>(r.Resolve<CrashReporting::CrashReportingClient>());
        });
    container.Register<CrashReporting::CrashReportingLoggingService, CrashReporting::CrashReportingLoggingService>(
        Lifetime::Singleton(), [](const Resolver& r) {
            return std::make_shared<CrashReporting::CrashReportingLoggingService>(
                r.Resolve<CrashReporting::ICrashReportingAnalyticsWrapper>());
        });
    container.Register<CrashReporting::ICrashReportingWrapper, CrashReporting::CrashReportingWrapper>(
        Lifetime::Singleton(), [](const Resolver& r) {
            // Crash files are kept below the user's local application data. The location comes
            // from Qt and depends on the application's organisation and name, so these have to be
            // set before this service is first resolved.
            return std::make_shared<CrashReporting::CrashReportingWrapper>(
                r.Resolve<CrashReporting::CrashReportingClient>(),
                QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
                    .filePath(QStringLiteral("v2/Logs/Crashes")));
        });
    container.Register<IMetricsService, Metrics::MetricsService>(Lifetime::Singleton(), [](const Resolver& r) {
        // Read once, as the service is made: metrics are tracked from anywhere,
        // where a keyring read's nested event loop must not run.
        const QString key = r.Resolve<AppData::Settings::AppSettings>()->GetSecret(Keys::MetricsInstrumentationKey);
        // As with the crash client, the function returns the captured copy of the key, and the
        // reporter sends through the shared transport.
        auto reporter = Metrics::MetricsReporterPlatform::TransportReporter(r.Resolve<TelemetryTransport>(),
                                                                            [key] { return key; });
        // Each metric goes to two platforms, one over the crash-reporting client and one over the
        // metrics channel. Both are built here, so adding a destination means adding an entry to
        // this list.
        auto service = std::make_shared<Metrics::MetricsService>(std::vector<std::shared_ptr<IMetricsPlatform>>{
            std::make_shared<Metrics::CrashReportingMetricsPlatform>(r.Resolve<CrashReporting::ICrashReportingAnalyticsWrapper>()),
            std::make_shared<Metrics::MetricsReporterPlatform>(r.Resolve<IPackageService>()->AppVersion().toString(),
                                                               std::move(reporter))});
        // No store experiment here: metrics follow the user's consent, live.
        std::weak_ptr<Metrics::MetricsService> weakService = service;
        auto gate = r.Resolve<TelemetryGate>();
        // The current consent is applied before the subscription below, because the subscription
        // reports changes only. Without this line the service would keep its default state until
        // the user next touched the switch.
        service->SetEnabled(gate->IsOn());
        // One service for the process: its subscription lasts as long.
        static Shared::Types::Framework::EventConnection consentFollower;
        // The connection is stored in the static, so the service goes on following the consent
        // after this factory has returned. The handler holds the service weakly: the gate keeps
        // the handler, and a strong pointer would let the gate keep the metrics service alive.
        consentFollower = gate->ConsentChanged.Subscribe([weakService](bool on) {
            if (auto current = weakService.lock())
                current->SetEnabled(on);
        });
        return service;
    });
}

void AppContainer::RegisterWrappers(ServiceContainer& container)
{
    // These two take the network queries behind interfaces; the factory for the operating-system
    // information resolves both.
    container.Register<INetworkInterfaceWrapper, NetworkInterfaceWrapper>(Lifetime::Singleton());
    container.Register<INetworkInformationWrapper, NetworkInformationWrapper>(Lifetime::Singleton());
}

void AppContainer::RegisterFacades(ServiceContainer&) {}

// Registers the data model: the settings and the application and user state once per process, and
// the chrome, pointer, toolbar, selection and display state once per window. The window record
// ties the two levels together, since making it enters the window into the shared list and
// announces its scope to the activation windows.
void AppContainer::RegisterApplicationModel(ServiceContainer& container)
{
    using AppData::Settings::AppSettings;
    using CanvasSettings = Shared::Canvas::Model::Services::Settings::ICanvasSettings;
    // The store over the user's data folders: the one every setting is read
    // from, under each of its interfaces.
    container.RegisterAll<ApplicationSettings, AppSettings, CanvasSettings>(
        Lifetime::Singleton(), [](const Resolver&) { return ApplicationSettings::CreateDefault(); });
    // The store keeps its values in its own files: the platform's two value
    // sets are not read, and the factory answers the one store.
    container.RegisterFactory<IAppSettings, ApplicationSettings, std::shared_ptr<QVariantMap>,
                              std::shared_ptr<QVariantMap>>(
        Lifetime::Singleton(), [](const Resolver& r, std::shared_ptr<QVariantMap>, std::shared_ptr<QVariantMap>) {
            // The two maps are accepted only to fit the signature that ResolvePlatformServices
            // calls. The answer is the same singleton that the other settings interfaces give, so
            // a value written through one of them is seen through the others.
            return r.Resolve<ApplicationSettings>();
        });
    // Shared inside a window by the modal service, the modal frames and the canvas model, so they
    // agree on which screen is active. Another window has its own.
    container.Register<AppData::UI::ActiveScreenState>(Window);
    container.Register<AppData::Configuration::IAppConfiguration, AppData::Configuration::AppConfiguration>(
        Lifetime::Singleton());
    container.Register<AppData::IAppModelFeatureFlags, AppData::AppModelFeatureFlags>(
        Lifetime::Singleton(),
        [](const Resolver& r) { return std::make_shared<AppData::AppModelFeatureFlags>(r.Resolve<AppData::Settings::AppSettings>()); });
    // Built from the configuration, the settings and the feature flags, which are singletons too.
    // The application model can therefore be resolved from any window and is the same everywhere.
    container.Register<AppData::IAppModelApp, AppData::AppModelApp>(Lifetime::Singleton(), [](const Resolver& r) {
        return std::make_shared<AppData::AppModelApp>(r.Resolve<AppData::Configuration::IAppConfiguration>(),
                                                      r.Resolve<AppData::Settings::AppSettings>(),
                                                      r.Resolve<AppData::IAppModelFeatureFlags>());
    });
    // The tools' state is one per process, unlike the toolbar's state registered below, which
    // belongs to a window. A change to a tool is thus shared by the windows, while each keeps its
    // own toolbar.
    container.Register<AppData::IToolsState, Tools::ToolsState>(
        Lifetime::Singleton(), [](const Resolver& r) { return std::make_shared<Tools::ToolsState>(r.Resolve<AppData::Settings::AppSettings>()); });
    // A window's own state: each window has its own chrome, pointer and toolbar.
    container.Register<AppData::UI::IToolbarState, Tools::ToolbarState>(Window);
    container.Register<Signatures::ISignatureService, Signatures::SignatureService>(Lifetime::Singleton(), [](const Resolver& r) {
        return std::make_shared<Signatures::SignatureService>(r.Resolve<ICacheService>(), r.Resolve<IFileSystemService>(),
                                                              r.Resolve<Cloud::Services::IApiVersionService>(),
                                                              r.Resolve<Cloud::Services::ISignatureSocketOperations>());
    });
    container.Register<ICameraService, CameraService>(Lifetime::Singleton(), [](const Resolver& r) {
        // The temporary folder's path is read when the service is made. The file system service
        // must have been initialised by then, so the camera must not be resolved earlier in
        // start-up.
        return std::make_shared<CameraService>(std::make_shared<QtCameraCaptureBackend>(),
                                               r.Resolve<IFileSystemService>()->AppData()->TempState()->Path());
    });
    container.Register<AppData::User::AppUserState>(Lifetime::Singleton());
    ::Kestrova::Services::RegisterCloudServices(container);
    // The one list of windows. The activation service, the host query service and the window close
    // all use it to find windows or to count what is left, so it has to be a singleton and not a
    // window service.
    container.Register<AppData::Window::AppModelWindows>(Lifetime::Singleton());
    // Only collects the four process-wide parts of the model that are singletons already; it adds
    // no state at this point.
    container.Register<AppData::AppModelInstance>(Lifetime::Singleton(), [](const Resolver& r) {
        return std::make_shared<AppData::AppModelInstance>(r.Resolve<AppData::IAppModelApp>(),
                                                           r.Resolve<AppData::IToolsState>(),
                                                           r.Resolve<AppData::User::AppUserState>(),
                                                           r.Resolve<AppData::Window::AppModelWindows>());
    });
    // The chrome follows its reveal setting from the start.
    container.Register<AppData::Chrome::AppChromeState>(Window, [](const Resolver& r) {
        auto chrome = std::make_shared<AppData::Chrome::AppChromeState>(r.Resolve<AppData::Settings::AppSettings>());
        // The campaign is handed over in a second step, before the chrome state is returned, so
        // whoever resolves it gets it complete.
        chrome->FinaliseConstruction(r.Resolve<ICampaign>());
        return chrome;
    });
    using Shared::Canvas::Model::UI::Pointer::CanvasPointerState;
    using Shared::Canvas::Model::UI::Pointer::ICanvasPointerState;
    container.Register<ICanvasPointerState, CanvasPointerState>(Window);

    // One window's part of the model: its tabs, what it displays, its
    // canvas state and the registrar its workspace fills.
    container.Register<AppData::Window::AppModelWindow>(Window, [](const Resolver& r) {
        // Created with the shared window list and the window's logging context. The lifetime makes
        // this run once per window, so the steps below, which have effects outside the record, are
        // not repeated for the same window.
        auto window = AppData::Window::AppModelWindow::Create(
            r.Resolve<AppData::Window::AppModelWindows>(),
            r.Resolve<Shared::Diagnostics::Logging::ILoggerWindowContext>());
        // Links the record to its scope. Without this entry the activation service could pick the
        // window but could not reach its services. Strong pointers are passed, but the list stores
        // weak ones, so it keeps neither the window nor the scope open.
        r.Resolve<ActivationWindows>()->Add(window, r.CurrentScope().shared_from_this());
        // Elements made without the container find their UI thread through
        // the record; a window scope without a UI-thread service (as tests
        // open) gives its elements none.
        try {
            // Only the container's own exception is taken to mean that there is no UI-thread
            // service. Anything else thrown while the service is being made passes on to whoever
            // resolved the window.
            FrameworkElementExtensions::SetUIThreadService(window, r.Resolve<IUIThreadService>());
        } catch (const Shared::Services::DependencyInjection::ContainerException&) {
        }
        // Asked only when a setting reaches every window, so the window's
        // canvas model is made no earlier than before.
        std::weak_ptr<Shared::Services::DependencyInjection::Scope> scope = r.CurrentScope().weak_from_this();
        // The function is stored with the window and resolves the canvas model on demand. The weak
        // scope matters here because the scope owns the window record: a strong capture would
        // close a circle from scope to record to function and back. After the scope has gone the
        // function answers null.
        WindowCanvasModels::SetCanvasModelSource(window, [scope]() -> std::shared_ptr<WindowCanvasModels::CanvasModel> {
            const auto windowScope = scope.lock();
            return windowScope ? windowScope->Resolve<Shared::Canvas::Model::UI::State::ICanvasModelUI>() : nullptr;
        });
        return window;
    });
    container.Register<AppData::UI::DocumentHostDisplay>(Window);
    container.Register<AppData::UI::SelectionState>(Window);
    // The window record's own registrar: what the workspace publishes there
    // is what the application's suspend and resume call.
    container.Register<AppData::Window::IAppModelWindowRegistrar>(Window, [](const Resolver& r) {
        // Hands out the record's registrar under its interface instead of making a new one. The
        // workspace fills it in and the activation service calls it through the record, so both
        // must mean the same object.
        return r.Resolve<AppData::Window::AppModelWindow>()->Registrar();
    });
    using Shared::Canvas::Model::UI::State::ICanvasModelUI;
    // One object per window answers to both types. Code that takes AppModelUI and tools that take
    // ICanvasModelUI therefore change the same state.
    container.RegisterAll<AppData::UI::AppModelUI, ICanvasModelUI>(Window, [](const Resolver& r) {
        // The parts are resolved separately and not made inside the model, because other services
        // take them directly. The display, for example, is also given to the workspace service and
        // to the receipt banner.
        return std::make_shared<AppData::UI::AppModelUI>(
            r.Resolve<AppData::Settings::AppSettings>(), r.Resolve<AppData::UI::DocumentHostDisplay>(),
            r.Resolve<AppData::UI::ActiveScreenState>(), r.Resolve<AppData::Chrome::AppChromeState>(),
            r.Resolve<ICanvasPointerState>(), r.Resolve<AppData::UI::IToolbarState>(), Tools::DefaultTools::StaticTools());
    });
}

// Registers what opens and closes windows. Window management and the final quit are shared by the
// process, whereas each window has its own close service, built over that window's documents,
// dialogs and flyouts.
void AppContainer::RegisterWindowing(ServiceContainer& container)
{
    using namespace WindowManagement;
    container.Register<IWindowManagementService, WindowManagementService>(
        Lifetime::Singleton(),
        [](const Resolver& r) { return std::make_shared<WindowManagementService>(r.CurrentScope().weak_from_this()); });
    // The application's quit, run by the last window's close before the window goes.
    container.Register<LastWindowClosing>(Lifetime::Singleton());
    // The way to close a single document is not passed here. The workspace registers it on this
    // service when the workspace is made, since the workspace already depends on most of what is
    // listed here.
    container.Register<IWindowCloseService, WindowCloseService>(Window, [](const Resolver& r) {
        return std::make_shared<WindowCloseService>(
            r.Resolve<IDocumentHostService>(), r.Resolve<IDocumentSaveService>(), r.Resolve<IManagedDialogService>(),
            r.Resolve<IFlyoutManager>(), r.Resolve<IApplicationWindowFacade>(), r.Resolve<AppData::IAppModelApp>(),
            r.Resolve<AppData::Settings::AppSettings>(), r.Resolve<AppData::Window::AppModelWindows>(),
            r.Resolve<LastWindowClosing>());
    });
    container.Register<INewWindowContent, EmptyWorkspaceContent>(Window, [](const Resolver& r) {
        // The content looks at the window's own collection of tabs. The key is needed, because the
        // collection is registered under ServiceKeys::DocumentHosts and not under its type alone.
        return std::make_shared<EmptyWorkspaceContent>(r.Resolve<DocumentHostCollection>(ServiceKeys::DocumentHosts));
    });
    // Resolved once start-up has opened the data folders and registered the
    // system information.
    container.Register<IToolService, Tools::ToolService>(Lifetime::Singleton(), [](const Resolver& r) {
        // The application data folder is read while the service is being made and the
        // operating-system information is resolved with it. An attempt before start-up has
        // provided both would fail, or keep a folder that is not ready.
        return std::make_shared<Tools::ToolService>(
            r.Resolve<ICampaign>(), r.Resolve<AppData::IToolsState>(), r.Resolve<IFileSystemService>()->AppData(),
            r.Resolve<AppData::IAppModelApp>(), r.Resolve<AppData::Settings::AppSettings>(),
            r.Resolve<IOperatingSystemInfo>());
    });
}

void AppContainer::RegisterDiagnostics(ServiceContainer& container)
{
    container.Register<IDiagnosticService, DiagnosticService>(Window, [](const Resolver& r) {
        // Receives the window's scope weakly, so it can look up services when a diagnosis is asked
        // for without having to list them all here.
        return std::make_shared<DiagnosticService>(r.CurrentScope().weak_from_this());
    });
    // The viewer's diagnostic switches, one set for the whole process.
    container.Register<AppData::Testing::CanvasTestingScenarios>(Lifetime::Singleton());
}

void AppContainer::RegisterViews(ServiceContainer& container)
{
    // A new font service is made for each request, so nothing that one user of it changes on the
    // instance is seen by another.
    container.Register<IFontService, FontService>(Lifetime::PerRequest());
    // The settings screen's Help and About pages.
    Views::Parts::Settings::RegisterHelpAndAboutPages(container);
    // The settings pages are registered by their own area, next to the views they build. The calls
    // only fill the container, and no page is made until the settings screen asks for it.
    Views::Parts::Settings::RegisterLayoutTouchAndAnnotationPages(container);
    Views::Parts::Settings::RegisterMiscPage(container);
    Views::Parts::Settings::RegisterAccountPage(container);
    Views::Screens::RegisterSettingsScreen(container);
    Views::Screens::Explorer::RegisterExplorer(container);
    // The home screen's promotion card.
    Views::Dashboard::v2::Marketing::RegisterMarketing(container);
}

// Fills one table with the ways to make each modal, then registers the services that show them. A
// modal's parts are scoped to the modal, so two dialogs open at once do not share view models,
// while the modal service itself belongs to the window.
void AppContainer::RegisterModals(ServiceContainer& container)
{
    using namespace Modal;
    // Each view area says how its modals are made.
    auto factories = std::make_shared<ModalFactories>();
    // Each call adds its area's modals to the same table. A modal whose area is left out here is
    // unknown to the modal service, although its view may well be registered in the container.
    Controls::HyperLinks::RegisterHyperLinkModals(*factories);
    Views::Dashboard::v2::RegisterDashboardModals(*factories);
    Views::Dashboard::v2::BlankDocument::RegisterBlankDocumentModals(*factories);
    Views::Measurement::RegisterMeasurementModals(*factories);
    Views::Modals::RegisterAppModals(*factories);
    Views::Parts::Dialogs::RegisterDialogModals(*factories);
    Views::Screens::RegisterScreenModals(*factories);
    Ticket::RegisterTicketModals(*factories);
    // The table is captured by shared pointer, so the modal services of all windows read one
    // table, which lives as long as this registration. Each service also gets its own window's
    // scope, weakly, to open modal scopes from.
    container.Register<IModalService, ModalService>(Window, [factories](const Resolver& r) {
        return std::make_shared<ModalService>(r.Resolve<AppData::UI::ActiveScreenState>(),
                                              r.CurrentScope().weak_from_this(), factories);
    });
    container.Register<ClosableModalViewModel>(
        PerModal, [](const Resolver& r) {
            // The frame is shared within a modal. Its view is made per request but resolves this
            // view model, so the view and the content of the same modal talk to one frame.
            auto frame = std::make_shared<ClosableModalViewModel>(r.Resolve<AppData::UI::ActiveScreenState>());
            std::weak_ptr<IModalService> modals = r.Resolve<IModalService>();
            // The shortcut action is set here because it needs the modal service, which the frame
            // does not otherwise know. The weak pointer lets the frame outlast the window's modal
            // service without calling into a dead one, and the task is started without waiting, so
            // an error shows up in the log only.
            frame->SetShowShortcuts([modals] {
                if (const auto service = modals.lock())
                    Shared::Types::Async::FireAndForget(service->ShowKeyboardShortcutModal(),
                                                        QStringLiteral("Unable to show the keyboard shortcuts"));
            });
            return frame;
        });
    // The template picker's category pages start afresh on every request.
    {
        using namespace Views::Dashboard::v2::BlankDocument::PageTemplatePicker;
        using ThemeApplicator = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;
        // Each page needs nothing but the theme. With this lifetime a picker that is opened again
        // does not find the selection or the scroll state of the last time.
        container.Register<TemplateNotetakingViewModel>(Lifetime::PerRequest(), [](const Resolver& r) {
            return std::make_shared<TemplateNotetakingViewModel>(r.Resolve<ThemeApplicator>());
        });
        container.Register<TemplateGridsNGraphsViewModel>(Lifetime::PerRequest(), [](const Resolver& r) {
            return std::make_shared<TemplateGridsNGraphsViewModel>(r.Resolve<ThemeApplicator>());
        });
        container.Register<TemplateMusicViewModel>(Lifetime::PerRequest(), [](const Resolver& r) {
            return std::make_shared<TemplateMusicViewModel>(r.Resolve<ThemeApplicator>());
        });
    }
    // The picker's overview and custom pages, the template dialogs and the
    // settings screen's template page.
    Views::Dashboard::v2::BlankDocument::PageTemplatePicker::RegisterTemplatePicker(container);
    // The new-document menu, the blank and insert-pages dialogs and the
    // page colour picker.
    Views::Dashboard::v2::BlankDocument::RegisterNewDocuments(container);
    // One bookmark form per modal.
    container.Register<ViewModels::Dialogs::BookmarkFormV2ViewModel>(PerModal, [](const Resolver& r) {
        // Uses the window's UI thread, screen state and dialogs, though the form itself ends with
        // its modal.
        return std::make_shared<ViewModels::Dialogs::BookmarkFormV2ViewModel>(
            r.Resolve<IUIThreadService>(), r.Resolve<AppData::UI::ActiveScreenState>(), r.Resolve<IDialogService>());
    });
    container.RegisterFactory<ClosableModalView, ClosableModalView, std::shared_ptr<IModalContent>>(
        Lifetime::PerRequest(), [](const Resolver& r, std::shared_ptr<IModalContent> content) {
            // The content is supplied by the caller and wrapped in the modal's frame. The view is
            // made anew for each request, while the frame's view model comes from the modal's
            // scope.
            return std::make_shared<ClosableModalView>(r.Resolve<ClosableModalViewModel>(), std::move(content));
        });
    container.Register<ILegacyModalService, LegacyModalService>(Window);
    // The keyboard-shortcut screen and its editor, once per modal.
    Views::Dashboard::v2::KeyboardShortcuts::RegisterKeyboardShortcutScreen(container);
    // The make-default offer, what's new, the terms and the start-up pop-ups.
    Views::Modals::RegisterStartScreens(container);
    Services::Ticket::RegisterTickets(container);
    Views::Dashboard::v2::Share::RegisterSharingScreens(container);

    // The apply-to-pages dialog lives as long as its modal.
    using Views::Parts::Document::ApplyAnnotationsToPagesView;
    using Views::Parts::Document::ApplyAnnotationsToPagesViewModel;
    using Views::Parts::Document::DuplicateToPagesArgs;
    // The arguments say which elements go to which pages and come from the caller, so a plain
    // registration would not do. Elements are drawn through the render function passed at the end,
    // which keeps the view model free of any knowledge of the rendering service.
    container.RegisterFactory<ApplyAnnotationsToPagesViewModel, ApplyAnnotationsToPagesViewModel, DuplicateToPagesArgs>(
        PerModal, [](const Resolver& r, DuplicateToPagesArgs args) {
            std::weak_ptr<IModalService> modal = r.Resolve<IModalService>();
            return std::make_shared<ApplyAnnotationsToPagesViewModel>(
                [modal] {
                    // The modal service is locked at the moment of closing. If the window has gone
                    // in the meantime there is nothing to close, and the callback does nothing.
                    if (auto service = modal.lock())
                        service->Close();
                },
                std::move(args), &MarkupRenderService::RenderElementsToPng);
        });
    container.RegisterFactory<ApplyAnnotationsToPagesView, ApplyAnnotationsToPagesView,
                              std::shared_ptr<ApplyAnnotationsToPagesViewModel>>(
        PerModal, [](const Resolver&, std::shared_ptr<ApplyAnnotationsToPagesViewModel> viewModel) {
            // The view takes the view model it is given and does not resolve one, so the caller
            // decides which model the dialog shows.
            return std::make_shared<ApplyAnnotationsToPagesView>(std::move(viewModel));
        });

    // The calibration form: per request, over the window's workspace item;
    // its view once per modal. The window's calibration bar has its own form.
    using Views::Measurement::CalibrationUtilityView;
    using Views::Measurement::CalibrationView;
    using Views::Measurement::CalibrationViewModel;
    using Views::Measurement::ICalibrationCacheService;
    // One lambda serves both registrations below, so the dialog's form and the bar's form are
    // built from the same services and differ only in the page and the starting length. It
    // captures nothing, which makes copying it into the registrations harmless.
    const auto makeCalibrationForm = [](const Resolver& r, std::shared_ptr<Shared::Document::IPage> page,
                                        double fromValue, Shared::Types::Numerics::LengthUnit fromUnit) {
        // The resolver decides which window the form belongs to: modal service, UI thread and
        // workspace item are those of the scope the request came from. The calibration cache is
        // the exception, since it is a singleton and the default calibration is common to all
        // windows.
        return std::make_shared<CalibrationViewModel>(
            r.Resolve<Shared::Canvas::Model::Services::Settings::ICanvasSettings>(), r.Resolve<IModalService>(),
            r.Resolve<IUIThreadService>(), r.Resolve<ICalibrationCacheService>(),
            Views::Measurement::CalibrationWorkspaceOf(r.Resolve<Views::Workspace::WorkspaceOperationsViewItem>()),
            r.Resolve<IDialogService>(), std::move(page), fromValue, fromUnit);
    };
    // Made anew for each request, so a dialog that is opened a second time starts from the page
    // and length passed to it, not from what was typed before.
    container.RegisterFactory<CalibrationViewModel, CalibrationViewModel, std::shared_ptr<Shared::Document::IPage>,
                              double, Shared::Types::Numerics::LengthUnit>(Lifetime::PerRequest(), makeCalibrationForm);
    container.RegisterFactory<CalibrationView, CalibrationView, std::shared_ptr<CalibrationViewModel>>(
        PerModal, [](const Resolver&, std::shared_ptr<CalibrationViewModel> viewModel) {
            return std::make_shared<CalibrationView>(std::move(viewModel));
        });
    // The bar exists once per window and starts without a page, at 0 millimetres. It calls the
    // lambda directly, so its form is not the one a calibration dialog gets from the container.
    // The lambda is captured by value because the local goes away when this method returns.
    container.Register<CalibrationUtilityView, CalibrationUtilityView>(Window, [makeCalibrationForm](const Resolver& r) {
        return std::make_shared<CalibrationUtilityView>(
            makeCalibrationForm(r, nullptr, 0, Shared::Types::Numerics::LengthUnit::Millimeters));
    });
}

void AppContainer::RegisterFileServices(ServiceContainer& container)
{
    // One PDF service for the process. Documents, thumbnails, templates, saving and the document
    // builder all receive this instance, so any state it keeps is shared between windows.
    container.Register<IPdfFileService, PdfTron::PdfFileService>(Lifetime::Singleton());
}

// Registers what turns the cloud cache into things to show: document resources, page resources and
// the user's templates. It is called with the group list, whereas the cloud's basic services come
// from the function of the same name in the outer namespace, which the application model group
// calls with its full name.
void AppContainer::RegisterCloudServices(ServiceContainer& container)
{
    // The upload steps of a window's uploads.
    DocumentManagement::RegisterDocumentOperations(container);
    // What views and cloud pages show of cloud documents, read from the
    // cloud cache after the download service has filled it.
    {
        using Cloud::Services::DocumentResourceService;
        using Cloud::Services::IDocumentResourceService;
        using Cloud::Services::IResourceService;
        using Cloud::Services::ResourceService;
        // One instance serves every cloud document, since the document is named in each request.
        // It reads from the repository and has the download service fetch what is not there.
        container.Register<IDocumentResourceService, DocumentResourceService>(
            Lifetime::Singleton(), [](const Resolver& r) {
                return std::make_shared<DocumentResourceService>(r.Resolve<Cloud::IDataRepository>(),
                                                                 r.Resolve<Cloud::Services::IDownloadService>(),
                                                                 r.Resolve<AppData::User::IAppCloudState>());
            });
        // One per cloud page, made with the document's and the page's ids.
        container.RegisterFactory<IResourceService, ResourceService, QString, QString>(
            Lifetime::PerRequest(), [](const Resolver& r, QString documentId, QString pageId) {
                // A service of this kind is bound to one page of one document. The two ids are
                // both strings, so the compiler cannot notice if a caller swaps them: the
                // document's id comes first and the page's second.
                return std::make_shared<ResourceService>(r.Resolve<Cloud::IDataRepository>(),
                                                         r.Resolve<Cloud::Services::IDownloadService>(),
                                                         std::move(documentId), std::move(pageId));
            });
    }
    // The page colours and the user's page templates, one set per process.
    // Made on first request, once start-up has opened the cloud cache.
    using namespace Views::Dashboard::v2::BlankDocument;
    container.Register<IDocumentTemplateOperations, DocumentTemplateOperations>(
        Lifetime::Singleton(), [](const Resolver& r) {
            // The operations are registered on their own so that the template service below can
            // take them as an interface; they need only the cloud document service.
            return std::make_shared<DocumentTemplateOperations>(r.Resolve<Cloud::Services::IDocumentService>());
        });
    container.Register<Services::CustomTemplate::IDocumentTemplateService, DocumentTemplateService>(
        Lifetime::Singleton(), [](const Resolver& r) {
            const auto user = r.Resolve<AppData::User::AppUserState>();
            // The account state lives inside the user state, and as long.
            std::shared_ptr<AppData::User::AppUserKestrovaAccountSystemState> account(user, &user->KestrovaAccount());
            // The templates combine the local side (settings, PDF and file system) with the cloud
            // side (account, downloads, repository and operations). Being a singleton, the service
            // offers each window the same set of templates.
            return DocumentTemplateService::Create(
                r.Resolve<Shared::Canvas::Model::Services::Settings::ICanvasSettings>(), std::move(account),
                r.Resolve<Cloud::Services::IDownloadService>(), r.Resolve<IPdfFileService>(),
                r.Resolve<IDocumentTemplateOperations>(), r.Resolve<Cloud::Services::IDocumentService>(),
                r.Resolve<Cloud::IDataRepository>(), r.Resolve<IFileSystemService>());
        });
}

void AppContainer::RegisterTileServices(ServiceContainer&) {}

// Registers the path from the disk up to the application's files: access tokens, the file system
// service, the disk stores over them, and then the recent files, tiles, tabs and thumbnails that
// use the stores. All of it is shared by the windows, so two windows never keep differing lists of
// recent files or tokens.
void AppContainer::RegisterDiskServices(ServiceContainer& container)
{
    // Files the user opened stay reachable through tokens kept beside the
    // application's local data.
    container.Register<IFutureAccessListWrapper, FutureAccessListWrapper>(Lifetime::Singleton(), [](const Resolver&) {
        // The file system service and the disk stores both receive this singleton. A token that
        // one of them has stored can therefore be resolved by the other.
        return FutureAccessListWrapper::InFolder(DirectoryWrapper::CreateLocal()->Folder());
    });
    container.Register<IFilePickerFacade, FileDialogPickerFacade>(Lifetime::Singleton(), [](const Resolver&) {
        return std::make_shared<FileDialogPickerFacade>();
    });
    // Initialised by start-up before anything reads its folders.
    container.Register<IFileSystemService, FileSystemService>(Lifetime::Singleton(), [](const Resolver& r) {
        // The factory only constructs the service. Start-up has to initialise it before its
        // folders are used, which is why services that read AppData while being made must be
        // resolved later than that.
        return std::make_shared<FileSystemService>(r.Resolve<IFutureAccessListWrapper>(), r.Resolve<IFilePickerFacade>());
    });
    container.Register<IPackageFacade, PackageFacade>(Lifetime::Singleton());
    // The package facade answers for the platform and the service builds on it. The disk stores
    // take the facade itself and the file store operations take the service.
    container.Register<IPackageService, PackageService>(
        Lifetime::Singleton(), [](const Resolver& r) { return std::make_shared<PackageService>(r.Resolve<IPackageFacade>()); });
    container.Register<Kestrova::FileManagement::IDiskStoreOperations, Kestrova::FileManagement::DiskStoreOperations>(
        Lifetime::Singleton(), [](const Resolver& r) {
            // The stores share the token list with the file system service but ask for the local
            // folder themselves, so they do not depend on that service having been initialised.
            return std::make_shared<Kestrova::FileManagement::DiskStoreOperations>(
                r.Resolve<IFutureAccessListWrapper>(), DirectoryWrapper::CreateLocal(), r.Resolve<IPackageFacade>());
        });
    container.Register<IApplicationFileStoreOperations, ApplicationFileStoreOperations>(
        Lifetime::Singleton(), [](const Resolver& r) {
            return std::make_shared<ApplicationFileStoreOperations>(r.Resolve<Kestrova::FileManagement::IDiskStoreOperations>(),
                                                                    r.Resolve<IPackageService>(),
                                                                    r.Resolve<IFileSystemService>());
        });
    container.Register<IRecentFilesService, RecentFilesService>(Lifetime::Singleton(), [](const Resolver& r) {
        // The recent files are kept through the application's file stores, so this service has no
        // storage of its own to open or close.
        return std::make_shared<RecentFilesService>(r.Resolve<IApplicationFileStoreOperations>());
    });
    // A pinned file's launcher shows the file's first page, drawn through the disk stores.
    container.Register<IStartMenuTileOperations, StartMenuTileOperations>(Lifetime::Singleton(), [](const Resolver& r) {
        // Launchers are written to the folder where the desktop looks for applications, and they
        // start the path of the running program. The path comes from QCoreApplication, so the
        // application object must exist before this service is resolved. If the program is moved
        // afterwards, launchers already written still name the old place.
        return std::make_shared<StartMenuTileOperations>(
            QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation),
            QCoreApplication::applicationFilePath(), r.Resolve<Kestrova::FileManagement::IDiskStoreOperations>(),
            r.Resolve<IRecentFilesService>(), QStringLiteral("v2/Tiles"));
    });
    // The default calibration, read by every window's calibration form.
    container.Register<Views::Measurement::ICalibrationCacheService, Views::Measurement::CalibrationCacheService>(
        Lifetime::Singleton(), [](const Resolver& r) {
            // The cache sits on the general cache service and the file system service, so it too
            // must wait until the folders are open.
            return std::make_shared<Views::Measurement::CalibrationCacheService>(r.Resolve<ICacheService>(),
                                                                                 r.Resolve<IFileSystemService>());
        });
    ::Kestrova::Services::ReleaseNotes::RegisterReleaseNotesServices(container);
    container.Register<IDocumentHostQueryService, DocumentHostQueryService>(Lifetime::Singleton(), [](const Resolver& r) {
        // Looks for documents across every window in the shared list. Through this service the
        // activation code finds that a file is already open somewhere, even if in a window other
        // than the active one.
        return std::make_shared<DocumentHostQueryService>(r.Resolve<AppData::Window::AppModelWindows>());
    });
    container.Register<ITabPersistenceService, TabPersistenceService>(Lifetime::Singleton(), [](const Resolver& r) {
        // Needs the query service to see the tabs of all windows, since what is stored for the
        // next session is not limited to one of them.
        return std::make_shared<TabPersistenceService>(r.Resolve<IFileSystemService>(),
                                                       r.Resolve<IDocumentHostQueryService>());
    });
    container.Register<IThumbnailDumpService, ThumbnailDumpService>(Lifetime::Singleton(), [](const Resolver& r) {
        return std::make_shared<ThumbnailDumpService>(r.Resolve<IFileSystemService>(), r.Resolve<IPdfFileService>());
    });
    // No factory is given, so the container makes it with its default constructor; it takes no
    // other service.
    container.Register<FileManagement::IDocumentViewSettingsCacheService,
                       FileManagement::DocumentViewSettingsCacheService>(Lifetime::Singleton());
}

// Registers the keyboard, banners, dialogs and theme. The dialogs form a chain within one window:
// the dialog service uses the managed dialog service, which uses the flyout and dialog managers.
// Only the navigation and the theme services are singletons, the desktop's appearance being the
// same for all windows.
void AppContainer::RegisterUserInterfaceServices(ServiceContainer& container)
{
    RegisterKeyboard(container);
    container.Register<IToolbarOperationService, ToolbarOperationService>(Window);
    // The stack's view model is made with the service, so a removal always has its listener.
    container.Register<UIBannerStackService>(Window, [](const Resolver& r) {
        // The simple banner's view is made by a function passed in, which keeps the service
        // independent of the view classes. The cloud state is given because banners can depend on
        // the account.
        return std::make_shared<UIBannerStackService>(r.Resolve<IUIThreadService>(),
                                                      r.Resolve<AppData::User::IAppCloudState>(),
                                                      &Views::BannerStack::GenerateSimpleBannerView);
    });
    container.Register<Views::BannerStack::BannerStackViewModel>(Window, [](const Resolver& r) {
        return std::make_shared<Views::BannerStack::BannerStackViewModel>(r.Resolve<UIBannerStackService>(),
                                                                          r.Resolve<IUIThreadService>());
    });
    container.Register<IUIBannerStackService, UIBannerStackService>(Window, [](const Resolver& r) {
        // Resolved for its effect, not its value: the view model starts to listen to the stack
        // when it is made. It resolves the concrete UIBannerStackService, which the next line then
        // returns, so the listener and the caller share one stack. The window's scope keeps the
        // view model after the result is dropped here.
        r.Resolve<Views::BannerStack::BannerStackViewModel>();
        return r.Resolve<UIBannerStackService>();
    });
    // The build receipt's banner follows the shown tab from the workspace's start.
    container.Register<Views::BannerStack::Banners::DocBuilderReceiptBanner::DocBuilderReceiptBannerSynchroniser>(
        Window, [](const Resolver& r) {
            using namespace Views::BannerStack::Banners;
            // Resolving the workspace here makes it if needed, so the workspace's own factory must
            // not ask for this synchroniser in turn. The item provides the save and upload actions
            // that the banner's buttons trigger.
            auto operations = r.Resolve<Views::Workspace::WorkspaceViewModel>()->WorkspaceOperationsItem();
            auto banners = r.Resolve<IUIBannerStackService>();
            const bool shareable = r.Resolve<AppData::IAppModelApp>()->IsStoreAndShareAvailable();
            auto localisation = r.Resolve<Shared::Services::Localization::ILocalizationService>();
            DocBuilderReceiptBannerActions actions;
            // Through the window's registrar, where the builder screen takes a
            // finished build back; until it has registered, the call fails and
            // the banner tells the user.
            std::weak_ptr<AppData::Window::IAppModelWindowRegistrar> weakRegistrar =
                r.Resolve<AppData::Window::IAppModelWindowRegistrar>();
            // The function is a coroutine that reads its capture from the closure, so the copy of
            // the actions held by the banner has to exist while the call starts. The model is a
            // parameter and is kept in the coroutine's frame.
            actions.SendBuildModelToDocBuilder =
                [weakRegistrar](std::shared_ptr<DocumentBuilder::Data::IDocBuilderBuildModel> model)
                -> Shared::Types::Async::SharedTask<void> {
                const auto registrar = weakRegistrar.lock();
                // Unlike the save and upload actions below, which quietly do nothing once the
                // window has gone, this one throws. The exception reaches the code that awaits the
                // task, and that gives the banner its chance to report that the build was not
                // taken back.
                if (!registrar)
                    throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The window has closed."));
                auto sending = registrar->SendBuildModelToDocBuilder(model);
                co_await std::move(sending);
            };
            std::weak_ptr<Views::Workspace::WorkspaceOperationsViewItem> weakOperations = operations;
            // The item hands out a function, which is then called with the host; hence the two
            // pairs of parentheses. The host is moved in after the lock has succeeded, so it is
            // not lost if the item has gone.
            actions.DoSaveDocumentHost = [weakOperations](std::shared_ptr<IDocumentHost> host) {
                if (auto item = weakOperations.lock())
                    item->DoSaveDocumentHost()(std::move(host));
            };
            actions.DoUploadDocumentHost = [weakOperations](std::shared_ptr<IDocumentHost> host) {
                if (auto item = weakOperations.lock())
                    item->DoUploadDocumentHost()(std::move(host));
            };
            // The banner's view model needs the stack to remove itself, and the stack holds the
            // banner. The weak pointer breaks that circle.
            std::weak_ptr<IUIBannerStackService> weakBanners = banners;
            // The synchroniser follows the displayed document and calls the function at the end
            // for a host that needs a banner. The actions, the share flag and the localisation are
            // copied into the function, as this factory's locals are gone by then.
            return std::make_shared<DocBuilderReceiptBanner::DocBuilderReceiptBannerSynchroniser>(
                r.Resolve<AppData::UI::DocumentHostDisplay>(), banners, r.Resolve<IUIThreadService>(),
                [actions, shareable, localisation, weakBanners](std::shared_ptr<DocumentHost> host) {
                    // Each host gets a view and view model of its own, so switching tabs cannot
                    // show one document's receipt on another.
                    return std::make_shared<DocBuilderReceiptBanner::DocBuilderReceiptBannerView>(
                        std::make_shared<DocBuilderReceiptBannerViewModel>(actions, shareable, std::move(host),
                                                                           localisation, weakBanners));
                });
        });
    container.Register<Views::Parts::Document::IDocumentBanners, Views::BannerStack::DocumentBannersAdapter>(
        Window, [](const Resolver& r) {
            // The adapter goes through the interface registration, not the concrete stack, and so
            // makes certain that the stack's view model is there before the first banner is added.
            return std::make_shared<Views::BannerStack::DocumentBannersAdapter>(r.Resolve<IUIBannerStackService>());
        });
    // The window's light-dismiss layer and flyouts; the workspace view gives the layer.
    using Themes::Rebrand::ThemeSystem::Services::UI::FlyoutManager;
    using Themes::Rebrand::ThemeSystem::Services::UI::ManagedLightDismissService;
    container.Register<IManagedLightDismissService, ManagedLightDismissService>(Window, [](const Resolver& r) {
        // Has no layer to work with yet when it is made; it becomes useful once the workspace view
        // has supplied one.
        return std::make_shared<ManagedLightDismissService>(r.Resolve<IUIThreadService>());
    });
    container.Register<IFlyoutManager, FlyoutManager>(Window, [](const Resolver& r) {
        // The chrome state is passed along with the dismiss layer, so that an open flyout and the
        // window's chrome can take account of each other. Both belong to this window.
        return std::make_shared<FlyoutManager>(r.Resolve<IManagedLightDismissService>(),
                                               r.Resolve<AppData::Chrome::AppChromeState>());
    });
    container.Register<IManagedDialogManager, ManagedDialogManager>(Window, [](const Resolver& r) {
        // The window's keys exist once its facade does; a dialog before that has only Escape.
        auto keys = [scope = r.CurrentScope().weak_from_this()]() -> std::shared_ptr<ManagedDialogManager::ShortcutManager> {
            const auto window = scope.lock();
            try {
                // The keys are looked up at each call, so a dialog opened early gets none and a
                // later one gets the window's manager. Resolving throws while the window's
                // keyboard provider is not registered; turning that into null lets the dialog open
                // all the same.
                return window ? window->Resolve<KeyboardShortcutManager>() : nullptr;
            } catch (const std::exception&) {
                return nullptr;
            }
        };
        return std::make_shared<ManagedDialogManager>(
            r.Resolve<IUIThreadService>(), std::move(keys),
            r.Resolve<Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService>());
    });
    container.Register<IManagedDialogService, ManagedDialogService>(Window, [](const Resolver& r) {
        // Flyouts and dialogs are handled together here, because opening a dialog has to deal with
        // a flyout that is still open in the same window.
        return std::make_shared<ManagedDialogService>(r.Resolve<IFlyoutManager>(), r.Resolve<IManagedDialogManager>());
    });
    container.Register<IDialogService, DialogService>(Window, [](const Resolver& r) {
        // The simplest of the dialog layers and the one most services take: it poses questions and
        // messages through the managed dialogs, on the window's UI thread.
        return std::make_shared<DialogService>(r.Resolve<IUIThreadService>(), r.Resolve<IManagedDialogService>());
    });
    container.Register<INavigationService, NavigationService>(
        Lifetime::Singleton(), [](const Resolver&) { return std::make_shared<NavigationService>(QString::fromLatin1(HelpHost)); });

    // The desktop's appearance and the theme every window root follows.
    using namespace Themes::Rebrand::ThemeSystem::Services::UI;
    // Registered under its own type and its interface, both giving the same object, so a change in
    // the desktop's appearance is observed once and not once per consumer.
    container.RegisterAll<OperatingSystemUISettingsFacade, IOperatingSystemUISettingsFacade>(
        Lifetime::Singleton(), [](const Resolver&) { return std::make_shared<OperatingSystemUISettingsFacade>(); });
    container.RegisterAll<ThemeApplicatorService, IThemeApplicatorService>(Lifetime::Singleton(), [](const Resolver& r) {
        // Combines what the desktop reports with what the user has chosen in the settings. One
        // instance serves all windows, so they change theme together.
        return std::make_shared<ThemeApplicatorService>(r.Resolve<IOperatingSystemUISettingsFacade>(),
                                                        r.Resolve<AppData::Settings::AppSettings>());
    });
}

void AppContainer::RegisterMiscellaneousServices(ServiceContainer& container)
{
    using Shared::Diagnostics::Logging::ILogger;
    using Shared::Diagnostics::Logging::ILoggerWindowContext;
    using Shared::Diagnostics::Logging::LoggerClass;
    // A logger resolved inside a window belongs to that window, and outside any window there is
    // one for the process. Both interfaces give the same object, so the context that the window
    // record receives is that of the logger its window writes to.
    container.RegisterAll<LoggerClass, ILogger, ILoggerWindowContext>(
        Lifetime::ScopedOrSingleton(ContainerScope::Window),
        [](const Resolver&) { return std::make_shared<LoggerClass>(); });

    using Shared::Services::Localization::ILocalizationService;
    using Shared::Services::Localization::LocalizationService;
    container.Register<ILocalizationService, LocalizationService>(Lifetime::Singleton());

    // The tags of every cloud document the dashboard knows, one list per process.
    using Views::Dashboard::v2::Tags::FileTagService;
    using Views::Dashboard::v2::Tags::IFileTagService;
    // Takes the web service and the API version service, because the tags live in the cloud. As a
    // singleton it gives every window's dashboard the same list.
    container.Register<IFileTagService, FileTagService>(Lifetime::Singleton(), [](const Resolver& r) {
        return std::make_shared<FileTagService>(r.Resolve<Cloud::Services::IWebService>(),
                                                r.Resolve<Cloud::Services::IApiVersionService>());
    });
    using Views::Dashboard::v2::DocumentOperations::DashboardStatusViewModel;
    container.Register<DashboardStatusViewModel>(Lifetime::Scoped(ContainerScope::Window), [](const Resolver& r) {
        // Scoped to the window, so progress shown on one window's dashboard does not appear on
        // another's. It needs the window's UI thread for its updates.
        return std::make_shared<DashboardStatusViewModel>(r.Resolve<IUIThreadService>());
    });
    Views::Dashboard::v2::RegisterDashboard(container);

    container.Register<OperatingSystemInfoFactory>(Lifetime::PerRequest(), [](const Resolver& r) {
        // The factory object is made for each request, and the setting for the pre-installed
        // package is read at that moment. The network wrappers and the testing overrides let the
        // reported facts be replaced without touching the factory. TestingOverrides has to be
        // registered before the first request.
        return std::make_shared<OperatingSystemInfoFactory>(
            r.Resolve<IPackageService>(), r.Resolve<INetworkInterfaceWrapper>(), r.Resolve<INetworkInformationWrapper>(),
            r.Resolve<TestingOverrides>(), QString(),
            r.Resolve<AppData::Settings::AppSettings>()->Get(OperatingSystemInfoFactory::PreInstalledPackageFamilyName));
    });
}

// Registers each window's controllers for files and documents along with the services around them.
// Two circles are avoided here by lateness: the online document factory is passed as a function
// wrapped in a lazy object, and dialogs are handed to the printing code weakly.
void AppContainer::RegisterLegacyControllers(ServiceContainer& container)
{
    // Made once the file system service is initialised: the documents
    // controller keeps the scratch folder from its construction.
    container.RegisterAll<Controllers::FilesController, IFiles>(Window, [](const Resolver& r) {
        // The window's tabs, dialogs and UI thread are combined with the shared stores.
        // FilesController and IFiles mean the same object within a window, so the files that the
        // activation code gets from the context are loaded by the same controller that the
        // workspace uses.
        return std::make_shared<Controllers::FilesController>(
            r.Resolve<IApplicationFileStoreOperations>(), r.Resolve<IRecentFilesService>(),
            r.Resolve<IStartMenuTileOperations>(), r.Resolve<IDocumentHostService>(), r.Resolve<IFileSystemService>(),
            r.Resolve<IThumbnailDumpService>(), r.Resolve<IDialogService>(),
            r.Resolve<Shared::Canvas::Model::Services::Settings::ICanvasSettings>(),
            r.Resolve<AppData::User::IAppCloudState>(), r.Resolve<IPdfFileService>(), r.Resolve<IUIThreadService>());
    });
    container.Register<IOnlineDocumentFactory, Cloud::Services::OnlineDocumentFactory>(Window, [](const Resolver& r) {
        // The online documents receive their services as one bundle, matched by position. The last
        // two entries are functions that convert measurements to and from the cloud's form, which
        // saves the cloud library from depending on the application.
        return std::make_shared<Cloud::Services::OnlineDocumentFactory>(Cloud::Model::OnlineServices{
            r.Resolve<Cloud::IDataRepository>(), r.Resolve<Cloud::Services::IDownloadService>(),
            r.Resolve<AppData::User::IAppCloudState>(), r.Resolve<AppData::Settings::AppSettings>(),
            &::Kestrova::Extensions::DataMeasureExtensions::ToDataMeasure,
            &::Kestrova::Extensions::DataMeasureExtensions::ToCloudDto});
    });
    // The window's long cloud operations; made when first used, once the
    // cloud cache is there.
    container.RegisterAll<DocumentManagement::DocumentOperations, DocumentManagement::IDocumentOperations>(
        Window, [](const Resolver& r) {
            // The lazy factory means that the online document factory, and the cloud repository
            // behind it, is not made together with the operations. The upload handler comes from
            // the steps that the cloud services group has registered.
            return std::make_shared<DocumentManagement::DocumentOperations>(
                r.Resolve<Cloud::Services::IDocumentService>(),
                std::make_shared<LazyOnlineDocumentFactory>(r.ResolveFactory<IOnlineDocumentFactory>()),
                r.Resolve<Cloud::Services::IDownloadService>(), r.Resolve<DocumentManagement::IUploadHandler>(),
                r.Resolve<IDocumentHostService>(), r.Resolve<IDocumentHostQueryService>(),
                r.Resolve<Cloud::IDataRepository>(), r.Resolve<IPdfFileService>(), r.Resolve<IFileSystemService>(),
                r.Resolve<IMetricsService>(), r.Resolve<IWorkspaceService>(), r.Resolve<IUIThreadService>(),
                r.Resolve<AppData::User::IAppCloudState>());
        });
    container.Register<IDocumentsController, Controllers::DocumentsController>(Window, [](const Resolver& r) {
        // The context document factory is built from the same PDF service and settings that the
        // controller itself gets, so an open document and the controller work on one back-end. The
        // order of the arguments follows the constructor, not any order of creation.
        auto controller = std::make_shared<Controllers::DocumentsController>(
            r.Resolve<IDocumentHostService>(), r.Resolve<IDocumentHostQueryService>(),
            r.Resolve<ITabPersistenceService>(), r.Resolve<IFileSystemService>(), r.Resolve<IPdfFileService>(),
            r.Resolve<Shared::Canvas::Model::Services::Settings::ICanvasSettings>(),
            MakeContextDocFactory(r.Resolve<IPdfFileService>(),
                                  r.Resolve<Shared::Canvas::Model::Services::Settings::ICanvasSettings>(),
                                  std::make_shared<LazyOnlineDocumentFactory>(r.ResolveFactory<IOnlineDocumentFactory>())));
        // Analytics, and the printing and sharing functions below, are set after construction but
        // before the controller is returned, so nobody can print or share through a half-equipped
        // controller.
        controller->SetAnalytics(r.Resolve<IAnalytics>());
        std::weak_ptr<IDialogService> dialogs = r.Resolve<IDialogService>();
        Controllers::DocumentsController::PrintAndShareServices printing;
        printing.Confirm = [dialogs](QString title, QString message, QString confirm, QString cancel) {
            // The dialogs are captured weakly, and ConfirmWith takes the lock when the question is
            // asked. Since a vanished window answers false, an action waiting for consent is not
            // carried out.
            return ConfirmWith(dialogs, std::move(title), std::move(message), std::move(confirm), std::move(cancel));
        };
        printing.Localize = [](const QString& key) {
            return Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(key);
        };
        // The share service and the UI thread are held strongly, the dialogs weakly. The share can
        // therefore still be started on the UI thread when the dialogs have gone; only the message
        // about its outcome is then dropped.
        printing.ShareFile = [share = r.Resolve<ShareService>(), ui = r.Resolve<IUIThreadService>(),
                              dialogs](std::shared_ptr<Shared::Services::Storage::IFile> file) {
            return ShareOnUIThread(share, ui, dialogs, std::move(file));
        };
        controller->SetPrintAndShareServices(std::move(printing));
        return controller;
    });
    container.Register<ShareService>(Lifetime::Singleton(), [](const Resolver& r) {
        // The targets are listed in order of preference, the mail program before the clipboard.
        // One service exists for all windows, which is why the dialogs that report the result are
        // passed with each share and not given to the constructor.
        return std::make_shared<ShareService>(
            r.Resolve<Shared::Services::Localization::ILocalizationService>(),
            std::vector<std::shared_ptr<IShareTarget>>{
                std::make_shared<XdgEmailShareTarget>(),
                std::make_shared<ClipboardShareTarget>(std::make_shared<ClipboardFacade>())});
    });
    container.Register<IDocumentSaveService, DocumentSaveService>(Window, [](const Resolver& r) {
        // Saves the documents of one window and reports through that window's dialogs and banners,
        // but records the file in the recent list shared by all windows.
        return std::make_shared<DocumentSaveService>(
            r.Resolve<IDocumentHostService>(), r.Resolve<IFileSystemService>(), r.Resolve<IRecentFilesService>(),
            r.Resolve<IManagedDialogService>(), r.Resolve<IUIBannerStackService>(),
            r.Resolve<AppData::Settings::AppSettings>(), r.Resolve<IPdfFileService>());
    });
    container.Register<IAppContext, AppContext>(Window, [](const Resolver& r) {
        // Bundles the services that older code reaches through a context. Campaign and analytics
        // are the lazy wrappers, so making the context does not start the reporting controllers.
        return std::make_shared<AppContext>(r.Resolve<ICampaign>(), r.Resolve<IAnalytics>(), r.Resolve<IFiles>(),
                                            r.Resolve<IDocumentsController>(), r.Resolve<IFileSystemService>(),
                                            r.Resolve<IAppSettings>());
    });
}

// Despite the group's name, one locator per window. Its services are
// registered by start-up, so it resolves only after that.
void AppContainer::RegisterSingletons(ServiceContainer& container)
{
    container.Register<AppServiceLocator>(Window, [](const Resolver& r) {
        // Several of these services are registered by start-up and not by the groups here.
        // Resolving the locator too early therefore fails with the container's exception instead
        // of giving an incomplete locator.
        return std::make_shared<AppServiceLocator>(
            r.Resolve<AppServiceLocator::IGeometryService>(), r.Resolve<IPackageService>(),
            r.Resolve<TestingOverrides>(), r.Resolve<IOperatingSystemInfo>(), r.Resolve<IPdfFileService>(),
            r.Resolve<IThumbnailDumpService>(), r.Resolve<ICameraService>(), r.Resolve<IMarkupLibraryService>());
    });
}

// Builds the keyboard in layers. The user's customisations come from the disk store and are laid
// over a keyed default set, and each window's manager combines the result with that window's
// input. The command sets are common to the process, while the manager and its input belong to a
// window.
void AppContainer::RegisterKeyboard(ServiceContainer& container)
{
    using Config = KeyboardShortcutManagerConfiguration;
    // Registered under its own type and under the interface that the configuration uses. Editing a
    // shortcut through one is visible through the other, in every window.
    container.RegisterAll<CustomKeyboardShortcutService, Config::ICustomService>(Lifetime::Singleton(), [](const Resolver& r) {
        return std::make_shared<CustomKeyboardShortcutService>(r.Resolve<Kestrova::FileManagement::IDiskStoreOperations>());
    });
    // Stored under a key because the customised factory below has the same interface. Without the
    // key, one registration would stand in for the other.
    container.Register<Config::ICommandsFactory, Config::DefaultShortcutKeyCommandsFactory>(
        Lifetime::Singleton(), [](const Resolver&) { return std::make_shared<Config::DefaultShortcutKeyCommandsFactory>(); },
        ServiceKeys::DefaultKeyboardShorctuts);
    // The user's customisations over the default keys.
    container.Register<Config::ICommandsFactory, Config::ShortcutKeyCommandsFactory>(
        Lifetime::Singleton(), [](const Resolver& r) {
            // The key is essential in the first argument. Asking for the same interface without it
            // would lead back to this very factory, and creating the service would need itself.
            return std::make_shared<Config::ShortcutKeyCommandsFactory>(
                r.Resolve<Config::ICommandsFactory>(ServiceKeys::DefaultKeyboardShorctuts),
                r.Resolve<Config::ICustomService>());
        });
    // The window's keys, read from its facade once start-up registered it.
    container.Register<KeyboardShortcutManager>(Window, [](const Resolver& r) {
        // The factory object is temporary: Create returns the finished manager, and only that is
        // kept by the window's scope. The input provider is the part that start-up registers for
        // the window, so resolving the manager before that throws; the dialog manager's key lookup
        // relies on exactly this.
        return KeyboardShortcutManagerFactory(r.Resolve<Config::ICustomService>(),
                                              r.Resolve<Shared::Services::Keyboard::IKeyboardInputProvider>(),
                                              r.Resolve<Config::ICommandsFactory>())
            .Create();
    });
}

// Registers the tasks that run after the window is up. The manager is a singleton, the tasks are
// small objects made per request, and their window services come from the scope they are resolved
// from. Resolving one from outside a window would leave those services without a window to belong
// to.
void AppContainer::RegisterDeferredStartupTasks(ServiceContainer& container)
{
    container.Register<IDeferredStartupTaskManager, DeferredStartupTaskManager>(Lifetime::Singleton(), [](const Resolver& r) {
        // The manager knows only the application model. It does not resolve the tasks itself at
        // this point, so registering a task here does not yet cause it to run.
        return std::make_shared<DeferredStartupTaskManager>(r.Resolve<AppData::IAppModelApp>());
    });
    // The tasks, each as itself and new for every request, resolved from the
    // main window's scope; the document-host tasks are made from the first
    // host by the bootstrapper.
    const auto perRequest = Lifetime::PerRequest();
    container.Register<SettingsUpgradeAuthorSettingToFirstAndLastName>(perRequest, [](const Resolver& r) {
        // Works on the settings alone and does not need a window, unlike several of its
        // neighbours.
        return std::make_shared<SettingsUpgradeAuthorSettingToFirstAndLastName>(r.Resolve<AppData::Settings::AppSettings>());
    });
    container.Register<::Kestrova::Services::LoginCloudServices>(perRequest, [](const Resolver& r) {
        return std::make_shared<::Kestrova::Services::LoginCloudServices>(r.Resolve<::Kestrova::Services::ILoginService>());
    });
    container.Register<ShowDocBuilder>(perRequest, [](const Resolver& r) {
        return std::make_shared<ShowDocBuilder>(r.Resolve<IWorkspaceService>(), r.Resolve<IUIThreadService>());
    });
    container.Register<CleanUpFiles>(perRequest, [](const Resolver& r) {
        // Made through a function, since the clean-up consists of several parts. It gets the
        // window's open documents, the recent files, the tiles and the builder's serialised work,
        // all of which refer to files that a clean-up has to know about before it removes any.
        return MakeCleanUpFiles(r.Resolve<IFileSystemService>(), r.Resolve<IDocumentHostService>(),
                                r.Resolve<IUIThreadService>(), r.Resolve<IRecentFilesService>(),
                                r.Resolve<IStartMenuTileOperations>(), r.Resolve<IFiles>(),
                                r.Resolve<IApplicationFileStoreOperations>(),
                                r.Resolve<DocumentBuilder::Serialization::IDocBuilderSerializationService>());
    });
    namespace ReleaseNotes = ::Kestrova::Services::ReleaseNotes;
    container.Register<ReleaseNotes::GetLatestTermsAndConditions>(perRequest, [](const Resolver& r) {
        // Takes the same three services as the what's-new task further down, so both draw on one
        // release-notes service, and the system information must be registered before either is
        // made.
        return std::make_shared<ReleaseNotes::GetLatestTermsAndConditions>(
            r.Resolve<AppData::IAppModelApp>(), r.Resolve<IOperatingSystemInfo>(), r.Resolve<ReleaseNotes::IReleaseNotesService>());
    });
    container.Register<RegisterForPushNotifications>(perRequest, [](const Resolver& r) {
        return std::make_shared<RegisterForPushNotifications>(r.Resolve<IStoreServices>());
    });
    container.Register<ConfigureApplicationMetricsFeatureFlag>(perRequest, [](const Resolver& r) {
        // The experiment's id is fixed when the program is built. Qt's fromLatin1 accepts an empty
        // text as well, so a build without an id still registers the task.
        return std::make_shared<ConfigureApplicationMetricsFeatureFlag>(
            r.Resolve<IMetricsService>(), r.Resolve<IStoreServices>(), QString::fromLatin1(KV_METRICS_EXPERIMENT_ID));
    });
    // The function passed in sets a static value on the view model's class, not on an instance.
    // This lets a task that was resolved from the main window affect windows opened later.
    container.Register<ConfigureCampaignFeatureFlags>(perRequest, [](const Resolver& r) {
        // Every window's pop-over message reads the campaign's end from then on.
        return std::make_shared<ConfigureCampaignFeatureFlags>(
            r.Resolve<IStoreServices>(), QString::fromLatin1(KV_CAMPAIGN_EXPERIMENT_ID),
            [](const QDateTime& end) { Views::Screens::PopOverMessageFromRightViewModel::SetCampaignEndDate(end); });
    });
    container.Register<ReleaseNotes::GetLatestWhatsNew>(perRequest, [](const Resolver& r) {
        return std::make_shared<ReleaseNotes::GetLatestWhatsNew>(
            r.Resolve<AppData::IAppModelApp>(), r.Resolve<IOperatingSystemInfo>(), r.Resolve<ReleaseNotes::IReleaseNotesService>());
    });
    container.Register<TriggerStartupPopupService>(perRequest, [](const Resolver& r) {
        // The pop-up service decides what to show and the UI-thread service brings it to the
        // window, since the deferred tasks need not run on the UI thread.
        return std::make_shared<TriggerStartupPopupService>(r.Resolve<StartupPopupService>(), r.Resolve<IUIThreadService>());
    });
    container.Register<CheckForPreviousCrash>(perRequest, [](const Resolver& r) {
        // Reads what the previous run left in the settings and reports through the metrics
        // service, so the result is subject to the user's consent like any other metric.
        return std::make_shared<CheckForPreviousCrash>(r.Resolve<AppData::Settings::AppSettings>(), r.Resolve<IMetricsService>());
    });
    container.Register<CheckForMandatoryUpdates>(perRequest, [](const Resolver& r) {
        // Compares what the store and the package report about versions and tells the user through
        // the window's dialogs, which is why it must come from a window's scope.
        return std::make_shared<CheckForMandatoryUpdates>(r.Resolve<AppData::Settings::AppSettings>(),
                                                          r.Resolve<IPackageService>(), r.Resolve<IDialogService>(),
                                                          r.Resolve<IOperatingSystemInfo>(), r.Resolve<IStoreServices>());
    });
    // The exception among the tasks: one instance for the process. Whoever resolves it later gets
    // the same object that ran at start-up, not a fresh one.
    container.Register<GetCloudConfig>(Lifetime::Singleton(), [](const Resolver& r) {
        return std::make_shared<GetCloudConfig>(r.Resolve<Cloud::Services::IDownloadService>());
    });
}

void AppContainer::RegisterBuildSpecific(ServiceContainer&) {}

// Registers the window's documents and its workspace. The tab collection belongs to the window
// record and is only handed out here, so the host service, the workspace service and the window's
// content all work on one list. The workspace view model stands at the end of the chain, and its
// factory also wires it to the redaction question and to the window's close.
void AppContainer::RegisterDocumentHosts(ServiceContainer& container)
{
    // The window's tabs are its model's.
    container.Register<DocumentHostCollection>(
        Window, [](const Resolver& r) { return r.Resolve<AppData::Window::AppModelWindow>()->DocumentHosts(); },
        ServiceKeys::DocumentHosts);
    container.Register<IDocumentHostService, DocumentHostService>(Window, [](const Resolver& r) {
        // Adds, finds and removes tabs in the keyed collection. The persistence and query services
        // are shared by all windows, so a tab opened here can be found from another window and is
        // restored in the next session.
        return std::make_shared<DocumentHostService>(
            r.Resolve<DocumentHostCollection>(ServiceKeys::DocumentHosts), r.Resolve<ITabPersistenceService>(),
            r.Resolve<IDocumentHostQueryService>(), r.Resolve<IUIThreadService>(), r.Resolve<IUIBannerStackService>(),
            r.Resolve<Kestrova::FileManagement::IDiskStoreOperations>(),
            r.Resolve<Shared::Canvas::Model::UI::State::ICanvasModelUI>(), r.Resolve<AppData::IAppModelApp>(),
            r.Resolve<AppData::User::AppUserState>());
    });
    container.Register<IWorkspaceService, WorkspaceService>(Window, [](const Resolver& r) {
        // Receives the host service and also the collection itself: opening and closing go through
        // the service, while the collection can be observed directly.
        return std::make_shared<WorkspaceService>(r.Resolve<IDocumentHostService>(), r.Resolve<IDialogService>(),
                                                  r.Resolve<AppData::User::AppUserState>(),
                                                  r.Resolve<AppData::UI::DocumentHostDisplay>(),
                                                  r.Resolve<DocumentHostCollection>(ServiceKeys::DocumentHosts));
    });
    container.Register<WindowManagement::INewWindowService, WindowManagement::NewWindowService>(
        Window, [](const Resolver& r) {
            // Window management is the process-wide service and the other two are this window's,
            // which is what moving a document out of this window into a new one takes.
            return std::make_shared<WindowManagement::NewWindowService>(
                r.Resolve<IDocumentHostService>(), r.Resolve<WindowManagement::IWindowManagementService>(),
                r.Resolve<IWorkspaceService>());
        });
    container.Register<Views::Workspace::WorkspaceViewModel>(Window, [](const Resolver& r) {
        // The entries are matched by position with the members of WorkspaceServices, so adding a
        // member there means adding its line at the same place here. A braced list is evaluated
        // from left to right, so this is also the order in which services not yet made are
        // created.
        auto viewModel = std::make_shared<Views::Workspace::WorkspaceViewModel>(Views::Workspace::WorkspaceServices{
            r.Resolve<IUIThreadService>(), r.Resolve<IWorkspaceService>(), r.Resolve<IDocumentHostService>(),
            r.Resolve<IDocumentHostQueryService>(), r.Resolve<AppData::UI::DocumentHostDisplay>(),
            r.Resolve<AppData::Window::AppModelWindow>(), r.Resolve<ITabPersistenceService>(),
            r.Resolve<IDocumentsController>(), r.Resolve<IFiles>(), r.Resolve<IDocumentSaveService>(),
            r.Resolve<IFileSystemService>(), r.Resolve<AppData::IAppModelApp>(),
            r.Resolve<AppData::Window::IAppModelWindowRegistrar>(), r.Resolve<WindowManagement::INewWindowService>(),
            r.Resolve<IMetricsService>()});
        // Made with the workspace: it asks before each save from the start.
        r.Resolve<RedactionUIActivationService>();
        // Held in a local because the command services take it as a separate entry beside
        // ICanvasModelUI. Both refer to the same object in this window, once as the application's
        // model and once as the canvas's.
        auto appModelUI = r.Resolve<AppData::UI::AppModelUI>();
        // Each command closes the window's open menus first.
        viewModel->SetCommandServices(Views::Workspace::WorkspaceCommandServices{
            r.Resolve<ILegacyModalService>(), r.Resolve<IDialogService>(),
            r.Resolve<Shared::Services::Localization::ILocalizationService>(), r.Resolve<AppData::Settings::AppSettings>(),
            r.Resolve<IManagedLightDismissService>(), r.Resolve<IAnalytics>(), r.Resolve<ICampaign>(),
            r.Resolve<Shared::Canvas::Model::UI::State::ICanvasModelUI>(), appModelUI, r.Resolve<AppData::IToolsState>(),
            r.Resolve<INavigationService>(), QString::fromLatin1(HelpHost), r.Resolve<AppData::Chrome::AppChromeState>(),
            r.Resolve<IPackageService>()});
        // Before the view is made: the view lays out what these give it.
        viewModel->SetProtractor(r.Resolve<Views::Workspace::ProtractorViewModel>());
        viewModel->SetSoundService(r.Resolve<ISoundService>());
        // Gets the resolver and not a list of services. This is the step that can supply the
        // window's actions, such as the cloud open that the activation service later reads from
        // WindowServices.
        Views::Workspace::SetWorkspaceWindowServices(*viewModel, r);
        // The window's close closes its documents the way a tab's close does.
        r.Resolve<WindowManagement::IWindowCloseService>()->RegisterCloseDocument(
            [weak = std::weak_ptr(viewModel)](std::shared_ptr<IDocumentHost> host) {
                // The view model is captured weakly because the close service lives in the same
                // scope and may be released after it. CloseWindowDocument then finds no workspace
                // and finishes without closing anything.
                return CloseWindowDocument(weak, std::move(host));
            });
        return viewModel;
    });
    // The main workspace view is registered by its own area. It is made after the view model
    // above, whose optional parts must be set by the time the view is laid out.
    Views::Workspace::RegisterWorkspaceMain(container);
}

// Registers the services behind the document builder and then its screens. Reading and writing a
// build is common to the process, while building a document involves the window, since the result
// is opened there as a tab.
void AppContainer::RegisterDocumentBuilder(ServiceContainer& container)
{
    using DocumentBuilder::Serialization::DocBuilderSerializationService;
    using DocumentBuilder::Serialization::IDocBuilderSerializationService;
    using Views::Screens::NewDocumentBuilder::Contracts::DocBuilderService;
    using Views::Screens::NewDocumentBuilder::Contracts::IDocBuilderService;
    container.Register<IDocBuilderSerializationService, DocBuilderSerializationService>(
        Lifetime::Singleton(), [](const Resolver& r) {
            // Shared with the start-up clean-up task, so the code that stores builds and the code
            // that tidies files up agree on what exists.
            return std::make_shared<DocBuilderSerializationService>(r.Resolve<IFileSystemService>(),
                                                                    r.Resolve<IPdfFileService>());
        });
    container.Register<IDocBuilderService, DocBuilderService>(Window, [](const Resolver& r) {
        // The documents controller, host service and workspace are those of the window in which
        // the builder is shown, so a finished document appears in that window and not in the one
        // used last.
        return std::make_shared<DocBuilderService>(
            r.Resolve<Shared::Canvas::Model::Services::Settings::ICanvasSettings>(), r.Resolve<IFileSystemService>(),
            r.Resolve<IPdfFileService>(), r.Resolve<IDocumentsController>(), r.Resolve<IDocumentHostService>(),
            r.Resolve<IWorkspaceService>());
    });
    // The page-extraction parts are registered before the builder's screen. As registrations only
    // record how things are made, the screen can use them whichever was entered first.
    Views::Screens::NewDocumentBuilder::ExtractPages::RegisterExtractPages(container);
    Views::Screens::NewDocumentBuilder::RegisterDocBuilderScreen(container);
}

// Hands the container to the areas that make up the window's frame: workspace items, chrome, side
// bar, side menu, toolbar and main menu. Each area registers its own services, so a new button is
// added there and not here.
void AppContainer::RegisterChromeItems(ServiceContainer& container)
{
    Views::Workspace::RegisterWorkspaceItems(container);
    Views::Workspace::Chrome::RegisterChromeItems(container);
    Views::Workspace::Chrome::RegisterLeftSideBar(container);
    Views::Workspace::Chrome::RegisterLeftSideMenu(container);
    Views::Toolbar::RegisterToolbar(container);
    Views::Parts::MainMenu::RegisterMainMenuNavigation(container);
}

// Registers the tools' settings and analytics and then, per window, the factory that turns a
// selected tool into an input handler. That factory is filled row by row inside its registration,
// so a tool missing from the rows has no handler. The services the rows share, such as the icons,
// pen settings, transformer and eraser function, are resolved once at the top and passed to each
// group of rows.
void AppContainer::RegisterTools(ServiceContainer& container)
{
    namespace CanvasTools = Shared::Canvas::Tools;
    namespace ToolPorts = Shared::Canvas::Tools::Services;
    namespace AppTools = Kestrova::Services::Tools;
    using CanvasTools::EraserTool;
    using CanvasTools::IEraser;
    using CanvasTools::IEraserAnalytics;
    using CanvasTools::ToolPathBase;
    using CanvasTools::ViewerInput::DocumentInputHandlerFactory;
    using Shared::Canvas::Services::Input::IInputTransformerService;
    // The pen and the eraser read their settings from one object, which is a singleton. Changing
    // the pen in one window therefore changes it in the others as well.
    container.RegisterAll<AppTools::AppInkToolSettings, ToolPorts::IInkToolSettings, ToolPorts::IEraserSettings>(
        Lifetime::Singleton(),
        [](const Resolver& r) { return std::make_shared<AppTools::AppInkToolSettings>(r.Resolve<AppData::Settings::AppSettings>()); });
    // Both analytics interfaces lead to one proxy over the campaign. As the campaign is the lazy
    // wrapper, a tool can be created without starting the campaign controller.
    container.RegisterAll<AppTools::ToolAnalyticsProxy, ToolPorts::IToolAnalytics, IEraserAnalytics>(
        Lifetime::Singleton(),
        [](const Resolver& r) { return std::make_shared<AppTools::ToolAnalyticsProxy>(r.Resolve<ICampaign>()); });
    container.Register<Kestrova::Services::VisualToolIconService>(Window, [](const Resolver& r) {
        return std::make_shared<Kestrova::Services::VisualToolIconService>(r.Resolve<Shared::Canvas::Model::UI::State::ICanvasModelUI>());
    });
    container.Register<ToolPorts::ICanvasVisualToolIconService, AppTools::CanvasToolIcon>(Window, [](const Resolver& r) {
        // Puts the window's icon service behind the interface that the canvas tools know. It is
        // scoped like the icon service because that one follows the window's canvas model.
        return std::make_shared<AppTools::CanvasToolIcon>(r.Resolve<Kestrova::Services::VisualToolIconService>());
    });
    // The sound service, the clipboard and the markup library of the note,
    // sound and library rows.
    AppTools::RegisterWindowToolServices(container);
    // The window's redaction previews and the question before each save.
    container.Register<Views::BannerStack::Banners::RedactionBanner::RedactionBannerScreenState>(Window);
    // The redaction service is given the function that makes its banner, so it does not depend on
    // the banner's view classes. The screen state registered just above is the one the previews
    // and the banner share within a window.
    RegisterRedactionUIActivation(container, Views::BannerStack::Banners::RedactionBanner::MakeRedactionBannerRegistration());
    // The documents' edit and page commands, over the clipboard just registered.
    Services::DocumentEdit::RegisterDocumentEditServices(container);
    // The window's pens, with the pen's eraser end: "UseLegacyInk" picks the
    // pressure pen, otherwise the pen writes on the pages' ink surfaces.
    container.Register<Shared::Canvas::KestrovaCanvas::IDocumentInputHandlerFactory, DocumentInputHandlerFactory>(
        Window, [](const Resolver& r) {
            auto icons = r.Resolve<ToolPorts::ICanvasVisualToolIconService>();
            auto settings = r.Resolve<ToolPorts::IInkToolSettings>();
            auto transformer = r.Resolve<IInputTransformerService>();
            auto eraserAnalytics = r.Resolve<IEraserAnalytics>();
            // Every call makes a new eraser, so two tools never share the state of a stroke. The
            // function is copied into each group of rows below. An eraser's own eraser function
            // returns null, which stops one eraser from producing another.
            ToolPathBase::EraserFactory eraser = [icons, settings, eraserAnalytics, transformer] {
                return std::make_shared<EraserTool>(icons, settings, eraserAnalytics, transformer,
                                                    [] { return std::shared_ptr<IEraser>(); });
            };
            auto toolAnalytics = r.Resolve<ToolPorts::IToolAnalytics>();
            // Both pen creators are handed over at once, each with the same collaborators, and the
            // choice between them is left to the factory's viewer settings. Nothing is created
            // until a pen is needed.
            auto factory = std::make_shared<DocumentInputHandlerFactory>(
                r.Resolve<Shared::Canvas::KestrovaCanvas::IViewerCanvasSettings>(),
                DocumentInputHandlerFactory::PressurePenCreator(icons, settings, transformer, toolAnalytics, eraser),
                AppTools::PlatformInkPenCreator(icons, settings, transformer, toolAnalytics, eraser));

            using Shared::Canvas::Model::UI::State::ICanvasModelUI;
            auto canvasModel = r.Resolve<ICanvasModelUI>();
            // Adds the handlers for the shapes. The snapping service and the selection adapter are
            // made here and not registered, since they hold nothing but references to the window's
            // canvas model and the settings.
            AppTools::AddShapeToolRows(
                *factory,
                AppTools::ShapeToolServices{
                    icons,
                    std::make_shared<Shared::Canvas::Services::Snapping::SnappingService>(
                        canvasModel, r.Resolve<Shared::Canvas::Model::Services::Settings::ICanvasSettings>()),
                    std::make_shared<AppTools::CanvasShapeSelection>(canvasModel),
                    std::make_shared<AppTools::AppShapeToolSettings>(r.Resolve<AppData::Settings::AppSettings>()),
                    settings,
                    std::make_shared<Kestrova::Views::Measurement::CalibrationModal>(r.Resolve<Modal::IModalService>()),
                    eraser});
            auto appSettings = r.Resolve<AppData::Settings::AppSettings>();
            // The selection rows make their own snapping service and shape selection instead of
            // taking those of the shape rows. Both pairs work on the same canvas model, so what
            // one tool selects is seen by the other.
            AppTools::AddSelectionToolRows(
                *factory,
                AppTools::SelectionToolServices{
                    icons, canvasModel, std::make_shared<Controls::AppSelectionToolSettings>(appSettings), settings,
                    eraser, std::make_shared<Shared::Canvas::Services::Geometry::Win2dGeometryService>(),
                    std::make_shared<AppTools::CanvasShapeSelection>(canvasModel),
                    std::make_shared<AppTools::AppShapeToolSettings>(appSettings),
                    std::make_shared<Shared::Canvas::Services::Snapping::SnappingService>(
                        canvasModel, r.Resolve<Shared::Canvas::Model::Services::Settings::ICanvasSettings>()),
                    std::make_shared<Controls::HostActivePageDisplay>(
                        r.Resolve<Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay>()),
                    std::make_shared<AppTools::AppPageAreaSelectionState>(r.Resolve<AppData::UI::SelectionState>(),
                                                                          r.Resolve<AppData::UI::ActiveScreenState>()),
                    r.Resolve<ICampaign>()});
            // The remaining table of tools. These rows also take the analytics of the eraser and
            // the window's modal service, and the hyperlink panel's factory is built from the
            // resolver so that the panel opens in this window.
            AppTools::AddToolTableRows(
                *factory,
                AppTools::ToolTableServices{
                    icons, settings, eraserAnalytics, transformer, eraser, canvasModel,
                    std::make_shared<Controls::AppSelectionToolSettings>(appSettings),
                    std::make_shared<Shared::Canvas::Services::Geometry::Win2dGeometryService>(),
                    r.Resolve<Modal::IModalService>(),
                    // A dragged area opens the link panel in create mode, with the tool's look.
                    MakeHyperLinkPanelFactory(r),
                    r.Resolve<Controls::HyperLinkSelectionService>(), {}, {}});

            // The tools that place things on a page.
            auto textBoxes = r.Resolve<Shared::Canvas::KestrovaCanvas::ITextInputUIContainer>();
            auto viewerSettings = r.Resolve<Shared::Canvas::KestrovaCanvas::IViewerCanvasSettings>();
            // The rows take the window's dialogs and toolbar state together with shared services
            // such as signatures, files and the camera. The temporary folder has to be open
            // already, because the camera service reads its path when it is made.
            AppTools::AddPlacingToolRows(
                *factory,
                AppTools::PlacingToolServices{
                    icons, settings, eraser, canvasModel, r.Resolve<Signatures::ISignatureService>(),
                    r.Resolve<AppData::UI::IToolbarState>(),
                    std::make_shared<Shared::Canvas::Services::Geometry::Win2dGeometryService>(),
                    r.Resolve<IFileSystemService>(), r.Resolve<IDialogService>(), r.Resolve<ICameraService>(),
                    std::make_shared<Controls::FreeTextInputFactory>(
                        canvasModel,
                        [textBoxes, canvasModel, viewerSettings] {
                            // A new input object for each text being edited. The captured
                            // container, canvas model and viewer settings are shared by them, so
                            // the boxes all appear in the same window.
                            return std::make_shared<Controls::FreeTextInput>(textBoxes, canvasModel, viewerSettings);
                        }),
                    std::make_shared<Controls::TextInputFactory>(
                        canvasModel,
                        [textBoxes, canvasModel, viewerSettings] {
                            // The same pattern as for free text, but with the canvas library's own
                            // input class. The two factories are kept apart so that each tool gets
                            // the kind of input it expects.
                            return std::make_shared<Shared::Canvas::KestrovaCanvas::Helpers::TextInput>(
                                textBoxes, canvasModel, viewerSettings);
                        }),
                    [textBoxes](const QString& family) {
                        // Inside this function the name container means the text box container,
                        // not the service container of the enclosing method. The cast fails when
                        // the window has a different implementation, and then the family name is
                        // returned unchanged, so text still gets the font that was asked for.
                        auto* container = dynamic_cast<::Kestrova::TextBoxUIContainer*>(textBoxes.get());
                        return container ? container->GetUsableFontFamily(family) : family;
                    }});

            // Notes, sound notes, bookmarks, the markup library and the lasso.
            AppTools::AddWindowToolRows(*factory, r, AppTools::WindowToolRowServices{icons, settings, transformer, eraser});
            return factory;
        });
}

// Registers the viewer's services and then the viewer's clipboard. The second builds on the
// clipboard that the tools group has registered; since both are resolved later, what counts is
// that both groups have run before a viewer is made.
void AppContainer::RegisterDocumentViewerWidgets(ServiceContainer& container)
{
    RegisterDocumentViewerServices(container);
    // Cuts reach the one application clipboard that copy and paste use.
    Services::DocumentViewer::RegisterViewerElementClipboard(container);
}

} // namespace Kestrova::Services::AppLaunch
