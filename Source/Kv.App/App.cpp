#include "Kv.App/App.h"

#include "Kv.App/BuildConfiguration.h"

// First: the viewer's headers name Services:: relative to the canvas namespaces.

#include "Kv.App/Services/Contracts/IDocumentHost.h"
#include "Kv.App/Services/Contracts/IMetricsService.h"
#include "Kv.App/Services/Contracts/IOperatingSystemInfo.h"
#include "Kv.App/Services/Contracts/IStartupMetricsManager.h"
#include "Kv.App/Services/Contracts/ITimerControlMediator.h"
#include "Kv.App/Services/AppLaunch/DeferredStartupTaskManager.h"
#include "Kv.App/Services/IAppContext.h"
#include "Kv.App/Platform/FrameIncubator.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Services/NavigationService.h"
#include "Kv.App/Themes/Behaviours/EnterPressesButtons.h"
#include "Kv.App/Services/IDocumentHostService.h"
#include "Kv.App/Services/ILoginService.h"
#include "Kv.App/Services/AppLaunch/GettingStartedDecision.h"
#include "Kv.App/Services/AppLaunch/SignInServiceProbe.h"
#include "Kv.Cloud/Services/ApiVersionService.h"
#include "Kv.App/Services/Contracts/ICampaign.h"
#include "Kv.App/Services/Contracts/TestingOverrides.h"
#include "Kv.App/Views/Screens/Walkthrough/GettingStartedSignupView.h"
#include "Kv.DataModel/Services/Telemetry/TelemetryGate.h"
#include "Kv.App/Services/IManagedDialogService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/ProgressReporter.h"
#include "Kv.App/Services/ProgressState.h"
#include "Kv.App/Services/Keyboard/KeyboardShortcutManager.h"
#include "Kv.App/Services/Keyboard/LazyKeyboardShortcutManager.h"
#include "Kv.App/UIContainer.h"
#include "Kv.App/Views/Screens/Walkthrough/Splash.h"
#include "Kv.App/Services/Threading/ThreadDispatcher.h"
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/ThemeApplicatorService.h"
#include "Kv.App/Themes/ThemeTypes.h"
#include "Kv.App/Services/WindowManagement/ApplicationWindowFacade.h"
#include "Kv.App/Services/WindowManagement/IWindowManagementService.h"
#include "Kv.App/Services/WindowManagement/IWindowTitleBarFacade.h"
#include "Kv.App/Services/WindowManagement/QuickPlatformWindow.h"
#include "Kv.App/Services/WindowManagement/WindowTitleBarFacade.h"
#include "Kv.App/Views/Parts/Document/DocumentViewModel.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/RecentFilesService.h"
#include "Kv.App/Services/Contracts/IStartMenuTileOperations.h"
#include "Kv.App/Services/Tiles/LaunchedFile.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"
#include "Kv.App/Views/Workspace/WorkspaceLayoutModel.h"
#include "Kv.App/Views/Workspace/WorkspaceView.h"
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"
#include "Kv.App/Views/Workspace/WorkspaceWindow.h"
#include "Kv.App/Views/Workspace/WorkspaceWindowContent.h"
#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"
#include "Kv.DataModel/AppData/Window/IAppModelWindowRegistrar.h"
#include "Kv.Shared.Canvas/Services/Input/IInputCounterService.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.App/Presentation.h"
#include "Kv.App/Services/WindowManagement/LastWindowClosing.h"
#include "Kv.App/Services/AppLaunch/ActivationWindows.h"
#include "Kv.App/Services/AppLaunch/IAppActivationService.h"
#include "Kv.DataModel/Services/Tabs/ITabPersistenceService.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "Kv.Shared.Services/Localization/ILocalizationService.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Services/Threading/IThreadDispatcher.h"

#include "Kv.Shared.Diagnostics/Exception.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.App/Platform/FrameWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QMetaEnum>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace Kestrova::App {

using namespace Services;
using namespace Services::WindowManagement;
using Shared::Diagnostics::Logging::Logger;
using Shared::Services::DependencyInjection::ContainerScope;
using Shared::Types::Async::SharedTask;

