#pragma once

#include "Kv.App/Services/DiagnosticService.h"
#include "Kv.App/Views/Diagnostics/DiagnosticShell.h"

#include <QQmlEngine>

#include <memory>

namespace Kestrova::Views::Diagnostics {

// Opens the diagnostics shell in a window of its own. A developer build
// installs it at start; the window's scope ends when the window closes.
class DiagnosticWindowHost
{
public:
    static void Install(QQmlEngine& engine);
    static void Uninstall();

    // The shell's pages over the services of scope.
    static DiagnosticShellFactories PageFactories(
        QQmlEngine& engine, const std::shared_ptr<Shared::Services::DependencyInjection::Scope>& scope);

    // The window over a new shell; what Install hands the service.
    static std::unique_ptr<Services::IDiagnosticWindow> CreateWindow(
        QQmlEngine& engine, const std::shared_ptr<Shared::Services::DependencyInjection::Scope>& scope);
};

} // namespace Kestrova::Views::Diagnostics
