/*
 * Carries the application through suspend and resume and deals with failures that reach the top.
 * OnSuspending first waits for a resume in progress, then stores session statistics, runs the
 * suspending tasks, deactivates the windows and marks the shutdown as clean; OnResuming activates
 * the windows and clears that mark. The two meet in _resumingSource, which a resume completes
 * last, and in _suspendResumeLock. Unhandled failures are logged, while layout cycles get a fuller
 * report and a dialog. EnsureHookHandlers connects the window and screen signals once; the
 * destructor disconnects both and puts back the former handler for unobserved task failures.
 */
#include "Kv.App/Services/AppLaunch/ApplicationEventHandlerManager.h"

#include "Kv.App/Presentation.h"
#include "Kv.App/Services/AppLaunch/DeferredStartupTaskManager.h"
#include "Kv.App/Services/Contracts/IOperatingSystemInfo.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/INavigationService.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"

#include "Kv.Shared.Canvas/Services/Input/IInputCounterService.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/TypeNames.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QScreen>
#include <QWindow>

#include <typeinfo>

namespace Kestrova::Services::AppLaunch {

namespace {

using Shared::Diagnostics::ArgumentNullException;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::SharedTask;
namespace Keys = AppData::Settings::Keys;

// Hands the pointer back so that the check fits inside a member initializer; a null one throws
// with the parameter's name.
template <typename T>
std::shared_ptr<T> Required(std::shared_ptr<T> value, const char* name)
{
    if (!value)
        throw ArgumentNullException(QString::fromLatin1(name));
    return value;
}

// The failure's own type name ("LayoutCycleError", "runtime_error").
QString TypeName(const std::exception_ptr& failure)
{
    // An exception_ptr can't be inspected directly, so it is thrown again and caught by reference,
    // which keeps the dynamic type for typeid. The pointer must not be null, as rethrowing a null
    // one is undefined. Something not derived from std::exception ends up as "unknown".
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return Shared::Diagnostics::TypeNames::Name(typeid(error));
    } catch (...) {
        return QStringLiteral("unknown");
    }
}

// Decides by type, so classes derived from LayoutCycleError count as well, whatever their message
// says.
bool IsLayoutCycle(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const LayoutCycleError&) {
        return true;
    } catch (...) {
        return false;
    }
}

// Gives text just for the shared Exception type with an inner exception set. A std::runtime_error,
// for example, yields an empty string.
QString InnerText(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const Shared::Diagnostics::Exception& error) {
        return error.InnerException() ? Shared::Diagnostics::Exception::ToString(error.InnerException()) : QString();
    } catch (...) {
        return {};
    }
}

void LogUnhandled(const std::exception_ptr& failure)
{
    Logger::WithException(failure, false)
        .AsError(QStringLiteral("Unhandled Exception - %1").arg(TypeName(failure)))
        .WithProperty(QStringLiteral("InnerException"), InnerText(failure))
        .Write();
}

} // namespace

// Sorts screens by the prefix of their name, ignoring case through the upper-cased copy. The first
// match wins and whatever is left counts as wired, so a new kind of connector lands there until it
// gets a prefix of its own. For "eDP-1", "DP-2" and an empty name the result is one internal, one
// wired and one virtual: "DP-2" does not start with "EDP", and an empty name is taken as virtual.
DisplayCounts CountDisplays(const QStringList& screenNames)
{
    DisplayCounts counts;
    for (const QString& name : screenNames) {
        const QString upper = name.toUpper();
        if (upper.startsWith(u"EDP") || upper.startsWith(u"LVDS") || upper.startsWith(u"DSI"))
            ++counts.Internal;
        else if (upper.startsWith(u"VIRTUAL") || upper.startsWith(u"XWAYLAND") || upper.isEmpty()
                 || upper.startsWith(u"OFFSCREEN"))
            ++counts.Virtual;
        else if (upper.startsWith(u"WFD") || upper.startsWith(u"MIRACAST"))
            ++counts.Wireless;
        else
            ++counts.Wired;
    }
    return counts;
}