namespace {

const QUrl MainWindowUrl(QStringLiteral("qrc:/Kestrova/App/MainWindow.qml"));
// How long the quit may take before the process ends anyway.
constexpr int QuitBudget = 5000;
// How long the log sinks may take to write out and post what they hold.
constexpr std::chrono::seconds ReportingFlushBound{2};
// The support request page is a deployment setting (KV_SUPPORT_REQUEST_URL
// at configure time); without one "File bug" opens nothing.
constexpr auto SupportRequestPage = KV_SUPPORT_REQUEST_URL;
// A window that draws no frame (never exposed) holds the start no longer.
constexpr std::chrono::milliseconds SplashFrameBound{500};
constexpr std::chrono::milliseconds ProgressFrameBound{100};

SharedTask<void> DrawnIfShowing(bool showing, QPointer<QQuickWindow> window)
{
    if (showing && window) {
        auto frame = Platform::NextFrame(window, ProgressFrameBound);
        co_await std::move(frame);
    }
}

template <typename E>
QString EnumName(E value)
{
    const char* key = QMetaEnum::fromType<E>().valueToKey(static_cast<int>(value));
    return key ? QString::fromLatin1(key) : QString::number(static_cast<int>(value));
}

template <typename T>
T* Create(QQmlEngine& engine, const QUrl& url)
{
    QQmlComponent component(&engine, url);
    QObject* made = component.create();
    auto* typed = qobject_cast<T*>(made);
    if (!typed) {
        delete made;
        throw Shared::Diagnostics::Exception(QStringLiteral("Cannot create %1: %2").arg(url.toString(), component.errorString()));
    }
    QQmlEngine::setObjectOwnership(typed, QQmlEngine::CppOwnership);
    return typed;
}

} // namespace

App::App(QQmlEngine& engine, QObject* parent) : QObject(parent), _engine(engine)
{
    Shared::Diagnostics::UIThreadRegistry::Register();
}

App::~App()
{
    _isEnding = true;
    _firstRender.Disconnect();
    _deferredTasksDone.Disconnect();
    _workspaceView.reset();
    if (_facade)
        _facade->Dispose();
    _splash.reset();
    if (_mainWindowScope)
        _mainWindowScope->Dispose();
    // The process's applicator goes with the app that installed it.
    Themes::Rebrand::ThemeSystem::Services::UI::ThemeApplicatorService::SetCurrent(nullptr);
}

QQuickWindow* App::MainWindow() const { return _window; }

Views::Workspace::WorkspaceView* App::Workspace() const
{
    return _workspaceView ? &_workspaceView->View() : nullptr;
}

void App::Trace(const char* phase) const
{
    if (_trace)
        _trace(phase);
}

SharedTask<void> App::DoLaunch(CommandLineActivation activation)
{
    QStringList files = activation.ActivationKind == CommandLineActivation::Kind::File ? activation.Files : QStringList();
    {
        // Every activation is timed first; a failure to record it never stops it.
        const auto state = _hasActivated ? Services::ApplicationPreviousExecutionState::Running
                                         : Services::ApplicationPreviousExecutionState::NotRunning;
        _hasActivated = true;
        std::exception_ptr failure;
        try {
            auto activating = Container()->Resolve<Services::IStartupMetricsManager>()->ApplicationActivated(state);
            co_await std::move(activating);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure)
            Logger::Write(failure, true, QStringLiteral("ApplicationActivated"));
    }
    const bool isFirstLaunch = !_isLaunched;
    {
        auto held = co_await _launchLock.Lock();
        std::exception_ptr failure;
        if (!_isLaunched) {
            bool succeeded = false;
            try {
                auto launching = LaunchApp(activation);
                co_await std::move(launching);
                succeeded = true;
            } catch (...) {
                failure = std::current_exception();
            }
            if (_isEnding)
                co_return;
            emit launched(succeeded);
        } else {
            // Launched by an earlier activation: every open window comes
            // back into use; a window that fails ends the round.
            try {
                // A window still being built has not yet published its
                // workspace's actions: this round waits for it rather than
                // fail on it and lose its files.
                auto building = Container()->Resolve<IWindowManagementService>()->WhenWindowsBuilt();
                co_await std::move(building);
                const auto windows = Container()->Resolve<AppData::Window::AppModelWindows>()->Windows();
                for (const auto& window : windows) {
                    auto activating = window->Registrar()->ActivateMain();
                    co_await std::move(activating);
                }
            } catch (...) {
                failure = std::current_exception();
            }
        }
        if (_isEnding)
            co_return;
        // This activation's options and payload apply whether or not the
        // launch or re-activation above went through.
        if (!isFirstLaunch)
            Services::AppLaunch::Bootstrapper::ConfigureAppFromActivationArgs(
                *Container(), Services::AppLaunch::ActivationArguments(activation.LaunchString));
        ActOnPayload(activation, isFirstLaunch);
        if (failure) {
            Logger::Write(failure, false, QStringLiteral("DoLaunch"));
            co_return;
        }
    }
    const auto activations = Container()->Resolve<Services::AppLaunch::IAppActivationService>();
    {
        // The window last used comes forward; a file already open in
        // another one brings that one forward after it.
        const auto windows = Container()->Resolve<AppData::Window::AppModelWindows>();
        if (const auto window = AppData::Window::MostRecentlyUsedWindow(windows->Windows(), *windows)) {
            auto showing = Container()->Resolve<Services::AppLaunch::ActivationWindows>()->Show(*window);
            co_await std::move(showing);
        }
    }
    if (!files.isEmpty()) {
        auto opening = activations->OpenFilesFromActivation(std::move(files));
        co_await std::move(opening);
    } else if (activation.ActivationKind == CommandLineActivation::Kind::Launch && _mainWindowScope) {
        // A pinned launcher starts the program with its file's token.
        auto finding = ::Kestrova::Services::LaunchedFile(
            Container()->Resolve<::Kestrova::Services::IStartMenuTileOperations>(),
            Container()->Resolve<::Kestrova::Services::IFileSystemService>(), activation.LaunchString);
        const auto launched = co_await std::move(finding);
        if (launched) {
            if (const auto context = Presentation::Context(); context && context->Analytics())
                context->Analytics()->TrackDocumentOpen(Enumerations::FileOpenMethod::Pinned);
            auto opening =
                activations->OpenFileFromActivation(Shared::Canvas::Model::Data::Storage::UserPdfFile::Create(launched));
            co_await std::move(opening);
        }
    }
    if (isFirstLaunch)
        ComposeChromeUnlessPageComing();
}

