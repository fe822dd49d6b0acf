/*
 * Takes the application from a filled container to a usable main window, and owns the log sinks
 * made on the way. DoBootstrap runs its steps strictly in sequence, because later ones resolve
 * services that earlier ones register or initialise. It first readies storage, logging and the
 * user, then builds the context in the main window's scope, seeds or refreshes settings, picks the
 * tab to show and queues the deferred tasks. Those tasks load the restored documents through one
 * shared callback. A fatal failure while the context is built ends in a dialog that offers to
 * close or restart.
 */
#include "Kv.App/Services/AppServiceLocator.h"
#include "Kv.App/Services/ServiceLocator.h"
#include "Kv.App/Services/AppLaunch/Bootstrapper.h"
#include "Kv.App/Services/AppLaunch/RestoredTabShowing.h"

#include "Kv.App/BuildConfiguration.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfTronRegistrations.h"
#include "Kv.App/Services/AppLaunch/Private/FutureAccessListRecovery.h"

#include "Kv.App/Services/DocumentOperationManager.h"
#include "Kv.App/Services/INavigationService.h"

#include "Kv.App/Services/AppLaunch/DeferredStartupTasks/CleanUpFiles.h"
#include "Kv.Cloud/Services/ICloudUploadService.h"
#include "Kv.Cloud/Services/IDownloadService.h"
#include "Kv.Cloud/Services/IUserDataUploadService.h"
#include "Kv.App/Services/AppLaunch/DeferredStartupTasks/GetCloudConfig.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Serialization/IDocBuilderSerializationService.h"
#include "Kv.App/Services/AppLaunch/DeferredStartupTasks/InitialiseDocumentHosts.h"
#include "Kv.App/Services/AppLaunch/DeferredStartupTasks/StartupChecks.h"
#include "Kv.App/Services/AppLaunch/DeferredStartupTasks/TriggerStartupPopupService.h"
#include "Kv.App/Services/StartupPopup/StartupPopupService.h"
#include "Kv.App/Services/AppLaunch/StoreServices.h"
#include "Kv.App/Services/Cloud/CloudRegistrations.h"
#include "Kv.Cloud/Services/IAuthenticationService.h"
#include "Kv.App/Services/Contracts/IAnalytics.h"
#include "Kv.App/Services/Contracts/IStartupMetricsManager.h"
#include "Kv.DataModel/Services/Analytics/IAnalyticsService.h"
#include "Kv.App/Services/CrashReporting/CrashReportingClient.h"
#include "Kv.App/Services/CrashReporting/CrashReportingLoggingService.h"
#include "Kv.App/Services/Logging/FileLoggingService.h"
#include "Kv.App/Services/Logging/MetricsLoggingService.h"
#include "Kv.App/Services/Logging/ReportingFlush.h"
#include "Kv.App/Services/Logging/StructuredLoggingService.h"
#include "Kv.App/Services/Contracts/ICampaign.h"
#include "Kv.DataModel/Services/CampaignService/ICampaignService.h"
#include "Kv.App/Services/Contracts/IMetricsService.h"
#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.Shared.Document/Services/ServiceLocator/CanvasServiceLocator.h"
#include "Kv.App/Services/IDocumentHostService.h"
#include "Kv.DataModel/Services/Tabs/ITabPersistenceService.h"

#include "Kv.App/Controllers/FilesController.h"
#include "Kv.App/Extensions/ExceptionExtensions.h"
#include "Kv.App/FatalStartupException.h"
#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.App/Presentation.h"
#include "Kv.App/Services/Contracts/IDocumentHost.h"
#include "Kv.App/Services/IAppContext.h"
#include "Kv.App/Services/Keyboard/KeyboardShortcutManagerConfiguration.h"
#include "Kv.DataModel/Controllers/IDocumentsController.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IProgressReporter.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/ReleaseNotes/ReleaseNotesService.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"
#include "Kv.App/Views/Workspace/WorkspaceWindow.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.Cloud/Services/DataRepository.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/Window/AppModelWindow.h"
#include "Kv.DataModel/Services/Tools/DefaultTools.h"
#include "Kv.DataModel/Services/Tools/ToolService.h"
#include "Kv.App/Services/OperatingSystemInfoFactory.h"
#include "Kv.App/Controls/DocumentViewer/Tools/HighlighterCursor.h"
#include "Kv.App/Controls/DocumentViewer/Tools/PanTool.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/IApplicationFileStoreOperations.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/IDiskStoreOperations.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/IRecentFilesService.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/RecentFilesService.h"
#include "Kv.App/Services/Contracts/IOperatingSystemInfo.h"
#include "Kv.App/Services/Contracts/IPackageService.h"
#include "Kv.App/Services/Contracts/IStartMenuTileOperations.h"
#include "Kv.DataModel/Enumerations/Enums.h"
#include "Kv.DataModel/Services/NewCacheService/FileCacheService.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Document/Enums.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/FileSystemService.h"
#include "Kv.Shared.Canvas.Model/Services/IPdfFileService.h"
#include "Kv.Shared.Document/TextStyle.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QDir>

#include <thread>

