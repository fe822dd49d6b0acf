#pragma once

#include "Kv.App/Services/AppLaunch/ActivationArguments.h"
#include "Kv.App/Services/AppLaunch/ApplicationEventHandlerManager.h"
#include "Kv.App/Services/AppLaunch/AppContainer.h"
#include "Kv.App/Services/AppLaunch/Bootstrapper.h"

#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QQmlEngine;
class QQuickItem;
class QQuickWindow;
class QWindow;

namespace Kestrova::Services {
class IStartupMetricsManager;
}
namespace Kestrova::Services::WindowManagement {
class ApplicationWindowFacade;
}
namespace Kestrova::Views::Screens::Walkthrough {
class Splash;
}
namespace Kestrova::Views::Workspace {
class WorkspaceWindowView;
class WorkspaceView;
}

namespace Kestrova::App::Platform {
class FrameIncubator;
}

namespace Kestrova::App {

// The application: its container, the main window with the splash and then
// the workspace, and the activations that reach it (the first from the
// command line, later ones forwarded by other processes). UI thread only.
class App final : public QObject
{
    Q_OBJECT

public:
    using CommandLineActivation = Services::AppLaunch::CommandLineActivation;
    using Scope = Shared::Services::DependencyInjection::Scope;

    // engine: makes the window and its views; outlives the application.
    explicit App(QQmlEngine& engine, QObject* parent = nullptr);
    ~App() override;

    // The first activation launches (once, however many arrive together);
    // every activation then opens its files in the main window.
    Shared::Types::Async::SharedTask<void> DoLaunch(CommandLineActivation activation);

    // The orderly quit: the tab list and the clean-shutdown flag written,
    // the documents' pending work finished. Run once; every later call
    // waits for that one.
    Shared::Types::Async::SharedTask<void> Shutdown();
    // Whether the quit has begun (it may still be running).
    bool IsShutDownStarted() const { return _isShutDown; }
    // The quit path, then the end of the event loop.
    Shared::Types::Async::SharedTask<void> Quit();
    // The session's state of the application: suspended or hidden puts it
    // away (as the quit does, then the log sinks are flushed, since the
    // session may freeze or end it unasked); active again brings it back.
    Shared::Types::Async::SharedTask<void> OnApplicationStateChanged(Qt::ApplicationState state);

    // Called with each start-up phase as it passes ("splash", "bootstrapped",
    // "workspace", "startup complete", "first render", "deferred tasks
    // done", the last from a pool thread): the opt-in start-up trace.
    void SetStartupTrace(std::function<void(const char* phase)> trace) { _trace = std::move(trace); }

    // How the fatal start-up dialog ends the process or starts a new one.
    void SetExitHandlers(std::function<void()> exit, Services::AppLaunch::Bootstrapper::RestartHandler restart)
    {
        _bootstrapper.SetExitHandlers(std::move(exit), std::move(restart));
    }

    bool IsLaunched() const { return _isLaunched; }
    // The launch's bootstrapper: it runs once, a later call does nothing.
    Services::AppLaunch::Bootstrapper& LaunchBootstrapper() { return _bootstrapper; }
    const std::shared_ptr<Services::AppLaunch::AppContainer::ServiceContainer>& Container() const
    {
        return _appContainer.Container();
    }
    const std::shared_ptr<Scope>& MainWindowScope() const { return _mainWindowScope; }
    QQuickWindow* MainWindow() const;
    Views::Workspace::WorkspaceView* Workspace() const;
    // What the window shows, as a layout cycle's report lists it: its size,
    // the chrome, and the document view with its page when one is shown.
    std::vector<std::pair<QString, QString>> LayoutContext() const;

signals:
    // After the first launch, with whether it succeeded.
    void launched(bool succeeded);

private:
    Shared::Types::Async::SharedTask<void> LaunchApp(CommandLineActivation activation);
    // The one run of the quit, while the windows still stand.
    Shared::Types::Async::SharedTask<void> PutSessionAway();
    // The window whose state the next start takes: the main one while it
    // shows, else the last window still showing; none when all are gone.
    const QWindow* WindowLeftLast() const;
    // The requests an activation carries (sign-in, a later activation's
    // document builder, cloud document, invitation, share link), each
    // started and left to run.
    void ActOnPayload(const CommandLineActivation& activation, bool isFirstLaunch);
    // The first-run pages on the splash, when the launch calls for them.
    Shared::Types::Async::SharedTask<void> ShowGettingStartedIfDue(std::shared_ptr<Services::IStartupMetricsManager> startupMetrics);
    // Once: the process-wide events reach the event handler manager.
    void HookApplicationEvents();
    void Trace(const char* phase) const;
    // The main window maximised, as the last run left it.
    void RestoreMaximised();
    // The main window's engine makes asynchronous objects between its frames.
    void MakeViewsBetweenFrames();
    // The main window's toolbar, side bar and title bar, once no first page is coming.
    void ComposeChromeUnlessPageComing();

    QQmlEngine& _engine;
    Services::AppLaunch::AppContainer _appContainer;
    Services::AppLaunch::Bootstrapper _bootstrapper;
    Shared::Types::Async::AsyncLock<> _launchLock;
    bool _isLaunched = false;
    bool _isShutDown = false;
    // Set as the app is destroyed: what it lets go (the splash's step) may
    // resume a launch inline, which must end there.
    bool _isEnding = false;
    Shared::Types::Async::SharedTask<void> _shutdown;
    std::shared_ptr<Scope> _mainWindowScope;
    QPointer<QQuickWindow> _window;
    std::unique_ptr<Platform::FrameIncubator> _incubator;
    std::shared_ptr<Services::WindowManagement::ApplicationWindowFacade> _facade;
    std::unique_ptr<Views::Screens::Walkthrough::Splash> _splash;
    QPointer<QQuickItem> _dialogLayer;
    std::shared_ptr<Views::Workspace::WorkspaceWindowView> _workspaceView;
    std::function<void(const char*)> _trace;
    Shared::Types::Framework::EventConnection _firstRender;
    Shared::Types::Framework::EventConnection _viewsBetweenFrames;
    Shared::Types::Framework::EventConnection _deferredTasksDone;
    std::shared_ptr<Services::AppLaunch::ApplicationEventHandlerManager> _eventHandlers;
    Shared::Types::Framework::EventConnection _dispatcherFailures;
    Shared::Types::Framework::EventConnection _windowFailures;
    bool _isSuspended = false;
    // The first activation of the process is reported as a fresh start.
    bool _hasActivated = false;
    Shared::Types::Framework::EventConnection _startupCompleteWatch;
};

} // namespace Kestrova::App