void App::ComposeChromeUnlessPageComing()
{
    // The first start's chrome waits for its first page; a start that
    // shows no page has it now.
    if (!_workspaceView || !_mainWindowScope || _workspaceView->IsChromeComposed())
        return;
    const auto display = _mainWindowScope->Resolve<AppData::UI::DocumentHostDisplay>();
    const auto& viewModel = _workspaceView->View().ViewModel();
    if (!display->DocumentHost() || (viewModel && viewModel->IsDashboardActive()))
        _workspaceView->ComposeChrome();
}

void App::ActOnPayload(const CommandLineActivation& activation, bool isFirstLaunch)
{
    using Services::AppLaunch::ActivationArguments;
    using Kind = CommandLineActivation::Kind;
    if (activation.ActivationKind == Kind::File)
        return;
    const ActivationArguments payload = activation.ActivationKind == Kind::Protocol
                                            ? ActivationArguments(activation.ProtocolAddress)
                                            : ActivationArguments(activation.LaunchString);
    const bool wantsLogin = payload.ViewToShow == ::Kestrova::Framework::Views::ViewType::Login;
    // A first launch's builder is shown by the start-up itself.
    const bool wantsBuilder = !wantsLogin && !isFirstLaunch &&
                              payload.ViewToShow == ::Kestrova::Framework::Views::ViewType::DocBuilder;
    if (!wantsLogin && !wantsBuilder && payload.CloudDocumentIdToOpen.isEmpty() && payload.InviteLinkIdToAccept.isEmpty() &&
        payload.ShareLinkIdToConsume.isEmpty())
        return;
    // Each request runs on its own; its failures are logged, not awaited.
    const auto service = Container()->Resolve<Services::AppLaunch::IAppActivationService>();
    using Shared::Types::Async::FireAndForget;
    if (wantsLogin)
        FireAndForget(service->LaunchLogin(), QStringLiteral("Unable to show the sign-in"));
    if (wantsBuilder)
        FireAndForget(service->LaunchDocBuilder(), QStringLiteral("Unable to show the document builder"));
    if (!payload.CloudDocumentIdToOpen.isEmpty())
        FireAndForget(service->OpenCloudFileFromActivation(payload.CloudDocumentIdToOpen),
                      QStringLiteral("Unable to open the cloud document"));
    if (!payload.InviteLinkIdToAccept.isEmpty())
        FireAndForget(service->AcceptInviteFromActivation(payload.InviteLinkIdToAccept),
                      QStringLiteral("Unable to accept the invitation"));
    if (!payload.ShareLinkIdToConsume.isEmpty())
        FireAndForget(service->ConsumeLinkFromActivation(payload.ShareLinkIdToConsume),
                      QStringLiteral("Unable to open the share link"));
}

