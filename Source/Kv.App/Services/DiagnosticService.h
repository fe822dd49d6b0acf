#pragma once

#include "Kv.App/Services/IDiagnosticService.h"
#include "Kv.App/Services/IDiagnosticWindow.h"

#include "Kv.Shared.Services/DependencyInjection/Scope.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <functional>
#include <memory>

namespace Kestrova::Services {

// Opens the diagnostics window over its own scope. Only a developer build
// installs one; without it showing the window completes at once and does
// nothing.
using DiagnosticWindowFactory = std::function<std::unique_ptr<IDiagnosticWindow>(
    const std::shared_ptr<Shared::Services::DependencyInjection::Scope>& diagnosticScope)>;

class DiagnosticService final : public IDiagnosticService
{
public:
    explicit DiagnosticService(std::weak_ptr<Shared::Services::DependencyInjection::Scope> resolverContext)
        : _resolverContext(std::move(resolverContext))
    {
    }
    ~DiagnosticService() override;

    // UI thread. A second call while the window is open raises it.
    Shared::Types::Async::SharedTask<void> ShowDiagnosticWindow() override;

    // Process-wide; an empty factory closes the entry again.
    static void SetWindowFactory(DiagnosticWindowFactory factory);
    static bool HasWindowFactory();

    bool IsWindowOpen() const { return _appWindow != nullptr; }
    const std::shared_ptr<Shared::Services::DependencyInjection::Scope>& DiagnosticScope() const
    {
        return _diagnosticScope;
    }

private:
    void OnDiagnosticWindowClosed();

    // Held weakly: the scope owns this service.
    std::weak_ptr<Shared::Services::DependencyInjection::Scope> _resolverContext;
    std::shared_ptr<Shared::Services::DependencyInjection::Scope> _diagnosticScope;
    std::unique_ptr<IDiagnosticWindow> _appWindow;
    Shared::Types::Framework::EventConnection _windowClosed;
};

} // namespace Kestrova::Services