// The shared services must be non-null, and the first null one throws from its initializer. The
// platform's functions are not checked here, because each use tests them and does without a
// missing one.
ApplicationEventHandlerManager::ApplicationEventHandlerManager(
    std::shared_ptr<ITimerControlMediator> timerControl, std::shared_ptr<IMetricsService> metricsService,
    std::shared_ptr<Shared::Canvas::Services::Input::IInputCounterService> inputCounterService,
    std::shared_ptr<IAppSuspendingTasksManager> appSuspendingTasksManager,
    std::shared_ptr<INavigationService> navigationService, std::shared_ptr<AppData::Settings::AppSettings> appSettings,
    std::shared_ptr<AppData::IAppModelApp> appModelApp, std::shared_ptr<AppData::Window::AppModelWindows> appModelWindows,
    Platform platform)
    : _timerControl(Required(std::move(timerControl), "timerControl"))
    , _metricsService(Required(std::move(metricsService), "metricsService"))
    , _inputCounterService(Required(std::move(inputCounterService), "inputCounterService"))
    , _appSuspendingTasksManager(Required(std::move(appSuspendingTasksManager), "appSuspendingTasksManager"))
    , _navigationService(Required(std::move(navigationService), "navigationService"))
    , _appSettings(Required(std::move(appSettings), "appSettings"))
    , _appModelApp(Required(std::move(appModelApp), "appModelApp"))
    , _appModelWindows(Required(std::move(appModelWindows), "appModelWindows"))
    , _platform(std::move(platform))
{
    // Comes after all the null checks, so a constructor that throws on a null service leaves the
    // process-wide handler untouched. The former handler is kept for the destructor.
    _formerUnobservedHandler = Shared::Types::Async::SetUnobservedTaskFailureHandler(&OnUnobservedTaskException);
}

ApplicationEventHandlerManager::~ApplicationEventHandlerManager()
{
    Shared::Types::Async::SetUnobservedTaskFailureHandler(std::move(_formerUnobservedHandler));
    QObject::disconnect(_visibilityHook);
    // The orientation lambda holds a raw this, so the connection has to end before the object
    // does; the screen may well outlive it.
    QObject::disconnect(_orientationHook);
}

// The first successful call settles the hooks and later ones return early, even with another
// window or screen. A null window or screen is skipped, yet the call still counts as done. Null
// metrics throw on each call, since that check comes before the flag.
void ApplicationEventHandlerManager::EnsureHookHandlers(std::shared_ptr<IStartupMetricsManager> startupMetrics,
                                                        QWindow* mainWindow, QScreen* screen)
{
    Required(startupMetrics, "startupMetrics");
    if (_isHooksHandled)
        return;
    if (mainWindow) {
        // The connection holds the metrics weakly, so it doesn't keep them alive for as long as
        // the window exists. Once they are gone the signal does nothing.
        std::weak_ptr<IStartupMetricsManager> weakMetrics = startupMetrics;
        _visibilityHook = QObject::connect(mainWindow, &QWindow::visibleChanged, [weakMetrics](bool visible) {
            if (auto metrics = weakMetrics.lock())
                Shared::Types::Async::FireAndForget(metrics->ApplicationWindowVisibilityChanged(visible),
                                                    QStringLiteral("Unable to record the window's visibility"));
        });
    }
    // Once the start-up is measured the window's visibility no longer matters.
    _startupMetricsFinished = startupMetrics->Finished.Subscribe([this] { QObject::disconnect(_visibilityHook); });
    if (screen) {
        _orientationHook = QObject::connect(screen, &QScreen::orientationChanged,
                                            [this](Qt::ScreenOrientation orientation) {
                                                OnDisplayOrientationChanged(orientation);
                                            });
    }
    _isHooksHandled = true;
}

void ApplicationEventHandlerManager::OnDisplayOrientationChanged(Qt::ScreenOrientation orientation)
{
    const auto context = Presentation::Context();
    if (!context || !context->Analytics())
        return;
    QString name;
    // Qt's primary orientation names no concrete direction and is reported as "None".
    switch (orientation) {
    case Qt::LandscapeOrientation: name = QStringLiteral("Landscape"); break;
    case Qt::PortraitOrientation: name = QStringLiteral("Portrait"); break;
    case Qt::InvertedLandscapeOrientation: name = QStringLiteral("LandscapeFlipped"); break;
    case Qt::InvertedPortraitOrientation: name = QStringLiteral("PortraitFlipped"); break;
    case Qt::PrimaryOrientation: name = QStringLiteral("None"); break;
    }
    context->Analytics()->TrackEvent(Enumerations::AnalyticsCategory::App, QStringLiteral("OrientationChanged"), name);
}