SharedTask<void> App::LaunchApp(CommandLineActivation activation)
{
    const auto& container = Container();
    // The event loop runs before the window is made.
    auto settling = Platform::NextEventLoopTurn();
    co_await std::move(settling);

    // A launch retried after a failure starts from a new window scope.
    if (_mainWindowScope)
        _mainWindowScope->Dispose();
    _mainWindowScope = container->OpenScope(ContainerScope::Window);
    auto uiThread = std::make_shared<UIThreadService>(this);
    container->RegisterInstance<IUIThreadService>(uiThread);
    container->RegisterInstance<Shared::Services::Threading::IThreadDispatcher>(std::make_shared<Services::Threading::ThreadDispatcher>(this));
    HookApplicationEvents();
    // The last window's close puts the session away before the window goes.
    container->Resolve<LastWindowClosing>()->SetAction([this] { return Shutdown(); });
    Views::Workspace::RegisterWorkspaceWindows(*container, _engine);

    AppData::AppModel::Initialise(container->Resolve<AppData::AppModelInstance>());
    const auto startupMetrics = container->Resolve<Services::IStartupMetricsManager>();
    {
        auto recording = startupMetrics->PhaseCompleted(Services::StartupPhase::AppModelInitialised);
        co_await std::move(recording);
    }
    {
        // The manager and its tasks are done for the process once they ran.
        std::weak_ptr<Services::AppLaunch::AppContainer::ServiceContainer> weakContainer = container;
        _deferredTasksDone = _mainWindowScope->Resolve<Services::AppLaunch::IDeferredStartupTaskManager>()
                                 ->FinishedProcessingAllTasks.Subscribe([this, weakContainer] {
                                     if (const auto alive = weakContainer.lock())
                                         alive->Unregister<Services::AppLaunch::IDeferredStartupTaskManager>();
                                     // Raised on the pool thread that ran the last task.
                                     Trace("deferred tasks done");
                                 });
    }
    Shared::Services::Localization::Localizer::SetService(
        _mainWindowScope->Resolve<Shared::Services::Localization::ILocalizationService>());
    {
        auto recording = startupMetrics->PhaseCompleted(Services::StartupPhase::EarlyServicesCreated);
        co_await std::move(recording);
    }

    // Roots register with the process's applicator as they load, so it is
    // in place, and the theme's QML types known, before the first one does.
    using Themes::Rebrand::ThemeSystem::Services::UI::ThemeApplicatorService;
    Themes::RegisterThemeTypes();
    const auto themeApplicator = container->Resolve<ThemeApplicatorService>();
    ThemeApplicatorService::SetCurrent(themeApplicator);
    // Before any window: one added later makes the window lay out its text again.
    UIContainer::LoadIconFont();
    if (!_window)
        _window = Create<QQuickWindow>(_engine, MainWindowUrl);
    themeApplicator->Register(_window->contentItem(),
                               Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette::Light);
    _eventHandlers->EnsureHookHandlers(startupMetrics, _window, _window->screen());
    // Start-up is complete when the application model says so; the report
    // is not waited for.
    _startupCompleteWatch = container->Resolve<AppData::IAppModelApp>()->PropertyChanged.Subscribe(
        [weakMetrics = std::weak_ptr(startupMetrics), app = std::weak_ptr(container->Resolve<AppData::IAppModelApp>())](
            const QString& name) {
            const auto metrics = weakMetrics.lock();
            const auto model = app.lock();
            if (name != QLatin1String("IsStartupComplete") || !metrics || !model || !model->IsStartupComplete())
                return;
            Shared::Types::Async::FireAndForget(metrics->StartupCompleted(),
                                                QStringLiteral("Unable to report the start-up"));
        });
    // The window's facade and its title bar share one platform window.
    auto platformWindow = std::make_shared<Services::WindowManagement::QuickPlatformWindow>(_window.data());
    auto titleBar = std::make_shared<WindowTitleBarFacade>(platformWindow);
    _facade = std::make_shared<ApplicationWindowFacade>(uiThread, titleBar, true, platformWindow);
    _facade->ConfigureInput();
    _mainWindowScope->RegisterInstance<IApplicationWindowFacade>(_facade);
    _mainWindowScope->RegisterInstance<IApplicationWindowPortableFacade>(_facade);
    _mainWindowScope->RegisterInstance<IWindowTitleBarFacade>(titleBar);
    _mainWindowScope->RegisterInstance<Shared::Services::Keyboard::IKeyboardInputProvider>(_facade);
    _mainWindowScope->Resolve<IWindowManagementService>()->RegisterMainWindow(_facade, _mainWindowScope);
    // The window's dialogs show on their own layer over everything in it.
    if (!_dialogLayer)
        _dialogLayer = Views::Workspace::AttachDialogLayer(*_window);
    _mainWindowScope->Resolve<IManagedDialogService>()->FinaliseConstruction(_dialogLayer);
    Themes::Behaviours::EnterPressesButtons::Install();
    if (auto navigation = std::dynamic_pointer_cast<Services::NavigationService>(container->Resolve<INavigationService>())) {
        navigation->SetNotSetNotice([scope = std::weak_ptr(_mainWindowScope)] {
            const auto window = scope.lock();
            const auto dialogs = window ? window->Resolve<IDialogService>() : nullptr;
            if (!dialogs)
                return;
            Shared::Types::Async::FireAndForget(
                dialogs->ShowMessageOkOnly(Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("AddressNotSetTitle")),
                                           Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("AddressNotSetMessage"))),
                QStringLiteral("Unable to say that no address is set"));
        });
        // The folder's place, to copy, where no file manager opened it.
        navigation->SetFolderNotOpenedNotice([scope = std::weak_ptr(_mainWindowScope)](const QString& folder) {
            const auto window = scope.lock();
            const auto dialogs = window ? window->Resolve<IDialogService>() : nullptr;
            if (!dialogs)
                return;
            Shared::Types::Async::FireAndForget(
                dialogs->ShowDialogWithSelectableContent(
                    Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("FolderNotOpenedTitle")),
                    Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("FolderNotOpenedMessage"))
                        .arg(QDir::toNativeSeparators(folder)),
                    Shared::Services::Localization::Localizer::Localize(QStringLiteral("Ok")), nullptr),
                QStringLiteral("Unable to say that the folder was not opened"));
        });
    }
    // The window itself: Qt Quick hands presses and keys straight to the item
    // that takes them, so a filter on the root item would see almost none.
    container->Resolve<Shared::Canvas::Services::Input::IInputCounterService>()->SetContent(_window.data());

    _splash.reset();
    // The window's shortcut engine waits for the bootstrapper's services.
    _splash = std::make_unique<Views::Screens::Walkthrough::Splash>(
        std::make_shared<Services::Keyboard::LazyKeyboardShortcutManager>(
            [scope = std::weak_ptr(_mainWindowScope)]() -> std::shared_ptr<Services::Keyboard::LazyKeyboardShortcutManager::Manager> {
                const auto alive = scope.lock();
                return alive ? alive->Resolve<Services::KeyboardShortcutManager>() : nullptr;
            }),
        themeApplicator,
        Views::Screens::Walkthrough::MakeGettingStartedPageFactories(container->Resolve<Services::Telemetry::TelemetryGate>()));
    _facade->SetContent(_splash->Item());
    // The window has its frame before it is first shown, so that the
    // window manager takes it once; until the workspace's title bar, the
    // splash's background moves the window.
    titleBar->SetCustomTitleBar(true);
    titleBar->SetDragElement(_splash->Item());
    {
        // The splash is light.
        const auto c = Views::Workspace::WorkspaceLayoutModel::ChooseTitleBarColours(true, true);
        titleBar->SetBackgroundColour(c.BarBackground, c.BarBackgroundInactive);
        titleBar->SetForegroundColour(c.BarForeground, c.BarForegroundInactive);
        titleBar->SetCaptionButtonBackgroundColour(c.ButtonBackground, c.ButtonBackgroundHover, c.ButtonBackgroundPressed,
                                                   c.ButtonBackgroundInactive, c.IsButtonBackgroundTransparent);
        titleBar->SetCaptionButtonForegroundColour(c.ButtonForeground, c.ButtonForegroundInactive);
    }
    _window->show();
    // The splash is on screen before the services are made.
    auto rendering = Platform::NextFrame(_window, SplashFrameBound);
    co_await std::move(rendering);
    if (_isEnding)
        co_return;
    Trace("splash");
    Shared::Types::Async::FireAndForget(startupMetrics->PhaseCompleted(Services::StartupPhase::LoadingScreenCreated),
                                        QStringLiteral("Unable to record a start-up phase"));

    QPointer<QQuickItem> splash = _splash->Item();
    // Each text is drawn before the start goes on, once a long start shows them.
    auto progress = std::make_shared<ProgressReporter>(
        [this, splash](const ProgressState& state) {
            if (splash && _splash)
                Shared::Types::Async::FireAndForget(_splash->UpdateLoadingState(state),
                                                    QStringLiteral("Unable to show the start-up progress"));
        },
        [this, splash] { return DrawnIfShowing(splash && _splash && _splash->IsProgressVisible(), _window); });
    try {
        auto bootstrapping = _bootstrapper.DoBootstrap(container, _mainWindowScope, progress,
                                                       Services::AppLaunch::ActivationArguments(activation.LaunchString));
        co_await std::move(bootstrapping);
    } catch (...) {
        throw Shared::Diagnostics::Exception(QStringLiteral("Failed to bootstrap app!"), std::current_exception());
    }
    if (_isEnding)
        co_return;

    Trace("bootstrapped");
    // Signed in before the workspace shows, so its first views know the user.
    if (container->Resolve<AppData::IAppModelApp>()->IsStoreAndShareAvailable()) {
        try {
            auto signingIn = _mainWindowScope->Resolve<Services::ILoginService>()->TryAutoLogin();
            co_await std::move(signingIn);
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("Unable to sign in at start"));
        }
        if (_isEnding)
            co_return;
    }
    if (_trace) {
        _firstRender = _mainWindowScope->Resolve<AppData::UI::DocumentHostDisplay>()->FirstRenderOccurred.Subscribe(
            [this] { Trace("first render"); });
    }
    // Until the first page shows, the views are made as they are asked for:
    // the start waits for nothing else. Then (or a second after a start that
    // shows no page) their asynchronous parts are made between frames.
    _viewsBetweenFrames = _mainWindowScope->Resolve<AppData::UI::DocumentHostDisplay>()->FirstRenderOccurred.Subscribe(
        [this] { QMetaObject::invokeMethod(this, [this] { MakeViewsBetweenFrames(); }, Qt::QueuedConnection); });
    QTimer::singleShot(std::chrono::seconds(1), this, [this] { MakeViewsBetweenFrames(); });

    auto gettingStarted = ShowGettingStartedIfDue(startupMetrics);
    co_await std::move(gettingStarted);
    // The window closed on the getting-started step: the splash let the step
    // go as the app was destroyed, and no workspace is built for it.
    if (_isEnding)
        co_return;

    try {
        auto showing =
            Views::Workspace::WorkspaceWindowView::Show(_mainWindowScope, *_facade, *_window, _engine, true);
        auto shown = co_await std::move(showing);
        if (_isEnding)
            co_return;
        _workspaceView = std::move(shown);
        _splash.reset();
        // As the last run left it, once the window shows the workspace.
        if (container->Resolve<AppData::Settings::AppSettings>()->Get(AppData::Settings::Keys::IsMainWindowMaximised))
            RestoreMaximised();
        _window->requestActivate();
        _isLaunched = true;
        Trace("workspace");
        Shared::Types::Async::FireAndForget(
            startupMetrics->PhaseCompleted(Services::StartupPhase::WorkspaceCreatedAndActivated),
            QStringLiteral("Unable to record a start-up phase"));
        // The workspace is showing: the deferred start-up work may begin.
        Container()->Resolve<AppData::IAppModelApp>()->SetStartupCompleted();
        Trace("startup complete");
    } catch (...) {
        throw Shared::Diagnostics::Exception(QStringLiteral("Failed to activate Workspace view!"), std::current_exception());
    }
}

