/*
 * Opens additional windows, keeps the registry of open ones and takes a window's services down
 * when it closes. Each ShowNewWindow overload leads to ShowNewWindowHelper, which opens a window
 * scope on the root, fills it with the window's facades, shows a loading view, builds the content
 * and registers the window last. Registration subscribes to the facade's Closed event, and that
 * event removes the entry and disposes the scope. A count of running builds lets WhenWindowsBuilt
 * wait until none is left.
 */
#include "Kv.App/Services/WindowManagement/WindowManagementService.h"

#include "Kv.App/Extensions/FrameworkElementExtensions.h"
#include "Kv.DataModel/AppData/Window/AppModelWindow.h"

#include "Kv.App/Services/WindowManagement/QuickPlatformWindow.h"
#include "Kv.App/Services/WindowManagement/WindowTitleBarFacade.h"

#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Services/WindowManagement/ApplicationWindowFacade.h"
#include "Kv.App/Services/WindowManagement/INewWindowContent.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/ThemeApplicatorService.h"
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/ObjectDisposedException.h"
#include "Kv.Shared.Services/DependencyInjection/ContainerException.h"
#include "Kv.Shared.Types/Framework/Held.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>

namespace Kestrova::Services::WindowManagement {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Services::DependencyInjection::ContainerScope;
using Shared::Services::Keyboard::IKeyboardInputProvider;
using Shared::Types::Async::SharedTask;

namespace {

constexpr QSize NewWindowSize(1280, 800);

// As large as the main window, but never larger than the screen it opens
// on (a desktop at twice the scale has half the room).
QSize FittedNewWindowSize(const QQuickWindow& window)
{
    // A window without a screen is measured against the primary one; with no screen at all the
    // full size stands.
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    // Width and height are limited separately: a screen with 1920 by 760 available gives 1280 by
    // 760.
    return screen ? NewWindowSize.boundedTo(screen->availableSize()) : NewWindowSize;
}

template <typename T>
void DisposeIfDisposable(const std::shared_ptr<T>& service)
{
    // The interfaces need not derive from IDisposable, so the object itself is asked. A null
    // service fails the cast as well and is skipped.
    if (auto* disposable = dynamic_cast<Shared::Types::IDisposable*>(service.get()))
        disposable->Dispose();
}

} // namespace

WindowManagementService::WindowManagementService(std::weak_ptr<Scope> resolverContext)
    : _resolverContext(std::move(resolverContext))
{
    // An expired root is refused here instead of at the first new window. The service holds the
    // root weakly and so does not keep it alive.
    if (_resolverContext.expired())
        Guard::IsNotNull(nullptr, "resolverContext");
}

WindowManagementService::~WindowManagementService() = default;

SharedTask<bool> WindowManagementService::ShowNewWindow()
{
    return ShowNewWindowHelper({}, nullptr, std::nullopt);
}

SharedTask<bool> WindowManagementService::ShowNewWindow(std::shared_ptr<IDocumentHost> documentHost)
{
    return ShowNewWindowHelper({std::move(documentHost)}, nullptr, std::nullopt);
}

SharedTask<bool> WindowManagementService::ShowNewWindow(QList<std::shared_ptr<IDocumentHost>> documentHost)
{
    return ShowNewWindowHelper(std::move(documentHost), nullptr, std::nullopt);
}

SharedTask<bool> WindowManagementService::ShowNewWindow(std::shared_ptr<UserFile> userFile)
{
    return ShowNewWindowHelper({}, std::move(userFile), std::nullopt);
}

SharedTask<bool> WindowManagementService::ShowNewWindow(DocumentMetaDataDto cloudDocument)
{
    return ShowNewWindowHelper({}, nullptr, std::move(cloudDocument));
}

void WindowManagementService::RegisterMainWindow(std::shared_ptr<IApplicationWindowFacade> windowFacade,
                                                 std::shared_ptr<Scope> windowScope)
{
    // The main window arrives with its facade and scope ready made, but shares the registry, and
    // so the same clean-up on close, with the others.
    RegisterWindow(std::move(windowFacade), std::move(windowScope));
}

SharedTask<void> WindowManagementService::WhenWindowsBuilt()
{
    // With no build running the caller gets a task that is already complete.
    if (_windowsBeingBuilt == 0) {
        Shared::Types::Async::TaskCompletionSource<void> done;
        done.TrySetResult();
        return done.Task();
    }
    // The source is made for the first waiter and shared by later ones until the count falls to
    // zero.
    if (!_windowsBuilt)
        _windowsBuilt.emplace();
    return _windowsBuilt->Task();
}

void WindowManagementService::EndWindowBuild()
{
    // With two builds running, the first to end takes the count from 2 to 1 and returns; the
    // second takes it to 0 and releases the waiters.
    if (--_windowsBeingBuilt > 0 || !_windowsBuilt)
        return;
    // The member is emptied before the result is set. A waiter that resumes inside TrySetResult
    // and calls WhenWindowsBuilt again must not be handed the finished source.
    const auto waiting = std::move(*_windowsBuilt);
    _windowsBuilt.reset();
    waiting.TrySetResult();
}

std::vector<std::shared_ptr<IApplicationWindowFacade>> WindowManagementService::Windows() const
{
    std::vector<std::shared_ptr<IApplicationWindowFacade>> windows;
    // The map is ordered by facade address, so the result does not follow the order in which
    // windows were opened.
    for (const auto& [key, registration] : _windowRegistrations)
        windows.push_back(registration.Facade);
    return windows;
}

std::shared_ptr<WindowManagementService::Scope> WindowManagementService::ScopeOf(
    const IApplicationWindowFacade* windowFacade) const
{
    // Only the address is compared; the pointer is not dereferenced.
    const auto found = _windowRegistrations.find(windowFacade);
    return found == _windowRegistrations.end() ? nullptr : found->second.WindowScope;
}

// Errors before the scope exists fail the task; later ones close the new
// window again and answer false.
SharedTask<bool> WindowManagementService::ShowNewWindowHelper(QList<std::shared_ptr<IDocumentHost>> documentHosts,
                                                              std::shared_ptr<UserFile> userFile,
                                                              std::optional<DocumentMetaDataDto> cloudDocument)
{
    // Until a facade exists this function has to delete the window itself, which the two failure
    // paths below do.
    auto* window = new QQuickWindow();
    // Named as the main window is, for the window manager and screen readers.
    window->setTitle(QGuiApplication::applicationDisplayName());
    // A new window follows the theme as the main one does.
    using Themes::Rebrand::ThemeSystem::Services::UI::ThemeApplicatorService;
    // Without a current theme service the window simply stays unregistered.
    if (const auto themes = ThemeApplicatorService::Current())
        themes->Register(window->contentItem(), Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette::Light);
    std::shared_ptr<Scope> windowScope;
    try {
        // The root is locked only while the scope is opened, so a build that takes long does not
        // hold it.
        const auto root = _resolverContext.lock();
        if (!root)
            throw Shared::Diagnostics::ObjectDisposedException(QStringLiteral("resolverContext"));
        windowScope = root->OpenScope(ContainerScope::Window);
    } catch (...) {
        delete window;
        throw;
    }

    // Whatever the outcome, the window's build ends with this function.
    ++_windowsBeingBuilt;
    // A destructor does the countdown, so success and failure are both covered. The increment
    // comes after the scope has opened; the failure path above has no count to undo.
    struct BuildEnd
    {
        WindowManagementService* Service;
        ~BuildEnd() { Service->EndWindowBuild(); }
    } buildEnd{this};

    std::shared_ptr<ApplicationWindowFacade> facade;
    // Kept beyond the catch block, so that the clean-up can have its own try and the first error
    // is still the one logged.
    std::exception_ptr failure;
    try {
        auto uiThreadService = std::make_shared<UIThreadService>(window);
        // The same platform window goes to the title bar facade and the window facade, so both see
        // one set of states.
        auto platformWindow = std::make_shared<QuickPlatformWindow>(window);
        auto titleBarFacade = std::make_shared<AppWindowTitleBarFacade>(platformWindow);
        facade = std::make_shared<AppWindowFacade>(uiThreadService, platformWindow, titleBarFacade);
        // One facade object serves three interfaces. All instances are registered before the
        // content is resolved, so that anything the scope creates for it can receive them.
        windowScope->RegisterInstance<IApplicationWindowFacade>(facade);
        windowScope->RegisterInstance<IApplicationWindowPortableFacade>(facade);
        windowScope->RegisterInstance<IWindowTitleBarFacade>(titleBarFacade);
        windowScope->RegisterInstance<IKeyboardInputProvider>(facade);
        windowScope->RegisterInstance<IUIThreadService>(uiThreadService);

        auto content = windowScope->Resolve<INewWindowContent>();
        // The loading view is in place before Show, and the real content is built only after the
        // window is showing.
        content->ShowLoading(*facade);
        // A new window opens as large as the main window does.
        window->resize(FittedNewWindowSize(*window));
        auto showing = facade->Show();
        co_await std::move(showing);
        facade->ConfigureInput();
        auto building = content->BuildAsync(*facade, std::move(documentHosts), std::move(userFile),
                                            std::move(cloudDocument));
        co_await std::move(building);
        // Registered only once the build has succeeded: a window still being built, or one that
        // failed, does not appear in Windows().
        RegisterWindow(facade, windowScope);
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }

    try {
        // The facade is null if one of the objects before it could not be made. Then the window
        // alone is deleted, through the event loop.
        if (facade) {
            auto closing = facade->Close();
            Q_UNUSED(closing);
            facade->Dispose();
        } else {
            window->deleteLater();
        }
        // The scope goes last, after the facade that was registered in it.
        windowScope->Dispose();
    } catch (...) {
        // Clean-up errors would hide the failure being reported.
    }
    // The caller receives only false, so the log is where the cause can be found.
    Logger::Write(failure, true, QStringLiteral("Failed to create window"));
    co_return false;
}

void WindowManagementService::RegisterWindow(std::shared_ptr<IApplicationWindowFacade> windowFacade,
                                             std::shared_ptr<Scope> windowScope)
{
    Guard::IsNotNull(windowFacade, "windowFacade");
    Guard::IsNotNull(windowScope, "windowScope");
    const IApplicationWindowFacade* key = windowFacade.get();
    // A duplicate is rejected before anything is recorded or subscribed, which leaves the existing
    // registration untouched.
    if (_windowRegistrations.contains(key))
        throw Shared::Diagnostics::ArgumentException(
            QStringLiteral("An item with the same key has already been added."), QStringLiteral("windowFacade"));
    RecordHostWindow(*windowFacade, *windowScope);
    Registration registration{windowFacade, std::move(windowScope), {}, {}, {}};
    registration.ClosedConnection = windowFacade->Closed.Subscribe(
        [this](IApplicationWindowFacade* sender) { OnWindowFacadeClosed(sender); });
    // Fills in the two remaining connections, so it must run before the registration is moved into
    // the map.
    ReportToWindowList(registration);
    _windowRegistrations.emplace(key, std::move(registration));
}

void WindowManagementService::ReportToWindowList(Registration& registration)
{
    using AppData::Window::AppModelWindow;
    using AppData::Window::AppModelWindows;
    std::shared_ptr<AppModelWindows> windows;
    std::shared_ptr<AppModelWindow> window;
    std::shared_ptr<IUIThreadService> uiThread;
    try {
        // The order matters when a service is missing. Without AppModelWindows all three stay null
        // and nothing is subscribed; without only IUIThreadService, activations are still reported
        // and failures are not.
        windows = registration.WindowScope->Resolve<AppModelWindows>();
        window = registration.WindowScope->Resolve<AppModelWindow>();
        uiThread = registration.WindowScope->Resolve<IUIThreadService>();
    } catch (const Shared::Services::DependencyInjection::ContainerException&) {
        // A scope without the window's model (a bare test scope) has nothing to tell.
    }
    if (!windows || !window)
        return;
    // The handlers hold weak pointers, so a subscription does not prolong the life of the list or
    // the window's model.
    std::weak_ptr<AppModelWindows> weakWindows = windows;
    std::weak_ptr<AppModelWindow> weakWindow = window;
    if (auto* portable = dynamic_cast<IApplicationWindowPortableFacade*>(registration.Facade.get())) {
        registration.ActivatedConnection = portable->Activated.Subscribe([weakWindows, weakWindow](auto*) {
            const auto list = weakWindows.lock();
            const auto activated = weakWindow.lock();
            if (list && activated)
                list->OnWindowActivated(activated);
        });
    }
    if (uiThread) {
        registration.FailuresConnection = uiThread->UnhandledException().Subscribe(
            [weakWindows](std::exception_ptr failure) {
                if (const auto list = weakWindows.lock())
                    list->OnWindowUnhandledException(failure);
            });
    }
}

// Controls made in markup (the eye dropper) find their window's registrar
// through the platform window that shows them.
void WindowManagementService::RecordHostWindow(const IApplicationWindowFacade& windowFacade, Scope& windowScope)
{
    // Only an ApplicationWindowFacade can give its platform window. Any other facade, or one
    // without a window, is passed over.
    const auto* facade = dynamic_cast<const ApplicationWindowFacade*>(&windowFacade);
    if (!facade || !facade->Window())
        return;
    try {
        FrameworkElementExtensions::SetHostWindow(windowScope.Resolve<AppData::Window::AppModelWindow>(),
                                                  facade->Window());
    } catch (const Shared::Services::DependencyInjection::ContainerException&) {
        // A scope without a window record (as tests open) has no host.
    } catch (...) {
        // The window works without it; only its eye droppers find no picture.
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to record the window's host"));
    }
}

void WindowManagementService::OnWindowFacadeClosed(IApplicationWindowFacade* sender)
{
    if (!sender)
        return;
    // A second Closed from the same window finds no entry and does nothing.
    const auto found = _windowRegistrations.find(sender);
    if (found == _windowRegistrations.end())
        return;
    // The entry leaves the map before anything is disposed, so a Closed raised again during
    // disposal is ignored and WindowCount() no longer includes this window.
    Registration registration = std::move(found->second);
    _windowRegistrations.erase(found);
    registration.ClosedConnection.Disconnect();
    registration.ActivatedConnection.Disconnect();
    registration.FailuresConnection.Disconnect();

    const auto& scope = registration.WindowScope;
    try {
        // These have to be resolved while the scope still works, hence before its Dispose. If one
        // throws, the ones after it are skipped, but the error is logged and the scope is disposed
        // all the same.
        DisposeIfDisposable(scope->Resolve<IApplicationWindowFacade>());
        DisposeIfDisposable(scope->Resolve<IWindowTitleBarFacade>());
        DisposeIfDisposable(scope->Resolve<IUIThreadService>());
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to dispose the services of a closed window"));
    }
    scope->Dispose();
    // The facade is inside its own Closed raise: let it go only afterwards.
    Shared::Types::Framework::ReleaseLater(std::move(registration.Facade));
}

} // namespace Kestrova::Services::WindowManagement