// Completes at once if no resume has ever started or the last one is finished; otherwise it waits
// for OnResuming to complete its source.
SharedTask<void> ApplicationEventHandlerManager::Resuming() const
{
    if (!_resumingSource)
        co_return;
    auto resuming = _resumingSource->Task();
    co_await std::move(resuming);
}

SharedTask<void> ApplicationEventHandlerManager::OnSuspending(bool extensionAllowed)
{
    const bool isResuming = _resumingSource && !_resumingSource->Task().IsCompleted();
    Logger::AsInformation(QStringLiteral("App Suspending")).WithProperty(QStringLiteral("IsResuming"), isResuming).Write();
    try {
        Logger::AsInformation(QStringLiteral("Extended execution result: %1")
                                  .arg(extensionAllowed ? QStringLiteral("Allowed") : QStringLiteral("Denied")))
            .Write();
        // The wait has to come before AppShutdownSuccess is written. OnResuming sets that value to
        // false near its end, so a suspend that overtook it would see its own true overwritten,
        // and a clean quit would look like a crash.
        auto resuming = Resuming();
        co_await std::move(resuming);
        // With the extension denied, the statistics, tasks, window deactivation and flushes are
        // all left out, and just the clean mark is stored.
        if (!extensionAllowed) {
            _appSettings->Set(Keys::AppShutdownSuccess, std::optional<bool>(true));
            Logger::AsInformation(QStringLiteral("App Suspending finished as extension request was denied")).Write();
        } else {
            // A failure in the statistics or in the suspending tasks goes straight to the outer
            // catch, so AppShutdownSuccess keeps the value it had.
            auto stats = TrackSessionStats();
            co_await std::move(stats);
            auto tasks = _appSuspendingTasksManager->RunSuspendingTasks();
            co_await std::move(tasks);

            bool hasWindow = false;
            {
                // OnResuming holds this lock while it activates windows, so the list is read after
                // such a pass has ended. The releaser's block ends before the deactivation starts.
                auto releaser = co_await _suspendResumeLock.Lock();
                try {
                    hasWindow = !_appModelWindows->Windows().empty();
                } catch (...) {
                    Logger::Write(std::current_exception(), true, QStringLiteral("Exception thrown during suspend"));
                }
            }
            // Without a window there is nothing to save, but the quit is
            // still clean: the next start must not report a crash.
            std::exception_ptr deactivationFailure;
            if (hasWindow) {
                try {
                    auto deactivating = DeactivateWindows();
                    co_await std::move(deactivating);
                } catch (...) {
                    // Held back rather than thrown on, so that the clean mark and both flushes
                    // still happen; it is rethrown after them and then logged by the outer catch.
                    deactivationFailure = std::current_exception();
                }
            }
            _appSettings->Set(Keys::AppShutdownSuccess, std::optional<bool>(true));
            Logger::AsInformation(QStringLiteral("App Suspended")).Write();
            auto flushing = _metricsService->Flush();
            co_await std::move(flushing);
            if (auto context = Presentation::Context(); context && context->Campaign()) {
                auto campaign = context->Campaign()->Flush();
                co_await std::move(campaign);
            }
            if (deactivationFailure)
                std::rethrow_exception(deactivationFailure);
        }
    } catch (...) {
        Logger::AsWarning(QStringLiteral("Exception thrown during suspend"))
            .WithException(std::current_exception(), true)
            .Write();
    }
    // The catch above doesn't rethrow, so the timers are paused whether the suspend was denied,
    // completed or failed. OnResuming starts them again.
    _timerControl->DoPause();
}