void App::RestoreMaximised()
{
    if (!_window)
        return;
    // The window manager may answer with the state it knew before and drop
    // the request: it is asked again, a few times at most, until the window
    // takes its maximised size. After that the user's own changes stand.
    constexpr int Attempts = 4;
    auto asked = std::make_shared<int>(1);
    auto watches = std::make_shared<std::pair<QMetaObject::Connection, QMetaObject::Connection>>();
    const auto stop = [watches] {
        disconnect(watches->first);
        disconnect(watches->second);
    };
    watches->first = connect(_window.data(), &QWindow::windowStateChanged, this, [this, asked, stop](Qt::WindowState) {
        if (!_window || *asked >= Attempts) {
            stop();
            return;
        }
        if (!_window->windowStates().testFlag(Qt::WindowMaximized)) {
            ++*asked;
            _window->showMaximized();
        }
    });
    watches->second = connect(_window.data(), &QWindow::widthChanged, this, [this, stop](int) {
        if (!_window || _window->windowStates().testFlag(Qt::WindowMaximized))
            stop();
    });
    _window->showMaximized();
}

void App::MakeViewsBetweenFrames()
{
    if (_engine.incubationController() && _engine.incubationController() != _incubator.get())
        return;
    if (_incubator && _incubator->Window() == _window)
        return;
    auto incubator = std::make_unique<Platform::FrameIncubator>(_window.data());
    _engine.setIncubationController(incubator.get());
    _incubator = std::move(incubator);
}

