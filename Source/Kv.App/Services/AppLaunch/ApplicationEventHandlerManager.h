#pragma once

#include "Kv.App/Services/Contracts/IMetricsService.h"
#include "Kv.App/Services/Contracts/IStartupMetricsManager.h"
#include "Kv.App/Services/Contracts/ITimerControlMediator.h"

#include "Kv.Shared.Diagnostics/Exception.h"
#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Kv.Shared.Types/Async/UnobservedTaskFailures.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QMetaObject>
#include <Qt>

#include <QString>
#include <QStringList>
#include <QUrl>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QScreen;
class QWindow;

namespace Kestrova::AppData {
class IAppModelApp;
}
namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::AppData::Window {
class AppModelWindow;
class AppModelWindows;
}
namespace Kestrova::Shared::Canvas::Services::Input {
class IInputCounterService;
}

namespace Kestrova::Services {
class IDialogService;
class INavigationService;
class IOperatingSystemInfo;
}
namespace Kestrova::Services::AppLaunch {

class IAppSuspendingTasksManager;

// The failure a view raises when its layout never settles: the one
// framework failure the user is told about.
class LayoutCycleError final : public Shared::Diagnostics::Exception
{
public:
    using Exception::Exception;
};

// How many displays of each connection kind the session had.
struct DisplayCounts
{
    int Internal = 0;
    int Wired = 0;
    int Wireless = 0;
    int Virtual = 0;
};

// Counts screens by the connector their name starts with ("eDP-1",
// "HDMI-A-1", "VIRTUAL1"); an unknown name counts as wired.
DisplayCounts CountDisplays(const QStringList& screenNames);

// Answers the process-wide events: the application put away (the orderly
// quit or the session suspending it) and brought back, and failures no one
// else caught. Records the clean-shutdown flag the next start's crash check
// reads, and the session statistics the next session reports. UI thread.
class ApplicationEventHandlerManager final
{
public:
    ApplicationEventHandlerManager(const ApplicationEventHandlerManager&) = delete;
    ApplicationEventHandlerManager& operator=(const ApplicationEventHandlerManager&) = delete;
    ~ApplicationEventHandlerManager();

    using SharedTaskVoid = Shared::Types::Async::SharedTask<void>;

    // What the platform adds: the windows' dialogs, the system information
    // and the screens. Each may be empty.
    struct Platform
    {
        std::function<std::shared_ptr<IDialogService>(const std::shared_ptr<AppData::Window::AppModelWindow>&)>
            DialogServiceOf;
        std::function<std::shared_ptr<IOperatingSystemInfo>()> OperatingSystemInfo;
        std::function<QStringList()> ScreenNames;
        // What the window and its document showed, in the order the layout
        // cycle's log lists it ("windowSize", the chrome, the document).
        std::function<std::vector<std::pair<QString, QString>>(const std::shared_ptr<AppData::Window::AppModelWindow>&)>
            LayoutContextOf;
        // The support request page "File bug" opens; none leaves it closed.
        QUrl SupportPage;
    };

    // Throws ArgumentNullException naming the first null argument.
    ApplicationEventHandlerManager(std::shared_ptr<ITimerControlMediator> timerControl,
                                   std::shared_ptr<IMetricsService> metricsService,
                                   std::shared_ptr<Shared::Canvas::Services::Input::IInputCounterService> inputCounterService,
                                   std::shared_ptr<IAppSuspendingTasksManager> appSuspendingTasksManager,
                                   std::shared_ptr<INavigationService> navigationService,
                                   std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                                   std::shared_ptr<AppData::IAppModelApp> appModelApp,
                                   std::shared_ptr<AppData::Window::AppModelWindows> appModelWindows,
                                   Platform platform = {});

    // The application is put away. extensionAllowed: whether there is time
    // to save (a quit always has it). Never fails; timers are paused on
    // every path.
    SharedTaskVoid OnSuspending(bool extensionAllowed = true);
    // The application is back: the windows are activated again.
    SharedTaskVoid OnResuming();
    // A failure of the views caught at the top: logged, and for a layout
    // cycle the user is told. The process goes on.
    SharedTaskVoid OnUnhandledException(std::exception_ptr failure);
    // A failure the windows report: logged; a layout cycle takes the
    // branch of OnUnhandledException.
    void OnWindowUnhandledException(const std::exception_ptr& failure);
    // A task failed and no flow read its failure: logged, not handled, as
    // "Unobserved Task Exception - " and the failure's type. Nothing else.
    // The manager hears of every such task from its making until it goes.
    static void OnUnobservedTaskException(const std::exception_ptr& failure);

    // Once, when the first window exists: the main window's visibility goes
    // to the start-up metrics until they are finished, and the display's
    // orientation changes are reported. Later calls do nothing. Throws
    // ArgumentNullException ("startupMetrics"); a null window or screen is
    // not hooked.
    void EnsureHookHandlers(std::shared_ptr<IStartupMetricsManager> startupMetrics, QWindow* mainWindow,
                            QScreen* screen);
    bool IsHooksHandled() const { return _isHooksHandled; }
    // The display turned: a usage event with the orientation's name
    // ("Landscape", "Portrait", "LandscapeFlipped", "PortraitFlipped").
    void OnDisplayOrientationChanged(Qt::ScreenOrientation orientation);

private:
    SharedTaskVoid TrackSessionStats();
    SharedTaskVoid DeactivateWindows();
    SharedTaskVoid OnLayoutCycle(std::exception_ptr failure);
    SharedTaskVoid Resuming() const;

    std::shared_ptr<ITimerControlMediator> _timerControl;
    std::shared_ptr<IMetricsService> _metricsService;
    std::shared_ptr<Shared::Canvas::Services::Input::IInputCounterService> _inputCounterService;
    std::shared_ptr<IAppSuspendingTasksManager> _appSuspendingTasksManager;
    std::shared_ptr<INavigationService> _navigationService;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    std::shared_ptr<AppData::IAppModelApp> _appModelApp;
    std::shared_ptr<AppData::Window::AppModelWindows> _appModelWindows;
    Platform _platform;
    bool _isHooksHandled = false;
    QMetaObject::Connection _visibilityHook;
    QMetaObject::Connection _orientationHook;
    Shared::Types::Async::UnobservedTaskFailureHandler _formerUnobservedHandler;
    Shared::Types::Framework::EventConnection _startupMetricsFinished;
    std::optional<Shared::Types::Async::TaskCompletionSource<bool>> _resumingSource;
    // A resume holds it across its awaits: an async lock, never a blocking wait.
    Shared::Types::Async::AsyncLock<> _suspendResumeLock;
};

} // namespace Kestrova::Services::AppLaunch