SharedTask<void> ApplicationEventHandlerManager::DeactivateWindows()
{
    // Taken by value, because the loop suspends at each window and the model's list may change
    // meanwhile.
    const auto windows = _appModelWindows->Windows();
    for (const auto& window : windows) {
        // C++ allows no co_await inside a catch block, so the flag carries the failure out to
        // where the analytics can be flushed.
        bool failed = false;
        try {
            auto deactivating = window->Registrar()->DeactivateMain();
            co_await std::move(deactivating);
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("Exception during suspending"));
            failed = true;
        }
        if (!failed)
            continue;
        // The windows after a failing one stay as they are.
        if (auto context = Presentation::Context(); context && context->Analytics()) {
            auto flushing = context->Analytics()->Flush();
            co_await std::move(flushing);
        }
        // Returns normally although a window failed, so OnSuspending goes on and still marks the
        // shutdown as clean.
        co_return;
    }
}

SharedTask<void> ApplicationEventHandlerManager::TrackSessionStats()
{
    // Without a presentation context nothing is stored, and the settings keep the values of an
    // earlier suspend.
    auto context = Presentation::Context();
    if (!context)
        co_return;
    if (_platform.OperatingSystemInfo) {
        // If no system information is available, the three capability values stay as they were
        // instead of becoming false.
        if (auto info = _platform.OperatingSystemInfo()) {
            _appSettings->Set(Keys::PreviousSessionHasTouchCapability, info->HasTouch());
            _appSettings->Set(Keys::PreviousSessionHasPenCapability, info->HasPen());
            _appSettings->Set(Keys::PreviousSessionHasMouseCapability, info->HasMouse());
        }
    }
    _appSettings->Set(Keys::PreviousSessionPenInputCount, _inputCounterService->PenUseCount());
    _appSettings->Set(Keys::PreviousSessionTouchInputCount, _inputCounterService->TouchUseCount());
    _appSettings->Set(Keys::PreviousSessionMouseInputCount, _inputCounterService->MouseUseCount());
    _appSettings->Set(Keys::PreviousSessionPhysicalKeyboardInputCount, _inputCounterService->PhysicalKeyboardUseCount());
    _appSettings->Set(Keys::PreviousSessionSoftwareKeyboardInputCount, _inputCounterService->SoftwareKeyboardUseCount());
    // A platform without ScreenNames gives an empty list, so all four display counts are written
    // as 0.
    const DisplayCounts displays = CountDisplays(_platform.ScreenNames ? _platform.ScreenNames() : QStringList());
    _appSettings->Set(Keys::PreviousSessionInternalDisplaysConnected, displays.Internal);
    _appSettings->Set(Keys::PreviousSessionWiredDisplaysConnected, displays.Wired);
    _appSettings->Set(Keys::PreviousSessionWirelessDisplaysConnected, displays.Wireless);
    _appSettings->Set(Keys::PreviousSessionVirtualDisplaysConnected, displays.Virtual);
    // Comes last, so the values above are already set when the campaign tracks the session and a
    // failure there doesn't lose them.
    if (auto campaign = context->Campaign()) {
        auto tracking = campaign->TrackUserSession(Enumerations::CampaignSessionEventLocation::Suspend);
        co_await std::move(tracking);
    }
}

SharedTask<void> ApplicationEventHandlerManager::OnResuming()
{
    // A fresh source for each resume, put in place before the first co_await, so a suspend
    // arriving midway finds it incomplete and waits.
    _resumingSource.emplace();
    // The local copy belongs to this call; another resume may replace the member while this one is
    // suspended.
    const auto source = *_resumingSource;
    Logger::AsInformation(QStringLiteral("App Resuming")).Write();
    _timerControl->DoResume();
    {
        // Held across the activation of all the windows, which keeps OnSuspending from reading the
        // window list in the middle of it.
        auto releaser = co_await _suspendResumeLock.Lock();
        const auto windows = _appModelWindows->Windows();
        for (const auto& window : windows) {
            try {
                auto activating = window->Registrar()->ActivateMain();
                co_await std::move(activating);
            } catch (...) {
                Logger::AsWarning(QStringLiteral("Exception throwing during resume"))
                    .WithException(std::current_exception(), true)
                    .Write();
                // The first failing window ends the activation, but the resume itself carries on,
                // so the mark below is cleared and the waiters are released.
                break;
            }
        }
    }
    if (auto context = Presentation::Context(); context && context->Analytics())
        context->Analytics()->TrackEvent(Enumerations::AnalyticsCategory::App, QStringLiteral("Resuming"), std::nullopt);
    // The session is running again, so ending it without another suspend must not pass for a clean
    // quit.
    _appSettings->Set(Keys::AppShutdownSuccess, std::optional<bool>(false));
    Logger::AsInformation(QStringLiteral("App Resumed")).Write();
    // Has to follow the write above, since this releases a waiting OnSuspending. In that order the
    // value goes to false here and then to true there.
    source.TrySetResult(true);
}