SharedTask<void> App::ShowGettingStartedIfDue(std::shared_ptr<Services::IStartupMetricsManager> startupMetrics)
{
    const auto& container = Container();
    const auto appModel = container->Resolve<AppData::AppModelInstance>();
    const auto overrides = container->Resolve<Services::TestingOverrides>();
    const auto decision = Services::AppLaunch::GettingStartedDecision::From(*appModel, overrides.get());
    if (!_splash || !decision.LogAndDecide())
        co_return;
    try {
        Views::Screens::Walkthrough::GettingStartedContext context{
            appModel, _mainWindowScope->Resolve<Services::ILoginService>(),
            _mainWindowScope->Resolve<INavigationService>(), _mainWindowScope->Resolve<Services::ICampaign>(), overrides};
        // Only a service that answers can make signing in the only way on.
        if (decision.IsForceOnboarding && container->Resolve<AppData::IAppModelApp>()->IsStoreAndShareAvailable()) {
            Services::AppLaunch::SignInServiceProbe probe(
                container->Resolve<::Kestrova::Cloud::Services::IApiVersionService>()->GetIdentityServerAuthority());
            auto answering = probe.Answers();
            context.IsSignInServiceAnswering = co_await std::move(answering);
        }
        // The user's time on the pages is no part of the launch's duration.
        auto* splash = _splash.get();
        auto showing = startupMetrics->IgnoreExecutionDuration(
            [splash, context]() -> SharedTask<void> { return splash->ShowGettingStarted(context); });
        co_await std::move(showing);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("The getting-started pages failed"));
    }
}

