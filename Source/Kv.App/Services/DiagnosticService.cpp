/*
 * Opens at most one diagnostics window, built by a process-wide factory over a scope opened for it
 * alone. The window and its scope are held together from a successful open until the window's
 * Closed event, after which both are released from the event loop. Showing returns an already
 * completed task on every path, so the task does not tell whether a window appeared.
 */
#include "Kv.App/Services/DiagnosticService.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QPointer>
#include <QTimer>

namespace Kestrova::Services {

namespace {

DiagnosticWindowFactory& InstalledDiagnosticWindowFactory()
{
    // Built on first use, so a factory can be installed at any time without depending on the order
    // of static initialisation.
    static DiagnosticWindowFactory factory;
    return factory;
}

Shared::Types::Async::SharedTask<void> CompletedDiagnosticShow()
{
    Shared::Types::Async::TaskCompletionSource<void> shown;
    shown.TrySetResult();
    return shown.Task();
}

} // namespace

DiagnosticService::~DiagnosticService()
{
    // The subscription goes first so that destroying the window cannot call back into this object;
    // the scope outlives the window built over it.
    _windowClosed = {};
    _appWindow.reset();
    if (_diagnosticScope)
        _diagnosticScope->Dispose();
}

void DiagnosticService::SetWindowFactory(DiagnosticWindowFactory factory)
{
    InstalledDiagnosticWindowFactory() = std::move(factory);
}

bool DiagnosticService::HasWindowFactory()
{
    return static_cast<bool>(InstalledDiagnosticWindowFactory());
}

Shared::Types::Async::SharedTask<void> DiagnosticService::ShowDiagnosticWindow()
{
    const auto& factory = InstalledDiagnosticWindowFactory();
    if (!factory)
        return CompletedDiagnosticShow();
    if (_appWindow) {
        _appWindow->Raise();
        return CompletedDiagnosticShow();
    }
    auto context = _resolverContext.lock();
    if (!context || context->IsDisposed())
        return CompletedDiagnosticShow();
    auto scope = context->OpenScope(Shared::Services::DependencyInjection::ContainerScope::DiagnosticWindow);
    try {
        _appWindow = factory(scope);
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                    QStringLiteral("Unable to open the diagnostics window"));
    }
    // Reached with no window both when the factory threw and when it returned null; the fresh
    // scope is disposed here as nothing else will do it.
    if (!_appWindow) {
        scope->Dispose();
        return CompletedDiagnosticShow();
    }
    _diagnosticScope = std::move(scope);
    _windowClosed = _appWindow->Closed.Subscribe([this] { OnDiagnosticWindowClosed(); });
    return CompletedDiagnosticShow();
}

void DiagnosticService::OnDiagnosticWindowClosed()
{
    // The window raises this from its own close: it goes once that is over.
    _windowClosed = {};
    // Moving both out of the members makes IsWindowOpen false at once. The timer's function holds
    // them without using this object, so it still works if the service is destroyed first.
    auto window = std::shared_ptr<IDiagnosticWindow>(std::move(_appWindow));
    auto scope = std::move(_diagnosticScope);
    QTimer::singleShot(0, [window, scope]() mutable {
        window.reset();
        if (scope)
            scope->Dispose();
    });
}

} // namespace Kestrova::Services