namespace Kestrova::Services::AppLaunch {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Services::DependencyInjection::ServiceKeys;
using Shared::Types::Async::SharedTask;
using ToolType = Shared::Canvas::Tools::Model::KvPdfToolType;

namespace {

// The store experiments' project identifiers are deployment settings
// (KV_METRICS_EXPERIMENT_ID, KV_CAMPAIGN_EXPERIMENT_ID at configure time).
constexpr auto MetricsExperimentProjectId = KV_METRICS_EXPERIMENT_ID;

// The packaged sans-serif, written into PDFs under the family readers know.
constexpr auto DefaultFontFamily = "Liberation Sans";
constexpr auto DefaultPdfFontFamily = "Arial";

// Shows a progress text and finishes when the reporter has taken it. A null reporter makes this a
// no-op.
SharedTask<void> Report(const std::shared_ptr<IProgressReporter>& progressReporter, const QString& text)
{
    if (progressReporter) {
        auto reporting = progressReporter->Report(text);
        co_await std::move(reporting);
    }
}

// A failure here is logged and swallowed, so the start goes on and DoBootstrap never sees it.
void InitializePdfFileService(IPdfFileService& pdfFileService)
{
    try {
        // The path is built from the executable's folder, so it does not depend on the directory
        // the process was started in.
        pdfFileService.Initialize(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Resources")));
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("InitializePdfFileService"));
    }
}

// The theme the first start shows: the classic one.
constexpr int32_t ClassicTheme = 3;

// Runs only while TimesLaunched is 0, since it overwrites the values without looking at what is
// stored. A null overrides pointer, or one without values, leaves the plain defaults.
void ConfigureFirstTimeDefaults(AppData::Settings::AppSettings& settings,
                                Shared::Canvas::Model::UI::State::ICanvasModelUI& canvasModel,
                                const TestingOverrides* overrides)
{
    namespace Keys = AppData::Settings::Keys;
    // Enumerations are stored as plain integers. Renumbering an enumerator would change what an
    // already saved setting means.
    settings.Set(Keys::ToolbarDockState, static_cast<int32_t>(Enumerations::ToolbarDockState::FloatingRight));
    settings.Set(Keys::IsDashboardListViewPreferred, false);
    settings.Set(Keys::ActiveToolSelector, static_cast<int32_t>(Enumerations::ToolSelectorType::Toolbar));
    settings.Set(Keys::IsAutoDismiss2Available, false);
    settings.Set(Keys::CurrentTheme, ClassicTheme);
    settings.Set(Keys::IsForceOnboarding, true);
    canvasModel.SetIsSnappingEnabled(true);
    // Test runs may make the first start's sign-up step mandatory or optional.
    if (overrides && overrides->Values) {
        // The two tests are independent and the later one wins. With both overrides on, onboarding
        // is set to true and then to false, so it ends as optional; with neither, the true set
        // above stays.
        if (overrides->Values->GettingStartedForm.IsMandatoryToSignup)
            settings.Set(Keys::IsForceOnboarding, true);
        if (overrides->Values->GettingStartedForm.IsOptionalToSignup)
            settings.Set(Keys::IsForceOnboarding, false);
    }
}

// Paper and units follow the user's region on the first start.
void ConfigureRegionDefaults(AppData::Settings::AppSettings& settings)
{
    namespace Keys = AppData::Settings::Keys;
    // The territory comes from the system locale, not from the language the application shows.
    // With a system set to Germany this stores A4 and metric units.
    const auto defaults = Bootstrapper::RegionDefaultsFor(QLocale::system().territory());
    settings.Set(Keys::DefaultBlankPageType, static_cast<uint8_t>(defaults.DefaultBlankPageType));
    settings.Set(Keys::IsMetric, defaults.IsMetric);
}

using Shared::Diagnostics::Logging::SeverityLevel;

QString YesNo(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// The first entry of a session's log: what ran, where and how.
QString StartBanner(AppData::Settings::AppSettings& settings, const IPackageService& package,
                    const IOperatingSystemInfo& system)
{
    namespace Keys = AppData::Settings::Keys;
    // The same rule opens and closes the banner, which makes a session's start easy to find in a
    // long log.
    const QString rule(72, QLatin1Char('-'));
    const QString version = package.AppVersion().toString();
    // There may be no primary screen, in which case the pointer is null and the banner reports 96
    // dpi.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The text is meant for the log and is not localised; the C locale keeps the day and month
    // names in English on every system. Where several strings go into one arg call they are
    // replaced in a single pass, so a "%2" inside an inserted value is not taken for a
    // placeholder.
    const QStringList lines{
        rule,
        QStringLiteral("Starting KVPDF v%1 on UTC %2")
            .arg(version, QLocale::c().toString(QDateTime::currentDateTimeUtc(),
                                                QStringLiteral("dddd MMMM dd, yyyy @ HH:mm:ss"))),
        QStringLiteral("This %1 package is running in %2")
            .arg(package.IsAppBetaRelease() ? QStringLiteral("Beta") : QStringLiteral("Release"),
                 package.RuntimeEnvironmentName()),
        QStringLiteral("Network connection is currently %1available")
            .arg(system.HasInternetConnection() ? QString() : QStringLiteral("not ")),
        QStringLiteral("Version previously run: '%1'.  Current version: '%2'").arg(settings.VersionLastUsed(), version),
        QStringLiteral("OSVersion: '%1'").arg(system.OperatingSystemVersion().toString()),
        QStringLiteral("Keyboard: '%1', Mouse: '%2', Pen: '%3', Touch: '%4'")
            .arg(YesNo(system.HasKeyboard()), YesNo(system.HasMouse()), YesNo(system.HasPen()), YesNo(system.HasTouch())),
        QStringLiteral("Dpi: '%1'").arg(screen ? screen->logicalDotsPerInch() : 96.0),
        QStringLiteral("Legacy Ink: '%1', Pressure Sensitive Ink: '%2'")
            .arg(YesNo(settings.Get(Keys::UseLegacyInk)), YesNo(settings.Get(Keys::EnablePressureSensitiveInk))),
        QStringLiteral("DeviceId: '%1'").arg(settings.AnonymousUserId()),
        QStringLiteral("Menu Bar System: '%1'").arg(settings.Get(Keys::ChromeRevealStrategy)),
        QStringLiteral("Logging: '%1'")
            .arg(settings.Get(Keys::FileLogMode) == static_cast<int32_t>(Enumerations::FileLoggingMode::Detailed)
                     ? QStringLiteral("Verbose")
                     : QStringLiteral("Basic")),
        rule,
    };
    // Joined into one string, so the banner is written as a single log entry and lines from other
    // threads cannot land in the middle of it.
    return lines.join(QLatin1Char('\n'));
}

// A restored tab's document loads; a tab whose document cannot is closed.
// When the window shows no tab yet (and not the builder), this one is shown.
SharedTask<void> ManagedInitialiseFlow(std::shared_ptr<IDocumentHost> host,
                                       std::shared_ptr<IDocumentHostService> documentHostService,
                                       std::shared_ptr<AppData::UI::DocumentHostDisplay> display,
                                       std::shared_ptr<IUIThreadService> uiThreadService,
                                       std::shared_ptr<IWorkspaceService> workspaceService)
{
    // Carries the failure out of the handler, so that the logging and the tab's removal happen
    // after the exception has been dealt with. It stays null when the document loaded.
    std::exception_ptr failure;
    try {
        auto initialising = host->Initialise();
        co_await std::move(initialising);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        Logger::AsInformation(QStringLiteral("Failed to initialize document during startup"))
            .WithException(failure)
            .WithProperty(QStringLiteral("CloudId"), host->CloudId())
            .WithProperty(QStringLiteral("DocumentId"), host->UniqueDocId().toString(QUuid::WithoutBraces))
            .Write();
        // Only the id is captured, so the queued call does not keep the failed host alive. Removal
        // goes by DocId, whereas the log entry above names the UniqueDocId.
        const QUuid docId = host->DocId();
        // Both outcomes change window state through the UI thread service, so this flow does not
        // depend on which thread the await resumed on.
        uiThreadService->Invoke([documentHostService, docId] { documentHostService->RemoveByDocumentId(docId); });
        co_return;
    }
    // The captured shared pointers keep the display and the workspace service alive until the call
    // has run, which is why they are dereferenced only inside it.
    uiThreadService->Invoke([display, workspaceService, host] { ShowLoadedRestoredTab(host, *display, *workspaceService); });
}

// Builds the callback with which the deferred tasks load a restored document. The services are
// resolved once from the window's scope, so each document loaded through it reports to the same
// window.
ManagedInitialise MakeManagedInitialise(const std::shared_ptr<Bootstrapper::Scope>& scope)
{
    auto hostService = scope->Resolve<IDocumentHostService>();
    auto display = scope->Resolve<AppData::UI::DocumentHostDisplay>();
    auto uiThread = scope->Resolve<IUIThreadService>();
    auto workspace = scope->Resolve<IWorkspaceService>();
    // The lambda is not a coroutine itself: it copies its captures into the by-value parameters of
    // ManagedInitialiseFlow. A load that is still running therefore does not need the callback to
    // be alive.
    return [hostService, display, uiThread, workspace](std::shared_ptr<IDocumentHost> host) {
        return ManagedInitialiseFlow(std::move(host), hostService, display, uiThread, workspace);
    };
}

} // namespace

// Brings up the services, the context and the main window's content once per bootstrapper. The
// shared pointers are taken by value, so the coroutine frame keeps them alive across its awaits.
// An exception from a step that does not handle its own failure ends the start and reaches the
// caller, with _isBootstrapped still false.
SharedTask<void> Bootstrapper::DoBootstrap(std::shared_ptr<Container> container, std::shared_ptr<Scope> mainWindowScope,
                                           std::shared_ptr<IProgressReporter> progressReporter,
                                           ActivationArguments activationArguments)
{
    // The arguments are checked ahead of the lock, so a wrong call fails even after a completed
    // start.
    Guard::IsNotNull(container, "container");
    Guard::IsNotNull(mainWindowScope, "mainWindowScope");
    Guard::IsNotNull(progressReporter, "progressReporter");
    // Held across every await until the coroutine ends. A second call made meanwhile waits here,
    // then finds _isBootstrapped set and returns without doing anything; if the first call failed,
    // it runs the whole sequence itself.
    auto held = co_await _locker.Lock();
    if (_isBootstrapped)
        co_return;

    auto creating = Report(progressReporter, QStringLiteral("Creating Services"));
    co_await std::move(creating);
    Shared::Document::TextStyle::SetDefaultTextStyles(QString::fromLatin1(DefaultFontFamily),
                                                      QString::fromLatin1(DefaultPdfFontFamily));
    auto settings = container->Resolve<AppData::Settings::AppSettings>();
    const auto startupMetrics = container->Resolve<IStartupMetricsManager>();
    // Recorded in call order; the start-up does not wait for the disk.
    const auto phaseCompleted = [startupMetrics](StartupPhase phase) {
        // A failure to record a phase goes to the fire-and-forget handler with this text and does
        // not disturb the start.
        Shared::Types::Async::FireAndForget(startupMetrics->PhaseCompleted(phase),
                                            QStringLiteral("Unable to record a start-up phase"));
    };
    auto fileSystem = container->Resolve<IFileSystemService>();
    // Only the concrete service has an Initialise step; another implementation of the interface is
    // used as it is. This has to come before the cloud cache, the log folder and the
    // selected-document cache, which are all given this service or a folder from it.
    if (auto* real = dynamic_cast<FileSystemService*>(fileSystem.get())) {
        auto initialising = real->Initialise();
        co_await std::move(initialising);
    }
    // Every override off; a container built with overrides of its own keeps them.
    if (!container->IsRegistered<TestingOverrides>())
        container->RegisterInstance(TestingOverrides::CreateUsingDefaultValues());
    {
        // Creating the system information is asynchronous, so the finished object is registered as
        // an instance. The start banner and the log identity resolve it further down and rely on
        // this having happened.
        auto creating = container->Resolve<OperatingSystemInfoFactory>()->CreateInstance();
        auto operatingSystemInfo = co_await std::move(creating);
        container->RegisterInstance<IOperatingSystemInfo>(std::move(operatingSystemInfo));
    }
    Shared::Types::Async::FireAndForget(startupMetrics->CampaignIdDiscovered(settings->AnonymousUserId()),
                                        QStringLiteral("Unable to record the campaign id"));
    // This sink is attached well before the others, so a warning from the steps up to
    // InitialiseFileLogging can already reach analytics.
    CreateAnalyticsService(container);
    // The campaign clients start with the device facts they report.
    container->Resolve<ICampaignService>();
    ::Kestrova::Shared::Document::PdfTron::Services::RegisterPdfTronBackEnd(*container,
                                                                          std::thread::hardware_concurrency());
    InitializePdfFileService(*container->Resolve<IPdfFileService>());
    // The file store has to be initialised before the token list recovery, the file upgrade and
    // the getting-started documents, which all work through it.
    auto fileStore = container->Resolve<IApplicationFileStoreOperations>();
    {
        auto initialising = fileStore->Initialise();
        co_await std::move(initialising);
    }
    {
        // A damaged token list is rebuilt before the workspace reads it; a
        // failed rebuild keeps the list as it was.
        std::exception_ptr failure;
        // The resolves sit inside the try as well, so a service that cannot be made counts as a
        // failed recovery and is logged in the same way.
        try {
            auto recovering = RecoverFutureAccessListIfCorrupted(container->Resolve<ITabPersistenceService>(),
                                                                 container->Resolve<IFileSystemService>(), fileStore);
            co_await std::move(recovering);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure)
            Logger::Write(failure, false, QStringLiteral("RecoverFutureAccessList"));
    }
    {
        // The cloud cache over "Cache" in the local folder, one per run.
        auto making = Cloud::Services::DataRepository::MakeAndInitialize(
            container->Resolve<IFileSystemService>(), container->Resolve<AppData::User::IAppCloudState>(), settings);
        // Registered only after its initialisation has finished, so a later resolve never gets a
        // half-loaded repository.
        std::shared_ptr<Cloud::IDataRepository> repository = co_await std::move(making);
        container->RegisterInstance<Cloud::IDataRepository>(std::move(repository));
    }
    phaseCompleted(StartupPhase::StorageAndSharingInitialised);
    {
        // The user's shortcuts are loaded before the controllers and the workspace view model are
        // set up further down.
        auto loading = container->Resolve<KeyboardShortcutManagerConfiguration::ICustomService>()->Load();
        co_await std::move(loading);
    }
    // Stored before InitialiseFileLogging reads the same key, so the requested mode applies from
    // the first line of the file. Without the argument the stored mode stays as it is.
    if (activationArguments.FileLogMode)
        settings->Set(AppData::Settings::Keys::FileLogMode, static_cast<int32_t>(*activationArguments.FileLogMode));
    InitialiseFileLogging(container);
    StartCrashReporting(container);
    {
        const auto package = container->Resolve<IPackageService>();
        // Written after the sinks are attached. Any earlier and the session's log file would begin
        // without its banner.
        Logger::Write(SeverityLevel::Information,
                      StartBanner(*settings, *package, *container->Resolve<IOperatingSystemInfo>()));
        // Must follow the banner, which reads the old value. After an update from 2.0 to 2.1 the
        // banner names '2.0' as previously run and '2.1' as current; with the order swapped it
        // would name '2.1' twice.
        settings->SetValue(QStringLiteral("VersionLastUsed"), package->AppVersion().toString(),
                           AppData::Settings::SettingStore::Local, QStringLiteral("VersionLastUsed"));
    }
    auto recentFiles = container->Resolve<IRecentFilesService>();
    container->Resolve<Kestrova::FileManagement::IDiskStoreOperations>()->FinaliseConstruction(
        recentFiles, fileStore, container->Resolve<ICampaign>());
    phaseCompleted(StartupPhase::ServicesCreatedPhase1);
    {
        auto upgrading = fileStore->UpgradeApplicationFiles(progressReporter);
        co_await std::move(upgrading);
    }
    // The file upgrade was given the same reporter and may have shown texts of its own, so the
    // earlier text is put back.
    auto creatingAgain = Report(progressReporter, QStringLiteral("Creating Services"));
    co_await std::move(creatingAgain);
    phaseCompleted(StartupPhase::ApplicationFileMaintenanceCompleted);

    // The cloud state is attached to the user only if it has none yet. The block that follows
    // dereferences user->Cloud() without a check and depends on this.
    auto user = container->Resolve<AppData::User::AppUserState>();
    if (!user->Cloud())
        // The one anonymous id the log, tickets and About all name.
        user->FinaliseConstruction(container->Resolve<AppData::User::IAppCloudState>(), settings->AnonymousUserId());
    {
        // Made here on the UI thread, where the keyring answers: the sign-in
        // reads the refresh token once and restores the user it belongs to.
        const auto authentication = container->Resolve<Cloud::Services::IAuthenticationService>();
        user->Cloud()->FinalizeConstruction(settings, authentication->User());
    }
    {
        auto initialising = container->Resolve<IToolService>()->Initialize();
        co_await std::move(initialising);
    }
    phaseCompleted(StartupPhase::ServicesCreatedPhase2);
    // Static functions, framework-made controls and the document records
    // (notes, shapes) reach their services through the static locators:
    // both answer with the main window's locator, in every window.
    if (!container->IsRegistered<AppServiceLocator::IGeometryService>())
        container->RegisterInstance<AppServiceLocator::IGeometryService>(
            std::make_shared<Shared::Canvas::Services::Geometry::Win2dGeometryService>());
    {
        // Resolved from the window's scope, and only after the geometry service has been
        // registered.
        auto serviceLocator = mainWindowScope->Resolve<AppServiceLocator>();
        Guard::IsNotNull(serviceLocator, "serviceLocator");
        // The two static locators receive the same object. Both have to be set before the context,
        // the controllers and the view models are made, since code reached from there may ask them
        // for services.
        ServiceLocator::Initialise(serviceLocator);
        Shared::Document::Services::ServiceLocator::CanvasServiceLocator::Initialise(serviceLocator);
    }
    // A missing cursor image is only worth a warning. The start continues, and the highlighter's
    // cursor is registered regardless of how this one went.
    if (!Controls::PanTool::RegisterCursors())
        Logger::AsWarning(QStringLiteral("The pan tool's cursors are missing")).Write();
    if (!Controls::HighlighterCursor::Register())
        Logger::AsWarning(QStringLiteral("The highlighter's cursor is missing")).Write();
    // Resolved once and handed to both the file store here and the recent files service below, so
    // both work with the same tiles object.
    auto tileOperations = container->Resolve<IStartMenuTileOperations>();
    fileStore->FinaliseConstruction(tileOperations);

    // Made now, it works off what earlier runs left queued once the cloud is there.
    _cloudUploadService = container->Resolve<Cloud::Services::ICloudUploadService>();
    {
        // The session's start, with what the previous session counted.
        auto tracking = container->Resolve<ICampaign>()->TrackUserSession(Enumerations::CampaignSessionEventLocation::Start);
        co_await std::move(tracking);
    }
    auto appContext = Report(progressReporter, QStringLiteral("Creating App Context"));
    co_await std::move(appContext);
    // The restart count travels along because a fatal failure inside offers a restart that passes
    // on the count plus one. Any other failure is rethrown from there and ends the start.
    auto creatingContext = CreateAppContext(mainWindowScope, progressReporter, activationArguments.RestartCount);
    co_await std::move(creatingContext);
    mainWindowScope->Resolve<AppData::UI::AppModelUI>()->FinaliseConstruction(container->Resolve<IAnalytics>());
    // As with the file system, only the concrete class has this second construction step, so
    // another implementation skips it.
    if (auto* recent = dynamic_cast<RecentFilesService*>(recentFiles.get())) {
        auto finalising = recent->FinaliseConstruction(tileOperations);
        co_await std::move(finalising);
    }

    namespace Keys = AppData::Settings::Keys;
    // Zero marks the first start. The counter is raised only after this whole branch, so a first
    // start that fails on the way is treated as a first start again and repeats the set-up.
    if (settings->Get(Keys::TimesLaunched) == 0) {
        // A recent-files list that already has entries, even with the counter at zero, means no
        // getting-started documents are created. The settings defaults below are applied either
        // way.
        auto asking = recentFiles->IsAny();
        if (!co_await std::move(asking)) {
            auto creatingDocuments = fileStore->CreateGettingStartedDocuments(false);
            co_await std::move(creatingDocuments);
            // The read-me just copied is the package's: without this the next
            // start would copy it again, over any markup the user added.
            settings->Set(Keys::LatestReadmeVersion, container->Resolve<IPackageService>()->LatestReadmeVersion());
        }
        ConfigureRegionDefaults(*settings);
        // The raw pointer comes from a temporary shared pointer that lives until the end of this
        // statement, long enough for the call. The callee must not keep it.
        ConfigureFirstTimeDefaults(*settings, *mainWindowScope->Resolve<AppData::UI::AppModelUI>(),
                                   container->Resolve<TestingOverrides>().get());
    } else {
        const int32_t packaged = container->Resolve<IPackageService>()->LatestReadmeVersion();
        // With 4 stored and 5 packaged, the read-me is copied and 5 is stored; at the next start 5
        // < 5 is false and the user's copy is left alone. The version is stored after the copy, so
        // a failed copy is tried again.
        if (settings->Get(Keys::LatestReadmeVersion) < packaged) {
            auto creatingReadme = fileStore->CreateGettingStartedDocuments(true);
            co_await std::move(creatingReadme);
            settings->Set(Keys::LatestReadmeVersion, packaged);
        }
    }
    // From here on the start counts as done for the first-run logic: 0 becomes 1, and the next
    // start takes the read-me branch.
    settings->Set(Keys::TimesLaunched, settings->Get(Keys::TimesLaunched) + 1);
    phaseCompleted(StartupPhase::AppContextInitialised);

    // The tab shown when the window last closed; an unreadable file means none.
    auto selectedDocumentCache =
        std::make_shared<FileCacheService>(QString::fromLatin1(FileCacheService::SelectedDocumentFileName),
                                           fileSystem->AppData()->LocalVFolder());
    // The workspace view model is given this same instance below, so what it works with is the
    // cache registered here.
    container->RegisterInstance<ICacheService2>(selectedDocumentCache);
    // Stays empty when the cache holds no id or cannot be read; the start then simply has no
    // remembered tab.
    std::optional<QUuid> lastSelectedDocumentId;
    try {
        auto loadingSelection = selectedDocumentCache->Load();
        lastSelectedDocumentId = co_await std::move(loadingSelection);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to read the selected document"));
    }
    phaseCompleted(StartupPhase::ServicesCreatedPhase3);

    // Failures in this block are wrapped so that the log tells which stage broke, with the
    // original exception kept as the cause.
    try {
        // A failed operation's help button opens the support centre's new-request page.
        DocumentOperationManager::SetShowHelp([navigation = std::weak_ptr(mainWindowScope->Resolve<INavigationService>())] {
            // The help callback is static and can outlive the window. The weak pointer keeps it
            // from holding the navigation service alive, and once that service is gone the button
            // does nothing.
            if (const auto service = navigation.lock())
                Shared::Types::Async::FireAndForget(service->ShowHelp(), QStringLiteral("Unable to open the help page"));
        });
        // The workspace makes one document view model per open document.
        mainWindowScope->Resolve<Views::Workspace::WorkspaceViewModel>()->FinalizeConstruction(
            Views::Workspace::MakeWindowDocumentViewModelFactory(mainWindowScope), selectedDocumentCache);
    } catch (...) {
        throw Shared::Diagnostics::Exception(QStringLiteral("InitPresentationLayer() failed"), std::current_exception());
    }
    phaseCompleted(StartupPhase::PresentationInitialised);

    // The restored tab that was shown last, if it is still there; none when
    // the start asks for the document builder.
    auto window = mainWindowScope->Resolve<AppData::Window::AppModelWindow>();
    // An explicit request for the builder outranks the remembered tab: the lookup below is skipped
    // and no document is selected.
    const bool showDocBuilder = activationArguments.ViewToShow == Framework::Views::ViewType::DocBuilder;
    std::shared_ptr<IDocumentHost> shown;
    if (lastSelectedDocumentId && !showDocBuilder) {
        for (const auto& host : *window->DocumentHosts()) {
            // The saved id is compared with UniqueDocId, not with the DocId used for removing
            // tabs. Null entries in the list are skipped and the first match is taken.
            if (host && host->UniqueDocId() == *lastSelectedDocumentId) {
                shown = host;
                break;
            }
        }
    }
    // Called with null too, when nothing was remembered, the tab is gone or the builder was asked
    // for. Outside the builder case, the first restored tab that loads is then shown by
    // ManagedInitialiseFlow.
    mainWindowScope->Resolve<IWorkspaceService>()->SetDocumentHost(shown);

    // A local shown tab loads first, a cloud one after the sign-in, then
    // every other restored tab.
    auto tasks = mainWindowScope->Resolve<IDeferredStartupTaskManager>();
    // The first document and the remaining ones are loaded through this one callback, so a failed
    // load closes the tab in the same way for both.
    const auto initialise = MakeManagedInitialise(mainWindowScope);
    const auto appModel = container->Resolve<AppData::IAppModelApp>();
    // Collects the facts the choice of tasks depends on. DeferredStartupTaskRows decides from them
    // which tasks run and in what order; the switch below only turns each row into a task.
    DeferredStartupConditions conditions;
    conditions.HasFirstDocument = shown != nullptr;
    conditions.IsFirstDocumentCloud = shown && shown->IsCloud();
    conditions.IsStoreAndShareAvailable = appModel->IsStoreAndShareAvailable();
    conditions.ShowDocBuilder = showDocBuilder;
    conditions.DistributionChannel = appModel->DistributionChannel();
    conditions.IsWindowsStoreAvailable = appModel->IsWindowsStoreAvailable();
    namespace ReleaseNotes = ::Kestrova::Services::ReleaseNotes;
    // Tasks are registered in the order of the rows, so a change of sequence belongs in
    // DeferredStartupTaskRows and not in the switch.
    for (const DeferredStartupTaskRow row : DeferredStartupTaskRows(conditions)) {
        // There is deliberately no default case to hide a gap: a row without a case here would
        // register nothing, and compilers that check switches over enumerations can point it out.
        switch (row) {
        // Local and cloud first documents get the same task. What differs is the place of the row
        // in the sequence, since a cloud document has to wait for the sign-in.
        case DeferredStartupTaskRow::InitialiseLocalFirstDocument:
        case DeferredStartupTaskRow::InitialiseCloudFirstDocument:
            tasks->RegisterDeferredTask(std::make_shared<InitialiseDocumentHost>(shown, initialise));
            break;
        case DeferredStartupTaskRow::SettingsUpgradeAuthorSettingToFirstAndLastName:
            tasks->RegisterDeferredTask(mainWindowScope->Resolve<SettingsUpgradeAuthorSettingToFirstAndLastName>());
            break;
        case DeferredStartupTaskRow::InitialiseAllDocumentHosts:
            // Built by hand, like the first document's task, because it takes the load callback
            // made above; most other tasks are resolved from the window's scope.
            tasks->RegisterDeferredTask(std::make_shared<InitialiseAllDocumentHosts>(
                container->Resolve<ITabPersistenceService>(), window, initialise,
                mainWindowScope->Resolve<IUIThreadService>()));
            break;
        case DeferredStartupTaskRow::ShowDocBuilder:
            tasks->RegisterDeferredTask(mainWindowScope->Resolve<ShowDocBuilder>());
            break;
        case DeferredStartupTaskRow::CleanUpFiles:
            tasks->RegisterDeferredTask(mainWindowScope->Resolve<CleanUpFiles>());
            break;
        case DeferredStartupTaskRow::GetLatestTermsAndConditions:
            tasks->RegisterDeferredTask(mainWindowScope->Resolve<ReleaseNotes::GetLatestTermsAndConditions>());
            break;
        case DeferredStartupTaskRow::RegisterForPushNotifications:
            tasks->RegisterDeferredTask(mainWindowScope->Resolve<RegisterForPushNotifications>());
            break;
        case DeferredStartupTaskRow::ConfigureApplicationMetricsFeatureFlag:
            // Without an experiment to read, metrics follow the user's consent alone.
            if (QString::fromLatin1(MetricsExperimentProjectId).isEmpty())
                break;
            tasks->RegisterDeferredTask(mainWindowScope->Resolve<ConfigureApplicationMetricsFeatureFlag>());
            break;
        case DeferredStartupTaskRow::ConfigureCampaignFeatureFlags:
            tasks->RegisterDeferredTask(mainWindowScope->Resolve<ConfigureCampaignFeatureFlags>());
            break;
        case DeferredStartupTaskRow::GetLatestWhatsNew:
            tasks->RegisterDeferredTask(mainWindowScope->Resolve<ReleaseNotes::GetLatestWhatsNew>());
            break;
        case DeferredStartupTaskRow::CheckForPreviousCrash:
            tasks->RegisterDeferredTask(mainWindowScope->Resolve<CheckForPreviousCrash>());
            break;
        case DeferredStartupTaskRow::LoginCloudServices:
            tasks->RegisterDeferredTask(mainWindowScope->Resolve<::Kestrova::Services::LoginCloudServices>());
            break;
        case DeferredStartupTaskRow::TriggerStartupPopupService:
            tasks->RegisterDeferredTask(mainWindowScope->Resolve<AppLaunch::TriggerStartupPopupService>());
            break;
        case DeferredStartupTaskRow::GetCloudConfig:
            tasks->RegisterDeferredTask(mainWindowScope->Resolve<GetCloudConfig>());
            break;
        case DeferredStartupTaskRow::CheckForMandatoryUpdates:
            tasks->RegisterDeferredTask(mainWindowScope->Resolve<CheckForMandatoryUpdates>());
            break;
        }
    }

    // Kept for the life of the process.
    _cloudUploadService = container->Resolve<Cloud::Services::ICloudUploadService>();
    _userDataUploadService = container->Resolve<Cloud::Services::IUserDataUploadService>();
    // Applied after the first-start defaults, so a value given on activation is the last one
    // written.
    ConfigureAppFromActivationArgs(*container, activationArguments);
    // Set as the very last step. Anything thrown above leaves it false, and a later call is not
    // mistaken for a repeat of a finished start.
    _isBootstrapped = true;
}

// The analytics service doubles as a log sink if its class also implements the logging interface.
// If it does not, the cast gives null, nothing is attached, and the destructor skips the empty
// member.
void Bootstrapper::CreateAnalyticsService(const std::shared_ptr<Container>& container)
{
    // Warnings, errors and exceptions become analytics exception hits.
    _analyticsLogging = std::dynamic_pointer_cast<Shared::Diagnostics::Logging::ILoggingService>(
        container->Resolve<IAnalyticsService>());
    if (_analyticsLogging)
        Logger::Attach(_analyticsLogging);
}

void Bootstrapper::ConfigureAppFromActivationArgs(Container& container, const ActivationArguments& activationArguments)
{
    // Tests whether the argument was given, not its value: an explicit false is written to the
    // settings, while an absent argument leaves the stored choice alone.
    if (activationArguments.IsForceSaveAs)
        container.Resolve<AppData::Settings::AppSettings>()->Set(AppData::Settings::Keys::IsForceSaveAs,
                                                                  *activationArguments.IsForceSaveAs);
}

Bootstrapper::~Bootstrapper()
{
    // The subscription goes first, so that a settings change can no longer reach the file sink
    // while it is being taken down.
    _fileLogModeWatch = {};
    // Sinks are detached from the static logger before the file is closed, so new entries are not
    // sent to a closed file. Members are null when the start ended before they were made.
    for (const auto& sink : std::initializer_list<std::shared_ptr<Shared::Diagnostics::Logging::ILoggingService>>{
             _fileLogging, _remoteLogging, _crashLogging, _metricsLogging, _analyticsLogging})
        if (sink)
            Logger::Detach(sink);
    if (_fileLogging)
        _fileLogging->CloseAndFlush();
}

// Pushes out what the file, the remote log and the crash client still hold, within a time limit
// set by the caller. Sinks that were never made add no step, so this can be called after a start
// that broke off early.
Shared::Types::Async::SharedTask<void> Bootstrapper::FlushReporting(std::chrono::milliseconds bound)
{
    // The steps hold the sinks, which may outlive this object.
    std::vector<Logging::ReportingFlush::Step> steps;
    // The file first: it never waits on the network.
    if (auto file = _fileLogging)
        steps.emplace_back([file](std::chrono::milliseconds) { file->CloseAndFlush(); });
    // Network steps pass the time they are given on to FlushFor, while the file step above ignores
    // it.
    if (auto remote = _remoteLogging)
        steps.emplace_back([remote](std::chrono::milliseconds left) { remote->FlushFor(left); });
    if (auto crashes = _crashClient)
        steps.emplace_back([crashes](std::chrono::milliseconds left) { crashes->FlushFor(left); });
    // The steps capture shared pointers and not this object, so the work can finish on its own
    // thread even if the bootstrapper is destroyed meanwhile.
    return Logging::ReportingFlush::RunOffThread(std::move(steps), bound);
}

// Makes and attaches the metrics, remote and file sinks. It needs the system information
// registered and the file system initialised, so DoBootstrap calls it after both.
void Bootstrapper::InitialiseFileLogging(const std::shared_ptr<Container>& container)
{
    namespace Keys = AppData::Settings::Keys;
    using namespace Services::Logging;
    auto settings = container->Resolve<AppData::Settings::AppSettings>();
    const auto package = container->Resolve<IPackageService>();
    // One identity is shared by the remote and the file sink, so entries in either can be matched
    // by user id and version.
    Logging::StructuredLoggingIdentity identity;
    identity.UserId = settings->AnonymousUserId();
    identity.Version = package->AppVersion().toString();
    identity.OSVersion = container->Resolve<IOperatingSystemInfo>()->OperatingSystemVersion().toString();
    identity.Environment = package->RuntimeEnvironmentName();
    // The channel's enumerator name in capitals. For a value without an enumerator valueToKey
    // gives null, which becomes an empty string here and not a crash.
    identity.Release = QString::fromLatin1(
        QMetaEnum::fromType<Enumerations::DistributionChannelType>().valueToKey(
            static_cast<int>(container->Resolve<AppData::IAppModelApp>()->DistributionChannel()))).toUpper();

    // In this order: the metric events, the remote sink, the file.
    _metricsLogging = std::make_shared<MetricsLoggingService>(container->Resolve<IMetricsService>());
    Logger::Attach(_metricsLogging);
    // The watch below is stored in the settings' own event. A strong pointer in its handler would
    // make the settings keep themselves alive.
    std::weak_ptr<AppData::Settings::AppSettings> weakSettings = settings;
    // Read here, once: a keyring read on the main thread runs a nested event
    // loop, and inside a log call that loop would run other work under
    // whatever lock the caller holds.
    const QString remoteLogKey = settings->GetSecret(Keys::RemoteLogApiKey);
    // The key is captured by value, so one that is changed while the application runs takes effect
    // at the next start.
    _remoteLogging = std::make_shared<StructuredLoggingService>(
        identity, container->Resolve<Telemetry::TelemetryTransport>(), [remoteLogKey] { return remoteLogKey; });
    Logger::Attach(_remoteLogging);

    const auto folder = container->Resolve<IFileSystemService>()->AppData()->LocalVFolder();
    _fileLogging = std::make_shared<FileLoggingService>(identity, QDir(folder->Path()).filePath(QStringLiteral("Logs")));
    // The subscription reports only later changes, so the current mode is applied once by hand.
    ApplyFileLogMode(_fileLogging, settings->Get(Keys::FileLogMode));
    _fileLogModeWatch = settings->PropertyChanged.Subscribe([sink = _fileLogging, weakSettings](const QString& name) {
        // The event fires for other settings too; without this test each of them would apply the
        // log mode again.
        if (name != QLatin1String(Keys::FileLogMode.Property))
            return;
        if (auto current = weakSettings.lock())
            ApplyFileLogMode(sink, current->Get(Keys::FileLogMode));
    });
}

// Called after InitialiseFileLogging, so whatever the crash client logs while starting already
// reaches the file and remote sinks. The client is kept for FlushReporting, the sink for the
// destructor.
void Bootstrapper::StartCrashReporting(const std::shared_ptr<Container>& container)
{
    // The first resolution starts the client: earlier crashes go now, if allowed.
    container->Resolve<CrashReporting::ICrashReportingWrapper>();
    _crashClient = container->Resolve<CrashReporting::CrashReportingClient>();
    _crashLogging = container->Resolve<CrashReporting::CrashReportingLoggingService>();
    Logger::Attach(_crashLogging);
}

// Builds the context and its controllers in the window's scope and publishes the result. A
// FatalStartupException is shown to the user and does not leave this method; other exceptions are
// wrapped and thrown to DoBootstrap.
SharedTask<void> Bootstrapper::CreateAppContext(std::shared_ptr<Scope> scope,
                                                std::shared_ptr<IProgressReporter> progressReporter,
                                                std::uint32_t restartAttempts)
{
    // A coroutine cannot await inside a catch handler, so the fatal failure is stored here and the
    // dialog is awaited after the try block.
    std::exception_ptr fatal;
    try {
        // Recorded in call order, as the bootstrapper's other phases.
        const auto startupMetrics = scope->Resolve<IStartupMetricsManager>();
        auto context = scope->Resolve<IAppContext>();
        auto files = scope->Resolve<IFiles>();
        // Only the concrete controller takes the documents controller afterwards, and it gets it
        // before InitializeControllers runs.
        if (auto* controller = dynamic_cast<Controllers::FilesController*>(files.get()))
            controller->FinalizeConstruction(scope->Resolve<IDocumentsController>());
        Shared::Types::Async::FireAndForget(startupMetrics->PhaseCompleted(StartupPhase::AppContextCreated),
                                            QStringLiteral("Unable to record a start-up phase"));
        auto initialising = context->InitializeControllers(progressReporter);
        co_await std::move(initialising);
        Shared::Types::Async::FireAndForget(startupMetrics->PhaseCompleted(StartupPhase::ControllersInitialised),
                                            QStringLiteral("Unable to record a start-up phase"));
        // Published only once the controllers are initialised, so code that reads the static
        // context does not meet a half-built one. After a failure this line is not reached.
        Presentation::SetContext(context);
    } catch (const FatalStartupException&) {
        fatal = std::current_exception();
    } catch (...) {
        // Wraps the failure with its cause attached. This handler must stay behind the one for
        // FatalStartupException, which it would otherwise swallow.
        throw Shared::Diagnostics::Exception(QStringLiteral("Context.Initialize() NON fatal failure - "),
                                             std::current_exception());
    }
    if (!fatal)
        co_return;
    auto showing = ShowFatalFailure(scope, fatal, restartAttempts);
    co_await std::move(showing);
}

// A pure mapping, kept apart from the system locale so that it can be called with any territory.
// UnitedStates gives US Letter without metric units; every other territory, France for instance,
// gives A4 with them.
Bootstrapper::RegionDefaults Bootstrapper::RegionDefaultsFor(QLocale::Territory territory)
{
    using Shared::Document::PageType;
    if (territory == QLocale::UnitedStates)
        return {PageType::USLetter, false};
    return {PageType::A4, true};
}

// The argument text handed to the restarted process, which asks for file logging as well. For a
// count of 2 it reads "Restarts=2 EnableFileLogging=True".
QString Bootstrapper::RestartArguments(std::uint32_t restartAttempts)
{
    return QStringLiteral("Restarts=%1 EnableFileLogging=True").arg(restartAttempts);
}

// Logs the failure, then lets the user close or restart. The failure has to be a
// FatalStartupException: the rethrow below catches only that type, and any other would escape from
// here.
SharedTask<void> Bootstrapper::ShowFatalFailure(std::shared_ptr<Scope> scope, std::exception_ptr failure,
                                                std::uint32_t restartAttempts)
{
    using Shared::Services::Localization::Localizer;
    QString version;
    try {
        version = scope->Resolve<IPackageService>()->AppVersion().toString();
    } catch (...) {
        // The version is only told, not needed.
    }
    // Logged before the dialog is built, so the failure is on record even if no dialog can be
    // shown.
    Logger::WithException(failure, false)
        .AsCritical(QStringLiteral("Context.Initialize() fatal failure."))
        .WithProperty(QStringLiteral("RestartAttempts"), static_cast<int64_t>(restartAttempts))
        .WithProperty(QStringLiteral("Version"), version)
        .Write();

    QString message;
    // An exception_ptr cannot be inspected directly; rethrowing it is the way to reach the typed
    // object and its message.
    try {
        std::rethrow_exception(failure);
    } catch (const FatalStartupException& error) {
        message = error.CustomUserFacingMessage();
    }
    // A message written for the user is shown alone. Without one, the general description is
    // followed by the texts of the exception and its nested causes, which the user can select and
    // copy.
    if (message.isEmpty())
        message = Localizer::LocalizeByKeyOrDefault(QStringLiteral("InitializeFailurePromptDescription"))
                  + ExceptionExtensions::RecursivelyConcatenateExceptionMessages(failure);

    // Without a handler of its own, closing ends the event loop with exit code 1, so the process
    // reports a failure.
    auto exit = _exit ? _exit : [] { QCoreApplication::exit(1); };
    // Copied into a local so that the commands hold the handlers themselves and do not reach back
    // into the bootstrapper when a button is pressed.
    auto restart = _restart;
    auto closeCommand = std::make_shared<Shared::Foundation::DelegateCommand<void>>(exit);
    // With a count of 0 the new process is started with "Restarts=1 EnableFileLogging=True", so
    // the number grows by one with each failed round. This command calls exit itself only if there
    // is no restart handler or it returns false.
    auto restartCommand = std::make_shared<Shared::Foundation::DelegateCommand<void>>([restart, exit, restartAttempts] {
        // A restart that cannot start the new process still ends this one.
        if (!restart || !restart(RestartArguments(restartAttempts + 1)))
            exit();
    });
    auto showing = scope->Resolve<IDialogService>()->ShowDialogWithSelectableContent(
        Localizer::LocalizeByKeyOrDefault(QStringLiteral("FatalError")), message,
        Localizer::LocalizeByKeyOrDefault(QStringLiteral("CloseKestrovaPDF")), closeCommand,
        Localizer::LocalizeByKeyOrDefault(QStringLiteral("RestartKestrovaPDF")), restartCommand);
    co_await std::move(showing);
}

} // namespace Kestrova::Services::AppLaunch