void App::HookApplicationEvents()
{
    const auto& container = Container();
    if (!_eventHandlers) {
        using Manager = Services::AppLaunch::ApplicationEventHandlerManager;
        Manager::Platform platform;
        platform.DialogServiceOf = [this](const auto&) -> std::shared_ptr<IDialogService> {
            // Every window is the main window so far.
            return _mainWindowScope ? _mainWindowScope->Resolve<IDialogService>() : nullptr;
        };
        std::weak_ptr<Services::AppLaunch::AppContainer::ServiceContainer> weakContainer = container;
        platform.OperatingSystemInfo = [weakContainer]() -> std::shared_ptr<IOperatingSystemInfo> {
            auto locked = weakContainer.lock();
            if (!locked)
                return nullptr;
            try {
                return locked->Resolve<IOperatingSystemInfo>();
            } catch (...) {
                // Registered by the bootstrapper: not there before it ran.
                return nullptr;
            }
        };
        platform.ScreenNames = [] {
            QStringList names;
            for (const QScreen* screen : QGuiApplication::screens())
                names << screen->name();
            return names;
        };
        platform.LayoutContextOf = [this](const auto&) { return LayoutContext(); };
        platform.SupportPage = QUrl(QString::fromLatin1(SupportRequestPage));
        _eventHandlers = std::make_shared<Manager>(
            container->Resolve<ITimerControlMediator>(), container->Resolve<IMetricsService>(),
            container->Resolve<Shared::Canvas::Services::Input::IInputCounterService>(),
            container->Resolve<Services::AppLaunch::IAppSuspendingTasksManager>(),
            container->Resolve<INavigationService>(), container->Resolve<AppData::Settings::AppSettings>(),
            container->Resolve<AppData::IAppModelApp>(), container->Resolve<AppData::Window::AppModelWindows>(),
            std::move(platform));
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            Shared::Types::Async::FireAndForget(OnApplicationStateChanged(state),
                                                QStringLiteral("Unable to suspend or resume"));
        });
    }
    // Failures no awaiter took, from either dispatcher.
    std::weak_ptr<Services::AppLaunch::ApplicationEventHandlerManager> weak = _eventHandlers;
    _dispatcherFailures = container->Resolve<Shared::Services::Threading::IThreadDispatcher>()->UnhandledException().Subscribe(
        [weak](std::exception_ptr failure) {
            if (auto handlers = weak.lock())
                handlers->OnWindowUnhandledException(failure);
        });
    _windowFailures = container->Resolve<AppData::Window::AppModelWindows>()->UnhandledException.Subscribe(
        [weak](std::exception_ptr failure) {
            if (auto handlers = weak.lock())
                handlers->OnWindowUnhandledException(failure);
        });
}

std::vector<std::pair<QString, QString>> App::LayoutContext() const
{
    std::vector<std::pair<QString, QString>> context;
    if (_window)
        context.emplace_back(QStringLiteral("windowSize"),
                             QStringLiteral("%1x%2").arg(_window->width()).arg(_window->height()));
    if (!_mainWindowScope)
        return context;
    // The main window's chrome: each window has its own.
    const auto chrome = _mainWindowScope->Resolve<AppData::Chrome::AppChromeState>();
    context.emplace_back(QStringLiteral("leftSideBarState"), EnumName(chrome->LeftSideBarState()));
    context.emplace_back(QStringLiteral("leftSideMenuState"), EnumName(chrome->LeftSideMenuState()));
    context.emplace_back(QStringLiteral("leftSideMenuType"), EnumName(chrome->LeftSideMenuType()));
    context.emplace_back(QStringLiteral("titleBarStateType"), EnumName(chrome->TitleBarState()));
    context.emplace_back(QStringLiteral("chromeItemRevealStrategy"), EnumName(chrome->ChromeRevealStrategy()));
    if (!_workspaceView || !_mainWindowScope)
        return context;
    context.emplace_back(QStringLiteral("isDashboardActive"),
                         _mainWindowScope->Resolve<IWorkspaceService>()->IsDashboardActive() ? QStringLiteral("True")
                                                                                             : QStringLiteral("False"));
    const auto documentViewModel = std::dynamic_pointer_cast<Views::Parts::Document::DocumentViewModel>(
        _mainWindowScope->Resolve<Views::Workspace::WorkspaceViewModel>()->DocumentVM());
    if (!documentViewModel)
        return context;
    const auto display = _mainWindowScope->Resolve<AppData::UI::DocumentHostDisplay>();
    const int32_t pageNumber = display->ActivePageNumber();
    const QPointF offset = documentViewModel->ScrollOffset();
    context.emplace_back(QStringLiteral("documentScale"), QString::number(documentViewModel->Scale()));
    context.emplace_back(QStringLiteral("documentOffset"),
                         QStringLiteral("%1,%2").arg(QString::number(offset.x()), QString::number(offset.y())));
    context.emplace_back(QStringLiteral("documentLayoutMode"), EnumName(documentViewModel->GetDocLayoutMode()));
    context.emplace_back(QStringLiteral("pageNumber"), QString::number(pageNumber));
    const auto host = std::dynamic_pointer_cast<::Kestrova::Services::IDocumentHost>(display->DocumentHost());
    const auto doc = host ? host->Doc() : nullptr;
    const auto document = doc ? doc->Document() : nullptr;
    if (document && pageNumber >= 1 && static_cast<std::uint32_t>(pageNumber) <= document->PageCount()) {
        if (const auto page = document->GetPage(static_cast<std::uint32_t>(pageNumber))) {
            const auto size = page->PaperSize().Dimensions();
            context.emplace_back(QStringLiteral("pageSize"),
                                 QStringLiteral("%1x%2").arg(QString::number(size.Width()), QString::number(size.Height())));
            context.emplace_back(QStringLiteral("rotation"), EnumName(page->Rotation()));
        }
    }
    return context;
}