// Can't await, so the layout cycle report is started and left to run, and the method returns
// without waiting for the dialog's answer. OnLayoutCycle takes the failure by value, so its copy
// outlives the caller's reference.
void ApplicationEventHandlerManager::OnWindowUnhandledException(const std::exception_ptr& failure)
{
    // A layout cycle thrown from posted UI work takes the same branch as one
    // caught at the top.
    if (IsLayoutCycle(failure)) {
        Shared::Types::Async::FireAndForget(OnLayoutCycle(failure), QStringLiteral("Unable to report the layout cycle"));
        return;
    }
    LogUnhandled(failure);
}

// Installed by the constructor as a plain function, so it has no instance and must not rely on the
// members.
void ApplicationEventHandlerManager::OnUnobservedTaskException(const std::exception_ptr& failure)
{
    // Raised on whichever thread let the task go; the log takes any thread.
    Logger::Write(failure, false, QStringLiteral("Unobserved Task Exception - %1").arg(TypeName(failure)));
}

// The awaitable counterpart of OnWindowUnhandledException: for a layout cycle it completes after
// the dialog and any launch of the support page are done.
SharedTask<void> ApplicationEventHandlerManager::OnUnhandledException(std::exception_ptr failure)
{
    if (!IsLayoutCycle(failure)) {
        LogUnhandled(failure);
        co_return;
    }
    auto handling = OnLayoutCycle(failure);
    co_await std::move(handling);
}

SharedTask<void> ApplicationEventHandlerManager::OnLayoutCycle(std::exception_ptr failure)
{
    // The same window serves twice, as the source of the layout context and as the one whose
    // dialog service asks the user.
    auto window = AppData::Window::MostRecentlyUsedWindow(_appModelWindows->Windows(), *_appModelWindows);
    if (!window)
        co_return;
    _appModelApp->SetXamlLayoutCycleExceptionFired();
    auto entry = Logger::WithException(failure, true).AsCritical(QStringLiteral("Layout cycle exception"));
    if (_platform.OperatingSystemInfo) {
        if (auto info = _platform.OperatingSystemInfo()) {
            entry.WithProperty(QStringLiteral("dpi"), static_cast<double>(info->Dpi()))
                .WithProperty(QStringLiteral("deviceModel"), info->DeviceModel())
                .WithProperty(QStringLiteral("deviceManufacturer"), info->DeviceManufacturer());
        }
    }
    if (_platform.LayoutContextOf) {
        try {
            for (const auto& [name, value] : _platform.LayoutContextOf(window))
                entry.WithProperty(name, value);
        } catch (...) {
            // The report goes out with what it has.
            entry.WithProperty(QStringLiteral("layoutContextFailure"),
                               Shared::Diagnostics::Exception::ToString(std::current_exception()));
        }
    }
    // Written before the dialog is shown, so the report exists even if the dialog fails or is
    // never answered.
    entry.Write();

    auto dialogs = _platform.DialogServiceOf ? _platform.DialogServiceOf(window) : nullptr;
    if (!dialogs)
        co_return;
    auto asking = dialogs->Show2ButtonConfirmation(
        QStringLiteral("Critical failure"),
        QStringLiteral("The application has run into an unrecoverable issue from Windows. Please restart the application"),
        QStringLiteral("File bug"), QStringLiteral("Ok"));
    const bool fileBug = co_await std::move(asking);
    // Without a valid support page both answers simply end the method.
    if (fileBug && _platform.SupportPage.isValid()) {
        auto launching = _navigationService->LaunchUri(_platform.SupportPage);
        co_await std::move(launching);
    }
}

} // namespace Kestrova::Services::AppLaunch