SharedTask<void> App::OnApplicationStateChanged(Qt::ApplicationState state)
{
    const bool putAway = state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden;
    if (putAway && !_isSuspended && _isLaunched && !_isShutDown) {
        _isSuspended = true;
        auto suspending = _eventHandlers->OnSuspending();
        co_await std::move(suspending);
        // The session may freeze or end a put-away process without a word:
        // what the sinks hold goes now, while the window still answers.
        auto flushing = _bootstrapper.FlushReporting(ReportingFlushBound);
        co_await std::move(flushing);
    } else if (state == Qt::ApplicationActive && _isSuspended) {
        _isSuspended = false;
        auto resuming = _eventHandlers->OnResuming();
        co_await std::move(resuming);
    }
}

SharedTask<void> App::Shutdown()
{
    if (!_isLaunched)
        co_return;
    if (!_shutdown.IsValid()) {
        _isShutDown = true;
        _shutdown = PutSessionAway();
    }
    const auto running = _shutdown;
    co_await running;
}

const QWindow* App::WindowLeftLast() const
{
    if (_window && _window->isVisible())
        return _window;
    const QWindow* found = nullptr;
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && window->type() == Qt::Window && qobject_cast<const QQuickWindow*>(window))
            found = window;
    }
    return found;
}

SharedTask<void> App::PutSessionAway()
{
    const auto& container = Container();
    auto settings = container->Resolve<AppData::Settings::AppSettings>();
    // The next start's window comes back as the last one here was left:
    // the main window while it is up, else the window still showing (the
    // main window may have been closed before a later one). Windows already
    // gone say nothing.
    if (const QWindow* kept = WindowLeftLast())
        settings->Set(AppData::Settings::Keys::IsMainWindowMaximised,
                      kept->windowStates().testFlag(Qt::WindowMaximized));
    try {
        // The orderly quit is the application put away: the windows are
        // deactivated and the clean-shutdown flag written.
        auto suspending = _eventHandlers->OnSuspending();
        co_await std::move(suspending);
        // Process-wide: whichever window closed last, every open tab is written.
        auto persisting = container->Resolve<ITabPersistenceService>()->SaveLoadedDocuments();
        co_await std::move(persisting);
        if (const auto context = Presentation::Context()) {
            auto contextSuspending = context->Suspend();
            co_await std::move(contextSuspending);
        }
    } catch (...) {
        Logger::Write(std::current_exception(), false, QStringLiteral("Shutdown"));
    }
    try {
        // The list saves a while after each change; the process ends sooner.
        const auto recentFiles = container->Resolve<::Kestrova::Services::IRecentFilesService>();
        if (auto* recent = dynamic_cast<::Kestrova::Services::RecentFilesService*>(recentFiles.get())) {
            auto flushing = recent->Flush();
            co_await std::move(flushing);
        }
    } catch (...) {
        Logger::Write(std::current_exception(), false, QStringLiteral("Unable to save RecentFiles"));
    }
    settings->Set(AppData::Settings::Keys::AppShutdownSuccess, std::optional<bool>(true));
    settings->Flush();
    // Before the pools drain at process end: nothing else flushes the sinks.
    auto flushing = _bootstrapper.FlushReporting(ReportingFlushBound);
    co_await std::move(flushing);
}

SharedTask<void> App::Quit()
{
    // The quit waits for the documents' work, but not forever.
    QTimer::singleShot(QuitBudget, QCoreApplication::instance(), [] { QCoreApplication::quit(); });
    auto shuttingDown = Shutdown();
    co_await std::move(shuttingDown);
    QCoreApplication::quit();
}

} // namespace Kestrova::App
